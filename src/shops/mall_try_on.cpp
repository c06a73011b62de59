// The mall window's try-on: a click on a slot puts clothes on the preview or
// takes them off, and the status panel's stats show what the tried items
// change; a package item asks for its contents instead. The player is never
// changed: the preview keeps copies.
#include <algorithm>
#include <cmath>

#include "base/big5_text.h"
#include "gamedb/item_table.h"
#include "gamedb/rule_predicates.h"
#include "gamedb/table_format.h"
#include "media/pictures/picture_database.h"
#include "media/text/text_writer.h"
#include "net/messages/mall_messages.h"
#include "player/player.h"
#include "shops/mall_form.h"
#include "shops/mall_item_lines.h"
#include "shops/shop_context.h"
#include "widgets/notice_box.h"
#include "widgets/text_tips.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

namespace Off = gamedb::ItemOffset;

// The low byte is red in these colours.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF;

// The stat an effect kind counts for, or kStats for none.
size_t StatOfKind(uint16_t kind) {
  switch (kind) {
    case 207:
      return TZK_ShoppingForm::kMaxHp;
    case 208:
      return TZK_ShoppingForm::kMaxSp;
    case 210:
      return TZK_ShoppingForm::kAtk;
    case 211:
      return TZK_ShoppingForm::kDef;
    case 215:
      return TZK_ShoppingForm::kMatk;
    case 216:
      return TZK_ShoppingForm::kMdef;
    case 214:
      return TZK_ShoppingForm::kSpd;
    default:
      return TZK_ShoppingForm::kStats;
  }
}

// Adds (sign 1) or takes out (sign -1) an item's counted effects.
void CountEffects(std::array<int32_t, TZK_ShoppingForm::kStats>& delta, uint16_t itemId, int32_t sign) {
  const gamedb::TFItem* items = ShopCatalog().Items();
  const uint16_t row = items ? items->IndexOf(itemId) : 0;
  // Row 0 means the item is not in the table, so an empty slot's id can be passed without a check
  // by the caller.
  if (row == 0) return;
  // An item has two effect pairs, and both may count for the same stat.
  for (auto [kindAt, valueAt] :
       {std::pair{Off::EffectKind1, Off::EffectValue1}, {Off::EffectKind2, Off::EffectValue2}}) {
    // Effect values are stored 100 too high: 150 adds 50 and 80 takes 20 away. Kinds without a
    // stat here give kStats, which the check below keeps from indexing past the array.
    const size_t stat = StatOfKind(items->Rows().U16(row, kindAt));
    if (stat < TZK_ShoppingForm::kStats)
      delta[stat] +=
          sign * static_cast<int32_t>(std::clamp<int64_t>(items->Rows().I32(row, valueAt) - 100, -1000000, 1000000));
  }
}

// The tried item's slot: look slots 1..6 by kind, else the equipment slot.
struct TTrySlot {
  uint16_t* Tried = nullptr;
  uint16_t* Worn = nullptr;
};

// The pointers lead into the form itself, so writing through them changes the try-on state. Both
// are null for a kind that cannot be tried on, and callers test Tried before using either.
TTrySlot SlotFor(TZK_ShoppingForm& form, uint8_t kind) {
  if (kind >= 1 && kind <= 6) return {&form.TriedLook[kind], &form.LookSlot[kind]};
  if (kind >= 11 && kind <= 18) {
    const uint8_t slot = gamedb::EquipSlotOfKind(kind);
    if (slot >= 1 && slot <= 12) return {&form.TriedEquip[slot], &form.EquipSlot[slot]};
  }
  return {};
}

// The share of a bar to fill: 0..1, and none for a maximum of 0 or less.
double BarRatio(int64_t value, int64_t most) {
  if (most <= 0) return 0;
  return std::clamp(static_cast<double>(value) / static_cast<double>(most), 0.0, 1.0);
}

// A bar's frame, and its picture cut to the filled share.
void DrawBar(TPoint at, const char* frame, const char* bar, int32_t y, int64_t value, int64_t most) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || most <= 0) return;
  const int32_t frameIndex = db->GetPicIndex(frame), barIndex = db->GetPicIndex(bar);
  if (frameIndex < 0 || barIndex < 0) return;
  db->Draw(frameIndex, at.X + 619, at.Y + y, 1, 0);
  // Rounded up, so a value just above zero still shows a pixel: a 100 wide bar at a share of 0.001
  // gets width 1. At zero only the frame is drawn.
  const int32_t width = static_cast<int32_t>(std::ceil(db->GetPicWidth(barIndex) * BarRatio(value, most)));
  if (width > 0) db->DrawClipped(barIndex, at.X + 621, at.Y + y + 2, {0, 0, width, db->GetPicHeight(barIndex)}, 1, 0);
}

}  // namespace

// Starts the try-on afresh from the player's current equipment and figures. The try-on state is
// cleared before the player is checked, so without a player the slots and changes are empty.
void TZK_ShoppingForm::ResetTryOn() {
  const player::TPlayer* me = ShopPlayer();
  LookSlot = {};
  EquipSlot = {};
  Delta = {};
  TriedLook = {};
  TriedEquip = {};
  if (!me) return;
  for (size_t k = 1; k <= 6; ++k) LookSlot[k] = me->MainEquip[k].ItemId;
  for (size_t e = 1; e <= 12; ++e) EquipSlot[e] = me->ExtraEquip[e].ItemId;
  // Delta serves here as a scratch sum of what the player's own look items give.
  for (size_t k = 1; k <= 6; ++k) CountEffects(Delta, LookSlot[k], 1);
  FigureName = me->Name;
  FigureLevel = me->Level;
  Hp = me->Hp;
  Sp = me->Sp;
  // The order must follow the stat indices, since the loop below pairs held[s] with Delta[s].
  const std::array<int32_t, kStats> held = {me->MaxHp,    me->MaxSp,    me->Equip210, me->Equip211,
                                            me->Equip215, me->Equip216, me->Equip214};
  // Base is the stat without the look items: 1000 held with 50 from clothes gives 950. Delta is
  // then cleared, because from here on it counts tried items only.
  for (size_t s = 0; s < kStats; ++s) Base[s] = held[s] - Delta[s];
  Delta = {};
  // Tab 3 takes pose 1, tab 4 pose 2, and tabs 1 and 2 the default 0; on other tabs the pose stays
  // as it was.
  if (Tab >= 1 && Tab <= 4) SetFigurePose(Tab == 3 ? 1 : Tab == 4 ? 2 : 0);
}

void TZK_ShoppingForm::SetFigurePose(int32_t pose) { Pose = pose == 1 || pose == 2 ? pose : 0; }

void TZK_ShoppingForm::UpdateHoveredSlot(int32_t x, int32_t y) {
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TRect& r = SlotRects[static_cast<size_t>(s)];
    // Right and bottom edges are outside, so slots that touch never both claim the pointer.
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
      HoveredSlot = static_cast<uint8_t>(s);
      return;
    }
  }
  // Leaving the slots also forgets the click, which lets the try-on tip appear again on the next
  // visit.
  HoveredSlot = ClickedSlot = 0;
}

bool TZK_ShoppingForm::ClickHoveredSlot() {
  if (HoveredSlot < 1 || HoveredSlot > kSlots) return false;
  ClickedSlot = HoveredSlot;
  TryOnRow(HoveredSlot);
  return true;
}

// Updates Delta for a click on the item and leaves the slots alone. It compares the slot's old
// content with the item, so it has to run before TryOnRow writes the slot.
void TZK_ShoppingForm::ApplyTryOnEffects(uint16_t itemId) {
  const items::TItemCatalog catalog = ShopCatalog();
  const TTrySlot slot = SlotFor(*this, catalog.Kind(itemId));
  if (!slot.Tried) return;
  // Only a tried item was ever counted in Delta. The player's own item was not, so replacing it
  // subtracts nothing. Going from a tried item worth 30 to one worth 50 moves Delta by -30 and
  // +50.
  if (*slot.Tried != 0) CountEffects(Delta, *slot.Worn, -1);
  if (*slot.Worn == itemId) return;  // a take-off
  CountEffects(Delta, itemId, 1);
}

void TZK_ShoppingForm::TryOnRow(int32_t slot) {
  const TMallEntry* entry = SlotRow(slot);
  if (!entry) return;
  const items::TItemCatalog catalog = ShopCatalog();
  const gamedb::TFItem* items = catalog.Items();
  if (!items) return;
  // Packages are handled before the category check, so one of any category sends its request and
  // never reaches the preview.
  if (items->Word425Of(entry->ItemId) != 0) {
    PackageItem = entry->ItemId;
    net::SendMallItem(entry->ItemId);
    return;
  }
  if (entry->Category != 1 && entry->Category != 2) return;
  const TTrySlot place = SlotFor(*this, catalog.Kind(entry->ItemId));
  if (!place.Tried) return;
  ApplyTryOnEffects(entry->ItemId);
  const std::string name = catalog.Name(entry->ItemId);
  // A click on what the slot already holds empties it, and this includes the player's own item as
  // copied by ResetTryOn.
  if (*place.Worn == entry->ItemId) {
    *place.Tried = *place.Worn = 0;
    widgets::NoticeBoxes().ShowText(base::Big5Text("已將試穿的 [") + name + base::Big5Text("] 卸下了"), 1500);
  } else {
    *place.Tried = *place.Worn = entry->ItemId;
    widgets::NoticeBoxes().ShowText(base::Big5Text("試穿 [") + name + "]", 1500);
  }
}

// Over clothes of the first two tabs not yet clicked: "click to try on".
void TZK_ShoppingForm::DrawTryOnTip(int32_t slot) {
  if ((Tab != 1 && Tab != 2) || slot < 1 || slot > kSlots || slot == ClickedSlot) return;
  const TMallEntry* entry = SlotRow(slot);
  const gamedb::TFItem* items = ShopCatalog().Items();
  if (!entry || !items) return;
  // On tab 1 the kind is judged by the entry's display item, on tab 2 by the entry itself.
  const uint16_t shown = Tab == 1 ? DisplayItemOf(*items, entry->ItemId) : entry->ItemId;
  const uint16_t row = items->IndexOf(shown);
  const uint8_t kind = items->KindOf(shown), byte122 = row != 0 ? items->Rows().U8(row, Off::Byte122) : 0;
  // Only kinds 1 to 6 get the tip, although SlotFor also accepts some kinds from 11 to 18.
  if (row == 0 || kind < 1 || kind > 6 || byte122 == 8 || byte122 == 9 || byte122 == 11) return;
  const TRect& r = SlotRects[static_cast<size_t>(slot)];
  if (Mouse.X < r.Left || Mouse.X >= r.Right || Mouse.Y < r.Top || Mouse.Y >= r.Bottom) return;
  widgets::DrawTextTip(Mouse.X + 4, Mouse.Y - 20, base::Big5Text("擊點後可試穿"), kWhite, 0xF98B3D, 0x800000);
}

void TZK_ShoppingForm::DrawStatusPanel() {
  const TPoint at = GetScreenPos();
  const auto text = [&](int32_t x, int32_t y, uint32_t colour, const std::string& s) {
    media::TextWriter.TextOut(at.X + x, at.Y + y, 0, colour, 0, 138, 16, s, nullptr, 0, 0);
  };
  // The bars are measured against the maximum with the tried items included, so clothes that raise
  // it shorten the filled part while Hp stays the same.
  DrawBar(at, "Panel34", "Panel31", 363, Hp, int64_t{Base[kMaxHp]} + Delta[kMaxHp]);
  DrawBar(at, "Panel35", "Panel32", 378, Sp, int64_t{Base[kMaxSp]} + Delta[kMaxSp]);
  text(618, 54, kWhite, FigureName);
  text(692, 80, kWhite, std::to_string(FigureLevel));
  text(690, 360, kWhite, std::to_string(Hp) + "/" + std::to_string(Base[kMaxHp] + Delta[kMaxHp]));
  text(690, 375, kWhite, std::to_string(Sp) + "/" + std::to_string(Base[kMaxSp] + Delta[kMaxSp]));
  constexpr std::array<size_t, 5> kRows = {kAtk, kDef, kMatk, kMdef, kSpd};
  for (size_t r = 0; r < kRows.size(); ++r) {
    const size_t stat = kRows[r];
    std::string line = std::to_string(Base[stat]);
    // A plus sign is added by hand and a minus comes with the number: 950 with 80 reads "950+80",
    // with -30 "950-30". An unchanged stat shows its base alone, in white.
    if (Delta[stat] != 0) line += (Delta[stat] > 0 ? "+" : "") + std::to_string(Delta[stat]);
    text(622, 440 + 14 * static_cast<int32_t>(r), Delta[stat] != 0 ? kRed : kWhite, line);
  }
}

}  // namespace shops
