/*
 * Declares the base link, which forwards each call it overrides, and the account link, which
 * answers for three windows and inherits the forwarding for the rest. A call enters at the head of
 * the chain and moves on through Next() until a link overrides it. If none does, it ends at a
 * plain LoginWindows object inside the last link, so callers need no null checks.
 */
#pragma once
// The login-window seam of the road messages is a chain of links: the account
// windows (login, test account, phone lock), then the role selection, then the
// creation. Each link answers its own windows and hands the rest on.
#include <optional>
#include <string>

#include "net/messages/road/road_records.h"
#include "shell/road/login_windows.h"

namespace shell {

class TQo_IDPassored;
class THJ_CBAccChangePass;
class TPhoneLockForm;

// A link of the login-window seam: what a link does not answer itself goes on
// to the next link, or to the inert end of the chain.
class TLoginWindowsForward : public shell::LoginWindows {
 public:
  // next is borrowed and must outlive this link. Since it is given at construction, a chain has to
  // be built from its end towards its head.
  explicit TLoginWindowsForward(shell::LoginWindows* next) : next_(next) {}

  // Each forwarder keeps a call moving. A virtual method added to LoginWindows needs one here too;
  // without it the base class would answer at this link and the later links would never be asked.
  std::string AccountText() override { return Next().AccountText(); }
  std::string PasswordText() override { return Next().PasswordText(); }
  void ClearPasswordBox() override { Next().ClearPasswordBox(); }
  std::string KeptLoginPassword() override { return Next().KeptLoginPassword(); }
  void KeepLoginPassword(const std::string& password) override { Next().KeepLoginPassword(password); }
  void ShowLogin() override { Next().ShowLogin(); }
  void ClearLoginEditors() override { Next().ClearLoginEditors(); }
  // From here to StartOpening the account link overrides nothing, so role and creation calls pass
  // through it unchanged.
  void HideRoleSelection() override { Next().HideRoleSelection(); }
  uint8_t CurrentRoleIndex() override { return Next().CurrentRoleIndex(); }
  void ClearRoleSlots() override { Next().ClearRoleSlots(); }
  void SetRoleSlot(const net::RoleRecord& role) override { Next().SetRoleSlot(role); }
  void ShowRoleList() override { Next().ShowRoleList(); }
  uint8_t PendingDeletionSlot() override { return Next().PendingDeletionSlot(); }
  void RemoveRole(uint8_t slot) override { Next().RemoveRole(slot); }
  net::CreationValues Creation() override { return Next().Creation(); }
  bool NoPasswordFlag() override { return Next().NoPasswordFlag(); }
  void SetNoPassword(bool flag, std::optional<uint8_t> second) override { Next().SetNoPassword(flag, second); }
  std::string CreationName() override { return Next().CreationName(); }
  std::string CreationPassword() override { return Next().CreationPassword(); }
  std::string CreationSecondPassword() override { return Next().CreationSecondPassword(); }
  void SetWaitingForAnswer(bool waiting) override { Next().SetWaitingForAnswer(waiting); }
  void SetNameAccepted(bool accepted) override { Next().SetNameAccepted(accepted); }
  void GoToStep(int step) override { Next().GoToStep(step); }
  void ShowCreation() override { Next().ShowCreation(); }
  void StartOpening() override { Next().StartOpening(); }
  bool TestAccountShown() override { return Next().TestAccountShown(); }
  void HideTestAccount() override { Next().HideTestAccount(); }
  void RevAccountName(const std::string& accountId) override { Next().RevAccountName(accountId); }
  void RevAccountCreated(int32_t accountNo) override { Next().RevAccountCreated(accountNo); }
  void RevCancelled() override { Next().RevCancelled(); }
  void RevIpLimit() override { Next().RevIpLimit(); }
  void RevServerBusy() override { Next().RevServerBusy(); }
  bool PhoneLockShown() override { return Next().PhoneLockShown(); }
  void SetPhoneLockShown(bool shown) override { Next().SetPhoneLockShown(shown); }

 protected:
  // Gives a usable reference in both cases: the next link, or this link's own inert_ when next_ is
  // null.
  shell::LoginWindows& Next() { return next_ ? *next_ : inert_; }

 private:
  shell::LoginWindows* next_;
  // A plain base-class object, so calls that reach the end get the base class's own answers. It is
  // a member, so it lives as long as the link that falls back on it.
  shell::LoginWindows inert_;
};

// Needs all three windows to exist, because it holds references and has no way to represent a
// missing one.
class TLoginWindowsLink : public TLoginWindowsForward {
 public:
  // Without a next link, whatever this class does not override ends at inert_.
  TLoginWindowsLink(TQo_IDPassored& login, THJ_CBAccChangePass& testAccount, TPhoneLockForm& phoneLock,
                    shell::LoginWindows* next = nullptr);

  std::string AccountText() override;
  std::string PasswordText() override;
  void ClearPasswordBox() override;
  std::string KeptLoginPassword() override;
  void KeepLoginPassword(const std::string& password) override;
  void ShowLogin() override;
  void ClearLoginEditors() override;

  bool TestAccountShown() override;
  void HideTestAccount() override;
  void RevAccountName(const std::string& accountId) override;
  void RevAccountCreated(int32_t accountNo) override;
  void RevCancelled() override;
  void RevIpLimit() override;
  void RevServerBusy() override;

  bool PhoneLockShown() override;
  void SetPhoneLockShown(bool shown) override;

 private:
  TQo_IDPassored& login_;
  THJ_CBAccChangePass& testAccount_;
  TPhoneLockForm& phoneLock_;
};

}  // namespace shell
