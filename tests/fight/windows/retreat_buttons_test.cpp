// The army retreat buttons in a siege fight: the menu at the mouse, the two
// retreat orders byte for byte through the protocol object, the notices that
// mark soldiers (90/26..28) and refuse a second order, and short notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "command_fixture.h"
#include "fight/windows/retreat_buttons.h"
#include "widgets/buttons/button.h"

namespace fight_tests {
namespace {

// ArmyKind gives 11535 the kind 5, while 11600 belongs to no listed army and gets kind 0.
constexpr uint32_t kArcher = 11535, kOddSoldier = 11600, kOtherOwner = 9009;

// Apart from their cells, the last three soldiers each differ from the two archers in one
// property: odd in its id, foreign in its owner, enemy in its side. A notice that selects by the
// wrong property therefore shows as a wrong slot in Marked().
class RetreatButtons : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    fight::SetFightManage(manager.get());
    Field().FightKind = 12;  // a siege fight
    // Two archers and one odd soldier of the player, an archer of another
    // owner and one of the other side.
    archerA = Soldier(20, kArcher, kOwnId, 1, 20, 60);
    archerB = Soldier(21, kArcher, kOwnId, 1, 22, 60);
    odd = Soldier(22, kOddSoldier, kOwnId, 1, 24, 60);
    foreign = Soldier(23, kArcher, kOtherOwner, 1, 26, 60);
    enemy = Soldier(24, kArcher, kOwnId, 2, 28, 60);
    buttons = std::make_unique<fight::THJ_SoldierRetreatBtnAry>();
  }
  void TearDown() override {
    // The reverse of SetUp: the buttons are destroyed while the fight manager is still set, and
    // the global pointer is cleared before the base fixture tears down.
    buttons.reset();
    fight::SetFightManage(nullptr);
    CommandFixture::TearDown();
  }
  // Fills the fighter's record directly instead of going through a server message, and returns the
  // slot so that the caller can keep it.
  uint8_t Soldier(uint8_t slot, uint32_t id, uint32_t owner, uint8_t side, uint8_t col, uint8_t row) {
    fight::TFightHum& f = *Field().Fighter(slot);
    f.Used = 1, f.Slot = slot, f.Kind = 7;
    f.Id = static_cast<int32_t>(id);
    f.OwnerId = owner, f.Side = side;
    f.CellX = col, f.CellY = row;
    // Notices and orders name a soldier by cell, not by slot, so the fighter is also placed on the
    // field at the cell written into its record.
    Field().PlaceFighter(f, col, row);
    return slot;
  }
  // A notice body: 90, sub, the soldier's cell.
  void Notice(uint8_t sub, uint8_t slot) {
    const fight::TFightHum& f = *Field().Fighter(slot);
    Receive(Bytes({90, sub, f.CellX, f.CellY}));
  }
  // Returns each notice as text/milliseconds, such as a text followed by /2000, and empties the
  // recorder, so the next call sees just what came after this one.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& [text, ms] : recorder.Notices) out.push_back(text + "/" + std::to_string(ms));
    recorder.Notices.clear();
    return out;
  }
  // Slots count from 1 to 100 and are collected in rising order, so expected lists must be in slot
  // order too.
  std::vector<uint8_t> Marked() {
    std::vector<uint8_t> out;
    for (uint8_t s = 1; s <= 100; ++s)
      if (buttons->RetreatMarks[s]) out.push_back(s);
    return out;
  }

  std::unique_ptr<fight::THJ_SoldierRetreatBtnAry> buttons;
  uint8_t archerA = 0, archerB = 0, odd = 0, foreign = 0, enemy = 0;
};

TEST(ArmyKinds, ByTheSoldiersId) {
  struct Case {
    int32_t id;
    uint8_t kind;
  };
  // The kind is not simply the id minus 11527: 11528 to 11531 give 1 to 4, but 11532 gives 0 and
  // 11535 gives 5.
  for (const Case& c : {Case{11528, 1}, Case{11529, 2}, Case{11530, 3}, Case{11531, 4}, Case{11535, 5}, Case{11532, 0},
                        Case{11527, 0}, Case{0, 0}})
    EXPECT_EQ(fight::ArmyKind(c.id), c.kind) << c.id;
}

TEST_F(RetreatButtons, TheMenuOpensAtTheMouseWithoutItsRetreatAllButton) {
  world.Pointer = {300, 200};
  // 0 and 101 lie just outside the slots 1 to 100 and must leave the menu closed.
  buttons->OpenFor(0);
  buttons->OpenFor(101);
  EXPECT_FALSE(buttons->Visible);
  buttons->OpenFor(archerA);
  EXPECT_TRUE(buttons->Visible);
  EXPECT_EQ((TPoint{buttons->X, buttons->Y}), (TPoint{300, 200}));
  EXPECT_EQ(buttons->Soldier, archerA);
  EXPECT_FALSE(buttons->RetreatAll->Visible);
  EXPECT_EQ(buttons->RetreatOne->Hint, base::Big5Text("個別撤退"));
  EXPECT_EQ(buttons->Tactic->Y, 50);
  EXPECT_EQ(buttons->Cancel->Y, 75);
  buttons->Cancel->PerformClick();
  EXPECT_FALSE(buttons->Visible);
}

TEST_F(RetreatButtons, OrdersSendTheSoldiersCellUntilANoticeMarksIt) {
  world.Pointer = {10, 10};
  struct Step {
    const char* what;
    uint8_t slot;
    bool army;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  // Both orders carry the cell of the soldier the menu was opened for: archerA at column 20, row
  // 60 gives 90, 15, 20, 60. The army order changes the second byte to 16 and names neither the
  // kind nor the other soldiers.
  const std::vector<Step> steps = {
      {"one soldier", archerA, false, {Bytes({90, 15, 20, 60})}, {}},
      {"again before the server answers: sent again", archerA, false, {Bytes({90, 15, 20, 60})}, {}},
      {"its army", archerB, true, {Bytes({90, 16, 22, 60})}, {}},
      {"an unlisted soldier's army (kind 0)", odd, true, {Bytes({90, 16, 24, 60})}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // A click hides the menu, so each step opens it again.
    buttons->OpenFor(s.slot);
    (s.army ? buttons->RetreatArmy : buttons->RetreatOne)->PerformClick();
    EXPECT_FALSE(buttons->Visible);
    EXPECT_EQ(TakeSent(), s.sent);
    EXPECT_EQ(Notices(), s.notices);
  }
  EXPECT_TRUE(Marked().empty()) << "the client marks nothing itself";
  // The server's notices mark; the orders then refuse with their notices.
  Notice(26, archerA);
  EXPECT_EQ(Marked(), std::vector<uint8_t>{archerA});
  buttons->OpenFor(archerA);
  buttons->RetreatOne->PerformClick();
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{base::Big5Text("此士兵已設定撤退") + "/2000"});
  Notice(27, archerB);
  // The notice names archerB's cell alone. The odd soldier, the other owner's archer and the one
  // on side 2 stay unmarked.
  EXPECT_EQ(Marked(), (std::vector<uint8_t>{archerA, archerB})) << "same id, side and owner";
  // ArmyMarks is indexed by army kind, and the archers' id 11535 is kind 5.
  EXPECT_EQ(buttons->ArmyMarks[5], 1);
  buttons->OpenFor(archerA);
  // The refusal goes by the kind's mark: archerA's army order is refused although the notice named
  // archerB.
  buttons->RetreatArmy->PerformClick();
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{base::Big5Text("此軍種已設定撤退") + "/2000"});
}

TEST_F(RetreatButtons, TheAllNoticeMarksThePlayersSiegeObjects) {
  // The two cell bytes are zero because this notice concerns no single soldier, but they must be
  // there: a shorter body is malformed.
  Receive(Bytes({90, 28, 0, 0}));
  EXPECT_EQ(buttons->AllRetreat, 1);
  // Unlike the army notice, this one takes in the soldier of side 2, since he has the player's
  // owner id. The other owner's archer is still left out.
  EXPECT_EQ(Marked(), (std::vector<uint8_t>{archerA, archerB, odd, enemy}));
  // Outside a siege fight nothing is a siege object.
  buttons->Reset();
  // The marks were cleared just before, so those of the first notice cannot be mistaken for new
  // ones.
  Field().FightKind = 1;
  Receive(Bytes({90, 28, 0, 0}));
  EXPECT_TRUE(Marked().empty());
}

TEST_F(RetreatButtons, ShortNoticesAreMalformedAndMarkNothing) {
  // The bodies lack both cell bytes or the second one; 90, 27, 20 has archerA's column but no row.
  for (const std::string& body : {Bytes({90, 26}), Bytes({90, 27, 20}), Bytes({90, 28, 1})}) {
    EXPECT_FALSE(Connect().DispatchMsg(body));
  }
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(buttons->AllRetreat, 0);
  // A cell without a soldier marks nothing either.
  Receive(Bytes({90, 26, 1, 1}));
  EXPECT_TRUE(Marked().empty());
}

TEST_F(RetreatButtons, WithoutAFightFieldClicksOnlyHideAndTheMarksEndWithTheField) {
  // A mark and an open menu are both set up first, so that the end of the fight has something to
  // clear and to hide.
  Notice(26, archerA);
  buttons->OpenFor(archerB);
  ASSERT_TRUE(buttons->Visible);
  manager->FightEnd();
  EXPECT_FALSE(buttons->Visible) << "hidden when the field goes";
  EXPECT_TRUE(Marked().empty()) << "cleared when the field goes";
  buttons->RetreatOne->PerformClick();
  EXPECT_TRUE(TakeSent().empty());
  // Show is called with no field present; after the Paint that follows, the menu must be hidden
  // again.
  buttons->Show();
  buttons->Paint();
  EXPECT_FALSE(buttons->Visible) << "no field: the menu hides itself";
}

// The town tactics window asks the field which troop kinds of the player's
// city stand on it, by the kind's fighter NPC.
TEST_F(RetreatButtons, TheFieldNamesThePlayersTroopsOnItByTheirNpc) {
  EXPECT_TRUE(Field().OwnTroopOnField(kArcher));
  EXPECT_TRUE(Field().OwnTroopOnField(kOddSoldier));
  EXPECT_FALSE(Field().OwnTroopOnField(11528)) << "no soldier of that NPC";
  Soldier(25, 11528, kOtherOwner, 1, 30, 60);
  EXPECT_FALSE(Field().OwnTroopOnField(11528)) << "another owner's soldier";
  // The id, owner and cell stay in the record, so the answer has to depend on Used and not on the
  // id alone.
  Field().Fighter(odd)->Used = 0;
  EXPECT_FALSE(Field().OwnTroopOnField(kOddSoldier)) << "a slot left empty";
  // Comes last because it turns the answer false even for the archers, who are still on the field.
  Field().FightKind = 1;
  EXPECT_FALSE(Field().OwnTroopOnField(kArcher)) << "no city fight";
}

}  // namespace
}  // namespace fight_tests
