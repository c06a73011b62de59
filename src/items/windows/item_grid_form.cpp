/*
 * Runs the slot widgets of a grid window and passes what the player does on them to the use and
 * drop rules. A press on a slot arms the drag item so that its drop returns to this window; a
 * double click decides a use and applies it. The bag's picture flows one way: while visible, a
 * window copies slots and cells from the registered role window at the end of its frame. Until a
 * role window is registered, the copy does nothing and the window keeps what it has.
 */
#include "items/windows/item_grid_form.h"

#include "base/service.h"
#include "items/bag/use_rules.h"
#include "items/item_catalog.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/slots/drag_item.h"
#include "items/slots/drop_rules.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/crafting_tools.h"
#include "seams/fight.h"
#include "seams/fight_autoplay.h"
#include "seams/housing_item_windows.h"
#include "seams/hud_item_windows.h"
#include "seams/shell.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

constexpr uint8_t kBagKind = 1, kWarehouseKind = 11, kItemGridFormNoSubKind = 255;
constexpr uint8_t kRodInUse = 9, kRemoteInUse = 10;  // busy states
constexpr uint8_t kRodType = 107, kRemoteType = 105;
constexpr int32_t kGridMagnetItem = 34021;

TWy_ItemGridForm* roleWindow = nullptr;

TItemCatalog ItemGridFormCatalog() { return TItemCatalog(ItemTable(), nullptr); }

// Items used on a person picked with the cursor.
bool TargetUse(uint16_t id) {
  const TItemCatalog catalog = ItemGridFormCatalog();
  const uint8_t itemClass = catalog.Class(id), type = catalog.Type(id);
  // Class 38 alone is split by type: type 25 or 54 needs a person, another type does not. For the
  // classes below the type plays no part.
  if (itemClass == 38) return type == 25 || type == 54;
  switch (itemClass) {
    case 16:
    case 17:
    case 18:
    case 19:
    case 50:
    case 52:
      return true;
    default:
      return false;
  }
}

}  // namespace

TWy_ItemGridForm* RoleGridWindow() { return roleWindow; }
void SetRoleGridWindow(TWy_ItemGridForm* window) { roleWindow = window; }

// Position, slot kind and handlers are not copied, so the target keeps its own place and
// behaviour. Width and height are, because an item of several cells enlarges its widget.
void CopySlot(const TNB_EquipImage& from, TNB_EquipImage& to, bool withVisibility) {
  to.PicIndex = from.PicIndex;
  to.SlotNo = from.SlotNo;
  to.Count = from.Count;
  // This runs for 50 slots on each visible frame, so the hint is set just when its text differs.
  if (to.Hint != from.Hint) to.SetHint(from.Hint);
  to.ItemId = from.ItemId;
  to.ItemFlagMark = from.ItemFlagMark;
  to.UtensilMark = from.UtensilMark;
  to.UtensilStallMark = from.UtensilStallMark;
  to.ForageMark = from.ForageMark;
  to.VehicleMark = from.VehicleMark;
  to.SelectMark = from.SelectMark;
  to.BusyState = from.BusyState;
  to.ExtInt = from.ExtInt;
  to.ExtWordA = from.ExtWordA;
  to.Wear = from.Wear;
  to.ExtByteA = from.ExtByteA;
  to.ExtByteB = from.ExtByteB;
  to.ExtWordB = from.ExtWordB;
  to.ExpireTime = from.ExpireTime;
  to.PlusLevel = from.PlusLevel;
  to.ExtByteC = from.ExtByteC;
  to.ExtWordC = from.ExtWordC;  // the look id
  to.Draggable = from.Draggable;
  to.W = from.W;
  to.H = from.H;
  if (withVisibility) to.Visible = from.Visible;
}

TWy_ItemGridForm::TWy_ItemGridForm(uint8_t capacity) : Grid(capacity) {
  // Index 0 is filled with a hidden widget so that slot N is entry N and Slot(0) still has an
  // object behind it.
  Slots[0] = new TNB_EquipImage(this);
  Slots[0]->Visible = 0;
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    auto* slot = new TNB_EquipImage(this);
    slot->Name = "ItemImage";
    slot->SetSlotKind(kBagKind, kItemGridFormNoSubKind);
    slot->Tag = i;
    slot->SlotNo = i;
    slot->OnMouseDown = [this] { BeginDrag(); };
    slot->OnDblClickTag = [this](int32_t tag) { UseItem(tag); };
    Slots[static_cast<size_t>(i)] = slot;
  }
  PlaceSlots(0, 0);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  ItemBlockPicture = db ? db->GetPicIndex("Item_Block") : -1;
}

TWy_ItemGridForm::~TWy_ItemGridForm() {
  if (roleWindow == this) roleWindow = nullptr;
}

void TWy_ItemGridForm::PlaceSlots(int32_t x, int32_t y) {
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    TNB_EquipImage& slot = Slot(i);
    // Slot 7 is row 1, column 2: with an origin of 19, 74 it lands at 53, 108.
    const int32_t row = (i - 1) / TWY_ItemGrid::kColumns, column = i - TWY_ItemGrid::kColumns * row;
    slot.SetPos(x + kCellPitch * (column - 1), y + kCellPitch * row);
    slot.SetSize(32, 32);
    slot.SrcW = slot.SrcH = 32;
  }
}

void TWy_ItemGridForm::DrawFrames() {
  if (Slots[1]->SlotKind == kWarehouseKind || StatusPageShown()) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TItemCatalog catalog = ItemGridFormCatalog();
  const TPoint origin = GetScreenPos();
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    const TNB_EquipImage& slot = Slot(i);
    const uint16_t id = static_cast<uint16_t>(slot.ItemId);
    if (id == 0 || !slot.Visible || !catalog.Known(id)) continue;
    const TCellSize size = catalog.CellSize(id);
    if (size.W == 1 && size.H == 1) continue;
    const int32_t frame = FramePicture(db, size.W, size.H);
    if (frame != -1) db->Draw(frame, origin.X + slot.X, origin.Y + slot.Y, 1, 0);
  }
}

void TWy_ItemGridForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  widgets::TQo_FixedForm::FramePass(device);
  DrawFrames();
  // Comes after drawing, so what is copied now is shown on the next frame.
  if (Slots[1]->SlotKind != kWarehouseKind) CopyFromRoleWindow();
}

void TWy_ItemGridForm::BeginDrag() {
  TQo_DragItem* drag = DragItem();
  if (!drag) return;
  // Set again on each press, so the drop reaches the window where the drag began, whichever window
  // used the drag item before.
  drag->OnDrop = [this](TQo_DragItem& sender, widgets::TQo_GrBasic* target) { DropItem(sender, target); };
  drag->OverlayMode = 0;  // the source kind
}

void TWy_ItemGridForm::PickTarget(int32_t slot) {
  if (slot < 0 || slot > kGridSlots) return;
  const uint16_t id = static_cast<uint16_t>(Slot(slot).ItemId);
  if (!ItemGridFormCatalog().Known(id) || !TargetUse(id)) return;
  // In a fight the fight field uses it while it is still carried; outside one
  // the cursor waits for the person.
  const player::TPlayer* me = LocalPlayer();
  if (me && me->FightState != 0) {
    TItems* items = CurrentItems();
    if (items && items->Things.FindItemSlot(id, false, 0) != 0)
      base::Service<seams::Fight>().UseItemInFight(static_cast<uint8_t>(slot));
    // Returns even if the item is no longer carried, so in a fight the cursor is never armed.
    return;
  }
  base::Service<seams::MainForm>().SetupMouse(kTargetCursor);
  // Cursor and pending id go together: the cursor awaits the click, the id says what to use then.
  base::Service<seams::HudItemWindows>().PendItemUse(id);
}

void TWy_ItemGridForm::UseItem(int32_t slot) {
  // Cleared before the range check, so a slot out of range also drops a pending use.
  PendingUseSlot = 0;
  if (slot < 1 || slot > kGridSlots) return;
  ApplyUse(*this, slot, DecideUse(*this, slot));
}

void TWy_ItemGridForm::DropItem(TQo_DragItem& sender, widgets::TQo_GrBasic* target) {
  if (!sender.Visible || sender.ItemId == 0) return;
  TDropInput in{dynamic_cast<TNB_EquipImage*>(sender.Source), target};
  if (auto* mouse = widgets::MouseInfo()) {
    in.Shift = mouse->ShiftState;
    in.PointerX = mouse->X;
    in.PointerY = mouse->Y;
  }
  in.Placing = sender.IsWallItem != 0;
  in.Cell = sender.TargetCell;
  in.FurnitureKind = sender.WallFace;
  const TDropOutcome outcome = DecideDrop(in);
  // Cleared before ApplyDrop runs; the decision is already made from the pointer kept in the
  // input. With no action the source stays.
  if (outcome.Act != TDropAct::None) sender.Source = nullptr;
  ApplyDrop(outcome);
  if (sender.IsWallItem != 0) base::Service<seams::HousingItemWindows>().ClearPillarHighlights();
  sender.WallPillarX = sender.WallPillarY = 0;
}

// At most one branch runs. The rod and the remote must also be in the matching busy state, so a
// rod of type 107 in state 0 is not stopped; the magnet is known by its item id whatever its
// state.
void TWy_ItemGridForm::SlotRightClick(int32_t slot) {
  if (slot < 1 || slot > kGridSlots) return;
  const TNB_EquipImage& widget = Slot(slot);
  const uint8_t type = ItemGridFormCatalog().Type(static_cast<uint16_t>(widget.ItemId));
  player::TPlayer* me = player::LocalPlayer();
  // The rod and the remote in use are the slots marked busy with them.
  if (type == kRodType && widget.BusyState == kRodInUse) {
    if (me) me->StopFishing();
  } else if (type == kRemoteType && widget.BusyState == kRemoteInUse) {
    base::Service<seams::FightAutoPlay>().StopRemotePlay();
  } else if (widget.ItemId == kGridMagnetItem) {
    // The pull this magnet asked for is withdrawn.
    base::Service<seams::CraftingTools>().WithdrawMagnetPull(static_cast<uint8_t>(slot));
  }
}

void TWy_ItemGridForm::CopyFromRoleWindow() {
  const TWy_ItemGridForm* role = RoleGridWindow();
  if (!role || role == this) return;
  // On its status page the role window's slot visibility does not speak for the bag, so this
  // window keeps its own.
  const bool withVisibility = !role->StatusPageShown();
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    CopySlot(*role->Slots[static_cast<size_t>(i)], *Slots[static_cast<size_t>(i)], withVisibility);
    // The cells go along with the widgets, so room checks on this grid match what the slots show.
    Grid.Cells[static_cast<size_t>(i)] = role->Grid.Cells[static_cast<size_t>(i)];
  }
}

int32_t TWy_ItemGridForm::FramePicture(const media::TQo_CachePicDB* db, int32_t width, int32_t height) {
  return GridPictures().At(db, 1, width, height);
}

}  // namespace items
