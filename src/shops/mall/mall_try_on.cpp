// The mall window's try-on: a click on a slot puts clothes on the preview or
// takes them off, and the status panel's stats show what the tried items
// change; a package item asks for its contents instead. The player is never
// changed: the preview keeps copies.
#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/dress/look_pattern.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/messages/trade/mall_messages.h"
#include "player/player.h"
#include "player/values/army_ranks.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "shops/mall/mall_form.h"
#include "shops/mall/mall_item_lines.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

namespace ItemOff = gamedb::ItemOffset;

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
  if (row == 0) return;
  for (auto [kindAt, valueAt] :
       {std::pair{ItemOff::EffectKind1, ItemOff::EffectValue1}, {ItemOff::EffectKind2, ItemOff::EffectValue2}}) {
    const size_t stat = StatOfKind(items->Rows().U16(row, kindAt));
    if (stat < TZK_ShoppingForm::kStats)
      delta[stat] +=
          sign * static_cast<int32_t>(std::clamp<int64_t>(items->Rows().I32(row, valueAt) - 100, -1000000, 1000000));
  }
}

// The tried item's place on the preview: look slots 1..6 by kind, else the
// equipment slot of its kind.
struct TTrySlot {
  uint16_t* Tried = nullptr;
  actors::TEquip* Worn = nullptr;
};

TTrySlot SlotFor(TZK_ShoppingForm& form, uint8_t kind) {
  actors::THuman& preview = *form.Preview;
  if (kind >= 1 && kind <= 6) return {&form.TriedLook[kind], &preview.MainEquip[kind]};
  if (kind >= 11 && kind <= 18) {
    const uint8_t slot = gamedb::EquipSlotOfKind(kind);
    if (slot >= 1 && slot <= 12) return {&form.TriedEquip[slot], &preview.ExtraEquip[slot]};
  }
  return {};
}

// What a slot shows: its look item when it has one, else its item.
uint16_t ShownItem(const actors::TEquip& slot) { return slot.ExtWordC != 0 ? slot.ExtWordC : slot.ItemId; }

// The part of the figure an item dresses: its figure kind, else its kind.
uint8_t PartOf(const actors::THuman& figure, uint16_t itemId) {
  const uint8_t kind = actors::ItemFigureKind(figure, itemId);
  return kind != 0 ? kind : ShopCatalog().Kind(itemId);
}

// The pattern's part rewritten from the item's look codes, layers 1..4.
void Redress(actors::THuman& figure, uint8_t part, uint16_t itemId) {
  if (itemId != 0) actors::SplitItemLook(figure.LookPattern, itemId, figure.BodyKind, part, 1, 4);
}

// The same for the clicked item's part, where an empty slot has no record
// and so gives every layer the code 0: a hat taken off leaves the head bare.
void DressClickedPart(actors::THuman& figure, uint8_t part, uint16_t itemId) {
  if (itemId != 0) return Redress(figure, part, itemId);
  for (uint8_t layer = 1; layer <= 4; ++layer) actors::SeparatePatt(figure.LookPattern, 0, layer, part);
}

// The share of a bar to fill: 0..1, and none for a maximum of 0 or less.
double BarRatio(int64_t value, int64_t most) {
  if (most <= 0) return 0;
  return std::clamp(static_cast<double>(value) / static_cast<double>(most), 0.0, 1.0);
}

// The experience made on this level against the next level's need, not capped.
double ExperienceRatio(int64_t experience, uint8_t level, uint8_t second) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return 0;
  const int64_t need = tables->Calculator.ExpForLevel(static_cast<uint8_t>(level + 1), second);
  if (need <= 0) return 0;
  return std::max(0.0, static_cast<double>(experience - tables->Calculator.TotalExpToLevel(level, second)) /
                           static_cast<double>(need));
}

// A bar's frame, and its picture cut to the filled share; nothing when
// either picture is missing.
void DrawBar(TPoint at, const char* frame, const char* bar, TPoint frameAt, TPoint barAt, double ratio) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t frameIndex = db->GetPicIndex(frame), barIndex = db->GetPicIndex(bar);
  if (frameIndex < 0 || barIndex < 0) return;
  db->Draw(frameIndex, at.X + frameAt.X, at.Y + frameAt.Y, 1, 0);
  const int32_t width = static_cast<int32_t>(std::ceil(db->GetPicWidth(barIndex) * ratio));
  if (width > 0)
    db->DrawClipped(barIndex, at.X + barAt.X, at.Y + barAt.Y, {0, 0, width, db->GetPicHeight(barIndex)}, 1, 0);
}

// The try-on tip hangs right of the pointer, not above and left of it like a
// hint: a box from 3 left and 23 above it, 8 pixels a byte and 14 more wide,
// 20 high, shaded and framed, its text outlined 4 right and 20 above it.
void DrawTryOnTipBox(TPoint mouse, const std::string& text) {
  const int32_t width = 8 * static_cast<int32_t>(text.size()) + 14;
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (t.Usable()) {
    const TRect box{mouse.X - 3, mouse.Y - 23, mouse.X - 3 + width, mouse.Y - 3};
    const uint8_t level = base::Service<seams::MainForm>().TranslucencyLevel();
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, box.Left, box.Top, width, 20,
                           media::ColorToARGB(level, 0xF98B3D), false);
    if (t.Pitch == t.Width * 2) {
      TRect frame{box.Left, box.Top, box.Right - 1, box.Bottom - 1};
      media::DrawFrameRect16(t.Width, t.Height, t.Pixels, frame, 0x800000, 1);
    }
  }
  media::TextWriter.TextOut(mouse.X + 4, mouse.Y - 20, 2, kWhite, 0, width, 16, text, nullptr, 0, 0);
}

}  // namespace

void TZK_ShoppingForm::ResetTryOn() {
  const player::TPlayer* me = ShopPlayer();
  Delta = {};
  TriedLook = {};
  TriedEquip = {};
  if (!me) return;
  Preview->Assign(*me);
  for (size_t k = 1; k <= 6; ++k) CountEffects(Delta, Preview->MainEquip[k].ItemId, 1);
  FigureName = me->Name;
  FigureLevel = me->Level;
  SecondLevel = me->Rebirths;
  RankIcon = me->Attr67;
  Merit = me->Attr69;
  Element = me->Attr24;
  Hp = me->Hp;
  Sp = me->Sp;
  Experience = me->Attr36;
  const std::array<int32_t, kStats> held = {me->MaxHp,       me->MaxSp,       me->GetAttr(41), me->GetAttr(42),
                                            me->GetAttr(43), me->GetAttr(44), me->GetAttr(45)};
  for (size_t s = 0; s < kStats; ++s) Base[s] = held[s] - Delta[s];
  Delta = {};
  if (Tab >= 1 && Tab <= 4) SetFigurePose(Tab == 3 ? 1 : Tab == 4 ? 2 : 0);
  SmallFigure->Assign(*Preview);
}

void TZK_ShoppingForm::SetFigurePose(int32_t pose) {
  Pose = pose == 1 || pose == 2 ? pose : 0;
  Preview->SetAction(Pose == 1 ? 16 : Pose == 2 ? 49 : 11);
}

void TZK_ShoppingForm::UpdateHoveredSlot(int32_t x, int32_t y) {
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TRect& r = SlotRects[static_cast<size_t>(s)];
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
      HoveredSlot = static_cast<uint8_t>(s);
      return;
    }
  }
  HoveredSlot = ClickedSlot = 0;
}

bool TZK_ShoppingForm::ClickHoveredSlot() {
  if (HoveredSlot < 1 || HoveredSlot > kSlots) return false;
  ClickedSlot = HoveredSlot;
  TryOnRow(HoveredSlot);
  return true;
}

void TZK_ShoppingForm::ApplyTryOnEffects(uint16_t itemId) {
  const items::TItemCatalog catalog = ShopCatalog();
  const TTrySlot slot = SlotFor(*this, catalog.Kind(itemId));
  if (!slot.Tried) return;
  if (*slot.Tried != 0) CountEffects(Delta, slot.Worn->ItemId, -1);
  if (slot.Worn->ItemId == itemId) return;  // a take-off
  CountEffects(Delta, itemId, 1);
}

void TZK_ShoppingForm::TryOnRow(int32_t slot) {
  const TMallEntry* entry = SlotRow(slot);
  if (!entry) return;
  const items::TItemCatalog catalog = ShopCatalog();
  const gamedb::TFItem* items = catalog.Items();
  if (!items) return;
  if (items->Word425Of(entry->ItemId) != 0) {
    PackageItem = entry->ItemId;
    net::SendMallItem(entry->ItemId);
    return;
  }
  if (entry->Category != 1 && entry->Category != 2) return;
  const uint16_t item = entry->ItemId;
  const TTrySlot place = SlotFor(*this, catalog.Kind(item));
  if (!place.Tried) return;
  ApplyTryOnEffects(item);
  actors::TEquip& worn = *place.Worn;
  const uint16_t previous = ShownItem(worn);
  const std::string name = catalog.Name(item);
  if (worn.ItemId == item) {
    *place.Tried = worn.ItemId = worn.ExtWordC = 0;
    widgets::NoticeBoxes().ShowText(base::Big5Text("已將試穿的 [") + name + base::Big5Text("] 卸下了"), 1500);
  } else {
    *place.Tried = worn.ItemId = item;
    worn.ExtWordC = 0;
    widgets::NoticeBoxes().ShowText(base::Big5Text("試穿 [") + name + "]", 1500);
  }
  actors::THuman& figure = *Preview;
  // The part the previous item dressed shows what that slot holds now.
  if (previous != 0) {
    const uint8_t part = PartOf(figure, previous);
    if (part >= 11 && part <= 18) return;
    if (part >= 1 && part <= 6) Redress(figure, part, ShownItem(figure.MainEquip[part]));
  }
  uint8_t part = PartOf(figure, item);
  if (part < 1 || part > 6) return;
  const uint16_t shown = ShownItem(figure.MainEquip[part]);
  uint16_t source = shown;
  if (actors::ItemFigureKind(figure, shown) == 2) {
    part = 2;
  } else if (const uint16_t hand = figure.MainEquip[6].ItemId; actors::ItemFigureKind(figure, hand) == part) {
    source = hand != 0 ? hand : shown;
  }
  DressClickedPart(figure, part, source);
  SmallFigure->Assign(figure);
}

// Over clothes of the first two tabs not yet clicked: "click to try on".
void TZK_ShoppingForm::DrawTryOnTip(int32_t slot) {
  if ((Tab != 1 && Tab != 2) || slot < 1 || slot > kSlots || slot == ClickedSlot) return;
  const TMallEntry* entry = SlotRow(slot);
  const gamedb::TFItem* items = ShopCatalog().Items();
  if (!entry || !items) return;
  const uint16_t shown = Tab == 1 ? DisplayItemOf(*items, entry->ItemId) : entry->ItemId;
  const uint16_t row = items->IndexOf(shown);
  const uint8_t kind = items->KindOf(shown), byte122 = row != 0 ? items->Rows().U8(row, ItemOff::Byte122) : 0;
  if (row == 0 || kind < 1 || kind > 6 || byte122 == 8 || byte122 == 9 || byte122 == 11) return;
  const TRect& r = SlotRects[static_cast<size_t>(slot)];
  if (Mouse.X < r.Left || Mouse.X >= r.Right || Mouse.Y < r.Top || Mouse.Y >= r.Bottom) return;
  DrawTryOnTipBox(Mouse, base::Big5Text("擊點後可試穿"));
}

void TZK_ShoppingForm::DrawStatusPanel() {
  const TPoint at = GetScreenPos();
  const player::TPlayer* me = ShopPlayer();
  const auto text = [&](int32_t x, int32_t y, uint32_t colour, const std::string& s) {
    media::TextWriter.TextOut(at.X + x, at.Y + y, 0, colour, 0, 138, 16, s, nullptr, 0, 0);
  };
  // The figures are window figures: each frame placed on the screen point.
  actors::THuman& figure = *Preview;
  figure.MapX = figure.ScreenX = at.X + 668;
  figure.MapY = figure.ScreenY = at.Y + 186;
  SmallFigure->Assign(figure);
  SmallFigure->MapX = SmallFigure->ScreenX = at.X + 668;
  SmallFigure->MapY = SmallFigure->ScreenY = at.Y + 310;
  SmallFigure->SetAction(12);
  try {
    if (figure.Id != 0) {
      figure.Draw(0, 1, 0, 255);
      SmallFigure->DrawFigure(actors::TDrawArgs{});
    }
  } catch (const std::exception&) {
    // A figure that cannot be drawn leaves its place empty this frame.
  }
  base::Service<seams::Hud>().DrawLevel(FigureLevel, at.X + 692, at.Y + 80);
  // The main panel's rank icon, with its name and merit under the pointer.
  base::Service<seams::Hud>().DrawMeritIcon(RankIcon, at.X + 720, at.Y + 52, Merit);
  text(618, 54, kWhite, FigureName);
  ElementIcon->SetElement(Element, -1, -1, -1, -1, {}, -1, 0);
  const int64_t maxHp = int64_t{Base[kMaxHp]} + Delta[kMaxHp], maxSp = int64_t{Base[kMaxSp]} + Delta[kMaxSp];
  if (maxHp > 0) DrawBar(at, "Panel34", "Panel31", {619, 363}, {621, 365}, BarRatio(Hp, maxHp));
  if (maxSp > 0) DrawBar(at, "Panel35", "Panel32", {619, 378}, {621, 380}, BarRatio(Sp, maxSp));
  const double exp = ExperienceRatio(Experience, FigureLevel, SecondLevel);
  DrawBar(at, "Panel36", "Panel33", {619, 392}, {621, 394}, std::min(exp, 1.0));
  DrawBar(at, "Main_Empty", "Main_Pow", {619, 405}, {620, 406}, BarRatio(me ? me->Attr66 : 0, 200));
  text(690, 360, kWhite, std::to_string(Hp) + "/" + std::to_string(maxHp));
  text(690, 375, kWhite, std::to_string(Sp) + "/" + std::to_string(maxSp));
  text(690, 389, kWhite, std::to_string(static_cast<int64_t>(std::trunc(exp * 100))) + "%");
  if (me) text(716, 425, kWhite, std::to_string(me->Attr38));
  // ATK, DEF, MATK, MDEF, SPD beside the player's attributes 2, 3, 1, 5, 4.
  constexpr std::array<size_t, 5> kRows = {kAtk, kDef, kMatk, kMdef, kSpd};
  constexpr std::array<uint8_t, 5> kAttributes = {28, 29, 27, 33, 30};
  for (size_t r = 0; r < kRows.size(); ++r) {
    const int32_t y = 440 + 14 * static_cast<int32_t>(r);
    if (me) text(716, y, kWhite, std::to_string(me->GetAttr(kAttributes[r])));
    const size_t stat = kRows[r];
    std::string line = std::to_string(Base[stat]);
    if (Delta[stat] != 0) line += (Delta[stat] > 0 ? "+" : "") + std::to_string(Delta[stat]);
    text(622, y, Delta[stat] != 0 ? kRed : kWhite, line);
  }
}

}  // namespace shops
