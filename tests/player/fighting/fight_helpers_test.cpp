// The local player's partner, fight and capture helpers: the capture question
// with its one answer, the partner figures of 25/8 and 25/14, the fight
// targets, the equipment snapshot of 23/231 and an NPC's attributes at a
// level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "actors/dress/equip_notice.h"
#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/play_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/fighting/fight_helpers.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight.h"
#include "testkit/bytes.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

// Feeds the local player the capture, figure, target and snapshot messages and checks his state,
// the question box and the bodies sent. Three made-up NPC rows supply names and attribute shares,
// and an open map 3000 pixels wide gives the walking figures an edge to leave by. A message
// creates a figure, ticks on a hand-driven clock move it, and the tick that ends its walk frees
// it. The question box is a recording one whose buttons the tests press themselves.
constexpr uint16_t kWolf = 5001, kBear = 5002, kNoStats = 5003;
constexpr int32_t kMapWidth = 3000;

// Supplies the tables loaded from the files the fixture writes; nothing else of the sprite world
// is replaced.
class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

struct FightHelpersQueue final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

using testkit::Bytes;

// Each test begins with the player at x 500 and the tables, map, handlers and sink in place.
class FightHelpersTest : public ::testing::Test {
 protected:
  FightHelpersTest() {
    using testkit::TableRow;
    namespace NpcOff = gamedb::NpcOffset;
    // Builds one NPC row: the five words are the shares by which points are spread over the
    // attributes, and the base level is the level from which they are counted.
    const auto npc = [](uint16_t id, const char* name, std::array<int, 5> words, int baseLevel) {
      TableRow row(gamedb::kNpcFormat, {{NpcOff::Id, id},
                                        {NpcOff::Word46, words[0]},
                                        {NpcOff::Word48, words[1]},
                                        {NpcOff::Word50, words[2]},
                                        {NpcOff::Word52, words[3]},
                                        {NpcOff::Word54, words[4]},
                                        {NpcOff::Byte37, baseLevel}});
      row.Text(NpcOff::Name, base::Big5Text(name));
      return row;
    };
    // The rows are chosen for the attribute test: equal shares adding up to 100, shares of 0, 0,
    // 1, 1, 1 with base level 5, and a sum of 0 that must not be divided by.
    roots_.Write("Data/Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, {npc(kWolf, "野狼", {20, 20, 20, 20, 20}, 1),
                                                                         npc(kBear, "熊", {0, 0, 1, 1, 1}, 5),
                                                                         npc(kNoStats, "石", {0, 0, 0, 0, 0}, 1)}));
    // Loading comes before the world is published, so whoever asks for the tables finds them
    // filled.
    world_.tables.Npc.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(&world_);
    // The map the figures walk off at its right edge: open ground.
    scene_.CreateMap("", {});
    // The figures that leave take this width as their target, so it has to be set before any of
    // their messages arrives.
    scene_.Map()->Width = kMapWidth;
    for (auto& column : scene_.Map()->Grid) column.fill(world::kOpenGround);
    actors::InstallPeopleSeams(seams_, scene_, [] { return nullptr; });
    InstallPlayerSeams(seams_, *actors::HumManage());
    RegisterFightHelperMessages(connect_);
    net::RegisterPlayMessages(connect_);
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    Me().SetPosition(500, 400);
  }
  // Withdraws the global pointers to fixture members before those members are destroyed.
  ~FightHelpersTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect_, body); }
  std::string Capturable(uint16_t npc) { return net::BodyWriter(net::MsgSightseeing, 11).U16(npc).Take(); }
  // Builds a figure message: the NPC number in 32 bits, then the mode that chooses between coming,
  // leaving and turning back.
  std::string Figure(uint8_t sub, uint32_t npc, uint8_t mode) {
    return net::BodyWriter(net::MsgTrade, sub).U32(npc).U8(mode).Take();
  }
  // The figure's steps until it is gone or arrives for good.
  void Walk(std::unique_ptr<actors::THuman>& figure, void (TPlayer::*tick)(), int frames) {
    // The figure is tested before every frame because a tick may free it; the caller's own pointer
    // is passed by reference, so the loop sees that.
    for (int i = 0; i < frames && figure; ++i) {
      // Time moves before the tick, so each tick finds 30 ms to walk; at 0.36 pixels a millisecond
      // that is 10.8 pixels.
      clock_.Advance(30);
      (Me().*tick)();
    }
  }

  platform::TestClock clock_{1000, 46000.0};
  platform::ScopedClock scopedClock_{clock_};
  testkit::TempRoots roots_;
  TablesWorld world_;
  platform::Surface surface_{16, 16};
  world::TWorld scene_{surface_};
  base::ServiceSet seams_;
  net::TFConnect connect_;
  FightHelpersQueue queue_;
  testkit::TalkBoxes asks_;
};

// The server first names the NPC that may be captured, and only a question about that NPC opens
// the box. Asking again for the same one opens no second box.
TEST_F(FightHelpersTest, TheCaptureQuestionIsAskedOncePerNpcForFiveSeconds) {
  ASSERT_TRUE(Receive(Capturable(9999)));
  EXPECT_EQ(Me().CaptureNpcId, 0) << "an NPC the table does not know is ignored";
  ASSERT_TRUE(Receive(Capturable(kWolf)));
  EXPECT_EQ(Me().CaptureNpcId, kWolf);

  // The bear is in the table, so it is refused only because the wolf was named.
  Me().AskCapture(kBear);
  EXPECT_TRUE(asks_.Talk.Shown.empty()) << "not the NPC that may be captured";
  Me().AskCapture(kWolf);
  Me().AskCapture(kWolf);
  ASSERT_EQ(asks_.Talk.Shown.size(), 1u) << "its turn coming again asks nothing";
  EXPECT_EQ(asks_.Talk.Shown[0], base::Big5Text("你要俘虜野狼嗎?"));
  EXPECT_EQ(asks_.Talk.TimeOut, 5000u);
  EXPECT_EQ(asks_.Talk.Speaker.NpcId, kWolf);
}

// However the box ends, one body goes out: 87, 11 for yes or 87, 12 for no. The close that follows
// a button must not add a second answer, and a close without a button counts as no.
TEST_F(FightHelpersTest, EachCaptureQuestionSendsExactlyOneAnswer) {
  const std::string yes = Bytes({87, 11}), no = Bytes({87, 12});
  struct Case {
    const char* what;
    std::vector<char> presses;  // 'o' OK, 'c' Cancel, 'h' the box closing or timing out
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"OK", {'o', 'h'}, {yes}},
      {"Cancel, then the box closes", {'c', 'h'}, {no}},
      {"the time runs out", {'h'}, {no}},
      {"OK, then a stray Cancel and the close", {'o', 'c', 'h'}, {yes}},
  };
  uint16_t npc = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queue_.Bodies.clear();
    // Forgets the last question and switches to the other NPC, since the same one would not be
    // asked about again. The cases run wolf, bear, wolf, bear.
    Me().CaptureAskedId = 0;
    Me().CaptureNpcId = npc = npc == kWolf ? kBear : kWolf;
    Me().AskCapture(npc);
    for (char press : c.presses) {
      if (press == 'o') {
        asks_.Talk.OkClick();
      } else if (press == 'c') {
        asks_.Talk.CancelClick();
      } else {
        // Stands for both a closed box and a run-out time, since the two end alike.
        asks_.Talk.Hide();
      }
    }
    EXPECT_EQ(queue_.Bodies, c.sent);
  }
}

// Mode 3 is the plain arrival: the figure starts to the right of the player, walks to him and is
// freed on reaching him.
TEST_F(FightHelpersTest, AComingPartnerWalksToThePlayerAndIsFreedThere) {
  ASSERT_TRUE(Receive(Figure(8, kWolf, 3)));
  ASSERT_NE(Me().LeavingFigure, nullptr);
  EXPECT_EQ(Me().LeavingFigure->MapX, 900) << "400 pixels right of the player";
  EXPECT_EQ(Me().LeavingFigure->TargetX, 500);
  EXPECT_DOUBLE_EQ(Me().LeavingFigure->Speed, 0.36);
  // 36 frames of 10.8 pixels make 388.8, just short of 400. The two frames after that bring it to
  // 410.4, past the goal.
  Walk(Me().LeavingFigure, &TPlayer::TickLeavingFigure, 36);  // 400 px at 0.36 px/ms: 1112 ms
  EXPECT_NE(Me().LeavingFigure, nullptr);
  Walk(Me().LeavingFigure, &TPlayer::TickLeavingFigure, 2);
  EXPECT_EQ(Me().LeavingFigure, nullptr);
}

// A figure still walking for one partner is filled anew for the next one.
TEST_F(FightHelpersTest, AFigureStillWalkingTakesTheNextPartnersLooks) {
  ASSERT_TRUE(Receive(Figure(8, kWolf, 3)));
  ASSERT_NE(Me().LeavingFigure, nullptr);
  EXPECT_EQ(Me().LeavingFigure->Id, static_cast<int32_t>(kWolf));
  // The second message comes before a single tick, so the first figure is certainly still there.
  ASSERT_TRUE(Receive(Figure(8, kBear, 3)));
  EXPECT_EQ(Me().LeavingFigure->Id, static_cast<int32_t>(kBear));
}

// The couriers of an express and of flowers come as the two figures do.
TEST_F(FightHelpersTest, TheCouriersWalkAsThePartnerFigures) {
  // Sub 21 uses the leaving figure and sub 33 the arriving one. Mode 1 walks from the player to
  // the right edge in both, but the mode for coming to him is 3 with sub 21 and 2 with sub 33.
  struct Case {
    uint8_t Sub, Mode;
    bool Leaving;
    int32_t StartX, TargetX;
  } cases[] = {
      {21, 1, true, 500, kMapWidth},
      {21, 3, true, 900, 500},
      {33, 1, false, 500, kMapWidth},
      {33, 2, false, 900, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "25/" << int(c.Sub) << " mode " << int(c.Mode));
    // Both are emptied for each case, so that the check for the unused figure cannot be met by one
    // left from the case before.
    Me().LeavingFigure.reset();
    Me().ArrivingFigure.reset();
    ASSERT_TRUE(Receive(Figure(c.Sub, kWolf, c.Mode)));
    std::unique_ptr<actors::THuman>& shown = c.Leaving ? Me().LeavingFigure : Me().ArrivingFigure;
    EXPECT_EQ((c.Leaving ? Me().ArrivingFigure : Me().LeavingFigure), nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->MapX, c.StartX);
    EXPECT_EQ(shown->TargetX, c.TargetX);
  }
}

TEST_F(FightHelpersTest, TheFiguresTurnBackOnceAndLeaveByTheRightEdge) {
  // 25/8 mode 2: comes, then walks off to the map's right edge.
  ASSERT_TRUE(Receive(Figure(8, kWolf, 2)));
  // 40 frames cover 432 pixels, enough for the 400 to the player, so the figure has arrived and
  // turned.
  Walk(Me().LeavingFigure, &TPlayer::TickLeavingFigure, 40);
  ASSERT_NE(Me().LeavingFigure, nullptr);
  EXPECT_EQ(Me().LeavingFigure->TargetX, kMapWidth);
  // The turn uses up the mode; with 0 left the next arrival ends the walk instead of turning it
  // again.
  EXPECT_EQ(Me().LeavingFigureMode, 0);
  // From 500 to 3000 are 2500 pixels, and 300 frames allow 3240.
  Walk(Me().LeavingFigure, &TPlayer::TickLeavingFigure, 300);
  EXPECT_EQ(Me().LeavingFigure, nullptr);

  // 25/14 mode 1: leaves, comes back once, and is freed at the player.
  ASSERT_TRUE(Receive(Figure(14, kWolf, 1)));
  ASSERT_NE(Me().ArrivingFigure, nullptr);
  EXPECT_EQ(Me().ArrivingFigure->LookPattern[0], 5);
  EXPECT_EQ(Me().ArrivingFigure->LookPattern[1], 172);
  Walk(Me().ArrivingFigure, &TPlayer::TickArrivingFigure, 230);  // 2500 px: 228 frames
  ASSERT_NE(Me().ArrivingFigure, nullptr);
  // It has reached the edge and is aimed at the player again, rather than being freed there.
  EXPECT_EQ(Me().ArrivingFigure->TargetX, 500);
  // 60 frames are enough for the way back, and this time the arrival frees the figure.
  Walk(Me().ArrivingFigure, &TPlayer::TickArrivingFigure, 60);
  EXPECT_EQ(Me().ArrivingFigure, nullptr);

  // The message has room for 32 bits, NPC numbers only for 16. Such a number is accepted as a
  // message but makes no figure.
  ASSERT_TRUE(Receive(Figure(8, 70000, 2)));
  EXPECT_EQ(Me().LeavingFigure, nullptr) << "an id past 16 bits names no NPC";
}

// The first argument says who is choosing, 1 for the player and 2 for a partner, whose row
// follows. A target counts as taken when somebody else holds it, so nobody is blocked by his own
// choice.
TEST_F(FightHelpersTest, APartnersFightTargetIsTakenByAnyoneButItsOwnRow) {
  Me().SetFightTarget(1, 7, 0);
  Me().SetFightTarget(2, 9, 3);
  Me().SetFightTarget(2, 4, 0);  // row 0 is ignored
  struct Case {
    uint8_t who, value;
    int32_t row;
    bool taken;
  };
  // The player holds 7 and row 3 holds 9. Row 3 may therefore keep 9 while row 4 may not take it,
  // and the player may keep 7. Neither a value of 0 nor a partner row of 0 is ever taken.
  const Case cases[] = {
      {2, 9, 3, false},                    // row 3's own byte
      {2, 9, 4, true},  {2, 7, 4, true},   // the player's byte
      {1, 9, 0, true},  {1, 7, 0, false},  // the player asks only about partners
      {2, 0, 4, false}, {2, 9, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Me().FightTargetTaken(c.who, c.value, c.row), c.taken)
        << int(c.who) << " " << int(c.value) << " " << c.row;
  Me().ClearFightTargets();
  EXPECT_FALSE(Me().FightTargetTaken(2, 9, 4));
}

// After the two message bytes come four bytes of id, at offsets 2 to 5, which puts the mode at 6.
// Mode 1 takes the player's figures, mode 2 those of the partner with that id.
TEST_F(FightHelpersTest, TheSnapshotModeIsReadAtOffsetSix) {
  // Set to 1 to 7 in the order of the snapshot, so a value found at index i should be i + 1.
  Me().Equip215 = 1, Me().Equip216 = 2, Me().Equip210 = 3, Me().Equip211 = 4, Me().Equip214 = 5;
  Me().HpBase = 6, Me().SpBase = 7;
  ASSERT_TRUE(Receive(Bytes({23, 231, 0, 0, 0, 0, 1})));
  // The equip notice's own snapshot, the one it compares with.
  EXPECT_EQ(actors::EquipStatSnapshot()[0], 1);
  EXPECT_EQ(actors::EquipStatSnapshot()[6], 7);
  // The partner is found by this id, not by a row number in the message.
  Me().Followers[2]->Id = 4242;
  Me().Followers[2]->Equip210 = 99;
  ASSERT_TRUE(Receive(net::BodyWriter(23, 231).U32(4242).U8(2).Take()));
  EXPECT_EQ(actors::EquipStatSnapshot()[2], 99);
  // The player's 1 is gone: the whole snapshot is replaced, not just the values the partner has
  // set.
  EXPECT_EQ(actors::EquipStatSnapshot()[0], 0);
  EXPECT_FALSE(Receive(Bytes({23, 231, 0, 0, 0, 0}))) << "no mode byte: the handler faults";
}

// Each level above the base level brings 3 points, spread by the shares of the NPC's row, and each
// attribute stops at a cap.
TEST_F(FightHelpersTest, AnNpcsAttributesAtALevelStayWithinTheirCap) {
  struct Case {
    const char* what;
    uint16_t npc;
    uint8_t kind;
    int32_t level;
    std::array<uint16_t, 5> attrs;  // Attr1..Attr5
  };
  // For the wolf at level 201, 200 levels give 600 points; a fifth of that is 120, and 20 + 120 is
  // 140. At level 9999 the same sum would go far past 602, where it stops.
  const Case cases[] = {
      {"even shares", kWolf, 3, 1, {20, 20, 20, 20, 20}},
      {"200 levels up: 3 points each", kWolf, 3, 201, {140, 140, 140, 140, 140}},
      {"the cap", kWolf, 3, 9999, {602, 602, 602, 602, 602}},
      {"below the base level nothing is negative", kBear, 3, 1, {0, 0, 0, 0, 0}},
      {"the rest goes to the later of equal values", kBear, 3, 5, {0, 0, 3, 0, 0}},
      {"a base sum of 0", kNoStats, 3, 50, {0, 0, 0, 0, 0}},
      {"a player kind is left alone", kWolf, 2, 201, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    actors::THuman npc;
    npc.Id = c.npc;
    npc.Kind = c.kind;
    // Starting from 1 tells an attribute that was set to 0 from one never written, and shows that
    // the player kind is left untouched.
    npc.Stat27 = npc.Stat28 = npc.Stat29 = npc.Stat30 = npc.Stat33 = 1;
    NpcLevelStats(npc, c.level);
    EXPECT_EQ((std::array<uint16_t, 5>{npc.Stat27, npc.Stat28, npc.Stat29, npc.Stat30, npc.Stat33}), c.attrs);
  }
  EXPECT_EQ(AdjustStatValue(1, 3), 1);
  EXPECT_EQ(AdjustStatValue(3, 98), 100);
  EXPECT_EQ(AdjustStatValue(2, 98), 98);
}

// Writes each call as text, kind and row first and then the option, so calls of both sorts can be
// compared in one ordered list.
struct BarLog final : seams::Fight {
  void RefreshFighterRow(uint8_t kind, uint8_t row) override {
    Calls.push_back("row " + std::to_string(kind) + "," + std::to_string(row));
  }
  void SetRowOption(uint8_t kind, uint8_t row, uint8_t option) override {
    Calls.push_back("option " + std::to_string(kind) + "," + std::to_string(row) + "=" + std::to_string(option));
  }
  std::vector<std::string> Calls;
};

// Partners are found by their numbers, not by their rows: numbers 3 and 1 sit
// in rows 2 and 5, row 5 is the main partner, row 7 is gone.
TEST_F(FightHelpersTest, BattleHeadsAndAutoFightRecordsFollowThePartnerNumbers) {
  BarLog bar;
  base::ScopedService<seams::Fight> barScope{bar};
  TPlayer& me = Me();
  // The first entry spells out the tuple type because the list gets its type from it, and the
  // other braces convert to it.
  for (auto [row, number, present] : {std::tuple{2, 3, 1}, {5, 1, 1}, {7, 2, 0}}) {
    me.Followers[static_cast<size_t>(row)]->PartnerNo = static_cast<uint8_t>(number);
    me.Followers[static_cast<size_t>(row)]->Present = static_cast<uint8_t>(present);
    me.PartnerAutoFightSets[static_cast<size_t>(row)].Options[2] = 1;
    // The row is part of the value, 12, 15 and 17, so a result shows which row it was read from.
    me.PartnerAutoFightSets[static_cast<size_t>(row)].StandMode = static_cast<uint8_t>(10 + row);
  }
  me.MainPartnerRow = 5;
  me.AutoFightSet.StandMode = 9;

  me.RefreshBattleHeads();
  // The player comes first, then the main partner, then the other one present, each with its own
  // kind. Row 7 is skipped, and without remote play no option is sent.
  EXPECT_EQ(bar.Calls, (std::vector<std::string>{"row 1,0", "row 4,5", "row 24,2"}));
  bar.Calls.clear();
  me.RemotePlay.Bytes[0] = 1;
  me.RefreshBattleHeads();
  // The player's record has no option box 2 set: no option for his row.
  EXPECT_EQ(bar.Calls, (std::vector<std::string>{"row 1,0", "row 4,5", "option 4,5=15", "row 24,2", "option 24,2=12"}));

  // Number 0 is the player himself; any other is looked up among the partners present. Number 1
  // sits in row 5 and gives 15, number 3 in row 2 and gives 12.
  EXPECT_EQ(me.GetAutoFightSet(0).StandMode, 9);
  EXPECT_EQ(me.GetAutoFightSet(1).StandMode, 15);
  EXPECT_EQ(me.GetAutoFightSet(3).StandMode, 12);
  EXPECT_EQ(me.GetAutoFightSet(2), RecAutoFightSet{}) << "number 2's row is not present";
  // The stand mode is byte 73 of the record's packed form.
  EXPECT_EQ(me.GetAutoFightSet(1).ToBytes()[73], 15);
}

}  // namespace
}  // namespace player
