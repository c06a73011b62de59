/*
 * Turns the server's disconnect notice into what the player sees in the exit window. The reason
 * code is looked up in a fixed table whose row gives the text, whether everyone may read it, and
 * which buttons the window offers. The handler builds the line from that row and the player's id,
 * fills the window, closes login windows that no longer apply, then answers the server and starts
 * the shell's transition. The lookup and the line builder touch no windows, so they can be called
 * on their own.
 */
#include "shell/road/disconnect_notice.h"

#include <array>
#include <optional>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/road/control_messages.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "shell/connection/exit_window.h"
#include "shell/road/login_windows.h"
#include "widgets/boxes/notice_box.h"

namespace shell {

namespace {

using DisconnectNoticeB = DisconnectButtons;
constexpr DisconnectNoticeB kClose = DisconnectNoticeB::CloseOnly;
constexpr DisconnectNoticeB kBack = DisconnectNoticeB::BackAndExit;

constexpr std::string_view kDefaultText = "與Server連線中斷";

// Each row holds the code, the text, whether every player sees the text, and the button set. Codes
// 0, 39, 41 and 76 to 254 have no row and end at the last one. A new row also needs the array size
// raised.
constexpr std::array<DisconnectReason, 74> kReasons{{
    {1, "封包資料太多斷線", false, kClose},
    {2, "抽問答錯三次斷線", false, kBack},
    {3, "Login三次錯誤", true, kClose},
    {4, "被Server踢下線", false, kBack},
    {5, "發現違規的事件斷線1", false, kBack},
    {6, "發現違規的事件斷線2", false, kBack},
    {7, "查不到事件可做,斷線", false, kBack},
    {8, "無法預期的觸發,斷線", false, kBack},
    {9, "事件表檔版本不符", false, kBack},
    {10, "因查表錯誤斷線", false, kBack},
    {11, "走到障礙點斷線", false, kBack},
    {12, "按下地雷不合法", false, kBack},
    {13, "因連送協定斷線", false, kBack},
    {14, "因超距離的移動而斷線", false, kBack},
    {15, "刪除成功,請重新開始", true, kBack},
    {16, "因登入IP不合法而斷線", false, kClose},
    {17, "版本不符,請更新檔案", true, DisconnectNoticeB::UpdateAndExit},
    {18, "修改資料斷線", false, kClose},
    {19, "重覆登入斷線", true, kBack},
    {20, "伺服器異常斷線", false, kClose},
    {21, "Save檔案資訊異常斷線", false, kClose},
    {22, "封包格式不符斷線", false, kClose},
    {23, "改名斷線", false, kClose},
    {24, "密碼長度太短斷線", false, kClose},
    {25, "名字重複斷線(暫用)", false, kBack},
    {26, "事件違規的觸發斷線", false, kClose},
    {27, "登入錯誤斷線", false, kClose},
    {28, "防衛斷線", false, kClose},
    {29, "資料累積太多", false, kClose},
    {30, "鎖帳號斷線", false, kClose},
    {31, "登入ID尚未開放斷線", true, kClose},
    {32, "跨場景戰鬥", false, kClose},
    {33, "場景與標記不符斷線", false, kClose},
    {34, "跨伺服器重複登入", false, kClose},
    {35, "連送登入協定", false, kClose},
    {36, "ID範圍不符", false, kClose},
    {37, "不同場景斷線", false, kBack},
    {38, "目的場景不符斷線", false, kBack},
    {40, "修改合成封包斷線", false, kClose},
    {42, "修改戰鬥封包", false, kClose},
    {43, "玩家戰鬥型態錯誤0", false, kBack},
    {44, "觸發事件與場景不合", false, kBack},
    {45, "帳號因違規被停權", true, kClose},
    {46, "北斗星君問答作弊", false, kClose},
    {47, "戰鬥未結束事件先結束", false, kBack},
    {48, "非法使用召喚特技", false, kBack},
    {49, "未滿18者於宵禁進入", false, kClose},
    {50, "登入比賽專屬Server", false, kBack},
    {51, "無法登入比賽專屬Server", true, kBack},
    {52, "無法登入比賽專屬Server", false, kClose},
    {53, "登入未開放的Server", true, kBack},
    {54, "離開鬥陣擂台", true, kBack},
    {55, "航海大地圖未使用交通工具", false, kBack},
    {56, "密碼長度太長斷線", false, kClose},
    {57, "暗. 密碼相同斷線", false, kClose},
    {58, "於11月18日開放封測", true, kBack},
    {59, "被RelaySer踢下線", false, kBack},
    {60, "與Server連線中斷", true, kBack},
    {61, "Server忙碌中斷", true, kBack},
    {62, "密碼字元不合法斷線", true, kBack},
    {63, "小遊戲不符合斷線", true, kClose},
    {64, "使用不合法程式", true, kClose},
    {65, "資料檔版本不符", true, kClose},
    {66, "IP zone不合法", true, kClose},
    {67, "使用外掛斷線", true, kClose},
    {68, "IP Role不合法", true, kClose},
    {69, "使用非戰鬥中協定,斷線", false, kClose},
    {70, "安全保護機制斷線", false, kBack},
    {71, "不合法的交通工具", false, kClose},
    {72, "物品資料錯亂斷線", false, kBack},
    {73, "系統清除副本場景", true, kBack},
    {74, "電話鎖斷線", true, kBack},
    {75, "GM鎖帳斷線", true, kBack},
    {255, kDefaultText, true, kClose},
}};
// The lookup falls back to the last row, so the default must stay at the end; a row appended after
// it stops the build here.
static_assert(kReasons.back().Code == 255 && kReasons.back().Text == kDefaultText);

// The update asks for fresh update files only while the talk table is an old,
// short one; the names are fixed, so the server can remove nothing else.
constexpr uint64_t kOldTalkTableSize = 830500;
constexpr std::array<std::string_view, 2> kStaleUpdateFiles{"update3.dat", "update2.dat"};

// Deletes nothing when there is no file system, when the table's size can't be read, or when the
// table has reached the limit: at 830499 bytes both files go, at 830500 both stay. The results of
// the deletions are not looked at.
void DropStaleUpdateFiles() {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  if (!files) return;
  std::optional<uint64_t> talkSize = files->Size("Data\\Talk.Dat");
  if (!talkSize || *talkSize >= kOldTalkTableSize) return;
  for (std::string_view name : kStaleUpdateFiles) files->Delete(name);
}

// PrePage is the way back, so only BackAndExit shows it. CloseOnly swaps the other buttons for the
// single Over button.
void ArrangeButtons(TYV_WillCloseForm1& exit, DisconnectButtons buttons) {
  using net::DisconnectButton;
  switch (buttons) {
    case DisconnectButtons::BackAndExit:
      exit.SetButtonShown(DisconnectButton::PrePage, true);
      exit.SetButtonShown(DisconnectButton::Exit, true);
      exit.SetButtonShown(DisconnectButton::Update, false);
      break;
    case DisconnectButtons::UpdateAndExit:
      exit.SetButtonShown(DisconnectButton::PrePage, false);
      exit.SetButtonShown(DisconnectButton::Update, true);
      exit.SetButtonShown(DisconnectButton::Exit, true);
      exit.SetButtonShown(DisconnectButton::Over, false);
      break;
    case DisconnectButtons::CloseOnly:
      exit.SetButtonShown(DisconnectButton::PrePage, false);
      exit.SetButtonShown(DisconnectButton::Exit, false);
      exit.SetButtonShown(DisconnectButton::Over, true);
      exit.SetButtonShown(DisconnectButton::Update, false);
      break;
  }
}

void RevDisconnectNotice(net::TFConnect& connect, const net::BodyReader& body) {
  const net::DisconnectNotice notice = net::DisconnectNotice::Decode(body);
  const DisconnectReason reason = LookUpDisconnectReason(notice.Reason);
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  // Built before the test-account branch below sets the id to 0, because the id decides whether a
  // hidden reason's text is shown.
  const std::string line = DisconnectLine(reason, static_cast<uint32_t>(me.Id));
  // Kept in the control fields as well, so the reason is recorded even when no exit window exists.
  net::Control().ExitReason = line;
  shell::LoginWindows& login = base::Service<shell::LoginWindows>();
  // Code 74 is the phone lock's own disconnect, so its window gives way to the exit window.
  if (reason.Code == 74 && login.PhoneLockShown()) login.SetPhoneLockShown(false);
  TYV_WillCloseForm1* exit = WillCloseForm();
  if (exit) exit->SetReason(line);
  // Does not depend on the exit window: the old update files go even when there is no window to
  // show the Update button.
  if (reason.Buttons == DisconnectButtons::UpdateAndExit) DropStaleUpdateFiles();
  if (exit) ArrangeButtons(*exit, reason.Buttons);
  // A disconnect while the test-account window is open cancels the application: the id and account
  // number are cleared, the window closes and a notice says so.
  if (login.TestAccountShown()) {
    me.Id = 0;
    me.AccountNo = 0;
    login.HideTestAccount();
    widgets::NoticeBoxes().ShowText(base::Big5Text("取消帳號申請"), 2000);
  }
  // Shown only after the text and buttons are set, so the window never opens with those of an
  // earlier notice.
  if (exit) exit->Show();
  connect.SendMsg(net::MsgControl, 0, 0);
  base::Service<seams::RoadShell>().StartTransition(1);
}

}  // namespace

// A linear search, first match wins. Code 41 finds no row and returns the last one, so the line
// then shows 255 and not the code the server sent.
DisconnectReason LookUpDisconnectReason(uint8_t code) {
  for (const DisconnectReason& row : kReasons)
    if (row.Code == code) return row;
  return kReasons.back();
}

// Code 3 is open to all and gives "3:" with its text. Code 1 is hidden: player id 20 gets "斷線:1",
// while id 5 gets "1:" with the full text. Only the table text and the prefix need converting to
// Big5, since digits and the colon are plain ASCII.
std::string DisconnectLine(const DisconnectReason& reason, uint32_t playerId) {
  const std::string code = std::to_string(reason.Code);
  if (reason.TextShown || (playerId >= 5 && playerId <= 16)) return code + ":" + base::Big5Text(reason.Text);
  return base::Big5Text("斷線:") + code;
}

// The handler holds a reference to the connection because it has to send an answer, so the
// connection must outlive the registered handler.
void RegisterDisconnectNotice(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgControl,
                           [&connect](const net::BodyReader& body) { RevDisconnectNotice(connect, body); });
}

}  // namespace shell
