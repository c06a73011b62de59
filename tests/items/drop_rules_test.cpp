// What a released item means: the table from the source slot, the target,
// the shift state and the grabbed cell to an operation or a refusal.
#include "items/drop_rules.h"

#include <functional>

#include "items/equip_image.h"
#include "items/throw_num_menu.h"
#include "items_fixture.h"
#include "seams/housing.h"
#include "seams/housing_item_windows.h"
#include "seams/player.h"

namespace items {
// Has to stand in the namespace of TDropOutcome for GoogleTest to find it. Mode is cast to int
// because a byte would be streamed as a character.
void PrintTo(const TDropOutcome& o, std::ostream* os) {
  *os << "act " << static_cast<int>(o.Act) << " text " << testing::PrintToString(o.Text) << " ms " << o.Ms << " mode "
      << int(o.Mode) << " source " << o.Source << " target " << o.Target << " count " << o.Count;
}
}  // namespace items

namespace items::test {
namespace {

// Plays both the house and the player, because the rule for the ground compares the two ids: with
// Owner at 77 the house is the player's own, with another value it is somebody else's.
struct House : seams::Housing, seams::LocalPlayer {
  int32_t CapsuleFreeSlot() override { return Free; }
  uint32_t HouseOwnerId() override { return Owner; }
  uint32_t Id() override { return 77; }
  // 0 stands for a full capsule machine; the default leaves room.
  int32_t Free = 3;
  uint32_t Owner = 0;
};

// Works with two images, the one dragged and the one under the pointer, and reads the whole
// outcome of DecideDrop. Both begin as bag slots (kind 1); Target changes the kind for other
// windows.
class DropRulesTest : public ItemsTest {
 public:
  DropRulesTest() {
    for (TNB_EquipImage* w : {&s_, &t_}) w->SetSlotKind(1, 255);
    // With the source at the origin, the pointer position given to Drop is also the offset within
    // the image.
    s_.SetPos(0, 0);
  }
  // The source: bag slot `slot` holding the bag item, grabbed at (gx, gy).
  void Source(int32_t slot, uint16_t id, int32_t count, int32_t gx = 0, int32_t gy = 0) {
    // The item goes into the bag record as well as onto the image, because the rules are tested
    // through both: the look is set on the image, the wear on the record.
    Put(slot, id, count);
    s_.Tag = s_.SlotNo = slot;
    s_.ItemId = id;
    s_.Count = count;
    s_.GrabX = gx;
    s_.GrabY = gy;
  }
  // Sets up the image only. A stack lying in the target slot has to be placed with Put.
  void Target(uint8_t kind, int32_t tag) {
    t_.SetSlotKind(kind, 255);
    t_.Tag = t_.SlotNo = tag;
  }
  TDropOutcome Drop(uint8_t shift = 0, int32_t px = 0, int32_t py = 0) { return DecideDrop({&s_, &t_, shift, px, py}); }
  // No widget under the pointer stands for the ground.
  TDropOutcome DropOnGround(uint8_t shift = 0) { return DecideDrop({&s_, nullptr, shift, 0, 0}); }
  static TDropOutcome Note(std::string_view utf8, int32_t ms) { return {TDropAct::Notice, B(utf8), ms}; }
  static TDropOutcome Move(int32_t from, int32_t to, int32_t count) {
    return {TDropAct::BagMove, {}, 0, 0, from, to, count};
  }

  TNB_EquipImage s_, t_;
  // Declared before the two services built on it, so it is destroyed after them.
  House house_;
  base::ScopedService<seams::Housing> h1_{house_};
  base::ScopedService<seams::LocalPlayer> h2_{house_};
};

// The target slot is where the pointer is, and the item's upper-left corner is found by going back
// by the grabbed cell. For the lower-right cell of a 2 x 2 item in rows of five that is one column
// and one row: 13 - 1 - 5 = 7.
TEST_F(DropRulesTest, AMultiCellItemLandsWithItsGrabbedCellUnderThePointer) {
  Source(1, kArmour, 1, 40, 40);  // grabbed in its lower-right cell
  Target(1, 13);
  EXPECT_EQ(Drop(), Move(1, 7, 1));
  // Going back by the same six cells from slot 5 leads outside the bag, so nothing happens.
  Target(1, 5);
  EXPECT_EQ(Drop(), TDropOutcome{});
  // Dropped on itself, grabbed upper-left, the pointer in its lower-right quarter.
  Source(1, kArmour, 1, 5, 5);
  Target(1, 1);
  // The pointer lies one column and one row further on than the grabbed cell, which moves the item
  // by six, from 1 to 7.
  EXPECT_EQ(Drop(0, 50, 48), Move(1, 7, 1));
  EXPECT_EQ(Drop(0, 10, 10), TDropOutcome{});  // its own cell: nothing
}

TEST_F(DropRulesTest, AStackMovesWhatTheTargetStackHasRoomFor) {
  struct Case {
    int32_t Target;
    int32_t Moved;
  };
  Put(10, kPotion, 40);
  Put(20, kPotion, 10);
  Source(2, kPotion, 30);
  // A stack holds fifty: the 40 in slot 10 leave room for 10 of the 30, the 10 in slot 20 take all
  // 30, and so does the empty slot 30.
  for (const Case& c : {Case{10, 10}, Case{20, 30}, Case{30, 30}}) {
    Target(1, c.Target);
    EXPECT_EQ(Drop(), Move(2, c.Target, c.Moved)) << c.Target;
  }
}

// 12 and 20 share the value 4 and add 8 or 16 to it. 13 is 12 with 1 added, and then the stack
// moves whole without a question, so the states are not judged by the shared part alone.
TEST_F(DropRulesTest, CtrlWithAButtonOpensTheQuantityDialog) {
  Source(2, kPotion, 30);
  Target(1, 9);
  const TDropOutcome dialog{TDropAct::Dialog, {}, 0, TNB_ThrowThingNumMenu::kBagMove, 2, 9, 0};
  EXPECT_EQ(Drop(12), dialog);
  EXPECT_EQ(Drop(20), dialog);
  EXPECT_EQ(Drop(13), Move(2, 9, 30));
}

TEST_F(DropRulesTest, TheCapsuleMachineRefusesInItsOrder) {
  struct Case {
    const char* Name;
    uint16_t Id;
    int32_t Count;
    std::function<void(DropRulesTest&)> Setup;
    TDropOutcome Want;
  };
  const auto none = [](DropRulesTest&) {};
  // Ten plain potions are accepted in the last row; each row above spoils one thing about them, so
  // the notice names that one rule. Nine against ten shows that the minimum itself is enough.
  const std::vector<Case> cases{
      {"nine units", kPotion, 9, none, Note("轉蛋機中每樣物品數量最少需為10個", 2000)},
      {"a 1 x 2 item", kTall, 10, none, Note("此物品無法放入轉蛋機去使用", 2000)},
      {"an item with a look", kPotion, 10, [](DropRulesTest& t) { t.s_.ExtWordC = 30002; }, Note("此物品不能販售", 2000)},
      {"a damaged item", kPotion, 10, [](DropRulesTest& t) { t.P().Bag[4].Wear = 3; }, Note("物品不得有所損傷", 2000)},
      {"a full machine", kPotion, 10, [](DropRulesTest& t) { t.house_.Free = 0; }, Note("已經滿了，無法再放入了", 2000)},
      {"ten good units", kPotion, 10, none, {TDropAct::CapsulePut, {}, 0, 0, 4, 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().Bag = {};
    I().Grid().Clear();
    house_.Free = 3;
    // Source does not write this field, so the look set by one case would otherwise spoil the
    // cases after it. The wear needs no such line, for it goes with the bag record.
    s_.ExtWordC = 0;
    Source(4, c.Id, c.Count);
    Target(12, 6);
    c.Setup(*this);
    EXPECT_EQ(Drop(), c.Want);
  }
}

TEST_F(DropRulesTest, TheGroundTakesBagItemsButNotWarehouseItems) {
  Source(3, kPotion, 8);
  // Unlike the dialog between bag slots, which starts from 0, this one carries the full count of
  // 8.
  const TDropOutcome wholeStack{TDropAct::Dialog, {}, 0, TNB_ThrowThingNumMenu::kDrop, 3, 0, 8};
  EXPECT_EQ(DropOnGround(), wholeStack);
  // Somebody else's house floor is the ground too.
  P().SceneNo = 63600;
  house_.Owner = 12;
  EXPECT_EQ(DropOnGround(), wholeStack);
  house_.Owner = 77;
  EXPECT_EQ(DropOnGround(), TDropOutcome{});  // the own house places furniture
  // Back outside the house, so that the refusals below come from the item's origin and not from
  // the scene.
  P().SceneNo = 0;
  s_.SetSlotKind(11, 255);
  EXPECT_EQ(DropOnGround(), Note("倉庫物品不得丟至地上！", 1500));
  // The source must be a bag slot again, or the warehouse notice would answer before the item's
  // own rule could be seen.
  s_.SetSlotKind(1, 255);
  Source(5, kNeverDrop, 1);
  EXPECT_EQ(DropOnGround(), Note("此物品不可丟棄", 1500));
}

// Each mark is taken off before the next is set, so every refusal has a single cause. The move at
// the end shows that the drop was valid apart from the marks.
TEST_F(DropRulesTest, ABusyMarkOnEitherSideRefuses) {
  Source(2, kPotion, 30);
  Target(1, 9);
  s_.BusyState = 3;
  EXPECT_EQ(Drop(), TDropOutcome{});
  s_.BusyState = 0;
  t_.SelectMark = 2;
  EXPECT_EQ(Drop(), TDropOutcome{});
  t_.SelectMark = 0;
  t_.VehicleMark = 1;  // a vehicle mark on the target does not
  EXPECT_EQ(Drop(), Move(2, 9, 30));
}

}  // namespace
}  // namespace items::test

namespace items::test {
namespace {

struct DropWindows : seams::HousingItemWindows {
  int32_t CupboardFreeSlot() override { return CupboardFree; }
  int32_t CarCaseFreeSlot() override { return 2; }
  // 0 stands for a full cupboard. The car case above has a fixed answer, as no case here needs it
  // full.
  int32_t CupboardFree = 4;
};

// A widget that is an ordinary image and also names its kind through the drop target interface, so
// one class can stand for each of the windows and key bars tested.
struct HotKeyImage : TNB_EquipImage, TItemDropTarget {
  explicit HotKeyImage(TDropTarget kind) : kind_(kind) {}
  TDropTarget DropTargetKind() const override { return kind_; }
  TDropTarget kind_;
};

class MoreDropRulesTest : public ItemsTest {
 public:
  MoreDropRulesTest() { s_.SetSlotKind(1, 255); }
  void Source(uint8_t kind, int32_t slot, uint16_t id, int32_t count) {
    s_.SetSlotKind(kind, 255);
    // Only a bag source gets a bag record; an item from the warehouse exists on the image alone.
    if (kind == 1) Put(slot, id, count);
    s_.Tag = s_.SlotNo = slot;
    s_.ItemId = id;
    s_.Count = count;
  }
  TDropOutcome DropOn(widgets::TQo_GrBasic& t, uint8_t shift = 0) { return DecideDrop({&s_, &t, shift, 0, 0}); }
  static TDropOutcome Note(std::string_view utf8, int32_t ms) { return {TDropAct::Notice, B(utf8), ms}; }
  // The arguments are not in the order of the outcome's fields: mode comes last so that it can be
  // left out, though it is stored ahead of the source.
  static TDropOutcome Act(TDropAct act, int32_t source, int32_t target, int32_t count = 0, uint8_t mode = 0) {
    return {act, {}, 0, mode, source, target, count};
  }
  TNB_EquipImage s_;
  DropWindows w_;
  base::ScopedService<seams::HousingItemWindows> h1_{w_};
};

TEST_F(MoreDropRulesTest, HouseAndVehicleSlotsTakeBagItemsByTheirRules) {
  struct Case {
    const char* Name;
    uint8_t SourceKind;
    uint16_t Id;
    uint8_t TargetKind;
    std::function<void(MoreDropRulesTest&)> Setup;
    TDropOutcome Want;
  };
  const auto none = [](MoreDropRulesTest&) {};
  // For these slots the outcome's mode repeats the kind of the target slot, so one act serves them
  // all.
  const auto put = [](uint8_t kind) { return Act(TDropAct::SlotPutIn, 4, 6, 0, kind); };
  const std::vector<Case> cases{
      {"A6 a bookcase refuses a non-drawing", 1, kPotion, 14, none, Note("非設計圖不得存入", 2000)},
      {"A6 a book desk takes a drawing", 1, kDrawing, 25, none, put(25)},
      {"A7 a full cupboard", 1, kPotion, 13, [](MoreDropRulesTest& t) { t.w_.CupboardFree = 0; },
       Note("已經滿了，無法再放入了", 2000)},
      {"A7 a 2 x 2 item in the cupboard", 1, kArmour, 13, none, Note("物品過大，無法擺放販售", 1000)},
      {"A7 flag bit 5", 1, kNoStore, 13, none, Note("此物品不能存放", 2000)},
      {"A7 the cupboard takes it", 1, kPotion, 13, none, put(13)},
      {"A8 no car park window: full", 1, kVehicle, 19, none,
       {TDropAct::ParkFull, B("已經滿了，無法再放入了"), 2000}},
      {"A8 no vehicle in the car case", 1, kPotion, 16, none, Note("交通工具才可以放置", 2000)},
      {"A8 the car case takes a vehicle", 1, kVehicle, 16, none, Act(TDropAct::CarCasePut, 4, 6)},
      {"A9 the vehicle repair", 1, kVehicle, 21, none, put(21)},
      {"A9 the ice box", 1, kPotion, 22, none, put(22)},
      {"A11 the stall case", 1, kPotion, 26, none, put(26)},
      {"A11 the sewing kit", 1, kPotion, 28, none, put(28)},
      {"A11 the sewing kit: bag only", 11, kPotion, 28, none, Note("此功能僅支援身上的物品", 1500)},
      {"A15 a pack without rows", 1, kPotion, 15, none, Note("提領區目前僅有取出的功能", 2000)},
      {"A15 a pack stack of 30 takes 20", 1, kPotion, 15,
       [](MoreDropRulesTest& t) {
         // Index 6 is the target's tag. The 30 already there leave 20 up to the limit of fifty, so
         // 20 of the 40 dragged are taken.
         t.P().PackRows = 2;
         t.P().PackItems[6].ItemId = kPotion;
         t.P().PackItems[6].Count = 30;
       },
       Act(TDropAct::PackPutIn, 4, 6, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().Bag = {};
    I().Grid().Clear();
    P().PackRows = 0;
    P().PackItems = {};
    // Assigning keeps the object the service was given and only restores its values, so the
    // registration stays valid.
    w_ = DropWindows{};
    Source(c.SourceKind, 4, c.Id, 40);
    TNB_EquipImage t;
    t.SetSlotKind(c.TargetKind, 255);
    t.Tag = t.SlotNo = 6;
    c.Setup(*this);
    EXPECT_EQ(DropOn(t), c.Want);
  }
}

TEST_F(MoreDropRulesTest, OtherOwnersWidgetsTakeTheItemId) {
  struct Case {
    TDropTarget Kind;
    TDropOutcome FromBag, FromWarehouse;
  };
  const TDropOutcome bagOnly = Note("此功能僅支援身上的物品", 1500);
  // In these outcomes the last number is the item's id and not a quantity. Keys give their own tag
  // 3 as target and no source; windows take the source slot 4 and are told apart by a mode from 5
  // to 9.
  const Case cases[] = {
      {TDropTarget::HotKeySlot, Act(TDropAct::HotKey, 0, 3, kPotion), bagOnly},
      {TDropTarget::MethodKey, Act(TDropAct::MethodKey, 0, 3, kPotion), {}},
      {TDropTarget::AutoPlayItemKey, Act(TDropAct::AutoPlayKey, 0, 3, kPotion), {}},
      {TDropTarget::RepairWindow, Act(TDropAct::WindowTake, 4, 0, kPotion, 5), bagOnly},
      {TDropTarget::MaterialQuery, Act(TDropAct::WindowTake, 4, 0, kPotion, 6), {}},
      {TDropTarget::PlierWindow, Act(TDropAct::WindowTake, 4, 0, kPotion, 7), bagOnly},
      {TDropTarget::ForageWindow, Act(TDropAct::WindowTake, 4, 0, kPotion, 8), bagOnly},
      {TDropTarget::BeerWindow, Act(TDropAct::WindowTake, 4, 0, kPotion, 9), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    HotKeyImage t(c.Kind);
    // Kind 0 is none of the slot kinds tested above, which leaves the interface to say what the
    // target is.
    t.SetSlotKind(0, 255);
    t.Tag = 3;
    P().Bag = {};
    I().Grid().Clear();
    Source(1, 4, kPotion, 5);
    EXPECT_EQ(DropOn(t), c.FromBag);
    // The potion placed for the first drop is still in bag slot 4, so the different answer follows
    // from the source image's kind and not from the bag.
    Source(11, 4, kPotion, 5);
    EXPECT_EQ(DropOn(t), c.FromWarehouse);
  }
}

}  // namespace
}  // namespace items::test
