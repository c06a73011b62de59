#pragma once
// Figures of persons in windows (the party, mail, chat, emotion and status
// windows, story dialogues, cut-scene roles): one window figure per person
// from the window sets, never the scene figure with its layers. Each draws at
// the person's ScreenX / ScreenY, which the window sets first, and advances
// the person's frame counters unless said otherwise, so a window calls it once
// per paint.
#include <cstdint>
#include <optional>

#include "actors/sprites/sprite_file.h"

namespace actors {

class THuman;

// The window figure of any person: body kinds 3 and 4 their "004f" / "005f"
// figure, 250 an item's figure, 0 the NPC record's window figure (persons of
// the 105..107 classes the stand-in 8099). useActionRow takes ActionRow,
// else the standing row of the facing.
void DrawHumanFigure(THuman& person, uint8_t sceneFlag, bool useActionRow);
// Part which (1..13) of an NPC's talk portrait; never advances FrameNo.
void DrawNpcTalkPortrait(THuman& person, uint8_t which, uint8_t sceneFlag);
// The header of the frame each of the two above draws now (also known as
// ActorShowOf and NpcPortraitShowOf); none without a figure or a frame.
std::optional<JmaFrameHeader> HumanFigureFrame(const THuman& person, bool useActionRow);
std::optional<JmaFrameHeader> NpcTalkPortraitFrame(const THuman& person, uint8_t which);
// Shape 1000 + LookNo of the NPC set "001" (forage, collection and express windows).
void DrawNpcLookFigure(THuman& person);
// The portrait figure of a cut-scene role; a body-kind-4 role always in row 3.
void DrawRolePortrait(THuman& person);
// The same for the chat window, every kind in its facing, scene flag 0.
void DrawChatPortrait(THuman& person);
// The actor list's figure: shape 4601 / 5601 + LookNo of the window set in the
// standing row of the facing, animated.
void DrawListFigure(THuman& person);
// The portrait shape in ActionRow at frame FrameNo: players 4621 / 5621 +
// SecondLookNo, NPCs the record's window figure.
void DrawHumanPortrait(THuman& person);

}  // namespace actors
