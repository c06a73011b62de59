/*
 * Answers the login-window calls for three windows, the login, the test account and the phone
 * lock, by reading or changing those windows directly. Calls about role selection and creation are
 * not overridden here, so the base class passes them to the next link.
 */
#include "shell/login/login_windows_link.h"

#include "shell/login/account_password_form.h"
#include "shell/login/login_form.h"
#include "shell/login/phone_lock_form.h"
#include "shell/road/login_windows.h"

namespace shell {

// The windows are held by reference and not owned, so they must outlive the link; next may be
// null.
TLoginWindowsLink::TLoginWindowsLink(TQo_IDPassored& login, THJ_CBAccChangePass& testAccount, TPhoneLockForm& phoneLock,
                                     shell::LoginWindows* next)
    : TLoginWindowsForward(next), login_(login), testAccount_(testAccount), phoneLock_(phoneLock) {}

std::string TLoginWindowsLink::AccountText() { return login_.AccountBox->Text; }
std::string TLoginWindowsLink::PasswordText() { return login_.PasswordBox->Text; }
// Empties the edit box alone. The password kept in LastPassword is a separate string and survives,
// so KeptLoginPassword still returns it afterwards.
void TLoginWindowsLink::ClearPasswordBox() { login_.PasswordBox->Clear(); }
std::string TLoginWindowsLink::KeptLoginPassword() { return login_.LastPassword; }
void TLoginWindowsLink::KeepLoginPassword(const std::string& password) { login_.LastPassword = password; }
void TLoginWindowsLink::ShowLogin() { login_.Show(); }
void TLoginWindowsLink::ClearLoginEditors() { login_.ClearEditors(); }

// Visible is a number in the widgets; any value but zero counts as shown.
bool TLoginWindowsLink::TestAccountShown() { return testAccount_.Visible != 0; }
void TLoginWindowsLink::HideTestAccount() { testAccount_.Hide(); }
void TLoginWindowsLink::RevAccountName(const std::string& accountId) { testAccount_.AccountMade(accountId); }
void TLoginWindowsLink::RevAccountCreated(int32_t accountNo) { testAccount_.PasswordSet(accountNo); }
void TLoginWindowsLink::RevCancelled() { testAccount_.Cancelled(); }
void TLoginWindowsLink::RevIpLimit() { testAccount_.RefusedByAddress(); }
void TLoginWindowsLink::RevServerBusy() { testAccount_.RefusedBusy(); }

bool TLoginWindowsLink::PhoneLockShown() { return phoneLock_.Visible != 0; }
// SetShown acts on exactly 0 and 1, so the flag is mapped to those two values.
void TLoginWindowsLink::SetPhoneLockShown(bool shown) { phoneLock_.SetShown(shown ? 1 : 0); }

}  // namespace shell
