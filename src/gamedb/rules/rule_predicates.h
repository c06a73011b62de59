#pragma once
// The small game rules that windows and managers of every subsystem test
// alike: scene groups, role kinds, skill costs, partners and their set items,
// levels, bit flags, the tilted view and a few text splits. All are free
// functions; the ones that read a static table take it as their first
// argument.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/types.h"

namespace gamedb {

class TFBuilding;
class TFNpc;
class TFSkill;

// ---- scene numbers
bool IsHomeScene(uint16_t Scene);        // 63501..65500
bool IsScene61001Group(uint16_t Scene);  // 61001..61501
bool IsScene10041Group(uint16_t Scene);  // 10041..10052, 10054..10056
bool IsScene10073Group(uint16_t Scene);  // 10073..10078
bool IsScene10079Or10095(uint16_t Scene);
bool IsScene10004Group(uint16_t Scene);  // 10004, 10009, 12064

// ---- house zone of the local player
bool IsPlayerModeFree(uint32_t Zone);  // 0, 1, 5, 6
// 2 -> 10081, 3 -> 10083, 4 -> 10138, else 0.
uint16_t SpecialSceneOfType(int32_t Zone);

// The listed scenes 58002 and 60016.
constexpr bool IsListedScene(uint16_t Scene) { return Scene == 58002 || Scene == 60016; }
// False while a mini-game runs, unless IgnoreForm when the local player is
// neither in robot form nor swimming, unless IgnoreFight while it fights.
bool ListedSceneStateUsable(bool IgnoreFight, bool IgnoreForm);
// In a listed scene, whether its state is usable. Asked for every person
// drawn, in scenes that are mostly not listed: the scene is asked first.
inline bool IsListedSceneUsable(uint16_t Scene, bool IgnoreFight, bool IgnoreForm) {
  return IsListedScene(Scene) && ListedSceneStateUsable(IgnoreFight, IgnoreForm);
}

// The action and frame the held-item figure of a swimmer draws in place of
// its own (also known as ConvertDrawAction). No substitutes are known to the
// tables: every code, and every code above 73 in any case, draws as itself.
void SubstituteAction(uint8_t& Action, uint8_t& Frame);

// ---- role kinds
// 1..13 for body kinds 3 and 4 with their looks, 0 for every other pair.
uint8_t RoleKindOf(uint8_t BodyKind, uint8_t Look);
// 0 with the pair written, or 255 with both left untouched outside 1..13.
// Not the inverse of RoleKindOf.
uint8_t BodyOfRoleKind(uint8_t RoleKind, uint8_t& BodyKind, uint8_t& Look);
// 65500 + the role kind; 0 for role kind 0.
uint16_t DefaultAttackSkillId(uint8_t BodyKind, uint8_t Look);
bool IsDefaultAttackSkill(int32_t SkillId);  // 65501..65513
// 0 above body kind 10, 1 for odd kinds 1..9, 2 for the rest.
uint8_t SexOfBody(int32_t BodyKind, int32_t Ignored = 0);

// ---- skill checks; false for a skill the table does not hold
bool SkillNeedMet(const TFSkill& Skills, uint16_t Value, uint16_t SkillId, uint16_t MaxValue);
bool SkillRequirementMet(const TFSkill& Skills, uint16_t Value, uint16_t SkillId);
bool IsFlaggedSkill(const TFSkill& Skills, uint16_t SkillId);
bool IsSkillByte29Group(uint32_t Value);  // 1, 2, 4, 5
// The close-up camera keeps still for these skills on a wide field. The
// field's camera-follow byte and the zoom flag that would turn this off exist
// nowhere else, so only the list counts.
bool IsStillCameraSkill(uint16_t SkillId);

// ---- partners
// 1..9 for the partner NPC ids, else 0. Also known as Item12xxxIndexOf.
uint8_t PartnerIndexOf(uint16_t NpcId);
// The inverse; 0 outside 1..9. Also known as PetKindNpcId.
uint16_t PartnerIdOfIndex(uint32_t Index);
bool IsPartner12002Group(uint16_t NpcId);
// 2 for NPCs 12007 and 12017 unless Mode is 1 or 2, else Variant.
uint8_t MotionVariantFor(int32_t NpcId, uint8_t Variant, uint8_t Mode);
bool IsSameSetPiece(uint16_t ItemA, uint16_t ItemB);
bool IsSetPieceOf(uint16_t PartnerId, uint16_t ItemId);
// The NPC's equipment list (its list number at record offset 136) holds the
// item: its default set (also known as IsNpcDefaultItem). A list number above 17 (or below 0) raises RangeFault.
bool IsNpcListedEquip(const TFNpc& Npcs, int32_t NpcId, uint16_t ItemId);
// The default main items of partner class 1..17 (0 for none); empty for
// another class.
std::span<const uint16_t> NpcDefaultEquip(int32_t ClassNo);
// The items of the five special partners 12002, 12004, 12017, 12015 and
// 12007; empty for another id.
std::span<const uint16_t> SpecialPartnerEquip(uint32_t NpcId);

// ---- NPC record bytes
uint8_t NpcByte110Of(const TFNpc& Npcs, int32_t NpcId);
// 221 -> 1, 211 -> 2, 201 -> 3, 226 -> 4, 216 -> 5, 206 -> 6, else 0.
uint8_t NpcByte110Class(const TFNpc& Npcs, int32_t NpcId);

// ---- levels
// Level + 100 x Rebirths; RangeFault on overflow.
int32_t TotalLevel(int32_t Level, int32_t Rebirths);
// 199 without rebirths, else 150.
int32_t MaxLevelFor(int32_t Rebirths);

// ---- items and fighters
// Kinds 11..16 -> slots 1..6, 17 -> 7, 18 -> 12, else 0.
uint8_t EquipSlotOfKind(uint8_t ItemKind);
bool IsItem14230(uint16_t ItemId);
// For phase 1..6: Kind = Phase + 6.
bool KindMatchesPhase(int32_t Kind, uint32_t Phase);
// False for player characters (1, 2) and mercenaries (24).
bool IsOtherFighterKind(uint32_t FighterKind);
// 257, 259, 260. Also known as IsSpecialMotion.
bool IsFighter257Group(uint32_t NpcId);

// ---- bit flags, numbered from 1
bool BitFlagPosition(uint32_t Flag, uint32_t& ByteNo, uint8_t& BitNo);
bool SetBitFlag(uint8_t BitNo, uint8_t Value, uint8_t& B);
bool TestBitFlag(uint8_t BitNo, uint8_t B);

// ---- geometry
double ScaleByEighths(uint8_t Eighths, double X);
// Right and bottom edges inside.
bool PtInRectInclusive(const TPoint& Point, const TRect& Rect);
// Point Step of Steps along the quadratic curve from Start to End bent
// towards Control; a fault returns what was written so far.
TPoint QuadCurvePoint(const TPoint& Start, const TPoint& End, const TPoint& Control, int32_t Step, int32_t Steps);

// The tilted-view mode: 1 turns the view on (a developer button steps it
// through 0, 1 and 2).
extern uint8_t TiltedViewFlag;
// The screen point of a ground point: rows of 29 ground pixels grow by one
// screen pixel each when the tilted view is on, and the horizontal scale
// shrinks towards the top. RangeFault when a value leaves its range.
TPoint PerspectivePoint(const TPoint& Ground);

// Field 17, 19 or 21 of the building's record by Which (1, 2, 3 and more;
// 0 and less as 1), times 10, plus 1 when PlusOne is 1; 0 for a building the
// table does not hold and above 65535.
int32_t BuildingFieldX10(const TFBuilding& Buildings, int32_t BuildingId, int32_t Which, int32_t PlusOne);

// ---- text splits. The separator is found only where a character starts, so
// a Big5 trail byte equal to "|" is never taken for one.
// The text before the first separator; empty when there is none.
void TakeBefore(std::string_view Text, std::string_view Separator, std::string& Part);
// Deletes everything up to and including the first separator's first byte
// (all of a one-byte separator); unchanged without one.
void DropThroughSeparator(std::string& Text, std::string_view Separator);

}  // namespace gamedb
