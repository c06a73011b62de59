// The events of a running fight (group 53, 11/1, 11/3, 11/11, 11/16..18)
// through the registered handlers.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/big5_text.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_messages.h"
#include "round_fixture.h"
#include "testkit/bytes.h"
#include "testkit/talk_boxes.h"

namespace fight_tests {
namespace {

class FightEvents : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    LoadSkills({{.Id = 3001, .Byte52 = 172}, {.Id = 3002, .Byte52 = 55}, {.Id = 3003, .Byte52 = 9, .Byte106 = 4}});
  }
  void Status(uint8_t slot, uint16_t skill, std::optional<uint8_t> sub = std::nullopt) {
    net::FightEvent e;
    e.Sub = 1;
    e.Cell = {kMonCol, kMonRow};
    e.Kind = slot;
    e.Value = skill;
    e.SubSlot = sub;
    Receive(e.Encode());
  }
  void Cell(uint8_t sub, uint8_t col, uint8_t row) {
    net::FightEvent e;
    e.Sub = sub;
    e.Cell = {col, row};
    Receive(e.Encode());
  }
  testkit::TalkBoxes boxes;
};

TEST_F(FightEvents, Statuses172And55CancelEachOther) {
  fight::TFightHum& m = Monster();
  Status(5, 3002, 7);
  EXPECT_EQ(m.SubSlots[7].Kind, 55);
  EXPECT_EQ(m.Combination, 1);
  Status(3, 3001);
  EXPECT_EQ(m.SubSlots[7].Kind, 0) << "172 takes the 55 away";
  EXPECT_EQ(m.Statuses[3].Kind, 0) << "and is not set itself";
  EXPECT_EQ(m.Combination, 0);
  Status(3, 3001);
  EXPECT_EQ(m.Statuses[3].Kind, 172);
  EXPECT_EQ(m.Combination, 2);
  Status(5, 3002, 2);
  EXPECT_EQ(m.Statuses[3].Kind, 0) << "55 takes the 172 away";
  EXPECT_EQ(m.SubSlots[2].Kind, 0) << "and stores nothing";
}

TEST_F(FightEvents, StatusSlotsOutsideTheirRangeChangeNothing) {
  fight::TFightHum& m = Monster();
  struct Case {
    const char* what;
    uint8_t slot;
    std::optional<uint8_t> sub;
  };
  for (const Case& c : {Case{"slot 0", 0, std::nullopt}, Case{"slot 9", 9, std::nullopt},
                        Case{"sub-slot 9", 5, uint8_t{9}}, Case{"no sub-slot", 5, std::nullopt}}) {
    SCOPED_TRACE(c.what);
    Status(c.slot, 3002, c.sub);
    for (const auto& s : m.Statuses) EXPECT_EQ(s.Kind, 0);
    for (const auto& s : m.SubSlots) EXPECT_EQ(s.Kind, 0);
  }
  Status(1, 3003);
  EXPECT_EQ(m.Statuses[1].Kind, 9);
  EXPECT_EQ(m.ChangedFigure, 4) << "the skill's figure byte";
  Status(1, 0);
  EXPECT_EQ(m.Statuses[1].Kind, 0);
  EXPECT_EQ(m.PendingPose, 255);
}

TEST_F(FightEvents, EachDeathOfASide2FighterCounts) {
  Cell(3, kMonCol, kMonRow);
  Cell(3, kMonCol, kMonRow);
  Cell(3, kOwnCol, kOwnRow);
  Cell(3, 30, 30);  // an empty cell
  EXPECT_EQ(Field().EndState.DeadCountSide2, 2);
  EXPECT_EQ(Monster().EffectMode, 7);
  EXPECT_EQ(Monster().Dead, 1);
}

// The player's own main partner falling is kept for its redeploy, which the
// end of the fight sends as 19/1; anyone else's fall is not.
TEST_F(FightEvents, TheOwnMainPartnerFallingIsSentBackWhenTheFightEnds) {
  struct Case {
    const char* what;
    uint32_t owner, mainPartner;
    uint32_t kept;
  };
  for (const Case& c :
       {Case{"the own main partner", kOwnId, kOther, kOther}, Case{"another player's partner", 777, kOther, 0},
        Case{"an own partner that is not the main one", kOwnId, 4242, 0}}) {
    SCOPED_TRACE(c.what);
    Player().MainPartnerId = c.mainPartner;
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(4, kOther, kOtherCol, kOtherRow, 1)}));
    At(kOtherCol, kOtherRow).OwnerId = c.owner;
    recorder.Sent.clear();
    Cell(3, kOtherCol, kOtherRow);
    EXPECT_EQ(Field().RedeployPartner, c.kept);
    EXPECT_EQ(Field().EndState.DeadCountSide2, 0) << "a side-1 fall is not counted";
    manager->FightEnd();
    const std::string redeploy = std::string("\x13\x01", 2) + std::string(reinterpret_cast<const char*>(&kOther), 4);
    EXPECT_EQ(recorder.Sent, c.kept ? std::vector<std::string>{redeploy} : std::vector<std::string>{});
  }
}

// The own role's fall shows the failure notice of side 2 (to the condition
// reader). A fallen role's chat line belongs to a castle siege, and none runs
// until the castle manager is built.
TEST_F(FightEvents, AFallenRoleShowsTheFailureNoticeAndOutsideASiegeNoChatLine) {
  constexpr uint32_t kAlly = 7301, kFoe = 7302;
  struct Case {
    const char* what;
    uint8_t col, row;
    bool notice;
  };
  for (const Case& c : {Case{"the own role", kOwnCol, kOwnRow, true}, Case{"a monster", kMonCol, kMonRow, false},
                        Case{"an ally", 6, 44, false}, Case{"a foe", 12, 20, false}}) {
    SCOPED_TRACE(c.what);
    Player().SceneNo = 301;
    Player().CornerNoticeOn = 0, Player().CornerNoticePic = -1;
    for (const auto& [id, name] : {std::pair{kAlly, "ally"}, std::pair{kFoe, "foe"}}) {
      const int32_t slot = people.FindOrFreeSlot(static_cast<int32_t>(id));
      people.EnsurePlayer(slot).Kind = 2;
      people.Player(slot)->Name = name;
      people.SetPlayerId(slot, static_cast<int32_t>(id));
    }
    people.UpdateCount();
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(6, kMonster, kMonCol, kMonRow, 2),
                     Record(2, kAlly, 6, 44, 1), Record(2, kFoe, 12, 20, 2)}));
    Field().WinTexts = {"w"};
    Field().LoseTexts = {"l"};
    Field().ConditionNotices = 1;
    manager->TalkReaderId = kOwnId;
    Field().MissionFailPic = 17;
    recorder.Lines.clear();
    Cell(3, c.col, c.row);
    EXPECT_EQ(Player().CornerNoticeOn != 0 ? Player().CornerNoticePic : 0, c.notice ? 17 : 0) << "the corner notice";
    EXPECT_TRUE(recorder.Lines.empty());
  }
}

TEST_F(FightEvents, SkillCellsNeedASourceInsideTheGrid) {
  net::FightEvent e;
  e.Sub = 4;
  e.Value = 3001;
  e.Cells = {{11, 12}, {60, 12}};
  e.Cell = {0, kMonRow};
  Receive(e.Encode());
  e.Cell = {kMonCol, kMonRow};
  Receive(e.Encode());
  ASSERT_EQ(Monster().MarkedCells.size(), 1u) << "the pair outside the grid is left out";
  EXPECT_EQ(Monster().MarkedCells[0].X, 11);
  EXPECT_EQ(Monster().MarkedCells[0].Skill, 3001);
}

TEST_F(FightEvents, SupportersShout) {
  LoadSkills({});
  net::HelpersJoin join;
  join.Sub = 6;
  for (uint8_t mode : {1, 2}) {
    join.Kind = mode;
    join.AllyId = 0;
    Receive(join.Encode());
  }
  join.Kind = 1;
  join.AllyId = kOwnId;
  join.AllyKind = 2;
  Receive(join.Encode());
  // The supporter's face speaks them in the dialogue box, not as notices.
  EXPECT_EQ(boxes.Talk.Shown,
            (std::vector<std::string>{base::Big5Text("想嬴,沒那麼容易"), base::Big5Text("想嬴,沒那麼容易"),
                                      "me" + base::Big5Text(",我來幫你")}));
  EXPECT_TRUE(recorder.Notices.empty());
}

// 11/16/1 turns a fighter with a robot into its robot form, which its figure
// then shows while the player fights; 11/16/2 turns it back.
TEST_F(FightEvents, TheFormChangeShowsAndRestoresTheRobotForm) {
  struct FightingWorld final : TablesWorld {
    actors::TSpritePerson* Local = nullptr;
    actors::TSpritePerson* LocalPlayer() override { return Local; }
  } fighting;
  fighting.Local = &Me();
  actors::SetSpriteWorld(&fighting);
  Me().FightState = 1;
  fight::TFightHum* own = Field().Fighter(SlotOf(kOwnCol, kOwnRow));
  ASSERT_NE(own, nullptr);
  own->ExtraEquip[12].ItemId = 50001;
  ASSERT_FALSE(own->ShowsRobotForm());
  for (const uint8_t kind : {1, 2}) {
    Receive(net::FightCellEffect{16, kind, kOwnCol, kOwnRow}.Encode());
    EXPECT_EQ(own->RobotForm, kind == 1 ? 1 : 0);
    EXPECT_EQ(own->ShowsRobotForm(), kind == 1) << int(kind);
  }
  actors::SetSpriteWorld(&world);
}

TEST_F(FightEvents, AFighterMovesToItsNewCell) {
  net::FightEvent e;
  e.Sub = 7;
  e.Cell = {kMonCol, kMonRow};
  e.Cells = {{14, 20}};
  const uint8_t slot = SlotOf(kMonCol, kMonRow);
  Receive(e.Encode());
  EXPECT_EQ(SlotOf(14, 20), slot);
  EXPECT_EQ(SlotOf(kMonCol, kMonRow), 0);
  EXPECT_EQ(Field().Fighter(slot)->MapX, Field().CellScreenPoint(14, 20).X);
}

TEST_F(FightEvents, JoinRefusalsAndEscapesAreShown) {
  for (uint8_t code : {1, 5}) Receive(net::FightByte{3, code}.Encode());
  Receive(net::FightId{11, kOwnId}.Encode());
  Receive(net::FightId{11, 999}.Encode());
  // The escape goes to the second notice box.
  const std::vector<std::pair<std::string, int32_t>> refused = {{base::Big5Text("人數己滿無法參戰"), 1000}};
  const std::vector<std::pair<std::string, int32_t>> escaped = {{"me" + base::Big5Text("逃離棄權"), 2000}};
  EXPECT_EQ(recorder.Notices, refused);
  EXPECT_EQ(recorder.SecondNotices, escaped);
}

TEST_F(FightEvents, ALeavingFighterPlaysSpecialMotion258WhenSide1HasWon) {
  struct Case {
    uint8_t winner, col, row;
    uint16_t code;
  };
  for (const Case& c : {Case{0, kOtherCol, kOtherRow, 39}, Case{1, kMonCol, kMonRow, 258}}) {
    SCOPED_TRACE(c.code);
    Field().WinnerSide = c.winner;
    Field().FieldMode = 2;  // without a win: the leave motion, not a walk out
    const uint8_t slot = SlotOf(c.col, c.row);
    Receive(net::FightCell{1, c.col, c.row, 0}.Encode());
    EXPECT_EQ(Field().Attacks[slot]->ActionCode, c.code);
  }
}

// When side 1 has won, the fight has ended for the player himself: his own
// role rises out (its end ends the fight here) instead of the leave motion.
TEST_F(FightEvents, ThePlayersOwnRoleRisesOutWhenSide1HasWon) {
  Field().WinnerSide = 1;
  fight::TFightHum& own = Own();
  ASSERT_EQ(own.Kind, 1);
  Receive(net::FightCell{1, kOwnCol, kOwnRow, 0}.Encode());
  EXPECT_EQ(own.EffectMode, 7);
  EXPECT_NE(Field().Attacks[own.Slot]->ActionCode, 258);
  EXPECT_EQ(own.Trail[1].Y, own.Trail[0].Y) << "the rise starts at its cell";
}

// With the field's leave style: 1 walks a fighter with HP out to its exit
// cell and takes one without HP off at once, another nonzero style plays the
// leave motion, and 0 walks out the fighters drawn in their own figure, the
// player's own role showing "S10174" first when its escape effect is on.
class LeavingFighters : public WithFieldPictures<FightEvents> {};

TEST_F(LeavingFighters, FollowTheLeaveStyle) {
  struct Case {
    const char* what;
    uint8_t style;
    bool own, noHp, escapeEffect;
    uint16_t code;  // 0: off the field at once; kWalksOut: walks to its exit
    bool effect;
  };
  constexpr uint16_t kWalksOut = 1;
  for (const Case& c : {Case{"style 1 with HP walks out", 1, false, false, false, kWalksOut, false},
                        Case{"style 1 without HP leaves at once", 1, false, true, false, 0, false},
                        Case{"style 2 plays the leave motion", 2, false, false, false, 39, false},
                        Case{"style 0: the own role with its escape effect", 0, true, false, true, kWalksOut, true},
                        Case{"style 0: the escape effect is off", 0, true, false, false, kWalksOut, false},
                        Case{"style 0: the effect is the own role's only", 0, false, false, true, kWalksOut, false}}) {
    SCOPED_TRACE(c.what);
    Player().EscapeEffectOn = c.escapeEffect;
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(6, kOther, kOtherCol, kOtherRow, 2)}));
    Receive(testkit::Bytes({net::MsgFight, 249, c.style}));  // how leavers leave
    const uint8_t col = c.own ? kOwnCol : kOtherCol, row = c.own ? kOwnRow : kOtherRow;
    const uint8_t slot = SlotOf(col, row);
    fight::TFightHum& f = *Field().Fighter(slot);
    if (c.noHp) f.Hp = 0;
    Receive(net::FightCell{1, col, row, 0}.Encode());
    if (c.code == 0) {
      EXPECT_EQ(SlotOf(col, row), 0) << "off the field";
      continue;
    }
    if (c.code == kWalksOut) {
      EXPECT_NE(Field().Attacks[slot]->ActionCode, 39);
      EXPECT_EQ(f.NoCommand, 1) << "walks to its exit and leaves there";
      EXPECT_EQ(f.Walking, 1);
    } else {
      EXPECT_EQ(Field().Attacks[slot]->ActionCode, c.code);
    }
    EXPECT_EQ(f.EscapeEffect, c.effect ? 1 : 0);
    EXPECT_EQ(f.EffectLight && f.EffectLight->Prefix == "S10174", c.effect);
  }
}

// A fighter leaving visibly turns the manager's return fade of kind 16 into
// 2; one leaving after side 1 won keeps it.
TEST_F(LeavingFighters, AVisibleLeaveTurnsTheFadeOf16Into2) {
  for (const uint8_t winner : {0, 1}) {
    SCOPED_TRACE(int(winner));
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(6, kOther, kOtherCol, kOtherRow, 2)}));
    Field().FieldMode = 2;
    Field().WinnerSide = winner;
    manager->ReturnTransition = 16;
    Receive(net::FightCell{1, kOtherCol, kOtherRow, 0}.Encode());
    EXPECT_EQ(manager->ReturnTransition, winner == 1 ? 16 : 2);
  }
}

TEST_F(FightEvents, ClearingALeaveTakesTheLeaverOffEvenWhenCutShort) {
  Field().FieldMode = 2;  // the leave motion, not a walk out
  const uint8_t slot = SlotOf(kOtherCol, kOtherRow);
  Receive(net::FightCell{1, kOtherCol, kOtherRow, 0}.Encode());
  Field().Attacks[slot]->StartAction(160, SlotOf(kMonCol, kMonRow));
  EXPECT_FALSE(Field().Fighter(slot)->Used) << "the leave was cut short by a dodge, and still the fighter left";
  EXPECT_EQ(SlotOf(kOtherCol, kOtherRow), 0);
  EXPECT_TRUE(Monster().Used) << "nobody else is taken off";
}

TEST_F(FightEvents, ExperienceShowsOverTheFighterForTwoSeconds) {
  Receive(net::FightCell{18, kMonCol, kMonRow, 1234}.Encode());
  EXPECT_EQ(Monster().ExpValue, 1234);
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  const auto shown = [&] {
    texts.clear();
    Field().DrawFighterInfos();
    return std::count_if(texts.begin(), texts.end(), [&](const media::TTextOutCall& t) {
      return t.Text == "Exp:1234" && t.X == Monster().ScreenX - 20 && t.Y == Monster().ScreenY - 78 &&
             t.TextColor == 255 && t.Effect == 2;
    });
  };
  EXPECT_EQ(shown(), 1);
  clock.Advance(1999);
  EXPECT_EQ(shown(), 1);
  clock.Advance(1);
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(Monster().ExpShown, 0);
  media::SetTextOutHook({});
}

}  // namespace
}  // namespace fight_tests
