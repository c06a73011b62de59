#pragma once
// The palette stage of a sprite frame: the shape's palette is copied, dyed
// for the person (look pattern or item dye codes, blue band, transparent
// entries, skill tint, highlight) and turned into 16-bit colours. The pixels
// are never touched.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "actors/persons/sprite_person.h"
#include "actors/sprites/sprite_file.h"

namespace actors {

class Trole_show;

using TColourTable = std::array<uint16_t, 256>;

// Entries first..last: each channel plus its shift, limited to 5..250.
void ShiftPalette(TJmaPalette& palette, int32_t first, int32_t last, int32_t dRed, int32_t dGreen, int32_t dBlue);
// The skill tint t (1..8) over entries 16..223; other values change nothing.
void ApplyTint(TJmaPalette& palette, uint8_t tint);
// Entry 0 is 0; black becomes the near-black 0x0020 on either layout; pure
// green and pure blue are transparent.
void PaletteToTable(const TJmaPalette& palette, TColourTable& table, bool is555);
// The person's look pattern, or all 4 for shapes 6027 and 9000.
TLookPattern DyePattern(int32_t shapeId, const TSpritePerson& person);
// An all-zero look pattern becomes all 4 (the person keeps it).
void FillEmptyPattern(TSpritePerson& person);
bool HidesEntry254(int32_t shapeId);
bool IsPortraitSet(std::string_view setName);

// Everything a frame's recolouring depends on besides the block's own
// palette, so equal dyes give equal colours.
struct TPaletteDye {
  enum : uint8_t { kFigure = 1, kPortrait = 2, kBands = 4, kBlueBand = 8, kHide254 = 16, kHighlight = 32 };
  uint8_t Steps = 0;
  uint8_t Tint = 0;        // 1..8, else 0
  TLookPattern Pattern{};  // the digits the portrait or band steps read; zero otherwise
  bool operator==(const TPaletteDye&) const = default;
};

// The person's dye for a shape of the set (fills an empty look pattern).
TPaletteDye PaletteDyeFor(const Trole_show& set, int32_t shapeId, TSpritePerson& person, uint8_t blueBand);
// Recolours a copy of a block's palette (steps: figure flag or dyes, blue
// band, entries 254/255, tint, highlight).
void DyePalette(TJmaPalette& palette, const TPaletteDye& dye);
// Copies the current block's palette into set.Palette and recolours it for
// the person. False when the block holds no palette.
bool RecolourPalette(Trole_show& set, std::span<const uint8_t> block, int32_t shapeId, TSpritePerson& person,
                     uint8_t blueBand);
// Entry 255 in the highlight colour (red 255, green 255, blue 10).
void SetHighlightEntry(TJmaPalette& palette);

}  // namespace actors
