#pragma once
// Drawing the current frame of a sprite set for one person: placed at the
// person's point, scaled, recoloured, flipped, blitted through the palette
// blit with its passes, and tested against the pointer.
#include <cstdint>

#include "actors/persons/sprite_person.h"
#include "actors/sprites/sprite_set.h"
#include "base/semantics.h"

namespace actors {

// Uniform scale Snum / Sden and vertical stretch Vnum / Vden. Products are
// value x Snum / Sden, then x Vnum / Vden, truncating after every step.
struct TSpriteScale {
  int64_t Snum = 10, Sden = 10, Vnum = 10, Vden = 10;
  // At the usual unit scale a product is divided by its own factor, which
  // gives v back exactly; the divisions would otherwise sit in a chain on
  // every placement of a figure.
  [[gnu::always_inline]] int64_t X(int64_t v) const {
    const int64_t product = base::CheckedMul(v, Snum);
    return Snum == Sden && Sden != 0 ? v : product / Sden;
  }
  [[gnu::always_inline]] int64_t XY(int64_t v) const {
    const int64_t x = X(v);
    const int64_t product = base::CheckedMul(x, Vnum);
    return Vnum == Vden && Vden != 0 ? x : product / Vden;
  }
};

// Trole_show.RenderFrame: draws the frame the set's last LoadFrameInfo made
// current. 1 when the pointer lies on an opaque stored pixel of the frame.
// mode: 0 opaque, 1 keyed, 2 blended, 3 additive, 4 tinted; overlayColour an
// ARGB colour (0 none). A range fault may escape; Trole_show.Draw catches it.
// early: the person's colour key worked out before the look-up (see
// EarlyColourKey), used when it is for the frame's row.
uint8_t RenderFrame(Trole_show& set, int32_t shapeId, TSpritePerson* person, uint8_t sceneFlag, uint8_t mode,
                    uint8_t alpha, uint32_t overlayColour, uint8_t blueBand, int32_t dx, int32_t dy,
                    const THashedColourKey* early = nullptr);

// The colour key RenderFrame will look up for the person and shape, hashed,
// with the reading of its buckets started: taken before the look-up, the
// buckets are in the cache by the time the frame is drawn.
// (Defined with the dye rules, in sprite_palette.cpp, so that they inline.)
THashedColourKey EarlyColourKey(Trole_show& set, int32_t shapeId, TSpritePerson& person, uint8_t blueBand);

// The scale rules for the person (exposed for the tests of their order).
TSpriteScale SpriteScaleFor(TSpritePerson& person, uint8_t sceneFlag);

}  // namespace actors
