#pragma once
// A person as the dialogue boxes keep it: a copy of its id, body, name and
// place on the screen.
#include <cstdint>

#include "actors/persons/human.h"
#include "seams/actors_people.h"

namespace actors {

// PersonKind: 1 the local player, 2 another player, 3 a map NPC.
seams::TTalkPerson TalkPersonOf(const THuman& Person, uint8_t PersonKind);

}  // namespace actors
