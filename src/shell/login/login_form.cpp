#include "shell/login/login_form.h"

#include <algorithm>
#include <cctype>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "hud/system/connect_file.h"
#include "media/pictures/database/picture_database.h"
#include "net/message_groups.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/network/web_page.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/login/login_hosts.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace shell {

namespace {

TQo_IDPassored* gIDPassored = nullptr;

constexpr int32_t kFormW = 560, kFormH = 480;
constexpr int32_t kFormPictureX = 260, kFormPictureY = 87;
constexpr int32_t kAnimePictureX = 289, kAnimePictureY = 164;
constexpr int32_t kNoticeMs = 3000;
constexpr int32_t kTimeoutNoticeMs = 2000;
constexpr uint8_t kLoginByNumber = 1, kLoginByName = 4;

using widgets::Notice;

void DrawNamed(std::string_view name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t index = db->GetPicIndex(name);
  if (index != -1) db->Draw(index, x, y, 1, 0);
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

template <class W>
W* Child(widgets::TQo_GrBasic* parent, const std::string& picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  W* widget = new W(parent);
  widget->SetPicture(picture, x, y, w, h, 0, 0, 0, 0, 0);
  return widget;
}

}  // namespace

bool CorrectAccountId(std::string& account, bool freeForm) {
  if (freeForm)
    return account.size() >= kFreeAccountMinLength && account.size() <= kAccountMaxLength &&
           !gamedb::HasNonAlnum(account);
  if (account.size() <= kAccountPrefix.size()) return false;
  for (std::size_t i = 0; i < kAccountPrefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(account[i])) != kAccountPrefix[i]) return false;
  for (std::size_t i = kAccountPrefix.size(); i < account.size(); ++i)
    if (account[i] == 'O' || account[i] == 'o') account[i] = '0';
  // AccountNumberOf answers 0 for a number that does not fit as well.
  return IsDigits(std::string_view(account).substr(kAccountPrefix.size())) && net::AccountNumberOf(account) != 0;
}

TQo_IDPassored::TQo_IDPassored() {
  Name = "TQo_IDPassored";
  // At the screen's corner and smaller than the screen, so keeping the window
  // on screen never moves it; the pictures and controls are placed on the
  // screen through it.
  SetPos(0, 0);
  SetSize(kFormW, kFormH);
  Draggable = 0;
  TuckAllowed = 0;
  EscClosable = 0;

  // Children are drawn last to first and the first one hit takes the
  // pointer: the account box and its history list lie over the frame.
  AccountBox = Child<widgets::THJ_ComboBox>(this, "IDField", 360, 190, 120, 20);
  // The account is typed as well as picked from the history.
  AccountBox->ReadOnly = 0;
  AccountBox->SetArrowPicture("Btn_ComboBox_ArrowDn");
  AccountBox->LayoutList();
  // The editor of this name types letters in upper case.
  AccountBox->Name = "IDField";
  AccountBox->SetMaxLength(static_cast<int32_t>(kAccountMaxLength));
  AccountBox->OnEnter = [this] { CheckAccount(); };
  AccountFrame = Child<widgets::TQo_panel>(this, "Panel26", 356, 186, 128, 28);
  // Below the opened history list, so the list never covers it.
  PasswordBox = Child<widgets::TQo_Editor>(this, "IDField", 360, 262, 120, 20);
  PasswordBox->Password = 1;
  PasswordBox->SetMaxLength(static_cast<int32_t>(kLoginPasswordMaxLength));
  PasswordBox->OnEnter = [this] { Login(); };
  LoginButton = Child<widgets::TQo_FixedButton>(this, "Btn_Login_L", 300, 300, 80, 30);
  LoginButton->OnClick = [this] { Login(); };
  BackButton = Child<widgets::TQo_FixedButton>(this, "Btn_Prev_L", 420, 300, 80, 30);
  BackButton->OnClick = [this] { Back(); };
  ApplyButton = Child<widgets::TQo_FixedButton>(this, "Btn_applyID_1", 360, 345, 80, 24);
  ApplyButton->OnClick = [this] { ApplyAccount(); };
  SetControlsVisible(false);
}

void TQo_IDPassored::SetControlsVisible(bool visible) {
  for (widgets::TQo_GrBasic* c : Children) c->SetVisible(visible ? 1 : 0);
  // The history opens only on its arrow.
  AccountBox->List->SetVisible(0);
}

void TQo_IDPassored::FocusOn(widgets::TQo_GrBasic* widget) {
  if (Handler && Handler->Device) Handler->Device->SetFocus(widget);
}

bool TQo_IDPassored::FreeForm() const { return base::Service<TLoginHost>().LoginSetFlag() != 0; }

void TQo_IDPassored::Show() {
  TQo_Form::Show();
  // Shown again, the window waits for the player: a refusal has answered the
  // login, and its wait would otherwise send him to the server list mid-typing.
  LoginPending = false;
  FocusOn(AccountBox);
  PasswordBox->Clear();
  AnimStep = 0;
  AnimStepTime = platform::GetClock().TickCount();
  Shown = false;
  SetControlsVisible(false);
  LoadHistory();
  if (base::Service<TLoginHost>().AutoReconnectOn() && ReconnectRequest)
    AutoLogin();
  else
    AccountBox->Clear();
}

void TQo_IDPassored::Hide() {
  TQo_Form::Hide();
  PasswordBox->Clear();
  AnimStep = 0;
  Shown = false;
  SetControlsVisible(false);
}

void TQo_IDPassored::Paint() {
  const uint32_t now = platform::GetClock().TickCount();
  if (AnimStep < 2 && now - AnimStepTime >= kLoginAnimeStep) {
    ++AnimStep;
    AnimStepTime = now;
  }
  if (AnimStep == 1) DrawNamed("LoginAnime_02", X + kAnimePictureX, Y + kAnimePictureY);
  if (AnimStep < 2) return;
  if (!Shown) {
    SetControlsVisible(true);
    Shown = true;
  }
  DrawNamed("Form_IDPassword_1", X + kFormPictureX, Y + kFormPictureY);
}

void TQo_IDPassored::RefuseAccount() {
  Notice("帳號輸入不正確", kNoticeMs);
  AccountBox->Clear();
}

bool TQo_IDPassored::CheckAccountBox() {
  std::string account = AccountBox->Text;
  const bool good = CorrectAccountId(account, FreeForm());
  if (!good) {
    RefuseAccount();
    return false;
  }
  if (account != AccountBox->Text) AccountBox->SetText(account);
  return true;
}

bool TQo_IDPassored::CheckAccount() {
  if (!CheckAccountBox()) return false;
  FocusOn(PasswordBox);
  return true;
}

void TQo_IDPassored::Login() {
  base::Service<TLoginHost>().ClearUtensilSlots();
  if (!CheckAccountBox()) return;
  if (PasswordBox->Text.empty()) {
    Notice("未輸入密碼", kNoticeMs);
    return;
  }
  LastAccount = AccountBox->Text;
  LastPassword = PasswordBox->Text;
  SendLogin(FreeForm() ? kLoginByName : kLoginByNumber);
  Hide();
  LoginPending = true;
  LoginSendTime = platform::GetClock().TickCount();
}

// The password leaves the window with this body: the box is emptied, and the
// player keeps no copy (an empty text is the explicit "no password" state).
void TQo_IDPassored::SendLogin(uint8_t sub) {
  const std::string account = AccountBox->Text;
  const net::LoginRequest request = net::LoginRequestOf(sub, account, PasswordBox->Text);
  if (player::TPlayer* me = player::LocalPlayer()) {
    me->AccountNo = sub == kLoginByNumber ? request.AccountNo : 0;
    me->AccountPassword.clear();
    me->AccountText = account;
  }
  const gamedb::TGameTables* tables = actors::Tables();
  net::SendLogin(request, tables ? tables->Item.FileSize() : std::nullopt);
  PasswordBox->Clear();
}

void TQo_IDPassored::CheckLoginTimeout() {
  if (!LoginPending || platform::GetClock().TickCount() - LoginSendTime <= kLoginAnswerWait) return;
  Notice("無法與登入伺服器取得連線", kTimeoutNoticeMs);
  Back();
}

void TQo_IDPassored::Back() {
  Hide();
  base::Service<TLoginHost>().CloseGameSocket();
  base::Service<TLoginHost>().ShowServerSelection();
  PasswordBox->Clear();
  LoginPending = false;
}

void TQo_IDPassored::ApplyAccount() { platform::OpenWebPage(kAccountApplicationPage); }

void TQo_IDPassored::ClearEditors() {
  AccountBox->Clear();
  PasswordBox->Clear();
}

void TQo_IDPassored::LoadHistory() {
  History.clear();
  ClearHistoryList();
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return;
  const auto bytes = files->ReadAll(kLoginHistoryFile);
  if (!bytes) return;
  History = ParseLoginHistory(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  for (const std::string& id : History) AccountBox->AddItem(id);
}

std::vector<std::string> ParseLoginHistory(std::string_view text) {
  std::vector<std::string> ids;
  for (std::string& line : LinesOf(text)) {
    if (ids.size() == kLoginHistorySaved) break;
    if (line.empty() || line.size() > kAccountMaxLength) continue;
    ids.push_back(std::move(line));
  }
  return ids;
}

void TQo_IDPassored::SaveHistory() {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return;
  std::string text;
  const std::size_t first = History.size() > kLoginHistorySaved ? History.size() - kLoginHistorySaved : 0;
  for (std::size_t i = first; i < History.size(); ++i) text += History[i] + "\r\n";
  if (!files->WriteAll(kLoginHistoryFile, std::vector<uint8_t>(text.begin(), text.end())))
    platform::LogWarning("cannot write user\\LoginSave.dat");
}

void TQo_IDPassored::AddHistory(const std::string& account) {
  if (account.empty()) return;
  History.erase(std::remove(History.begin(), History.end(), account), History.end());
  History.push_back(account);
  ClearHistoryList();
  for (const std::string& id : History) AccountBox->AddItem(id);
}

void TQo_IDPassored::ClearHistoryList() {
  AccountBox->List->Clear();
  AccountBox->Arrow->SetVisible(0);
}

// The reconnection file only says that this player asked to come back; the
// account and password are the ones this run sent last, never read from disk.
void TQo_IDPassored::AutoLogin() {
  if (!base::Service<TLoginHost>().AutoReconnectOn() || !ReconnectRequest || AccountBox->Text.empty()) return;
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files || !hud::ReadConnectFile(*files, base::Service<TLoginHost>().ReconnectPlayerId())) return;
  if (LastAccount.empty() || LastPassword.empty() || LastAccount != AccountBox->Text) return;
  PasswordBox->SetText(LastPassword);
  Login();
}

void ConnectAnswer(const net::LoginGate& gate, TQo_IDPassored& login) {
  TLoginHost& host = base::Service<TLoginHost>();
  host.KeepLoginGate(gate);
  host.HideServerSelection();
  host.SetWelcomeMark();
  host.SetReconnectPlace(host.ChosenGroup(), host.ChosenRow());
  // Before the window shows: an automatic login on showing must already use
  // this server's kind of account.
  host.SetLoginSetFlag(gate.Value / 100 <= kFreeFormKindLimit ? 1 : 0);
  login.Show();
  host.RaiseGroundCounter();
}

TQo_IDPassored* IDPassored() { return gIDPassored; }
void SetIDPassored(TQo_IDPassored* form) { gIDPassored = form; }

widgets::TQo_GrBasic* MakeIDPassored(const TWindowEntry& /*entry*/) {
  gIDPassored = new TQo_IDPassored();
  return gIDPassored;
}

}  // namespace shell
