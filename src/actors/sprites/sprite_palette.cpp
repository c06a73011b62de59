/*
 * Recolours a sprite's 256-entry palette for one person and turns the result into 16-bit pixel
 * values. RecolourPalette copies the block's palette into the set, PaletteDyeFor sums up what the
 * person calls for, and DyePalette applies that dye to the copy; PaletteToTable is a separate last
 * step for the caller. Colours travel through the stages as plain numbers, with pure green as the
 * mark for transparent, so the order of the steps and the 5..250 limit decide what ends up
 * visible.
 */
#include "actors/sprites/sprite_palette.h"

#include <algorithm>
#include <cstring>

#include "actors/dress/look_pattern.h"
#include "actors/sprite_world.h"
#include "actors/sprites/frame_render.h"
#include "actors/sprites/person_dye.h"
#include "actors/sprites/sprite_set.h"

namespace actors {

using dye_detail::CopyDyePattern;
using dye_detail::FillFours;
using dye_detail::MakeDye;

namespace {

// Palette entries are (blue, green, red, reserved).
void SetEntry(TJmaPalette& palette, int32_t entry, uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t* e = palette.data() + 4 * entry;
  e[0] = blue, e[1] = green, e[2] = red;
}

// The limit also keeps a shifted entry from turning into pure black, green or blue, the exact
// values PaletteToTable treats specially.
uint8_t Limit(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 5, 250)); }

// Digit 4 is neutral and each step is worth 25: 0 gives -100, 7 gives +75.
int32_t DigitShift(uint8_t digit) { return (int32_t{digit} - 4) * 25; }

// Three pattern bytes in a row shift red, green and blue of 16 entries.
void ShiftByTriple(TJmaPalette& palette, int32_t first, const TLookPattern& pattern, int32_t byte) {
  ShiftPalette(palette, first, first + 15, DigitShift(pattern[byte]), DigitShift(pattern[byte + 1]),
               DigitShift(pattern[byte + 2]));
}

// Little-endian; a read that would pass the end of the record gives 0, so a short record acts as
// if padded with zeros.
uint16_t SpritePaletteWord(std::span<const uint8_t> record, std::size_t at) {
  return at + 2 <= record.size() ? static_cast<uint16_t>(record[at] | record[at + 1] << 8) : 0;
}
uint32_t SpritePaletteLong(std::span<const uint8_t> record, std::size_t at) {
  return at + 4 <= record.size()
             ? uint32_t{SpritePaletteWord(record, at)} | uint32_t{SpritePaletteWord(record, at + 2)} << 16
             : 0;
}
uint8_t SpritePaletteByte(std::span<const uint8_t> record, std::size_t at) {
  return at < record.size() ? record[at] : 0;
}

constexpr std::size_t kItemShapes = 22;  // words per body kind 1..4 at 22, 24, 26, 28
constexpr std::size_t kSpritePaletteItemKind = 46, kItemType = 408;
constexpr uint8_t kDyeWithPart6 = 28;

// Item type 28 dyes part 6 from the code at 92 + 4 k.
void DyeFromItemPart6(TLookPattern& pattern, std::span<const uint8_t> item, int32_t k) {
  FillFours(pattern);
  SeparatePatt(pattern, static_cast<int32_t>(SpritePaletteLong(item, 92 + 4 * k)), 6, 6);
}

// Band 1 moves entries 16..31 by bytes 0..2 and band 12 moves 192..207 by bytes 33..35. The last
// range, 208..223, takes bytes 39..41, so bytes 36..38 are not read here.
void DyeBands(TJmaPalette& palette, const TLookPattern& pattern) {
  for (int32_t band = 1; band <= 12; ++band) ShiftByTriple(palette, 16 * band, pattern, 3 * (band - 1));
  ShiftByTriple(palette, 208, pattern, 39);
}

}  // namespace

namespace dye_detail {

// An NPC's worn items of body kind k whose codes dye the figure, each in turn.
void DyeFromWornItems(TLookPattern& pattern, int32_t shapeId, const TSpritePerson& person, int32_t k) {
  TSpriteWorld& world = SpriteWorld();
  // The loop goes on after a match, and FillFours runs again for each matching item, so the codes
  // of a later slot are applied last.
  for (int32_t slot = 1; slot <= 6; ++slot) {
    const std::span<const uint8_t> item = world.ItemRecord(person.MainEquip[slot].ItemId);
    if (item.empty() || SpritePaletteWord(item, kItemShapes + 2 * (k - 1)) != shapeId) continue;
    if (SpritePaletteByte(item, kItemType) == kDyeWithPart6) {
      DyeFromItemPart6(pattern, item, k);
      continue;
    }
    FillFours(pattern);
    for (uint8_t type = 1; type <= 4; ++type) {
      // Codes lie in four groups of 16 bytes, one word per body kind: type 1 of kind 1 is at 48,
      // type 4 of kind 4 at 108. Type 4 shares its place with the part 6 code.
      SeparatePatt(pattern, static_cast<int32_t>(SpritePaletteLong(item, 44 + 16 * (type - 1) + 4 * k)),
                   SpritePaletteByte(item, kSpritePaletteItemKind), type);
    }
  }
}

// A player's hand item of body kind 3 or 4 that dyes part 6.
void DyeFromHandItem(TLookPattern& pattern, int32_t shapeId, const TSpritePerson& person) {
  const std::span<const uint8_t> item = SpriteWorld().ItemRecord(person.MainEquip[6].ItemId);
  const int32_t k = person.BodyKind;
  // Without a match the pattern stays as the caller passed it.
  if (!item.empty() && SpritePaletteWord(item, kItemShapes + 2 * (k - 1)) == shapeId &&
      SpritePaletteByte(item, kItemType) == kDyeWithPart6) {
    DyeFromItemPart6(pattern, item, k);
  }
}

}  // namespace dye_detail

void ShiftPalette(TJmaPalette& palette, int32_t first, int32_t last, int32_t dRed, int32_t dGreen, int32_t dBlue) {
  // Cutting the range to 0..255 keeps the writes inside the palette; a range that ends up reversed
  // changes nothing.
  first = std::max(first, 0);
  last = std::min(last, 255);
  for (int32_t i = first; i <= last; ++i) {
    uint8_t* e = palette.data() + 4 * i;
    // The limit applies even to a zero shift: a channel of 0 becomes 5 and 255 becomes 250. A red
    // of 200 shifted by 125 stops at 250.
    e[0] = Limit(e[0] + dBlue);
    e[1] = Limit(e[1] + dGreen);
    e[2] = Limit(e[2] + dRed);
  }
}

void ApplyTint(TJmaPalette& palette, uint8_t tint) {
  static constexpr int32_t kTints[9][3] = {{0, 0, 0},      {125, -25, -25}, {-75, 50, -75},
                                           {-100, 0, 75},  {50, 50, -100},  {-25, -25, 75},
                                           {-100, 25, 50}, {75, 75, 75},    {-100, -100, -100}};
  // Leaving early matters for tint 0: its row of zeros would still push the entries into 5..250
  // and so make pure green visible.
  if (tint < 1 || tint > 8) return;
  ShiftPalette(palette, 16, 223, kTints[tint][0], kTints[tint][1], kTints[tint][2]);
}

void PaletteToTable(const TJmaPalette& palette, TColourTable& table, bool is555) {
  table[0] = 0;
  for (int32_t i = 1; i < 256; ++i) {
    const uint8_t* e = palette.data() + 4 * i;
    const uint32_t b = e[0], g = e[1], r = e[2];
    if (r == 0 && g == 0 && b == 0) {
      // A near-black that is not the transparent 0; (0, 4, 0) would be 0 on RGB555.
      table[i] = 0x0020;
    } else if ((r == 0 && g == 255 && b == 0) || (r == 0 && g == 0 && b == 255)) {
      // Only the exact values count as transparent; a green that went through ShiftPalette is at
      // most (5, 250, 5) in purity and stays visible.
      table[i] = 0;
    } else if (is555) {
      // Red 255, green 128, blue 8 gives 0x7E01 here and 0xFC01 in the branch below, where green
      // keeps six bits.
      table[i] = static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    } else {
      table[i] = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    }
  }
}

TLookPattern DyePattern(int32_t shapeId, const TSpritePerson& person) {
  TLookPattern pattern;
  CopyDyePattern(pattern, shapeId, person);
  return pattern;
}

void FillEmptyPattern(TSpritePerson& person) { dye_detail::FillEmptyPattern(person); }

bool HidesEntry254(int32_t shapeId) { return dye_detail::HidesEntry254(shapeId); }

bool IsPortraitSet(std::string_view setName) {
  // Whole names are compared, letter case included.
  for (std::string_view name : {"004f", "005f", "004CG", "005CG", "004Sh", "005Sh"}) {
    if (setName == name) return true;
  }
  return false;
}

TPaletteDye PaletteDyeFor(const Trole_show& set, int32_t shapeId, TSpritePerson& person, uint8_t blueBand) {
  TPaletteDye dye;
  MakeDye(dye, set, shapeId, person, blueBand);
  return dye;
}

// Declared with the frame rendering.
THashedColourKey EarlyColourKey(Trole_show& set, int32_t shapeId, TSpritePerson& person, uint8_t blueBand) {
  return dye_detail::MakeEarlyColourKey(set, shapeId, person, blueBand);
}

void DyePalette(TJmaPalette& palette, const TPaletteDye& dye) {
  // At most one of the three branches runs: the figure flag wins over the portrait, and the
  // portrait over the bands. The blue band bit counts only together with the bands.
  if (dye.Steps & TPaletteDye::kFigure) {
    for (int32_t i = 16; i <= 239; ++i) SetEntry(palette, i, 0, 255, 0);
  } else if (dye.Steps & TPaletteDye::kPortrait) {
    // The same pairs of entries and bytes as bands 2 and 3 and the last range of DyeBands; the
    // rest of a portrait keeps its own colours.
    ShiftByTriple(palette, 32, dye.Pattern, 3);
    ShiftByTriple(palette, 48, dye.Pattern, 6);
    ShiftByTriple(palette, 208, dye.Pattern, 39);
  } else if (dye.Steps & TPaletteDye::kBands) {
    DyeBands(palette, dye.Pattern);
    if (dye.Steps & TPaletteDye::kBlueBand) ShiftPalette(palette, 224, 239, -100, -50, 100);
  }
  // No shift here reaches entries 254 and 255, so they stay pure green until the highlight, which
  // must come last because it overwrites 255.
  SetEntry(palette, 255, 0, 255, 0);
  if (dye.Steps & TPaletteDye::kHide254) SetEntry(palette, 254, 0, 255, 0);
  // On a flagged figure the tint lifts the transparent green into the visible fight silhouette.
  ApplyTint(palette, dye.Tint);
  if (dye.Steps & TPaletteDye::kHighlight) SetHighlightEntry(palette);
}

bool RecolourPalette(Trole_show& set, std::span<const uint8_t> block, int32_t shapeId, TSpritePerson& person,
                     uint8_t blueBand) {
  const std::span<const uint8_t> source = PaletteOf(block);
  if (source.empty()) return false;
  // Dyeing a copy leaves the block's bytes as loaded, so the next person's dye starts from the
  // original colours instead of adding to this one.
  std::memcpy(set.Palette.data(), source.data(), set.Palette.size());
  DyePalette(set.Palette, PaletteDyeFor(set, shapeId, person, blueBand));
  return true;
}

void SetHighlightEntry(TJmaPalette& palette) { SetEntry(palette, 255, 255, 255, 10); }

}  // namespace actors
