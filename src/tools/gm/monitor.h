#pragma once
// The game-master monitor (TForm5 with TMonitorManager): the next request's
// parameters, the three traced ids, the memos the server's group-200 answers
// are written into, and the buttons that send the requests. The drawn window
// (TMonitorWindow) shows and edits this state; the answers are written while
// it is hidden too.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gm/console_text.h"
#include "widgets/plain/line_memo.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace platform {
class FileSystem;
}

namespace tools {

// One page of "監控1".."監控3".
struct TTraceSlot {
  bool ProtocolBox = false;   // "協定追蹤"
  bool ChatBox = false;       // "對話內容"
  bool ProtocolMark = false;  // the hidden "v" labels
  bool ChatMark = false;
  std::string Caption;  // the group box's
  widgets::TLineRing ProtocolMemo;
  widgets::TLineRing ChatMemo;
};

class TMonitorManager {
 public:
  static constexpr uint32_t kIdModulus = 4500000;
  static constexpr int kSlots = 3;

  TMonitorManager(platform::FileSystem* files, ConfirmFn confirm) : files_(files), confirm_(std::move(confirm)) {
    Reset();
  }

  // ---- TMonitorManager
  std::string Params;                      // also known as RequestText
  std::array<int32_t, kSlots> WatchIds{};  // also known as TracedIds; 0 free
  void Reset();

  // ---- the window's controls
  bool ServerWatchBox = false;   // CheckBox1 "伺服器連線狀態"
  bool ServerWatchMark = false;  // Label10
  std::string IdEdit = "0";      // Edit1 "ID:"
  std::string StrEdit;           // Edit2 "Str:"
  int TracePage = 0;             // PageControl2: 0..2
  widgets::TLineRing Memo1;      // one-shot answers
  widgets::TLineRing Memo2;      // server watch and trace-slot reports
  widgets::TLineRing Memo5;      // player queries
  widgets::TLineRing Memo8;      // increase lists
  std::array<TTraceSlot, kSlots> Traces;
  bool Visible = false;

  // ---- buttons
  void Button8Click();                  // "設定監控" of the server page
  void Button22Click();                 // "取消監控" of the server page
  void ServerButtonClick(uint8_t sub);  // Button1Click..Button4Click: 2..5, "查連線狀態" .. "查場景人數"
  void Button10Click();                 // "查所在分流"
  void Button17Click();                 // "查同IP角色"
  void Button5Click();                  // "設定監控" of the trace page shown
  void Button12Click();                 // "取消監控" of the trace page shown
  // Button15Click, Button16Click, Button23Click: 1 "金錢增幅", 2 "經驗值增幅", 3 "IV增幅".
  void IncreaseButtonClick(uint8_t kind);
  void Button7Click() { SaveTrace(false); }  // "協定存檔"
  void Button6Click() { SaveTrace(true); }   // "對話存檔"
  void PageControl2Change(int page);

  // ---- the server's answers, every group-200 body
  void RevMonitorMsg(const net::BodyReader& body);  // also known as RevMonitor
  // An other player's record arrived: a traced id's caption is rebuilt
  // while the own character watches (kind 8). Also known as GmNoteHumanAppear
  // and NoteHumanAppear.
  void RefreshWatchCaption(uint32_t id);

 private:
  void Send(uint8_t sub);
  void SaveTrace(bool chat);
  // The trace of the page as its memo holds it, once the player confirmed.
  void WriteTrace(int page, bool chat, const std::string& name);
  void TraceAnswer(const net::BodyReader& body);
  void TraceReport(uint8_t result, int slot, uint32_t id, uint16_t mode);
  void Caption(int slot, uint32_t id);

  platform::FileSystem* files_;
  ConfirmFn confirm_;
};

// The monitor's receiver of every group-200 body.
void RegisterMonitorHandlers(net::TFConnect& connect, TMonitorManager& monitor);

}  // namespace tools
