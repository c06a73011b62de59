/*
 * Runs two owner-side storage windows, one over ten ice-box slots and one over four priced stall
 * records. The packed byte stores on the player are the truth, and the windows only draw them. A
 * click checks the bag and the item, then sends a request without touching the store; the server's
 * answer comes back through RevIceBoxReply or RevStallCaseReply, which write the store first and
 * then bring the open window up to date. The stall replies also keep the goods and cells on the
 * house map in step, and a visitor's buy window. Both stall requests and stall replies rely on the
 * record number, from 1 to 4 for real goods.
 */
#include "housing/utensils/case_forms.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "crafting/crafting_entry.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/stalls/sale_forms.h"
#include "housing/stalls/stall_goods.h"
#include "housing/utensils/form_cells.h"
#include "items/items.h"
#include "items/slots/equip_image.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/messages/housing/utensil_messages.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"

namespace housing {
namespace {

constexpr int32_t kIceBoxW = 225, kIceBoxH = 199;
constexpr int32_t kCaseW = 232, kCaseH = 181;
constexpr uint16_t kIceBoxItem = 39023;
// TakeOut asks the bag for room for this id instead of the item really stored, so a single free
// cell is enough to pass.
constexpr uint16_t kPlainItem = 10001;  // a one-cell item: the room a box slot needs
// Equals the five cells of the stall window times their stack of 50, so a full record just fills
// the window.
constexpr int32_t kMostInCase = 250;
constexpr int32_t kTopCasePrice = 9999999;
constexpr uint16_t kNoExpressFlag = 2;
// One byte each for utensil, cell and count, two for the item and four for the price, packed
// without padding.
constexpr size_t kRecordBytes = 9;
constexpr char kLocked[] = "物品鎖定中,無法執行操作";

// Each points to the first form built and is set back to null only by that same form's destructor,
// so a second instance neither replaces nor clears it. Callers have to test for null.
TZK_IceBoxForm* g_iceBox = nullptr;
TZK_StallCaseForm* g_stallCase = nullptr;

using widgets::Notice;

// The tag carries the 1-based slot number, which the right-click handler receives; it must match
// the index in the form's Slots array.
items::TNB_EquipImage* MakeSlot(widgets::TQo_GrBasic* parent, const char* name, uint8_t kind, int32_t tag, int32_t x,
                                int32_t y) {
  auto* slot = new items::TNB_EquipImage(parent);
  slot->Name = name;
  slot->SetSlotKind(kind, 255);
  slot->Tag = tag;
  slot->SetColor(0);
  slot->SetPos(x, y);
  slot->SetSize(30, 30);
  slot->SrcW = slot->SrcH = 30;
  return slot;
}

// Hide is virtual, so closing the stall case by either button also runs its own Hide with the
// clean-up there. The handlers keep a reference to the form and must not outlive it.
void CloseButtons(widgets::TQo_FixedForm& form, int32_t smallX, int32_t bigX, int32_t bigY) {
  for (widgets::TQo_FixedButton* b : {widgets::PictureButton(&form, "Btn_Close_s_1", smallX, 26, 18, 18),
                                      widgets::PictureButton(&form, "btn_close_1", bigX, bigY, 56, 20)}) {
    b->SetHint("[ESC]");
    b->OnClick = [&form] { form.Hide(); };
  }
}

// A class the cases keep: food and drink.
bool Keepable(const gamedb::TFItem* items, uint16_t id) {
  const uint8_t c = items ? items->ClassOf(id) : 0;
  return c == 23 || c == 32;
}

bool InHouse(const THousing& house) { return gamedb::IsHomeScene(house.Scene()); }

}  // namespace

TZK_IceBoxForm* IceBoxForm() { return g_iceBox; }
TZK_StallCaseForm* StallCaseForm() { return g_stallCase; }

// ---------------------------------------------------------------- the stores

TStallCaseRecord StallCaseRecord(const player::TPlayer& me, int32_t record) {
  if (record < 0 || record > kStallCaseRecords) return {};
  const uint8_t* b = me.StallCase.data() + static_cast<size_t>(record) * kRecordBytes;
  return {b[0], b[1], static_cast<uint16_t>(b[2] | b[3] << 8), b[4],
          static_cast<uint32_t>(b[5]) | static_cast<uint32_t>(b[6]) << 8 | static_cast<uint32_t>(b[7]) << 16 |
              static_cast<uint32_t>(b[8]) << 24};
}

// The exact mirror of StallCaseRecord; the two layouts must change together. A price of 70000
// (0x11170) is stored as 0x70, 0x11, 0x01, 0x00 in bytes 5 to 8. A record outside 0..4 is dropped
// silently.
void SetStallCaseRecord(player::TPlayer& me, int32_t record, const TStallCaseRecord& r) {
  if (record < 0 || record > kStallCaseRecords) return;
  uint8_t* b = me.StallCase.data() + static_cast<size_t>(record) * kRecordBytes;
  b[0] = r.UtensilId, b[1] = r.Cell, b[2] = r.ItemId & 0xFF, b[3] = r.ItemId >> 8, b[4] = r.Count;
  for (size_t i = 0; i < 4; ++i) b[5 + i] = static_cast<uint8_t>(r.Price >> (8 * i));
}

// Starts at 1 because 0 is the answer for a full case, even though record 0 can be read and
// written.
int32_t FreeStallCaseRecord(const player::TPlayer& me) {
  for (int32_t r = 1; r <= kStallCaseRecords; ++r)
    if (StallCaseRecord(me, r).ItemId == 0) return r;
  return 0;
}

// Three bytes per slot: item low, item high, count. Slots count from 1, so slot 1 begins at byte 3
// and slot 10 ends at byte 32. An invalid slot looks empty.
uint16_t IceBoxItem(const player::TPlayer& me, int32_t slot) {
  if (slot < 1 || slot > kIceBoxSlots) return 0;
  const size_t at = static_cast<size_t>(slot) * 3;
  return static_cast<uint16_t>(me.IceBox[at] | me.IceBox[at + 1] << 8);
}

uint8_t IceBoxCount(const player::TPlayer& me, int32_t slot) {
  return slot < 1 || slot > kIceBoxSlots ? 0 : me.IceBox[static_cast<size_t>(slot) * 3 + 2];
}

// ---------------------------------------------------------------- ice box

TZK_IceBoxForm::TZK_IceBoxForm() {
  Name = "TZK_IceBoxForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_IceBox_1", .W = kIceBoxW, .H = kIceBoxH, .WholeRectangle = true});
  CloseButtons(*this, 178, 84, 164);
  widgets::TQo_FixedButton* recipe = widgets::PictureButton(this, "Icon_IceBox_1", 84, 140, 56, 20);
  recipe->SetHint("[ESC]");
  recipe->OnClick = [this] { ShowRecipe(); };
  // Two rows of five cells, 34 pixels apart. Slot 7 gives column 6 % 5 = 1 and row 6 / 5 = 1, so
  // it sits at x 61, y 98. Slots[0] stays null, which is why methods taking a slot check for 1
  // first.
  for (int32_t i = 1; i <= kIceBoxSlots; ++i) {
    items::TNB_EquipImage* slot =
        MakeSlot(this, "IceBoxSpace", kIceBoxSlotKind, i, 27 + 34 * ((i - 1) % 5), 64 + 34 * ((i - 1) / 5));
    slot->OnRightMouseDownTag = [this](int32_t tag) { TakeOut(tag); };
    Slots[static_cast<size_t>(i)] = slot;
  }
  if (!g_iceBox) g_iceBox = this;
}

TZK_IceBoxForm::~TZK_IceBoxForm() {
  if (g_iceBox == this) g_iceBox = nullptr;
}

// A house set on the form wins over the current one; either may be null, so callers test the
// result.
THousing* TZK_IceBoxForm::Target() const { return House ? House : Housing(); }

void TZK_IceBoxForm::Show() {
  PendingBoxSlot = PendingBagSlot = 0;
  Refresh();
  widgets::TQo_FixedForm::Show();
}

// Redraws only cells whose item or count differs from the store. Without a player nothing is
// cleared and the cells keep their last contents.
void TZK_IceBoxForm::Refresh() {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  for (int32_t i = 1; me && i <= kIceBoxSlots; ++i) {
    const uint16_t item = IceBoxItem(*me, i);
    const uint8_t count = IceBoxCount(*me, i);
    const items::TNB_EquipImage& shown = *Slots[static_cast<size_t>(i)];
    if (item == 0)
      ClearSlot(i);
    else if (shown.ItemId != item || shown.Count != count)
      SetSlot(i, item, count);
  }
}

// A zero item or count is ignored and leaves the cell as it was; emptying a cell goes through
// ClearSlot.
void TZK_IceBoxForm::SetSlot(int32_t slot, uint16_t itemId, uint8_t count) {
  if (slot < 1 || slot > kIceBoxSlots || itemId == 0 || count == 0) return;
  THousing* house = Target();
  items::TNB_EquipImage& s = *Slots[static_cast<size_t>(slot)];
  ShowItemIn(s, itemId, count);
  s.Caption = house && house->Items() ? house->Items()->NameOf(itemId) : std::string();
}

// Caption and BusyState are reset here because ShowItemIn touches neither.
void TZK_IceBoxForm::ClearSlot(int32_t slot) {
  if (slot < 1 || slot > kIceBoxSlots) return;
  items::TNB_EquipImage& s = *Slots[static_cast<size_t>(slot)];
  ShowItemIn(s, 0, 0);
  s.Caption.clear();
  s.BusyState = 0;
}

// Reads the player's store and not the drawn cells, so the answer holds even when the window has
// not been refreshed. Returns 0 when the box is full or there is no player.
int32_t TZK_IceBoxForm::FirstFreeSlot() const {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  for (int32_t i = 1; me && i <= kIceBoxSlots; ++i)
    if (IceBoxItem(*me, i) == 0) return i;
  return 0;
}

// Only asks the server; bag and box change when the reply arrives. A busy bag slot is passed over
// silently, while an unsuitable or locked item gets a notice.
void TZK_IceBoxForm::PutIn(uint8_t bagSlot, uint8_t boxSlot) {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me || bagSlot < 1 || bagSlot > player::kBagSlots) return;
  const uint16_t item = me->Bag[bagSlot].ItemId;
  if (item == 0) return;
  if (!Keepable(house->Items(), item)) return Notice("此物品無法存放置", 1000);
  items::TItems* items = items::CurrentItems();
  if (!items || items->Things.CheckSlotBusy(bagSlot, true, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(bagSlot)) return Notice(kLocked, 1000);
  if (boxSlot < 1 || boxSlot > kIceBoxSlots) return;
  int32_t slot = boxSlot;
  // An occupied target falls back to the first free slot: dropping on slot 3 while 1 to 4 are
  // filled sends slot 5. A full box ends without a request.
  if (IceBoxItem(*me, slot) != 0) slot = FirstFreeSlot();
  if (slot == 0) return;
  PendingBoxSlot = slot;
  PendingBagSlot = bagSlot;
  net::SendIceBoxAction(
      1, {static_cast<uint8_t>(UtensilId), static_cast<uint8_t>(PendingBoxSlot), static_cast<uint8_t>(PendingBagSlot)});
  // The pending pair lives only while the request is built, so it can't be used later to match a
  // reply.
  PendingBoxSlot = PendingBagSlot = 0;
}

void TZK_IceBoxForm::TakeOut(int32_t boxSlot) {
  if (boxSlot < 1 || boxSlot > kIceBoxSlots) return;
  if (!BagHasRoomFor(Target(), kPlainItem)) return Notice("身上欄位空間不足", 1000);
  PendingBoxSlot = boxSlot;
  net::SendIceBoxAction(2, {static_cast<uint8_t>(UtensilId), static_cast<uint8_t>(PendingBoxSlot), 0});
  PendingBoxSlot = 0;
}

void TZK_IceBoxForm::ShowRecipe() {
  const uint16_t utensils[] = {0, kIceBoxItem};
  crafting::ShowRecipeTree(utensils);
  Hide();
}

// Byte 2 is the kind, 1 for stored and 2 for removed, and byte 3 the slot. Other kinds are ignored
// before the slot is checked. The slot must be validated before it is turned into a store offset.
// The store is updated even when no form exists, so a later Show draws the right contents.
void RevIceBoxReply(THousing& house, const net::BodyReader& body) {
  player::TPlayer* me = house.Player();
  const uint8_t kind = body.U8(2), slot = body.U8(3);
  if (kind != 1 && kind != 2) return;
  if (slot < 1 || slot > kIceBoxSlots) throw RangeFault("ice box slot " + std::to_string(slot));
  if (!me) return;
  const size_t at = static_cast<size_t>(slot) * 3;
  TZK_IceBoxForm* form = IceBoxForm();
  if (kind == 1) {
    const uint16_t item = body.U16(4);
    const uint8_t count = body.U8(6);
    me->IceBox[at] = item & 0xFF, me->IceBox[at + 1] = item >> 8, me->IceBox[at + 2] = count;
    if (form) form->SetSlot(slot, item, count);
    return;
  }
  me->IceBox[at] = me->IceBox[at + 1] = me->IceBox[at + 2] = 0;
  if (form) form->ClearSlot(slot);
}

// ---------------------------------------------------------------- stall case

TZK_StallCaseForm::TZK_StallCaseForm() {
  Name = "TZK_StallCaseForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_StallCase_1", .W = kCaseW, .H = kCaseH, .WholeRectangle = true});
  CloseButtons(*this, 182, 87, 147);
  widgets::TQo_FixedButton* price = widgets::PictureButton(this, "Btn_setup_1", 162, 78, 39, 20);
  price->SetHint("[ESC]");
  price->OnClick = [this] { OpenPriceWindow(); };
  for (int32_t i = 1; i <= kSlots; ++i) {
    items::TNB_EquipImage* slot = MakeSlot(this, "StallCase", kStallCaseSlotKind, i, 34 * i - 2, 105);
    slot->OnRightMouseDownTag = [this](int32_t tag) { TakeBack(tag); };
    Slots[static_cast<size_t>(i)] = slot;
  }
  // Must come after the loop, since Reset dereferences all five cells.
  Reset();
  if (!g_stallCase) g_stallCase = this;
}

TZK_StallCaseForm::~TZK_StallCaseForm() {
  if (g_stallCase == this) g_stallCase = nullptr;
}

THousing* TZK_StallCaseForm::Target() const { return House ? House : Housing(); }

void TZK_StallCaseForm::Show() {
  Refresh();
  widgets::TQo_FixedForm::Show();
}

// The price window goes first because it was opened for this record, and Reset is about to forget
// which one that is. A price window in another mode is left open.
void TZK_StallCaseForm::Hide() {
  if (TVX_StallItemInFurForm* price = StallItemInFurForm();
      price && price->Visible && price->Mode == TVX_StallItemInFurForm::kStallCase)
    price->Hide();
  widgets::TQo_FixedForm::Hide();
  Reset();
}

// Zeroing UtensilId and RecordIndex also disarms the requests: PutIn, TakeBack and OpenPriceWindow
// refuse to act until Open or a reply sets them again.
void TZK_StallCaseForm::Reset() {
  UtensilId = RecordIndex = GoodsPrice = 0;
  GoodsItem = 0;
  RequestText.clear();
  for (int32_t i = 1; i <= kSlots; ++i) ShowItemIn(*Slots[static_cast<size_t>(i)], 0, 0);
}

// The record must be set before Show, whose Refresh looks it up. The unsigned price is capped at
// INT32_MAX so that it can't turn negative in the signed field.
void TZK_StallCaseForm::Open(const TGoodPurchase& good) {
  UtensilId = good.UtensilId;
  RecordIndex = good.GoodsIndex;
  GoodsItem = static_cast<uint16_t>(good.ItemId);
  GoodsPrice = static_cast<int32_t>(std::min<uint32_t>(good.Price, INT32_MAX));
  Show();
}

void TZK_StallCaseForm::Refresh() {
  // Clearing first removes stacks left over from a larger count, and leaves the window empty when
  // there is no player or item.
  for (int32_t i = 1; i <= kSlots; ++i) ShowItemIn(*Slots[static_cast<size_t>(i)], 0, 0);
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me) return;
  const TStallCaseRecord r = StallCaseRecord(*me, RecordIndex);
  if (r.ItemId == 0) return;
  int32_t left = r.Count;
  // Splits one count over the cells in stacks of 50: 120 shows as 50, 50 and 20 with two cells
  // empty.
  for (int32_t i = 1; i <= kSlots && left > 0; ++i) {
    const int32_t stack = std::min(left, kStack);
    ShowItemIn(*Slots[static_cast<size_t>(i)], r.ItemId, stack);
    Slots[static_cast<size_t>(i)]->Caption = house->Items() ? house->Items()->NameOf(r.ItemId) : std::string();
    left -= stack;
  }
}

void TZK_StallCaseForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  THousing* house = Target();
  const TPoint at = GetScreenPos();
  const std::string name = house && house->Items() ? house->Items()->NameOf(GoodsItem) : std::string();
  media::TextWriter.TextOut(at.X + 62, at.Y + 61, 0, 0, 0, 230, 18, name, nullptr, 0, 0);
  media::TextWriter.TextOut(at.X + 62, at.Y + 81, 0, 0, 0, 230, 18, std::to_string(GoodsPrice), nullptr, 0, 0);
}

// Expects RequestText to be filled by the caller and clears it afterwards, so no bytes leak into
// the next request. The text is raw binary and may hold zero bytes.
void TZK_StallCaseForm::Send(uint8_t action) {
  net::SendUtensilChoiceText(action, RequestText);
  RequestText.clear();
}

// Both paths share the checks on the bag slot; IndexOf giving 0 means the table doesn't know the
// item. The action argument only picks the path, and the number sent is 1 for a new good or 2 for
// a refill.
void TZK_StallCaseForm::PutIn(uint8_t bagSlot, uint8_t action, int32_t price) {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me || bagSlot < 1 || bagSlot > player::kBagSlots || UtensilId == 0) return;
  const actors::TThing& thing = me->Bag[bagSlot];
  const gamedb::TFItem* table = house->Items();
  if (thing.ItemId == 0 || !table || table->IndexOf(thing.ItemId) == 0) return;
  if (!Keepable(table, thing.ItemId)) return Notice("此物品無法存放置", 1000);
  if ((table->Rows().U16(table->IndexOf(thing.ItemId), gamedb::ItemOffset::Flags) & kNoExpressFlag) != 0)
    return Notice("此物品不可快遞", 2000);
  items::TItems* items = items::CurrentItems();
  if (!items || items->Things.CheckSlotBusy(bagSlot, false, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(bagSlot)) return Notice(kLocked, 1000);
  const char utensil = static_cast<char>(UtensilId);
  if (action != 0) {
    if (price <= 0 || price > kTopCasePrice) return;
    // The braces make a string of these two characters; parentheses would select the constructor
    // that repeats one character. The price follows as four little-endian bytes.
    RequestText = std::string{utensil, static_cast<char>(bagSlot)} + Dword(static_cast<uint32_t>(price));
    return Send(1);
  }
  // A refill needs a record that already has a price, and the same item, because a record holds
  // just one item and one unit price.
  if (GoodsPrice == 0 || RecordIndex == 0) return;
  if (thing.ItemId != GoodsItem) return Notice("非同種類物品不可置入", 1000);
  const int32_t held = StallCaseRecord(*me, RecordIndex).Count;
  RequestText = {utensil, static_cast<char>(bagSlot), static_cast<char>(RecordIndex)};
  // The extra byte is sent only when the whole stack won't fit, and says how many still do. With
  // 230 held and 40 in the bag slot the sum is 270, so the byte is 20.
  if (held + thing.Count > kMostInCase) RequestText += static_cast<char>(kMostInCase - held);
  Send(2);
}

// Returns the stack drawn in the clicked cell, so at most 50 at a time. The cell number isn't
// sent, since the cells are only a view of one count; the record and the amount are enough.
void TZK_StallCaseForm::TakeBack(int32_t slot) {
  if (UtensilId == 0 || RecordIndex == 0 || slot < 1 || slot > kSlots) return;
  const items::TNB_EquipImage& s = *Slots[static_cast<size_t>(slot)];
  if (s.ItemId == 0 || s.Count <= 0) return;
  if (!BagHasRoomFor(Target(), static_cast<uint16_t>(s.ItemId))) return Notice("物品欄沒有足夠的空間可供回收", 1000);
  RequestText = {static_cast<char>(UtensilId), static_cast<char>(RecordIndex), static_cast<char>(s.Count)};
  Send(3);
}

void TZK_StallCaseForm::OpenPriceWindow() {
  if (UtensilId == 0 || RecordIndex == 0 || GoodsItem == 0) return;
  if (TVX_StallItemInFurForm* price = StallItemInFurForm())
    price->OpenForPriceChange(static_cast<uint16_t>(UtensilId), GoodsPrice);
}

// An unchanged price sends nothing. The new price appears only once StallCaseSet has handled the
// answer.
void TZK_StallCaseForm::ChangePrice(int32_t price) {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me || StallCaseRecord(*me, RecordIndex).Price == static_cast<uint32_t>(price)) return;
  RequestText =
      std::string{static_cast<char>(UtensilId), static_cast<char>(RecordIndex)} + Dword(static_cast<uint32_t>(price));
  Send(4);
}

namespace {

void EmptyExhibit(TStallInFurItem& good) {
  good.Empty();
  good.UtensilId = 0;
  good.GoodsIndex = 0;
  good.Cell = 0;
}

// Handles a record being set, changed or emptied, for the owner and for visitors alike. The old
// values are saved before anything is overwritten, because the notices at the end compare them
// with the new ones.
void StallCaseSet(THousing& house, const net::BodyReader& body) {
  player::TPlayer* me = house.Player();
  TUtensilManage& m = house.Utensils;
  const gamedb::TFItem* items = house.Items();
  uint32_t owner = 0;
  int32_t r = 0;
  std::array<uint8_t, kRecordBytes> raw{};
  // Outside a home scene the body isn't read, so owner, record and bytes stay zero and neither the
  // player's store nor the map's goods are changed. Inside, both range checks run before the first
  // write; the body needs 8 + 9 = 17 bytes.
  if (InHouse(house)) {
    owner = body.U32(3);
    r = body.U8(7);
    if (r > kStallCaseRecords) throw RangeFault("stall case record " + std::to_string(r));
    if (body.Size() < 8 + kRecordBytes) throw RangeFault("stall case body of " + std::to_string(body.Size()));
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = body.U8(8 + i);
  }
  const TStallCaseRecord n{raw[0], raw[1], static_cast<uint16_t>(raw[2] | raw[3] << 8), raw[4],
                           static_cast<uint32_t>(raw[5]) | static_cast<uint32_t>(raw[6]) << 8 |
                               static_cast<uint32_t>(raw[7]) << 16 | static_cast<uint32_t>(raw[8]) << 24};
  const bool own = me && owner != 0 && owner == static_cast<uint32_t>(me->Id);
  TStallCaseRecord old;
  if (own) {
    // An unused record leaves old at zero, which marks the good as new for the price notice below.
    if (const TStallCaseRecord kept = StallCaseRecord(*me, r); kept.UtensilId != 0) old = kept;
  } else {
    const TStallInFurItem& shown = m.ExhibitGoods()[static_cast<size_t>(r)];
    old = {static_cast<uint8_t>(shown.UtensilId), shown.Cell, static_cast<uint16_t>(shown.ItemId), shown.Count,
           shown.Price};
  }
  // A good goes on the map only if its utensil stands there and LevelIfType110 gives 3 for it.
  if (n.ItemId != 0) {
    const TGdUtensil* u = m.Utensil(m.IndexOfUtensil(n.UtensilId));
    if (u && items && items->LevelIfType110(static_cast<uint16_t>(u->ItemId)) == 3) m.PlaceExhibitGood(r, raw);
  } else if (InHouse(house)) {
    if (me) {
      const TStallCaseRecord mine = StallCaseRecord(*me, r);
      if (const int32_t slot = m.IndexOfUtensil(mine.UtensilId); slot != 0 && mine.Cell >= 1 && mine.Cell <= 10)
        m.Utensils[static_cast<size_t>(slot)].Cells[mine.Cell] = 0;
    }
    EmptyExhibit(m.ExhibitGoods()[static_cast<size_t>(r)]);
  }
  if (own) {
    // Written only now, since old and the cell to free were read from this record above.
    SetStallCaseRecord(*me, r, n);
    if (TZK_StallCaseForm* form = StallCaseForm()) {
      // A request for a new good carries no record number, so the form learns it here; without it,
      // refills and take-backs would be refused.
      form->RecordIndex = r;
      form->GoodsItem = n.ItemId;
      form->GoodsPrice = static_cast<int32_t>(std::min<uint32_t>(n.Price, INT32_MAX));
    }
    // A newly placed good has an old price of 0 and so gives no notice.
    if (old.Price != 0 && old.Price != n.Price) Notice(base::Big5Text("價格變更為") + std::to_string(n.Price), 1000);
    if (TZK_StallCaseForm* form = StallCaseForm()) {
      form->Refresh();
      // Comes last because Hide resets the record and goods that Refresh needs.
      if (n.Count == 0) form->Hide();
    }
    return;
  }
  TVX_BuyitemFOrm* buy = BuyitemForm();
  if (!buy || !buy->Visible || buy->Mode != TVX_BuyitemFOrm::kStallCase) return;
  if (buy->UtensilId == n.UtensilId && buy->Cell == n.Cell) {
    // A changed price closes the buy window, while a changed count only updates the amount on
    // offer and leaves it open.
    if (n.Price != old.Price) {
      Notice(base::Big5Text("價格變更為") + std::to_string(n.Price), 1000);
      buy->Hide();
    }
    if (n.Count != old.Count) {
      Notice(base::Big5Text("販售數量變更為") + std::to_string(n.Count), 1000);
      buy->Available = n.Count;
    }
  }
  if (n.Count == 0) {
    Notice("屋主已回收販賣物品", 1000);
    buy->Hide();
  }
}

// Lowers a good by the amount sold. In a home scene the count on the map decides: 30 less 12
// leaves 18, while selling all 30 clears the good, frees its cell and empties the owner's record.
// Elsewhere only the owner's own record is changed.
void StallCaseSold(THousing& house, const net::BodyReader& body) {
  player::TPlayer* me = house.Player();
  TUtensilManage& m = house.Utensils;
  const gamedb::TFItem* items = house.Items();
  const uint32_t owner = body.U32(3);
  const uint16_t r = body.U16(7);
  const uint8_t sold = body.U8(9);
  const uint16_t utensilId = body.U16(10);
  if (r > kStallCaseRecords) throw RangeFault("stall case record " + std::to_string(r));
  const bool own = me && owner != 0 && owner == static_cast<uint32_t>(me->Id);
  if (InHouse(house)) {
    const int32_t slot = m.IndexOfUtensil(utensilId);
    const TGdUtensil* u = m.Utensil(slot);
    if (u && items && items->LevelIfType110(static_cast<uint16_t>(u->ItemId)) == 3) {
      TStallInFurItem& good = m.ExhibitGoods()[r];
      if (good.Count > sold) {
        good.Count = static_cast<uint8_t>(good.Count - sold);
        if (own) {
          TStallCaseRecord kept = StallCaseRecord(*me, r);
          // The floor of 0 keeps the byte from wrapping: 5 less 8 would otherwise be stored as
          // 253.
          kept.Count = static_cast<uint8_t>(std::max(0, kept.Count - sold));
          SetStallCaseRecord(*me, r, kept);
        }
      } else {
        if (own) SetStallCaseRecord(*me, r, {});
        // The cell number has to be read before Empty is called on the good.
        if (good.Cell >= 1 && good.Cell <= 10) m.Utensils[static_cast<size_t>(slot)].Cells[good.Cell] = 0;
        good.Empty();
      }
    }
  } else if (own) {
    TStallCaseRecord kept = StallCaseRecord(*me, r);
    kept.Count = static_cast<uint8_t>(std::max(0, kept.Count - sold));
    SetStallCaseRecord(*me, r, kept.Count == 0 ? TStallCaseRecord{} : kept);
  }
  if (TZK_StallCaseForm* form = StallCaseForm(); own && form && form->UtensilId == utensilId) form->Refresh();
}

}  // namespace

// Byte 2 chooses between a changed record and a sale; other kinds are ignored.
void RevStallCaseReply(THousing& house, const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  if (kind == 1) return StallCaseSet(house, body);
  if (kind == 2) return StallCaseSold(house, body);
}

}  // namespace housing
