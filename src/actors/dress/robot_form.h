#pragma once
// The robot form: a player drawn as a robot body with up to six robot parts
// (ExtraEquip slots 1..6, the robot item in slot 12), an NPC as the robot its
// record names, and shape robots whose record carries two part shapes.
// Robot layer values: 11..16 are ExtraEquip slots 1..6, 18 the robot body.
#include <cstdint>

#include "actors/dress/equip_layers.h"
#include "actors/persons/sprite_person.h"

namespace actors {

inline constexpr int32_t kRobotTableCount = 9;
// Entry n (1..7) of a robot order table.
uint8_t RobotTableEntry(int32_t table, uint8_t position);

// THuman.RobotLayerSlot (its ignored byte dropped): the layer value at the
// position for the slot-6 part figure and the row.
uint8_t RobotLayerSlot(const TSpritePerson& person, uint8_t position, int32_t figure);

// THuman.DrawRobotForm (also known as DrawRobotFigure): undyed parts for
// players and followers, the record's robot for others. The look pattern is
// the same after it, whatever way the drawing ends.
void DrawRobotForm(TSpritePerson& person, const TLayerLook& look, const TDrawArgs& args);
void DrawRobotParts(TSpritePerson& person, const TLayerLook& look, const TDrawArgs& args);
void DrawNpcRobot(TSpritePerson& person, const TLayerLook& look, int32_t robotId, int32_t shape, const TDrawArgs& args);
// False when a record offset lies outside its range (the drawing ends there).
bool DrawRobotShape(TSpritePerson& person, int32_t robotId, const TDrawArgs& args);

}  // namespace actors
