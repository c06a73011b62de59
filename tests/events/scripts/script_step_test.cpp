// An event script as the server drives it: the step bodies of group 20 go
// through the protocol's own handlers into the manager, the frame's runner
// asks for the next step, the talk boxes are answered as the player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text_cut.h"
#include "demo/demo_talk.h"
#include "events/event_entry.h"
#include "events/stories/avg_manage.h"
#include "net/message_groups.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/road/road_records.h"
#include "scene_events_fixture.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/crafting.h"
#include "seams/events_scripts.h"
#include "seams/fight.h"
#include "seams/gamedb_tables.h"
#include "seams/hud.h"
#include "seams/player_events.h"
#include "seams/player_values.h"
#include "seams/shops.h"
#include "testkit/bytes.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"

namespace events::test {
namespace {

using testkit::EveMember;

// The talk and item ids that the fixture writes into its tables. Talk id 999, used further down,
// is deliberately in none of them.
enum : uint16_t { kHello = 501, kAsk = 502, kYes = 503, kNo = 504, kPick = 505, kSword = 30001, kLongName = 30002 };
// Surface numbers of the test scene; a dialog step names one of them in its last field.
enum : uint16_t { kQuestion = 1, kShop = 2, kList = 3, kBadText = 4 };

// Keeps only the latest opening of a store, so a test can see which items a surface passed on.
struct Stores : seams::Shops {
  void OpenNpcStore(uint8_t mode, const std::vector<uint16_t>& items) override {
    Mode = mode;
    Items = items;
  }
  uint8_t Mode = 0;
  std::vector<uint16_t> Items;
};

// A surface of lines (id, source, kind).
testkit::EveInteract SurfaceOf(uint16_t index, uint8_t kind, std::vector<std::array<int, 3>> lines) {
  testkit::EveInteract s;
  s.Index = index;
  s.SurfaceKind = kind;
  // In the surfaces below, source 1 means that the id is a talk text and source 2 an item. Kind 1
  // is the question, kind 2 an answer and kind 3 an item entry.
  for (const auto& [id, source, lineKind] : lines)
    s.Lines.push_back({0, static_cast<uint16_t>(id), static_cast<uint8_t>(source), static_cast<uint8_t>(lineKind)});
  return s;
}

class ScriptTest : public SceneEventsTest {
 protected:
  // Both tables are written and loaded before any step arrives, because the steps look their texts
  // and items up by id. The scene has one guard in slot 1 with event 1, and four surfaces for the
  // dialog steps. It ends in the state of a running event that waits for the server.
  ScriptTest() {
    std::vector<testkit::TableRow> talks;
    for (auto [id, text] : {std::pair<uint16_t, const char*>{kHello, "你好"},
                            {kAsk, "要買嗎?"},
                            {kYes, "好"},
                            {kNo, "不要"},
                            {kPick, "選一個:"}}) {
      testkit::TableRow row(gamedb::kTalkFormat, {{gamedb::TalkOffset::Id, id}});
      // The tables hold Big5 text, so the tests compare the boxes with Big5 bytes too.
      row.Text(gamedb::TalkOffset::Text, base::Big5Text(text));
      talks.push_back(row);
    }
    roots_.Write(gamedb::kTalkFormat.Path, testkit::TableFile(gamedb::kTalkFormat, talks));
    tables_.Talk.LoadFromFile(roots_.Files());
    std::vector<testkit::TableRow> items;
    // The second name is long enough to reach the 16-byte limit of a list entry once " $" is
    // added; 木劍 takes 4 bytes and stays well inside it.
    for (auto [id, name, price] :
         {std::tuple<uint16_t, const char*, int32_t>{kSword, "木劍", 120}, {kLongName, "長長長長長長劍", 99}}) {
      testkit::TableRow row(
          gamedb::kItemFormat,
          {{gamedb::ItemOffset::Id, id}, {gamedb::ItemOffset::Int118, price}, {gamedb::ItemOffset::Level, 7}});
      row.Text(gamedb::ItemOffset::Name, base::Big5Text(name));
      items.push_back(row);
    }
    roots_.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, items));
    tables_.Item.LoadFromFile(roots_.Files());

    EveMember member;
    member.Npcs = {NpcAt(1, kGuard, 200, 200, {1})};
    member.Events = {EventOf(1, 1)};
    member.Interacts = {SurfaceOf(kQuestion, 1, {{kAsk, 1, 1}, {kYes, 1, 2}, {kNo, 1, 2}}),
                        SurfaceOf(kShop, 2, {{kAsk, 1, 1}, {kSword, 2, 3}, {kLongName, 2, 3}}),
                        SurfaceOf(kList, 1, {{kPick, 1, 1}, {kSword, 2, 3}, {kLongName, 2, 3}}),
                        SurfaceOf(kBadText, 1, {{999, 1, 1}, {kYes, 1, 2}, {kNo, 1, 2}})};
    Enter(member);
    net::RegisterEventMessages(connect_);
    InstallScriptSeams(scriptSeams_);
    // The manager itself serves as the item windows' seam for the length of the test.
    windows_ = std::make_unique<base::ScopedService<seams::EventsItemWindows>>(M());
    M().SetBusyByte(1);  // a trigger started the event
    M().WaitServer = 1;
  }
  // The registration refers to the manager of the base fixture, so it is dropped before that
  // fixture is taken down.
  ~ScriptTest() override { windows_.reset(); }

  // The server's step [20, 1, head.., kind, sub, op, type, value, extra].
  void ServerStep(uint8_t kind, uint8_t sub, uint16_t op, uint8_t type, uint32_t value, uint16_t extra) {
    // A failed ASSERT in a helper leaves only the helper; the test goes on and is marked as
    // failed.
    ASSERT_TRUE(testkit::Receive(connect_, testkit::ScriptStepOf(kind, sub, op, type, value, extra)));
  }
  void Receive(std::initializer_list<int> bytes) { ASSERT_TRUE(testkit::Receive(connect_, bytes)); }
  // The bodies sent since the last call.
  std::vector<std::string> Sent() {
    // seen_ marks how far the sent bodies have been read. A call whose result is ignored therefore
    // discards what was sent up to then, which the tests use before a Frame they want to check
    // alone.
    std::vector<std::string> out(sent_.Bodies.begin() + static_cast<long>(seen_), sent_.Bodies.end());
    seen_ = sent_.Bodies.size();
    return out;
  }
  static std::string B(std::initializer_list<int> bytes) { return testkit::Bytes(bytes); }
  // A log line since the last mark holds the text.
  bool Logged(const std::string& text) const {
    for (size_t i = logMark_; i < log_.Lines().size(); ++i)
      if (log_.Lines()[i].find(text) != std::string::npos) return true;
    return false;
  }
  void MarkLog() { logMark_ = log_.Lines().size(); }
  std::vector<std::string> Frame() {
    // One turn of the runner. The result also holds bodies sent before the update if no Sent()
    // came between.
    M().Update();
    return Sent();
  }

  testkit::TalkBoxes boxes_;
  testkit::LogCapture log_;
  // stores_ stands before s10_ because members are made in this order and s10_ registers it at
  // once; on the way out the registration goes first.
  Stores stores_;
  base::ScopedService<seams::Shops> s10_{stores_};
  base::ServiceSet scriptSeams_;
  std::unique_ptr<base::ScopedService<seams::EventsItemWindows>> windows_;
  size_t seen_ = 0, logMark_ = 0;
};

TEST_F(ScriptTest, ACutStepKeepsTheFieldsBeforeTheCut) {
  net::ScriptStepBody whole;
  whole.Sub = 1;
  whole.Step = {1, 2, 3, 1, 3, 1, 1, 0, kHello};
  const std::string body = whole.Encode();
  // Cut inside a byte field: the fields before it are kept and the step is
  // not run, but the client waits on the server no more. Cut inside the wide
  // fields at the end: they read 0 and it runs (talk id 0 names no text, so
  // nothing shows).
  struct Case {
    // Counting from 0, the kind is byte 6 and the sub byte 7. Six bytes therefore hold neither,
    // seven hold the kind alone, and twelve hold both and end within the wide fields.
    size_t Size;
    uint8_t Kind, Sub;  // as stored
    bool Runs;
  } cases[] = {{6, 0, 99, false}, {7, 1, 99, false}, {12, 1, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Size);
    M().Step = {};
    // 99 and 77 are marks: a field that still shows them after the message was never written.
    M().Step.Operand1 = 99;
    M().Step.Operand5 = 77;
    M().WaitServer = 1;
    EXPECT_EQ(connect_.DispatchMsg(body.substr(0, c.Size)), c.Runs);
    EXPECT_EQ(M().Step.Kind, c.Kind);
    EXPECT_EQ(M().Step.Operand1, c.Sub);
    EXPECT_EQ(M().Step.Operand5, c.Runs ? 0 : 77);
    // The wait is lifted even for a step that is not run; otherwise the runner could not ask for
    // anything again.
    EXPECT_EQ(M().WaitServer, 0);
    EXPECT_EQ(boxes_.Count(), 0u);
  }
}

TEST_F(ScriptTest, TheRunnerAsksForTheNextStepOnlyWhenNothingBlocks) {
  struct Case {
    const char* Name;
    std::function<void(TEventManage&, net::ControlFields&)> Set;
    bool Sends;
  } cases[] = {
      {"done", [](TEventManage&, net::ControlFields&) {}, true},
      {"waiting for the server", [](TEventManage& m, net::ControlFields&) { m.WaitServer = 1; }, false},
      {"a question open", [](TEventManage& m, net::ControlFields&) { m.ChoiceOpen = 1; }, false},
      {"the star system open", [](TEventManage& m, net::ControlFields&) { m.StarSystemOpen = 1; }, false},
      {"a film plays", [](TEventManage&, net::ControlFields& c) { c.SceneState = 1; }, false},
      {"a film's last picture", [](TEventManage&, net::ControlFields& c) { c.SceneState = 2; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case starts from a finished step with all blocks lifted, and Set then adds the one
    // block it is about.
    M().StepDone = 1;
    M().WaitServer = M().ChoiceOpen = M().StarSystemOpen = 0;
    shown_.Fields.SceneState = 0;
    c.Set(M(), shown_.Fields);
    // Discards anything sent earlier, so the frame's own message stands alone.
    Sent();
    if (c.Sends) {
      EXPECT_EQ(Frame(), (std::vector<std::string>{B({20, 6})}));
      // Asking uses up StepDone and sets WaitServer, and either of these keeps the next frame from
      // asking again.
      EXPECT_EQ(M().StepDone, 0);
      EXPECT_EQ(M().WaitServer, 1);
      EXPECT_TRUE(Frame().empty()) << "once";
    } else {
      EXPECT_TRUE(Frame().empty());
      // StepDone is kept while something blocks, so the request is only put off until the block is
      // gone.
      EXPECT_EQ(M().StepDone, 1);
    }
  }
}

TEST_F(ScriptTest, TheServersFlagMessages) {
  struct Case {
    std::vector<int> Body;
    // Read with the bodies below: 20/9 lifts the wait but leaves the step open, 20/7 also requests
    // the end, and 20/12 leaves the wait in place. The others lift the wait and finish the step.
    uint8_t StepDone, WaitServer, EndRequested, Busy;
  } cases[] = {
      {{20, 7}, 1, 0, 1, 1},  {{20, 9}, 0, 0, 0, 1},  {{20, 10}, 1, 0, 0, 1}, {{20, 11}, 1, 0, 0, 1},
      {{20, 13}, 1, 0, 0, 1}, {{20, 17}, 1, 0, 0, 1}, {{20, 12}, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Body[1]);
    M().StepDone = M().EndRequested = 0;
    M().WaitServer = 1;
    M().SetBusyByte(0);
    // 20/12 is received with the busy byte at 0, so the 1 afterwards is its own doing. The others
    // start from 1 and must leave it.
    if (c.Body[1] != 12) M().SetBusyByte(1);
    ASSERT_TRUE(testkit::Receive(connect_, std::string(c.Body.begin(), c.Body.end())));
    EXPECT_EQ(M().StepDone, c.StepDone);
    EXPECT_EQ(M().WaitServer, c.WaitServer);
    EXPECT_EQ(M().EndRequested, c.EndRequested);
    EXPECT_EQ(M().Busy(), c.Busy);
  }
}

TEST_F(ScriptTest, AnswersSendTheirCodesAndAChoiceKeepsIt) {
  struct Case {
    const char* Name;
    std::function<void(TEventManage&)> Answer;
    int Code;
    uint8_t Kept;
  } cases[] = {
      {"OK", [](TEventManage& m) { m.AnswerOk(); }, 20, 0},
      {"Cancel", [](TEventManage& m) { m.AnswerCancel(); }, 21, 0},
      {"Close", [](TEventManage& m) { m.AnswerClose(); }, 40, 0},
      {"line 0", [](TEventManage& m) { m.AnswerChoice(0); }, 30, 30},
      {"line 9", [](TEventManage& m) { m.AnswerChoice(9); }, 39, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    M().ChoiceOpen = 1;
    c.Answer(M());
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({20, 9, c.Code})}));
    EXPECT_EQ(M().ChoiceOpen, 0);
    // Only a choice leaves its code in AnswerCode; OK, Cancel and Close leave 0 there.
    EXPECT_EQ(M().AnswerCode, c.Kept);
  }
  M().AnswerChoice(10);
  EXPECT_TRUE(Sent().empty()) << "a list holds ten lines";
  EXPECT_TRUE(Logged("error: script choice line 10"));
}

TEST_F(ScriptTest, TwentyTwelveWhileIdleStopsTriggersUntilTheEnd) {
  M().SetBusyByte(0);
  M().WaitServer = 0;
  Receive({20, 12});
  Me().MapX = Me().MapY = 200;  // on the guard, whose event fires on a click only
  // Pointed persons are numbered with the players first, so NPC slot 1 comes right after
  // kPlayerSlots.
  people_.SetPointed(actors::kPlayerSlots + 1);
  // With the wait cleared by hand, the busy byte set by 20/12 is what holds the click back.
  M().WaitServer = 0;
  M().TalkToClickedNpc();
  EXPECT_TRUE(Triggers().empty());
  // 20/8 ends the event and frees the busy byte; the same click now sends its trigger.
  Receive({20, 8});
  M().TalkToClickedNpc();
  EXPECT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(ScriptTest, ATalkLineWaitsForItsBoxAndItsCloseAsksForTheNext) {
  // Op is the speaker's scene slot and the last field the talk id, so guard 1 says text 501.
  ServerStep(1, 3, 1, 1, 0, kHello);
  // The player stands facing the speaker and reports the pose.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({32, 2, Me().ActionRow})}));
  EXPECT_EQ(boxes_.Adventure.Text(), base::Big5Text("你好"));
  EXPECT_EQ(M().NpcTalkText, base::Big5Text("你好"));
  EXPECT_EQ(M().TalkSignNpc, 1);
  // The server's part is over once the step arrives. What holds the script now is StepDone, which
  // stays 0 until the box is closed.
  EXPECT_EQ(M().WaitServer, 0);
  EXPECT_TRUE(Frame().empty()) << "the box is still up";
  boxes_.Adventure.Close();
  EXPECT_EQ(M().StepDone, 1);
  EXPECT_EQ(Frame(), (std::vector<std::string>{B({20, 6})}));

  // A talk id the table does not hold: nothing shown, the step stays open.
  boxes_.Clear();
  ServerStep(1, 3, 1, 1, 0, 999);
  EXPECT_EQ(boxes_.Count(), 0u);
  EXPECT_EQ(M().StepDone, 0);

  // No map NPC named: the spare of slot 0 speaks, and the close goes on.
  boxes_.Clear();
  // Discards the request and pose sent so far, so they do not mix with the step that follows.
  Sent();
  ServerStep(1, 3, 0, 1, 0, kHello);
  EXPECT_EQ(boxes_.Adventure.Text(), base::Big5Text("你好"));
  boxes_.Adventure.Close();
  EXPECT_EQ(M().StepDone, 1);
}

TEST_F(ScriptTest, DialogsAskByTheirSurface) {
  // Two answers: OK sends 20/9 20, and a type-0 step then asks for the next.
  ServerStep(6, 3, 1, 0, 0, kQuestion);
  Sent();  // the player's stand pose
  EXPECT_EQ(boxes_.Talk.Text(), base::Big5Text("要買嗎?"));
  EXPECT_EQ(M().ChoiceOpen, 1);
  EXPECT_TRUE(Frame().empty()) << "the question is open";
  // The click answers the server and, for a type-0 step, also finishes the step; that is why the
  // next frame may ask.
  boxes_.Talk.OkClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({20, 9, 20})}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{B({20, 6})}));

  // A choice list: item entries cut to 16 bytes with " $", the price, the level.
  Receive({20, 9});
  ServerStep(6, 3, 1, 1, 0, kList);
  // Removes the stand pose, so the answer below is the only body left to compare.
  Sent();
  // The cut applies to the name with " $" and not to the whole entry: price and level are added
  // afterwards and always appear in full.
  const std::string longName = base::CutForWire(base::Big5Text("長長長長長長劍") + " $", 16);
  EXPECT_EQ(boxes_.Talk.Choices(), base::Big5Text("木劍") + " $120      $7\r" + longName + "99      $7\r");
  boxes_.Talk.ChoiceClick(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({20, 9, 30})}));
  // The answer closed the question but left StepDone at 0; the server decides what comes next.
  EXPECT_TRUE(Frame().empty()) << "a type-1 step waits for the server";

  // A shop surface opens the store in buying mode and asks nothing.
  boxes_.Clear();
  ServerStep(6, 0, 0, 1, 0, kShop);
  EXPECT_EQ(stores_.Mode, 1);
  // Only the item lines reach the store; the surface's opening talk line is left out.
  EXPECT_EQ(stores_.Items, (std::vector<uint16_t>{kSword, kLongName}));
  EXPECT_EQ(boxes_.Count(), 0u);

  // A line naming a talk text the table does not hold: no question.
  ServerStep(6, 3, 1, 1, 0, kBadText);
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(ScriptTest, AQuestionGoesToTheBoxItsStepChoosesAndTheOpNpcAsks) {
  struct Case {
    const char* Name;
    uint32_t BoxChoice;
    bool StoryShown;
    uint8_t Sub;
    // A pointer to the member box, so that each row can name the box its question must appear in.
    // Choice 2 goes to StoryChoice with or without a story, 3 to Story even without one, and the
    // unknown 9 to Talk even while a story shows.
    testkit::TalkBoxes::Box testkit::TalkBoxes::*Box;
    uint32_t SpeakerId;  // 1 the NPC slot, else the player
  } cases[] = {
      {"0 in the game", 0, false, 3, &testkit::TalkBoxes::Talk, 1},
      {"1 while a story shows", 1, true, 3, &testkit::TalkBoxes::Story, 1},
      {"2: the story's question box", 2, false, 3, &testkit::TalkBoxes::StoryChoice, 1},
      {"2 while a story shows", 2, true, 3, &testkit::TalkBoxes::StoryChoice, 1},
      {"3", 3, false, 3, &testkit::TalkBoxes::Story, 1},
      {"another", 9, true, 3, &testkit::TalkBoxes::Talk, 1},
      {"the trigger's talk asked by NPC Op", 0, false, 7, &testkit::TalkBoxes::Talk, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    boxes_.Clear();
    M().Avg->Active = c.StoryShown ? 1 : 0;
    // The box choice travels in the step's value field, the surface in the last one.
    ServerStep(6, c.Sub, 1, 1, c.BoxChoice, kQuestion);
    testkit::TalkBoxes::Box& box = boxes_.*c.Box;
    // A count of 1 makes sure that the question did not open in a second box as well.
    EXPECT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(box.Text(), base::Big5Text("要買嗎?"));
    EXPECT_EQ(box.Speaker.Id, c.SpeakerId);
    EXPECT_EQ(box.Speaker.PersonKind, 3) << "an NPC";
  }
  // The story flag is put back so that the two checks below run as in the plain game.
  M().Avg->Active = 0;
  // With no Op the player asks.
  boxes_.Clear();
  ServerStep(6, 7, 0, 1, 0, kQuestion);
  EXPECT_EQ(boxes_.Talk.Speaker.PersonKind, 1);
  // An Op the scene lacks asks nothing.
  boxes_.Clear();
  // Op 5 names an empty slot, as the scene has only guard 1. This differs from op 0, which means
  // the player.
  ServerStep(6, 7, 5, 1, 0, kQuestion);
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(ScriptTest, InstructionsThatFinishAtOnceOrStay) {
  struct Case {
    const char* Name;
    // The six values are passed on to ServerStep in this order and narrowed to the width of their
    // fields there.
    std::array<uint32_t, 6> Step;  // kind, sub, op, type, value, extra
    uint8_t StepDone;
    const char* Logged;  // "" none
  } cases[] = {
      {"mark grows", {0, 2, 3, 1, 10, 0}, 1, ""},
      {"mark slot 201", {0, 2, 201, 1, 1, 0}, 0, "error: script step: mark slot 201"},
      {"fight slot 101", {3, 0, 0, 0, 0, 101}, 0, "error: script step: fight slot 101"},
      {"surface slot 51", {6, 0, 0, 1, 0, 51}, 0, "error: script step: surface slot 51"},
      {"NPC 101 talks", {1, 3, 101, 1, 0, kHello}, 0, "error: script step: NPC 101"},
      {"NPC 101 turns", {11, 101, 0, 1, 0, 0}, 0, "error: script step: NPC 101"},
      {"the door", {2, 0, 0, 0, 0, 0}, 1, ""},
      {"the player turns", {14, 2, 3, 0, 0, 0}, 1, ""},
      {"an unknown kind", {7, 0, 0, 0, 0, 0}, 0, ""},
      // No story package: the scene ends at once and the script goes on.
      {"a picture story not in the package", {31, 0, 0, 1, 5, 0}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    M().StepDone = 0;
    // Two cases expect the same "NPC 101" line, so each must look only at what was logged since
    // its own start.
    MarkLog();
    ServerStep(static_cast<uint8_t>(c.Step[0]), static_cast<uint8_t>(c.Step[1]), static_cast<uint16_t>(c.Step[2]),
               static_cast<uint8_t>(c.Step[3]), c.Step[4], static_cast<uint16_t>(c.Step[5]));
    // A refused or unknown instruction leaves the step open instead of going on with the script.
    EXPECT_EQ(M().StepDone, c.StepDone);
    if (*c.Logged) {
      EXPECT_TRUE(Logged(c.Logged));
    }
    // No instruction ends the event by itself, whether it was carried out, refused or unknown.
    EXPECT_EQ(M().Busy(), 1);
  }
}

TEST_F(ScriptTest, TalkLinesAndQuestionsSpeakTheirVoice) {
  // A talk line speaks its own talk id; a question the id of its surface's
  // first line; a line without a clip shows its text in silence.
  testkit::HeardSounds sounds({}, {"501.ogg", "502.ogg"});
  struct Case {
    const char* Name;
    std::array<uint32_t, 6> Step;  // kind, sub, op, type, value, extra
    std::vector<std::string> Heard;
  } cases[] = {
      {"a talk line", {1, 3, 1, 1, 0, kHello}, {"501.ogg"}},
      {"a question", {6, 3, 1, 1, 0, kQuestion}, {"502.ogg"}},
      {"a line without a clip", {1, 3, 1, 1, 0, kYes}, {}},
      {"a story's NPC line", {24, 2, kGuard, 1, 0, kHello}, {"501.ogg"}},
      {"a story's player line", {24, 1, kHello, 0, 0, 300}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    boxes_.Clear();
    ServerStep(static_cast<uint8_t>(c.Step[0]), static_cast<uint8_t>(c.Step[1]), static_cast<uint16_t>(c.Step[2]),
               static_cast<uint8_t>(c.Step[3]), c.Step[4], static_cast<uint16_t>(c.Step[5]));
    // The box is checked in every case, because the text must show whether or not there is a
    // voice.
    EXPECT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(sounds.Heard(), c.Heard);
  }
}

// Records each state change as a pair of slot and state, so a refused step shows as a list that
// did not grow.
struct NpcStates : seams::Community {
  void RevMapNpcState(uint16_t slot, uint8_t state) override { Calls.emplace_back(slot, state); }
  std::vector<std::pair<int, int>> Calls;
};

TEST_F(ScriptTest, NpcValueSteps) {
  NpcStates states;
  base::ScopedService<seams::Community> scope{states};
  // Type 5: the team manager sets the NPC's state (and its sound).
  ServerStep(0, 3, 1, 5, 1, 0);
  EXPECT_EQ(states.Calls, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(M().StepDone, 1);
  // Cleared by hand, because the step before has set it; otherwise a refused step would look
  // finished.
  M().StepDone = 0;
  ServerStep(0, 3, 101, 5, 1, 0);
  EXPECT_EQ(states.Calls.size(), 1u) << "slot 101 is out of range";
  EXPECT_EQ(M().StepDone, 0);
  // Type 2: the NPC follows home on a path of two points.
  ServerStep(0, 3, 1, 2, 0, 0);
  EXPECT_EQ(M().FollowActive, 1);
  EXPECT_EQ(M().FollowNpc, 1);
  EXPECT_EQ(Npc(1)->PathLen, 2);
  EXPECT_EQ(M().StepDone, 1);
}

TEST_F(ScriptTest, MarkCountsNeverPass255NorGoBelowZero) {
  // A change that does not fit is dropped whole, not cut to the limit: 250 + 10 = 260 leaves 250,
  // while 250 + 5 = 255 is still taken. Likewise 5 - 10 leaves 5 and 10 - 10 gives 0. In a byte,
  // 260 would have wrapped round to 4.
  struct Case {
    uint8_t Type, Start;
    uint32_t Value;
    uint8_t After;
  } cases[] = {{1, 250, 10, 250}, {1, 250, 5, 255}, {2, 5, 10, 5}, {2, 10, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Start));
    Me().MarkTable[7].Count = c.Start;
    // Op is the mark's slot, here 7, the type adds with 1 and takes away with 2, and the value is
    // the amount.
    ServerStep(0, 2, 7, c.Type, c.Value, 0);
    EXPECT_EQ(Me().MarkTable[7].Count, c.After);
  }
}

TEST_F(ScriptTest, TheDarkForcesBoxLogsItsCaptionAndText) {
  // Op carries the NPC's id and not a scene slot, and the type chooses between the joining text
  // (1) and the leaving text (2). Caption and text form one message, parted by a carriage return.
  ServerStep(0, 8, kGuard, 1, 0, 0);
  ASSERT_EQ(shown_.Messages.size(), 1u);
  EXPECT_EQ(shown_.Messages[0], base::Big5Text("黑暗的勢力又增加了...") + "\r" + base::Big5Text("^__^村民 加入"));
  ServerStep(0, 8, kGuard, 2, 0, 0);
  EXPECT_EQ(shown_.Messages.back(), base::Big5Text("黑暗的勢力削弱了...") + "\r" + base::Big5Text("=__=村民 離開"));
  // The two steps before were carried out, so the flag is cleared to show that this one leaves it
  // at 0.
  M().StepDone = 0;
  ServerStep(0, 8, kGhost, 1, 0, 0);
  EXPECT_EQ(shown_.Messages.size(), 2u) << "an NPC the table does not hold";
  EXPECT_EQ(M().StepDone, 0);
}

TEST_F(ScriptTest, AFilmStepForStaffDoesNothingAndStaysOpen) {
  // With this Id the player counts as staff. The step is otherwise the same type-1 film step that
  // plays in the next test.
  Me().Id = 300;
  ServerStep(5, 0, 0, 1, 12, 0);
  EXPECT_EQ(M().StepDone, 0);
  EXPECT_EQ(shown_.Fields.SceneState, 0);
}

// Types 1 and 3 play in state 1, 2 and 4 in state 4; the runner waits while
// the film plays, and goes on once it left its last picture (state 2).
TEST_F(ScriptTest, AFilmStepPlaysInItsClientState) {
  for (const auto& [type, state] : std::vector<std::pair<uint8_t, uint8_t>>{{1, 1}, {3, 1}, {2, 4}, {4, 4}}) {
    SCOPED_TRACE(int(type));
    // Drops the film of the case before, so that Movie can only be the one this step starts.
    M().FreeFilm();
    M().StepDone = 0;
    shown_.Fields.SceneState = 0;
    ServerStep(5, 0, 0, type, 12, 0);
    // The step is done as soon as the film starts. It is the scene state, 1 or 4, that keeps the
    // runner from asking while the film plays.
    EXPECT_EQ(M().StepDone, 1);
    EXPECT_EQ(shown_.Fields.SceneState, state);
    ASSERT_TRUE(M().Movie);
    EXPECT_TRUE(M().Movie->Playing);
    EXPECT_TRUE(Frame().empty());
  }
  // StepDone is still 1 from the last case, so changing the state to 2 is enough for the request
  // to go out.
  shown_.Fields.SceneState = 2;
  EXPECT_EQ(Frame(), (std::vector<std::string>{B({20, 6})}));
}

struct ScreenEffects : seams::Crafting {
  // Counts the calls, so a film that stopped the effect twice would fail the test too.
  void StopScreenEffect() override { ++Stopped; }
  int Stopped = 0;
};

TEST_F(ScriptTest, AFilmStopsTheScreenEffectFirst) {
  ScreenEffects effects;
  base::ScopedService<seams::Crafting> scope{effects};
  ServerStep(5, 0, 0, 1, 12, 0);
  EXPECT_EQ(effects.Stopped, 1);
}

// A balance the points scene held back shows when a film that plays on in
// the game starts (types 1 and 3), once: a notice and a system chat line.
struct HeldPoints : seams::Chat {
  // NoticeBoxes calls this one, not the chat seam, hence no override. Both methods write to the
  // same list, which lets the test check that the notice comes before the chat line.
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back(big5 + " " + std::to_string(ms)); }
  void AddTalkLine(int32_t speaker, const std::string& big5, int kind, int colour) override {
    Shown.push_back(std::to_string(speaker) + " " + big5 + " " + std::to_string(kind) + " " + std::to_string(colour));
  }
  std::vector<std::string> Shown;
};

TEST_F(ScriptTest, AFilmThatPlaysOnShowsTheHeldPointsOnce) {
  HeldPoints held;
  testkit::NoticeBoxes notices{held};
  base::ScopedService<seams::Chat> chatScope{held};
  const std::string text = base::Big5Text("剩餘點數:") + "120";
  struct Case {
    uint8_t Type;
    bool Shown;
  } cases[] = {{1, true}, {3, true}, {2, false}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Type));
    held.Shown.clear();
    // Set again for every case, since a film that shows the balance clears it.
    Me().PointsNoticePending = 1;
    Me().PointsNoticeValue = 120;
    M().FreeFilm();
    ServerStep(5, 0, 0, c.Type, 12, 0);
    // Types 2 and 4 leave the balance pending, so it is not lost and can still be shown later.
    EXPECT_EQ(Me().PointsNoticePending, c.Shown ? 0 : 1);
    // The notice stays for 3000 ms; the chat line has speaker 0, kind 10 and colour 255.
    const std::vector<std::string> shown = {text + " 3000", "0 " + text + " 10 255"};
    EXPECT_EQ(held.Shown, c.Shown ? shown : std::vector<std::string>{});
  }
  // Nothing held: nothing shown.
  held.Shown.clear();
  Me().PointsNoticePending = 0;
  M().FreeFilm();
  ServerStep(5, 0, 0, 1, 12, 0);
  EXPECT_TRUE(held.Shown.empty());
}

TEST_F(ScriptTest, AFightStepWaitsUntilTheFightEnds) {
  // The outcome panel's byte as the last fight left it: an escape.
  struct Panel final : seams::Fight {
    uint8_t OutcomeChoice() override { return 3; }
  } panel;
  base::ScopedService<seams::Fight> panelScope{panel};
  // The fight's slot is in the last field, here 1. Starting it sends 11/1 with the panel's byte 3
  // and notes the slot in CurrentFight.
  ServerStep(3, 0, 0, 0, 0, 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({11, 1, 3})}));
  EXPECT_EQ(M().CurrentFight, 1);
  EXPECT_TRUE(Frame().empty());
  // The end of the fight finishes the step, and the next frame can ask. The second call below
  // finds no fight waited for and must not set StepDone again, or the script would ask for a step
  // too many.
  events::EndFightWait();
  EXPECT_EQ(Frame(), (std::vector<std::string>{B({20, 6})}));
  events::EndFightWait();
  EXPECT_EQ(M().StepDone, 0) << "no fight waited for";
}

TEST_F(ScriptTest, AStoppedWindowReportsThroughTheSeams) {
  M().WaitServer = 1;
  // After these two calls the runner asks at once, which needs both the wait lifted and the step
  // done.
  base::Service<seams::EventsItemWindows>().ClearWaitingWindow();
  base::Service<seams::EventsItemWindows>().ContinueScript();
  EXPECT_EQ(Frame(), (std::vector<std::string>{B({20, 6})}));
}

// The end of an event, as each neighbour sees it when it is called.
class EventEndTest : public ScriptTest,
                     public seams::Hud,
                     public seams::PlayerEvents,
                     public seams::People,
                     public seams::TableLookups {
 protected:
  // The manager's flags as text, taken at the moment a neighbour is called. The recorded calls
  // thus show not only their order but also what was already cleared at each of them.
  std::string Flags() {
    return "choice " + std::to_string(M().ChoiceOpen) + " busy " + std::to_string(M().Busy()) + " done " +
           std::to_string(M().StepDone) + " wait " + std::to_string(M().WaitServer) + " end " +
           std::to_string(M().EndRequested) + " text " + std::to_string(!M().NpcTalkText.empty());
  }
  void HideIfShown(net::SceneWindow window) override {
    // Other windows may be hidden as well; only the interaction window is recorded.
    if (window == net::SceneWindow::Inter) calls_.push_back("hide the interaction window: " + Flags());
  }
  void RestoreMessageDialog() override { calls_.push_back("message dialog: " + Flags()); }
  void ClearEventLock() override { calls_.push_back("help one-shot: " + Flags()); }
  void ClearTalkByte() override { calls_.push_back("pending talk: " + Flags()); }
  uint16_t EventSceneValue() override { return eventScene_; }
  void SetPartnerFollowing() override { calls_.push_back("partner shown: " + Flags()); }
  void ShowLevelUp() override {
    // Adds the first held slot, to show that the held NPCs are already forgotten when the level-up
    // appears.
    calls_.push_back("level-up: " + Flags() + " held " + std::to_string(M().Held.HeldNpcs[1].Npc));
  }
  int ClickedNpcSlot() override { return 1; }
  uint16_t MapNpcId(int slot) override { return slot == 1 ? kGuard : 0; }
  void ClearClickedNpcSlot() override { calls_.push_back("clicked NPC forgotten"); }
  int32_t NpcEntryKey(uint16_t) override { return 7; }  // the partner is of the guard's family

  std::vector<std::string> calls_;
  uint16_t eventScene_ = 9;  // the event ran in another scene
  // The fixture itself is registered for all four seams, so each call lands in calls_ and can read
  // the manager's live state. calls_ is declared first and so exists before anything can be
  // recorded.
  base::ScopedService<seams::Hud> e1_{*this};
  base::ScopedService<seams::PlayerEvents> e2_{*this};
  base::ScopedService<seams::People> e3_{*this};
  base::ScopedService<seams::TableLookups> e4_{*this};
};

TEST_F(EventEndTest, TwentyEightClearsInItsOrder) {
  ServerStep(1, 3, 1, 1, 0, kHello);
  ASSERT_EQ(M().Held.HeldNpcs[1].Npc, 1) << "the speaking guard is held";
  // The flags are raised by hand so that the moment each one falls can be seen in the list.
  M().ChoiceOpen = M().StepDone = M().EndRequested = 1;
  M().TriggerKindByte = 2;
  M().TriggerNpc = 1;
  Receive({20, 8});
  // The open question is closed before the first call and the busy byte falls before the second.
  // StepDone and EndRequested fall after the clicked NPC is forgotten, and the talk text and held
  // slot go just before the level-up. A neighbour that reads one of these flags depends on this
  // order.
  EXPECT_EQ(calls_, (std::vector<std::string>{
                        "hide the interaction window: choice 0 busy 1 done 1 wait 0 end 1 text 1",
                        "help one-shot: choice 0 busy 0 done 1 wait 0 end 1 text 1",
                        "partner shown: choice 0 busy 0 done 1 wait 0 end 1 text 1",
                        "clicked NPC forgotten",
                        "pending talk: choice 0 busy 0 done 0 wait 0 end 0 text 1",
                        "message dialog: choice 0 busy 0 done 0 wait 0 end 0 text 1",
                        "level-up: choice 0 busy 0 done 0 wait 0 end 0 text 0 held 0",
                    }));
  EXPECT_EQ(M().TriggerKindByte, 1);
  EXPECT_EQ(M().TriggerNpc, 0);
  EXPECT_EQ(M().TalkSignNpc, 0);
  EXPECT_NE(M().ApproachEnded[1], 0u) << "the approach cool-down starts";
  EXPECT_EQ(shown_.Fields.SceneState, 0);
}

// The clicked NPC is forgotten at every end, also of an event in the scene
// it ran in, where the partner stays as it is.
TEST_F(EventEndTest, TwentyEightForgetsTheClickedNpcInTheSameSceneToo) {
  // With the event's scene equal to the player's own, the list below has no "partner shown" entry.
  // Done and end are 0 from the start here, as nothing raised them.
  eventScene_ = base::Service<seams::PlayerValues>().Scene();
  ServerStep(1, 3, 1, 1, 0, kHello);
  Receive({20, 8});
  EXPECT_EQ(calls_, (std::vector<std::string>{
                        "hide the interaction window: choice 0 busy 1 done 0 wait 0 end 0 text 1",
                        "help one-shot: choice 0 busy 0 done 0 wait 0 end 0 text 1",
                        "clicked NPC forgotten",
                        "pending talk: choice 0 busy 0 done 0 wait 0 end 0 text 1",
                        "message dialog: choice 0 busy 0 done 0 wait 0 end 0 text 1",
                        "level-up: choice 0 busy 0 done 0 wait 0 end 0 text 0 held 0",
                    }));
}

}  // namespace
}  // namespace events::test
