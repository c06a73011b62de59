/*
 * Shows the player's 25-cell pack, turns drags and right clicks into move requests and applies the
 * server's answers. The user's actions change no item: they end in Send, and only the Rev handlers
 * alter PackItems and the bag. Two records must agree, the items in PackItems and the cells they
 * cover in grid_, so AddToPack and TakeFromPack change both. Refresh rebuilds the grid and the
 * cell images from PackItems, each frame while the window is visible and after a full list.
 * FitToPackSize is what shows the unlocked cells.
 */
#include "crafting/item_windows/pack_form.h"

#include <cstdlib>
#include <stdexcept>

#include "base/big5_text.h"
#include "base/service.h"
#include "crafting/crafting_context.h"
#include "gamedb/rules/game_utils.h"
#include "items/bag/pack_access.h"
#include "items/bag/thing_ops.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/slots/drag_item.h"
#include "items/windows/throw_num_menu.h"
#include "media/pictures/database/picture_database.h"
#include "net/message_groups.h"
#include "net/messages/player/progress_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

// As wide as every skin FitToPackSize gives it: at 207 the small close
// button (191 + 17) would stand past the right edge. The window stands that
// width in from the screen's right edge, so the fitted skins stay on screen.
constexpr int32_t kPackFormW = 213, kPackFormH = 259, kPitch = items::kCellPitch;
constexpr uint8_t kBagSlotKind = 1, kNoSubKind = 255;
constexpr int32_t kBagCells = 50, kPackFormStack = 50;
constexpr uint8_t kCtrlLeft = 12, kCtrlRight = 20;  // exactly Ctrl plus one button
constexpr uint16_t kProbeItem = 10001;              // a one-cell item: any free bag cell takes it
// The order in which FitCell tries the neighbours of a target; when several would fit, the
// earliest direction here wins.
constexpr uint8_t kKeypadOrder[] = {1, 2, 3, 4, 6, 7, 8, 9};

struct TPackSize {
  const char* Picture;
  int32_t W, H, CloseY;
};
// Indexed by the number of unlocked rows less one. Height and the close button's position grow
// with the rows, while the width stays equal to kPackFormW.
constexpr TPackSize kPackSizes[] = {{"Form_pack1", 213, 132, 96},
                                    {"Form_pack2", 213, 159, 130},
                                    {"Form_pack3", 213, 192, 163},
                                    {"Form_pack4", 213, 226, 197},
                                    {"Form_pack5", 213, 260, 231}};

TWy_MiniThingGridForm* g_packForm = nullptr;

using widgets::Notice;

// Returned by value, and default-made when there is no items object, so callers need no null test.
items::TItemCatalog Catalog() {
  items::TItems* items = items::CurrentItems();
  return items ? items->Catalog() : items::TItemCatalog();
}

// An exact comparison: with any further key or button in the state the drop counts as an ordinary
// move and no number menu opens.
bool CtrlDrop() {
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  return mouse && (mouse->ShiftState == kCtrlLeft || mouse->ShiftState == kCtrlRight);
}

// The stack's count, or what the target stack still takes when both would
// pass 50.
uint8_t MoveCountOnto(uint8_t have, uint8_t there) {
  // With 30 to move onto 35 the sum 65 passes 50, so 15 are moved; onto an empty cell all 30 go.
  // The sum is computed as int, so it does not wrap at 255.
  return static_cast<uint8_t>(have + there > kPackFormStack ? kPackFormStack - there : have);
}

// Cells count from 1, so 0 gives null like any number past the last cell. Callers use null both
// for a bad cell and for a target without a stack.
const actors::TThing* PackThing(const player::TPlayer& p, int32_t cell) {
  return cell >= 1 && cell <= kPackCells ? &p.PackItems[static_cast<size_t>(cell)] : nullptr;
}

const actors::TThing* BagThing(const player::TPlayer& p, int32_t slot) {
  return slot >= 1 && slot <= kBagCells ? &p.Bag[static_cast<size_t>(slot)] : nullptr;
}

}  // namespace

TWy_MiniThingGridForm* PackForm() { return g_packForm; }

// Creates the widgets with every cell hidden and no items read; FitToPackSize and Refresh supply
// both later. The first form constructed becomes the one PackForm returns.
TWy_MiniThingGridForm::TWy_MiniThingGridForm() : grid_(kPackCells, kPackFormStack) {
  Name = "TWy_MiniThingGridForm";
  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  // A screen width that is not yet known counts as 800, which puts the window at x = 800 - 213 =
  // 587.
  widgets::SetUpForm(*this, {.Picture = "Form_pack1", .W = kPackFormW, .H = kPackFormH, .WholeRectangle = true},
                     {(screenW > 0 ? screenW : 800) - kPackFormW, 100});
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 64, 96, 88, 25);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 191, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  // Image 0 is created too, so that a cell number indexes Slots directly and ClearAll can walk the
  // array without null tests. It gets no place, no size and no handlers.
  for (int32_t n = 0; n <= kPackCells; ++n) {
    auto* slot = new items::TNB_EquipImage(this);
    slot->Name = "ItemImage";
    slot->SetSlotKind(kPackSlotKind, kNoSubKind);
    // The tag is the cell number: the right click passes it on, and the drop code reads source and
    // target cells from it.
    slot->Tag = n;
    slot->SetColor(0);
    slot->Visible = 0;
    if (n > 0) {
      // Five cells to a row: cell 7 gives column 6 % 5 = 1 and row 6 / 5 = 1, so it stands one
      // pitch right of and one below cell 1.
      slot->SetPos(25 + kPitch * ((n - 1) % 5), 52 + kPitch * ((n - 1) / 5));
      slot->SetSize(32, 32);
      slot->SrcW = slot->SrcH = 32;
      slot->OnMouseDown = [this] { DragStart(); };
      slot->OnRightMouseDownTag = [this](int32_t tag) { TakeOutClick(tag); };
    }
    Slots[static_cast<size_t>(n)] = slot;
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  RestrainPic = db ? db->GetPicIndex("Panel_RestrainBank_1") : -1;
  if (!g_packForm) g_packForm = this;
}

TWy_MiniThingGridForm::~TWy_MiniThingGridForm() {
  if (g_packForm == this) g_packForm = nullptr;
}

// Hands the grid the current item table on each call, or null when there are no tables. Work that
// depends on an item's size should come through here; clearing grid_ or setting LastRow does not
// need it.
items::TWY_ItemGrid& TWy_MiniThingGridForm::Grid() {
  const gamedb::TGameTables* tables = CraftingTables();
  grid_.SetItemTable(tables ? &tables->Item : nullptr);
  return grid_;
}

// Gives 0 without a player, so the comparisons against it then turn down every cell from 1 up.
int32_t TWy_MiniThingGridForm::UsableCells() const {
  const player::TPlayer* p = CraftingPlayer();
  return p ? 5 * p->PackRows : 0;
}

// Copies each cell of PackItems into its image and fills the occupancy grid anew. The grid is
// cleared first, otherwise items that moved or left would keep their cells occupied.
void TWy_MiniThingGridForm::Refresh() {
  player::TPlayer* p = CraftingPlayer();
  if (!p) return;
  items::TWY_ItemGrid& grid = Grid();
  grid.Clear();
  const items::TItemCatalog catalog = Catalog();
  for (int32_t n = 1; n <= kPackCells; ++n) {
    const actors::TThing& thing = p->PackItems[static_cast<size_t>(n)];
    items::TNB_EquipImage& slot = Slot(n);
    // Every frame: the icon, size and name are looked up again only when the
    // cell's item changed (a drag empties the picture, which counts).
    const bool same = thing.ItemId != 0 && slot.ItemId == thing.ItemId && slot.PicIndex != -1 && !slot.Hint.empty();
    // An empty cell gets no picture, an unchanged item keeps its own, and only a new item costs a
    // catalog lookup.
    slot.PicIndex = thing.ItemId == 0 ? -1 : same ? slot.PicIndex : catalog.Icon(thing.ItemId, true);
    slot.SlotNo = n;
    slot.Count = thing.Count;
    slot.ItemId = thing.ItemId;
    slot.Wear = thing.Wear;
    slot.ExtByteA = thing.ExtByteA;
    slot.ExtByteB = thing.ExtByteB;
    slot.ExtWordA = thing.ExtWordA;
    slot.ExtWordB = static_cast<uint16_t>(thing.ExtWordB);
    slot.ExtInt = thing.ExtInt;
    slot.ExpireTime = thing.ExpireTime;
    slot.PlusLevel = thing.PlusLevel;
    slot.ExtByteC = thing.ExtByteC;
    slot.ExtWordC = thing.ExtWordC;
    slot.ItemFlagMark = thing.ExtFlag;
    // An empty cell goes back to the size of one cell, since a larger item may have stretched its
    // image, and it is not entered in the grid.
    if (thing.ItemId == 0 || thing.Count == 0) {
      slot.SetSize(32, 32);
      if (!slot.Hint.empty()) slot.SetHint({});
      continue;
    }
    if (!same) {
      const items::TCellSize size = catalog.CellSize(thing.ItemId);
      // An item's image spans all its cells: two cells wide gives 2 * kPitch - 2, which includes
      // the gap between them.
      slot.SetSize(kPitch * size.W - 2, kPitch * size.H - 2);
      slot.SetHint(items::ThingName(thing, catalog));
    }
    uint8_t cell = static_cast<uint8_t>(n);
    grid.AddItem(thing.ItemId, thing.Count, cell);
  }
}

// Draws over what the base class painted: first the restraint panel while the pack is not open,
// then the frames of large items.
void TWy_MiniThingGridForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const player::TPlayer* p = CraftingPlayer();
  if (!db || !p) return;
  const TPoint at = GetScreenPos();
  if (items::PackOpen() == 0 && RestrainPic != -1) db->Draw(RestrainPic, at.X + 23, at.Y + 52, 1, 0);
  const items::TItemCatalog catalog = Catalog();
  for (int32_t n = 1; n <= kPackCells; ++n) {
    const items::TNB_EquipImage& slot = Slot(n);
    const uint16_t id = p->PackItems[static_cast<size_t>(n)].ItemId;
    // Skips cells that are empty, still locked or hold an item the catalog does not know, as there
    // is no size to frame.
    if (id == 0 || !slot.Visible || !catalog.Known(id)) continue;
    const items::TCellSize size = catalog.CellSize(id);
    // One-cell items get no extra frame; only items spreading over several cells do.
    if (size.W <= 1 && size.H <= 1) continue;
    const int32_t frame = items::GridPictures().At(db, 1, size.W, size.H);
    if (frame != -1) db->Draw(frame, at.X + slot.X, at.Y + slot.Y, 1, 0);
  }
}

// Refreshing before the base pass lets this frame already work with the current items. A hidden
// window skips both.
void TWy_MiniThingGridForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  Refresh();
  widgets::TQo_FixedForm::FramePass(device);
}

// Works as a toggle. The refresh comes before Show so that the window does not open on the
// contents it had when it was hidden.
void TWy_MiniThingGridForm::PackButtonClick() {
  if (Visible) return Hide();
  Refresh();
  Show();
}

// Fits skin, close button, grid limit and visible cells to the unlocked rows. With 3 rows the skin
// is Form_pack3, 192 high, the button moves to y 163, LastRow becomes 2 and cells 1 to 15 are
// shown. With 0 rows the skin stays and no cell is shown.
void TWy_MiniThingGridForm::FitToPackSize() {
  const player::TPlayer* p = CraftingPlayer();
  if (!p) return;
  const uint8_t rows = p->PackRows;
  // LastRow counts from 0, and the test keeps 0 rows from wrapping round to 255.
  grid_.LastRow = static_cast<uint8_t>(rows == 0 ? 0 : rows - 1);
  if (rows >= 1 && rows <= 5) {
    const TPackSize& size = kPackSizes[rows - 1];
    SetPicture(size.Picture, X, Y, size.W, size.H, 0, 0, 0, size.W, size.H);
    CloseButton->SetPos(CloseButton->X, size.CloseY);
  }
  // Shown up to the rows, never hidden: ClearAll hides them.
  for (int32_t n = 1; n <= std::min(5 * rows, kPackCells); ++n) Slot(n).Visible = 1;
}

// Empties the player's pack items themselves, not just their display, together with the images and
// the grid. The cells stay hidden afterwards until FitToPackSize shows them again.
void TWy_MiniThingGridForm::ClearAll() {
  player::TPlayer* p = CraftingPlayer();
  if (p)
    for (actors::TThing& thing : p->PackItems) items::ThingClear(thing);
  for (items::TNB_EquipImage* slot : Slots) {
    slot->ClearMarks();
    slot->ItemId = 0;
    slot->Count = 0;
    slot->ExtWordC = 0;
    slot->PicIndex = -1;
    slot->Visible = 0;
  }
  grid_.Clear();
}

void TWy_MiniThingGridForm::DragStart() {
  items::TQo_DragItem* drag = items::DragItem();
  if (!drag) return;
  // The drop handler is set at the start of each drag from a pack cell, so the drop of this drag
  // comes back to this window.
  drag->OnDrop = [this](items::TQo_DragItem& sender, widgets::TQo_GrBasic* target) { DropOnto(sender, target); };
  drag->OverlayMode = 0;
}

// Sorts a drop by the kind of slot it landed on. A target that is no item slot, or one of another
// kind, moves nothing.
void TWy_MiniThingGridForm::DropOnto(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target) {
  auto* src = dynamic_cast<items::TNB_EquipImage*>(drag.Source);
  auto* to = dynamic_cast<items::TNB_EquipImage*>(target);
  if (drag.Visible && drag.ItemId != 0 && src && to && src->SlotKind == kPackSlotKind) {
    // The grabbed point as a cell offset inside the item: one row down and two columns across
    // gives 5 * 1 + 2 = 7. Subtracting it from the pointed cell yields the item's top left cell.
    const int32_t grab = 5 * (src->GrabY / kPitch) + src->GrabX / kPitch;
    if (to->SlotKind == kBagSlotKind) DropOntoBag(*src, *to, grab, CtrlDrop());
    if (to->SlotKind == kPackSlotKind) DropOntoPack(*src, *to, grab, CtrlDrop());
  }
  // Cleared on every path, also after a refused drop; src was read before this and must not be
  // taken from the drag item later.
  drag.Source = nullptr;
}

// Works out the bag slot and the count for a dropped pack item. PackOpen is not asked here, so
// taking out stays possible while moves inside the pack are refused.
void TWy_MiniThingGridForm::DropOntoBag(items::TNB_EquipImage& src, items::TNB_EquipImage& target, int32_t grab,
                                        bool ctrl) {
  const player::TPlayer* p = CraftingPlayer();
  const actors::TThing* from = p ? PackThing(*p, src.Tag) : nullptr;
  if (!from) return;
  const actors::TThing* there = BagThing(*p, target.Tag);
  // A different item under the pointer stops the move, while the same item is let through so that
  // stacks can join.
  if (there && there->ItemId != 0 && there->ItemId != from->ItemId) return;
  // With Ctrl held the number menu takes over. It gets the slot under the pointer as it is,
  // without the grab offset, and nothing is sent from here.
  if (ctrl) {
    if (items::TNB_ThrowThingNumMenu* menu = items::CurrentThrowNumMenu()) {
      menu->OpenPackTakeOut(static_cast<uint8_t>(src.Tag), static_cast<uint8_t>(target.Tag));
      menu->Show();
    }
    return;
  }
  // Keeps the difference from going negative, which the cast to uint8_t would turn into a high
  // slot number. Pointing at slot 13 with offset 6 gives 7.
  if (target.Tag < grab) return;
  const int32_t t = target.Tag - grab;
  const uint8_t count = MoveCountOnto(from->Count, there ? there->Count : 0);
  PackToBag(static_cast<uint8_t>(src.Tag), static_cast<uint8_t>(t), count, true);
}

// Moves an item within the pack, which needs the pack open; otherwise a notice says that only
// taking out is possible.
void TWy_MiniThingGridForm::DropOntoPack(items::TNB_EquipImage& src, items::TNB_EquipImage& target, int32_t grab,
                                         bool ctrl) {
  const player::TPlayer* p = CraftingPlayer();
  const actors::TThing* from = p ? PackThing(*p, src.Tag) : nullptr;
  if (!from) return;
  if (items::PackOpen() == 0) return Notice("此物品欄目前僅有取出的功能", 2000);
  const actors::TThing* there = PackThing(*p, target.Tag);
  if (there && there->ItemId != 0 && there->ItemId != from->ItemId) return;
  if (ctrl) {
    if (items::TNB_ThrowThingNumMenu* menu = items::CurrentThrowNumMenu()) {
      menu->OpenPackMove(static_cast<uint8_t>(src.Tag), static_cast<uint8_t>(target.Tag));
      menu->Show();
    }
    return;
  }
  int32_t pointed = target.Tag;
  if (&target == &src) {
    // A large item dropped onto its own area: the cell under the pointer.
    const TPoint at = src.GetScreenPos();
    const widgets::TMouseInfo* mouse = widgets::MouseInfo();
    const TPoint m = mouse ? TPoint{mouse->X, mouse->Y} : at;
    // A 2x2 item in cell 7, pointed at one row down and one column across, gives 7 + 5 + 1 = 13.
    // Without mouse data the item's own cell results.
    pointed = src.Tag + 5 * (std::abs(m.Y - at.Y) / kPitch) + std::abs(m.X - at.X) / kPitch;
  }
  if (pointed < grab) return;
  const int32_t t = pointed - grab;
  // The item's present cell means no move. Values over 255 have to stop here because the casts
  // below would cut them to another cell.
  if (t == src.Tag || t > 255) return;
  // At least one piece must fit at this very cell before PackToPack may look at its neighbours.
  // The last argument names the item's own cell, so that a large item can shift onto cells it
  // partly covers.
  if (Grid().RoomFor(static_cast<uint8_t>(t), from->ItemId, 1, static_cast<uint8_t>(src.Tag)) != 1) return;
  const uint8_t count = MoveCountOnto(from->Count, there ? there->Count : 0);
  PackToPack(static_cast<uint8_t>(src.Tag), static_cast<uint8_t>(t), count, true);
}

// Gives the cell that takes the whole count, trying the target first and then, if allowed, its
// eight neighbours. The count is never split, and 0 means that nothing fits. own is the cell the
// item comes from, or 0 when it comes from outside this grid.
uint8_t TWy_MiniThingGridForm::FitCell(items::TWY_ItemGrid& grid, int32_t rows, uint8_t target, uint16_t itemId,
                                       uint8_t count, uint8_t own, bool searchNear) const {
  if (grid.RoomFor(target, itemId, count, own) == count) return target;
  if (!searchNear) return 0;
  const int32_t last = 5 * rows;
  for (uint8_t direction : kKeypadOrder) {
    const uint8_t cell = gamedb::StepInGrid(target, static_cast<uint8_t>(rows), 5, direction);
    // Skips steps that lead to no cell, past the last row or back to the target already tried.
    if (cell == 0 || cell > last || cell == target) continue;
    if (grid.RoomFor(cell, itemId, count, own) == count) return cell;
  }
  return 0;
}

// Checks a move to the bag against the local items and requests it as sub 1. Nothing changes here;
// RevPackToBag makes the move when the server's message comes.
void TWy_MiniThingGridForm::PackToBag(uint8_t cell, uint8_t bagSlot, uint8_t count, bool searchNear) {
  const player::TPlayer* p = CraftingPlayer();
  items::TItems* items = items::CurrentItems();
  if (!p || !items || cell > UsableCells()) return;
  const actors::TThing* from = PackThing(*p, cell);
  if (!from) return;
  items::TWY_ItemGrid& bag = items->Grid();
  const uint8_t to = FitCell(bag, kBagCells / 5, bagSlot, from->ItemId, count, 0, searchNear);
  if (to == 0) return;
  // Send reads the move from these members, so they are set before it. They are written ahead of
  // the last checks and may thus hold a move that was not sent.
  MoveFrom = cell, MoveTo = to, MoveCount = count;
  const actors::TThing* there = BagThing(*p, to);
  // The source must hold the count, and the joined stack may not pass 50: 30 onto 20 goes, 30 onto
  // 21 does not.
  if (from->Count < count || (there ? there->Count : 0) + count > kPackFormStack) return;
  if (bag.RoomFor(to, from->ItemId, count, 0) != count) return;
  Send(1);
}

void TWy_MiniThingGridForm::PackToPack(uint8_t fromCell, uint8_t toCell, uint8_t count, bool searchNear) {
  const player::TPlayer* p = CraftingPlayer();
  if (!p || fromCell > UsableCells() || toCell > UsableCells()) return;
  const actors::TThing* from = PackThing(*p, fromCell);
  if (!from) return;
  // Passing fromCell as the item's own cell is what sets this apart from the other two moves,
  // which pass 0 because their item comes from another grid.
  const uint8_t to = FitCell(Grid(), 5, toCell, from->ItemId, count, fromCell, searchNear);
  if (to == 0) return;
  MoveFrom = fromCell, MoveTo = to, MoveCount = count;
  if (from->Count < count) return;
  Send(2);
}

// The reverse of PackToBag: source and target change places, the pack's grid is asked for room,
// and the request goes out as sub 3. Here the cell limit applies to the target, so locked rows are
// refused.
void TWy_MiniThingGridForm::BagToPack(uint8_t bagSlot, uint8_t cell, uint8_t count, bool searchNear) {
  const player::TPlayer* p = CraftingPlayer();
  if (!p || cell > UsableCells()) return;
  const actors::TThing* from = BagThing(*p, bagSlot);
  if (!from) return;
  items::TWY_ItemGrid& pack = Grid();
  const uint8_t to = FitCell(pack, 5, cell, from->ItemId, count, 0, searchNear);
  if (to == 0) return;
  MoveFrom = bagSlot, MoveTo = to, MoveCount = count;
  const actors::TThing* there = PackThing(*p, to);
  if (from->Count < count || (there ? there->Count : 0) + count > kPackFormStack) return;
  if (pack.RoomFor(to, from->ItemId, count, 0) != count) return;
  Send(3);
}

void TWy_MiniThingGridForm::TakeOutClick(int32_t cell) {
  items::TItems* items = items::CurrentItems();
  if (!items || cell < 1 || cell > kPackCells || cell > UsableCells()) return;
  // The probe item tells only whether the bag has a free cell at all, not whether the clicked item
  // fits. The request names just the pack cell, with neither bag slot nor count.
  if (items->Things.FindFreeBagCell(kProbeItem) == 0) return Notice("身上欄位空間不足", 1000);
  MoveFrom = static_cast<uint8_t>(cell);
  Send(4);
}

// Subs 1 to 3 carry source, target and count; sub 4 carries the source alone. A std::logic_error
// from the sending is logged and ends here, so a failed request leaves the items untouched.
void TWy_MiniThingGridForm::Send(uint8_t sub) {
  try {
    if (sub == 4)
      net::SendProgressByte({net::MsgItemPack, 4, MoveFrom});
    else
      net::SendPackMove({sub, MoveFrom, MoveTo, MoveCount});
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("pack move not sent: ") + e.what());
  }
}

// Enters the item in the grid and in PackItems, and is true only when both took the full count. A
// partial add is reported but not undone, which is why MoveInPack and RevBagToPack ask RoomFor
// first.
bool TWy_MiniThingGridForm::AddToPack(uint8_t cell, uint16_t itemId, uint8_t count,
                                      const net::ItemAttributes& attributes) {
  player::TPlayer* p = CraftingPlayer();
  if (!p) return false;
  const uint8_t placed = Grid().AddItem(itemId, count, cell);
  if (cell < 1 || cell > kPackCells) return false;
  const uint8_t added = items::ThingAdd(p->PackItems[cell], itemId, count, attributes, Catalog());
  return placed == count && added == count;
}

bool TWy_MiniThingGridForm::TakeFromPack(uint8_t cell, uint8_t count) {
  player::TPlayer* p = CraftingPlayer();
  if (!p || cell < 1 || cell > kPackCells) return false;
  // More than the slot holds would empty it and lose the item on the way.
  const actors::TThing& thing = p->PackItems[cell];
  if (count == 0 || thing.ItemId == 0 || thing.Count < count) return false;
  // The grid goes first: if it refuses, PackItems has not been touched and the two still agree.
  if (Grid().TakeItem(cell, count) != 1) return false;
  return items::ThingTake(p->PackItems[cell], count) == count;
}

bool TWy_MiniThingGridForm::MoveInPack(uint8_t fromCell, uint8_t toCell, uint8_t count) {
  player::TPlayer* p = CraftingPlayer();
  if (!p || fromCell < 1 || fromCell > kPackCells) return false;
  // A copy, because TakeFromPack may empty the cell while the id and attributes are still needed
  // for the new one.
  const actors::TThing source = p->PackItems[fromCell];
  // A move onto cells it does not fit would take the item and place nothing.
  if (toCell < 1 || toCell > kPackCells || Grid().RoomFor(toCell, source.ItemId, count, fromCell) != count)
    return false;
  // Taking before adding frees the source cells, so a large item can move onto cells it partly
  // covered.
  if (!TakeFromPack(fromCell, count)) return false;
  return AddToPack(toCell, source.ItemId, count, items::AttributesOf(source));
}

// The server's cells and slots are checked before anything changes: a cell
// outside 1..25 or a bag slot outside 1..50 changes nothing.
void TWy_MiniThingGridForm::RevPackToBag(const net::BodyReader& body) {
  const uint8_t cell = body.U8(2), bagSlot = body.U8(3), count = body.U8(4);
  player::TPlayer* p = CraftingPlayer();
  items::TItems* items = items::CurrentItems();
  if (!p || !items || cell < 1 || cell > kPackCells || bagSlot > kBagCells) return;
  // Copied before the taking, which may clear the cell. The bag is filled only if the taking
  // succeeded, so a failed one cannot duplicate the item.
  const actors::TThing source = p->PackItems[cell];
  if (!TakeFromPack(cell, count)) return;
  items->Things.AddBagItem(source.ItemId, count, bagSlot, items::AttributesOf(source));
}

// Needs no checks of its own: MoveInPack tests both cells, the count and the room before it
// changes anything.
void TWy_MiniThingGridForm::RevPackMove(const net::BodyReader& body) { MoveInPack(body.U8(2), body.U8(3), body.U8(4)); }

void TWy_MiniThingGridForm::RevBagToPack(const net::BodyReader& body) {
  const uint8_t bagSlot = body.U8(2), cell = body.U8(3), count = body.U8(4);
  player::TPlayer* p = CraftingPlayer();
  items::TItems* items = items::CurrentItems();
  if (!p || !items || bagSlot < 1 || bagSlot > kBagCells || cell < 1 || cell > kPackCells) return;
  const actors::TThing source = p->Bag[bagSlot];
  if (source.ItemId == 0 || count == 0 || source.Count < count) return;
  // Room is tested before the bag gives up the item; otherwise a full pack would lose it between
  // the two steps.
  if (Grid().RoomFor(cell, source.ItemId, count, 0) != count) return;
  items->Things.TakeFromBag(bagSlot, count);
  AddToPack(cell, source.ItemId, count, items::AttributesOf(source));
}

// Replaces the whole pack with the received list. Records with a cell outside 1..25, or for which
// no piece fits, are logged and skipped, and the rest are still taken.
void TWy_MiniThingGridForm::RevPackList(const net::BodyReader& body) {
  player::TPlayer* p = CraftingPlayer();
  if (!p) return;
  // The 27-byte records are those of the carried bag's list.
  const net::BagList list = net::BagList::Decode(body);
  for (size_t n = 1; n <= kPackCells; ++n) items::ThingClear(p->PackItems[n]);
  grid_.Clear();
  const items::TItemCatalog catalog = Catalog();
  // All five rows, locked ones too: the records keep only what fits there. An
  // item on cells another holds would be kept but never shown nor moved.
  items::TWY_ItemGrid all(kPackCells, 50, catalog.Items());
  for (const net::BagItem& item : list.Items) {
    if (item.Slot < 1 || item.Slot > kPackCells) {
      platform::LogWarning("pack list: cell " + std::to_string(item.Slot) + " skipped");
      continue;
    }
    uint8_t cell = item.Slot;
    // May be less than the record's count; only what was placed is stored below, so PackItems
    // never holds more than the grid took.
    const uint8_t placed = all.AddItem(item.ItemId, item.Count, cell);
    if (placed == 0) {
      platform::LogWarning("pack list: item " + std::to_string(item.ItemId) + " does not fit at cell " +
                           std::to_string(item.Slot) + "; skipped");
      continue;
    }
    items::ThingAdd(p->PackItems[item.Slot], item.ItemId, placed, item.Attributes, catalog);
  }
  // The grid follows at once: the moves and removals that come while the
  // window is hidden work on it.
  Refresh();
}

void TWy_MiniThingGridForm::RevPackRemove(const net::BodyReader& body) {
  const uint8_t cell = body.U8(2);
  const player::TPlayer* p = CraftingPlayer();
  if (!p || cell < 1 || cell > kPackCells) return;
  // Passing the cell's full count removes the whole stack. An empty cell passes 0, which
  // TakeFromPack turns down.
  TakeFromPack(cell, p->PackItems[cell].Count);
}

void RegisterPackHandlers(net::TFConnect& connect) {
  using Handler = void (TWy_MiniThingGridForm::*)(const net::BodyReader&);
  // Pairs each sub number with the member function that handles it, so a new message of this shape
  // needs just one more row.
  const std::pair<int, Handler> handlers[] = {{1, &TWy_MiniThingGridForm::RevPackToBag},
                                              {2, &TWy_MiniThingGridForm::RevPackMove},
                                              {3, &TWy_MiniThingGridForm::RevBagToPack},
                                              {4, &TWy_MiniThingGridForm::RevPackList},
                                              {10, &TWy_MiniThingGridForm::RevPackRemove}};
  for (const auto& entry : handlers)
    connect.RegisterReceiver(net::MsgItemPack, entry.first, [handler = entry.second](const net::BodyReader& body) {
      // The window is looked up for each message, so one that arrives while no form exists is
      // dropped.
      if (TWy_MiniThingGridForm* form = PackForm()) (form->*handler)(body);
    });
  // Subs 5..8 are accepted and change nothing.
  for (int sub = 5; sub <= 8; ++sub) connect.RegisterReceiver(net::MsgItemPack, sub, [](const net::BodyReader&) {});
  // Sub 9 opens the window. It calls the base class's Show rather than PackButtonClick, which
  // would hide a window that is already open.
  connect.RegisterReceiver(net::MsgItemPack, 9, [](const net::BodyReader&) {
    if (TWy_MiniThingGridForm* form = PackForm()) form->widgets::TQo_FixedForm::Show();
  });
}

}  // namespace crafting
