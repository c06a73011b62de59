#pragma once
// The game-master console (TGmForm): the memos and grids the manager writes,
// the controls the senders read, the letter selection, the five timed
// broadcast rows and the console's click handlers. The drawn window
// (TGmConsoleWindow) shows this state and edits it; the manager writes it
// whether the window is shown or not, and before any window exists.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/messages/tools/game_master_messages.h"
#include "tools/gm/console_text.h"
#include "widgets/plain/line_memo.h"
#include "widgets/plain/string_grid.h"

namespace tools {

class TGmManage;

using TStringGrid = widgets::TGridRows;
using TGridRow = widgets::TGridRows::TRow;

// The game-master target object: ids A to E and bytes F1 to F4.
struct GmTargets {
  uint32_t A = 0, B = 0, C = 0, D = 0, E = 0;
  std::array<uint8_t, 4> F{};
};

// The game-master action record (TQD_GMForm), a plain record and no window:
// ids A ask, B mute, C unmute, D mail target, E unused, and the last reply
// slot stored.
struct TQD_GMForm {
  GmTargets Targets;
  uint16_t MailSlot = 0;
};

// One row of the page "自動發言": a message, an interval in minutes, and
// whether it runs (its start button disabled).
struct TBroadcastRow {
  std::string Message;        // MsgEdit1..5
  std::string Minutes = "1";  // TimeEdit1..5
  bool Running = false;
  uint32_t Interval = 0;  // minutes, read when the row started
  uint32_t LastSent = 0;  // tick count of the last send or the start
};

// A place of the page "瞬移" (TreeView1's node data).
struct TLocation {
  std::string Caption;  // Big5
  uint32_t Scene = 0;
  int32_t X = 0, Y = 0;
};

class TGmForm {
 public:
  // PageControl1's pages, in tab order.
  enum Page : int {
    kRolePage,       // TabSheet1
    kBoardPage,      // TabSheet2 "留言板"
    kOnlinePage,     // TabSheet3 "線上玩家"
    kOrganPage,      // TabSheet4 "組織"
    kFunctionPage,   // TabSheet5, shown first
    kTeleportPage,   // TabSheet6 "瞬移"
    kCentrePage,     // TabSheet10 "GM中心"
    kBroadcastPage,  // TabSheet13 "自動發言"
    kIpPage,         // TabSheet14 "IP:", its tab hidden
    kPageCount
  };
  static constexpr int kRows = 5;
  // A broadcast or a server id stays well under the frame's limit.
  static constexpr std::size_t kMaxBroadcastBytes = 255;
  static constexpr std::size_t kMaxServerIdBytes = 255;

  TGmForm(TGmManage& manager, TQD_GMForm& record, ConfirmFn confirm)
      : manager_(manager), record_(record), confirm_(std::move(confirm)) {}

  // ---- the form
  bool Visible = false;
  int ActivePage = kFunctionPage;
  int CentrePage = 0;  // PageControl2: 0 "在線名單", 1 "所有頻道", 2 "信件"
  bool IpPageShown = false;
  // Shown, with its window brought up (the name searches' answers).
  void ShowForm();
  // The drawn window's own show.
  std::function<void()> OnShown;

  // ---- what the manager writes (Big5 lines)
  widgets::TLineRing Memo1;  // page "角色1"
  widgets::TLineRing Memo9;  // page "角色2"
  widgets::TLineRing Memo5;  // result memo of "Function"
  widgets::TLineRing Memo10;
  widgets::TLineRing Memo7;          // page "所有頻道"
  widgets::TLineRing Memo8;          // the selected letter writers
  widgets::TLineRing Memo11;         // page "IP:"
  TStringGrid StringGrid3{3, 1, 1};  // online list, row 0 the header
  TStringGrid StringGrid4{3, 1, 0};  // all channels
  TStringGrid StringGrid5{3, 1, 1};  // letters; row 0 stays empty

  // ---- controls as typed
  std::string IDEdit = "0";
  std::string StrEdit;
  std::array<std::string, 4> IPEdit{"0", "0", "0", "0"};  // at most 3 characters each
  std::array<std::string, 4> Ans{};
  std::string ComboBox1 = "1";
  std::string Memo6;
  std::string Edit1 = "0";
  std::string Edit3;
  std::string Edit4;                // the reply text
  std::string Edit6, Edit7, Edit8;  // "SceneNum:", "X:", "Y:"
  std::string GSIDEdit;
  int RoleChoice = 0;    // GroupBox1 "選擇角色": 0 "角色1", 1 "角色2"
  bool Headset = false;  // CheckBox2 "戴耳機"
  // "禁言頻道": 全(1) 輕(2) 密(4) 隊(8) 組(16) 盟(32) GM(64).
  std::array<bool, 7> MuteChannels{true, true, false, false, false, false, false};
  std::string Label26 = "3";
  // Any of the seven channel boxes: Label26 shows the sum of the ticked ones.
  void CheckBox3Click();
  std::vector<TLocation> Locations;  // TreeView1; nothing fills it
  void TreeView1Click(std::size_t node);

  // ---- letters (page "信件")
  std::vector<std::string> Selection;  // player ids as decimal text
  bool MultiSelect = false;            // Ctrl held in StringGrid5
  void StringGrid5KeyDown(bool ctrl) { MultiSelect = ctrl; }
  void StringGrid5KeyUp() { MultiSelect = false; }
  void StringGrid5Click(std::size_t row);
  void Button46Click();  // "傳送"
  void Button47Click();  // "清除"
  void Button48Click();  // "查玩家"

  // ---- buttons of "Function", "瞬移" and "IP:"
  void Button36Click() { Visible = false; }  // "Close Form"
  void Button37Click() { Memo5.clear(); }    // "Clear" under Memo5
  void Button53Click() { Memo10.clear(); }   // "Clear" under Memo10
  void Button61Click();                      // "Clear" on "IP:"
  void Button55Click();                      // "公共留言版"
  void Button62Click();                      // "查對應Id"
  // What a console request of group 16 carries: the action record's targets,
  // the boxes as typed and the own id.
  net::GmConsole ConsoleValues() const;

  // ---- timed broadcasts; rows 0..4 are the captions' 1..5
  std::array<TBroadcastRow, kRows> Rows;
  void BtnStartClick(int row);  // BtnStart1Click .. BtnStart5Click
  void BtnStopClick(int row);   // BtnStop1Click .. BtnStop5Click
  void Button59Click();         // "全停"; also the logout reset
  // Once per frame while the player may broadcast: each running row due
  // queues its 199/6. Also known as Step.
  void BroadcastTick();

 private:
  TGmManage& manager_;
  TQD_GMForm& record_;
  ConfirmFn confirm_;
};

}  // namespace tools
