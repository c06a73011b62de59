#pragma once
// The account login window: the account box with its short history, the
// password box, and the buttons to log in, to go back to the server list and
// to open the operator's account-application page. It checks the account id,
// sends the login and waits at most kLoginAnswerWait for the server's answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/road/road_records.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/combo_box.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace shell {

struct TWindowEntry;

inline constexpr std::string_view kAccountPrefix = "VZ";
inline constexpr std::size_t kAccountMaxLength = 12;
inline constexpr std::size_t kFreeAccountMinLength = 4;
inline constexpr std::size_t kLoginPasswordMaxLength = 10;
inline constexpr uint32_t kLoginAnswerWait = 30000;
inline constexpr uint32_t kLoginAnimeStep = 80;
inline constexpr std::string_view kLoginHistoryFile = "user\\LoginSave.dat";
inline constexpr std::size_t kLoginHistorySaved = 2;
// The operator's page; the operator puts its own address here.
inline constexpr std::string_view kAccountApplicationPage = "https://www.example.com/account/apply";
// Server kind numbers up to this, div 100, serve free-form accounts.
inline constexpr uint16_t kFreeFormKindLimit = 10;

// The ids of "LoginSave.dat" as the login window keeps them: the first
// kLoginHistorySaved lines that are not empty and not longer than an id.
std::vector<std::string> ParseLoginHistory(std::string_view text);

// Checks an account id as typed. Prefix accounts: the two-letter prefix
// (either case), then a number that is not 0, each letter O or o after the
// prefix read as the digit 0 (the id is corrected in place). Free-form
// accounts: 4 to 12 letters and digits. False when refused.
bool CorrectAccountId(std::string& account, bool freeForm);

class TQo_IDPassored : public widgets::TQo_Form {
 public:
  TQo_IDPassored();

  void Show() override;
  void Hide() override;
  // The opening animation, then the window picture under the controls.
  void Paint() override;

  // Enter in the account box: checks the id; a good one moves the keyboard
  // to the password box.
  bool CheckAccount();
  // The login button and Enter in the password box.
  void Login();
  void Back();
  void ApplyAccount();
  void LoadHistory();
  void SaveHistory();
  // An id already held moves to the end; the newest id is last.
  void AddHistory(const std::string& account);
  void AutoLogin();
  // The frame's check of a pending login.
  void CheckLoginTimeout();
  void ClearLoginSendTime() { LoginPending = false; }
  void ClearEditors();
  // The combo's list emptied, its arrow hidden until an entry comes.
  void ClearHistoryList();

  // ---- controls, owned by the window
  widgets::TQo_panel* AccountFrame;
  widgets::THJ_ComboBox* AccountBox;
  widgets::TQo_Editor* PasswordBox;
  widgets::TQo_FixedButton* LoginButton;
  widgets::TQo_FixedButton* BackButton;
  widgets::TQo_FixedButton* ApplyButton;

  // ---- state
  std::vector<std::string> History;
  // A tick of 0 is a real time, so the pending login has its own flag.
  bool LoginPending = false;
  uint32_t LoginSendTime = 0;
  // Set by the exit window's back button when the player asks to reconnect.
  bool ReconnectRequest = false;
  int32_t AnimStep = 0;
  uint32_t AnimStepTime = 0;
  bool Shown = false;
  // The account and password of the last login sent, held in memory only:
  // the reconnection within this run uses them.
  std::string LastAccount;
  std::string LastPassword;

 private:
  // 63/1 (sub 1) or 63/4 (sub 4) of the account and password in the boxes.
  void SendLogin(uint8_t sub);
  void SetControlsVisible(bool visible);
  void FocusOn(widgets::TQo_GrBasic* widget);
  bool FreeForm() const;
  bool CheckAccountBox();
  void RefuseAccount();
};

// TForm1.ConnectAnswer: the server's greeting after connecting.
void ConnectAnswer(const net::LoginGate& gate, TQo_IDPassored& login);

// The window made by the window set-up; nullptr before.
TQo_IDPassored* IDPassored();
void SetIDPassored(TQo_IDPassored* form);
widgets::TQo_GrBasic* MakeIDPassored(const TWindowEntry& entry);

}  // namespace shell
