/*
 * Lets the player drag, click and use stacks in the three side bags, whose content lives as raw
 * bytes in the player object and not in the window. User actions end in a Send that changes no
 * entry; Apply later writes the server's answer into the bytes, and Refresh copies the bytes to
 * the cell pictures at each paint. TakeFromEntry and ResetAll change the bytes without a request.
 * The constructor registers the window by kind in a shared table, through which the message
 * handlers find it. Layout must follow any change of the expansion level, because size, background
 * and visible cells derive from it.
 */
#include "items/windows/extra_bag_form.h"

#include <algorithm>
#include <stdexcept>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/camp_recall.h"
#include "items/item_catalog.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/slots/drag_item.h"
#include "items/windows/throw_num_menu.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/looks/robot_style_form.h"
#include "player/player.h"
#include "seams/crafting_tools.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "seams/fight_autoplay.h"
#include "seams/housing.h"
#include "seams/housing_item_windows.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/navigation.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"
#include "world/world_objects.h"

namespace items {
namespace {

// The pitch of 34 is the 32-pixel cell that Layout sets plus a gap of 2. DropItem divides by the
// same pitch to turn pixels back into cells.
constexpr int32_t kExtraBagFormW = 213, kExtraBagFormH = 125, kExtraBagFormPitch = 34;
constexpr uint8_t kCarriedBag = 1;
constexpr uint8_t kExtraBagFormCtrlLeft = 12, kExtraBagFormCtrlRight = 20;
constexpr uint16_t kNoFightUse = 0x0100;
constexpr uint16_t kPhotoBookWord = 30222, kCabin = 36002, kTent = 36003;
constexpr uint16_t kProbeItem = 10001;  // a one-cell item: any free bag cell takes it
constexpr char kExtraBagFormLocked[] = "物品鎖定中,無法執行操作";
constexpr char kNoRoom[] = "身上欄位空間不足";

// One row per bag kind, with an empty row 0 so that the kind is the index. Layout appends the
// expansion level to Prefix, so a tool bag with two expansions uses "Form_Tools_2".
struct TBagText {
  const char* Prefix;
  const char* CannotStore;
  int32_t CannotStoreMs;
  const char* Grown;
  const char* Full;
};
constexpr std::array<TBagText, 4> kBagTexts{{
    {"", "", 0, "", ""},
    {"Form_Tools_", "此物品無法存放工具欄", 1500, "工具欄空間已擴增", "工具欄擴增已達上限"},
    {"Form_Materials_", "此物品無法存放原料欄", 1000, "原料欄空間已擴增", "原料欄擴增已達上限"},
    {"Form_Pledges_", "此物品無法存放信物欄", 1000, "信物欄空間已擴增", "信物欄擴增已達上限"},
}};
// The complete list of items the tool bag takes. Accepts searches it linearly, so the order
// carries no meaning.
constexpr std::array<uint16_t, 7> kToolItems{30222, 34006, 34031, 34058, 34209, 36002, 36003};

// Indexed by bag kind with slot 0 unused. The pointers do not own the windows; constructor and
// destructor keep them current.
std::array<TRW_Form*, 4> windows{};

TItemCatalog Catalog() {
  TItems* items = CurrentItems();
  return items ? items->Catalog() : TItemCatalog();
}

// Reads one 16-bit field of the item's table row. Index 0 means that there is no such row, so
// unknown items and missing tables both give 0.
uint16_t BagItemWord(uint16_t id, uint16_t offset) {
  TItems* items = CurrentItems();
  const gamedb::TGameTables* t = items ? items->Tables() : nullptr;
  const uint16_t index = t ? t->Item.IndexOf(id) : 0;
  return index ? t->Item.Rows().U16(index, offset) : 0;
}

// Compares the whole shift state with two exact values, so a state that differs in any way counts
// as a plain drop.
bool CtrlDrop() {
  auto* mouse = widgets::MouseInfo();
  return mouse && (mouse->ShiftState == kExtraBagFormCtrlLeft || mouse->ShiftState == kExtraBagFormCtrlRight);
}

TPoint Pointer() {
  auto* mouse = widgets::MouseInfo();
  return mouse ? TPoint{mouse->X, mouse->Y} : TPoint{};
}

}  // namespace

TRW_Form* ExtraBagWindow(int32_t kind) { return kind >= 1 && kind <= 3 ? windows[static_cast<size_t>(kind)] : nullptr; }

// Slot kinds 35, 36 and 37 become 1, 2 and 3. The subtraction is done in int, so a smaller kind
// goes to zero or below instead of wrapping, and the range check answers null.
TRW_Form* ExtraBagWindowOfChar(uint8_t bagChar) { return ExtraBagWindow(bagChar - kToolBagChar + 1); }

TRW_Form::TRW_Form(uint8_t kind) : BagChar(static_cast<uint8_t>(kToolBagChar + kind - 1)), BagKind(kind) {
  // Must come before the kind is used as an index and before the window is registered, so a bad
  // kind leaves the table untouched.
  if (kind < 1 || kind > 3) throw std::invalid_argument("extra bag kind " + std::to_string(kind));
  SkinPrefix = kBagTexts[kind].Prefix;
  Name = "TRW_Form";
  Visible = 0;
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 191, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "btn_close_1", 64, 96, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) {
    b->SetHint("[ESC]");
    b->OnClick = [this] { Hide(); };
  }
  // Entry 0 gets a cell too, though it stays hidden: ResetAll walks from 0 and ClearEntry accepts
  // 0, and both dereference the pointer.
  for (int32_t e = 0; e <= kExtraEntries; ++e) {
    auto* cell = new TNB_EquipImage(this);
    cell->Visible = 0;
    cell->Tag = e;
    Cells[static_cast<size_t>(e)] = cell;
  }
  // Layout needs the buttons and cells made above. Without a player it lays out the unexpanded bag
  // with five cells.
  windows[kind] = this;
  Layout();
}

TRW_Form::~TRW_Form() {
  // Clears the registration only if it is still this window's, so a newer window of the same kind
  // stays reachable.
  if (windows[BagKind] == this) windows[BagKind] = nullptr;
}

player::TPlayer* TRW_Form::Player() const {
  TItems* items = CurrentItems();
  return items ? items->Player() : nullptr;
}

// The cap of 4 keeps the level inside the five steps of kExtraBagGrowth and the usable count
// within 25. Expansion levels are indexed by the kind itself, while the bag contents are indexed
// by kind minus 1.
uint8_t TRW_Form::Expansions() const {
  const player::TPlayer* p = Player();
  return p ? std::min<uint8_t>(p->ExtraBagExpansions[BagKind], 4) : 0;
}

int32_t TRW_Form::UsableCount() const { return 5 * Expansions() + 5; }

// An entry takes three bytes: id low, id high, count. Entry 7 is at bytes 21 to 23. Entry 0 is
// readable here, though SetEntry refuses to write it.
uint16_t TRW_Form::EntryId(int32_t entry) const {
  const player::TPlayer* p = Player();
  if (!p || entry < 0 || entry > kExtraEntries) return 0;
  const auto& bag = p->ExtraBags[BagKind - 1u];
  return static_cast<uint16_t>(bag[3u * entry] | bag[3u * entry + 1] << 8);
}

uint8_t TRW_Form::EntryCount(int32_t entry) const {
  const player::TPlayer* p = Player();
  if (!p || entry < 0 || entry > kExtraEntries) return 0;
  return p->ExtraBags[BagKind - 1u][3u * entry + 2];
}

// Writes the player's bytes only. The picture changes when ShowEntry, ClearEntry or the next
// Refresh runs.
void TRW_Form::SetEntry(int32_t entry, uint16_t itemId, uint8_t count) {
  player::TPlayer* p = Player();
  if (!p || entry < 1 || entry > kExtraEntries) return;
  auto& bag = p->ExtraBags[BagKind - 1u];
  bag[3u * entry] = static_cast<uint8_t>(itemId & 0xFF);
  bag[3u * entry + 1] = static_cast<uint8_t>(itemId >> 8);
  bag[3u * entry + 2] = count;
}

void TRW_Form::Notice(const char* utf8, int32_t ms) const { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms); }

// Can be called again at any time, as it sets every usable cell from scratch. At level 2 the
// window is 125 + 67 = 192 high and the close button sits at 96 + 67 = 163.
void TRW_Form::Layout() {
  const uint8_t x = Expansions();
  const int32_t d = kExtraBagGrowth[x];
  SetPicture(SkinPrefix + std::to_string(x), X, Y, kExtraBagFormW, kExtraBagFormH + d, 0, 0, 0, kExtraBagFormW,
             kExtraBagFormH + d);
  CloseSmallButton->SetPos(191, 23);
  CloseButton->SetPos(64, 96 + d);
  const int32_t usable = UsableCount();
  for (int32_t e = 1; e <= kExtraEntries; ++e) {
    TNB_EquipImage& cell = *Cells[static_cast<size_t>(e)];
    // Cells beyond the usable count are hidden but keep their content; a later expansion shows
    // them again through this same loop.
    if (e > usable) {
      cell.Visible = 0;
      continue;
    }
    cell.Visible = 1;
    // Five cells to a row: entry 7 is column 1 of row 1, at x 25 + 34 = 59 and y 53 + 34 = 87.
    cell.SetPos(25 + kExtraBagFormPitch * ((e - 1) % 5), 53 + kExtraBagFormPitch * ((e - 1) / 5));
    cell.SetSize(32, 32);
    cell.SrcW = cell.SrcH = 32;
    cell.SetColor(0);
    cell.Draggable = 1;
    cell.Name = SkinPrefix;
    cell.Tag = e;
    cell.SlotNo = e;
    // DropItem tells this bag's cells from the carried bag's and others by this slot kind.
    cell.SetSlotKind(BagChar, 255);
    cell.OnMouseDown = [this] { BeginDrag(); };
    cell.OnDblClickTag = [this](int32_t tag) { UseItem(tag); };
    cell.OnRightClickTag = [this](int32_t tag) { RightClick(tag); };
  }
}

void TRW_Form::Refresh() {
  for (int32_t e = 1; e <= kExtraEntries; ++e) {
    const uint16_t id = EntryId(e);
    if (id != 0)
      ShowEntry(e, id, EntryCount(e));
    else
      ClearEntry(e);
  }
}

void TRW_Form::ShowEntry(int32_t entry, uint16_t itemId, int32_t count) {
  // A zero id or count is ignored, not drawn as empty; emptying a cell is ClearEntry's job.
  if (entry < 1 || entry > kExtraEntries || itemId == 0 || count == 0) return;
  TNB_EquipImage& cell = *Cells[static_cast<size_t>(entry)];
  const TItemCatalog catalog = Catalog();
  cell.ItemId = itemId;
  cell.Count = count;
  const std::string name = catalog.Name(itemId);
  // This runs for filled entries at each paint, so the hint is set only when the name has changed.
  if (cell.Hint != name) cell.SetHint(name);
  cell.PicIndex = catalog.Icon(itemId, false);
}

// Refresh calls this for empty entries at each paint, so the marks reset below do not last on an
// empty entry. BusyState is left as it is.
void TRW_Form::ClearEntry(int32_t entry) {
  if (entry < 0 || entry > kExtraEntries) return;
  TNB_EquipImage& cell = *Cells[static_cast<size_t>(entry)];
  cell.ItemId = 0;
  cell.Count = 0;
  cell.ExtWordC = 0;  // the look id
  if (!cell.Hint.empty()) cell.SetHint({});
  cell.PicIndex = -1;
  cell.Draggable = 1;
  // A placed vehicle and the window holding the item keep their marks.
  cell.UtensilStallMark = cell.UtensilMark = cell.ItemFlagMark = cell.ForageMark = cell.SelectMark = 0;
}

// Changes the entry at once, without a request. The amount is held between 0 and what is there:
// asking 20 of a stack of 12 takes 12, and a negative count takes nothing.
int32_t TRW_Form::TakeFromEntry(int32_t entry, int32_t count) {
  const uint16_t id = EntryId(entry);
  const int32_t have = EntryCount(entry), taken = std::min(have, std::max(count, 0));
  if (taken == 0) return 0;
  const auto left = static_cast<uint8_t>(have - taken);
  // The id must go to 0 with the last item, because FirstFreeEntry and Refresh judge an entry
  // empty by its id alone.
  SetEntry(entry, left != 0 ? id : 0, left);
  if (left != 0) {
    ShowEntry(entry, id, left);
  } else {
    ClearEntry(entry);
  }
  return taken;
}

// The search can stop at the first empty entry even if it is not unlocked: usable entries run from
// 1 without gaps, so none after it would be usable either.
int32_t TRW_Form::FirstFreeEntry() const {
  for (int32_t e = 1; e <= kExtraEntries; ++e)
    if (EntryId(e) == 0) return IsUsable(e) ? e : 0;
  return 0;
}

// Asks whether the item in the entry may be used now, unlike IsUsable, which asks whether the
// entry is unlocked. A marked cell fails silently; an item closed this week shows its own notice
// first.
bool TRW_Form::IsSlotUsable(int32_t entry) {
  if (entry < 1 || entry > kExtraEntries) return false;
  const TNB_EquipImage& cell = *Cells[static_cast<size_t>(entry)];
  if (cell.UtensilStallMark || cell.UtensilMark || cell.ItemFlagMark || cell.ForageMark || cell.SelectMark)
    return false;
  TItems* items = CurrentItems();
  if (items && items->Things.IsItemClosed(EntryId(entry))) {
    Notice("本週不開放該物品", 2000);
    return false;
  }
  return true;
}

// Returns 0 when free, 255 for an entry out of range, otherwise the busy state's answer code. A
// caller can pass its own state to pass over cells it holds itself; 0 exempts no busy state.
uint8_t TRW_Form::CheckSlotBusy(int32_t entry, bool show, uint8_t ownState) {
  if (entry < 1 || entry > kExtraEntries) return 255;
  const uint8_t state = Cells[static_cast<size_t>(entry)]->BusyState;
  if (state == 0 || state == ownState) return 0;
  const TBusyAnswer answer = BusyAnswer(state);
  if (show) Notice(answer.Utf8, answer.Ms);
  return answer.Answer;
}

bool TRW_Form::Accepts(uint16_t itemId) const {
  switch (BagKind) {
    case 1:
      return std::find(kToolItems.begin(), kToolItems.end(), itemId) != kToolItems.end();
    case 2: {
      const uint8_t c = Catalog().Class(itemId);
      return (c >= 33 && c <= 38) || c == 31 || c == 51;
    }
    default:
      return Catalog().Class(itemId) == 21;
  }
}

// Each value is cut to its low byte, so entries, cells and counts must stay below 256. A
// logic_error from sending is only logged, and since no entry was touched there is nothing to
// undo.
void TRW_Form::Send(uint8_t action, std::initializer_list<int32_t> data) {
  PendingText.clear();
  for (int32_t v : data) PendingText.push_back(static_cast<char>(static_cast<uint8_t>(v)));
  try {
    net::SendExtraBagRequest(static_cast<uint8_t>(140 + BagKind), action, PendingText);
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("extra bag request not sent: ") + e.what());
  }
}

// The checks go from the item itself to its locks and then the target entry, and the first failure
// ends the call before anything is sent.
void TRW_Form::StoreFromBag(int32_t bagCell, int32_t entry, int32_t count) {
  PendingText.clear();
  TItems* items = CurrentItems();
  player::TPlayer* p = Player();
  if (!items || !p || bagCell < 1 || bagCell > kBagSlots) return;
  const actors::TThing& thing = p->Bag[static_cast<size_t>(bagCell)];
  if (thing.ItemId == 0 || thing.Count == 0) return;
  if (!Accepts(thing.ItemId)) return Notice(kBagTexts[BagKind].CannotStore, kBagTexts[BagKind].CannotStoreMs);
  if (items->Things.CheckSlotBusy(bagCell, true, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(bagCell)) return Notice(kExtraBagFormLocked, 1000);
  if (!IsUsable(entry)) return;
  int32_t n = count;
  if (EntryId(entry) == thing.ItemId) {
    // A stack holds at most 50: storing 10 onto an entry with 45 sends 5.
    if (thing.Count + EntryCount(entry) > 50) n = 50 - EntryCount(entry);
  } else if (EntryId(entry) != 0) {
    // The entry holds another item, so the stack goes to the first free entry instead. With none
    // free the call ends without a notice.
    entry = FirstFreeEntry();
    if (entry == 0) return;
  }
  Send(kBagStore, {entry, bagCell, n});
}

// The mirror of StoreFromBag, with the same limit of 50: 25 taken onto 30 in the bag sends 20. If
// the bag cell holds another item, a free cell is looked up.
void TRW_Form::TakeToBag(int32_t entry, int32_t bagCell, int32_t count) {
  PendingText.clear();
  TItems* items = CurrentItems();
  player::TPlayer* p = Player();
  if (!items || !p || !IsUsable(entry) || EntryId(entry) == 0 || bagCell < 1 || bagCell > kBagSlots) return;
  const actors::TThing& thing = p->Bag[static_cast<size_t>(bagCell)];
  int32_t n = count;
  if (thing.Count > 0 && thing.ItemId == EntryId(entry)) {
    if (thing.Count + EntryCount(entry) > 50) n = 50 - thing.Count;
  } else if (thing.Count > 0 && thing.ItemId != 0) {
    bagCell = items->Things.FindFreeBagCell(kProbeItem);
    if (bagCell == 0) return Notice(kNoRoom, 1000);
  }
  Send(kBagTake, {entry, bagCell, n});
}

void TRW_Form::TakeOutToBag(int32_t entry) {
  PendingText.clear();
  TItems* items = CurrentItems();
  if (!items || !IsUsable(entry)) return;
  const int32_t bagCell = items->Things.FindFreeBagCell(kProbeItem);
  if (bagCell == 0) return Notice(kNoRoom, 1000);
  Send(kBagTake, {entry, bagCell, EntryCount(entry)});
}

// Only the target is checked here; DropItem supplies the source from the dragged cell's Tag.
void TRW_Form::MoveInside(int32_t from, int32_t to, int32_t count) {
  PendingText.clear();
  if (!IsUsable(to)) return;
  Send(kBagMove, {from, to, count});
}

// The level does not change here; it rises when Apply receives kGrown.
void TRW_Form::RequestExpansion(int32_t bagCell) {
  if (Expansions() >= 4) return Notice(kBagTexts[BagKind].Full, 1500);
  Send(kBagExpand, {bagCell});
}

// Empties the data but keeps the expansion level. SetEntry ignores entry 0, and the cells lose
// their items at the next Refresh. Zeroing PendingUseEntry also makes a late tent confirmation do
// nothing.
void TRW_Form::ResetAll() {
  for (int32_t e = 0; e <= kExtraEntries; ++e) {
    Cells[static_cast<size_t>(e)]->ClearMarks();
    SetEntry(e, 0, 0);
  }
  PendingEntry = PendingBagSlot = PendingUseEntry = 0;
  PendingText.clear();
}

void TRW_Form::Paint() {
  widgets::TQo_FixedForm::Paint();
  Refresh();
}

void TRW_Form::Show() {
  PendingEntry = PendingBagSlot = 0;
  PendingText.clear();
  Refresh();
  if (const TQo_EquipForm2* role = CurrentRoleWindow()) {
    // Stands to the left of the role window, or to its right if that would leave the screen: with
    // the role window at x 100, 100 - 213 is negative. Y is taken over only while it is 0, so a
    // height already set is kept.
    X = role->X - W;
    if (X < 0) X = role->X + role->W;
    if (Y == 0) Y = role->Y;
  }
  widgets::TQo_FixedForm::Show();
}

void TRW_Form::Hide() { widgets::TQo_FixedForm::Hide(); }

void TRW_Form::BeginDrag() {
  TQo_DragItem* drag = DragItem();
  if (!drag) return;
  // The drag item is shared, so the drop handler is installed at mouse down, before this window's
  // drag can end.
  drag->OnDrop = [this](TQo_DragItem& sender, widgets::TQo_GrBasic* target) { DropItem(sender, target); };
  drag->OverlayMode = 0;
}

void TRW_Form::DropItem(TQo_DragItem& sender, widgets::TQo_GrBasic* target) {
  auto* to = dynamic_cast<TNB_EquipImage*>(target);
  auto* from = dynamic_cast<TNB_EquipImage*>(sender.Source);
  if (!sender.Visible || sender.ItemId == 0 || !to || !from || from->SlotKind != BagChar) return;
  const int32_t entry = from->Tag;
  // Counts how many cells from the source's corner the item was grabbed, to subtract from the drop
  // cell later. A grab at x 10, y 40 gives 5 * 1 + 0 = 5; within a single 32-pixel cell it is 0.
  const int32_t offset = 5 * (from->GrabY / kExtraBagFormPitch) + from->GrabX / kExtraBagFormPitch;
  player::TPlayer* p = Player();
  TNB_ThrowThingNumMenu* menu = CurrentThrowNumMenu();
  if (to->SlotKind == kCarriedBag) {
    const actors::TThing* thing =
        p && to->Tag >= 1 && to->Tag <= kBagSlots ? &p->Bag[static_cast<size_t>(to->Tag)] : nullptr;
    if (thing && thing->Count > 0 && thing->ItemId != EntryId(entry)) {
      sender.Source = nullptr;
      return Refresh();
    }
    if (CtrlDrop()) {
      if (menu) {
        // A Ctrl drop leaves the amount to the number menu and sends nothing here. The menu mode
        // encodes bag and direction: 36, 39 and 42 for moves to the carried bag, 37, 40 and 43 for
        // moves inside kinds 1 to 3.
        menu->OpenExtraBagMove(static_cast<uint8_t>(entry), static_cast<uint8_t>(to->Tag),
                               static_cast<uint8_t>(33 + 3 * BagKind));
        menu->Show();
      }
      return;
    }
    const int32_t cell = to->Tag - offset;
    if (cell < 0) return;
    const int32_t have = thing ? thing->Count : 0;
    // With 30 in the entry and 35 in the bag cell, only 15 are asked for.
    const int32_t count = EntryCount(entry) + have > 50 ? 50 - have : EntryCount(entry);
    return TakeToBag(entry, cell, count);
  }
  if (to->SlotKind != BagChar) {
    sender.Source = nullptr;
    return;
  }
  if (to->ItemId != 0 && to->ItemId != EntryId(entry)) {
    sender.Source = nullptr;
    return Refresh();
  }
  if (CtrlDrop()) {
    if (menu) {
      menu->OpenExtraBagMove(static_cast<uint8_t>(entry), static_cast<uint8_t>(to->Tag),
                             static_cast<uint8_t>(34 + 3 * BagKind));
      menu->Show();
    }
    return;
  }
  int32_t onto = to->Tag;
  if (to == from) {
    // Dropped on itself: the cell under the pointer, counted from the source.
    const TPoint at = from->GetScreenPos(), mouse = Pointer();
    onto = entry + 5 * (std::abs(mouse.Y - at.Y) / kExtraBagFormPitch) + std::abs(mouse.X - at.X) / kExtraBagFormPitch;
  }
  const int32_t t = onto - offset;
  // Targets of 0 or past the unlocked range are not caught here; MoveInside refuses them. The
  // bound in the next line keeps the count at 0 past the last entry.
  if (t < 0 || t == entry) return;
  const int32_t there = t <= kExtraEntries ? EntryCount(t) : 0;
  const int32_t count = EntryCount(entry) + there > 50 ? 50 - there : EntryCount(entry);
  MoveInside(entry, t, count);
}

// Items with their own handling come first and return; what is left reaches the generic use at the
// end. The order matters: in a fight the photo book skips its branch and meets the fight flag
// check.
void TRW_Form::UseItem(int32_t entry) {
  if (CheckSlotBusy(entry, true, 0) != 0) return;
  if (!IsSlotUsable(entry)) return Notice(kExtraBagFormLocked, 2000);
  const uint16_t id = EntryId(entry);
  if (id == 0) return;
  player::TPlayer* p = Player();
  TItems* items = CurrentItems();
  if (!p || !items) return;
  const bool fight = p->FightState != 0;
  const gamedb::TFItem* table = items->Tables() ? &items->Tables()->Item : nullptr;
  if (!fight && BagItemWord(id, gamedb::ItemOffset::Id) == kPhotoBookWord) {
    base::Service<seams::Hud>().ShowMainHud(2);
    if (TQo_EquipForm2* role = CurrentRoleWindow()) role->Hide();
    base::Service<seams::Events>().OpenPhotoBook();
    return;
  }
  if (fight && (Catalog().Flags(id) & kNoFightUse) != 0) return Notice("戰鬥中無法使用", 1000);
  if (table && table->IsId34031(id)) {
    if (!player::WearsStyledMech(*p)) return Notice("請裝備克羅恩機甲", 2000);
    // The vehicle and water checks apply only in the listed scenes; elsewhere the style request
    // follows directly.
    if (gamedb::IsListedSceneUsable(p->SceneNo, false, false)) {
      if (p->VehicleItemId != 0 || p->UsingVehicle()) return Notice("請先取消交通工具", 2000);
      if (p->IsOnWater()) return Notice("裝備噴射器時無法使用", 2000);
    }
    // The style request names the item by its shared slot number, as the
    // remote controller's does, not by the bare entry.
    return player::ToggleRobotStyle(static_cast<uint8_t>(SharedSlot(entry)));
  }
  if (table && table->IsType105(id)) {
    if (p->VehicleItemId != 0 || p->UsingVehicle()) return Notice("使用交通工具中，不可使用遙控器", 1500);
    if (p->StallOpen()) return Notice("請先結束擺攤，才可以執行這個動作", 2000);
    // Equals the tool bag's shared slot number, so entry 3 is 53. It is set before the request and
    // RightClick compares against it to recognise the running remote. If sending fails, the
    // autoplay window still opens.
    items->Things.RemoteSlot = static_cast<uint8_t>(entry + 50);
    try {
      net::FConnect().SendMsg(net::MsgItem, 76, 0);
    } catch (const std::logic_error& e) {
      platform::LogWarning(std::string("remote not sent: ") + e.what());
    }
    base::Service<seams::Fight>().ShowAutoPlayWindow();
    if (TQo_EquipForm2* role = CurrentRoleWindow()) role->Hide();
    base::Service<seams::CraftingTools>().HideRepairWindows();
    base::Service<seams::Navigation>().HideMapPositionWindows();
    return;
  }
  if (id == kCabin || id == kTent) {
    if (p->StallOpen()) return Notice("擺攤中，無法使用小木屋", 1500);
    if (p->Fishing != 0) return Notice("釣魚中，無法使用小木屋", 1500);
    if (p->AutoGathering != 0) return Notice("自動採集中，無法使用小木屋", 2000);
    const std::string name = Catalog().Name(id);
    widgets::TNoticeBoxes& notices = widgets::NoticeBoxes();
    if (p->Digging != 0) return notices.ShowText(base::Big5Text("挖掘中，無法使用") + name, 1500);
    // The walk-grid cell as the carried bag's cabin rule counts it.
    const world::TWorld* map = world::CurrentWorld();
    const TPoint view = map ? map->ViewOrigin() : TPoint{}, origin = map ? map->GridOrigin() : TPoint{};
    // Cells are 20 pixels wide: view 400 plus screen 310 minus origin 50 is 660, cell 33, and the
    // walk grid is asked for 34. Without a map only Terrain decides.
    const int32_t cellX = (view.X + p->ScreenX - origin.X) / 20, cellY = (view.Y + p->ScreenY - origin.Y) / 20;
    if (p->Terrain != 0 || (map && map->WalkCellAt(cellX + 1, cellY + 1) != 0))
      return Notice("不在平地上，無法使用小木屋", 1500);
    const gamedb::TGameTables* t = items->Tables();
    if (t && (t->SceneData.FlagsOf(p->SceneNo) & 0x40) != 0) return Notice("本場景不可使用", 1500);
    if (gamedb::IsHomeScene(p->SceneNo)) return notices.ShowText(base::Big5Text("家裡不可使用") + name, 1500);
    if (id == kTent && p->CampPlace[2] != 0 && p->MakingJob.Utensil != 0) {
      seams::HousingUtensils& housing = base::Service<seams::HousingUtensils>();
      if (housing.UtensilRequestPending()) return;
      housing.HoldRunningMakingJob();
      // The confirm callback carries no argument, so the entry is kept here for TentConfirmed.
      PendingUseEntry = entry;
      widgets::TalkBoxes().AskModal(
          base::Big5Text("物品製作中，收回帳棚將暫停製作！"), [this] { TentConfirmed(); }, [] {});
      return;
    }
  }
  // The generic use.
  if (fight) return Hide();
  const TQo_EquipForm2* role = CurrentRoleWindow();
  // Shared slots number all bags in one row: tool entries are 51 to 75, material 76 to 100, pledge
  // 101 to 125.
  items->Things.UseItem(SharedSlot(entry), 1, role ? role->PersonIndex : 0, 0, false);
}

void TRW_Form::TentConfirmed() {
  TItems* items = CurrentItems();
  // Items and role window are fetched anew, since this runs only when the player answers the box.
  if (!items || PendingUseEntry < 1 || PendingUseEntry > 50) return;
  const TQo_EquipForm2* role = CurrentRoleWindow();
  items->Things.UseItem(SharedSlot(PendingUseEntry), 1, role ? role->PersonIndex : 0, 0, false);
}

void TRW_Form::RightClick(int32_t entry) {
  const uint16_t id = EntryId(entry);
  player::TPlayer* p = Player();
  TItems* items = CurrentItems();
  const gamedb::TFItem* table = items && items->Tables() ? &items->Tables()->Item : nullptr;
  if (!p) return;
  // Right-clicking the remote that is running stops it instead of taking it out. Next, a class 27
  // item tries to recall the pitched camp; only if that reports false does the item go to the
  // carried bag.
  if (table && table->IsType105(id) && p->AutoPlay.On && items->Things.RemoteSlot == entry + 50)
    return base::Service<seams::FightAutoPlay>().StopRemotePlay();
  if (table && table->IsClass27(id) &&
      RecallPitchedCamp(*p, id, static_cast<uint8_t>(SharedSlot(entry)), Catalog().Name(id)))
    return;
  TakeOutToBag(entry);
}

void TRW_Form::Apply(const net::ExtraBagChange& change) {
  using C = net::ExtraBagChange;
  player::TPlayer* p = Player();
  if (!p) return;
  const auto entryOk = [](int32_t e) { return e >= 1 && e <= kExtraEntries; };
  switch (change.Op) {
    case C::kLayOut:
      Layout();
      p->ExtraBagExpansions[BagKind] = std::min<uint8_t>(change.Level, 4);
      Layout();
      break;
    case C::kFill:
      // Writes only the cells listed in the message; the others keep their content.
      for (const C::CellItem& c : change.Cells)
        if (entryOk(c.Cell)) SetEntry(c.Cell, c.ItemId, c.Count);
      Refresh();
      break;
    case C::kSetCell:
      if (!entryOk(change.Cell)) break;
      SetEntry(change.Cell, change.ItemId, change.Count);
      // When the server empties the cell, ShowEntry ignores the zeros and the next paint clears
      // the picture.
      ShowEntry(change.Cell, change.ItemId, change.Count);
      break;
    case C::kTake:
      if (!entryOk(change.Cell)) break;
      // Taking all or more empties the entry, so the subtraction below cannot go under zero in its
      // byte.
      if (change.Count >= EntryCount(change.Cell)) {
        SetEntry(change.Cell, 0, 0);
        ClearEntry(change.Cell);
      } else {
        SetEntry(change.Cell, EntryId(change.Cell), static_cast<uint8_t>(EntryCount(change.Cell) - change.Count));
      }
      Refresh();
      break;
    case C::kGrown:
      // The level must be stored before Layout, which reads it back through Expansions.
      p->ExtraBagExpansions[BagKind] = std::min<uint8_t>(change.Level, 4);
      Layout();
      Refresh();
      Notice(kBagTexts[BagKind].Grown, 1500);
      break;
    case C::kMove: {
      if (!entryOk(change.Cell) || !entryOk(change.Target)) break;
      if (change.Count >= EntryCount(change.Cell)) {
        SetEntry(change.Cell, 0, 0);
        ClearEntry(change.Cell);
      } else {
        SetEntry(change.Cell, change.ItemId, static_cast<uint8_t>(EntryCount(change.Cell) - change.Count));
      }
      // The sum is made in int and capped at 255, so 250 + 10 does not wrap to 4 in the count
      // byte.
      SetEntry(change.Target, change.ItemId,
               static_cast<uint8_t>(std::min(255, EntryCount(change.Target) + change.Count)));
      ShowEntry(change.Cell, EntryId(change.Cell), EntryCount(change.Cell));
      ShowEntry(change.Target, EntryId(change.Target), EntryCount(change.Target));
      Refresh();
      break;
    }
    default:
      break;
  }
  // The remote's slot points into the tool bag, so it is checked again after each of that bag's
  // answers, even one skipped for a bad cell.
  if (BagKind == 1)
    if (TItems* items = CurrentItems()) items->Things.CheckRemoteKept();
}

void RegisterExtraBagHandlers(net::TFConnect& connect) {
  // The window is looked up when a message arrives, not at registration, so handlers may be
  // registered before the windows exist. A message for a bag without a window is dropped.
  for (int sub = net::ExtraBagChange::kToolBag; sub <= net::ExtraBagChange::kToolBag + 2; ++sub) {
    connect.RegisterReceiver(net::MsgItem, sub, [](const net::BodyReader& body) {
      const net::ExtraBagChange change = net::ExtraBagChange::Decode(body);
      if (TRW_Form* window = ExtraBagWindow(change.BagKind())) window->Apply(change);
    });
  }
}

}  // namespace items
