// The group-85 bodies over the loopback server, the game connection and the
// real dispatcher, to the dungeon window and the detail window: server bodies
// written field by field, the client's requests against their bytes, cut
// bodies and counts above what a body holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../shell/connection/connection_fixture.h"
#include "../shell/connection/wire_body.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "missions/dungeons.h"
#include "missions/dup_detail_form.h"
#include "missions/dup_mis_form.h"
#include "net/message_groups.h"
#include "net/messages/missions/dungeon_messages.h"
#include "platform/system/clock.h"
#include "seams/chat.h"
#include "seams/hud.h"
#include "seams/widgets.h"
#include "testkit/cached_players.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/input_device.h"

namespace missions {
namespace {

using shell::Wire;
using testkit::BodyPattern;
using testkit::LoopbackScript;

constexpr uint32_t kMe = 7000;
constexpr uint16_t kMine = 63001;   // an instance of kind 1 (scene 12001)
constexpr uint16_t kOther = 63011;  // an instance of kind 2 (scene 12002)
constexpr uint16_t kVillage = 500;  // no dungeon

// What the windows show, recorded.
struct DungeonWireNeighbours : seams::Chat {
  void ShowText(const std::string& big5, int32_t ms) { Notices.emplace_back(big5, ms); }
  void AddTalkLine(int32_t, const std::string& big5, int, int) override { Lines.push_back(big5); }
  void SetWhisperTarget(uint32_t id) override { Whisper = id; }

  std::vector<std::pair<std::string, int32_t>> Notices;
  std::vector<std::string> Lines;
  uint32_t Whisper = 0;
};

std::vector<uint8_t> Scenes() {
  using testkit::TableRow;
  namespace SceneOff = gamedb::SceneOffset;
  TableRow home(gamedb::kSceneFormat, {{SceneOff::Id, 10000}});
  TableRow village(gamedb::kSceneFormat, {{SceneOff::Id, kVillage}, {SceneOff::Flags, gamedb::kSceneNoTeleport}});
  // Kind 1 names mark 5 as its title; kind 2 has no mark and no limits.
  TableRow mine(gamedb::kSceneFormat, {{SceneOff::Id, 12001},
                                       {SceneOff::DungeonMark, 3},
                                       {SceneOff::Word101, 6},
                                       {SceneOff::Word103, 10},
                                       {SceneOff::Word105, 90}});
  mine.Text(SceneOff::Name, base::Big5Text("礦坑入口"));
  TableRow other(gamedb::kSceneFormat, {{SceneOff::Id, 12002}, {SceneOff::DungeonMark, 2}});
  other.Text(SceneOff::Name, base::Big5Text("洞B"));
  return testkit::TableFile(gamedb::kSceneFormat, {home, village, mine, other});
}

class DungeonWire : public shell::ConnectionFixture {
 protected:
  DungeonWire() {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterDungeonMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    RegisterDungeonHandlers(protocol_);
    for (const auto& [id, name] : {std::pair{7001u, "ann"}, std::pair{7002u, "bo"}, std::pair{7003u, "cy"}})
      people_.Add(id, name);
    roots_.Write("Data/SceneData.Dat", Scenes());
    testkit::TableRow mark(gamedb::kMarkFormat);
    mark.Set(gamedb::MarkOffset::Id, 5)
        .Text(gamedb::MarkOffset::Name, base::Big5Text("礦坑"))
        .Text(gamedb::MarkOffset::SecondText, base::Big5Text("深處"));
    roots_.Write("Data/Mark.Dat", testkit::TableFile(gamedb::kMarkFormat, {mark}));
    testkit::TableRow statue(gamedb::kNpcFormat), dragon(gamedb::kNpcFormat);
    statue.Set(gamedb::NpcOffset::Id, 300).Text(gamedb::NpcOffset::Name, base::Big5Text("石像"));
    dragon.Set(gamedb::NpcOffset::Id, 301).Text(gamedb::NpcOffset::Name, base::Big5Text("巨龍"));
    roots_.Write("Data/Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, {statue, dragon}));
    // The scene table registers the kinds through the installed seam.
    tables_.SceneData.LoadFromFile(roots_.Files());
    tables_.Mark.LoadFromFile(roots_.Files());
    tables_.Npc.LoadFromFile(roots_.Files());
    Me().Id = static_cast<int32_t>(kMe);
    Me().Name = "me";
    Me().SceneNo = kVillage;
  }
  ~DungeonWire() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  player::TPlayer& Me() { return player_.Player(); }

  // The script, then frames until the server is done and `bodies` sentinels
  // (group 3, after the dungeon bodies) are handled.
  void Run(LoopbackScript script, size_t sentinels = 1) {
    Start(std::move(script));
    ASSERT_TRUE(RunFrames([&] { return handled_.size() >= sentinels && server_->Done(); })) << Transcript();
    EXPECT_TRUE(server_->Passed()) << Transcript();
  }
  static BodyPattern Sent(const Wire& body) { return BodyPattern::Exact(body.Body()); }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& [text, ms] : seen_.Notices) out.push_back(text);
    return out;
  }

  DungeonWireNeighbours seen_;
  testkit::NoticeBoxes notices_{seen_};
  base::ScopedService<seams::Chat> chat_{seen_};
  testkit::LocalPlayerMaker player_;
  // The players the world-player cache knows by name.
  testkit::CachedPlayers people_;
  // The windows' questions, each answered yes.
  testkit::TalkBoxes boxes_;
  void Yes() {
    for (testkit::TalkBoxes::Box* box : {&boxes_.Ask, &boxes_.Talk})
      if (box->OnOk) box->OkClick();
  }
  // The question the dungeon window asks before it enters or leaves holds
  // the input until it is answered.
  void YesToModal() {
    EXPECT_EQ(boxes_.Ask.Modal, 1) << boxes_.Ask.Text();
    Yes();
  }
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
  TDungeons dungeons_{protocol_, [this] { return &tables_; }};
  base::ScopedService<seams::Missions> seam_{dungeons_};
  TDupMisForm window_;
  TDupDetailForm detail_;
};

TEST_F(DungeonWire, TheSceneTableRegistersTheKinds) {
  EXPECT_EQ(dungeons_.DungeonCount(), 2);
  EXPECT_TRUE(dungeons_.IsDungeonScene(kOther + 9));
  EXPECT_FALSE(dungeons_.IsDungeonScene(kOther + 10));
  EXPECT_EQ(dungeons_.DungeonIdOfScene(kOther), 12002);
  EXPECT_EQ(dungeons_.DungeonIdOfScene(-1), 0);
  // The instance scenes have records of their own, copied from the template.
  EXPECT_EQ(dungeons_.SceneValues(kMine + 9).LevelLimit, 10);
}

// 85/13, 85/1 with a row that is no dungeon, 85/8 while the shown page is not
// the last and when it is, a row click asking for details (85/4), and 85/11
// for a listed dungeon asking for the shown page again (85/2).
TEST_F(DungeonWire, TheListOfOpenDungeons) {
  LoopbackScript script;
  script.Send(Wire(85, 13).U16(2).Body())
      .Send(Wire(85, 1)
                .U8(2)
                .U8(1)
                .U8(3)
                .U16(kMine)
                .LenText("ann")
                .LenText("hi")
                .U8(2)
                .U16(kVillage)
                .LenText("x")
                .LenText("")
                .U8(1)
                .U16(kOther)
                .LenText("bo")
                .LenText("")
                .U8(1)
                .Body())
      .Send(Wire(85, 8).U8(2).U16(kOther + 1).LenText("late").LenText("").U8(1).Body())
      .Send(Wire(85, 8).U8(1).U16(kOther + 2).LenText("cy").LenText("yo").U8(1).Body())
      .Send(Wire(85, 8).U8(1).U16(kOther + 2).LenText("cy").LenText("again").U8(2).Body())
      .Send(shell::Body(1))
      .Await(Sent(Wire(85, 4).U16(kOther)))
      .Send(Wire(85, 11).U8(1).U16(kMine).Body())
      .Expect(Sent(Wire(85, 2).U8(1)))
      .Send(shell::Body(2));
  Start(std::move(script));
  ASSERT_TRUE(RunFrames([&] { return handled_.size() >= 1; })) << Transcript();
  const TDupOrderList& list = *window_.OrderList;
  EXPECT_EQ(window_.StartDupCount, 2);
  EXPECT_EQ(window_.ListPage, 1);
  EXPECT_EQ(window_.ListPageCount, 1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Scenes, (std::vector<std::string>{"63001", "63011", "63013"}));
  EXPECT_EQ(list.Titles,
            (std::vector<std::string>{base::Big5Text("礦坑"), base::Big5Text("洞B"), base::Big5Text("洞B")}));
  EXPECT_EQ(list.Creators, (std::vector<std::string>{"ann", "bo", "cy"}));
  EXPECT_EQ(list.Messages, (std::vector<std::string>{"hi", "", "yo"}));
  EXPECT_EQ(list.LevelTexts, (std::vector<std::string>{"10", "0", "0"}));
  EXPECT_EQ(list.MemberTexts, (std::vector<std::string>{"2/3", "1/2", "1/2"}));
  window_.JoinButtons[1]->OnClickTag(1);
  ASSERT_TRUE(RunFrames([&] { return handled_.size() >= 2 && server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_EQ(list.RequestField, kOther);
}

// The player's own dungeon from the creator's side: 85/5 kind 1, the member
// page, members joining (once, and only into this dungeon) and leaving (the
// member page asked again), the conditions set up, the start and the time.
TEST_F(DungeonWire, TheOwnDungeonFromJoiningToItsCountdown) {
  LoopbackScript script;
  script.Send(Wire(85, 5).U8(1).U8(1).U16(kMine).U8(2).LenText("go").U32(kMe).Body())
      .Send(Wire(85, 6).U8(1).U8(1).U8(2).U8(3).U32(kMe).U32(0).U32(7001).Body())
      .Send(Wire(85, 7).U8(1).U8(3).U32(7002).U16(kMine).Body())
      .Send(Wire(85, 7).U8(1).U8(4).U32(7002).U16(kMine).Body())
      .Send(Wire(85, 7).U8(1).U8(1).U32(7003).U16(kOther).Body())
      .Send(Wire(85, 12).U8(9).U32(7009).U16(kMine).U8(0).Body())
      .Send(Wire(85, 12).U8(2).U32(7001).U16(kMine).U8(0).Body())
      .Expect(Sent(Wire(85, 11).U8(1)))
      .Send(Wire(85, 10).U8(3).U8(1).U8(1).U16(300).Body())
      .Send(Wire(85, 10).U8(4).U16(301).Body())
      .Send(Wire(85, 5).U8(3).Body())
      .Send(Wire(85, 9).U8(2).Body())
      .Send(shell::Body(1));
  Run(std::move(script));
  EXPECT_EQ(dungeons_.DupState, 2);
  const TDupMisForm::TRecord& record = window_.Record;
  EXPECT_EQ(record.MinutesLeft, 90);  // the scene's time limit at the start
  EXPECT_EQ(window_.Page, 1);
  EXPECT_EQ(record.DupScene, kMine);
  EXPECT_EQ(record.CreatorId, kMe);
  EXPECT_EQ(record.MemberCount, 2);
  EXPECT_EQ(record.DupTitle, base::Big5Text("礦坑"));
  EXPECT_EQ(record.DupDescription, base::Big5Text("深處"));
  EXPECT_EQ(record.LevelText, "10");
  EXPECT_EQ(record.MemberLimitText, "3");
  EXPECT_EQ(record.TimeLimitText, base::Big5Text("1小時30分鐘"));
  EXPECT_EQ(window_.MemberIds, (std::vector<std::string>{"7000", "7001", "7002"}));
  EXPECT_EQ(record.Conditions[1].NpcId, 300);
  EXPECT_EQ(record.BossNpc, 301);
  EXPECT_EQ(seen_.Lines, std::vector<std::string>{base::Big5Text("副本開始囉")});
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{base::Big5Text("副本等待清除中")});
  EXPECT_TRUE(protocol_.DispatchMsg(Wire(85, 9).U8(1).U32(2).Body()));
  EXPECT_EQ(record.MinutesLeft, 2);
  // A minute passes only after more than 60000 ms, and 0 stays 0.
  window_.LastMinuteTick = platform::GetClock().TickCount();
  for (const auto& [ms, left] : std::vector<std::pair<uint32_t, int32_t>>{{60000, 2}, {1, 1}, {60001, 0}, {60001, 0}}) {
    clock_.Advance(ms);
    dungeons_.MinuteTick();
    EXPECT_EQ(record.MinutesLeft, left) << ms;
  }
}

// Page 2 asks for the members once; the creator sends a member away (85/13)
// but never himself; the refusal (85/5 kind 4) clears the record.
TEST_F(DungeonWire, TheCreatorSendsAMemberAway) {
  LoopbackScript script;
  script.Send(Wire(85, 5).U8(1).U8(1).U16(kMine).U8(2).LenText("").U32(kMe).Body())
      .Send(Wire(85, 6).U8(1).U8(1).U8(2).U8(2).U32(kMe).U32(7003).Body())
      .Send(shell::Body(1))
      .Expect(Sent(Wire(85, 10)))
      .Expect(Sent(Wire(85, 13).U16(kMine).U32(7003)))
      .Send(Wire(85, 5).U8(4).Body())
      .Send(shell::Body(2));
  Start(std::move(script));
  ASSERT_TRUE(RunFrames([&] { return handled_.size() >= 1; })) << Transcript();
  EXPECT_EQ(dungeons_.DupState, 1);
  window_.SetPage(2);
  window_.SetPage(2);
  EXPECT_FALSE(window_.MayKick(1));
  window_.KickClick(1);
  EXPECT_TRUE(window_.MayKick(2));
  window_.KickClick(2);
  EXPECT_EQ(boxes_.Talk.Shown, std::vector<std::string>{base::Big5Text("你確定要請cy離開這個副本嗎?")});
  Yes();
  ASSERT_TRUE(RunFrames([&] { return handled_.size() >= 2 && server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_EQ(dungeons_.DupState, 0);
  EXPECT_EQ(window_.Record.DupScene, 0);
  EXPECT_EQ(seen_.Notices,
            (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("創造者婉拒你加入此副本"), 5000},
                                                          {base::Big5Text("已離開目前的副本"), 5000}}));
}

// A member's name is text in the send-away question, never its markup.
TEST_F(DungeonWire, TheSendAwayQuestionShowsTheNameAsItIs) {
  people_.Cache().FindPlayer(7003)->Name = "c#y";
  ASSERT_TRUE(protocol_.DispatchMsg(Wire(85, 5).U8(1).U8(1).U16(kMine).U8(2).LenText("").U32(kMe).Body()));
  ASSERT_TRUE(protocol_.DispatchMsg(Wire(85, 6).U8(1).U8(1).U8(2).U8(2).U32(kMe).U32(7003).Body()));
  window_.KickClick(2);
  EXPECT_EQ(boxes_.Talk.Shown, std::vector<std::string>{base::Big5Text("你確定要請c＃y離開這個副本嗎?")});
}

// A double click on a drawn member row of page 2 whispers to that member,
// never to the player himself nor to a row whose member is not known.
TEST_F(DungeonWire, AMemberRowBecomesTheWhisperTarget) {
  ASSERT_TRUE(protocol_.DispatchMsg(Wire(85, 5).U8(1).U8(1).U16(kMine).U8(3).LenText("").U32(kMe).Body()));
  ASSERT_TRUE(protocol_.DispatchMsg(Wire(85, 6).U8(1).U8(1).U8(3).U8(3).U32(kMe).U32(7009).U32(7003).Body()));
  window_.RequestPending = 0;
  window_.Show();
  window_.SetPage(2);
  widgets::TQo_HInputDevice device;
  window_.FramePass(device);
  const TPoint at = window_.GetScreenPos();
  for (int32_t row : {1, 2}) {
    window_.WhisperRowAt(at.X + 50, at.Y + 77 + 65 * row + 5);
    EXPECT_EQ(seen_.Whisper, 0u) << row;
  }
  window_.WhisperRowAt(at.X + 50, at.Y + 77 + 65 * 3 + 5);
  EXPECT_EQ(seen_.Whisper, 7003u);
  // A game master's character (staff kind 105) in that row takes no whisper.
  seen_.Whisper = 0;
  people_.Add(150, "gm");
  ASSERT_TRUE(protocol_.DispatchMsg(Wire(85, 6).U8(1).U8(1).U8(3).U8(3).U32(kMe).U32(7009).U32(150).Body()));
  window_.FramePass(device);
  window_.WhisperRowAt(at.X + 50, at.Y + 77 + 65 * 3 + 5);
  EXPECT_EQ(seen_.Whisper, 0u);
}

// Each member row is dressed from the local player or the member's cached
// look: figure, level, name, rank and nickname (the element icons are seen
// in the program's golden); a member the
// cache does not hold leaves his row empty.
TEST_F(DungeonWire, MemberRowsShowThePlayerAndTheCachedLooks) {
  struct Drawn : seams::Hud {
    void DrawLevel(uint8_t level, int32_t x, int32_t y) override { Levels.push_back({level, x, y}); }
    void DrawMeritIcon(int32_t rank, int32_t x, int32_t y, int32_t merit) override {
      Ranks.push_back({rank, x, y, merit});
    }
    std::vector<std::array<int32_t, 3>> Levels;
    std::vector<std::array<int32_t, 4>> Ranks;
  } hud;
  base::ScopedService<seams::Hud> hudScope{hud};
  Me().Level = 12, Me().Attr24 = 3, Me().Attr67 = 4, Me().Attr69 = 250;
  Me().ProfileText = "hero";
  actors::TWorldPlayer& cy = *people_.Cache().FindPlayer(7003);
  cy.Level = 30, cy.Attr24 = 1, cy.ProfileText = "ace";
  ASSERT_TRUE(protocol_.DispatchMsg(Wire(85, 5).U8(1).U8(1).U16(kMine).U8(3).LenText("").U32(kMe).Body()));
  ASSERT_TRUE(protocol_.DispatchMsg(Wire(85, 6).U8(1).U8(1).U8(3).U8(3).U32(kMe).U32(7009).U32(7003).Body()));
  window_.RequestPending = 0;
  window_.Show();
  window_.SetPage(2);
  widgets::TQo_HInputDevice device;
  window_.FramePass(device);
  const TPoint at = window_.GetScreenPos();
  struct Row {
    int32_t j;
    bool drawn;
    std::string name, nick;
    int32_t level;
  };
  for (const Row& r : {Row{1, true, "me", "hero", 12}, Row{2, false, "", "", 0}, Row{3, true, "cy", "ace", 30}}) {
    const size_t j = static_cast<size_t>(r.j);
    EXPECT_EQ(window_.RowDrawn[j], r.drawn) << r.j;
    EXPECT_EQ(window_.ElementPanels[j]->Visible, r.drawn) << r.j;
    if (!r.drawn) continue;
    const actors::THuman& figure = *window_.MemberFigures[j];
    EXPECT_EQ(std::tie(figure.Name, figure.ProfileText), std::tie(r.name, r.nick)) << r.j;
    const int32_t x = at.X + 31, y = at.Y + 75 + 65 * r.j;
    EXPECT_NE(std::find(hud.Levels.begin(), hud.Levels.end(), std::array<int32_t, 3>{r.level, x + 180, y - 37}),
              hud.Levels.end())
        << r.j;
    EXPECT_EQ(std::pair(figure.ScreenX, figure.ScreenY), std::pair(x + 28, y - 13)) << r.j;
  }
  // Only the local player's rank is known; the cache keeps none.
  EXPECT_EQ(hud.Ranks, (std::vector<std::array<int32_t, 4>>{{4, at.X + 31 + 155, at.Y + 140 - 39, 250},
                                                            {0, at.X + 31 + 155, at.Y + 270 - 39, 0}}));
  // Another member in the first row is dressed afresh from the cache.
  ASSERT_TRUE(protocol_.DispatchMsg(Wire(85, 6).U8(1).U8(1).U8(1).U8(1).U32(7003).Body()));
  window_.FramePass(device);
  EXPECT_EQ(window_.MemberFigures[1]->Name, "cy");
  EXPECT_EQ(window_.MemberFigures[1]->Attr67, 0);
}

// The leave and enter questions answered yes: refused in a fight and where
// teleporting is barred (the scene's flag, scene 11094), sent otherwise.
TEST_F(DungeonWire, LeavingAndEnteringAfterTheQuestions) {
  LoopbackScript script;
  script.Expect(Sent(Wire(85, 6))).Expect(Sent(Wire(85, 9))).Send(shell::Body(1));
  Start(std::move(script));
  Me().FightState = 1;
  window_.LeaveClick();
  YesToModal();
  Me().FightState = 0;
  window_.LeaveClick();
  YesToModal();
  // In a fight the shared teleport check refuses before the scene is looked at.
  Me().SceneNo = 10000;
  Me().FightState = 1;
  window_.EnterClick();
  YesToModal();
  Me().FightState = 0;
  for (uint16_t scene : {kVillage, uint16_t{11094}, uint16_t{10000}}) {
    Me().SceneNo = scene;
    window_.EnterClick();
    YesToModal();
  }
  ASSERT_TRUE(RunFrames([&] { return handled_.size() >= 1 && server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_EQ(boxes_.Count(), 6u);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{base::Big5Text("戰鬥中無法使用"), base::Big5Text("戰鬥中無法使用"),
                                                     base::Big5Text("此處無法傳送"), base::Big5Text("此處無法傳送")}));
}

// Kills inside the dungeon: a one-kill condition is announced once, a
// five-kill one never, the final enemy once; the overlay then lists only
// "任務已完成".
TEST_F(DungeonWire, KillsAreAnnouncedOnce) {
  Me().SceneNo = kMine;
  LoopbackScript script;
  script.Send(Wire(85, 5).U8(1).U8(2).U16(kMine).U8(1).LenText("").U32(kMe).Body())
      .Send(Wire(85, 10).U8(3).U8(1).U8(1).U16(300).Body())
      .Send(Wire(85, 10).U8(3).U8(2).U8(5).U16(300).Body())
      .Send(Wire(85, 10).U8(4).U16(301).Body())
      .Send(Wire(85, 10).U8(1).U8(1).U8(1).LenText("ann").Body())
      .Send(Wire(85, 10).U8(1).U8(1).U8(1).LenText("").Body())
      .Send(Wire(85, 10).U8(1).U8(2).U8(7).LenText("bo").Body())
      .Send(Wire(85, 10).U8(2).U8(1).LenText("").Body())
      .Send(Wire(85, 10).U8(2).U8(1).LenText("cy").Body())
      .Send(shell::Body(1));
  Run(std::move(script));
  EXPECT_EQ(seen_.Lines, (std::vector<std::string>{base::Big5Text("敵人石像已被ann等人給擊敗!"),
                                                   base::Big5Text("敵人巨龍已經被擊敗")}));
  EXPECT_EQ(window_.Record.Conditions[2].Done, 7);
  EXPECT_EQ(window_.ConditionLines(true, false), std::vector<std::string>{base::Big5Text("任務已完成")});
  // Done above Required is shown as Required.
  EXPECT_EQ(
      window_.ConditionLines(false, true),
      (std::vector<std::string>{base::Big5Text("石像"), base::Big5Text("石像") + " 5/5", base::Big5Text("巨龍")}));
}

// Page 1's icon lines: a kill count or a beat icon, the pass mark once done,
// five lines a column; the final enemy as the fifth line goes to the top of
// the second column.
TEST_F(DungeonWire, IconLinesStandFiveAColumn) {
  struct Case {
    int conditions;
    std::pair<int32_t, int32_t> boss;
  };
  for (const Case& c : {Case{3, {0, 69}}, Case{4, {142, 0}}, Case{5, {142, 0}}, Case{6, {142, 23}}}) {
    SCOPED_TRACE(c.conditions);
    window_.Record = {};
    for (int i = 1; i <= c.conditions; ++i) window_.Record.Conditions[static_cast<size_t>(i)] = {0, 300, 1, 0};
    window_.Record.Conditions[1] = {0, 300, 5, 6};
    window_.Record.BossNpc = 301;
    window_.Record.BossBeaten = 1;
    const std::vector<TDupMisForm::TConditionIcon> lines = window_.IconLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(c.conditions + 1));
    EXPECT_STREQ(lines[0].Icon, "Icon_DupKillNum");
    EXPECT_TRUE(lines[0].Passed);
    EXPECT_EQ(lines[0].Text, base::Big5Text("石像") + " 5/5");
    EXPECT_STREQ(lines[1].Icon, "Icon_Beat");
    EXPECT_FALSE(lines[1].Passed);
    EXPECT_EQ(std::pair(lines[1].DX, lines[1].DY), std::pair(0, 23));
    const TDupMisForm::TConditionIcon& boss = lines.back();
    EXPECT_STREQ(boss.Icon, "Icon_Beat");
    EXPECT_TRUE(boss.Passed);
    EXPECT_EQ(boss.Text, base::Big5Text("巨龍"));
    EXPECT_EQ(std::pair(boss.DX, boss.DY), c.boss);
  }
}

// 85/2 by result code: the notices, the chat lines and the clearing
// countdown.
struct ResultCase {
  std::vector<uint8_t> codes;
  std::vector<std::pair<const char*, int32_t>> notices;
  std::vector<const char*> lines;
};

class DungeonResults : public DungeonWire {
 protected:
  void ExpectResults(const ResultCase& c) {
    LoopbackScript script;
    for (uint8_t code : c.codes) script.Send(Wire(85, 2).U8(code).Body());
    Run(std::move(script.Send(shell::Body(1))));
    std::vector<std::pair<std::string, int32_t>> notices;
    for (const auto& [text, ms] : c.notices) notices.emplace_back(base::Big5Text(text), ms);
    std::vector<std::string> lines;
    for (const char* line : c.lines) lines.push_back(base::Big5Text(line));
    EXPECT_EQ(seen_.Notices, notices);
    EXPECT_EQ(seen_.Lines, lines);
    EXPECT_EQ(window_.Record.MinutesLeft, 10);
    EXPECT_EQ(window_.Record.ClearPrefix, base::Big5Text("還有"));
  }
};

// Outside a dungeon scene code 4 shows nothing but still starts the clearing
// countdown; 12 is no code.
TEST_F(DungeonResults, OutsideADungeonScene) {
  ExpectResults({{1, 2, 3, 4, 6, 11, 12, 255},
                 {{"該副本數量已達上限", 1500},
                  {"等級不足", 1500},
                  {"今日已解過此副本", 1500},
                  {"此副本已進行清除，無法傳送", 1500},
                  {"此副本暫不開放", 3000},
                  {"創造副本失敗", 1500}},
                 {}});
}

TEST_F(DungeonResults, InsideADungeonScene) {
  Me().SceneNo = kMine;
  ExpectResults({{5, 10, 7, 9},
                 {{"系統將在5分鐘後清除副本\r請還在副本的玩家儘快離開喔", 5000},
                  {"系統清除副本場景", 3000},
                  {"此副本已超過完成時限", 5000}},
                 {"系統將在5分鐘後清除副本", "請還在副本的玩家儘快離開喔", "系統清除副本場景", "此副本已超過完成時限",
                  "玩家忙碌中無法傳送至副本", "請由副本介面進入副本"}});
}

// Code 0 asks for the list and shows the window, whose first showing asks
// again (the second 85/1); an empty list then hides it.
TEST_F(DungeonWire, ASuccessfulCreationShowsTheList) {
  LoopbackScript script;
  script.Send(Wire(85, 2).U8(0).Body())
      .Expect(Sent(Wire(85, 1)))
      .Expect(Sent(Wire(85, 1)))
      .Send(shell::Body(1))
      .Send(Wire(85, 1).U8(0).U8(0).U8(0).Body())
      .Send(shell::Body(2));
  Run(std::move(script), 2);
  EXPECT_EQ(window_.RequestPending, 0);
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{base::Big5Text("創造副本成功")});
}

// The detail window: 85/4 opens it, members join and leave it (85/7, 85/12),
// its join button sends 85/5 and the join results answer; details of a scene
// that is no dungeon leave it empty and its join button refuses.
TEST_F(DungeonWire, TheDetailWindow) {
  LoopbackScript script;
  script.Send(Wire(85, 4).U16(kOther).U8(2).LenText("ann").U32(7001).LenText("bo").U32(7002).Body())
      .Send(Wire(85, 7).U8(1).U8(3).U32(7003).U16(kOther).Body())
      .Send(Wire(85, 7).U8(1).U8(4).U32(7003).U16(kOther).Body())
      .Send(Wire(85, 7).U8(1).U8(4).U32(7009).U16(kOther).Body())
      .Send(Wire(85, 12).U8(9).U32(7009).U16(kOther).U8(0).Body())
      .Send(Wire(85, 12).U8(2).U32(7001).U16(kOther).U8(0).Body())
      .Send(shell::Body(1))
      .Await(Sent(Wire(85, 5).U16(kOther)))
      .Send(Wire(85, 4).U16(kVillage).U8(0).Body())
      .Send(shell::Body(2));
  Start(std::move(script));
  ASSERT_TRUE(RunFrames([&] { return handled_.size() >= 1; })) << Transcript();
  EXPECT_TRUE(detail_.Visible);
  EXPECT_EQ(detail_.DetailScene, kOther);
  EXPECT_EQ(detail_.DetailMembers, 2);
  EXPECT_EQ(detail_.DetailTitle, base::Big5Text("洞B"));
  EXPECT_EQ(detail_.DetailLevel, base::Big5Text("無"));
  EXPECT_EQ(detail_.DetailTimeLimit, base::Big5Text("無"));
  EXPECT_EQ(detail_.MemberList->Items, (std::vector<std::string>{"bo", "cy"}));
  detail_.JoinClick();
  ASSERT_TRUE(RunFrames([&] { return handled_.size() >= 2 && server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_TRUE(detail_.Visible);
  EXPECT_EQ(detail_.DetailScene, 0);
  EXPECT_TRUE(detail_.DetailTitle.empty());
  detail_.JoinClick();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{base::Big5Text("你已加入此副本")});
}

// More members than the list's four rows: its bar takes their count, follows
// the arrows and scrolls the list when dragged.
TEST_F(DungeonWire, TheDetailWindowsMembersScrollWithTheirBar) {
  Wire details = Wire(85, 4).U16(kOther).U8(6);
  for (uint32_t i = 1; i <= 6; ++i) details.LenText("p" + std::to_string(i)).U32(7000 + i);
  LoopbackScript script;
  script.Send(details.Body()).Send(shell::Body(1));
  Run(std::move(script));
  ASSERT_NE(detail_.ScrollBar, nullptr);
  EXPECT_EQ(detail_.ScrollBar->Total, 6);
  detail_.DownButton->OnClick();
  EXPECT_EQ(detail_.ScrollBar->Position, 1);
  detail_.ScrollBar->SetPosition(2);
  widgets::TQo_HInputDevice device;
  detail_.MemberList->FramePass(device);
  EXPECT_EQ(detail_.MemberList->TopIndex, 2) << "the dragged bar scrolls the list";
}

// 85/3 by result code: codes 3, 4 and 6 ask for the shown list page again;
// 0, 3, 4 and 6 close the window.
TEST_F(DungeonWire, JoinResults) {
  struct Case {
    uint8_t code;
    const char* notice;  // nullptr: none
    bool relist, hides;
  };
  const Case cases[] = {
      {0, "加入副本成功", false, true}, {1, "該副本人數已達上限", false, false}, {2, "等級不足", false, false},
      {3, "該副本已開始", true, true},  {4, "該副本已取消", true, true},         {5, "今日已解過此副本", false, false},
      {6, "該副本已結束", true, true},  {255, "加入副本失敗", false, false},     {7, nullptr, false, false},
  };
  window_.ListPage = 4;
  LoopbackScript script;
  std::vector<std::string> notices;
  for (const Case& c : cases) {
    script.Send(Wire(85, 3).U8(c.code).Body());
    if (c.relist) script.Expect(Sent(Wire(85, 2).U8(4)));
    if (c.notice) notices.push_back(base::Big5Text(c.notice));
  }
  Run(std::move(script.Send(shell::Body(1))));
  EXPECT_EQ(NoticeTexts(), notices);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    detail_.Show();
    EXPECT_TRUE(protocol_.DispatchMsg(Wire(85, 3).U8(c.code).Body()));
    EXPECT_EQ(detail_.Visible, !c.hides);
  }
}

// 85/11 for the dungeon the detail window shows: the notice and the window
// closes.
TEST_F(DungeonWire, ADungeonClosedToJoiningClosesItsDetails) {
  detail_.DetailScene = kOther;
  detail_.Show();
  Run(LoopbackScript().Send(Wire(85, 11).U8(2).U16(kOther).Body()).Send(shell::Body(1)));
  EXPECT_FALSE(detail_.Visible);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{base::Big5Text("該副本已取消")});
}

// Every cut of every received body: a cut inside a byte field faults with one
// "error: " line, a cut 16- or 32-bit field reads 0; the next body is always
// handled.
TEST_F(DungeonWire, CutBodiesFaultOnceOrReadWhatTheyHold) {
  Me().SceneNo = kMine;
  const std::string bodies[] = {
      Wire(85, 1).U8(1).U8(1).U8(1).U16(kMine).LenText("ann").LenText("hi").U8(2).Body(),
      Wire(85, 2).U8(3).Body(),
      Wire(85, 3).U8(1).Body(),
      Wire(85, 4).U16(kOther).U8(1).LenText("ann").U32(7001).Body(),
      Wire(85, 5).U8(1).U8(1).U16(kMine).U8(2).LenText("go").U32(kMe).Body(),
      Wire(85, 6).U8(1).U8(1).U8(2).U8(2).U32(kMe).U32(7001).Body(),
      Wire(85, 7).U8(1).U8(3).U32(7002).U16(kMine).Body(),
      Wire(85, 8).U8(1).U16(kOther).LenText("bo").LenText("x").U8(1).Body(),
      Wire(85, 9).U8(1).U32(30).Body(),
      Wire(85, 10).U8(1).U8(1).U8(1).LenText("ann").Body(),
      Wire(85, 10).U8(3).U8(1).U8(1).U16(300).Body(),
      Wire(85, 11).U8(1).U16(kMine).Body(),
      Wire(85, 12).U8(2).U32(7001).U16(kMine).U8(1).Body(),
      Wire(85, 13).U16(2).Body(),
  };
  const std::string next = shell::Body(9);
  for (const std::string& body : bodies) {
    for (size_t size = 2; size <= body.size(); ++size) {
      SCOPED_TRACE("85/" + std::to_string(int(body[1])) + " cut to " + std::to_string(size));
      const size_t errors = ErrorLines();
      const bool handled = protocol_.DispatchMsg(body.substr(0, size));
      EXPECT_EQ(ErrorLines() - errors, handled ? 0u : 1u);
      handled_.clear();
      EXPECT_TRUE(protocol_.DispatchMsg(next));
      EXPECT_EQ(handled_.size(), 1u);
    }
  }
  // A whole body never faults; a cut 32-bit field reads 0.
  EXPECT_TRUE(protocol_.DispatchMsg(Wire(85, 9).U8(1).U16(30).Body()));
  EXPECT_EQ(window_.Record.MinutesLeft, 0);
  EXPECT_TRUE(protocol_.DispatchMsg(Wire(85, 13).U8(7).Body()));
  EXPECT_EQ(window_.StartDupCount, 0);
}

// Counts above what the body holds: 85/1 and 85/4 keep their whole entries
// and fault; 85/6 reads the missing ids as 0, which are no members; a
// condition index above 11 faults and changes nothing.
TEST_F(DungeonWire, CountsAboveWhatTheBodyHolds) {
  const size_t errors = ErrorLines();
  EXPECT_FALSE(protocol_.DispatchMsg(
      Wire(85, 1).U8(1).U8(1).U8(5).U16(kMine).LenText("ann").LenText("").U8(1).U16(kOther).Body()));
  EXPECT_EQ(window_.OrderList->Creators, std::vector<std::string>{"ann"});
  EXPECT_FALSE(protocol_.DispatchMsg(Wire(85, 4).U16(kOther).U8(9).LenText("ann").U32(7001).Body()));
  EXPECT_EQ(detail_.MemberList->Items, std::vector<std::string>{"ann"});
  EXPECT_FALSE(detail_.Visible);
  EXPECT_TRUE(protocol_.DispatchMsg(Wire(85, 6).U8(1).U8(1).U8(4).U8(200).U32(7001).Body()));
  EXPECT_EQ(window_.MemberIds, std::vector<std::string>{"7001"});
  EXPECT_FALSE(protocol_.DispatchMsg(Wire(85, 10).U8(3).U8(12).U8(1).U16(300).Body()));
  EXPECT_FALSE(protocol_.DispatchMsg(Wire(85, 10).U8(1).U8(255).U8(1).U8(0).Body()));
  EXPECT_EQ(ErrorLines() - errors, 4u);
}

// Without the windows the bodies are dropped with a log line.
TEST(DungeonHandlers, BodiesWithoutTheirWindowsAreDropped) {
  testkit::LogCapture log;
  net::TFConnect connect;
  RegisterDungeonHandlers(connect);
  for (uint8_t sub = 1; sub <= 13; ++sub) EXPECT_TRUE(connect.DispatchMsg(Wire(85, sub).U8(1).U8(1).U8(1).Body()));
  EXPECT_EQ(log.Lines().size(), 13u);
}

// The page buttons follow the player's dungeon state: in no dungeon only the
// list button and the create button are shown and page 3 is forced.
TEST_F(DungeonWire, PageButtonsFollowTheDungeonState) {
  window_.SetPage(1);
  window_.Paint();
  EXPECT_EQ(window_.Page, 3);
  EXPECT_FALSE(window_.PageButtons[1]->Visible);
  EXPECT_EQ(window_.PageButtons[3]->X, 21);
  EXPECT_EQ(window_.CreateButton->X, 87);
  dungeons_.DupState = 1;
  window_.SetPage(1);
  window_.Paint();
  EXPECT_EQ(window_.Page, 1);
  EXPECT_TRUE(window_.PageButtons[1]->Visible);
  EXPECT_EQ(window_.CreateButton->X, 219);
  EXPECT_FALSE(window_.EnterButton->Visible);
  dungeons_.DupState = 2;
  window_.SetPage(1);
  EXPECT_TRUE(window_.EnterButton->Visible);
}

TEST(FormatDupTime, HoursAndMinutes) {
  EXPECT_EQ(FormatDupTime(59), base::Big5Text("59分鐘"));
  EXPECT_EQ(FormatDupTime(60), base::Big5Text("1小時0分鐘"));
  EXPECT_EQ(FormatDupTime(125), base::Big5Text("2小時5分鐘"));
}

}  // namespace
}  // namespace missions
