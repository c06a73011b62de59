// Vehicle repair: which bag items the slot takes, the checks of OK and of
// the confirmation, the points that must cover the cost, and the server's
// five answers with the slots they may touch.
#include "crafting/tools/fix_traffic_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "../../items/items_fixture.h"
#include "crafting/crafting_entry.h"
#include "items/bag/bag_busy.h"
#include "items/role_window/role_window.h"
#include "net/messages/player/pose_options_messages.h"
#include "testkit/bytes.h"

namespace crafting {
namespace {

using testkit::Bytes;

// kCart is the one id here that the constructor does not add to the table, since FixtureItems
// already carries it. The kinds named beside the ids decide both the cost and whether DropVehicle
// takes the item.
enum : uint16_t {
  kSled = 48007,     // kind 1: 4 points
  kCart = 48002,     // kind 8: 5 points (the fixture's vehicle)
  kBoat = 48013,     // kind 13: 25 points
  kBalloon = 48008,  // kind 2
  kKite = 48010,     // kind 4
  kKite2 = 48016,    // kind 4
  kRaft = 48003,     // kind 5
  kGlider = 48015,   // kind 15
  kNoKind = 48020,   // class 39 but no vehicle kind
};

// Each test starts with the window shown, an empty vehicle slot and an empty list of sent
// messages. PutVehicle prepares the bag, DropVehicle loads the window, Repair drives OK and the
// confirmation, and Receive feeds the server's answer to the registered handlers.
class FixTrafficTest : public items::test::ItemsTest {
 public:
  FixTrafficTest() {
    std::vector<testkit::ItemSpec> specs = items::test::FixtureItems();
    for (uint16_t id : {kSled, kBoat, kBalloon, kKite, kKite2, kRaft, kGlider, kNoKind})
      specs.push_back({.Id = id, .NameUtf8 = "交通工具", .Picture = 503, .Class = 39});
    // The table has to be written before LoadFromFile reads it, or the added ids would be unknown
    // to the class check.
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables_.Item.LoadFromFile(roots_.Files());
    role_ = std::make_unique<items::TQo_EquipForm2>();
    form_ = std::make_unique<TZK_FixTrafficForm>();
    RegisterFixTrafficHandlers(connect_);
    net::RegisterPoseOptionsMessages(connect_);
    form_->Show();
    // Anything sent during setup is dropped, because the tests compare Sent() as a whole with the
    // one repair message.
    Sent().clear();
  }
  ~FixTrafficTest() override {
    // The two windows go in the reverse order of their creation, the repair window before the role
    // window whose slots it marks.
    form_.reset();
    role_.reset();
  }
  // A vehicle in a bag slot with its wear.
  void PutVehicle(uint8_t slot, uint16_t id, int32_t wear) {
    Put(slot, id, 1);
    // ExtInt holds the wear and is written after Put has filled the slot. Zero means unworn, which
    // OK refuses.
    P().Bag[slot].ExtInt = wear;
  }
  // OK, then OK of the question it asks.
  void Repair() {
    // Clearing the list first makes a non-empty one mean that this OkClick asked its question.
    // When OK refuses, no box is shown and the second click is skipped.
    boxes_.Talk.Shown.clear();
    form_->OkClick();
    if (!boxes_.Talk.Shown.empty()) boxes_.Talk.OkClick();
  }

  std::unique_ptr<items::TQo_EquipForm2> role_;
  std::unique_ptr<TZK_FixTrafficForm> form_;
};

TEST_F(FixTrafficTest, TheSlotTakesOnlyRepairableVehiclesOfTheBag) {
  struct Case {
    uint16_t id;
    const char* notice;  // nullptr: taken
    int32_t cost;
  };
  // There are two different refusals. Kinds 2, 4, 5 and 15 are vehicles that cannot be repaired,
  // while a class 39 item without a kind gets the same notice as a potion.
  const Case cases[] = {
      {kSled, nullptr, 4},
      {kCart, nullptr, 5},
      {kBoat, nullptr, 25},
      {kBalloon, "此交通工具無法修復", 0},
      {kKite, "此交通工具無法修復", 0},
      {kKite2, "此交通工具無法修復", 0},
      {kRaft, "此交通工具無法修復", 0},
      {kGlider, "此交通工具無法修復", 0},
      {kNoKind, "交通工具才可以放置", 0},
      {items::test::kPotion, "交通工具才可以放置", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The case before may have left slot 7 marked busy, and the refused cases expect BagBusy(7) to
    // be 0 afterwards.
    form_->ClearVehicle();
    P().Bag[7] = actors::TThing(7);
    PutVehicle(7, c.id, 100);
    rec_.Notices.clear();
    form_->DropVehicle(7);
    if (c.notice) {
      EXPECT_EQ(LastNotice(), B(c.notice));
      EXPECT_EQ(form_->VehicleSlot, 0);
      EXPECT_EQ(items::BagBusy(7), 0);
    } else {
      EXPECT_TRUE(rec_.Notices.empty());
      EXPECT_EQ(form_->VehicleSlot, 7);
      EXPECT_EQ(form_->CostText, std::to_string(c.cost));
      EXPECT_EQ(form_->VehicleImage->ItemId, c.id);
      EXPECT_EQ(form_->VehicleImage->ExtInt, 100);
      EXPECT_EQ(items::BagBusy(7), kFixTrafficBusy);
    }
  }
  // CostOf is static and works from the id alone, so it answers without a window or a bag item.
  EXPECT_EQ(TZK_FixTrafficForm::CostOf(48019), 4);
}

TEST_F(FixTrafficTest, ABusyOrLockedSlotAndAnEmptyOneAreRefused) {
  PutVehicle(7, kCart, 100);
  // The busy mark is taken away again before the lock is set, so each notice can only come from
  // its own check.
  items::SetBagBusy(7, 1);
  form_->DropVehicle(7);
  EXPECT_EQ(LastNotice(), B("物品合成選取中，無法執行這個動作"));
  items::SetBagBusy(7, 0);
  I().Things.SlotMarks[7].Locks[1] = 1;
  form_->DropVehicle(7);
  EXPECT_EQ(LastNotice(), B("物品鎖定中,無法執行操作"));
  EXPECT_EQ(form_->VehicleSlot, 0);
  rec_.Notices.clear();
  // Slot 8 was never filled, and 0 is the value VehicleSlot has when nothing is loaded. Such drops
  // end without a notice.
  for (uint8_t slot : {0, 8, 51}) form_->DropVehicle(slot);
  EXPECT_TRUE(rec_.Notices.empty()) << "nothing to say about no item";
}

TEST_F(FixTrafficTest, ASecondVehicleReleasesTheFirstAndARightClickEmptiesTheSlot) {
  PutVehicle(7, kCart, 100);
  PutVehicle(8, kSled, 50);
  form_->DropVehicle(7);
  // Loading slot 8 over slot 7 has to free 7, otherwise that bag item would stay busy with no
  // window holding it.
  form_->DropVehicle(8);
  EXPECT_EQ(items::BagBusy(7), 0);
  EXPECT_EQ(items::BagBusy(8), kFixTrafficBusy);
  form_->SlotRightClick();
  EXPECT_EQ(form_->VehicleSlot, 0);
  EXPECT_EQ(items::BagBusy(8), 0);
  EXPECT_TRUE(form_->CostText.empty());
  // Hiding a loaded window lets the vehicle go too.
  form_->DropVehicle(8);
  form_->Hide();
  EXPECT_EQ(items::BagBusy(8), 0);
}

TEST_F(FixTrafficTest, OkRefusesAnEmptySlotAndAnUnwornVehicle) {
  Repair();
  EXPECT_EQ(LastNotice(), B("交通工具才可以放置"));
  PutVehicle(7, kCart, 0);
  // The drop does not look at the wear, so a vehicle with wear 0 is loaded and priced. The refusal
  // comes at OK, before the question is asked.
  form_->DropVehicle(7);
  EXPECT_EQ(form_->CostText, "5") << "an unworn vehicle still shows its cost";
  Repair();
  EXPECT_EQ(LastNotice(), B("此交通工具不需要修復"));
  EXPECT_TRUE(boxes_.Talk.Shown.empty());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FixTrafficTest, PointsEqualToTheCostAreEnoughAndOneShortIsNot) {
  PutVehicle(7, kCart, 100);
  form_->DropVehicle(7);
  // The points are compared at the confirmation and not at OK: with 4 points against a cost of 5
  // the question still appears, and only its OK is refused. With 5 points the same path sends the
  // message.
  P().PointBalance = 4;
  Repair();
  EXPECT_EQ(boxes_.Talk.Shown.front(), B("[木車] 修復所需遊戲點數:5點"));
  EXPECT_EQ(boxes_.Talk.TimeOut, 10000u);
  EXPECT_EQ(LastNotice(), B("擁有點數不足"));
  EXPECT_TRUE(Sent().empty());
  P().PointBalance = 5;
  Repair();
  // The last byte is the bag slot of the vehicle. Neither its id nor its cost is sent.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 95, 7})});
  EXPECT_EQ(form_->RepairPending, 1);
  EXPECT_FALSE(form_->Visible);
  // Hiding a loaded window normally frees the slot. While RepairPending is 1 the busy mark
  // outlives the window, so the item cannot be used elsewhere before the answer.
  EXPECT_EQ(items::BagBusy(7), kFixTrafficBusy) << "a pending repair keeps its vehicle";
  // Pending: nothing is sent twice, and the slot takes nothing new.
  form_->Confirm();
  form_->DropVehicle(8);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(FixTrafficTest, TheServersFiveAnswers) {
  struct Case {
    const char* what;
    std::string body;
    std::function<void(FixTrafficTest&)> check;
  };
  // The third byte selects the answer. Kinds 0 and 1 leave the repair pending, while 2, 3 and 4
  // end it and release the slot.
  const Case cases[] = {
      {"0 opens the window and asks for the points", Bytes({23, 81, 0}),
       [](FixTrafficTest& t) {
         EXPECT_TRUE(t.form_->Visible);
         EXPECT_EQ(t.Sent().back(), Bytes({34, 1, 0}));
       }},
      {"1 marks the vehicle's slot", Bytes({23, 81, 1}),
       [](FixTrafficTest& t) {
         EXPECT_EQ(t.role_->Slots[7]->SelectMark, kFixTrafficMark);
         EXPECT_EQ(t.form_->RepairPending, 1);
       }},
      {"2 the new wear", Bytes({23, 81, 2, 0x10, 0x27, 0, 0}),
       [](FixTrafficTest& t) {
         // The four bytes after the kind are the wear, lowest byte first: 0x10, 0x27, 0, 0 is
         // 0x2710, or 10000. It must reach both the bag and the role window's copy of the slot.
         EXPECT_EQ(t.P().Bag[7].ExtInt, 10000);
         EXPECT_EQ(t.role_->Slots[7]->ExtInt, 10000);
         EXPECT_EQ(t.LastNotice(), B("修復交通工具成功"));
         EXPECT_EQ(t.Sounds().back(), "sound\\wav0152.wav");
       }},
      {"3 failed", Bytes({23, 81, 3}),
       [](FixTrafficTest& t) {
         EXPECT_EQ(t.LastNotice(), B("修復交通工具失敗"));
         EXPECT_EQ(t.P().Bag[7].ExtInt, 100);
       }},
      {"4 points short", Bytes({23, 81, 4}), [](FixTrafficTest& t) { EXPECT_EQ(t.LastNotice(), B("擁有點數不足")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixTrafficTest& t = *this;
    // Answers 0 and 1 leave a repair pending, and a pending window takes no new vehicle, so every
    // case has to begin with a reset.
    form_->ResetForScene();
    P().Bag[7] = actors::TThing(7);
    PutVehicle(7, kCart, 100);
    P().PointBalance = 5;
    form_->Show();
    form_->DropVehicle(7);
    Repair();
    ASSERT_EQ(form_->RepairPending, 1);
    ASSERT_TRUE(Receive(c.body));
    c.check(t);
    if (c.body[2] >= 2) {
      EXPECT_EQ(form_->RepairPending, 0);
      EXPECT_EQ(form_->VehicleSlot, 0);
      EXPECT_EQ(items::BagBusy(7), 0);
      EXPECT_EQ(role_->Slots[7]->SelectMark, 0);
      EXPECT_FALSE(form_->Visible);
    }
  }
}

TEST_F(FixTrafficTest, ALateRepairedAnswerAfterTheSceneEntryChangesNothing) {
  PutVehicle(7, kCart, 100);
  P().PointBalance = 5;
  form_->DropVehicle(7);
  Repair();
  ASSERT_TRUE(Receive(Bytes({23, 81, 1})));
  // The reset forgets the pending repair and clears both marks of slot 7. The answer that follows
  // finds nothing pending, so its 10000 is not written and the wear stays at 100.
  ResetTrafficRepair();
  EXPECT_EQ(form_->RepairPending, 0);
  EXPECT_EQ(items::BagBusy(7), 0);
  EXPECT_EQ(role_->Slots[7]->SelectMark, 0);
  rec_.Notices.clear();
  ASSERT_TRUE(Receive(Bytes({23, 81, 2, 0x10, 0x27, 0, 0})));
  EXPECT_EQ(P().Bag[7].ExtInt, 100);
  EXPECT_TRUE(rec_.Notices.empty());
  EXPECT_FALSE(Receive(Bytes({23, 81})));    // no kind: the guard logs it
  ASSERT_TRUE(Receive(Bytes({23, 81, 9})));  // another kind: nothing
}

}  // namespace
}  // namespace crafting
