#pragma once
// The game-master console (TGmForm) as a state struct: the memos and grids
// the manager writes, the controls the senders read, the letter selection
// and the five timed broadcast rows. No window draws it; it is the model a
// console window would show, and the handlers write it while it is hidden.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/game_master_messages.h"
#include "tools/console_text.h"

namespace tools {

class TGmManage;

// A string grid of three columns; row 0 counts.
using TGridRow = std::array<std::string, 3>;
using TStringGrid = std::vector<TGridRow>;

// The game-master target object: ids A to E and bytes F1 to F4.
struct GmTargets {
  uint32_t A = 0, B = 0, C = 0, D = 0, E = 0;
  std::array<uint8_t, 4> F{};
};

// The game-master action record (TQD_GMForm): ids A ask, B mute, C unmute,
// D mail target, E unused, and the last reply slot stored.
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

class TGmForm {
 public:
  static constexpr int kFunctionPage = 4;  // PageControl1's page shown first
  static constexpr int kRows = 5;

  TGmForm(TGmManage& manager, TQD_GMForm& record, ConfirmFn confirm)
      : manager_(manager), record_(record), confirm_(std::move(confirm)) {}

  // ---- what the manager writes (Big5 lines)
  bool Visible = false;
  int ActivePage = kFunctionPage;
  std::vector<std::string> Memo1;  // page "角色1"
  std::vector<std::string> Memo5;  // result memo of "Function"
  std::vector<std::string> Memo7;  // page "所有頻道"
  std::vector<std::string> Memo8;  // the selected letter writers
  std::vector<std::string> Memo10;
  std::vector<std::string> Memo11;  // page "IP:"
  bool IpPageShown = false;
  TStringGrid StringGrid3{1};  // online list
  TStringGrid StringGrid4{1};  // all channels
  TStringGrid StringGrid5{1};  // letters; row 0 stays empty

  // ---- controls as typed
  std::string IDEdit = "0";
  std::string StrEdit;
  std::string ComboBox1 = "1";
  std::string Memo6;
  std::string Edit1 = "0";
  std::string Edit3;
  std::string Edit4;  // the reply text
  std::string GSIDEdit;
  bool Headset = false;  // CheckBox2 "戴耳機"
  // "禁言頻道": 全(1) 輕(2) 密(4) 隊(8) 組(16) 盟(32) GM(64).
  std::array<bool, 7> MuteChannels{true, true, false, false, false, false, false};
  std::string MuteChannelsCaption() const;  // Label26

  // ---- letters (page "信件")
  std::vector<std::string> Selection;  // player ids as decimal text
  bool MultiSelect = false;            // Ctrl held in StringGrid5
  void GridKeyDown(bool ctrl) { MultiSelect = ctrl; }
  void GridKeyUp() { MultiSelect = false; }
  void GridClick(std::size_t row);
  void SendReplies();     // "傳送"
  void ClearSelection();  // "清除"
  void LookUpPlayers();   // "查玩家"

  // ---- buttons of "Function" and "IP:"
  void Close() { Visible = false; }
  void ClearMemo5() { Memo5.clear(); }
  void ClearMemo10() { Memo10.clear(); }
  void ClearIpPage();
  void LookUpServerId();  // "查對應Id"
  // What a console request of group 16 carries: the action record's targets,
  // the boxes as typed and the own id.
  net::GmConsole ConsoleValues() const;

  // ---- timed broadcasts
  std::array<TBroadcastRow, kRows> Rows;
  void StartRow(int row);  // 0-based
  void StopRow(int row);
  void StopAll();  // "全停"; also the logout reset
  // Once per frame while the player may broadcast: each running row due
  // queues its 199/6.
  void BroadcastTick();

 private:
  TGmManage& manager_;
  TQD_GMForm& record_;
  ConfirmFn confirm_;
};

}  // namespace tools
