#pragma once
// The persons the games stand on their boards: in no person table, drawn at a
// screen point with the scene's figure drawing, so a copy of the player shows
// his whole look and an NPC its record's.
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"

namespace minigames {

// A figure with the local player's look (THuman.Assign); a plain player body
// while there is no local player.
std::unique_ptr<actors::THuman> PlayerFigure();
// A figure of the NPC's record; an NPC the table lacks gives the plain
// player body, so the game still has someone to draw.
std::unique_ptr<actors::THuman> NpcFigure(uint16_t npc);
// The plain look: body kind 3, look 0, undyed.
void DressPlain(actors::THuman& figure);
// The NPC record's look on a figure; the plain look when the table lacks it.
void DressAsNpc(actors::THuman& figure, uint16_t npc);
// The figure stands at the screen point; its map point follows, since the
// person drawing skips a person with none.
void PlaceFigure(actors::THuman& figure, int32_t x, int32_t y);
// A row of the figure's sprite set with its held frame (255 animates).
void SetFigureRow(actors::THuman& figure, uint8_t row, uint8_t heldFrame = 255);
// THuman.Draw(1, 1, 0, 255).
void DrawFigure(actors::THuman& figure);

}  // namespace minigames
