/*
 * Fills two storage windows from the player's storeroom list and turns item moves into requests.
 * While a window is visible, each frame clears its grid and refills slots and grid from the list,
 * so the list is the source and the grid serves the room checks. The three public move calls all
 * end in Move, which checks room, keeps the move registers and sends, leaving list and grid as
 * they are. AddItem and TakeAt change the list, and the grid along with it.
 */
#include "items/windows/garage_form.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "items/bag/thing_ops.h"
#include "items/items.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/items/bag_messages.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

constexpr uint8_t kGarageSlotKind = 11, kGridSlotKind = 15, kNoSubKind = 255;
constexpr int32_t kFormW = 209, kRows = 10;

TWy_GarageForm* currentGarage = nullptr;
TWy_ThingGrid25Form* currentSmallItemWindow = nullptr;

TItemCatalog Catalog() {
  TItems* items = CurrentItems();
  return items ? items->Catalog() : TItemCatalog();
}

}  // namespace

// Points into the player object itself, so the callers fetch it anew for each call and do not keep
// it. Slot N is entry N, hence 51 entries for 50 slots.
std::array<actors::TThing, 51>* Storeroom() {
  TItems* items = CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  return p ? &p->GarageItems : nullptr;
}

std::vector<int32_t> NeighbourCells(int32_t target) {
  std::vector<int32_t> cells;
  // Cells count from 1, so one is taken off before dividing and added back at the end. Target 1 is
  // row 0, column 0, and gives 2, 6 and 7 in that order.
  const int32_t row = (target - 1) / TWY_ItemGrid::kColumns, column = (target - 1) % TWY_ItemGrid::kColumns;
  for (int32_t dir = 1; dir <= 9; ++dir) {
    const int32_t r = row + (dir - 1) / 3 - 1, c = column + (dir - 1) % 3 - 1;
    // Row and column are checked apart, because a check of the cell number alone would let the
    // right-hand neighbour of cell 5 wrap to cell 6 on the next row.
    if (dir == 5 || r < 0 || r >= kRows || c < 0 || c >= TWY_ItemGrid::kColumns) continue;
    cells.push_back(r * TWY_ItemGrid::kColumns + c + 1);
  }
  return cells;
}

TStoreroomForm::TStoreroomForm(int32_t capacity, const char* picture, int32_t w, int32_t h, int32_t closeY)
    : TWy_ItemGridForm(capacity) {
  SetPicture(picture, 0, 0, w, h, 0, 0, 0, w, h);
  Visible = 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (w - 56) / 2, closeY, 56, 20);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 159, 26, 18, 18);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  PlaceSlots(19, 74);
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    Slot(i).SubKind = kNoSubKind;
    // The base form makes 50 slot widgets whatever the capacity. Those past it are hidden here,
    // and Refresh stops at the grid's capacity, so it gives them no item.
    if (i > capacity) Slot(i).Visible = 0;
  }
}

void TStoreroomForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  // Its own store, not the carried bag: no copy of the role window's. The
  // frames of its items of several cells, as the bag has them (none in the
  // garage's slots).
  widgets::TQo_FixedForm::FramePass(device);
  DrawFrames();
  Refresh();
}

void TStoreroomForm::Refresh() {
  // Emptied first, since the loop below adds each item again and would otherwise count it twice.
  Grid.Clear();
  const std::array<actors::TThing, 51>* list = Storeroom();
  if (!list) return;
  const TItemCatalog catalog = Catalog();
  for (int32_t i = 1; i <= Grid.Capacity; ++i) {
    const actors::TThing& t = (*list)[static_cast<size_t>(i)];
    TNB_EquipImage& s = Slot(i);
    s.PicIndex = t.PicIndex;
    s.SlotNo = i;
    s.Count = t.Count;
    s.ItemId = t.ItemId;
    s.Wear = t.Wear;
    s.ExtByteA = t.ExtByteA;
    s.ExtByteB = t.ExtByteB;
    s.BusyState = t.OnStall;  // an item on a stall cannot be moved
    if (CopiesAllAttributes) {
      s.ExtWordB = static_cast<uint16_t>(t.ExtWordB);
      s.ExpireTime = t.ExpireTime;
      s.PlusLevel = t.PlusLevel;
      s.ExtByteC = t.ExtByteC;
      s.ExtWordC = t.ExtWordC;
    }
    // An emptied slot goes back to one cell and loses its hint; otherwise it would keep the size
    // and name of the item that was there.
    if (t.ItemId == 0) {
      s.SetHint({});
      s.SetSize(32, 32);
      continue;
    }
    const TCellSize size = catalog.CellSize(t.ItemId);
    // Spans the cells less the 2 pixel gap: at a pitch of 34, a 2 x 1 item gets 66 x 32.
    s.SetSize(size.W * kCellPitch - 2, size.H * kCellPitch - 2);
    s.SetHint(catalog.Name(t.ItemId));
    uint8_t cell = static_cast<uint8_t>(i);
    Grid.AddItem(t.ItemId, t.Count, cell);
  }
}

TWy_GarageForm::TWy_GarageForm() : TStoreroomForm(kGridSlots, "Form_Garage_1", kFormW, 461, 425) {
  const TPoint at = widgets::CentredOnScreen(kFormW, 461);
  SetPos(at.X, at.Y);
  PixelHitTest = 1;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  IconPic = db ? db->GetPicIndex("Icon_WareHouse_1") : -1;
  // This kind makes the base DrawFrames return at once, so Paint draws the garage's frames.
  for (int32_t i = 1; i <= kGridSlots; ++i) Slot(i).SlotKind = kGarageSlotKind;
  currentGarage = this;
}

TWy_GarageForm::~TWy_GarageForm() {
  if (currentGarage == this) currentGarage = nullptr;
}

TWy_GarageForm* CurrentGarageWindow() { return currentGarage; }

void TWy_GarageForm::Paint() {
  TStoreroomForm::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const std::array<actors::TThing, 51>* list = Storeroom();
  if (!db || !list) return;
  const TPoint at = GetScreenPos();
  if (IconPic != -1) db->Draw(IconPic, at.X + 75, at.Y + 11, 1, 0);
  const TItemCatalog catalog = Catalog();
  for (int32_t i = 1; i <= kGridSlots; ++i) {
    const actors::TThing& t = (*list)[static_cast<size_t>(i)];
    if (t.ItemId == 0 || t.Count == 0) continue;
    const TCellSize size = catalog.CellSize(t.ItemId);
    if (size.W == 1 && size.H == 1) continue;
    const int32_t frame = FramePicture(db, size.W, size.H);
    const TPoint cell = Slot(i).GetScreenPos();
    if (frame != -1) db->Draw(frame, cell.X, cell.Y, 1, 0);
  }
}

void TWy_GarageForm::AddItem(uint16_t itemId, int32_t count, uint8_t notify, int32_t slot,
                             const net::ItemAttributes& attributes) {
  std::array<actors::TThing, 51>* list = Storeroom();
  if (!list) return;
  const TItemCatalog catalog = Catalog();
  // The grid takes counts as bytes, so a count past 255 is refused before the cast could cut it:
  // 256 would become 0.
  if (slot < 0 || slot > kGridSlots || count < 0 || count > 255) return;
  uint8_t cell = static_cast<uint8_t>(slot == 0 ? Grid.FindFreeCell(itemId) : slot);
  // The grid decides first: if it takes fewer than count, the list is left untouched and no gain
  // is shown.
  if (cell < 1 || Grid.AddItem(itemId, static_cast<uint8_t>(count), cell) < count) return;
  ThingAdd((*list)[static_cast<size_t>(cell)], itemId, count, attributes, catalog);
  if (notify == 1)
    widgets::NoticeBoxes().ShowText(
        base::Big5Text("得到 ") + std::to_string(count) + base::Big5Text(" 個 ") + catalog.Name(itemId), 1500);
}

int32_t TWy_GarageForm::FindSlot(uint16_t itemId, int32_t start) const {
  const std::array<actors::TThing, 51>* list = Storeroom();
  if (!list || start > kGridSlots) return 0;
  for (int32_t i = start < 1 ? 1 : start; i <= kGridSlots; ++i)
    if ((*list)[static_cast<size_t>(i)].ItemId == itemId) return i;
  return 0;
}

void TWy_GarageForm::RemoveItem(uint16_t itemId, int32_t count) {
  if (const int32_t slot = FindSlot(itemId, 1)) TakeAt(slot, count);
}

void TWy_GarageForm::TakeAt(int32_t slot, int32_t count) {
  std::array<actors::TThing, 51>* list = Storeroom();
  if (!list || slot < 1 || slot > kGridSlots) return;
  // Clamped because the grid takes a byte: 300 becomes 255, where a bare cast would give 44.
  Grid.TakeItem(static_cast<uint8_t>(slot), static_cast<uint8_t>(std::clamp(count, 0, 255)));
  ThingTake((*list)[static_cast<size_t>(slot)], count);
}

// Shared end of the three moves. Grid is the one the item would land in, and OwnCell is the item's
// present cell in that same grid, or 0 when it comes from the other one. True means the request
// went out, not that the item has moved.
bool TWy_GarageForm::Move(uint8_t sub, const TWY_ItemGrid& grid, uint16_t itemId, int32_t source, int32_t ownCell,
                          int32_t target, bool allowNearby, int32_t count) {
  int32_t to = target;
  if (grid.RoomFor(static_cast<uint8_t>(target), itemId, static_cast<uint8_t>(count), static_cast<uint8_t>(ownCell)) !=
      count) {
    if (!allowNearby) return false;
    to = 0;
    // The first neighbour with room for the whole count wins, so the order of NeighbourCells
    // matters: upper row first, left to right.
    for (int32_t cell : NeighbourCells(target)) {
      if (grid.RoomFor(static_cast<uint8_t>(cell), itemId, static_cast<uint8_t>(count),
                       static_cast<uint8_t>(ownCell)) == count) {
        to = cell;
        break;
      }
    }
    // Into the bag the request goes anyway, to the cell asked for.
    if (to == 0 && sub != 9) return false;
    if (to == 0) to = target;
  }
  // Written only when a request goes out, so a refused move leaves the previous values. MoveFrom
  // is a bag slot for request 7 and a storeroom slot for 8 and 9.
  MoveFrom = static_cast<uint8_t>(source);
  MoveTo = static_cast<uint8_t>(to);
  MoveCount = static_cast<uint8_t>(count);
  net::SendGarageAction({static_cast<uint8_t>(sub), MoveFrom, MoveTo, MoveCount, ContainerId});
  return true;
}

bool TWy_GarageForm::MoveWithin(int32_t source, int32_t target, bool allowNearby, int32_t count) {
  const std::array<actors::TThing, 51>* list = Storeroom();
  if (!list || source < 1 || source > kGridSlots) return false;
  return Move(8, Grid, (*list)[static_cast<size_t>(source)].ItemId, source, source, target, allowNearby, count);
}

bool TWy_GarageForm::MoveToBag(int32_t source, int32_t target, bool allowNearby, int32_t count) {
  const std::array<actors::TThing, 51>* list = Storeroom();
  TItems* items = CurrentItems();
  if (!list || !items || source < 1 || source > kGridSlots) return false;
  // The item leaves the storeroom, so room is checked in the bag's grid, and no cell of that grid
  // is its own.
  return Move(9, items->Grid(), (*list)[static_cast<size_t>(source)].ItemId, source, 0, target, allowNearby, count);
}

bool TWy_GarageForm::PutIn(int32_t bagSlot, int32_t target, bool allowNearby, int32_t count) {
  TItems* items = CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  if (!p || bagSlot < 1 || bagSlot > player::kBagSlots) return false;
  return Move(7, Grid, p->Bag[static_cast<size_t>(bagSlot)].ItemId, bagSlot, 0, target, allowNearby, count);
}

TWy_ThingGrid25Form::TWy_ThingGrid25Form() : TStoreroomForm(25, "Form_ThingGrid5x5_1", kFormW, 287, 254) {
  SetPos(base::Service<seams::MainForm>().ScreenWidth() - kFormW, 100);
  PixelHitTest = 0;
  CopiesAllAttributes = false;
  for (int32_t i = 1; i <= 25; ++i) Slot(i).SlotKind = kGridSlotKind;
  currentSmallItemWindow = this;
}

TWy_ThingGrid25Form::~TWy_ThingGrid25Form() {
  if (currentSmallItemWindow == this) currentSmallItemWindow = nullptr;
}

TWy_ThingGrid25Form* CurrentSmallItemWindow() { return currentSmallItemWindow; }

}  // namespace items
