#pragma once
// The dye rules of a person's palette that every figure's draw runs, inline
// here so that the draw takes its colour key without a call; the rest of the
// palette stage is in sprite_palette.h.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "actors/persons/sprite_person.h"
#include "actors/sprite_world.h"
#include "actors/sprites/colour_tables.h"
#include "actors/sprites/sprite_palette.h"
#include "actors/sprites/sprite_set.h"
#include "actors/sprites/steady_world.h"

namespace actors::dye_detail {

inline void FillFours(TLookPattern& pattern) { pattern.fill(4); }

// The item work is out of line: most figures wear nothing that dyes, and the
// draw's dye then needs no registers saved for it.
// An NPC's worn items of body kind k whose codes dye the figure, each in turn.
[[gnu::noinline]] void DyeFromWornItems(TLookPattern& pattern, int32_t shapeId, const TSpritePerson& person, int32_t k);
// A player's hand item of body kind 3 or 4 that dyes part 6.
[[gnu::noinline]] void DyeFromHandItem(TLookPattern& pattern, int32_t shapeId, const TSpritePerson& person);

// Item dye codes replace the look pattern for the item that forms the figure.
[[gnu::always_inline]] inline void ApplyItemDyes(TLookPattern& pattern, int32_t shapeId, const TSpritePerson& person) {
  if (person.Kind == 1 || person.Kind == 2) {
    if (person.BodyKind == 3 || person.BodyKind == 4) DyeFromHandItem(pattern, shapeId, person);
    return;
  }
  constexpr std::size_t kNpcBodyKind = 35;
  const std::span<const uint8_t> record = SpriteWorld().NpcRecord(person.Id);
  const int32_t k = kNpcBodyKind < record.size() ? record[kNpcBodyKind] : 0;
  if (k >= 1 && k <= 4) DyeFromWornItems(pattern, shapeId, person, k);
}

// Word-wide: every draw asks this of the person's pattern.
inline bool IsAllZero(const TLookPattern& pattern) {
  static_assert(kLookPatternSize > 40 && kLookPatternSize <= 48);
  const auto word = [d = pattern.data()](std::size_t at) {
    uint64_t w;
    std::memcpy(&w, d + at, 8);
    return w;
  };
  return (word(0) | word(8) | word(16) | word(24) | word(32) | word(kLookPatternSize - 8)) == 0;
}

inline void FillEmptyPattern(TSpritePerson& person) {
  if (IsAllZero(person.LookPattern)) FillFours(person.LookPattern);
}

// Written in place: a dye's pattern is hashed right after, and a read across
// the writes of a returned copy waits for them to finish.
inline void CopyDyePattern(TLookPattern& to, int32_t shapeId, const TSpritePerson& person) {
  to = person.LookPattern;
  if (shapeId == 6027 || shapeId == 9000) FillFours(to);
}

inline bool HidesEntry254(int32_t shapeId) {
  return !(shapeId == 1159 || (shapeId >= 1161 && shapeId <= 1164) || (shapeId >= 1185 && shapeId <= 1187) ||
           shapeId == 1189);
}

// The person's dye for a shape of the set into a cleared dye (fills an
// empty look pattern).
[[gnu::always_inline]] inline void MakeDye(TPaletteDye& dye, const Trole_show& set, int32_t shapeId,
                                           TSpritePerson& person, uint8_t blueBand) {
  if (person.FigureFlag != 0) {
    dye.Steps |= TPaletteDye::kFigure;
  } else if (!((person.Kind == 1 || person.Kind == 2) && person.BodyKind == 0)) {
    dye_detail::FillEmptyPattern(person);
    if (set.AboutName(TSetNameQuestion::Portrait, [](std::string_view n) -> uint8_t { return IsPortraitSet(n); })) {
      dye.Steps |= TPaletteDye::kPortrait;
      dye.Pattern = person.LookPattern;
    } else {
      dye.Steps |= TPaletteDye::kBands;
      CopyDyePattern(dye.Pattern, shapeId, person);
      ApplyItemDyes(dye.Pattern, shapeId, person);
      if (blueBand != 0) dye.Steps |= TPaletteDye::kBlueBand;
    }
  }
  if (HidesEntry254(shapeId)) dye.Steps |= TPaletteDye::kHide254;
  if (person.SkillTint >= 1 && person.SkillTint <= 8) dye.Tint = person.SkillTint;
}

// The colour key alone, its Hash left 0 (HashEarlyKey). The key is written
// byte by byte and the hash reads it word by word: taken at once, the reads
// wait for the writes to reach the cache, where some work later they do not.
// shapeRow: set.ShapeRow(shapeId), which a draw has worked out.
[[gnu::always_inline]] inline THashedColourKey MakeEarlyKey(Trole_show& set, int32_t shapeId, int32_t shapeRow,
                                                            TSpritePerson& person, uint8_t blueBand) {
  THashedColourKey early;
  early.Key.ShapeRow = shapeRow;
  MakeDye(early.Key.Dye, set, shapeId, person, blueBand);
  early.Key.Is555 = steady::DisplayIs555();
  return early;
}
[[gnu::always_inline]] inline void HashEarlyKey(Trole_show& set, THashedColourKey& early) {
  early.Hash = TColourTables::Hash(early.Key);
  set.ColourTables().PrefetchBuckets(early.Hash);
}

// EarlyColourKey, for callers that take it inline.
[[gnu::always_inline]] inline THashedColourKey MakeEarlyColourKey(Trole_show& set, int32_t shapeId,
                                                                  TSpritePerson& person, uint8_t blueBand) {
  THashedColourKey early = MakeEarlyKey(set, shapeId, set.ShapeRow(shapeId), person, blueBand);
  HashEarlyKey(set, early);
  return early;
}

}  // namespace actors::dye_detail
