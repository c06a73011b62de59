// Filling a person from its Npc.Dat record: identity, figure, lifts, name
// plates and the default dress, and the fight code's row arithmetic.
#include <exception>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "platform/system/log.h"

namespace actors {
namespace {

namespace NpcOff = gamedb::NpcOffset;

constexpr int kNameBytes = 17;
constexpr uint16_t kFigureModulus = 1000;
constexpr uint8_t kLookCodeType = 255;
constexpr uint16_t kLookCodes[] = {NpcOff::Int18, NpcOff::Int22, NpcOff::Int26, NpcOff::Int30};  // parts 1..4
constexpr uint8_t kLastMainKind = 6, kLastClass = 17;
constexpr uint8_t kLastExtraSlot = 12, kPairKind = 17, kBackKind = 18;
constexpr uint16_t kDefaultBackItem = 19014;
constexpr uint8_t kLastFightCode = 87;

// Persons that keep their own dress: players and followers.
bool KeepsOwnDress(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 14 || kind == 24; }

// The castle figures' fixed plate heights under rule B.
int32_t CastlePlate(uint32_t npcId, int32_t height) {
  if (npcId >= 12083 && npcId <= 12085) return 146;
  if (npcId == 20158 || npcId == 20160) return 96;
  if (npcId == 20159) return 126;
  return height;
}

// The plate height by the record's two plate bytes (56 rule A, 93 rule B);
// unchanged for other values or a height that is not positive.
int32_t PlateHeight(uint32_t npcId, uint8_t ruleA, uint8_t ruleB, const Trole_show& set, int32_t height) {
  // Rule B counts only when rule A is 0. With an ImageY of 30, rule B 0 gives 76 and rule B 1
  // gives 136; with an ImageY of 120, rule B 0 would give -14, so the old height stays.
  const int32_t top = static_cast<int32_t>(set.ImageY);
  if (ruleA == 1) return 2 * set.FrameHeight;
  if (ruleA != 0) return height;
  if (ruleB == 0) return 106 - top > 0 ? 106 - top : height;
  if (ruleB == 1) return CastlePlate(npcId, 166 - top > 0 ? 166 - top : height);
  return height;
}

uint16_t PlateWord(uint32_t npcId, int32_t plate) {
  // A height that does not fit 16 bits throws instead of wrapping. SetNpcData catches it, and the
  // steps after the plate, dress and look pattern included, are then skipped.
  if (plate < 0 || plate > 0xFFFF)
    throw RangeFault("NPC " + std::to_string(npcId) + ": plate height " + std::to_string(plate));
  return static_cast<uint16_t>(plate);
}

void PutItem(TEquip& slot, uint16_t item) {
  slot.ItemId = item;
  // The extra word belongs to the item that was in the slot and must not pass to the new one.
  slot.ExtWordC = 0;
}

}  // namespace

// Without tables, or with an id that is unknown or above 16 bits, the person stays unchanged. Kind
// must already be set, because it decides whether the default dress is put on.
void THuman::SetNpcData(uint32_t npcId) {
  const gamedb::TGameTables* tables = SpriteWorld().Tables();
  if (!tables || npcId > 0xFFFF) return;
  const uint16_t r = tables->Npc.IndexOf(static_cast<int32_t>(npcId));
  if (r == 0) return;
  const gamedb::TTableFile& rows = tables->Npc.Rows();
  try {
    NpcData = 1;
    Id = rows.U16(r, NpcOff::Id);
    NpcRecordNo = r;
    Name = base::CutForWire(rows.Text(r, NpcOff::Name), kNameBytes);
    NpcKind = rows.U8(r, NpcOff::Kind);
    ExtraLookNo = static_cast<int16_t>(rows.U16(r, NpcOff::Value16) % kFigureModulus);
    SecondLookNo = 0;
    const uint16_t figure = rows.U16(r, NpcOff::Figure);
    // Figure 1010 becomes look 10.
    LookNo = figure % kFigureModulus;
    Element = rows.U8(r, NpcOff::Element);
    NpcWord1 = static_cast<int16_t>(rows.U16(r, NpcOff::Word118));
    NpcWord2 = rows.U16(r, NpcOff::Word90);
    // Entries that SeparatePatt does not write below keep this 4.
    LookPattern.fill(4);

    TSpriteWorld& world = SpriteWorld();
    Trole_show* set = world.SelectRoleShow(figure);
    if (!set) set = world.SetNamed("001");
    PlateLift = 0;
    if (figure != 0 && set) {
      // The sums below read the set's ImageY and current frame, so this load has to come first.
      set->LoadFrameInfo(figure, 0, 0);
      if (set->LookupFailed()) {
        MountLift = 0;
        NamePlateHeight = 0;
      } else if (set->Current().Valid) {
        // A canvas height of 120 with an ImageY of 60 gives a lift of 28. Zero or less leaves
        // MountLift as it was.
        const int32_t lift = set->Current().FrameHeader.CanvasHeight - static_cast<int32_t>(set->ImageY) - 32;
        if (lift > 0) MountLift = static_cast<uint16_t>(lift);
        const uint8_t ruleA = rows.U8(r, NpcOff::Byte56), ruleB = rows.U8(r, NpcOff::Byte93);
        NamePlateHeight = PlateWord(npcId, PlateHeight(npcId, ruleA, ruleB, *set, NamePlateHeight));
        // Only a figure that has a second plate gets its fight-field height.
        if (set->Current().FrameHeader.SecondPlate != 0)
          PlateOffset = PlateWord(npcId, PlateHeight(npcId, ruleA, ruleB, *set, PlateOffset));
      }
    }
    if (!KeepsOwnDress(Kind)) DressFromNpcData(npcId);
    for (uint8_t part = 1; part <= 4; ++part)
      SeparatePatt(LookPattern, rows.I32(r, kLookCodes[part - 1]), part, kLookCodeType);
  } catch (const std::exception& e) {
    // The caller is not told of a failure: fields filled before the exception keep their new
    // values, the rest their old ones.
    platform::LogError(std::string(e.what()) + " In THuman.SetNpcData");
  }
}

// Class items go on first and the partner's special items second, so a special item can replace a
// default in the same slot. Slots that neither list names keep what they held.
void THuman::DressFromNpcData(uint32_t npcId) {
  const gamedb::TGameTables* tables = SpriteWorld().Tables();
  if (!tables || npcId > 0xFFFF || tables->Npc.IndexOf(static_cast<int32_t>(npcId)) == 0) return;
  const uint8_t classNo = tables->Npc.Int136Of(static_cast<int32_t>(npcId));
  if (classNo >= 1 && classNo <= kLastClass) {
    for (uint16_t item : gamedb::NpcDefaultEquip(classNo)) {
      const uint8_t kind = item != 0 ? tables->Item.KindOf(item) : 0;
      // Kinds 1 to 6 are the slot numbers themselves. An empty entry gets kind 0 and falls out
      // here.
      if (kind >= 1 && kind <= kLastMainKind) PutItem(MainEquip[kind], item);
    }
  }
  for (uint16_t item : gamedb::SpecialPartnerEquip(npcId)) {
    if (item == 0) continue;
    const uint8_t kind = tables->Item.KindOf(item);
    if (kind >= 11 && kind <= 16) {
      // Kind 13, for example, goes to slot 3.
      PutItem(ExtraEquip[kind - 10], item);
    } else if (kind == kBackKind) {
      PutItem(ExtraEquip[kLastExtraSlot], item);
    } else if (kind == kPairKind) {
      for (uint8_t s = 0; s < kLastExtraSlot; ++s) {
        if (ExtraEquip[s].ItemId != 0) continue;
        PutItem(ExtraEquip[s], item);
        break;
      }
    }
  }
  // This comes last so that the default fills slot 12 only if no other item has taken it. It
  // applies to any nonzero class number, even one above 17 that has no class items.
  if (classNo != 0 && ExtraEquip[kLastExtraSlot].ItemId == 0) PutItem(ExtraEquip[kLastExtraSlot], kDefaultBackItem);
}

uint8_t AddDirection8(uint8_t base, uint8_t fightCode) {
  // Fight code 19 adds 3, so base 40 becomes 43; codes above 87 add nothing.
  return AddActionOffset(base, fightCode <= kLastFightCode ? fightCode % 8 : 0);
}

uint8_t AddActionOffset(uint8_t a, uint8_t b) {
  const int32_t sum = a + b;
  // 250 + 5 still passes; 250 + 6 throws, as wrapping to 0 would silently select another row.
  if (sum > 255) throw RangeFault("action row " + std::to_string(sum) + " past 255");
  return static_cast<uint8_t>(sum);
}

}  // namespace actors
