#pragma once
// The equipment layers of a player body (kinds 3 and 4) and of NPCs wearing
// player equipment: up to seven layers, the hair and the figures of the six
// main equipment slots, in an order taken from seventeen tables by the hand
// figure's family, the slot-2 item's layer style, the body kind and the row.
// Positions run 7 (drawn first, lowest) down to 1 (on top); a position holds
// a MainEquip slot 1..6 or 0 for the hair.
#include <array>
#include <cstdint>
#include <string_view>

#include "actors/persons/sprite_person.h"

namespace actors {

// One MainEquip slot as the layers read it (TEquip).
struct TLayerEquip {
  int32_t ItemId = 0;
  int32_t LookId = 0;  // 0: the item's own figure
};

// The person's fields the layers read beyond the sprite drawing's own.
struct TLayerLook {
  std::array<TLayerEquip, 7> Equip{};   // MainEquip slots 1..6 (0 unused)
  std::array<TLayerEquip, 13> Extra{};  // ExtraEquip slots 1..12: robot parts 1..6, the robot item 12
  uint8_t SecondLookNo = 0;
  uint8_t FigureLayer = 0;   // 2: only the hair positions; 1: no NPC weapon
  uint8_t UsingUtensil = 0;  // the hair stands in for every layer
  uint8_t Seated = 0;
  int32_t Attr31 = 0;  // the set-piece number 1..6
};

// The draw arguments a figure passes on to every layer (Trole_show.Draw).
struct TDrawArgs {
  uint8_t SceneFlag = 1;
  uint8_t Mode = 1;
  uint8_t Alpha = 0;
  uint8_t FrameOverride = 255;
  uint32_t Overlay = 0;
};

inline constexpr int32_t kLayerTableCount = 17;
// Entry n (1..7) of a table: the slot drawn at position n, 0 the hair.
uint8_t LayerTableEntry(int32_t table, uint8_t position);

// THuman.LayerSlot (style, position, hand figure). handStyle is the layer
// style of the hand item itself (style 28 makes any figure a held one); it is
// the slot-2 style unless the hand figure comes from slot 6.
uint8_t LayerSlot(const TSpritePerson& person, uint8_t style, uint8_t position, int32_t handFigure, uint8_t handStyle);
// THuman.LayerSlotByPose: the order of set items (x347), which may follow the frame.
uint8_t LayerSlotByPose(const TSpritePerson& person, uint8_t style, uint8_t position);
// THuman.CanWearPose: false for the hair and slots 1, 2, 4, 5 under the body
// kind's x331 costume (2331, 3331, 4331, 5331 for body kinds 1..4).
bool CanWearPose(uint8_t bodyKind, int32_t handFigure, uint8_t slot);

// THuman.DrawLayers3 (family 3: sets "004h", "004c", ...) and
// THuman.DrawLayers4 (family 4: "005h", ...).
void DrawLayers(TSpritePerson& person, const TLayerLook& look, uint8_t family, const TDrawArgs& args);
// THuman.DrawNpcLayers: the weapon and hand figure of an NPC wearing player equipment.
void DrawNpcLayers(TSpritePerson& person, const TLayerLook& look, const TDrawArgs& args);
// THuman.DrawSetPiece and THuman.DrawSetBase (also known as DrawWeaponOverlayByLevel
// and DrawWeaponOverlay): the extra pieces of set items; true when they apply.
bool DrawSetPiece(TSpritePerson& person, const TLayerLook& look, int32_t figure, const TDrawArgs& args);
bool DrawSetBase(TSpritePerson& person, int32_t figure, const TDrawArgs& args);

// A layer shape from the set SelectRoleShow picks in the family of setName,
// moved by (dx, dy), with the person's row and frame; nothing without a set.
void DrawLayerShape(TSpritePerson& person, std::string_view setName, int32_t shape, const TDrawArgs& args,
                    int32_t dx = 0, int32_t dy = 0);

// IsNpcWordClass4Or5 of the person's NPC record: 4 or 5, else 0.
uint8_t NpcBodyClass(int32_t npcId);

}  // namespace actors
