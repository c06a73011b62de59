/*
 * Splits one service between two owners. Calls about the login, test account and phone lock
 * windows are answered by this class itself, while those about role selection and creation are
 * passed on unchanged to the next service. Links can therefore be stacked, each answering its own
 * part and handing on the rest. The object owns neither its windows nor the next service, so they
 * must outlive it.
 */
#pragma once
// The login-window seam of the road messages, answered by the account
// windows (login, test account, phone lock). What concerns the role windows
// goes on to Next, the seam of the role selection and creation.
#include "net/messages/road_services.h"

namespace shell {

class TQo_IDPassored;
class THJ_CBAccChangePass;
class TPhoneLockForm;

class TLoginWindowsLink : public net::LoginWindowsService {
 public:
  TLoginWindowsLink(TQo_IDPassored& login, THJ_CBAccChangePass& testAccount, TPhoneLockForm& phoneLock,
                    net::LoginWindowsService* next = nullptr);

  std::string AccountText() override;
  std::string PasswordText() override;
  void ClearPasswordBox() override;
  std::string KeptLoginPassword() override;
  void ShowLogin() override;
  void ClearLoginEditors() override;

  void HideRoleSelection() override { Next().HideRoleSelection(); }
  uint8_t CurrentRoleIndex() override { return Next().CurrentRoleIndex(); }
  void ClearRoleSlots() override { Next().ClearRoleSlots(); }
  void SetRoleSlot(const net::RoleRecord& role) override { Next().SetRoleSlot(role); }
  void ShowRoleList() override { Next().ShowRoleList(); }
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

  bool TestAccountShown() override;
  void HideTestAccount() override;
  std::string TestAccountPassword() override;
  void RevAccountName(const std::string& accountId) override;
  void RevAccountCreated(int32_t accountNo) override;
  void RevCancelled() override;
  void RevIpLimit() override;
  void RevServerBusy() override;

  bool PhoneLockShown() override;
  void SetPhoneLockShown(bool shown) override;

 private:
  // Without a next service the call lands on inert_, a plain base object held by value, so the
  // forwarding methods need no null check and the base class must stay concrete.
  net::LoginWindowsService& Next() { return next_ ? *next_ : inert_; }

  // References, so the link can exist only when the three windows do; whoever creates it must
  // check them first.
  TQo_IDPassored& login_;
  THJ_CBAccChangePass& testAccount_;
  TPhoneLockForm& phoneLock_;
  // Borrowed and possibly null; read through Next(), never directly, or the end of a chain would
  // be dereferenced.
  net::LoginWindowsService* next_;
  net::LoginWindowsService inert_;
};

}  // namespace shell
