#pragma once
// The look pattern: 45 bytes, fifteen dye triples of digits (digit 4 leaves a
// colour component alone), grouped into five parts of nine bytes. Look codes
// of up to nine decimal digits are split into it by part, and an item's
// figure for a body kind says whether it is held in the hand.
#include <array>
#include <cstdint>
#include <span>

#include "actors/persons/sprite_person.h"

namespace actors {

// THumManage.SeparatePatt: writes the millions, thousands and units triples
// of code into the bytes that part (1..6) owns; select 255 writes every
// triple of the part, another value only the triples listed for it. A digit
// that does not fit a byte (a negative code) stops the writing there and is
// logged; the bytes written before it stay. A worn item's look codes go in
// as their look part 1..4 with the item's kind as select, on the person
// records and on the players in view alike.
void SeparatePatt(std::span<uint8_t, kLookPatternSize> pattern, int32_t code, uint8_t part, uint8_t select);

// Item.Dat fields the looks read, copied out of the record at once (the
// tables hand out one record buffer at a time).
struct TItemLook {
  bool Found = false;
  uint8_t Class = 0;                 // record byte 15
  std::array<uint16_t, 5> Figure{};  // [k]: the figure for body kind k 1..4 (words 22..28)
  uint8_t Style = 0;                 // record byte 408, the layer style
  uint16_t FigureFor(uint8_t bodyKind) const { return bodyKind >= 1 && bodyKind <= 4 ? Figure[bodyKind] : 0; }
};
TItemLook ItemLookOf(int32_t itemId);

// THuman.ItemFigureKind: 0 for no item; 1 for the x232 costume, 2 for the
// x331 costume, 6 for held figures (x332..x335, x347 of body kinds 1 and 2,
// or style bit 0x10), else 0. The figure is the one for the person's body kind.
uint8_t ItemFigureKind(const TSpritePerson& person, int32_t itemId);

}  // namespace actors
