// What a released item means: the table from the source slot, the target,
// the shift state and the grabbed cell to an operation or a refusal.
#include "items/slots/drop_rules.h"

#include <functional>
#include <optional>
#include <set>

#include "items/bag/pack_access.h"
#include "items/slots/equip_image.h"
#include "items/windows/throw_num_menu.h"
#include "items_fixture.h"
#include "seams/housing_item_windows.h"
#include "seams/housing_leisure.h"
#include "seams/housing_room.h"
#include "seams/housing_utensils.h"
#include "testkit/local_player_maker.h"

namespace items {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TDropOutcome. The narrow fields go through int because a stream would print an 8-bit value as a
// character, which makes a failed comparison unreadable.
void PrintTo(const TDropOutcome& o, std::ostream* os) {
  *os << "act " << static_cast<int>(o.Act) << " text " << testing::PrintToString(o.Text) << " ms " << o.Ms << " mode "
      << int(o.Mode) << " source " << o.Source << " target " << o.Target << " count " << o.Count << " offer row "
      << int(o.Offer.Row) << " utensil " << o.Offer.UtensilId << " item " << o.Offer.ItemId << " count "
      << o.Offer.Count << " slot " << int(o.Offer.BagSlot) << " mode " << int(o.Offer.Mode);
}
}  // namespace items

namespace items::test {
namespace {

// Stands in for the house behind the rules. Free at 0 means a full capsule machine; a nonzero
// value means there is room.
struct House : seams::HousingUtensils {
  int32_t CapsuleFreeSlot() override { return Free; }
  uint32_t HouseOwnerId() override { return Owner; }
  int32_t Free = 3;
  // The local player has id 77, so with 0 here a house scene does not count as the player's own
  // until a test sets Owner to 77.
  uint32_t Owner = 0;
};

class DropRulesTest : public ItemsTest {
 public:
  // Both widgets start as bag slots (kind 1), so a test that sets neither kind describes a
  // bag-to-bag drop. The source sits at (0, 0), which lets pointer positions be read as offsets
  // inside it.
  DropRulesTest() {
    local_.Player().Id = 77;
    for (TNB_EquipImage* w : {&s_, &t_}) w->SetSlotKind(1, 255);
    s_.SetPos(0, 0);
  }
  // The source: bag slot `slot` holding the bag item, grabbed at (gx, gy).
  void Source(int32_t slot, uint16_t id, int32_t count, int32_t gx = 0, int32_t gy = 0) {
    // The stock goes into the bag itself and the widget then mirrors it. Rules may read either
    // side, so slot, id and count must agree. The slot kind and ExtWordC are left alone here; a
    // test that changes them has to put them back.
    Put(slot, id, count);
    s_.Tag = s_.SlotNo = slot;
    s_.ItemId = id;
    s_.Count = count;
    s_.GrabX = gx;
    s_.GrabY = gy;
  }
  // Changes the widget and puts nothing in the bag. A target that should already hold a stack
  // needs its own Put.
  void Target(uint8_t kind, int32_t tag) {
    t_.SetSlotKind(kind, 255);
    t_.Tag = t_.SlotNo = tag;
  }
  TDropOutcome Drop(uint8_t shift = 0, int32_t px = 0, int32_t py = 0) { return DecideDrop({&s_, &t_, shift, px, py}); }
  // A null target means the item was released over no widget, which the rules treat as the floor
  // or ground.
  TDropOutcome DropOnGround(uint8_t shift = 0) { return DecideDrop({&s_, nullptr, shift, 0, 0}); }
  static TDropOutcome Note(std::string_view utf8, int32_t ms) { return {TDropAct::Notice, B(utf8), ms}; }
  // The two zeros are the notice time and the mode, which a plain bag move leaves unset.
  static TDropOutcome Move(int32_t from, int32_t to, int32_t count) {
    return {TDropAct::BagMove, {}, 0, 0, from, to, count};
  }

  TNB_EquipImage s_, t_;
  House house_;
  // Declared after house_, and members are destroyed in reverse order, so the service scope ends
  // while the object it refers to still exists.
  base::ScopedService<seams::HousingUtensils> h1_{house_};
  testkit::LocalPlayerMaker local_;  // the local player 77
};

TEST_F(DropRulesTest, AMultiCellItemLandsWithItsGrabbedCellUnderThePointer) {
  // The bag is five slots wide and numbered from 1. Slot 13 is the third column of the third row;
  // the grabbed cell lies one column and one row into the item, so its upper-left cell lands on 13
  // - 1 - 5 = 7.
  Source(1, kArmour, 1, 40, 40);  // grabbed in its lower-right cell
  Target(1, 13);
  EXPECT_EQ(Drop(), Move(1, 7, 1));
  // Slot 5 is in the top row. Shifting up by the grabbed row would put the item's upper half
  // outside the bag, so nothing happens.
  Target(1, 5);
  EXPECT_EQ(Drop(), TDropOutcome{});
  // Dropped on itself, grabbed upper-left, the pointer in its lower-right quarter.
  Source(1, kArmour, 1, 5, 5);
  Target(1, 1);
  // Grabbed by its first cell, the item needs no shift, so the cell under the pointer becomes the
  // new corner: one right and one down from slot 1 is slot 7. The item's own cells do not block
  // the move.
  EXPECT_EQ(Drop(0, 50, 48), Move(1, 7, 1));
  EXPECT_EQ(Drop(0, 10, 10), TDropOutcome{});  // its own cell: nothing
}

TEST_F(DropRulesTest, AStackMovesWhatTheTargetStackHasRoomFor) {
  struct Case {
    int32_t Target;
    int32_t Moved;
  };
  // A stack holds 50. Slot 10 has 40 and room for 10 of the 30, slot 20 has 10 and takes all 30,
  // and slot 30 is empty and takes all 30.
  Put(10, kPotion, 40);
  Put(20, kPotion, 10);
  Source(2, kPotion, 30);
  for (const Case& c : {Case{10, 10}, Case{20, 30}, Case{30, 30}}) {
    Target(1, c.Target);
    EXPECT_EQ(Drop(), Move(2, c.Target, c.Moved)) << c.Target;
  }
}

TEST_F(DropRulesTest, CtrlWithAButtonOpensTheQuantityDialog) {
  Source(2, kPotion, 30);
  Target(1, 9);
  // The count stays 0 because the player has yet to enter one; only the source and target slots
  // are handed to the dialog.
  const TDropOutcome dialog{TDropAct::Dialog, {}, 0, TNB_ThrowThingNumMenu::kBagMove, 2, 9, 0};
  // 12 is 8 + 4 and 20 is 16 + 4, so the dialog opens with 4 plus either of two other bits. 13
  // adds 1 to the first combination, and then the whole stack moves without a question.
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
  // A row gives the item one reason to be refused and keeps the rest valid. The 1 x 2 item comes
  // as 10 units, for example, so that the minimum count of 10 cannot be what stops it.
  const std::vector<Case> cases{
      {"nine units", kPotion, 9, none, Note("轉蛋機中每樣物品數量最少需為10個", 2000)},
      {"a 1 x 2 item", kTall, 10, none, Note("此物品無法放入轉蛋機去使用", 2000)},
      {"an item with a look", kPotion, 10, [](DropRulesTest& t) { t.s_.ExtWordC = 30002; },
       Note("此物品不能販售", 2000)},
      {"a damaged item", kPotion, 10, [](DropRulesTest& t) { t.P().Bag[4].Wear = 3; }, Note("物品不得有所損傷", 2000)},
      {"a full machine", kPotion, 10, [](DropRulesTest& t) { t.house_.Free = 0; },
       Note("已經滿了，無法再放入了", 2000)},
      {"ten good units", kPotion, 10, none, {TDropAct::CapsulePut, {}, 0, 0, 4, 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Bag records and grid occupancy are kept apart, so both are cleared; otherwise cells held by
    // the previous row's item would remain. ExtWordC needs its own reset because Source does not
    // write it.
    P().Bag = {};
    I().Grid().Clear();
    house_.Free = 3;
    s_.ExtWordC = 0;
    Source(4, c.Id, c.Count);
    Target(12, 6);
    // Runs after Source, which would otherwise overwrite what a row changes, such as the wear on
    // bag slot 4.
    c.Setup(*this);
    EXPECT_EQ(Drop(), c.Want);
  }
}

TEST_F(DropRulesTest, TheGroundTakesBagItemsButNotWarehouseItems) {
  Source(3, kPotion, 8);
  // Unlike the bag-to-bag dialog, this one carries the full stack of 8 as its count. Target is 0
  // because the ground has no slot.
  const TDropOutcome wholeStack{TDropAct::Dialog, {}, 0, TNB_ThrowThingNumMenu::kDrop, 3, 0, 8};
  EXPECT_EQ(DropOnGround(), wholeStack);
  // Somebody else's house floor is the ground too.
  P().SceneNo = 63600;
  // The scene number alone does not make a floor private. With owner 12 against player 77 the drop
  // dialog still comes up; with owner 77 the same item is refused.
  house_.Owner = 12;
  EXPECT_EQ(DropOnGround(), wholeStack);
  house_.Owner = 77;
  EXPECT_EQ(DropOnGround(), Note("一般物品不得丟在家裡地上", 3000));  // the own house keeps its floor for furniture
  P().SceneNo = 0;
  // Source in this fixture keeps the slot kind, so the change to the warehouse kind 11 must be
  // undone by hand before the next bag item is tried.
  s_.SetSlotKind(11, 255);
  EXPECT_EQ(DropOnGround(), Note("倉庫物品不得丟至地上！", 1500));
  s_.SetSlotKind(1, 255);
  Source(5, kNeverDrop, 1);
  EXPECT_EQ(DropOnGround(), Note("此物品不可丟棄", 1500));
}

TEST_F(DropRulesTest, ABusyMarkOnEitherSideRefuses) {
  Source(2, kPotion, 30);
  Target(1, 9);
  // One mark is set at a time and cleared before the next, so either is shown to be enough to
  // refuse by itself. The refusal is an empty outcome, with no notice to the player.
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

// One object serves two seams, so a test has a single place to change what the windows report. A
// free slot of 0 stands for a full cupboard.
struct DropWindows : seams::HousingItemWindows, seams::HousingLeisure {
  int32_t CupboardFreeSlot() override { return CupboardFree; }
  int32_t CarCaseFreeSlot() override { return 2; }
  int32_t CupboardFree = 4;
};

// A slot image that also reports what sort of target it is. Owner 2 and group 3 are fixed so that
// they can be recognised in the outcome of a method key.
struct HotKeyImage : TNB_EquipImage, TItemDropTarget {
  explicit HotKeyImage(TDropTarget kind) : kind_(kind) {}
  TDropTarget DropTargetKind() const override { return kind_; }
  uint8_t DropKeyOwner() const override { return 2; }
  uint8_t DropKeyGroup() const override { return 3; }
  TDropTarget kind_;
};

class MoreDropRulesTest : public ItemsTest {
 public:
  MoreDropRulesTest() { s_.SetSlotKind(1, 255); }
  void Source(uint8_t kind, int32_t slot, uint16_t id, int32_t count) {
    s_.SetSlotKind(kind, 255);
    // Only kind 1 is backed by the bag. For a warehouse source the widget alone carries the item,
    // so a rule that looked in the bag for it would find nothing.
    if (kind == 1) Put(slot, id, count);
    s_.Tag = s_.SlotNo = slot;
    s_.ItemId = id;
    s_.Count = count;
  }
  TDropOutcome DropOn(widgets::TQo_GrBasic& t, uint8_t shift = 0) { return DecideDrop({&s_, &t, shift, 0, 0}); }
  static TDropOutcome Note(std::string_view utf8, int32_t ms) { return {TDropAct::Notice, B(utf8), ms}; }
  // Count and mode come last here so that they can be left out, but in TDropOutcome the mode
  // stands before source, target and count. Keep the reordering when changing either.
  static TDropOutcome Act(TDropAct act, int32_t source, int32_t target, int32_t count = 0, uint8_t mode = 0) {
    return {act, {}, 0, mode, source, target, count};
  }
  TNB_EquipImage s_;
  DropWindows w_;
  base::ScopedService<seams::HousingItemWindows> h1_{w_};
  base::ScopedService<seams::HousingLeisure> h2_{w_};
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
  // For these slots the outcome's mode repeats the target's slot kind, which tells the receiver
  // which of them takes the item. Source is bag slot 4 and target is slot 6, as set in the loop.
  const auto put = [](uint8_t kind) { return Act(TDropAct::SlotPutIn, 4, 6, 0, kind); };
  const std::vector<Case> cases{
      {"A6 a bookcase refuses a non-drawing", 1, kPotion, 14, none, Note("非設計圖不得存入", 2000)},
      {"A6 a book desk takes a drawing", 1, kDrawing, 25, none, put(25)},
      {"A7 a full cupboard", 1, kPotion, 13, [](MoreDropRulesTest& t) { t.w_.CupboardFree = 0; },
       Note("已經滿了，無法再放入了", 2000)},
      {"A7 a 2 x 2 item in the cupboard", 1, kArmour, 13, none, Note("物品過大，無法擺放販售", 1000)},
      {"A7 flag bit 5", 1, kNoStore, 13, none, Note("此物品不能存放", 2000)},
      {"A7 the cupboard takes it", 1, kPotion, 13, none, put(13)},
      {"A8 no car park window: full", 1, kVehicle, 19, none, {TDropAct::ParkFull, B("已經滿了，無法再放入了"), 2000}},
      {"A8 no vehicle in the car case", 1, kPotion, 16, none, Note("交通工具才可以放置", 2000)},
      {"A8 the car case takes a vehicle", 1, kVehicle, 16, none, Act(TDropAct::CarCasePut, 4, 6)},
      {"A9 the vehicle repair", 1, kVehicle, 21, none, put(21)},
      {"A9 the ice box", 1, kPotion, 22, none, put(22)},
      {"A11 the stall case", 1, kPotion, 26, none, put(26)},
      {"A11 the sewing kit", 1, kPotion, 28, none, put(28)},
      {"A11 the sewing kit: bag only", 11, kPotion, 28, none, Note("此功能僅支援身上的物品", 1500)},
      {"A15 a pack closed for input", 1, kPotion, 15, [](MoreDropRulesTest&) { SetPackOpen(0); },
       Note("提領區目前僅有取出的功能", 2000)},
      {"A15 a pack stack of 30 takes 20", 1, kPotion, 15,
       [](MoreDropRulesTest& t) {
         // The target pack slot 6 already holds 30 of the same item. With a stack limit of 50 it
         // has room for 20, so 20 of the 40 units in the source go over.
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
    // The row with the closed pack sets this to 0, and clearing the player's pack items would not
    // undo it, so it is opened again before each row.
    SetPackOpen(1);
    P().PackItems = {};
    // Assigns into the existing object instead of replacing it, so the services registered with w_
    // stay valid while its values return to their defaults.
    w_ = DropWindows{};
    Source(c.SourceKind, 4, c.Id, 40);
    TNB_EquipImage t;
    t.SetSlotKind(c.TargetKind, 255);
    t.Tag = t.SlotNo = 6;
    // Comes last because it has to override the defaults, the source and the pack state prepared
    // above.
    c.Setup(*this);
    EXPECT_EQ(DropOn(t), c.Want);
  }
}

TEST_F(MoreDropRulesTest, OtherOwnersWidgetsTakeTheItemId) {
  // The two outcomes belong to the same drop from different places. Some targets answer a
  // warehouse item with a notice, others with an empty outcome, so both are spelled out.
  struct Case {
    TDropTarget Kind;
    TDropOutcome FromBag, FromWarehouse;
  };
  const TDropOutcome bagOnly = Note("此功能僅支援身上的物品", 1500);
  const Case cases[] = {
      {TDropTarget::HotKeySlot, Act(TDropAct::HotKey, 0, 3, kPotion), bagOnly},
      {TDropTarget::MethodKey, Act(TDropAct::MethodKey, 2, 3, kPotion, 3), {}},  // the key's owner and row go along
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
    t.SetSlotKind(0, 255);
    t.Tag = 3;
    P().Bag = {};
    I().Grid().Clear();
    Source(1, 4, kPotion, 5);
    EXPECT_EQ(DropOn(t), c.FromBag);
    Source(11, 4, kPotion, 5);
    EXPECT_EQ(DropOn(t), c.FromWarehouse);
  }
}

}  // namespace
}  // namespace items::test

namespace items::test {
namespace {

// The house: its owner, utensils, vending machine, furniture grid and
// pillars, recording what the drop rules set and offer.
struct HouseRules final : seams::HousingUtensils, seams::HousingItemWindows, seams::HousingLeisure, seams::HouseRoom {
  uint32_t HouseOwnerId() override { return Owner; }
  UtensilArea UtensilAreaOf(uint16_t utensilId) override {
    UtensilArea a;
    // Only utensil 5, the id PlacedUtensil reports, has an item. Any other id gives 0, so a rule
    // that asked for the wrong utensil would fail its test.
    a.ItemId = utensilId == 5 ? UtensilItem : 0;
    return a;
  }
  bool PlayerJobRunning() override { return JobRunning; }
  std::optional<VendingMachine> ShownVendingMachine() override { return Machine; }
  bool CupboardHasRoom() override { return CupboardRoom; }
  bool UtensilStallFull(uint16_t) override { return StallFull; }
  void BeginRecycle(uint16_t utensilId, bool warehouse, uint8_t cell) override {
    Log.push_back("recycle with " + std::to_string(utensilId) + (warehouse ? " from the warehouse" : " from the bag") +
                  " cell " + std::to_string(cell));
  }
  void ResetPendingPlacement(uint8_t slot) override { Log.push_back("pending slot " + std::to_string(slot)); }
  std::array<int32_t, 3> PlacementCell() override { return Cell; }
  // Stored and not logged. PlacementCell reads the same value back, so the rules see the cell they
  // have just set, and tests can compare it afterwards.
  void SetPlacementCell(int32_t x, int32_t y, int32_t layer) override { Cell = {x, y, layer}; }
  void SetPlacementKind(uint8_t kind) override { Log.push_back("kind " + std::to_string(kind)); }
  TPoint FurnitureCursorCell() override { return Cursor; }
  int32_t FreeFurnitureRecord() override { return FreeRecord; }
  bool FurnitureBlocked(std::array<int32_t, 3>, uint16_t, uint8_t, uint8_t) override { return Blocked; }
  // The right edge is exclusive: x = 40 is outside the room. Row 20 is its top row and column 30
  // its left column, the two edges the wall rows use.
  TRect RoomRect(uint8_t) override { return {30, 20, 40, 30}; }
  // Pillars have coordinates of their own, offset from the room cells; the furniture test shows
  // the conversion.
  bool PillarPresent(uint8_t, int32_t px, int32_t py) override { return Pillars.count({px, py}) != 0; }

  uint32_t Owner = 77;
  uint16_t UtensilItem = 0;
  bool JobRunning = false, CupboardRoom = true, StallFull = false, Blocked = false;
  std::optional<VendingMachine> Machine;
  std::array<int32_t, 3> Cell{};
  TPoint Cursor{32, 22};
  int32_t FreeRecord = 9;
  std::set<std::pair<int32_t, int32_t>> Pillars;
  std::vector<std::string> Log;
};

// A placed utensil in the scene: not a widget of a window.
struct PlacedUtensil final : widgets::TQo_GrBasic {
  widgets::TGroundKind GroundKind() const override { return widgets::TGroundKind::GroundUtensil; }
  uint16_t GroundUtensilId() const override { return 5; }
};

struct VendingImage final : TNB_EquipImage, TItemDropTarget {
  TDropTarget DropTargetKind() const override { return TDropTarget::VendingMachine; }
};

class HouseDropRulesTest : public ItemsTest {
 public:
  // Player 77 is also the default owner in HouseRules, so these tests start in the player's own
  // house, the reverse of the first fixture.
  HouseDropRulesTest() {
    local_.Player().Id = 77;
    P().SceneNo = 63600;  // a house
    P().RoomByte = 1;
    vending_.SetSlotKind(0, 255);
  }
  void Source(uint8_t kind, int32_t slot, uint16_t id, int32_t count) {
    s_.SetSlotKind(kind, 255);
    if (kind == 1) Put(slot, id, count);
    s_.Tag = s_.SlotNo = slot;
    s_.ItemId = id;
    s_.Count = count;
  }
  TDropOutcome On(widgets::TQo_GrBasic* t, uint8_t shift = 0, int32_t py = 0) {
    // Besides the widgets and the pointer this passes the wall placement state. With placing_
    // false the cell comes from the furniture cursor; with it true, cell_ and kind_ describe the
    // wall position.
    return DecideDrop({&s_, t, shift, 0, py, placing_, cell_, kind_});
  }
  static TDropOutcome Note(std::string_view utf8, int32_t ms) { return {TDropAct::Notice, B(utf8), ms}; }
  static TDropOutcome Offer(seams::HousingLeisure::StallItemOffer offer) {
    // The bag slot appears twice in a stall outcome, as Source and inside the offer, so it is
    // copied from the offer to keep them equal.
    TDropOutcome o{TDropAct::StallItem, {}, 0, 0, offer.BagSlot};
    o.Offer = offer;
    return o;
  }
  static TDropOutcome Ask(std::string_view utf8) { return {TDropAct::RecycleAsk, B(utf8), 0}; }
  // Call before preparing a row, since it also wipes the house, including its vending machine,
  // utensil item and log. Assigning a fresh HouseRules keeps the object's address, so the four
  // services go on pointing to it.
  void Reset() {
    P().Bag = {};
    I().Grid().Clear();
    s_.ExtWordC = 0;
    house_ = HouseRules{};
    P().FightState = 0;
    placing_ = false;
    cell_ = {};
    kind_ = 0;
  }

  TNB_EquipImage s_;
  VendingImage vending_;
  PlacedUtensil utensil_;
  HouseRules house_;
  bool placing_ = false;
  RecFurnitureCell cell_{};
  uint8_t kind_ = 0;
  // All four seams are served by the one house_, which is declared earlier and therefore outlives
  // these scopes.
  base::ScopedService<seams::HousingUtensils> h1_{house_};
  base::ScopedService<seams::HousingItemWindows> h2_{house_};
  base::ScopedService<seams::HouseRoom> h3_{house_};
  base::ScopedService<seams::HousingLeisure> h4_{house_};
  testkit::LocalPlayerMaker local_;  // the local player 77
};

TEST_F(HouseDropRulesTest, TheVendingMachineRefusesInOrderAndOffersTheRowUnderThePointer) {
  using Machine = seams::HousingLeisure::VendingMachine;
  struct Case {
    const char* Name;
    uint8_t Kind;
    uint16_t Id;
    int32_t PointerY;  // from the window's top
    std::function<void(HouseDropRulesTest&)> Setup;
    TDropOutcome Want;
  };
  const auto none = [](HouseDropRulesTest&) {};
  const std::vector<Case> cases{
      {"row 2 free", 1, kPotion, 150, none, Offer({2, 8, kPotion, 20, 4, 1})},
      {"row 2 filled: no row", 1, kPotion, 150, [](HouseDropRulesTest& t) { t.house_.Machine->RowFilled[2] = true; },
       Offer({0, 8, kPotion, 20, 4, 1})},
      {"between the rows", 1, kPotion, 70, none, Offer({0, 8, kPotion, 20, 4, 1})},
      {"from the warehouse", 11, kPotion, 150, none, Note("此功能僅支援身上的物品", 1500)},
      {"no sale", 1, kNoSaleItem, 150, none, Note("此物品不能販售", 2000)},
      {"not the owner", 1, kPotion, 150, [](HouseDropRulesTest& t) { t.house_.Owner = 12; },
       Note("你不是屋主，不能擺物品上來賣", 1000)},
      {"a level-1 machine with every row filled", 1, kPotion, 150,
       [](HouseDropRulesTest& t) { t.house_.Machine->RowFilled.fill(true); }, Note("已經滿了，無法再放入了", 1000)},
      {"a 2 x 2 item", 1, kArmour, 150, none, Note("物品過大，無法擺放販售", 1000)},
      {"a look item", 1, kPotion, 150, [](HouseDropRulesTest& t) { t.s_.ExtWordC = 30002; },
       Note("此物品不能販售", 2000)},
      {"a cabinet piece without cupboard room", 1, 39019, 150,
       [](HouseDropRulesTest& t) { t.house_.CupboardRoom = false; }, Note("您櫥櫃的空間已用完，無法再放入傢俱", 1500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    // Has to stand between Reset, which leaves no machine, and Setup, where some rows reach
    // through the optional to mark rows as filled.
    house_.Machine = Machine{8, kVending, 100, {}};
    Source(c.Kind, 4, c.Id, 20);
    c.Setup(*this);
    // The machine's window starts at y = 100, so a row's 150 becomes pointer y 250. The rules must
    // take the window's top off again to find the row.
    EXPECT_EQ(On(&vending_, 0, 100 + c.PointerY), c.Want);
  }
}

TEST_F(HouseDropRulesTest, TheOwnHouseFloorRefusesItemsByTheirMakingCode) {
  struct Case {
    uint16_t Id;
    TDropOutcome Want;
  };
  const Case cases[] = {
      {kPotion, Note("一般物品不得丟在家裡地上", 3000)},
      {kSmallPart, Note("小型零件不得丟在家裡地上", 3000)},
      {kWorkPiece, {TDropAct::Notice, B("鐵砧零件請放在工作平台中使用"), 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Id);
    Reset();
    Source(1, 4, c.Id, 1);
    EXPECT_EQ(On(nullptr), c.Want);
    // The pending slot is recorded even though the item is then refused, so this call comes before
    // the check of the item.
    EXPECT_EQ(house_.Log, std::vector<std::string>{"pending slot 4"});
  }
  // Somebody else's house floor is the ground.
  Reset();
  // In a house owned by 12 the floor rules do not run at all: the ordinary drop dialog opens and
  // the empty log shows that no placement was begun.
  house_.Owner = 12;
  Source(1, 4, kPotion, 3);
  EXPECT_EQ(On(nullptr), (TDropOutcome{TDropAct::Dialog, {}, 0, TNB_ThrowThingNumMenu::kDrop, 4, 0, 3}));
  EXPECT_TRUE(house_.Log.empty());
}

TEST_F(HouseDropRulesTest, FurnitureIsPlacedOnlyWhereTheGridAndThePillarsAllowIt) {
  const TDropOutcome placed{TDropAct::DropOne, {}, 0, 0, 4};
  struct Case {
    const char* Name;
    std::function<void(HouseDropRulesTest&)> Setup;
    TDropOutcome Want;
    // The cell expected in the house afterwards. It is checked for refused rows too, because the
    // position is stored before the placement is judged.
    std::array<int32_t, 3> Cell;
  };
  const auto none = [](HouseDropRulesTest&) {};
  // Builds a setup for hanging furniture on a wall, on layer 2 where floor pieces use layer 1. The
  // inner lambda copies x, y and kind, since it runs long after this call has returned.
  const auto wall = [](int32_t x, int32_t y, uint8_t kind) {
    return [=](HouseDropRulesTest& t) {
      t.placing_ = true;
      t.cell_ = {x, y, 2};
      t.kind_ = kind;
    };
  };
  const std::vector<Case> cases{
      {"the cursor's cell", none, placed, {32, 22, 1}},
      {"no free furniture record",
       [](HouseDropRulesTest& t) { t.house_.FreeRecord = 0; },
       Note("地上器具已經達上限", 1500),
       {32, 22, 1}},
      {"outside the zone",
       [](HouseDropRulesTest& t) {
         t.house_.Cursor = {40, 22};
       },
       {},
       {40, 22, 1}},
      {"blocked in a free room", [](HouseDropRulesTest& t) { t.house_.Blocked = true; }, {}, {32, 22, 1}},
      {"blocked in a special room",
       [](HouseDropRulesTest& t) {
         t.house_.Blocked = true;
         t.P().RoomByte = 3;
       },
       Note("無法在此處擺放傢俱", 1500),
       {32, 22, 1}},
      {"in a fight: the ground drop", [](HouseDropRulesTest& t) { t.P().FightState = 1; }, {}, {32, 22, 1}},
      {"a wall of kind 0 without its pillar", wall(33, 24, 0), {}, {33, 24, 2}},
      {"a wall of kind 0 on the top row", wall(33, 20, 0), placed, {33, 20, 2}},
      {"a wall of kind 0 beside its pillar",
       [&](HouseDropRulesTest& t) {
         wall(33, 24, 0)(t);
         // Converts the room cell to pillar coordinates: x is 33 + 1 - 27 = 7 and y is 24 - 15 =
         // 9. Without a pillar at (7, 9) the same wall position is refused.
         t.house_.Pillars.insert({33 + 1 - 27, 24 - 15});
       },
       placed,
       {33, 24, 2}},
      {"a wall of kind 1 without its pillar", wall(33, 24, 1), {}, {33, 24, 2}},
      {"a wall of kind 1 on the left column", wall(30, 24, 1), placed, {30, 24, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    Source(1, 4, kFurniture, 1);
    c.Setup(*this);
    EXPECT_EQ(On(nullptr), c.Want);
    EXPECT_EQ(house_.Cell, c.Cell);
  }
}

TEST_F(HouseDropRulesTest, AFurnitureStallTakesSaleItemsFromItsOwner) {
  struct Case {
    const char* Name;
    uint16_t Stall;
    uint8_t Kind;
    uint16_t Id;
    std::function<void(HouseDropRulesTest&)> Setup;
    TDropOutcome Want;
  };
  const auto none = [](HouseDropRulesTest&) {};
  const std::vector<Case> cases{
      {"kind 3", kFurStall, 1, kPotion, none, Offer({0, 5, kPotion, 7, 4, 2})},
      {"kind 1 keeps the window's mode", 39059, 1, kPotion, none, Offer({0, 5, kPotion, 7, 4, 0})},
      {"from the warehouse", kFurStall, 11, kPotion, none, Note("此功能僅支援身上的物品", 1500)},
      {"no sale", kFurStall, 1, kNoSaleItem, none, Note("此物品不能販售", 2000)},
      {"another's house: the ground",
       kFurStall,
       1,
       kPotion,
       [](HouseDropRulesTest& t) { t.house_.Owner = 12; },
       {TDropAct::Dialog, {}, 0, TNB_ThrowThingNumMenu::kDrop, 4, 0, 7}},
      {"full", kFurStall, 1, kPotion, [](HouseDropRulesTest& t) { t.house_.StallFull = true; },
       Note("已經滿了，無法再放入了", 1000)},
      {"a 2 x 2 item", kFurStall, 1, kArmour, none, Note("物品過大，無法擺放販售", 1000)},
      {"a bound item", kFurStall, 1, 34232, [](HouseDropRulesTest& t) { t.P().Bag[4].ExtWordA = 1; },
       Note("此物品不得轉讓", 2000)},
      {"a look item", kFurStall, 1, kPotion, [](HouseDropRulesTest& t) { t.s_.ExtWordC = 30002; },
       Note("此物品不能販售", 2000)},
      {"utensil 38049", 38049, 1, kPotion, none, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    // Set after Reset, which returns it to 0. It turns utensil 5 into the stall under test.
    house_.UtensilItem = c.Stall;
    Source(c.Kind, 4, c.Id, 7);
    c.Setup(*this);
    EXPECT_EQ(On(&utensil_), c.Want);
  }
}

TEST_F(HouseDropRulesTest, ARecyclingMachineAsksToDestroyOrRegenerate) {
  struct Case {
    const char* Name;
    uint16_t Id;
    int32_t Count;
    uint8_t Shift;
    std::function<void(HouseDropRulesTest&)> Setup;
    TDropOutcome Want;
    // Tells whether recycling was begun in the house, which is separate from the outcome: it is
    // true even where the player is only asked, or is told there is no room.
    bool Begun;
  };
  const auto none = [](HouseDropRulesTest&) {};
  const std::vector<Case> cases{
      {"level 0", kPotion, 1, 0, none, Ask("此物品將被#R#B直接銷毀/#R/#B, 且無法再生, 確定嗎? "), true},
      {"rented", 39107, 1, 0, none, Ask("此物品將被#R#B直接銷毀/#R/#B, 且視為放棄租用期限, 確定嗎? "), true},
      {"regenerated", kOldCoat, 1, 0, none, Ask("此物品將被#R#B回收再生/#R/#B, 確定嗎? "), true},
      // Two coats: the one taken out leaves its cell still held.
      {"no room for the product", kOldCoat, 2, 0,
       [](HouseDropRulesTest& t) {
         // Swords fill slots 1 to 50 except 4, where the coats are. With two coats, taking one
         // leaves the other in slot 4, so no cell is free for the product; a single coat would
         // have freed its own.
         for (int s = 1; s <= 50; ++s)
           if (s != 4) t.Put(s, kSword, 1);
       },
       Note("物品欄沒有足夠的空間可供回收", 1500), true},
      {"Ctrl: how many",
       kOldCoat,
       1,
       12,
       none,
       {TDropAct::Dialog, {}, 0, TNB_ThrowThingNumMenu::kUtensilRecycle, 4, 0},
       true},
      {"never recycled", kRented, 1, 0, none, {TDropAct::Notice, B("租用床不可以回收"), 1500}, false},
      {"a job runs", kPotion, 1, 0, [](HouseDropRulesTest& t) { t.house_.JobRunning = true; },
       Note("物品製作中，不能回收", 1500), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    house_.UtensilItem = kRecycler;
    Source(1, 4, c.Id, c.Count);
    c.Setup(*this);
    EXPECT_EQ(On(&utensil_, c.Shift), c.Want);
    // The order matters: the pending slot is set first, then recycling begins with utensil 5 and
    // bag cell 4. A refused item or a running job stops after the first entry.
    const std::vector<std::string> begun{"pending slot 4", "recycle with 5 from the bag cell 4"};
    EXPECT_EQ(house_.Log, c.Begun ? begun : std::vector<std::string>{"pending slot 4"});
  }
}

}  // namespace
}  // namespace items::test
