// The role window's items: the bag widgets and grid kept in step with the
// carried bag, drags between the bag and the worn-item slots, right and
// double clicks on worn items, and the slot pictures the worn-equipment code
// sets.
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/camp_recall.h"
#include "items/bag/use_rules.h"
#include "items/item_objects.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/slots/drag_item.h"
#include "items/slots/drop_rules.h"
#include "items/windows/throw_num_menu.h"
#include "net/message_groups.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/crafting_tools.h"
#include "seams/housing.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/hud_hotkeys.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"
#include "world/world_objects.h"

namespace items {
namespace {

// The SlotKind values told apart here: bag, main, extra and special. DropOnItemWidget picks its
// action from the pair of kinds dragged from and onto.
constexpr uint8_t kRoleItemsBagKind = 1, kMainKind = 2, kExtraKind = 31, kSpecialKind = 32;
constexpr uint8_t kCtrlLeft = 12, kCtrlRight = 20;
constexpr int32_t kFirstSpecialWidget = 14, kLastSpecialWidget = 18;
// Passed to PutOnSlotted when the use names no place of its own; a drag passes 1 to 5 from
// SpecialNumber instead.
constexpr uint8_t kSpecialItemKind = 17, kAnySpecialSlot = 9;

// Without the managers this answers a default catalog, so callers need no null test on the catalog
// itself; its table can still be null and is tested where it is used.
TItemCatalog RoleItemsCatalog() {
  TItems* items = CurrentItems();
  return items ? items->Catalog() : TItemCatalog();
}

TEquipManage* Equip() {
  TItemObjects* objects = CurrentItemObjects();
  return objects ? &objects->Equip() : nullptr;
}

// The shift state of the last mouse event (12 and 20: Ctrl with a button).
uint8_t MouseShift() {
  auto* mouse = widgets::MouseInfo();
  return mouse ? mouse->ShiftState : 0;
}

// The whole value is compared, not single bits, so any other state, such as 13, counts as no Ctrl.
bool CtrlHeld(uint8_t shift) { return shift == kCtrlLeft || shift == kCtrlRight; }

constexpr uint16_t kLeaveFightItem = 34164, kReturnItem = 33030;
constexpr uint16_t kProductionBooster = 34168;  // speeds the home's making
constexpr uint16_t kVictoryMedal = 34165, kItem34166 = 34166;
constexpr uint16_t kMagnetItem = 34021;
constexpr uint16_t kForageItem = 34017;
constexpr uint8_t kWatching = 4;
constexpr uint8_t kRidingVehicle = 2, kParkingWater = 8;
constexpr uint8_t kVehicleRequest = 10;  // 15/10

// The two fight-leaving items keep their slot on the player and ask first;
// outside a fight they do nothing but say so.
void AskLeaveFight(player::TPlayer& p, uint16_t id, int32_t slot, const std::string& name) {
  // Watching a fight counts as being outside it, although FightState is not 0 then.
  if (p.FightState == 0 || p.FightState == kWatching) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("此物品只能在戰鬥中使用"), 1000);
    return;
  }
  const std::string question =
      base::Big5Text("確定要使用#R") + name + base::Big5Text("/#R") + base::Big5Text("離開戰鬥?");
  if (id == kLeaveFightItem) {
    // The slot is parked on the player because the answer comes later and the callbacks capture
    // nothing. They look the player up again, as it may be gone by then.
    p.LeaveFightSlot = static_cast<uint8_t>(slot);
    widgets::TalkBoxes().Ask(
        question,
        [] {
          if (player::TPlayer* me = LocalPlayer()) me->ConfirmLeaveFight();
        },
        [] {
          if (player::TPlayer* me = LocalPlayer()) me->CancelLeaveFight();
        });
    return;
  }
  // The same pattern with a field of its own. Declining puts the slot back to 0 here, where the
  // other item leaves that to CancelLeaveFight.
  p.ReturnItemSlot = static_cast<uint8_t>(slot);
  widgets::TalkBoxes().Ask(
      question,
      [] {
        if (player::TPlayer* me = LocalPlayer()) me->ConfirmReturnItem();
      },
      [] {
        if (player::TPlayer* me = LocalPlayer()) me->ReturnItemSlot = 0;
      });
}

}  // namespace

// Turns a widget index into a special place: 14 gives 1, 18 gives 5, and 13 or 19 gives 0 for no
// special widget.
uint8_t TQo_EquipForm2::SpecialNumber(int32_t widgetIndex) {
  return widgetIndex >= kFirstSpecialWidget && widgetIndex <= kLastSpecialWidget
             ? static_cast<uint8_t>(widgetIndex - kFirstSpecialWidget + 1)
             : 0;
}

// Works in two parts: the slot widgets are refreshed on each call, while the grid is laid out
// again only when an item or count moved or its cells no longer match the kept ones. Names and
// sizes are remembered per slot to spare the table lookups.
void TQo_EquipForm2::CopyFromRoleWindow() {
  player::TPlayer* p = LocalPlayer();
  if (!p) {
    Grid.Clear();
    return;
  }
  const TItemCatalog catalog = RoleItemsCatalog();
  const gamedb::TFItem* table = catalog.Items();
  Grid.SetItemTable(table);
  TBagCopy& kept = bagCopy_;
  // Without a table of its own the grid reads the program's: nothing is kept.
  const uint32_t loads = table ? table->Loads() : 0;
  // Names, sizes and layout came from one load of one table, so another table or a changed load
  // count drops them all.
  if (!table || kept.Table != table || kept.TableLoads != loads) {
    kept = {};
    kept.Table = table;
    kept.TableLoads = loads;
  }
  // The grid as last laid out stands while no item or count moved and
  // nothing else changed it since.
  bool layOut = !table || !kept.GridLaidOut || Grid.Cells != kept.Cells;
  // Slots count from 1 in the bag, the widgets and the kept arrays alike, so the same number
  // indexes all three.
  for (int32_t n = 1; n <= kGridSlots; ++n) {
    const size_t k = static_cast<size_t>(n);
    actors::TThing& t = p->Bag[k];
    TNB_EquipImage& s = Slot(n);
    s.SlotNo = n;
    s.Count = t.Count;
    s.ItemId = t.ItemId;
    s.Wear = t.Wear;
    s.ExtByteA = t.ExtByteA;
    s.ExtByteB = t.ExtByteB;
    s.ExtInt = t.ExtInt;
    s.ExtWordA = t.ExtWordA;
    s.ExtWordB = static_cast<uint16_t>(t.ExtWordB);
    s.ExpireTime = t.ExpireTime;
    s.PlusLevel = t.PlusLevel;
    s.ExtByteC = t.ExtByteC;
    s.ExtWordC = t.ExtWordC;
    // An empty slot is compared with count 0, so a count left behind in it does not force a new
    // layout. A stack going from 3 to 4 does, while a change of wear alone does not.
    const std::pair<uint16_t, uint8_t> placed{t.ItemId, t.ItemId == 0 ? 0 : static_cast<uint8_t>(t.Count)};
    if (kept.Placed[k] != placed) {
      kept.Placed[k] = placed;
      layOut = true;
    }
    // An empty slot shrinks back to one cell, since the item there before may have stretched the
    // widget, and it can't be dragged.
    if (t.ItemId == 0) {
      s.PicIndex = t.PicIndex;
      if (!s.Hint.empty()) s.SetHint({});
      s.Draggable = 0;
      s.SetSize(32, 32);
      continue;
    }
    // LookedUp stays as it is while a slot is empty, so the same item coming back reuses its name
    // and size. Without a table it is held at 0 and the lookup runs each time.
    if (!table || kept.LookedUp[k] != t.ItemId) {
      kept.Names[k] = catalog.Name(t.ItemId);
      kept.Sizes[k] = Grid.ItemSize(t.ItemId);
      kept.LookedUp[k] = table ? t.ItemId : 0;
    }
    const TCellSize size = kept.Sizes[k];
    // The widget covers the item's cells less 2 pixels: an item 2 wide and 1 high gets 2 *
    // kCellPitch - 2 by kCellPitch - 2.
    s.SetSize(kCellPitch * size.W - 2, kCellPitch * size.H - 2);
    // A set ExtWordC replaces the picture. It is written into the player's own bag entry, not just
    // the widget, and must come before the next line copies it.
    if (t.ExtWordC != 0) t.PicIndex = catalog.Icon(t.ExtWordC, true);
    s.PicIndex = t.PicIndex;
    // The hint is set only when the text differs, so an unchanged slot costs one comparison.
    if (s.Hint != kept.Names[k]) s.SetHint(kept.Names[k]);
    s.ItemFlagMark = t.ExtFlag;
    s.Draggable = 1;
  }
  // The widgets are already up to date here; only the grid's layout is left out.
  if (!layOut) return;
  Grid.Clear();
  for (int32_t n = 1; n <= kGridSlots; ++n) {
    const actors::TThing& t = p->Bag[static_cast<size_t>(n)];
    if (t.ItemId == 0) continue;
    uint8_t cell = static_cast<uint8_t>(n);
    Grid.AddItem(t.ItemId, t.Count, cell);
  }
  // Taken after the last AddItem, so that any later change to the grid by other code shows as a
  // difference on the next call.
  kept.Cells = Grid.Cells;
  kept.GridLaidOut = true;
}

// Points the shared drag item's drop at this window. The handler holds this window's pointer, so
// the window must still exist when the drop comes.
void TQo_EquipForm2::BeginEquipDrag() {
  if (TQo_DragItem* drag = DragItem()) {
    drag->OnDrop = [this](TQo_DragItem& sender, widgets::TQo_GrBasic* target) { DropItem(sender, target); };
    drag->OverlayMode = 0;
  }
}

void TQo_EquipForm2::DropItem(TQo_DragItem& sender, widgets::TQo_GrBasic* target) {
  // A bag item follows the grid windows' drop rules; worn items the role
  // window's own.
  const auto* s = dynamic_cast<TNB_EquipImage*>(sender.Source);
  // A source that is no TNB_EquipImage also passes this line, and DropOnRoleWindow then ignores
  // it.
  if (s && s->SlotKind == kRoleItemsBagKind) return TWy_ItemGridForm::DropItem(sender, target);
  if (sender.Visible) DropOnRoleWindow(sender.Source, target, MouseShift());
}

// Sorts a drop by its target, with the tool windows first: a refusal there has to end the drop
// before the general handling sees it. Any other kind of drop target goes on below.
void TQo_EquipForm2::DropOnRoleWindow(widgets::TQo_GrBasic* source, widgets::TQo_GrBasic* target, uint8_t shift) {
  auto* s = dynamic_cast<TNB_EquipImage*>(source);
  if (!s) return;
  // The repair, material query and dismantling windows take carried items
  // only: a worn main item is turned away there.
  if (const auto* tool = dynamic_cast<const TItemDropTarget*>(target); tool && s->SlotKind == kMainKind) {
    const TDropTarget kind = tool->DropTargetKind();
    if (kind == TDropTarget::RepairWindow || kind == TDropTarget::PlierWindow)
      return widgets::NoticeBoxes().ShowText(base::Big5Text("此物無法放置"), 1500);
    if (kind == TDropTarget::MaterialQuery)
      return widgets::NoticeBoxes().ShowText(base::Big5Text("此物無法放置"), 2000);
  }
  if (auto* t = dynamic_cast<TNB_EquipImage*>(target))
    DropOnItemWidget(*s, *t, shift);
  else
    DropElsewhere(*s, target, shift);
}

// Acts on the pair of source and target kinds. Pairs not listed, such as main onto extra, do
// nothing.
void TQo_EquipForm2::DropOnItemWidget(TNB_EquipImage& s, TNB_EquipImage& t, uint8_t shift) {
  TEquipManage* equip = Equip();
  const TRolePages pages{PersonIndex, FightPersonIndex};
  const uint8_t from = s.SlotKind, to = t.SlotKind;
  if (from == kRoleItemsBagKind && to == kRoleItemsBagKind) {
    // A bag item goes onto an empty slot or one holding the same item. Its own slot and a
    // different item are refused silently, before the dialog could open.
    if (s.SlotNo == t.SlotNo || (t.ItemId != 0 && t.ItemId != s.ItemId)) return;
    // With Ctrl the quantity dialog asks how many move.
    if (CtrlHeld(shift)) {
      if (TNB_ThrowThingNumMenu* menu = CurrentThrowNumMenu())
        menu->OpenBagMove(static_cast<uint8_t>(s.SlotNo), static_cast<uint8_t>(t.SlotNo));
      return;
    }
    if (t.SlotNo < 1) return;
    TItems* items = CurrentItems();
    // Without Ctrl a quantity of 1 is moved. RoomFor is also given the source slot, and the move
    // is made only on its answer of 1.
    if (items && Grid.RoomFor(static_cast<uint8_t>(t.SlotNo), static_cast<uint16_t>(s.ItemId), 1,
                              static_cast<uint8_t>(s.SlotNo)) == 1) {
      items->Things.MoveBagItem(s.SlotNo, 1, false, t.SlotNo);
      if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
    }
    return;
  }
  // The bag-to-bag case above needs no equipment manager; everything from here on does.
  if (!equip) return;
  // Putting on passes the bag slot; taking off passes the worn place from SubKind and the bag slot
  // dropped on. Special places are numbered from the target widget's Tag, so Tag 15 means place 2.
  if (from == kRoleItemsBagKind && to == kMainKind)
    equip->PutOn(pages, s.SlotNo);
  else if (from == kMainKind && to == kRoleItemsBagKind)
    equip->TakeOff(pages, s.SubKind, t.SlotNo);
  else if (from == kRoleItemsBagKind && to == kExtraKind)
    equip->PutOnExtra(pages, s.SlotNo, false);
  else if (from == kExtraKind && to == kRoleItemsBagKind)
    equip->TakeOffExtra(pages, s.SubKind, t.SlotNo);
  else if (from == kRoleItemsBagKind && to == kSpecialKind)
    equip->PutOnSlotted(pages, s.SlotNo, SpecialNumber(t.Tag));
  else if (from == kSpecialKind && to == kRoleItemsBagKind)
    equip->TakeOffSlotted(pages, s.SubKind, t.SlotNo);
  else if (from == kSpecialKind && to == kSpecialKind) {
    // Between two special places both numbers come from the tags, while the test for an item reads
    // the person's ExtraEquip by SubKind. The same place or an empty source ends here.
    const uint8_t a = SpecialNumber(s.Tag), b = SpecialNumber(t.Tag);
    if (a == b || !Person || Person->ExtraEquip[s.SubKind].ItemId == 0) return;
    equip->MoveSlotted(pages, a, b);
  }
}

// Handles the discard button, then any other widget, then the open map. The order matters, because
// the button would otherwise be caught by the component test.
void TQo_EquipForm2::DropElsewhere(TNB_EquipImage& s, widgets::TQo_GrBasic* target, uint8_t shift) {
  TEquipManage* equip = Equip();
  TItems* items = CurrentItems();
  const bool worn = s.SlotKind == kMainKind || s.SlotKind == kExtraKind || s.SlotKind == kSpecialKind;
  if (target == DiscardButton) {
    // Part of a stack waits for the quantity dialog.
    if (s.SlotKind == kRoleItemsBagKind && items && !CtrlHeld(shift)) items->Things.AskRecycleItem(s.SlotNo, 1);
    // Bag items leave here, as worn is false for them, whether or not they were asked about.
    if (!worn || !equip) return;
    // Extra and special items share ExtraEquip, so one call serves both kinds.
    if (s.SlotKind == kMainKind)
      equip->RecycleMainEquip(s.SubKind, PersonIndex);
    else
      equip->RecycleExtraEquip(s.SubKind, PersonIndex);
    return;
  }
  // A drop on some other widget does nothing; a null target passes on to the map.
  if (target && target->IsComponent()) return;
  // Off every widget: onto the map.
  if (s.SlotKind == kRoleItemsBagKind) {
    const player::TPlayer* p = LocalPlayer();
    if (CtrlHeld(shift)) {
      if (TNB_ThrowThingNumMenu* menu = CurrentThrowNumMenu()) menu->OpenDrop(static_cast<uint8_t>(s.SlotNo));
    } else if (items && p && p->FightState == 0) {
      // One piece is dropped, and only outside a fight; with Ctrl the quantity dialog takes over
      // instead.
      items->Things.DropItem(s.SlotNo, 1);
    }
  } else if (worn && equip) {
    if (s.SlotKind == kMainKind)
      equip->DropMainEquip(s.SubKind, PersonIndex);
    else
      equip->DropExtraEquip(s.SubKind, PersonIndex);
  }
}

// Runs the refusals first, then picks the action by item. Whatever no rule here claims goes to
// TWy_ItemGridForm::UseItem. The receiver of 88/10 calls this too, so the rules hold for the
// server's request as well.
void TQo_EquipForm2::UseItem(int32_t slot) {
  if (slot < 1 || slot > kGridSlots) return;
  // The forage bone goes before every fight refusal.
  if (Slot(slot).ItemId == kForageItem)
    return base::Service<seams::CraftingTools>().StartForageWith(static_cast<uint8_t>(slot));
  if (const player::TPlayer* p = LocalPlayer(); p && p->FightState != 0 && p->IsAutoFightOn()) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("自動戰鬥控管中，無法執行操作"), 2000);
    return;
  }
  // In a fight the window may show someone other than the person being controlled; items are used
  // for the latter alone.
  if (LocalPlayerFights() && PersonIndex != FightPersonIndex) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("請選擇目前操縱的角色"), 2000);
    return;
  }
  // Placed after the fight refusals, so a use refused there leaves the cursor and the waiting
  // hot-key use as they were.
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
  // A use from the bag replaces the hot-key bar's use waiting for a target.
  base::Service<seams::HudHotKeys>().DropPending();
  TItems* items = CurrentItems();
  if (!items) return;
  if (items->Things.CheckSlotBusy(slot, true, 0) != 0) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("物品鎖定中,無法執行操作"), 2000);
    return;
  }
  if (!items->Things.IsBagSlotUsable(slot)) return;
  // The id is read from the slot widget, not from the player's bag, so it is as fresh as the last
  // CopyFromRoleWindow.
  const uint16_t id = static_cast<uint16_t>(Slot(slot).ItemId);
  const TItemCatalog catalog = RoleItemsCatalog();
  // Tested before Known, so an empty slot still reaches the base form; an id the catalog doesn't
  // know ends without a notice.
  if (id == 0) return TWy_ItemGridForm::UseItem(slot);
  if (!catalog.Known(id)) return;
  // Has to come before the equipment tests below, which would put the magnet on without asking.
  if (id == kMagnetItem) {
    // The magnet is worn too: it asks whether to pull a player or put it on.
    items->Things.PendingSlot = static_cast<uint8_t>(slot);
    // The callback gets just the choice made; the slot travels in PendingSlot.
    widgets::TalkBoxes().AskChoice(
        base::Big5Text("請選擇功能:"), base::Big5Text("使用魅力吸鐵\r裝備魅力吸鐵"), [](int32_t a) { MagnetChosen(a); },
        [] {});
    return;
  }
  TEquipManage* equip = Equip();
  const TRolePages pages{PersonIndex, FightPersonIndex};
  const gamedb::TFItem* table = catalog.Items();
  // Kinds 1 to 6 go to the main places. This test runs first, so the next one sees only the
  // equipment it leaves over.
  if (equip && table && table->IsKindIn1To6(id)) return equip->PutOn(pages, slot);
  if (equip && table && table->IsEquipment(id)) {
    // A double click names no place, so kAnySpecialSlot is passed rather than a number from 1 to
    // 5.
    if (catalog.Kind(id) == kSpecialItemKind) return equip->PutOnSlotted(pages, slot, kAnySpecialSlot);
    return equip->PutOnExtra(pages, slot, false);
  }
  if (id == kLeaveFightItem || id == kReturnItem) {
    if (player::TPlayer* p = LocalPlayer()) AskLeaveFight(*p, id, slot, catalog.Name(id));
    return;
  }
  if (id == kVictoryMedal || id == kItem34166)
    return base::Service<seams::HudHotKeys>().UseFightItemFromBag(id, static_cast<uint8_t>(slot));
  if (id == kProductionBooster) return UseProductionBooster(slot);
  // Reached by known items that are neither worn nor named above.
  TWy_ItemGridForm::UseItem(slot);
}

// The booster works on what the home is making: only at home, outside fights,
// while a making job runs (23/108 with its bag slot).
void TQo_EquipForm2::UseProductionBooster(int32_t slot) {
  // Each failed condition shows its own notice and sends nothing, and the first one that fails
  // decides which.
  const player::TPlayer* p = LocalPlayer();
  if (!p) return;
  const auto notice = [](const char* utf8, int32_t ms = 2000) {
    widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms);
  };
  if (p->FightState != 0) return notice("戰鬥中無法使用", 1200);
  if (!gamedb::IsHomeScene(p->SceneNo)) return notice("只限於家中使用");
  if (p->MakingJobNo == 0) return notice("無製作中的物品，無法使用");
  // Only the slot is sent; the bag is not touched here.
  net::FConnect().SendMsg(net::MsgItem, 108, slot);
}

// Takes a worn item off into a free bag cell. Indexes 0 to 6 read MainEquip and those from 7 on
// ExtraEquip; the limits on sub keep those array reads in range.
void TQo_EquipForm2::EquipSlotRightClick(int32_t index) {
  if (index < 0 || index >= kEquipSlotCount || !Person) return;
  const TNB_EquipImage& slot = *EquipSlots[static_cast<size_t>(index)];
  TItems* items = CurrentItems();
  TEquipManage* equip = Equip();
  if (!items || !equip) return;
  const TRolePages pages{PersonIndex, FightPersonIndex};
  const uint8_t sub = slot.SubKind;
  if (index <= 6 && slot.SlotKind == kMainKind && sub <= 6) {
    // The cell is searched for this very item. An answer of 0 means no room, and the item stays on
    // without a notice.
    const int32_t cell = items->Things.FindFreeBagCell(Person->MainEquip[sub].ItemId);
    if (cell != 0) equip->TakeOff(pages, sub, cell);
  } else if (index >= 7 && sub < 13 && (slot.SlotKind == kExtraKind || slot.SlotKind == kSpecialKind)) {
    const int32_t cell = items->Things.FindFreeBagCell(Person->ExtraEquip[sub].ItemId);
    if (cell == 0) return;
    // Extra and special items lie in the same array but come off through different calls, so the
    // slot's kind decides.
    if (slot.SlotKind == kExtraKind)
      equip->TakeOffExtra(pages, sub, cell);
    else
      equip->TakeOffSlotted(pages, sub, cell);
  }
}

// The base form's handling runs first and in every case; after it come the vehicle and camp items,
// which need the player, the managers and the tables.
void TQo_EquipForm2::SlotRightClick(int32_t slot) {
  TWy_ItemGridForm::SlotRightClick(slot);
  player::TPlayer* p = LocalPlayer();
  TItems* items = CurrentItems();
  if (!p || !items || slot < 1 || slot > kGridSlots) return;
  const actors::TThing& thing = p->Bag[static_cast<size_t>(slot)];
  const uint16_t id = thing.ItemId;
  const gamedb::TGameTables* tables = items->Tables();
  if (id == 0 || !tables) return;
  // The vehicle ridden is put away only where it may stand.
  if (p->VehicleState == kRidingVehicle && id == p->VehicleItemId) {
    const world::TWorld* map = world::CurrentWorld();
    // Without a map the cell counts as 0. Only 0 and kParkingWater let the vehicle be put away;
    // any other value shows the notice and stops before a request is sent.
    const uint8_t cell = map ? map->GridAt(p->MapX, p->MapY) : 0;
    if (cell != 0 && cell != kParkingWater)
      return widgets::NoticeBoxes().ShowText(base::Big5Text("此地無法取消交通工具"), 2000);
  }
  // Items of this class end here whether or not a request goes out, so they don't reach the camp
  // test.
  if (tables->Item.IsClass39(id)) {
    // The vehicle manager holds the item's slot and id, and 15/10 asks.
    if (Slot(slot).VehicleMark != 0 && thing.InUse != 0) {
      // Slot and id are stored on the player first, and the message is then filled from those
      // fields.
      p->VehicleItemSlot = static_cast<uint8_t>(slot);
      p->VehicleItemRequested = id;
      net::SendVehicleItem(kVehicleRequest, p->VehicleItemSlot, p->VehicleItemRequested);
    }
    return;
  }
  if (tables->Item.IsClass27(id)) RecallPitchedCamp(*p, id, static_cast<uint8_t>(slot), RoleItemsCatalog().Name(id));
}

// The slot number is also the index into EquipSlots; index 0 can't be set through here.
void TQo_EquipForm2::SetMainSlotPicture(uint8_t slot, int32_t picture) {
  if (slot >= 1 && slot <= 6) EquipSlots[slot]->PicIndex = picture;
}

void TQo_EquipForm2::SetExtraSlotPicture(uint8_t code, int32_t picture) {
  // Codes 10 to 22 map to indexes 7 to 19: code 10 gives 7 and 22 gives 19. These are the slots
  // EquipSlotRightClick treats as extra or special.
  if (code < 10 || code > 22) return;
  EquipSlots[static_cast<size_t>(code - 3)]->PicIndex = picture;
  // The ridden partner shows the rider's new outfit once the ride is asked
  // for again.
  if (const player::TPlayer* p = LocalPlayer(); p && p->Riding != 0 && p->RiddenPartnerRow() != 0)
    net::FConnect().SendMsg(net::MsgPartner, 17, 0);
}

}  // namespace items
