#pragma once
// Trole_show.Draw: the one entry through which persons, mounts, vehicles,
// portraits and figure layers are drawn. It picks the row (with the NPC row
// fallback), refuses rows the shape lacks, draws the ground shadow of body
// figures, reports the frame count, advances the animation, renders the frame
// between the after-image passes and reports the person under the pointer.
#include <cstdint>

#include "actors/persons/sprite_person.h"
#include "actors/sprites/sprite_set.h"

namespace actors {

// 8 for action bases 0, 8, 18, 46 and 54; 2 for 16, 26..44 (even) and 62, 64; else 0.
uint8_t ActionFacingCount(uint8_t action);

// The row for NPC-like figures; 255 keeps the requested row. May change the
// person's ActionRow (in a fight, to its fight row when the row has no frames).
uint8_t ChooseNpcRow(Trole_show& set, int32_t shapeId, TSpritePerson& person);

// 1 when the pointer lies on an opaque pixel of the drawn frame. The caller's
// id argument of the original is not read and so not taken.
uint8_t Draw(Trole_show& set, int32_t shapeId, uint8_t row, uint8_t& frameCountOut, uint8_t& frameCounter,
             TSpritePerson& person, uint8_t sceneFlag, uint8_t frameOverride, uint8_t mode, uint8_t alpha,
             uint32_t overlayColour, uint8_t blueBand, int32_t dx, int32_t dy);

}  // namespace actors
