/*
 * Lets the player drop carried items into five slots and sends them off to be brewed. A drop
 * copies the item into the first empty slot and marks its bag slot with kBrewingBusy; BrewImages
 * holds the copy and BrewSlots the bag slot, under the same index. Totals are not updated by drops
 * or removals: Paint calls Recount, which works them out from the slots and writes them into the
 * edit boxes. OK reads the amount back from its box, checks the bag for room, sends the request
 * and closes. Hide is where the marks are released and the barrel number is forgotten, so
 * OpenBrewing has to set UtensilNo before each Show.
 */
#include "crafting/making/beer_form.h"

#include <charconv>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "crafting/crafting_context.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_table.h"
#include "items/bag/bag_busy.h"
#include "items/item_catalog.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "net/messages/items/crafting_messages.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/housing_utensils.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

constexpr int32_t kFormW = 223, kFormH = 207;
constexpr uint8_t kBrewSlotKind = 33;
constexpr uint16_t kHpKind = 25, kSpKind = 26;
constexpr int32_t kStack = 50;

TBeerForm* g_form = nullptr;

using widgets::Notice;

items::TItems* BeerFormItems() { return items::CurrentItems(); }
// The item's two effects that count: HP (25) and SP (26).
std::array<gamedb::TItemEffect, 2> Effects(uint16_t id) {
  std::array<gamedb::TItemEffect, 2> out{};
  items::TItems* items = BeerFormItems();
  const gamedb::TGameTables* t = items ? items->Tables() : nullptr;
  const uint16_t index = t ? t->Item.IndexOf(id) : 0;
  if (index == 0) return out;
  t->Item.EffectOf(index, 1, out[0]);
  t->Item.EffectOf(index, 2, out[1]);
  return out;
}

widgets::TQo_Editor* Editor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w) {
  auto* e = new widgets::TQo_Editor(parent);
  e->SetPos(x, y);
  e->SetSize(w, 20);
  e->SetMaxLength(6);
  e->SetInputKind(1);
  e->SetColor(kYellow);
  e->SetText("0");
  return e;
}

}  // namespace

TBeerForm* BeerForm() { return g_form; }

void OpenBrewing(uint16_t utensilNo) {
  if (!g_form) return;
  // Capped instead of cut to a byte: 256 would otherwise become 0, which Show takes for no
  // utensil.
  g_form->UtensilNo = static_cast<uint8_t>(std::min<uint16_t>(utensilNo, 255));
  g_form->Show();
}

TBeerForm::TBeerForm() {
  Name = "TBeerForm";
  widgets::SetUpCentredForm(*this, {.Picture = "BeerForm", .W = kFormW, .H = kFormH, .WholeRectangle = true});
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_S_1", 201, 23, 17, 17);
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 44, 178, 67, 25);
  OkButton->OnClick = [this] { BrewClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 116, 178, 67, 25);
  for (widgets::TQo_FixedButton* b : {SmallCloseButton, CloseButton}) b->OnClick = [this] { Hide(); };
  HpTotal = Editor(this, 60, 136, 60);
  SpTotal = Editor(this, 60, 151, 60);
  // 60 wide it would pass the window's right edge: it keeps to the window.
  BrewAmount = Editor(this, 185, 149, kFormW - 185 - 4);
  // Slot 0 is built but stays invisible, so the index, the Tag and BrewSlots all count from 1. The
  // visible five stand 34 pixels apart from x 30 (30, 64, 98, 132, 166), which leaves 2 pixels
  // between them.
  for (int32_t i = 0; i <= 5; ++i) {
    auto* slot = new items::TNB_EquipImage(this);
    slot->SetSlotKind(kBrewSlotKind, 0);
    slot->Tag = i;
    slot->SetColor(0);
    slot->Name = "BeerItem";
    slot->PicIndex = -1;
    slot->OnRightMouseDownTag = [this](int32_t tag) { RemoveSlot(tag); };
    if (i == 0) {
      slot->Visible = 0;
    } else {
      slot->SetPos(30 + 34 * (i - 1), 61);
      slot->SetSize(32, 32);
      slot->SrcW = slot->SrcH = 32;
    }
    BrewImages[static_cast<size_t>(i)] = slot;
  }
  // The items may not exist yet at this point; ProductIcon then stays -1 and Show tries again.
  if (items::TItems* items = BeerFormItems()) ProductIcon = items->Catalog().Icon(kBrewedItem, true);
  // The first window built stays the one BeerForm() returns; the destructor clears the pointer
  // only for that one.
  if (!g_form) g_form = this;
}

TBeerForm::~TBeerForm() {
  if (g_form == this) g_form = nullptr;
}

void TBeerForm::Show() {
  if (UtensilNo == 0) return;
  if (base::Service<seams::HousingUtensils>().UtensilAreaOf(UtensilNo).ItemId != kBrewingBarrel) return;
  if (ProductIcon < 0)
    if (items::TItems* items = BeerFormItems()) ProductIcon = items->Catalog().Icon(kBrewedItem, true);
  widgets::TQo_FixedForm::Show();
}

void TBeerForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  for (int32_t i = 1; i <= 5; ++i) {
    BrewImages[static_cast<size_t>(i)]->EmptyItem();
    const uint8_t bag = BrewSlots[static_cast<size_t>(i)];
    // Only a mark of this window's own kind is lifted; if the slot has since been marked busy with
    // another value, that mark stays.
    if (bag != 0 && items::BagBusy(bag) == kBrewingBusy) items::SetBagBusy(bag, 0);
  }
  BrewSlots.fill(0);
  UtensilNo = 0;
}

// Takes the whole stack as it is at the moment of the drop: later changes to the bag slot do not
// reach the copy. The item itself stays in the bag, held by the busy mark.
void TBeerForm::DropItem(uint8_t bagSlot) {
  items::TItems* items = BeerFormItems();
  player::TPlayer* p = CraftingPlayer();
  if (!items || !p || bagSlot < 1 || bagSlot > 50) return;
  if (items->Things.CheckSlotBusy(bagSlot, true, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(bagSlot)) return Notice("此物無法放置", 1000);
  const actors::TThing& thing = p->Bag[bagSlot];
  // One HP or SP effect above zero is enough; an item whose effects are of other kinds, or zero or
  // less, is refused.
  bool strong = false;
  for (const gamedb::TItemEffect& e : Effects(thing.ItemId))
    if ((e.Kind == kHpKind || e.Kind == kSpKind) && e.Value > 0) strong = true;
  if (!strong) return Notice("此物無法放置", 1200);
  // The first gap is filled, so a slot emptied by RemoveSlot is used again before later ones. With
  // all five taken, i ends at 6 and the drop is ignored without a notice.
  int32_t i = 1;
  while (i <= 5 && BrewImages[static_cast<size_t>(i)]->ItemId != 0) ++i;
  if (i > 5) return;
  items::TNB_EquipImage& slot = *BrewImages[static_cast<size_t>(i)];
  const items::TItemCatalog catalog = items->Catalog();
  slot.ItemId = thing.ItemId;
  slot.Count = thing.Count;
  slot.PicIndex = catalog.Icon(thing.ItemId, true);
  slot.SetHint(catalog.Name(thing.ItemId));
  slot.Wear = thing.Wear;
  slot.ExtByteA = thing.ExtByteA;
  slot.ExtByteB = thing.ExtByteB;
  slot.ExtWordA = thing.ExtWordA;
  slot.ExtWordB = static_cast<uint16_t>(thing.ExtWordB);
  slot.ExtInt = thing.ExtInt;
  slot.PlusLevel = thing.PlusLevel;
  slot.ExtByteC = thing.ExtByteC;
  slot.ExtWordC = thing.ExtWordC;
  BrewSlots[static_cast<size_t>(i)] = bagSlot;
  items::SetBagBusy(bagSlot, kBrewingBusy);
}

// Frees one slot and its bag mark without closing the gap. The range check keeps out slot 0 and
// any tag outside the arrays.
void TBeerForm::RemoveSlot(int32_t index) {
  if (index < 1 || index > 5) return;
  BrewImages[static_cast<size_t>(index)]->EmptyItem();
  uint8_t& bag = BrewSlots[static_cast<size_t>(index)];
  if (bag != 0 && items::BagBusy(bag) == kBrewingBusy) items::SetBagBusy(bag, 0);
  bag = 0;
}

// Empties the pictures only. BrewSlots and the busy marks stay until Hide, which needs the slot
// numbers to lift them.
void TBeerForm::ClearSlots() {
  for (int32_t i = 1; i <= 5; ++i) BrewImages[static_cast<size_t>(i)]->EmptyItem();
}

// Walks the bag, taking off what each slot could still hold: 50 for an empty one, the rest of the
// stack for one with the same item. For 120 pieces, a stack of 30 leaves 100 and two empty slots
// bring it to 0, so they fit. Slots whose contents are about to be brewed still count as occupied.
bool TBeerForm::HasRoom(uint16_t itemId, int32_t amount) {
  // Nothing to make always fits.
  if (amount < 1) return true;
  const player::TPlayer* p = CraftingPlayer();
  if (!p) return false;
  for (int32_t n = 1; n <= 50; ++n) {
    const actors::TThing& t = p->Bag[static_cast<size_t>(n)];
    if (t.ItemId == 0 || t.Count == 0)
      amount -= kStack;
    else if (t.ItemId == itemId)
      amount -= kStack - t.Count;
    if (amount < 1) return true;
  }
  return false;
}

void TBeerForm::Recount() {
  int64_t hp = 0, sp = 0;
  for (int32_t i = 1; i <= 5; ++i) {
    const items::TNB_EquipImage& slot = *BrewImages[static_cast<size_t>(i)];
    if (slot.ItemId == 0) continue;
    for (const gamedb::TItemEffect& e : Effects(static_cast<uint16_t>(slot.ItemId))) {
      // HP counts half and SP in full. The halving comes after the multiplication, so 3 pieces of
      // 25 HP give 75 / 2 = 37, not 3 x 12 = 36.
      if (e.Kind == kHpKind) hp += static_cast<int64_t>(slot.Count) * e.Value / 2;
      if (e.Kind == kSpKind) sp += static_cast<int64_t>(slot.Count) * e.Value;
    }
  }
  hp_ = static_cast<int32_t>(hp);
  sp_ = static_cast<int32_t>(sp);
  // Both totals share one division, so points left over from HP and SP add up: 500 HP and 400 SP
  // make 900 / 300 = 3 pieces, where separate divisions would give 1 + 1.
  const int32_t amount = (hp_ + sp_) / kBrewPointsPerItem;
  HpTotal->SetText(std::to_string(hp_));
  SpTotal->SetText(std::to_string(sp_));
  BrewAmount->SetText(std::to_string(amount));
  BrewAmount->SetColor(HasRoom(kBrewedItem, amount) ? kYellow : kRed);
}

void TBeerForm::BrewClick() {
  int32_t amount = 0;
  const std::string& text = BrewAmount->Text;
  // Text that does not start with a number leaves amount at 0, which HasRoom accepts. The amount
  // only decides about room; it is not part of the request.
  std::from_chars(text.data(), text.data() + text.size(), amount);
  if (!HasRoom(kBrewedItem, amount)) return Notice("身上欄位空間不足", 1000);
  // The request is the barrel number followed by four bytes for each filled slot: item id low byte
  // first, count, bag slot. Id 300 goes out as 2C 01. Five filled slots make 21 bytes.
  BrewRequest.assign(1, static_cast<char>(UtensilNo));
  for (int32_t i = 1; i <= 5; ++i) {
    const items::TNB_EquipImage& slot = *BrewImages[static_cast<size_t>(i)];
    if (slot.ItemId == 0) continue;
    const uint8_t bag = BrewSlots[static_cast<size_t>(i)];
    const auto count = static_cast<uint8_t>(slot.Count);
    BrewRequest.push_back(static_cast<char>(slot.ItemId & 0xFF));
    BrewRequest.push_back(static_cast<char>(slot.ItemId >> 8));
    BrewRequest.push_back(static_cast<char>(count));
    BrewRequest.push_back(static_cast<char>(bag));
  }
  try {
    net::SendBeerRequest(BrewRequest);
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("brewing request not sent: ") + e.what());
  }
  ClearSlots();
  UtensilNo = 0;
  // Has to come after the request is built, since Hide wipes BrewSlots along with the marks.
  Hide();
}

void TBeerForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  Recount();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && ProductIcon >= 0) {
    const TPoint at = GetScreenPos();
    db->DrawClipped(ProductIcon, at.X + 145, at.Y + 139, {0, 0, 31, 31}, 1, 0);
  }
}

}  // namespace crafting
