// The repair and plier windows: which dropped piece each takes for its tool,
// what OK sends, the bag slots they hold and let go (hiding, Cancel, the
// tool vanishing), and the crystal that 23/143 takes out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bag_tools_fixture.h"
#include "crafting/crafting_seams.h"
#include "crafting/tools/plier_form.h"
#include "crafting/tools/repair_form.h"
#include "net/messages/items/item_messages.h"

namespace crafting::test {
namespace {

// Drives the repair window and the plier window over a bag: a tool goes into one slot and a piece
// into another, the tools object opens the window for the tool, and the piece is then dropped on
// it. A window marks the slots it holds as busy, so the tests read those marks next to the
// window's own slot field, where 0 means empty. OK sends the request and lets the piece go while
// the tool stays held. The order matters: open with the tool, drop the piece, press OK.
constexpr uint8_t kToolSlot = 2, kPieceSlot = 5;

// The tools object is reached through a scoped service, so a call on tools_ acts on the two
// windows made here. The destructor drops both windows first, while the bag, the connection and
// the service they work with still exist.
class RepairTest : public BagToolsTest {
 public:
  RepairTest() {
    repair_ = std::make_unique<TKV_RepairForm>();
    pliers_ = std::make_unique<TBQ_plierForm>();
    RegisterPlierHandlers(connect_);
  }
  ~RepairTest() override {
    pliers_.reset();
    repair_.reset();
  }
  // A worn-down piece in the bag slot.
  void PutPiece(uint8_t slot, uint16_t id, uint8_t wear, uint16_t crystal = 0) {
    // Put has to run first, because the wear and the crystal are written onto the thing it leaves
    // in the slot.
    Put(slot, id, 1);
    P().Bag[slot].Wear = wear;
    // The crystal's item id is kept in a signed word, hence the cast; 0 means that no crystal is
    // set in the piece.
    P().Bag[slot].ExtWordB = static_cast<int16_t>(crystal);
  }
  uint8_t Busy(uint8_t slot) { return items::BagBusy(slot); }

  TCraftingTools tools_;
  base::ScopedService<seams::CraftingTools> toolsScope_{tools_};
  std::unique_ptr<TKV_RepairForm> repair_;
  std::unique_ptr<TBQ_plierForm> pliers_;
};

// The notices also pin the order of the checks. A timed sword dropped on the gun tool gets the gun
// notice and not the general one, so the weapon kind is tested before the time limit. The gun tool
// takes a timed gun, while the sword tool refuses a timed sword.
TEST_F(RepairTest, EachToolTakesItsOwnPieces) {
  struct Case {
    const char* What;
    uint16_t Tool, Piece;
    uint8_t Wear;
    const char* Notice;  // nullptr: taken
    int32_t Ms;
  };
  const Case cases[] = {
      {"a worn sword", kRepairTool, kRepairSword, 30, nullptr, 0},
      {"a gun for the sword tool", kRepairTool, kBagGun, 30, "無法修復槍類武器", 1000},
      {"a sword for the gun tool", kGunTool, kRepairSword, 30, "只能修復槍類武器", 1000},
      {"a gun with a time limit for the gun tool", kGunTool, kTimedGun, 30, nullptr, 0},
      {"a sword with a time limit", kRepairTool, kTimedSword, 30, "此物無法放置", 1000},
      {"a timed sword for the gun tool", kGunTool, kTimedSword, 30, "只能修復槍類武器", 1000},
      {"no equipment", kRepairTool, kPotion, 30, "此物無法放置", 1000},
      {"one of the pieces never repaired", kRepairTool, kUnrepairable, 30, "此物無法放置", 1000},
      {"an undamaged piece", kRepairTool, kRepairSword, 0, "此物品不需要修復", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    // LastNotice returns the newest entry, so a refusal left from the case before would make an
    // accepted piece look refused.
    rec_.Notices.clear();
    Put(kToolSlot, c.Tool, 1);
    PutPiece(kPieceSlot, c.Piece, c.Wear);
    tools_.OpenRepairWithTool(kToolSlot);
    ASSERT_TRUE(repair_->Visible);
    EXPECT_EQ(repair_->SkinName, c.Tool == kGunTool ? "Form_Repair_Gun" : "Form_Repair");
    repair_->DropItem(kPieceSlot, c.Piece);
    // A refusal must leave no trace in any of three places: the slot field, the busy mark and the
    // picture. An accepted piece shows in all three.
    EXPECT_EQ(repair_->RepairSlot, c.Notice ? 0 : kPieceSlot);
    EXPECT_EQ(Busy(kPieceSlot), c.Notice ? 0 : kRepairBusy);
    EXPECT_EQ(repair_->RepairImage->ItemId, c.Notice ? 0 : c.Piece);
    EXPECT_EQ(LastNotice(), c.Notice ? B(c.Notice) : std::string());
    if (c.Notice) {
      EXPECT_EQ(Notices().back().Ms, c.Ms);
    }
    repair_->Hide();
  }
}

TEST_F(RepairTest, ADropIsRefusedInAFightOnAHeldSlotAndForAnItemNotCarried) {
  Put(kToolSlot, kRepairTool, 1);
  PutPiece(kPieceSlot, kRepairSword, 30);
  tools_.OpenRepairWithTool(kToolSlot);
  // The id matches what slot 2 holds, so it is the busy mark set by opening the window that causes
  // the refusal.
  repair_->DropItem(kToolSlot, kRepairTool);
  EXPECT_EQ(LastNotice(), B("此物無法放置")) << "the tool's own slot is held";
  rec_.Notices.clear();
  // Slot 5 holds the sword, so this id does not match the slot. Such a drop is ignored without a
  // notice, unlike the refusals around it.
  repair_->DropItem(kPieceSlot, kCloth);
  EXPECT_TRUE(Notices().empty());
  P().FightState = 1;
  repair_->DropItem(kPieceSlot, kRepairSword);
  EXPECT_EQ(LastNotice(), B("戰鬥中不可修復裝備"));
  EXPECT_EQ(repair_->RepairSlot, 0);
}

TEST_F(RepairTest, OkSendsThePieceAndTheToolStaysForTheNext) {
  Put(kToolSlot, kRepairTool, 1);
  PutPiece(kPieceSlot, kRepairSword, 30);
  PutPiece(kPieceSlot + 1, kRepairSword, 60);
  tools_.OpenRepairWithTool(kToolSlot);
  repair_->OkClick();
  EXPECT_TRUE(SentItem(84).empty()) << "an empty slot sends nothing";
  repair_->DropItem(kPieceSlot, kRepairSword);
  repair_->OkClick();
  // The body carries the item id with its low byte first, then the piece's slot 5 and the tool's
  // slot 2.
  EXPECT_EQ(SentItem(84),
            (std::vector<std::string>{Body(84, {kRepairSword & 0xFF, kRepairSword >> 8, kPieceSlot, kToolSlot})}));
  // No answer has been received at this point: the notice, the sound and the emptied slot all
  // follow from pressing OK.
  EXPECT_EQ(LastNotice(), B("鐵劍已修復"));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sound\\wav0152.wav"}));
  EXPECT_EQ(repair_->RepairSlot, 0);
  EXPECT_EQ(Busy(kPieceSlot), 0);
  EXPECT_EQ(Busy(kToolSlot), kRepairBusy);
  repair_->DropItem(kPieceSlot + 1, kRepairSword);
  EXPECT_EQ(repair_->RepairSlot, kPieceSlot + 1) << "the next piece is taken at once";
}

TEST_F(RepairTest, TheHeldSlotsAreLetGoByHidingCancelAnotherToolAndTheToolVanishing) {
  struct Case {
    const char* What;
    std::function<void(RepairTest&)> Act;
    bool Shown;
    // The expected busy marks after the act, in the order in which the slots 2, 5 and 9 are read
    // below.
    std::array<uint8_t, 3> Marks;  // the tool, the piece, the second tool
  };
  const Case cases[] = {
      {"hidden", [](RepairTest& t) { t.repair_->Hide(); }, false, {0, 0, 0}},
      {"cancelled", [](RepairTest& t) { t.repair_->CancelButton->OnClick(); }, false, {0, 0, 0}},
      {"the piece taken back",
       [](RepairTest& t) { t.repair_->RepairImage->OnRightClick(); },
       true,
       {kRepairBusy, 0, 0}},
      {"another tool used", [](RepairTest& t) { t.tools_.OpenRepairWithTool(9); }, true, {0, 0, kRepairBusy}},
      {"every tool window hidden", [](RepairTest& t) { t.tools_.HideRepairWindows(); }, false, {0, 0, 0}},
      {"the tool vanished",
       [](RepairTest& t) {
         // An ASSERT inside a lambda leaves the lambda alone, so the checks after Act still run
         // when the message is not accepted.
         ASSERT_TRUE(t.Receive(net::ItemExpiry{.Place = 1, .Slot = kToolSlot}.Encode()));
         EXPECT_EQ(t.LastNotice(), t.B("修理工具損壞消失了"));
       },
       false,
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    Put(kToolSlot, kRepairTool, 1);
    Put(9, kGunTool, 1);
    PutPiece(kPieceSlot, kRepairSword, 30);
    tools_.OpenRepairWithTool(kToolSlot);
    repair_->DropItem(kPieceSlot, kRepairSword);
    // Without this check a piece that was never taken would pass as one that had been let go.
    ASSERT_EQ(Busy(kPieceSlot), kRepairBusy);
    c.Act(*this);
    EXPECT_EQ(repair_->Visible != 0, c.Shown);
    EXPECT_EQ((std::array<uint8_t, 3>{Busy(kToolSlot), Busy(kPieceSlot), Busy(9)}), c.Marks);
  }
}

TEST_F(RepairTest, TheToolWindowsStandBesideTheRoleWindowAndAToolOpensThemFromTheBag) {
  Put(kToolSlot, kRepairTool, 1);
  Put(3, kLowPliers, 1);
  // The tool window takes its place from the role window when it opens, so the role window is
  // moved before each use. At X 300 the tool window fits on the left and ends where the role
  // window begins.
  role_->X = 300, role_->Y = 40;
  I().Things.UseItem(kToolSlot, 1, 0, 0, false);
  ASSERT_TRUE(repair_->Visible) << "a tool of type 130 opens the repair window";
  EXPECT_EQ(repair_->X, 300 - repair_->W);
  EXPECT_EQ(repair_->Y, 40);
  role_->X = 100;
  I().Things.UseItem(3, 1, 0, 0, false);
  ASSERT_TRUE(pliers_->Visible);
  EXPECT_EQ(pliers_->X, 100 + role_->W) << "no room on the left: the right";
  EXPECT_EQ(pliers_->PlierKind, 2);
  EXPECT_EQ(Busy(3), kDismantleBusy);
}

// ---- the pliers --------------------------------------------------------------

TEST_F(RepairTest, PliersTakeCrystalsUpToTheirLevel) {
  struct Case {
    const char* What;
    uint16_t Pliers;
    uint16_t Crystal;
    const char* DropNotice;  // nullptr: taken
    std::vector<std::string> Sent;
    bool KeepsFirst;  // the piece held before stays
  };
  // The two refusals differ in what they do to the piece already held in slot 8. A blade without a
  // crystal is turned away before slot 8 is touched, so OK still sends 8. A crystal above the
  // pliers' level is refused after slot 8 was let go, so the window is empty and OK sends nothing.
  const Case cases[] = {
      {"34152 at level 26", kPliers, kCrystal26, nullptr, {Body(86, {kPieceSlot, kToolSlot, 1})}, false},
      {"34155 at level 25", kLowPliers, kCrystal25, nullptr, {Body(86, {kPieceSlot, kToolSlot, 2})}, false},
      {"34155 at level 26: the piece before is let go all the same",
       kLowPliers,
       kCrystal26,
       "無法拆卸高等魔晶石",
       {},
       false},
      {"no crystal", kPliers, 0, "此物品不需拆卸", {Body(86, {8, kToolSlot, 1})}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    Sent().clear();
    rec_.Notices.clear();
    Put(kToolSlot, c.Pliers, 1);
    PutPiece(kPieceSlot, kBagBlade, 0, c.Crystal);
    PutPiece(8, kRepairSword, 0, kCrystal25);
    // The second argument is the kind of pliers, which comes back as the last byte of the request.
    tools_.OpenPlierWith(kToolSlot, c.Pliers == kPliers ? 1 : 2);
    pliers_->DropItem(8, kRepairSword);
    ASSERT_EQ(Busy(8), kDismantleBusy);
    pliers_->DropItem(kPieceSlot, kBagBlade);
    EXPECT_EQ(Busy(8), c.KeepsFirst ? kDismantleBusy : 0);
    EXPECT_EQ(LastNotice(), c.DropNotice ? B(c.DropNotice) : std::string());
    EXPECT_EQ(pliers_->TargetSlot, c.KeepsFirst ? 8 : c.DropNotice ? 0 : kPieceSlot);
    EXPECT_EQ(Busy(kPieceSlot), c.DropNotice ? 0 : kDismantleBusy);
    pliers_->OkClick();
    EXPECT_EQ(SentItem(86), c.Sent);
    EXPECT_EQ(Busy(kPieceSlot), 0);
    EXPECT_EQ(Busy(kToolSlot), kDismantleBusy) << "the pliers stay chosen";
    pliers_->Hide();
    EXPECT_EQ(Busy(kToolSlot), 0);
    EXPECT_EQ(pliers_->PlierKind, 0);
  }
}

TEST_F(RepairTest, PliersRefuseAtOkWhatChangedAndNeedACellForTheCrystal) {
  Put(kToolSlot, kLowPliers, 1);
  PutPiece(kPieceSlot, kBagBlade, 0, kCrystal25);
  tools_.OpenPlierWith(kToolSlot, 2);
  pliers_->DropItem(kPieceSlot, kBagBlade);
  // The bag is changed behind the window's back. OK must read the piece again and not trust what
  // was checked at the drop.
  P().Bag[kPieceSlot].ExtWordB = kCrystal26;
  pliers_->OkClick();
  EXPECT_EQ(LastNotice(), B("無法拆卸高等魔晶石"));
  EXPECT_EQ(pliers_->TargetSlot, kPieceSlot) << "a refusal keeps the piece";
  P().Bag[kPieceSlot].ExtWordB = 0;
  pliers_->OkClick();
  EXPECT_EQ(LastNotice(), B("無鑲嵌的武器或裝備"));
  P().Bag[kPieceSlot].ExtWordB = kCrystal25;
  // Fills the free cells of the bag, slots 1 to 50, and skips the pliers and the blade because
  // they already hold an item.
  for (int32_t s = 1; s <= 50; ++s)
    if (P().Bag[s].ItemId == 0) Put(s, kPotion, 50);
  pliers_->OkClick();
  EXPECT_EQ(LastNotice(), B("最少要空出一格物品欄才可以使用"));
  EXPECT_TRUE(SentItem(86).empty());
  EXPECT_EQ(pliers_->TargetSlot, 0) << "emptied all the same";
  EXPECT_EQ(Busy(kPieceSlot), 0);
  // One sound after three presses of OK: the two refusals that kept the piece are silent, and the
  // press that emptied the window plays it.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sound\\wav0152.wav"}));
}

TEST_F(RepairTest, TheAnswerTakesTheCrystalOutOfTheCarriedPieceOnly) {
  struct Case {
    const char* What;
    std::string Body;
    bool Faults;
    uint16_t Crystal;
    uint8_t Wear;
  };
  // The third number says where the piece is, 1 for the bag and 2 for worn; then come the slot and
  // the new wear of 40. Bag slots run from 1 to 50, so 0 and 51 are the nearest values outside,
  // and both must leave crystal 25 and wear 7 as they were.
  const Case cases[] = {
      {"the carried piece", net::DurabilityUpdate{143, 0, 1, kPieceSlot, 40, 0}.Encode(), false, 0, 40},
      {"a worn piece keeps the bag's crystal", net::DurabilityUpdate{143, 0, 2, kPieceSlot, 40, 0}.Encode(), false,
       kCrystal25, 7},
      {"bag slot 0", net::DurabilityUpdate{143, 0, 1, 0, 40, 0}.Encode(), true, kCrystal25, 7},
      {"bag slot 51", net::DurabilityUpdate{143, 0, 1, 51, 40, 0}.Encode(), true, kCrystal25, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    rec_.Notices.clear();
    PutPiece(kPieceSlot, kBagBlade, 7, kCrystal25);
    P().MainEquip[kPieceSlot] = {};
    EXPECT_EQ(static_cast<bool>(Receive(c.Body)), !c.Faults);
    EXPECT_EQ(P().Bag[kPieceSlot].ExtWordB, c.Crystal);
    EXPECT_EQ(P().Bag[kPieceSlot].Wear, c.Wear);
    EXPECT_EQ(LastNotice(), c.Faults ? std::string() : B("長劍已拆卸"));
  }
}

}  // namespace
}  // namespace crafting::test
