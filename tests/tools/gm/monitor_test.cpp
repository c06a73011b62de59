// The monitor: the requests its buttons send, and the memos, marks and
// captions the server's group-200 answers write, cut answers included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/text_codec.h"
#include "tools_fixture.h"

namespace tools::testing {
namespace {

using MonitorLines = std::vector<std::string>;

// Memos, captions and questions hold Big5 text, while the literals in this file are UTF-8.
// Converting copies here lets the tables spell their expected lines directly; the memo passed in
// is left as it was.
MonitorLines MonitorUtf8(const MonitorLines& lines) {
  MonitorLines out;
  for (const std::string& line : lines) out.push_back(platform::Big5ToUtf8(line));
  return out;
}

// The program's separator line of 36 signs. The same-address answer opens with a ruler of 35
// signs, so its case spells that one out instead of using this constant.
const std::string kSeparator(36, '=');
// The text form of the time that the constructor below sets; the two have to change together, or
// the stamped lines no longer match.
const std::string kNow = "2025/1/1 12:00:00";

class MonitorTest : public ToolsFixture {
 protected:
  // The clock counts days from 1899/12/30, as Delphi dates do: 45658 is 2025/1/1 and the half day
  // is noon. Fixing it makes the time stamps in the memo lines predictable.
  MonitorTest() { clock_.SetNow(45658.5); }
  // Folds the bodies sent since the last look into one string, so a table can expect "none" as
  // easily as a body. Two or more give "several", which matches no expected body, so an extra
  // request fails the case as well. Looking also takes the bodies away: a second call without a
  // new press gives "none".
  std::string Sent1() {
    const std::vector<std::string> bodies = Sent();
    return bodies.size() == 1 ? bodies[0] : bodies.empty() ? "none" : "several";
  }
};

TEST_F(MonitorTest, ButtonsSendTheirRequests) {
  struct Case {
    const char* what;
    // Gets the monitor as a parameter because the one to press is built anew inside the loop and
    // does not exist when the table is filled.
    std::function<void(TMonitorManager&)> press;
    std::string sent;
    MonitorLines memo5;
  } cases[] = {
      {"server watch, box clear", [](auto& m) { m.Button8Click(); }, "none", {}},
      {"server watch", [](auto& m) { m.ServerWatchBox = true, m.Button8Click(); }, Bytes({200, 1, 1, 0}), {}},
      {"server watch off", [](auto& m) { m.Button22Click(); }, Bytes({200, 1, 0, 0}), {}},
      {"connection state", [](auto& m) { m.ServerButtonClick(2); }, Bytes({200, 2}), {}},
      {"scene counts", [](auto& m) { m.ServerButtonClick(5); }, Bytes({200, 5}), {}},
      {"server of an empty id", [](auto& m) { m.IdEdit = "", m.Button10Click(); }, "none", {}},
      {"server of id 0", [](auto& m) { m.IdEdit = "0", m.Button10Click(); }, "none", {}},
      {"server of no number", [](auto& m) { m.IdEdit = "x", m.Button10Click(); }, "none", {}},
      {"server of a player", [](auto& m) { m.IdEdit = "9000001", m.Button10Click(); }, Body(200, 101).U32(9000001), {}},
      {"same address", [](auto& m) { m.StrEdit = "10.0.0.7", m.Button17Click(); }, Bytes({200, 102, 10, 0, 0, 7}), {}},
      {"same address, empty", [](auto& m) { m.StrEdit = "", m.Button17Click(); }, "none", {}},
      {"same address, a piece missing",
       [](auto& m) { m.StrEdit = "1.2.3", m.Button17Click(); },
       "none",
       {"IP Set Error!!"}},
      {"same address, above 255",
       [](auto& m) { m.StrEdit = "1.2.3.256", m.Button17Click(); },
       "none",
       {"IP Set Error!!"}},
      {"same address, no number",
       [](auto& m) { m.StrEdit = "1.a.3.4", m.Button17Click(); },
       "none",
       {"IP Set Error!!"}},
      {"same address, a piece that starts with a dot",
       [](auto& m) { m.StrEdit = "1..2.3", m.Button17Click(); },
       "none",
       {}},
      {"same address, the last piece starts with a dot",
       [](auto& m) { m.StrEdit = "1.2.3..4", m.Button17Click(); },
       "none",
       {}},
      {"trace: both boxes on page 2, the second character's id",
       [](auto& m) {
         // The page is chosen first because a page change overwrites IdEdit with the id of that
         // page's slot; an id typed earlier would be lost.
         m.PageControl2Change(1);
         // The boxes add up to the mode at the end of the request: protocol is 1, chat is 2, both
         // together 3.
         m.Traces[1].ProtocolBox = m.Traces[1].ChatBox = true;
         // The trace request carries the account's id, without the character's offset of 4500000:
         // 9000001 - 2 * 4500000 = 1, sent as 1, 0, 0, 0. The server look-up (200/101) above sends
         // the same 9000001 unreduced.
         m.IdEdit = "9000001";
         m.Button5Click();
       },
       Bytes({200, 103, 2, 1, 0, 0, 0, 3, 0}),
       {}},
      {"trace: neither box", [](auto& m) { m.IdEdit = "5", m.Button5Click(); }, "none", {}},
      {"trace: no id", [](auto& m) { m.Traces[0].ChatBox = true, m.IdEdit = "", m.Button5Click(); }, "none", {}},
      {"trace: no number",
       [](auto& m) { m.Traces[0].ChatBox = true, m.IdEdit = "5x", m.Button5Click(); },
       "none",
       {"Set Error!!"}},
      {"trace: id 0",
       [](auto& m) { m.Traces[0].ChatBox = true, m.IdEdit = "0", m.Button5Click(); },
       "none",
       {"ID=0!!"}},
      {"trace off on a free slot", [](auto& m) { m.Button12Click(); }, "none", {}},
      {"money increases", [](auto& m) { m.IncreaseButtonClick(1); }, Bytes({200, 201, 1}), {}},
      {"IV increases", [](auto& m) { m.IncreaseButtonClick(3); }, Bytes({200, 201, 3}), {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh set of tools for each case; the sender reads its parameters.
    TGameMasterTools fresh(nullptr, [](const std::string&, std::function<void()> onYes) { onYes(); });
    // Puts the fresh tools in place as the service for this pass only, so the sender reads the
    // boxes and edits that the case has just set and not those of the fixture's tools.
    base::ScopedService<seams::Tools> scope{fresh};
    TMonitorManager& monitor = fresh.Monitor;
    c.press(monitor);
    EXPECT_EQ(Sent1(), c.sent);
    EXPECT_EQ(monitor.Memo5, c.memo5);
  }
  EXPECT_TRUE(asked_.empty());
}

TEST_F(MonitorTest, ABusySlotAsksBeforeItsIdChangesAndIsCancelledWithItsId) {
  // The server's answer, not the button, makes a slot busy: slot 1 on the wire is index 0 here,
  // now holding 5001 in mode 1.
  Receive(Body(200, 103).U8(1).U8(1).U32(5001).U16(1));
  monitor_.Traces[0].ProtocolBox = true;
  monitor_.IdEdit = "5001";  // the same id asks nothing
  monitor_.Button5Click();
  // 0x89, 0x13 is 5001 with the low byte first (0x1389). A busy slot still sends its request again
  // when the id stays the same.
  EXPECT_EQ(Sent1(), Bytes({200, 103, 1, 0x89, 0x13, 0, 0, 1, 0}));
  EXPECT_TRUE(asked_.empty());
  answer_ = false;
  monitor_.IdEdit = "5002";
  monitor_.Button5Click();
  // A refused question sends nothing and leaves the typed 5002 in the edit, so the next press asks
  // the same question again.
  EXPECT_EQ(Sent1(), "none");
  EXPECT_EQ(MonitorUtf8(asked_), MonitorLines{"調整監控ID\r5001 -> 5002\r確定嗎?"});
  answer_ = true;
  monitor_.Button5Click();
  EXPECT_EQ(Sent1(), Bytes({200, 103, 1, 0x8A, 0x13, 0, 0, 1, 0}));
  monitor_.Button12Click();
  // The cancel names 5001 although 5002 is typed and was just requested: the slot keeps its id
  // until the server answers, and no answer has come. Mode 0 ends the trace.
  EXPECT_EQ(Sent1(), Bytes({200, 103, 1, 0x89, 0x13, 0, 0, 0, 0}));
  // Another page shows its own slot's id.
  monitor_.PageControl2Change(2);
  // The third slot is free, and a free slot's id is 0.
  EXPECT_EQ(monitor_.IdEdit, "0");
  monitor_.PageControl2Change(0);
  // Back on the first page the slot's own id replaces the 5002 typed earlier.
  EXPECT_EQ(monitor_.IdEdit, "5001");
}

// All cases share one monitor, so the memos grow from case to case and each case compares only its
// own new lines. The scene counts show how short bodies read: a population of 0x10005 keeps its
// low 16 bits, 5; a record cut after its scene id shows 0; and an announced count far above the
// body ends with the records that are there.
TEST_F(MonitorTest, AnswersWriteTheirMemos) {
  using Memo = widgets::TLineRing TMonitorManager::*;
  struct Case {
    const char* what;
    std::string body;
    // A pointer to member, so that one table can check answers that land in different memos. An
    // empty list of lines proves only that this one memo did not grow.
    Memo memo;
    MonitorLines lines;
  } cases[] = {
      {"server watch set",
       Body(200, 1).U8(1).U8(2).U16(1),
       &TMonitorManager::Memo2,
       {kSeparator, "設定整體性監控模式 (1) <" + kNow + ">"}},
      {"server watch full",
       Body(200, 1).U8(1).U8(1).U16(0),
       &TMonitorManager::Memo2,
       {kSeparator, "監控數已達上限 <" + kNow + ">"}},
      {"server watch, another result", Body(200, 1).U8(1).U8(9).U16(0), &TMonitorManager::Memo2, {kSeparator}},
      {"watched link", Body(200, 1).U8(2).U8(3), &TMonitorManager::Memo2, {"GS-Money 連線狀態...OK <" + kNow + ">"}},
      {"watched link 7", Body(200, 1).U8(2).U8(7), &TMonitorManager::Memo2, {}},
      {"asked link", Body(200, 2).U8(3), &TMonitorManager::Memo1, {"DB->GS 連線狀態...OK <" + kNow + ">"}},
      {"asked link 4 after a separator",
       Body(200, 2).U8(4),
       &TMonitorManager::Memo1,
       {kSeparator, "GS-Money 連線狀態...OK <" + kNow + ">"}},
      {"asked link 9", Body(200, 2).U8(9), &TMonitorManager::Memo1, {"GS-無界 連線狀態...Failure <" + kNow + ">"}},
      {"connection counts",
       Body(200, 3).U8(1).U16(50).U16(40).U16(30).U16(100),
       &TMonitorManager::Memo1,
       {kSeparator, "<更新時間: " + kNow + ">", "最高連線數: 50", "目前連線數: 40", "遊戲人數: 30", "最大連線數: 100"}},
      {"connection counts, another first byte", Body(200, 3).U8(2).U16(50), &TMonitorManager::Memo1, {}},
      {"battlefields",
       Body(200, 4).U8(1).U16(3).Text("fields"),
       &TMonitorManager::Memo1,
       {kSeparator, "fields(3) <" + kNow + ">"}},
      {"scene counts: the population's low 16 bits, a cut record reads zeros",
       Body(200, 5).U8(1).U16(60).U32(3).U16(10001).U32(0x10005).U16(10002).U16(7),
       &TMonitorManager::Memo1,
       {kSeparator, "<更新時間: " + kNow + ">", "單一場景上限人數: 60", "SceneID(Player Quant)", "10001(5)",
        "10002(0)"}},
      {"scene counts far above the body",
       Body(200, 5).U8(1).U16(60).U32(0xFFFFFFFF).U16(10001),
       &TMonitorManager::Memo1,
       {kSeparator, "<更新時間: " + kNow + ">", "單一場景上限人數: 60", "SceneID(Player Quant)", "10001(0)"}},
      {"location refused",
       Body(200, 101).U8(1).U8(1),
       &TMonitorManager::Memo2,
       {kSeparator, "監控數已達上限 <" + kNow + ">"}},
      {"location with address",
       Body(200, 101).U8(2).U32(5001).U16(12).Text("1.2.3.4"),
       &TMonitorManager::Memo5,
       {"PlayerID: 5001", "ServerNo: 12", "IPAddress: 1.2.3.4"}},
      {"location", Body(200, 101).U8(3).U32(5001).U16(12), &TMonitorManager::Memo5, {"PlayerID: 5001", "ServerNo: 12"}},
      {"same address",
       Body(200, 102).U8(1).Address(1, 2, 3, 4).U16(2).U32(5001).U32(5002),
       &TMonitorManager::Memo5,
       {std::string(35, '='), "IP Address: 1.2.3.4", "5001", "5002", "Total Quant: 2",
        "================END================"}},
      {"no money increases, error 5",
       Body(200, 201).U8(1).U8(5).U8(0),
       &TMonitorManager::Memo8,
       {"========查詢金錢增幅結果========", "<更新時間: " + kNow + ">", "ErrorCode: 5", ""}},
      {"experience increases",
       Body(200, 201).U8(2).U8(0).U8(1).U32(5001).U32(0xFFFFFFFF),
       &TMonitorManager::Memo8,
       {"========查詢Exp增幅結果========", "<更新時間: " + kNow + ">", "[1] ID:5001 AddExp:4294967295", ""}},
      {"increases of kind 4", Body(200, 201).U8(4).U8(0).U8(0), &TMonitorManager::Memo8, {}},
      {"another answer", Body(200, 9).U8(1), &TMonitorManager::Memo1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Remembered before the answer is handled, as the lines of earlier cases are still in the
    // memo.
    const std::size_t before = (monitor_.*c.memo).size();
    EXPECT_TRUE(Receive(c.body));
    const MonitorLines all = MonitorUtf8(monitor_.*c.memo);
    EXPECT_EQ(MonitorLines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.lines);
  }
  Receive(Body(200, 1).U8(1).U8(2).U16(3));
  EXPECT_TRUE(monitor_.ServerWatchMark);
  // The last field is 2, not 0, and the mark still goes: a nonzero value there does not keep it
  // set.
  Receive(Body(200, 1).U8(1).U8(3).U16(2));
  EXPECT_FALSE(monitor_.ServerWatchMark);
}

// 103 sets or frees a slot: marks, lines, caption by the cached name, and
// the report; 104 writes the slot's traces.
TEST_F(MonitorTest, TraceSlotsFollowTheServersAnswers) {
  // 4505002 is the second character of account 5002 (5002 + 4500000); the first player is known by
  // his first character. The captions below depend on that difference.
  people_.Set({{5001, B5("阿明")}, {4505002, B5("小華")}});
  Receive(Body(200, 103).U8(1).U8(2).U32(5001).U16(3));
  // A reference, so the checks at the end of the test see the lines that later answers add to this
  // slot.
  const TTraceSlot& slot = monitor_.Traces[1];
  EXPECT_EQ(monitor_.WatchIds[1], 5001);
  EXPECT_TRUE(slot.ProtocolMark && slot.ChatMark);
  const std::string enabled = "<" + kNow + "> 啟用監控ID: 5001";
  EXPECT_EQ(MonitorUtf8(slot.ProtocolMemo), MonitorLines{enabled});
  EXPECT_EQ(MonitorUtf8(slot.ChatMemo), MonitorLines{enabled});
  // The number after the id tells which character's record gave the name: 1 for the id itself, 2
  // for the id plus 4500000, 0 when neither is known.
  EXPECT_EQ(slot.Caption, B5("　Name:[ 阿明 ]　ID: 5001(1)　"));
  EXPECT_EQ(MonitorUtf8(monitor_.Memo2),
            (MonitorLines{kSeparator, "設定個別性監控[2] 模式(3)!! ID:5001 <" + kNow + ">"}));

  Receive(Body(200, 103).U8(1).U8(3).U32(5002).U16(2));
  EXPECT_EQ(monitor_.Traces[2].Caption, B5("　Name:[ 小華 ]　ID: 5002(2)　"));
  // Mode 2 traces chat only, so the enabling line goes to the chat memo alone.
  EXPECT_TRUE(monitor_.Traces[2].ProtocolMemo.empty());
  // Id 0 with mode 0 frees the slot: its id, marks and caption go back to the empty state, and
  // Memo2 reports the removal.
  Receive(Body(200, 103).U8(1).U8(3).U32(0).U16(0));
  EXPECT_EQ(monitor_.WatchIds[2], 0);
  EXPECT_FALSE(monitor_.Traces[2].ChatMark);
  EXPECT_EQ(monitor_.Traces[2].Caption, B5("　Name:[ ------ ]　ID: 0(0)　"));
  EXPECT_EQ(platform::Big5ToUtf8(monitor_.Memo2.back()), "移除個別性監控[3]  <" + kNow + ">");
  Receive(Body(200, 103).U8(1).U8(4).U32(9).U16(1));  // no slot 4
  // The answer for slot 4 must not touch the three ids; only the second slot is still in use.
  EXPECT_EQ(monitor_.WatchIds, (std::array<int32_t, 3>{0, 5001, 0}));

  // The first byte picks the trace, 1 for protocol and 2 for chat. A protocol trace may end after
  // one number, written "12"; with a second it becomes "12-3".
  Receive(Body(200, 104).U8(1).U8(2).U8(12));
  Receive(Body(200, 104).U8(1).U8(2).U8(12).U8(3));
  Receive(Body(200, 104).U8(2).U8(2).U8(3).U32(5001).U32(5002).Text("psst"));
  // A channel without a name is written as "(--)", and the id from the body is not shown.
  Receive(Body(200, 104).U8(2).U8(2).U8(9).U32(5001).Text("odd"));
  Receive(Body(200, 104).U8(2).U8(7).U8(1).U32(5001).Text("lost"));  // no slot 7
  EXPECT_EQ(MonitorUtf8(slot.ProtocolMemo), (MonitorLines{enabled, "<" + kNow + "> = 12", "<" + kNow + "> = 12-3"}));
  EXPECT_EQ(MonitorUtf8(slot.ChatMemo),
            (MonitorLines{enabled, "<" + kNow + "> (密頻)5001 -> 5002: psst", "<" + kNow + "> (--): odd"}));
}

// Only a watching character (kind 8) rebuilds a traced player's caption
// when his record arrives, for either of his characters.
TEST_F(MonitorTest, ArrivingPlayersRenameTheirTraceOnlyForTheWatcher) {
  // The slot is set while no record of the player is cached, so its caption starts with dashes and
  // 0.
  Receive(Body(200, 103).U8(1).U8(1).U32(5001).U16(1));
  people_.Set({{5001, B5("阿明")}});
  // The arriving id is that of the account's second character, yet it belongs to the trace of
  // 5001. Here the own player is no watcher, so the caption stays.
  monitor_.RefreshWatchCaption(4505001);
  EXPECT_EQ(monitor_.Traces[0].Caption, B5("　Name:[ ------ ]　ID: 5001(0)　"));
  Me().Id = 4500090;
  monitor_.RefreshWatchCaption(4505001);
  // The arrival came under 4505001, but the name is looked up afresh in the cache, which holds
  // only 5001, hence the 1.
  EXPECT_EQ(monitor_.Traces[0].Caption, B5("　Name:[ 阿明 ]　ID: 5001(1)　"));
}

TEST_F(MonitorTest, ATraceIsSavedAfterTheQuestion) {
  Receive(Body(200, 103).U8(1).U8(2).U32(5001).U16(2));
  monitor_.PageControl2Change(1);
  answer_ = false;
  monitor_.Button6Click();
  // A refusal must leave no file behind.
  EXPECT_FALSE(roots_.Files().Exists("Data\\SaveChannel_2.txt"));
  answer_ = true;
  monitor_.Button6Click();
  const auto saved = roots_.Files().ReadAll("Data\\SaveChannel_2.txt");
  ASSERT_TRUE(saved);
  // Mode 2 left the protocol memo empty, so this line comes from the chat memo. The file keeps the
  // Big5 text and ends the line with CR LF.
  EXPECT_EQ(platform::Big5ToUtf8(std::string(saved->begin(), saved->end())), "<" + kNow + "> 啟用監控ID: 5001\r\n");
  EXPECT_EQ(MonitorUtf8(asked_),
            (MonitorLines{"確定存檔至Data\\SaveChannel_2.txt", "確定存檔至Data\\SaveChannel_2.txt"}));
  // Two questions but one box: success is reported only for the save that was confirmed.
  EXPECT_EQ(MonitorUtf8(fakes_.Boxes), MonitorLines{"Data\\SaveChannel_2.txt存檔成功"});
}

// A byte the answer lacks drops the rest of it with a log line, never an
// "error: " line; the lines written before stay and the next answer is read.
TEST_F(MonitorTest, CutAnswersDropTheirRest) {
  const std::string answers[] = {
      Body(200, 1).U8(1).U8(2).U16(1),
      Body(200, 1).U8(2).U8(3),
      Body(200, 2).U8(3),
      Body(200, 3).U8(1).U16(50).U16(40).U16(30).U16(100),
      Body(200, 4).U8(1).U16(3).Text("f"),
      Body(200, 5).U8(1).U16(60).U32(1).U16(10001).U32(5),
      Body(200, 101).U8(2).U32(5001).U16(12).Text("a"),
      Body(200, 102).U8(1).Address(1, 2, 3, 4).U16(1).U32(5),
      Body(200, 103).U8(1).U8(1).U32(5001).U16(3),
      Body(200, 104).U8(1).U8(1).U8(12).U8(3),
      Body(200, 104).U8(2).U8(1).U8(6).U32(5001).U32(5002).Text("x"),
      Body(200, 201).U8(1).U8(0).U8(1).U32(1).U32(2),
  };
  // An answer that writes exactly one line to Memo1. Link 4 would put a separator before it and
  // break the count below.
  const std::string next = Body(200, 2).U8(1);
  for (const std::string& answer : answers) {
    // Starts at 2 so the group and kind bytes remain and the cut body still reaches its handler;
    // stops one byte short of the whole answer.
    for (std::size_t size = 2; size < answer.size(); ++size) {
      // Without the cast a kind such as 201 could print as a negative number where char is signed.
      SCOPED_TRACE(std::to_string(static_cast<uint8_t>(answer[1])) + " cut to " + std::to_string(size));
      EXPECT_TRUE(Receive(answer.substr(0, size)));
      // Some of the cut answers write to Memo1 before their data runs out; those lines must not
      // count towards the next answer.
      monitor_.Memo1.clear();
      EXPECT_TRUE(Receive(next));
      EXPECT_EQ(monitor_.Memo1.size(), 1u);
    }
  }
  EXPECT_EQ(ErrorLines(), 0u);
  // Only the kind is left, so the reader runs out at the error code and logs the drop.
  Receive(Body(200, 201).U8(1));
  EXPECT_EQ(log_.back(), "200/201: the answer ends early, the rest is dropped");
}

}  // namespace
}  // namespace tools::testing
