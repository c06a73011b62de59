/*
 * Draws a person's hair and worn items as sprite layers, in an order set by pose, body kind and
 * hand item. DrawLayers and DrawNpcLayers walk positions 7 down to 1, so position 1 is drawn last
 * and lies on top. For each position LayerSlot picks an order table and reads an equipment slot
 * from it, where slot 0 stands for the hair. The slot's item gives a shape number, which is drawn
 * from the sprite sets of family 3 or 4.
 */
#include "actors/dress/equip_layers.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "actors/dress/look_pattern.h"
#include "actors/sprite_world.h"
#include "actors/sprites/person_sprite.h"

namespace actors {
namespace {

// Positions 1..7 of each table (position 0 is never used).
constexpr uint8_t kTables[kLayerTableCount][7] = {
    {3, 1, 0, 2, 4, 5, 6}, {3, 1, 0, 4, 2, 5, 6}, {3, 1, 0, 5, 2, 4, 6}, {3, 1, 0, 4, 5, 2, 6}, {3, 6, 1, 0, 2, 4, 5},
    {3, 6, 1, 0, 4, 2, 5}, {3, 6, 1, 0, 5, 2, 4}, {3, 6, 1, 0, 4, 5, 2}, {3, 1, 0, 6, 2, 4, 5}, {3, 1, 0, 6, 4, 2, 5},
    {3, 1, 0, 6, 5, 2, 4}, {3, 1, 0, 6, 4, 5, 2}, {3, 1, 0, 6, 2, 5, 4}, {3, 1, 2, 6, 0, 4, 5}, {3, 1, 4, 2, 6, 0, 5},
    {3, 1, 5, 2, 6, 0, 4}, {3, 1, 4, 5, 2, 6, 0},
};

bool EquipLayersIn(int32_t v, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}
bool EquipLayersBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool IsPlayer(const TSpritePerson& p) { return p.Kind == 1 || p.Kind == 2; }

// Row sets of the held and plain families.
bool InRowsA(int32_t row) { return EquipLayersIn(row, {0, 1, 7, 8, 9, 15, 18, 19, 25, 46, 47, 53, 54, 55, 61}); }
bool InRowsB(int32_t row) { return InRowsA(row) && row != 0 && row != 8; }
bool InRowsC(int32_t row) { return InRowsA(row) && row != 9 && row != 15; }

// The pose family's rows, some only at some frames or for style 0.
bool InRowsP(int32_t row, uint8_t frame, uint8_t style) {
  if (EquipLayersIn(
          row, {0, 1, 2, 6, 7, 8, 9, 10, 14, 15, 18, 19, 25, 26, 27, 38, 39, 46, 47, 48, 52, 53, 54, 55, 61, 64, 65})) {
    return true;
  }
  if (row == 56 || row == 60) return style == 0;
  if (EquipLayersIn(row, {34, 35, 40, 41})) return frame != 0;
  // Row 36 counts at frame 2 for every style, but at frame 3 for style 0 alone.
  if (row == 36 || row == 37) return frame == 2 || (frame == 3 && style == 0);
  if (row == 32 || row == 33) return frame == 3;
  return false;
}

bool IsCostume(int32_t w) { return EquipLayersIn(w, {2232, 3232, 4232, 5232, 2331, 3331, 4331, 5331}); }
bool IsSetFigure(int32_t w) { return EquipLayersIn(w, {2347, 3347, 4347, 5347}); }
// 3333 splits into 3 and 333 and counts; 3336 does not.
bool IsHeldFigure(int32_t w) { return EquipLayersBetween(w / 1000, 2, 5) && EquipLayersBetween(w % 1000, 332, 335); }

// Low byte first. A field that runs past the end reads as 0, so an empty record means no hair
// class and no weapon.
uint16_t Word(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
uint8_t Byte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }

// The NPC record fields the layers read, copied out at once.
struct TNpcLayers {
  uint8_t Scheme = 0;       // byte 35: stands in for the body kind
  uint16_t HairWord = 0;    // word 81: the class word, also the hair shape
  uint8_t WeaponMode = 0;   // byte 89
  uint16_t WeaponWord = 0;  // word 90
  uint8_t WeaponFlag = 0;   // byte 104
  // 4012 gives 4; 3012 gives 0, for which no hair is drawn.
  uint8_t BodyClass() const { return HairWord / 1000 == 4 || HairWord / 1000 == 5 ? HairWord / 1000 : 0; }
};
TNpcLayers NpcLayersOf(int32_t id) {
  const std::span<const uint8_t> r = SpriteWorld().NpcRecord(id);
  return {Byte(r, 35), Word(r, 81), Byte(r, 89), Word(r, 90), Byte(r, 104)};
}

uint8_t LayerKind(const TSpritePerson& p) { return p.BodyKind != 0 ? p.BodyKind : NpcLayersOf(p.Id).Scheme; }

// The variant 0..3 of a style for a layer kind; -1 where every position draws the hair.
int32_t Variant(uint8_t a, uint8_t k) {
  // Style 6 gives 2 for kinds 1 and 3 and 0 for the others, while style 14 gives 2 for every kind.
  // Styles between the ranges, such as 8 or 12, end at -1.
  if (a == 0) return 0;
  if (EquipLayersBetween(a, 5, 7)) return k == 1 || k == 3 ? a - 4 : 0;
  if (EquipLayersBetween(a, 9, 11)) return k == 2 || k == 4 ? a - 8 : 0;
  if (EquipLayersBetween(a, 13, 15)) return a - 12;
  return -1;
}

// The sets of one body family.
struct TFamilySets {
  int32_t Base;  // 4000 or 5000
  std::string_view Hair, Clothes, Extra, Weapon, Accessory, Shoes;
};
constexpr TFamilySets kFamily3{4000, "004h", "004c", "004e", "004w", "004a", "004s"};
constexpr TFamilySets kFamily4{5000, "005h", "005c", "005e", "005w", "005a", "005s"};

void DrawShape(TSpritePerson& p, Trole_show* set, int32_t shape, const TDrawArgs& a, int32_t dx = 0, int32_t dy = 0) {
  // A set that was not found leaves its layer out without stopping the others.
  if (set == nullptr) return;
  Draw(*set, shape, p.ActionRow, p.FrameCount, p.FrameNo, p, a.SceneFlag, a.FrameOverride, a.Mode, a.Alpha, a.Overlay,
       0, dx, dy);
}
void DrawFrom(TSpritePerson& p, std::string_view family, int32_t shape, const TDrawArgs& a) {
  DrawLayerShape(p, family, shape, a);
}

// The hair a position shows: the player's own, a class-4/5 NPC's class word, else none.
void DrawHair(TSpritePerson& p, const TLayerLook& look, const TNpcLayers& npc, const TFamilySets& f,
              const TDrawArgs& a) {
  if (p.BodyKind != 0) {
    DrawFrom(p, f.Hair, f.Base + 100 + look.SecondLookNo, a);
  } else if (npc.BodyClass() != 0) {
    DrawFrom(p, f.Hair, npc.HairWord, a);
  }
}

// The hand figure (slot 6 when it forms one, else slot 2) and its item's style.
struct THand {
  int32_t Figure = 0;
  uint8_t Style = 0;      // of the hand item
  uint8_t SlotStyle = 0;  // of the slot-2 item
  TItemLook Slot6;
};
// Reads ItemId, never LookId: a look item changes the shape drawn for a slot, but not the layer
// order or the costume test.
THand HandOf(const TSpritePerson& p, const TLayerLook& look, uint8_t family) {
  THand h;
  h.Slot6 = ItemLookOf(look.Equip[6].ItemId);
  const TItemLook slot2 = ItemLookOf(look.Equip[2].ItemId);
  h.SlotStyle = slot2.Style;
  const bool fromSlot6 = ItemFigureKind(p, look.Equip[6].ItemId) != 0;
  h.Figure = fromSlot6 ? h.Slot6.FigureFor(family) : slot2.FigureFor(family);
  h.Style = fromSlot6 ? h.Slot6.Style : slot2.Style;
  return h;
}

// The figure of a slot for the family: of its look item, else of its item.
uint16_t SlotFigure(const TLayerEquip& e, uint8_t family) {
  return ItemLookOf(e.LookId != 0 ? e.LookId : e.ItemId).FigureFor(family);
}

void DrawSlot(TSpritePerson& p, const TLayerLook& look, const TFamilySets& f, const THand& hand, uint8_t s, int32_t h,
              const TDrawArgs& a) {
  switch (s) {
    case 1:
      DrawFrom(p, f.Clothes, h, a);
      break;
    case 2:
      DrawFrom(p, f.Extra, h, a);
      // The set's base piece goes with slot 2, though slot 6 decides whether there is one.
      DrawSetBase(p, hand.Slot6.FigureFor(1), a);
      break;
    case 3:
      // Weapon shapes are numbered one below their figure, so figure 4001 draws shape 4000.
      // Requiring h above the base keeps the shape from dropping below the family's first number.
      if (look.FigureLayer == 0 && p.VehicleState != 2 && h > f.Base && !p.Digging) DrawFrom(p, f.Weapon, h - 1, a);
      break;
    case 4:
      DrawShape(p, SpriteWorld().SetNamed(f.Accessory), h, a);
      break;
    case 5:
      DrawFrom(p, f.Shoes, h, a);
      break;
    case 6:
      // Classes 12 and 16 draw the hand item's own figure, class 13 the figure h, which may come
      // from a look item.
      if (ItemFigureKind(p, look.Equip[6].ItemId) == 0) break;
      if (hand.Slot6.Class == 12) DrawFrom(p, f.Extra, hand.Figure, a);
      if (hand.Slot6.Class == 13) DrawFrom(p, f.Clothes, h, a);
      if (hand.Slot6.Class == 16) {
        DrawFrom(p, f.Extra, hand.Figure, a);
        DrawSetPiece(p, look, hand.Figure, a);
      }
      break;
    default:
      break;
  }
}

}  // namespace

uint8_t LayerTableEntry(int32_t table, uint8_t position) {
  // Out of range answers 0, which callers read as the hair slot.
  if (table < 0 || table >= kLayerTableCount || position < 1 || position > 7) return 0;
  return kTables[table][position - 1];
}

bool CanWearPose(uint8_t bodyKind, int32_t handFigure, uint8_t slot) {
  // Body kind 3 matches figure 4331 only. Slots 3 and 6 stay drawable under the costume.
  const bool costume = bodyKind >= 1 && bodyKind <= 4 && handFigure == 1331 + 1000 * bodyKind;
  return !(costume && EquipLayersIn(slot, {0, 1, 2, 4, 5}));
}

void DrawLayerShape(TSpritePerson& p, std::string_view setName, int32_t shape, const TDrawArgs& a, int32_t dx,
                    int32_t dy) {
  DrawShape(p, SpriteWorld().SelectRoleShowOf(shape, setName), shape, a, dx, dy);
}

uint8_t NpcBodyClass(int32_t npcId) { return NpcLayersOf(npcId).BodyClass(); }

uint8_t LayerSlotByPose(const TSpritePerson& p, uint8_t style, uint8_t position) {
  const int32_t v = Variant(style, LayerKind(p));
  if (v < 0) return 0;
  const bool pose = InRowsP(p.ActionRow, p.FrameNo, style);
  // Tables 8 to 11 put slot 6 above slot 2 and below the hair; tables 13 to 16 put slot 2 above
  // slot 6 and the hair beneath both. Variant 2 thus reads table 10 in a pose row and 15
  // elsewhere.
  return LayerTableEntry(pose ? 8 + v : 13 + v, position);
}

uint8_t LayerSlot(const TSpritePerson& p, uint8_t style, uint8_t position, int32_t handFigure, uint8_t handStyle) {
  // Tested before the variant, so a costume keeps table 4 even with a style that has no variant.
  if (IsCostume(handFigure)) return LayerTableEntry(4, position);
  if (IsSetFigure(handFigure)) return LayerSlotByPose(p, style, position);
  const uint8_t k = LayerKind(p);
  const int32_t v = Variant(style, k);
  if (v < 0) return 0;
  const int32_t row = p.ActionRow;
  const bool evenKind = k == 2 || k == 4;
  int32_t table = 0;
  if (IsHeldFigure(handFigure) || handStyle == 28) {
    // Rows of set A use tables 8 to 11, with slot 6 just under the hair. Other rows use 4 to 7,
    // where only the weapon lies above slot 6.
    table = InRowsA(row) ? 8 + v : 4 + v;
    // Style 10 on an even kind is variant 2, so the line above chose table 10 or 6. Rows 0 and 8
    // now take 12, which differs from 10 only in drawing slot 2 over slot 5.
    if (!IsHeldFigure(handFigure) && evenKind && style == 10)
      table = InRowsB(row) ? 10 : (row == 0 || row == 8) ? 12 : 6;
  } else {
    // Tables 0 to 3 hold slot 6 at position 7, so it is drawn first, beneath everything else.
    table = v;
    if (evenKind && style == 10) table = InRowsC(row) ? 0 : 2;
  }
  return LayerTableEntry(table, position);
}

void DrawLayers(TSpritePerson& p, const TLayerLook& look, uint8_t family, const TDrawArgs& a) {
  if (p.FigureFlag) return;
  const TFamilySets& f = family == 4 ? kFamily4 : kFamily3;
  const THand hand = HandOf(p, look, family);
  const TNpcLayers npc = NpcLayersOf(p.Id);
  for (uint8_t n = 7; n >= 1; --n) {
    // The slot-2 item's style picks the variant even when slot 6 forms the hand figure; the hand
    // item's style serves only the test for 28.
    const uint8_t s = LayerSlot(p, hand.SlotStyle, n, hand.Figure, hand.Style);
    if (s == 0) {
      // An x331 costume hides the hair position too (CanWearPose lists slot 0 for it).
      if (!CanWearPose(p.BodyKind, hand.Figure, 0)) continue;
      if (IsPlayer(p)) {
        DrawFrom(p, f.Hair, f.Base + 100 + look.SecondLookNo, a);
      } else if (npc.BodyClass() != 0) {
        DrawFrom(p, f.Hair, npc.HairWord, a);
      }
      continue;
    }
    // Placed after the hair case, so figure layer 2 hides the equipment but keeps the hair.
    if (look.FigureLayer == 2) continue;
    const TLayerEquip& e = look.Equip[s];
    // An empty weapon slot goes on, because the NPC record may still supply a weapon below.
    if (e.ItemId == 0 && s != 3) continue;
    int32_t h = SlotFigure(e, family);
    const bool playerOrFollower = EquipLayersIn(p.Kind, {1, 2, 4, 14, 24});
    if (s == 3 && h == 0 && !playerOrFollower && (npc.WeaponMode == 0 || npc.WeaponMode == 2) && npc.WeaponFlag == 1) {
      h = npc.WeaponWord;
    }
    if (h == 0) continue;
    // With a utensil in use, each slot that has a figure draws the hair in its place, so no
    // equipment shows.
    if (look.UsingUtensil) {
      DrawHair(p, look, npc, f, a);
      continue;
    }
    if (h == 1000 || !CanWearPose(p.BodyKind, hand.Figure, s)) continue;
    DrawSlot(p, look, f, hand, s, h, a);
  }
}

void DrawNpcLayers(TSpritePerson& p, const TLayerLook& look, const TDrawArgs& a) {
  if (p.FigureFlag) return;
  const THand hand = HandOf(p, look, 4);
  for (uint8_t n = 7; n >= 1; --n) {
    const uint8_t s = LayerSlot(p, hand.SlotStyle, n, hand.Figure, hand.Style);
    // Slot 0 has no branch below, so this pass draws no hair.
    const TLayerEquip& e = look.Equip[s];
    if (look.FigureLayer == 2 || e.ItemId == 0 || look.UsingUtensil) continue;
    const int32_t h = SlotFigure(e, 4);
    if (h == 1000 || !CanWearPose(p.BodyKind, hand.Figure, s)) continue;
    if (s == 3) {
      if (look.FigureLayer == 1 || look.Seated || p.Digging) continue;
      // Riding a vehicle, or working on a ridden partner: only riding weapons (class 6).
      const bool riding = p.VehicleState == 2 || (p.RidePartner == 1 && EquipLayersBetween(p.ActionRow, 46, 53));
      if (riding && ItemLookOf(e.ItemId).Class != 6) continue;
      // Like DrawSlot, one below the figure, but from the family 4 set whatever the body kind.
      DrawFrom(p, kFamily4.Weapon, h - 1, a);
    } else if (s == 6 && ItemFigureKind(p, e.ItemId) != 0 && hand.Slot6.Class == 16) {
      DrawFrom(p, kFamily4.Extra, hand.Figure, a);
    }
  }
}

bool DrawSetPiece(TSpritePerson& p, const TLayerLook& look, int32_t figure, const TDrawArgs& a) {
  // True means the conditions held, not that something was drawn: body kinds 1 and 2 have no piece
  // here.
  if (!IsPlayer(p) || !IsSetFigure(figure) || !EquipLayersBetween(look.Attr31, 1, 6) || p.BodyKind == 0) return false;
  // Attr31 of 3 gives shape 4351. The range 1 to 6 keeps clear of 4348, the base piece that
  // DrawSetBase draws.
  if (p.BodyKind == 3) DrawFrom(p, kFamily3.Extra, 4348 + look.Attr31, a);
  if (p.BodyKind == 4) DrawFrom(p, kFamily4.Extra, 5348 + look.Attr31, a);
  return true;
}

bool DrawSetBase(TSpritePerson& p, int32_t figure, const TDrawArgs& a) {
  if (!IsPlayer(p) || !IsSetFigure(figure) || p.BodyKind == 0) return false;
  if (p.BodyKind == 3) DrawFrom(p, kFamily3.Extra, 4348, a);
  if (p.BodyKind == 4) DrawFrom(p, kFamily4.Extra, 5348, a);
  return true;
}

}  // namespace actors
