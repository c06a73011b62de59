#pragma once
// The login screens and the account windows as the road messages read and
// steer them: the account login, role selection, character creation, the
// test-account window and the phone lock; the change-password window and the
// password window of the role selection. The main form installs them once its
// windows exist; the road's handlers find them as services.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "net/messages/road/road_records.h"

namespace shell {

// The login screens.
class LoginWindows {
 public:
  virtual ~LoginWindows() = default;
  // Account login window.
  virtual std::string AccountText() { return {}; }
  virtual std::string PasswordText() { return {}; }
  virtual void ClearPasswordBox() {}
  // The password the login window keeps for a creation without passwords.
  virtual std::string KeptLoginPassword() { return {}; }
  // A changed password replaces the kept one.
  virtual void KeepLoginPassword(const std::string& /*password*/) {}
  virtual void ShowLogin() {}
  virtual void ClearLoginEditors() {}
  // Role selection window.
  virtual void HideRoleSelection() {}
  virtual uint8_t CurrentRoleIndex() { return 0; }
  virtual void ClearRoleSlots() {}
  virtual void SetRoleSlot(const net::RoleRecord& /*role*/) {}
  virtual void ShowRoleList() {}
  // The slot whose deletion the role selection asked for, 0 none; the slot
  // dropped once the server has deleted it.
  virtual uint8_t PendingDeletionSlot() { return 0; }
  virtual void RemoveRole(uint8_t /*slot*/) {}
  // Character creation.
  virtual net::CreationValues Creation() { return {}; }
  virtual bool NoPasswordFlag() { return false; }
  virtual void SetNoPassword(bool /*flag*/, std::optional<uint8_t> /*secondValue*/) {}
  virtual std::string CreationName() { return {}; }
  virtual std::string CreationPassword() { return {}; }
  virtual std::string CreationSecondPassword() { return {}; }
  virtual void SetWaitingForAnswer(bool /*waiting*/) {}
  virtual void SetNameAccepted(bool /*accepted*/) {}
  virtual void GoToStep(int /*step*/) {}
  virtual void ShowCreation() {}
  virtual void StartOpening() {}
  // Test-account window.
  virtual bool TestAccountShown() { return false; }
  virtual void HideTestAccount() {}
  virtual void RevAccountName(const std::string& /*accountId*/) {}
  virtual void RevAccountCreated(int32_t /*accountNo*/) {}
  virtual void RevCancelled() {}
  virtual void RevIpLimit() {}
  virtual void RevServerBusy() {}
  // Phone lock.
  virtual bool PhoneLockShown() { return false; }
  virtual void SetPhoneLockShown(bool /*shown*/) {}
};

// The windows the account bodies are read from: the change-password window
// and the password window of the role selection.
class AccountWindows {
 public:
  virtual ~AccountWindows() = default;
  virtual std::string OldPassword() { return {}; }
  virtual std::string NewPassword() { return {}; }
  virtual std::string OldSecondPassword() { return {}; }
  virtual std::string NewSecondPassword() { return {}; }
  virtual std::string DeletionPassword() { return {}; }
  virtual std::string DeletionSecondPassword() { return {}; }
};

}  // namespace shell
