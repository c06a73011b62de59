#pragma once
// Plain procedures many windows share: keyboard steps in item grids, the
// known-player look-ups, the utensils' drawing offsets and an NPC class test.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"

namespace gamedb {

class TFNpc;
class TFSkill;

// 22/12: the state byte of a map NPC (kind 1, slots up to 100), an event
// object (kind 2, up to 300) or a special event object (kind 3, up to 30). An
// empty slot or another kind changes nothing; an index above its bound raises
// RangeFault. Also known as RevNpcSwitch.
void SetMapObjectState(uint8_t Kind, uint16_t Index, uint8_t Value);

// The neighbour of a cell of a grid numbered five cells to a row, for a
// keypad direction (1 up-left ... 9 down-right); 0 off the grid. Direction 5
// answers the cell untested. Also known as NeighbourCell.
uint8_t StepInGrid(uint8_t Cell, uint8_t Rows, uint8_t Columns, uint8_t Direction);
// The first entry 1..100 of the community window's known-player table with
// that id, or whose name is exactly that text (Big5); 0 when none.
uint8_t FindKnownPlayerById(int32_t Id);
uint8_t FindKnownPlayerByName(const std::string& Name);
// How far a placed utensil is drawn lower; (0, 0) for most.
TPoint UtensilDrawOffset(uint16_t UtensilId);
TPoint UtensilDrawOffset2(uint16_t UtensilId);
// The NPC record's word at offset 81, divided by 1000, is 4 or 5.
bool IsNpcWordClass4Or5(const TFNpc& Npcs, int32_t NpcId);

// The learned skills the local player of class 1..4 would lose with these
// five ability values: the first requirement row the values fail names a
// chain, and its learned skills are the list (at most 500; empty when every
// row is met). Returned rather than kept in a process-wide list.
std::vector<uint16_t> SkillsLostWithStats(const TFSkill& Skills, uint8_t Class,
                                          const std::array<uint16_t, 5>& Abilities);

}  // namespace gamedb
