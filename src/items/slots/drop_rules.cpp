/*
 * Turns a released drag into an action in two steps: DecideDrop picks one outcome, and ApplyDrop
 * carries it out. The decision runs in a short-lived TDropCase, which tries slot-to-slot pairs
 * first and passes whatever matches none of them to the rules for other widgets, the house floor
 * and the ground. Refusals are tested one after another and the first that fails ends the
 * decision, so their order settles which notice the player sees. Deciding is not free of side
 * effects: the house and recycling branches store a slot, a cell or a kind in the housing services
 * before the outcome is applied.
 */
#include "items/slots/drop_rules.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/pack_access.h"
#include "items/item_objects.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/slots/equip_image.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/garage_form.h"
#include "items/windows/park_form.h"
#include "items/windows/throw_num_menu.h"
#include "media/sound/sound_system.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/crafting_item_windows.h"
#include "seams/crafting_tools.h"
#include "seams/fight_item_windows.h"
#include "seams/housing_item_windows.h"
#include "seams/housing_leisure.h"
#include "seams/housing_room.h"
#include "seams/housing_utensils.h"
#include "seams/hud_item_windows.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace items {
namespace {

// Slot kinds as the widgets carry them in SlotKind. SlotRules matches on the pair of source kind
// and target kind, and SlotPutIn outcomes carry the target kind on in Mode.
constexpr uint8_t kBag = 1, kMain = 2, kWarehouse = 11, kCapsule = 12, kExtra = 31, kSpecial = 32;
constexpr uint8_t kCupboard = 13, kBookcase = 14, kPack = 15, kCarCase = 16, kPark = 19, kFixTraffic = 21, kIceBox = 22,
                  kBookDesk = 25, kStallCase = 26, kSewingKit = 28, kBeer = 33;
constexpr uint16_t kNoStoreFlag = 0x0020;  // flags bit 5
// The extra bags take the unbroken range 35 to 37; the range test and the dialog mode arithmetic
// in SlotRules both rely on that.
constexpr uint8_t kDropRulesToolBag = 35, kPledgeBag = 37;
// Compared with Shift for equality and not as a mask, so a release with a further state bit set
// does not count as a Ctrl drop.
constexpr uint8_t kCtrlLeft = 12, kCtrlRight = 20;
// Pixels from one grid cell to the next, in both directions. Dividing a pixel distance by it gives
// whole cells.
constexpr int32_t kPitch = 34;
// A slot has no sale-forbidden byte of its own: the refusals read the record's no-sale bit (flags bit 1)
// and the slot's look id, nothing more.
constexpr uint16_t kNoSale = 0x0002, kNoDrop = 0x0080;  // flags bits 1 and 7
// The shared refusal for a bag slot that IsBagSlotUsable turns down. The callers choose how long
// it shows.
constexpr char kLocked[] = "物品鎖定中,無法執行操作";
constexpr uint8_t kVehicleClass = 39;
constexpr uint16_t kCabinetFurniture = 39019, kBoundItem = 34232, kNotRecycled = 39127, kRecycleProduct = 11031;

TDropOutcome Nothing() { return {}; }
TDropOutcome Note(std::string_view utf8, int32_t ms) { return {TDropAct::Notice, base::Big5Text(utf8), ms}; }
// The braces fill TDropOutcome by position, so a change to its field order changes this silently.
// Count is not a number of units for every act: the hot key, method key, auto play key and window
// acts send the item id in it.
TDropOutcome Do(TDropAct act, int32_t source, int32_t target = 0, int32_t count = 0, uint8_t mode = 0) {
  return {act, {}, 0, mode, source, target, count};
}
// Mode picks the dialog in ApplyDrop. Of the dialogs, kDrop is the one that reads Count, so the
// others can leave it at 0.
TDropOutcome Dialog(uint8_t mode, int32_t source, int32_t target, int32_t count = 0) {
  return {TDropAct::Dialog, {}, 0, mode, source, target, count};
}

// One set mark is enough to refuse the drop. Decide counts VehicleMark for the source but leaves
// it out for the target, so a slot with just that mark can still be dropped on.
bool AnyMark(const TNB_EquipImage& w, bool withVehicle) {
  return w.ItemFlagMark || w.UtensilMark || w.UtensilStallMark || w.ForageMark || (withVehicle && w.VehicleMark) ||
         w.SelectMark || w.BusyState;
}

// The state of a single decision. It holds references to the caller's input, the items and the
// player, so it must not outlive the DecideDrop call that builds it.
class TDropCase {
 public:
  // Dereferences in.S at once; DecideDrop has already ruled out a null source.
  TDropCase(const TDropInput& in, TItems& items, player::TPlayer& p)
      : in_(in), s_(*in.S), items_(items), p_(p), catalog_(items.Catalog()) {}

  // ctrl_ and offset_ must be set before any rule runs, since the rules read them without
  // checking. A target that is no slot widget, or no target at all, skips the slot rules.
  TDropOutcome Decide() {
    if (AnyMark(s_, true)) return Nothing();
    ctrl_ = in_.Shift == kCtrlLeft || in_.Shift == kCtrlRight;
    // Cells from the item's top left cell to the cell it was grabbed by, in a grid five cells
    // wide. Grabbed at (40, 70) this is 5 * 2 + 1 = 11, so a release over cell 23 puts the top
    // left cell at 12.
    offset_ = 5 * (s_.GrabY / kPitch) + s_.GrabX / kPitch;
    if (auto* t = dynamic_cast<TNB_EquipImage*>(in_.T)) {
      if (AnyMark(*t, false)) return Nothing();
      return SlotRules(*t);
    }
    return OtherTargets();
  }

 private:
  // Slots count from 1, and a number outside the bag gives null. Callers test for it and go on
  // with a count of 0 or skip the check that needs the thing.
  const actors::TThing* BagThing(int32_t slot) const {
    return slot >= 1 && slot <= kBagSlots ? &p_.Bag[static_cast<size_t>(slot)] : nullptr;
  }
  uint16_t Id() const { return static_cast<uint16_t>(s_.ItemId); }
  bool FromBag() const { return s_.SlotKind == kBag; }
  TDropOutcome BagOnly() const { return Note("此功能僅支援身上的物品", 1500); }
  // The cell under the pointer inside the item's own area (a drop on itself).
  int32_t OwnCell() const {
    // The target's Tag names just the top left cell of an item, so the cell really hit comes from
    // the pointer. For Tag 7 and a pointer 40 px right and 10 px down of the corner it is 7 + 0 +
    // 1 = 8, which lets a large item shift by one cell over itself.
    const TPoint at = s_.GetScreenPos();
    return s_.Tag + 5 * (std::abs(in_.PointerY - at.Y) / kPitch) + std::abs(in_.PointerX - at.X) / kPitch;
  }
  // The units that fit on the stack at cell top of the target list. A cell outside 1 to N - 1 is
  // not read and counts as empty, so all of from is returned.
  template <size_t N>
  int32_t Units(int32_t from, const std::array<actors::TThing, N>& list, int32_t top) const {
    const actors::TThing* t = top >= 1 && static_cast<size_t>(top) < N ? &list[static_cast<size_t>(top)] : nullptr;
    return StackRoomUnits(Id(), from, t ? t->ItemId : 0, t ? t->Count : 0);
  }
  bool Busy(int32_t slot) { return items_.Things.CheckSlotBusy(slot, true, 0) != 0; }
  // When true, each warehouse pair in SlotRules hides the warehouse window and moves nothing.
  bool WarehouseElsewhere() const { return base::Service<seams::HousingUtensils>().WarehouseInOtherZone(); }

  TDropOutcome SlotRules(TNB_EquipImage& t);
  TDropOutcome Capsule(TNB_EquipImage& t);
  TDropOutcome HouseSlots(TNB_EquipImage& t);
  TDropOutcome Pack(TNB_EquipImage& t);
  // Passes the target's slot kind on in Mode, by which ApplyDrop chooses the service that takes
  // the item.
  TDropOutcome Put(uint8_t kind, int32_t slot) const { return Do(TDropAct::SlotPutIn, s_.SlotNo, slot, 0, kind); }
  TDropOutcome Vehicles(TNB_EquipImage& t);
  TDropOutcome OtherTargets();
  TDropOutcome VendingMachine();
  bool OwnHouse() const;
  TDropOutcome OwnHouseFloor(uint16_t utensilId);
  TDropOutcome PlaceFurniture();
  TDropOutcome PlacedUtensil(uint16_t utensilId);
  TDropOutcome FurnitureStall(uint16_t utensilId, uint8_t stallKind);
  TDropOutcome RecyclingMachine(uint16_t utensilId);
  TDropOutcome GroundDrop();

  const TDropInput& in_;
  TNB_EquipImage& s_;
  TItems& items_;
  player::TPlayer& p_;
  TItemCatalog catalog_;
  bool ctrl_ = false;
  // Subtracted from the cell under the pointer to find where the item's top left cell lands.
  int32_t offset_ = 0;
};

// The first matching pair decides. A pair without a rule here, and a pack cell holding a different
// item, go on to OtherTargets, which also knows the beer window's slots.
TDropOutcome TDropCase::SlotRules(TNB_EquipImage& t) {
  const uint8_t from = s_.SlotKind, to = t.SlotKind;
  if (from == kBag && to == kBag) {  // A1
    if (ctrl_) return Dialog(TNB_ThrowThingNumMenu::kBagMove, s_.SlotNo, t.SlotNo);
    // Dropping an item on itself needs the cell from the pointer; for any other slot the target's
    // Tag is the cell.
    const int32_t cell = t.Tag == s_.Tag ? OwnCell() : t.Tag;
    const int32_t top = cell - offset_;
    // A top left cell equal to the item's present one means nothing moved, so no action is sent.
    if (cell < offset_ || top == s_.Tag) return Nothing();
    return Do(TDropAct::BagMove, s_.SlotNo, top, Units(s_.Count, p_.Bag, top));
  }
  if (from == kBag && to == kMain) return Do(TDropAct::EquipMain, s_.SlotNo);    // A2
  if (from == kBag && to == kExtra) return Do(TDropAct::EquipExtra, s_.SlotNo);  // A3
  // The special slots are told apart by their x position, 36 px apart from 18: X 18 gives 1, 54
  // gives 2 and 90 gives 3.
  if (from == kBag && to == kSpecial)                                            // A4
    return Do(TDropAct::EquipSpecial, s_.SlotNo, (t.X - 18) / 36 + 1);
  // Tested on the target alone, so an item from any place but the bag gets the notice about
  // carried items and not silence.
  if (to == kCapsule) return FromBag() ? Capsule(t) : BagOnly();  // A5
  switch (to) {                                                   // A6..A9, A11
    case kBookcase:
    case kBookDesk:
    case kCupboard:
    case kCarCase:
    case kPark:
    case kFixTraffic:
    case kIceBox:
    case kStallCase:
    case kSewingKit:
      return FromBag() ? HouseSlots(t) : BagOnly();
    default:
      break;
  }
  if (to >= kDropRulesToolBag && to <= kPledgeBag) {  // A10
    if (!FromBag()) return BagOnly();
    // Spreads the three bags over dialog modes three apart: kind 35 gives 35, 36 gives 38 and 37
    // gives 41. The direct store below sends the plain kind instead, because ApplyDrop looks the
    // window up by it.
    const uint8_t mode = static_cast<uint8_t>(kDropRulesToolBag + 3 * (to - kDropRulesToolBag));
    if (ctrl_) return Dialog(mode, s_.SlotNo, t.Tag);
    const actors::TThing* thing = BagThing(s_.SlotNo);
    return Do(TDropAct::ExtraBagStore, s_.SlotNo, t.Tag, thing ? thing->Count : 0, to);
  }
  if (from == kBag && to == kWarehouse && Id() != 0) {  // A12
    // Comes before the item checks, so a warehouse in another zone closes the window whatever is
    // being dropped.
    if (WarehouseElsewhere()) return Do(TDropAct::HideWarehouse, 0);
    if (Busy(s_.SlotNo)) return Nothing();
    if (!items_.Things.IsBagSlotUsable(s_.SlotNo)) return Note(kLocked, 1000);
    if (catalog_.Type(Id()) == 104) return Note("小木屋類的物品不得放入倉庫中", 2000);
    if (Id() == 34106)
      return {TDropAct::Notice, base::CutForDisplay(catalog_.Name(Id()) + base::Big5Text("不得放入倉庫中"), 28), 2000};
    // The target cell is moved back by the grab offset. A result below 1 would put the item's
    // corner before the first cell, so the drop is ignored.
    const int32_t top = t.Tag - offset_;
    if (top < 1) return Nothing();
    if (ctrl_) return Dialog(TNB_ThrowThingNumMenu::kWarehousePutIn, s_.SlotNo, top);
    return Do(TDropAct::WarehousePut, s_.SlotNo, top, Units(s_.Count, p_.GarageItems, top));
  }
  if (from == kWarehouse && to == kWarehouse && Id() != 0) {  // A13
    if (WarehouseElsewhere()) return Do(TDropAct::HideWarehouse, 0);
    const int32_t cell = t.Tag == s_.Tag ? OwnCell() : t.Tag;
    const int32_t top = cell - offset_;
    // Ignored when the corner falls outside cells 1 to kBagSlots or when the item would stay where
    // it is.
    if (top < 1 || top > kBagSlots || top == s_.Tag) return Nothing();
    if (ctrl_) return Dialog(TNB_ThrowThingNumMenu::kWarehouseMove, s_.Tag, top);
    // Warehouse sources are named by Tag, their cell in the grid, where bag sources use SlotNo.
    return Do(TDropAct::WarehouseMove, s_.Tag, top, Units(s_.Count, p_.GarageItems, top));
  }
  if (from == kWarehouse && to == kBag) {  // A14
    if (WarehouseElsewhere()) return Do(TDropAct::HideWarehouse, 0);
    const int32_t top = t.Tag - offset_;
    if (top < 1 || top > kBagSlots) return Nothing();
    if (ctrl_) return Dialog(TNB_ThrowThingNumMenu::kWarehouseTakeOut, s_.Tag, top);
    // The room is measured against the bag, the list the units go to, and not against the
    // warehouse they leave.
    return Do(TDropAct::WarehouseTakeOut, s_.Tag, top, Units(s_.Count, p_.Bag, top));
  }
  if (from == kBag && to == kPack && Id() != 0) {  // A15
    // The clamp keeps the index inside the pack whatever the Tag is. Only an empty cell or one
    // with the same item id is accepted here.
    const uint16_t there = p_.PackItems[static_cast<size_t>(std::clamp(t.Tag, 0, 25))].ItemId;
    if (there == 0 || there == Id()) return Pack(t);
  }
  // SubKind tells which worn piece comes off. The bag cell is the target's own Tag; no grab offset
  // is taken off here.
  if (from == kMain && to == kBag) return Do(TDropAct::Unequip, s_.SubKind, t.Tag);  // A16
  return OtherTargets();
}

// All conditions must hold before a slot is chosen: a free slot, no wear, a stackable item, at
// least 10 units, one cell in size, a usable bag slot, no sale ban and a machine that is not
// selling. A stack of 9 is refused, one of 10 passes.
TDropOutcome TDropCase::Capsule(TNB_EquipImage& t) {
  seams::HousingUtensils& housing = base::Service<seams::HousingUtensils>();
  const actors::TThing* thing = BagThing(s_.SlotNo);
  const TCellSize size = catalog_.CellSize(Id());
  if (housing.CapsuleFreeSlot() == 0) return Note("已經滿了，無法再放入了", 2000);
  if (thing && thing->Wear != 0) return Note("物品不得有所損傷", 2000);
  if (!catalog_.Stackable(Id())) return Note("此物品無法放入轉蛋機去使用", 2000);
  if (s_.Count < 10) return Note("轉蛋機中每樣物品數量最少需為10個", 2000);
  if (size.W != 1 || size.H != 1) return Note("物品過大，無法擺放販售", 1000);
  if (Busy(s_.SlotNo)) return Nothing();
  if (!items_.Things.IsBagSlotUsable(s_.SlotNo)) return Note(kLocked, 1000);
  if ((catalog_.Flags(Id()) & kNoSale) != 0 || s_.ExtWordC != 0) return Note("此物品不能販售", 2000);
  if (housing.CapsuleSelling()) return Note("請先暫停販售", 2000);
  // A filled target slot is not an error: the item goes to a free slot instead, and the check at
  // the top has already found that there is one.
  const int32_t slot = housing.CapsuleSlotFilled(t.Tag) ? housing.CapsuleFreeSlot() : t.Tag;
  return Do(TDropAct::CapsulePut, s_.SlotNo, slot);
}

// SlotRules calls this for bag items only, so SlotNo is a bag slot throughout.
TDropOutcome TDropCase::HouseSlots(TNB_EquipImage& t) {
  const uint8_t to = t.SlotKind;
  seams::HousingItemWindows& housing = base::Service<seams::HousingItemWindows>();
  const TCellSize size = catalog_.CellSize(Id());
  const bool oneCell = size.W == 1 && size.H == 1;
  switch (to) {
    case kBookcase:
    case kBookDesk:  // A6
      if (catalog_.Type(Id()) != 103) return Note("非設計圖不得存入", 2000);
      return Put(to, t.Tag);
    case kCupboard:  // A7
      if (housing.CupboardFreeSlot() == 0) return Note("已經滿了，無法再放入了", 2000);
      if (!oneCell) return Note("物品過大，無法擺放販售", 1000);
      if (Busy(s_.SlotNo)) return Nothing();
      if (!items_.Things.IsBagSlotUsable(s_.SlotNo)) return Note(kLocked, 1000);
      // Refused by flag bit 5, a separate bit from the no-sale and no-drop ones.
      if ((catalog_.Flags(Id()) & kNoStoreFlag) != 0) return Note("此物品不能存放", 2000);
      return Put(to, t.Tag);
    case kCarCase:
    case kPark:  // A8
      return Vehicles(t);
    default:
      return Put(to, t.Tag);  // A9, A11: the window checks further
  }
}

// Takes a bag item into the pack at the cell left after the grab offset, unless PackOpen reports
// 0.
TDropOutcome TDropCase::Pack(TNB_EquipImage& t) {
  if (PackOpen() == 0) return Note("提領區目前僅有取出的功能", 2000);
  const int32_t top = t.Tag - offset_;
  if (top < 1) return Nothing();
  if (ctrl_) return Dialog(TNB_ThrowThingNumMenu::kPackPutIn, s_.SlotNo, top);
  const actors::TThing* thing = BagThing(s_.SlotNo);
  const int32_t have = thing ? thing->Count : 0;
  const int32_t there = top <= 25 ? p_.PackItems[static_cast<size_t>(top)].Count : 0;
  // A pack cell is filled to 50 at most: 40 units onto 20 sends 30, while 10 onto 20 sends all 10.
  return Do(TDropAct::PackPutIn, s_.SlotNo, top, have + there <= 50 ? have : 50 - there);
}

// Serves both the park and the car case, which differ in where the free slot is asked and in the
// act sent. A missing park window counts as no free slot, so it ends in the full notice.
TDropOutcome TDropCase::Vehicles(TNB_EquipImage& t) {
  const bool park = t.SlotKind == kPark;
  const TParkForm* parking = ParkForm();
  const int32_t free =
      park ? (parking ? parking->FirstFreeSlot() : 0) : base::Service<seams::HousingLeisure>().CarCaseFreeSlot();
  // The park has its own act for being full because ApplyDrop plays a sound with that notice.
  if (free == 0) return {park ? TDropAct::ParkFull : TDropAct::Notice, base::Big5Text("已經滿了，無法再放入了"), 2000};
  if (catalog_.Class(Id()) != kVehicleClass) return Note("交通工具才可以放置", 2000);
  if (Busy(s_.SlotNo)) return Nothing();
  if (!items_.Things.IsBagSlotUsable(s_.SlotNo)) return Note(kLocked, 1000);
  return Do(park ? TDropAct::ParkPut : TDropAct::CarCasePut, s_.SlotNo, t.Tag);
}

// Takes every drop the slot rules did not settle, including one with no widget under the pointer.
// Both casts give null for a null target, which leaves the kind at None and leads down to the
// floor rules.
TDropOutcome TDropCase::OtherTargets() {
  const TQo_EquipForm2* role = CurrentRoleWindow();
  const auto* target = dynamic_cast<const TItemDropTarget*>(in_.T);
  const TDropTarget kind = target ? target->DropTargetKind() : TDropTarget::None;
  const auto* slotT = dynamic_cast<const TNB_EquipImage*>(in_.T);
  using K = TDropTarget;
  switch (kind) {
    case K::HotKeySlot:
      return FromBag() ? Do(TDropAct::HotKey, 0, in_.T->Tag, Id()) : BagOnly();  // B1
    case K::MethodKey:                                                           // B3
      // target and in_.T are set in every case but None, since kind was read from target. Source
      // carries the key's owner and Mode its group here, not a slot.
      return FromBag() ? Do(TDropAct::MethodKey, target->DropKeyOwner(), in_.T->Tag, Id(), target->DropKeyGroup())
                       : Nothing();
    case K::AutoPlayItemKey:
      return FromBag() ? Do(TDropAct::AutoPlayKey, 0, in_.T->Tag, Id()) : Nothing();  // B4
    case K::RepairWindow:                                                             // B5
    case K::PlierWindow:                                                              // B7
    case K::ForageWindow:                                                             // B8
      // Repair, plier and forage windows answer a foreign item with a notice and then share the
      // code below; the material query and beer windows ignore it silently.
      if (!FromBag()) return BagOnly();
      [[fallthrough]];
    case K::MaterialQuery:  // B6
    case K::BeerWindow: {   // B9
      if (!FromBag()) return Nothing();
      // The window number travels in Mode; an item dropped on a single beer slot further down
      // sends the same 9 as the beer window itself.
      const uint8_t window = kind == K::RepairWindow    ? 5
                             : kind == K::MaterialQuery ? 6
                             : kind == K::PlierWindow   ? 7
                             : kind == K::ForageWindow  ? 8
                                                        : 9;
      return Do(TDropAct::WindowTake, s_.SlotNo, 0, Id(), window);
    }
    case K::VendingMachine:
      return FromBag() ? VendingMachine() : BagOnly();  // B10
    case K::None:
      break;
  }
  if (slotT && slotT->SlotKind == kBeer)  // B9, a slot of the beer window
    return FromBag() ? Do(TDropAct::WindowTake, s_.SlotNo, 0, Id(), 9) : Nothing();
  // The discard button is recognised by identity with the current role window's own button, so
  // without a role window this rule is skipped.
  if (role && in_.T && in_.T == role->DiscardButton) {  // B2
    if (!FromBag()) return Nothing();
    if (ctrl_) return Dialog(TNB_ThrowThingNumMenu::kRecycleBin, s_.SlotNo, 0);
    return Do(TDropAct::RecycleBin, s_.SlotNo);
  }
  // Other interface widgets swallow the drop. Without this stop, an item released over them would
  // go on to the floor and ground rules.
  if (in_.T && in_.T->IsComponent()) return Nothing();
  // B11: the floor or a scene object. Only the player's own house places
  // furniture; elsewhere it is a ground drop.
  if (!OwnHouse()) return GroundDrop();
  const bool utensil = in_.T && in_.T->GroundKind() == widgets::TGroundKind::GroundUtensil;
  return OwnHouseFloor(utensil ? in_.T->GroundUtensilId() : 0);
}

bool TDropCase::OwnHouse() const {
  // An owner id of 0 is ruled out by itself, or it would match a local player id of 0 and pass a
  // house without an owner as one's own.
  const uint32_t owner = base::Service<seams::HousingUtensils>().HouseOwnerId();
  return gamedb::IsHomeScene(p_.SceneNo) && owner != 0 && owner == player::LocalPlayerId();
}

// Builds a stall offer for the row under the pointer. With no machine shown, the drop is ignored.
TDropOutcome TDropCase::VendingMachine() {
  seams::HousingItemWindows& house = base::Service<seams::HousingItemWindows>();
  const std::optional<seams::HousingLeisure::VendingMachine> machine =
      base::Service<seams::HousingLeisure>().ShownVendingMachine();
  if (!machine) return Nothing();
  int32_t row = 0;
  const int32_t dy = in_.PointerY - machine->Top;
  for (int32_t i = 1; i <= 5 && row == 0; ++i)
    if (dy >= 60 * i + 20 && dy <= 60 * i + 80) row = i;
  if ((catalog_.Flags(Id()) & kNoSale) != 0) return Note("此物品不能販售", 2000);
  if (base::Service<seams::HousingUtensils>().HouseOwnerId() != player::LocalPlayerId())
    return Note("你不是屋主，不能擺物品上來賣", 1000);
  // Level is read for type 111 alone; for other types it is 0, and the check for a full machine
  // below does not apply.
  const uint8_t level = catalog_.Type(machine->ItemId) == 111 ? catalog_.Level(machine->ItemId) : 0;
  const bool allFilled =
      std::all_of(machine->RowFilled.begin() + 1, machine->RowFilled.end(), [](bool f) { return f; });
  if ((level == 1 || level == 2) && allFilled) return Note("已經滿了，無法再放入了", 1000);
  const TCellSize size = catalog_.CellSize(Id());
  if (size.W != 1 || size.H != 1) return Note("物品過大，無法擺放販售", 1000);
  if (Busy(s_.SlotNo)) return Nothing();
  if (!items_.Things.IsBagSlotUsable(s_.SlotNo)) return Note(kLocked, 1000);
  if (s_.ExtWordC != 0) return Note("此物品不能販售", 2000);  // a look item
  if (Id() == kCabinetFurniture && !house.CupboardHasRoom()) return Note("您櫥櫃的空間已用完，無法再放入傢俱", 1500);
  TDropOutcome offer = Do(TDropAct::StallItem, s_.SlotNo);
  // A miss or a filled row is sent as row 0 and does not refuse the drop.
  const bool rowFree = row != 0 && !machine->RowFilled[static_cast<size_t>(row)];
  offer.Offer = {
      static_cast<uint8_t>(rowFree ? row : 0), machine->UtensilId, Id(), s_.Count, static_cast<uint8_t>(s_.SlotNo), 1};
  return offer;
}

// The own house: the utensil manager keeps the slot, and the drop places
// furniture, reaches a placed utensil or falls to the ground.
TDropOutcome TDropCase::OwnHouseFloor(uint16_t utensilId) {
  seams::HousingItemWindows& house = base::Service<seams::HousingItemWindows>();
  // Runs before any refusal, so the housing service is given the dragged slot even when the drop
  // then ends in a notice.
  house.ResetPendingPlacement(static_cast<uint8_t>(s_.SlotNo));
  const uint8_t type = catalog_.Type(Id());
  const bool floorPiece = type == 152 || type == 153;
  const uint8_t code = catalog_.MakeCode(Id());
  bool setCell = true;
  // The make code matters just for a drop on bare floor. Types 152 and 153 and a drop onto a
  // placed utensil skip these refusals.
  if (utensilId == 0 && code != 0 && !floorPiece) {
    switch (code) {
      case 1:
        return Note("一般物品不得丟在家裡地上", 3000);
      case 2:
        return {TDropAct::Notice, base::CutForDisplay(catalog_.Name(Id()) + base::Big5Text("請放在工作平台中使用"), 34),
                3000};
      case 3:
        return Note("小型零件不得丟在家裡地上", 3000);
      default:
        // Any other nonzero code leaves the placement cell as the housing service holds it.
        setCell = false;
        break;
    }
  }
  if (setCell) {
    // While a placement preview is running, its cell and layer are used; otherwise the cell comes
    // from the furniture cursor and the layer is 1.
    if (in_.Placing) {
      house.SetPlacementCell(in_.Cell.X, in_.Cell.Y, in_.Cell.Layer);
    } else {
      const TPoint cursor = house.FurnitureCursorCell();
      house.SetPlacementCell(cursor.X, cursor.Y, 1);
    }
  }
  if (utensilId != 0) return PlacedUtensil(utensilId);
  // A fight, a source outside the bag or a piece of type 152 or 153 passes by the placement checks
  // and is judged as a ground drop.
  if (FromBag() && p_.FightState == 0 && !floorPiece) return PlaceFurniture();
  return GroundDrop();
}

// Checks that the piece can stand at the stored cell and hands the drop to GroundDrop, which makes
// the final choice. It needs the placement cell settled beforehand, as OwnHouseFloor does.
TDropOutcome TDropCase::PlaceFurniture() {
  seams::HousingItemWindows& house = base::Service<seams::HousingItemWindows>();
  if (house.FreeFurnitureRecord() == 0) return Note("地上器具已經達上限", 1500);
  const uint8_t zone = p_.RoomByte;
  const TRect rect = base::Service<seams::HouseRoom>().RoomRect(zone);
  const std::array<int32_t, 3> cell = house.PlacementCell();
  // Left and top belong to the room, right and bottom do not: with Left 27 and Right 37, cells 27
  // to 36 are inside.
  const bool inside = cell[0] >= rect.Left && cell[0] < rect.Right && cell[1] >= rect.Top && cell[1] < rect.Bottom;
  if (!inside) return Nothing();
  const uint8_t kind = in_.Placing ? in_.FurnitureKind : 0;
  if (house.FurnitureBlocked(cell, Id(), zone, kind)) {
    // Zones 2 to 4 explain the refusal with a notice; in other zones a blocked cell does nothing.
    if (zone >= 2 && zone <= 4) return Note("無法在此處擺放傢俱", 1500);
    return Nothing();
  }
  house.SetPlacementKind(kind);
  if (in_.Placing && (kind == 0 || kind == 1)) {
    const int32_t x = in_.Cell.X, y = in_.Cell.Y;
    // Tests the cell of the drag itself, while the room check above used the one stored in the
    // housing service.
    if (x < rect.Left || x > rect.Right - 1 || y < rect.Top || y > rect.Bottom - 1) return Nothing();
    // The pillar grid counts house cells from column 27 and row 15.
    seams::HouseRoom& room = base::Service<seams::HouseRoom>();
    // Kind 0 needs a pillar one column on, kind 1 one row on, unless the piece lies on the room's
    // top or left line. For cell (30, 18), kind 0 asks for pillar (4, 3) and kind 1 for (3, 4).
    if (kind == 0 && y != rect.Top && !room.PillarPresent(zone, x + 1 - 27, y - 15)) return Nothing();
    if (kind == 1 && x != rect.Left && !room.PillarPresent(zone, x - 27, y + 1 - 15)) return Nothing();
  }
  return GroundDrop();
}

// B12, by the item the placed utensil is.
TDropOutcome TDropCase::PlacedUtensil(uint16_t utensilId) {
  const uint16_t item = base::Service<seams::HousingUtensils>().UtensilAreaOf(utensilId).ItemId;
  if (catalog_.Type(item) == 110) {
    // Two items have a fixed stall kind; for the rest of type 110 the record's level serves as the
    // kind.
    const uint8_t stallKind = item == 39059 ? 1 : item == 39086 ? 3 : catalog_.Level(item);
    return FurnitureStall(utensilId, stallKind);
  }
  if (item == 38055 || item == 38061) return RecyclingMachine(utensilId);
  return Nothing();
}

// Offers the item to a placed stall. Just kinds 1 and 3 can end in an offer; other kinds still run
// through the refusals and then do nothing.
TDropOutcome TDropCase::FurnitureStall(uint16_t utensilId, uint8_t stallKind) {
  if (!FromBag()) return BagOnly();
  if ((catalog_.Flags(Id()) & kNoSale) != 0) return Note("此物品不能販售", 2000);
  if (base::Service<seams::HousingUtensils>().HouseOwnerId() != player::LocalPlayerId())
    return Note("你不是屋主，不能擺物品上來賣", 1000);
  const bool listed = stallKind == 1 || stallKind == 3;
  if (listed && base::Service<seams::HousingLeisure>().UtensilStallFull(utensilId))
    return Note("已經滿了，無法再放入了", 1000);
  const TCellSize size = catalog_.CellSize(Id());
  if (size.W != 1 || size.H != 1) return Note("物品過大，無法擺放販售", 1000);
  if (Busy(s_.SlotNo)) return Nothing();
  if (!items_.Things.IsBagSlotUsable(s_.SlotNo)) return Note(kLocked, 1000);
  const actors::TThing* thing = BagThing(s_.SlotNo);
  // This item is refused depending on the bag thing's own ExtWordA, so one copy may be sold while
  // another may not.
  if (Id() == kBoundItem && thing && thing->ExtWordA != 0) return Note("此物品不得轉讓", 2000);
  if (s_.ExtWordC != 0) return Note("此物品不能販售", 2000);  // a look item
  if (!listed) return Nothing();
  TDropOutcome offer = Do(TDropAct::StallItem, s_.SlotNo);
  // The row is 0, as no row is picked here. The last value is 0 for kind 1 and 2 for kind 3, and
  // the vending machine sends 1 in the same place.
  offer.Offer = {
      0, utensilId, Id(), s_.Count, static_cast<uint8_t>(s_.SlotNo), static_cast<uint8_t>(stallKind == 3 ? 2 : 0)};
  return offer;
}

// Accepts bag and warehouse items. The busy and lock checks concern bag slots, so warehouse items
// skip them.
TDropOutcome TDropCase::RecyclingMachine(uint16_t utensilId) {
  const bool fromWarehouse = s_.SlotKind == kWarehouse;
  if (!FromBag() && !fromWarehouse) return Nothing();
  if (FromBag() && Busy(s_.SlotNo)) return Nothing();
  if (FromBag() && !items_.Things.IsBagSlotUsable(s_.SlotNo)) return Note(kLocked, 1500);
  // The utensil manager never takes this item back either.
  if (catalog_.Type(Id()) == 142 || Id() == kNotRecycled)
    return {TDropAct::Notice, base::CutForDisplay(catalog_.Name(Id()) + base::Big5Text("不可以回收"), 24), 1500};
  if (base::Service<seams::HousingUtensils>().PlayerJobRunning()) return Note("物品製作中，不能回收", 1500);
  // Warehouse items are named by their cell, bag items by their slot number.
  const int32_t slot = fromWarehouse ? s_.Tag : s_.SlotNo;
  // Must come before the dialog or question: ConfirmRecycle takes no arguments and so depends on
  // what is recorded here.
  base::Service<seams::HousingItemWindows>().BeginRecycle(utensilId, fromWarehouse,
                                                          static_cast<uint8_t>(std::clamp(slot, 0, 255)));
  if (ctrl_) return Dialog(TNB_ThrowThingNumMenu::kUtensilRecycle, slot, 0);
  // These items leave no product, so the question warns of plain destruction and no room has to be
  // looked for.
  if (catalog_.Level(Id()) <= 1 || catalog_.RecycleWord(Id()) == 0) {
    const bool rented = Id() == 39107 || Id() == 39108 || Id() == kNotRecycled;
    return {TDropAct::RecycleAsk,
            base::Big5Text(rented ? "此物品將被#R#B直接銷毀/#R/#B, 且視為放棄租用期限, 確定嗎? "
                                  : "此物品將被#R#B直接銷毀/#R/#B, 且無法再生, 確定嗎? "),
            0};
  }
  // The room for the product is checked on a copy of the grid the item lies in.
  const TWY_ItemGrid* grid =
      fromWarehouse ? (CurrentGarageWindow() ? &CurrentGarageWindow()->Grid : nullptr) : &items_.Grid();
  if (!grid) return Nothing();
  TWY_ItemGrid copy = *grid;
  // One unit is taken out first, so that space the item itself gives up can count as room for the
  // product. If nothing could be taken, the drop ends without a question.
  if (copy.TakeItem(static_cast<uint8_t>(std::clamp(slot, 0, 50)), 1) == 0) return Nothing();
  if (copy.FindFreeCell(kRecycleProduct) == 0)
    return Note(fromWarehouse ? "倉庫沒有足夠的空間可供回收" : "物品欄沒有足夠的空間可供回收", 1500);
  return {TDropAct::RecycleAsk, base::Big5Text("此物品將被#R#B回收再生/#R/#B, 確定嗎? "), 0};
}

// The last rule, by where the item comes from: bag items are dropped or refused, worn pieces of
// the main kind are dropped by SubKind, warehouse items get a notice and other sources do nothing.
TDropOutcome TDropCase::GroundDrop() {
  if (s_.SlotKind == kBag) {
    const uint8_t itemClass = catalog_.Class(Id());
    const bool utensil = itemClass == 29 || itemClass == 30, house = gamedb::IsHomeScene(p_.SceneNo);
    if (!house && utensil) return Note("此器具不可丟棄在地上", 1500);
    // The no-drop flag is lifted for classes 29 and 30 inside a house, so such a piece can still
    // be set down there.
    if ((catalog_.Flags(Id()) & kNoDrop) != 0 && !(utensil && house)) return Note("此物品不可丟棄", 1500);
    if (utensil) {
      if (ctrl_) return Dialog(TNB_ThrowThingNumMenu::kDrop, s_.SlotNo, 0);
      // Reached only in a house scene, as the first check has turned utensils away elsewhere. One
      // piece is dropped without asking, unless a fight is on.
      return p_.FightState == 0 ? Do(TDropAct::DropOne, s_.SlotNo) : Nothing();
    }
    const actors::TThing* thing = BagThing(s_.SlotNo);
    // The count proposed in the dialog is the whole stack, or 1 with Ctrl, which leaves the editor
    // as OpenDrop set it.
    return Dialog(TNB_ThrowThingNumMenu::kDrop, s_.SlotNo, 0, ctrl_ ? 1 : (thing ? thing->Count : 0));
  }
  if (s_.SlotKind == kMain) return Do(TDropAct::DropEquip, s_.SubKind);
  if (s_.SlotKind == kWarehouse) return Note("倉庫物品不得丟至地上！", 1500);
  return Nothing();
}

}  // namespace

// Stacks hold 50. Moving 30 onto 35 of the same item gives 15, and onto a full stack 0. A
// different item in the target does not limit the count, so all of from is returned.
int32_t StackRoomUnits(uint16_t itemId, int32_t from, uint16_t targetId, int32_t targetCount) {
  if (targetId == itemId && from + targetCount >= 50) return 50 - targetCount;
  return from;
}

// Gives the empty outcome, which ApplyDrop ignores, when there are no items, no player, no source
// or no item in the source slot.
TDropOutcome DecideDrop(const TDropInput& in) {
  TItems* items = CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  if (!items || !p || !in.S || in.S->ItemId == 0) return {};
  return TDropCase(in, *items, *p).Decide();
}

// Looks every window up afresh and skips the act when the one it needs is gone. Nothing is judged
// again here, so an outcome should be applied right after it was decided.
void ApplyDrop(const TDropOutcome& o) {
  TItems* items = CurrentItems();
  if (!items) return;
  TThingManage& things = items->Things;
  TQo_EquipForm2* role = CurrentRoleWindow();
  TItemObjects* objects = CurrentItemObjects();
  // Without a role window both page indexes are 0.
  const TRolePages pages{role ? role->PersonIndex : uint8_t{0}, role ? role->FightPersonIndex : uint8_t{0}};
  TWy_GarageForm* garage = CurrentGarageWindow();
  TNB_ThrowThingNumMenu* menu = CurrentThrowNumMenu();
  // Byte copies for the calls given a byte. Calls passed o.Source or o.Target get the full value,
  // so the two forms are not interchangeable for numbers above 255.
  const auto source = static_cast<uint8_t>(o.Source), target = static_cast<uint8_t>(o.Target);
  switch (o.Act) {
    case TDropAct::None:
      break;
    case TDropAct::Notice:
      widgets::NoticeBoxes().ShowText(o.Text, o.Ms);
      break;
    case TDropAct::ParkFull:
      widgets::NoticeBoxes().ShowText(o.Text, o.Ms);
      media::PlaySoundEffect("sound\\wav0152.wav");
      break;
    case TDropAct::ParkPut:
      if (TParkForm* park = ParkForm()) park->PutIn(o.Source, o.Target);
      break;
    case TDropAct::CarCasePut:
      base::Service<seams::HousingLeisure>().CarCasePutIn(source, target);
      break;
    case TDropAct::StallItem:
      base::Service<seams::HousingLeisure>().OfferStallItem(o.Offer);
      break;
    case TDropAct::RecycleAsk:
      // The first callback confirms the recycling that RecyclingMachine recorded; the second does
      // nothing.
      widgets::TalkBoxes().Ask(
          o.Text, [] { base::Service<seams::HousingUtensils>().ConfirmRecycle(); }, [] {});
      break;
    case TDropAct::Dialog:
      if (!menu) break;
      switch (o.Mode) {
        case TNB_ThrowThingNumMenu::kBagMove:
          menu->OpenBagMove(source, target);
          break;
        case TNB_ThrowThingNumMenu::kDrop:
          menu->OpenDrop(source);
          // A count of 0 or 1 keeps whatever OpenDrop put in the editor; a stack of 12 is written
          // in as 12.
          if (o.Count > 1) menu->CountEditor->SetText(std::to_string(o.Count));
          break;
        case TNB_ThrowThingNumMenu::kRecycleBin:
          menu->OpenRecycleBin(source);
          break;
        case TNB_ThrowThingNumMenu::kUtensilRecycle:
          menu->OpenUtensilRecycle(source, target);
          break;
        case TNB_ThrowThingNumMenu::kPackPutIn:
          menu->OpenPackPutIn(source, target);
          menu->Show();
          break;
        case TNB_ThrowThingNumMenu::kWarehousePutIn:
          menu->OpenWarehousePutIn(source, target);
          menu->Show();
          break;
        case TNB_ThrowThingNumMenu::kWarehouseMove:
          menu->OpenWarehouseMove(source, target);
          menu->Show();
          break;
        case TNB_ThrowThingNumMenu::kWarehouseTakeOut:
          menu->OpenWarehouseTakeOut(source, target);
          menu->Show();
          break;
        default:
          // Takes the modes 35, 38 and 41 that SlotRules computes for the extra bags and passes
          // the mode on unchanged.
          menu->OpenExtraBagMove(source, target, o.Mode);
          menu->Show();
          break;
      }
      break;
    case TDropAct::BagMove:
      things.MoveBagItem(o.Source, o.Count, true, o.Target);
      break;
    case TDropAct::EquipMain:
      if (objects) objects->Equip().PutOn(pages, o.Source);
      break;
    case TDropAct::EquipExtra:
      if (objects) objects->Equip().PutOnExtra(pages, o.Source, false);
      break;
    case TDropAct::EquipSpecial:
      if (objects) objects->Equip().PutOnSlotted(pages, o.Source, target);
      break;
    case TDropAct::Unequip:
      if (objects) objects->Equip().TakeOff(pages, source, o.Target);
      break;
    case TDropAct::CapsulePut:
      base::Service<seams::HousingUtensils>().CapsulePutIn(source, target);
      break;
    case TDropAct::ExtraBagStore:
      // Mode is the bag's slot kind here, 35 to 37, not a dialog mode.
      if (TRW_Form* bag = ExtraBagWindowOfChar(o.Mode)) bag->StoreFromBag(o.Source, o.Target, o.Count);
      break;
    case TDropAct::WarehousePut:
      if (garage) garage->PutIn(o.Source, o.Target, true, o.Count);
      break;
    case TDropAct::WarehouseMove:
      if (garage) garage->MoveWithin(o.Source, o.Target, true, o.Count);
      break;
    case TDropAct::WarehouseTakeOut:
      if (garage) garage->MoveToBag(o.Source, o.Target, true, o.Count);
      break;
    case TDropAct::HideWarehouse:
      if (garage) garage->Hide();
      break;
    case TDropAct::RecycleBin:
      things.AskRecycleItem(o.Source, 1);
      break;
    case TDropAct::DropOne:
      things.DropItem(o.Source, 1);
      break;
    case TDropAct::DropEquip:
      if (objects) objects->Equip().DropMainEquip(source, pages.Shown);
      break;
    // Mode holds the target's slot kind. A new kind sent through Put needs a case here, or the
    // drop is silently ignored.
    case TDropAct::SlotPutIn: {
      seams::HousingItemWindows& housing = base::Service<seams::HousingItemWindows>();
      switch (o.Mode) {
        case kBookcase:
          housing.BookPutIn(false, source, target);
          break;
        case kBookDesk:
          housing.BookPutIn(true, source, target);
          break;
        case kCupboard:
          housing.CupboardPutIn(source, target);
          break;
        case kFixTraffic:
          base::Service<seams::CraftingTools>().FixTrafficPutIn(source);
          break;
        case kIceBox:
          base::Service<seams::HousingLeisure>().IceBoxPutIn(source, target);
          break;
        case kStallCase:
          base::Service<seams::HousingLeisure>().StallCasePutIn(source);
          break;
        case kSewingKit:
          base::Service<seams::CraftingTools>().SewingKitPutIn(source, target);
          break;
        default:
          break;
      }
      break;
    }
    case TDropAct::PackPutIn:
      base::Service<seams::CraftingTools>().PackPutIn(source, target, static_cast<uint8_t>(o.Count), true);
      break;
    case TDropAct::HotKey:
      // Count is the item id, widened when the outcome was built, so casting it back to 16 bits
      // loses nothing. The method key, auto play key and window acts below do the same.
      base::Service<seams::HudItemWindows>().HotKeyTakeItem(o.Target, static_cast<uint16_t>(o.Count));
      break;
    case TDropAct::MethodKey:
      base::Service<seams::FightItemWindows>().MethodKeyTakeItem(static_cast<uint8_t>(o.Source), o.Mode, o.Target,
                                                                 static_cast<uint16_t>(o.Count));
      break;
    case TDropAct::AutoPlayKey:
      base::Service<seams::FightItemWindows>().AutoPlayKeyTakeItem(o.Target, static_cast<uint16_t>(o.Count));
      break;
    case TDropAct::WindowTake:
      base::Service<seams::CraftingItemWindows>().WindowTakeDroppedItem(o.Mode, source, static_cast<uint16_t>(o.Count));
      break;
  }
}

}  // namespace items
