// Whether the fighter being commanded may use a skill at all, whether any
// target lies in its reach, whether the crystal or the partner it needs is
// there, and the command kept per fighter for the next round. These only keep
// the player from choosing what the server would refuse.
#include <algorithm>
#include <exception>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "player/fighting/fighter_reads.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr uint8_t kPlayerKind = 1, kPartnerKind = 4, kMercenaryKind = 24, kCloneKind = 32;
[[maybe_unused]] constexpr uint8_t kOtherPlayerKind = 2;
[[maybe_unused]] constexpr uint8_t kGuardStatus = 112;
constexpr uint16_t kGuardSkill = 25012;
constexpr int32_t kMaxStructures = 200;
constexpr int32_t kCrystalNoticeMs = 2000;
constexpr int32_t kBagSlots = 50;

// A skill that needs one of two items in the bag, with the notice shown when neither is there.
// First is looked for before Second.
struct TCrystal {
  uint16_t Skill;
  uint16_t First, Second;
  const char* Notice;
};
constexpr TCrystal kCrystals[] = {
    {17011, 33048, 33041, "沒有水琉璃無法使用該特技"},
    {17013, 33050, 33043, "沒有風琉璃無法使用該特技"},
    {17018, 33047, 33040, "沒有地琉璃無法使用該特技"},
    {17019, 33049, 33042, "沒有火琉璃無法使用該特技"},
};

// Clones are not included, although they have an owner too; callers that accept clones test for
// kind 32 themselves.
bool OwnedPartnerKind(uint8_t kind) { return kind == kPartnerKind || kind == kMercenaryKind; }

// The person as the general skill test reads it.
gamedb::TSkillUser SkillUserOf(const TFightHum& f, uint32_t localId) {
  gamedb::TSkillUser u;
  // The skill test tells the local player (1) from other players (2), so a player's kind is worked
  // out from the id. Other kinds pass through unchanged.
  if (f.Kind == kPlayerKind)
    u.Kind = static_cast<uint32_t>(f.Id) == localId ? 1 : 2;
  else
    u.Kind = f.Kind;
  // Only the low 16 bits of the id are kept.
  u.NpcId = static_cast<uint16_t>(f.Id);
  u.OwnRow = f.MercenaryRow;
  u.BodyKind = f.BodyKind;
  u.Look = static_cast<uint8_t>(f.LookNo);
  u.Sp = f.Sp;
  u.MaxSp = f.MaxSp;
  u.Energy = f.Attr66;
  u.TransformNpc = static_cast<uint16_t>(f.ShapeId);
  u.Weapon = f.MainEquip[3].ItemId;
  return u;
}

// The bag slot 1..50 holding the item with a count; 0 none.
uint8_t BagSlotOf(uint16_t itemId) {
  // The lowest matching slot wins, and an entry whose count has dropped to 0 is passed over. Slots
  // start at 1, which leaves 0 free to mean none.
  for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
    const items::TBagEntry e = items::BagEntryAt(slot);
    if (e.ItemId == itemId && e.Count > 0) return static_cast<uint8_t>(slot);
  }
  return 0;
}

}  // namespace

// ---- reach

uint8_t TFightField::IsSkillUsable(int32_t slot, uint16_t skill) {
  // The answer covers reach only: 1 when at least one permitted target lies in the skill's area.
  // Cost and learning are left to CanUseSkillNow and ValidateSkillChoice.
  if (slot < 1 || !Fighter(slot) || SkillRow(skill) == 0) return 0;
  const uint8_t kind = SkillByte(skill, SkillOff::Category);
  // IsSkillByte29Group is IsDirectSkillKind.
  const bool cacheable = !IsSiegeFightNo13() && !gamedb::IsSkillByte29Group(kind);
  // Values is indexed by skill alone, so HasSkillCheck has to confirm the slot before the stored
  // answer may be used. SetCurrentFighter drops the stored answers at each change of fighter.
  if (cacheable && HasSkillCheck(static_cast<uint32_t>(slot), skill)) return SkillCheckCache->Values[skill];
  const uint8_t answer = SkillReachScan(slot, skill) ? 1 : 0;
  CacheSkillCheck(static_cast<uint32_t>(slot), skill, answer);
  return answer;
}

// A target counts when it passes two separate tests: whether the skill may be aimed at it, and
// whether its cell lies in the area seen from the user's cell. The first hit ends the scan.
bool TFightField::SkillReachScan(int32_t slot, uint16_t skill) {
  const TFightHum* user = Fighter(slot);
  const uint16_t row = SkillRow(skill);
  if (!user || row == 0) return false;
  const uint8_t sideCode = SkillByte(skill, SkillOff::TargetKind), kind = SkillByte(skill, SkillOff::Category);
  const TPoint from{user->CellX, user->CellY};
  const int32_t range = SkillRange(slot, skill);
  const auto inArea = [&](TPoint cell) { return SkillTargetInArea(user->BodySize, from, range, skill, cell); };
  for (int32_t i = 1; i < kFighterSlots; ++i) {
    const TFightHum& t = *Fighters[static_cast<size_t>(i)];
    const TPoint cell{t.CellX, t.CellY};
    // The target checks take Y before X, unlike TPoint and the other cell calls; swapping them
    // would compile without a word.
    if (!FighterTargetCheck(sideCode, kind, cell.Y, cell.X, slot)) continue;
    if (inArea(cell)) return true;
    // A large body is in reach when any cell of its footprint is.
    const int32_t n = t.BodySize;
    // Size 1 was settled by the centre cell above. Even sizes are tested by that cell only, as
    // they have no middle to build the footprint around.
    if (n <= 1 || n % 2 == 0) continue;
    // For size 3, h is 1: the walk starts one step from the centre, covers 3 lines, and tests the
    // middle of each line and one cell to either side, 9 cells in all. Size 5 gives h = 2 and 25
    // cells.
    const int32_t h = (n - 1) / 2;
    TPoint line = world::GridStepRB(cell, h);
    for (int32_t r = 0; r < n; ++r) {
      if (inArea(line)) return true;
      for (int32_t k = 1; k <= h; ++k)
        if (inArea(world::GridStepRT(line, k)) || inArea(world::GridStepLB(line, k))) return true;
      line = world::GridStepLT(line, 1);
    }
  }
  // Structures and their cells are numbered from 1, and both counts are capped so that a larger
  // one cannot lead past the arrays.
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kMaxStructures);
  for (int32_t s = 1; s <= count; ++s) {
    const world::TSetSceElement* structure = StructureSlots.Structure(s);
    // A destroyed structure keeps its slot but is no longer a target.
    if (!structure || structure->Destroyed) continue;
    const int32_t cells = std::min<int32_t>(structure->CellCount, world::kMaxElementCells);
    for (int32_t k = 1; k <= cells; ++k) {
      // Column is the cell's X and Row its Y.
      const TPoint cell{structure->GridCells[static_cast<size_t>(k)].Column,
                        structure->GridCells[static_cast<size_t>(k)].Row};
      if (StructureTargetCheck(sideCode, slot, row, cell.Y, cell.X) && inArea(cell)) return true;
    }
  }
  return false;
}

// ---- the choice of the current fighter

uint8_t TFightField::ValidateSkillChoice(uint16_t& skill, bool showMessages) {
  // Returns 0 for a usable skill, 254 when none is chosen, 255 when fighter, tables or needed
  // partner are lacking, and otherwise the code of CheckSkillUsable. Each 255 set here also zeroes
  // the caller's skill.
  uint8_t result = 0;
  try {
    if (skill == 0) return 254;
    const TFightHum* current = CurrentFighter();
    if (!current || current->Id == 0) {
      skill = 0;
      return 255;
    }
    // A clone is judged by the fighter it was made from, provided that one is in use, is not a
    // clone itself and has the same id. Otherwise the clone's own values count.
    int32_t userSlot = CurrentSlot;
    if (current->Kind == kCloneKind) {
      const uint8_t original = OriginalOfClone(CurrentSlot);
      const TFightHum* o = Fighter(original);
      if (o && o->Used && o->Kind != kCloneKind && o->Id == current->Id) userSlot = original;
    }
    const TFightHum& user = *Fighter(userSlot);
    const gamedb::TGameTables* tables = Tables();
    if (!tables) {
      skill = 0;
      return 255;
    }
    const uint32_t localId = player::LocalPlayerId();
    result = gamedb::CheckSkillUsable(*tables, SkillUserOf(user, localId), skill, showMessages);
    if (result != 0) return result;
    // CheckPartnerSkill may answer 256, which would turn into 0, meaning usable, in this 8-bit
    // result. Both of its refusals are therefore folded into 255.
    if (CheckPartnerSkill(userSlot, skill, showMessages) != 0) {
      skill = 0;
      result = 255;
    }
  } catch (const std::exception&) {
    // The answer reached so far stands.
  }
  return result;
}

// A silent check of any slot: no notices, no change to a stored choice, no step from clone to
// original and no partner test. 255 means a bad slot or no tables.
uint8_t TFightField::GeneralSkillCheck(int32_t slot, uint16_t skill) const {
  const TFightHum* f = slot >= 1 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  const gamedb::TGameTables* tables = Tables();
  if (!f || !tables) return 255;
  return gamedb::CheckSkillUsable(*tables, SkillUserOf(*f, player::LocalPlayerId()), skill, false);
}

// Returns 0 when the skill needs no partner or the partner is ready, 255 when it is not on the
// field and 256 when it is out of reach. The current fighter, not the slot passed in, decides
// whether the test applies, and only a player is tested.
int32_t TFightField::CheckPartnerSkill(int32_t slot, uint16_t skill, bool showMessages) {
  if (slot < 1) return 0;
  const uint32_t partnerId = SkillWord(skill, SkillOff::Word56);
  const TFightHum* current = CurrentFighter();
  if (!current || current->Kind != kPlayerKind || partnerId == 0) return 0;
  int32_t partnerSlot = 0;
  // The search stops at the first fighter with the right id that belongs to the current player.
  for (int32_t i = 1; i < kFighterSlots && partnerSlot == 0; ++i) {
    const TFightHum& f = *Fighters[static_cast<size_t>(i)];
    if (f.Used && OwnedPartnerKind(f.Kind) && f.OwnerId == static_cast<uint32_t>(current->Id) &&
        static_cast<uint32_t>(f.Id) == partnerId)
      partnerSlot = i;
  }
  // This is asked even when partnerSlot is still 0, so that the missing partner is judged, and any
  // message shown, in one place.
  const int32_t ready =
      CheckPartnerOnField(static_cast<uint32_t>(current->Id), partnerId, partnerSlot, true, showMessages);
  if (ready == 0) return 255;
  return PartnerInReach(Fighter(ready), ready, showMessages) ? 0 : 256;
}

// True means the skill was refused and the caller must stop. False covers both a skill that needs
// no crystal and one whose crystal was found.
bool TFightField::CheckCrystalSkill(uint16_t skill) {
  TFightHum* current = CurrentFighter();
  // Cleared first, so that a slot found for an earlier skill is not left over for this one.
  if (current) current->CrystalSlot = 0;
  const TCrystal* crystal = nullptr;
  for (const TCrystal& c : kCrystals)
    if (c.Skill == skill) crystal = &c;
  if (!crystal) return false;
  uint8_t slot = BagSlotOf(crystal->First);
  if (slot == 0) slot = BagSlotOf(crystal->Second);
  if (slot != 0) {
    if (current) current->CrystalSlot = slot;
    return false;
  }
  widgets::NoticeBoxes().ShowText(base::Big5Text(crystal->Notice), kCrystalNoticeMs);
  // The refusal drops the chosen skill, unless KeepCommand holds it, and then brings the command
  // buttons back for another choice.
  SelectDefaultCommand();
  manager_.RoundWindows.SetCommandButtons(true);
  return true;
}

// Tests learning and SP for the current fighter without notices and without looking at targets.
bool TFightField::CanUseSkillNow(uint16_t skill) const {
  const TFightHum* current = CurrentFighter();
  const gamedb::TGameTables* tables = Tables();
  if (!current || !tables || SkillRow(skill) == 0) return false;
  // These skills need neither learning nor SP here, whatever kind the fighter is.
  if (SkillByte(skill, SkillOff::Byte21) == 0) return true;
  player::TPlayer* me = player::LocalPlayer();
  const int32_t cost = tables->Skill.CostOf(skill, 0);
  switch (current->Kind) {
    case kPlayerKind:
      // A Byte21 of 8 excuses the player from having learned the skill, but the cost below still
      // applies.
      if (SkillByte(skill, SkillOff::Byte21) != 8 && !(me && me->LearnedSkill(SkillWord(skill, SkillOff::Key))))
        return false;
      // Attribute 26 is the player's SP, the same value OwnSkillCost reads. Without a local player
      // it counts as 0, so only a free skill passes.
      return cost <= (me ? me->GetAttr(26) : 0);
    case kPartnerKind:
    case kMercenaryKind: {
      const uint8_t row = me ? me->FindPartnerById(static_cast<uint32_t>(current->Id)) : 0;
      // Without a local player the row is 0, so this return also guards the uses of me below.
      // Valid rows run from 1 to 10.
      if (row < 1 || row > 10) return false;
      // Three sources can give a partner the skill: its equipment, its own learned level or its
      // NPC record.
      const bool holds = player::EquipSkillLevel(*me, row, skill) != 0 ||
                         player::PartnerSkillLevel(*me, row, skill) != 0 ||
                         tables->Npc.SkillSlotOf(static_cast<uint32_t>(current->Id), skill) != 0;
      const actors::TFollowNpc* partner = me->PartnerFollower(row);
      return holds && cost <= (partner ? partner->Sp : 0);
    }
    case kCloneKind:
      return true;
    default:
      return false;
  }
}

// Whether the fighter in this slot could use the guard skill on the local player from where it
// stands. A dead or absent player cannot be guarded.
bool TFightField::CanGuardPlayer(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  if (!f || SkillRow(kGuardSkill) == 0) return false;
  const TFightHum* own = Fighter(FindHumanSlot(static_cast<int32_t>(player::LocalPlayerId())));
  if (!own || own->Hp == 0) return false;
  const TPoint at{own->CellX, own->CellY};
  return FighterTargetCheck(SkillByte(kGuardSkill, SkillOff::TargetKind), SkillByte(kGuardSkill, SkillOff::Category),
                            at.Y, at.X, slot) &&
         SkillTargetInArea(f->BodySize, {f->CellX, f->CellY}, SkillRange(slot, kGuardSkill), kGuardSkill, at);
}

// ---- the command memory

void TFightField::RememberCommand(int32_t userSlot, int32_t targetSlot, uint16_t skill, uint16_t itemId) {
  if (userSlot < 1 || userSlot >= kFighterSlots) return;
  TFightHum& user = *Fighters[static_cast<size_t>(userSlot)];
  const uint32_t localId = player::LocalPlayerId();
  // Only the local player and the partners and mercenaries it owns are remembered; commands of
  // others return here.
  const bool own = (user.Kind == kPlayerKind && static_cast<uint32_t>(user.Id) == localId) ||
                   (OwnedPartnerKind(user.Kind) && user.OwnerId == localId);
  if (!own) return;
  // The class picks the memory entry: 1 for the player, 2 for a partner, 3 for a mercenary. Clones
  // have class 4 but were already turned away above.
  const uint8_t r = FighterRowClass(userSlot);
  if (r == 0) return;
  TFightHum* target = targetSlot >= 0 && targetSlot < kFighterSlots ? Fighter(targetSlot) : nullptr;
  // The target notes the command under the user's class, not its own, so a player and a partner
  // aiming at the same fighter do not overwrite each other's entry there.
  TFightHum::TCommandMemory& mine = user.CommandMemory[r];
  TFightHum::TCommandMemory* theirs = target ? &target->CommandMemory[r] : nullptr;
  // Old target and id go first, so that a branch writing only some fields leaves nothing stale.
  // Mode is not cleared here and stays until a branch below sets it.
  for (TFightHum::TCommandMemory* m : {&mine, theirs}) {
    if (!m) continue;
    m->TargetSlot = 0;
    m->Id = m->Spare = 0;
  }
  const int8_t targetByte = static_cast<int8_t>(targetSlot);
  const gamedb::TGameTables* tables = Tables();
  if (SkillRow(skill) == 0) {
    // An unknown skill without a known item leaves the memory cleared.
    if (itemId == 0 || !tables || tables->Item.IndexOf(itemId) == 0) return;
    // Mode 4 marks an item. A fighter targeting itself has mine and theirs as one entry, which
    // works because both writes carry the same id.
    mine = {4, targetByte, itemId, 0};
    if (theirs) theirs->Mode = 4, theirs->Id = itemId;
  } else {
    // The modes are 1 for category 10, 2 for category 11, 3 for category 12, and for the rest 11
    // when Byte21 is 0 and 7 otherwise.
    switch (SkillByte(skill, SkillOff::Category)) {
      case 10:
        mine.Mode = 1, mine.Id = skill;
        break;
      case 11:
        mine = {2, targetByte, skill, 0};
        // An aimed skill may be sent at a cell, so the fighter picked last is marked too.
        // ClickAsTarget sets LastTargetSlot before it sends.
        if (TFightHum* picked = LastTargetSlot >= 1 ? Fighter(LastTargetSlot) : nullptr)
          picked->CommandMemory[r].Mode = 2;
        break;
      case 12:
        mine.Mode = 3, mine.Id = skill;
        break;
      default: {
        const bool anyFighter = SkillByte(skill, SkillOff::Byte21) == 0;
        const uint8_t mode = anyFighter ? 11 : 7;
        mine = {mode, targetByte, skill, 0};
        if (theirs) {
          theirs->Mode = mode;
          // In mode 11 the target keeps the mode only; the skill id is noted on it in mode 7.
          if (!anyFighter) theirs->Id = skill;
        }
        manager_.RoundWindows.NoteSkillUsed(skill, userSlot);
        break;
      }
    }
  }
  // Partner and mercenary share one mode byte, so the later command of the two is the one it
  // holds.
  if (r == 1)
    manager_.RoundWindows.SetPlayerModeByte(mine.Mode);
  else if (r == 2 || r == 3)
    manager_.RoundWindows.SetPartnerModeByte(mine.Mode);
}

// ---- look-ups

int32_t TFightField::FindPartnerSlot(uint32_t id, uint32_t ownerId) const {
  // Outside a fight the slots are not searched, and 0 means not found. Dead partners are found as
  // well, unlike in NearestPartnerSlot.
  if (player::LocalPlayerFightState() == 0) return 0;
  for (int32_t i = 1; i < kFighterSlots; ++i) {
    const TFightHum& f = *Fighters[static_cast<size_t>(i)];
    if (f.Used && static_cast<uint32_t>(f.Id) == id && OwnedPartnerKind(f.Kind) && f.OwnerId == ownerId) return i;
  }
  return 0;
}

int32_t TFightField::NearestPartnerSlot(int32_t slot, uint32_t ownerId) const {
  const TFightHum* from = Fighter(slot);
  if (!from || player::LocalPlayerFightState() == 0) return 0;
  int32_t best = 0, bestDistance = 999999;
  for (int32_t i = 1; i < kFighterSlots; ++i) {
    const TFightHum& f = *Fighters[static_cast<size_t>(i)];
    if (!f.Used || !OwnedPartnerKind(f.Kind) || f.OwnerId != ownerId || f.Hp == 0) continue;
    const int32_t d = world::GridDistance(f.CellX, f.CellY, from->CellX, from->CellY);
    // The strict comparison lets the lower slot win a tie: distances 3, 2, 2 in slots 4, 6, 9 give
    // slot 6.
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

TFightHum* TFightField::FighterById(uint32_t id, uint32_t ownerId) const {
  // An owner of 0 asks for a player by id; any other owner asks for that owner's partner or
  // mercenary.
  const int32_t slot = ownerId != 0 ? FindPartnerSlot(id, ownerId) : FindHumanSlot(static_cast<int32_t>(id));
  return slot != 0 ? Fighter(slot) : nullptr;
}

// Counts by Side alone, so the dead count as well. ClickAsTarget uses this for its limit of 50 per
// side.
uint8_t TFightField::CountSide(uint8_t side) const {
  uint8_t n = 0;
  for (int32_t i = 1; i < kFighterSlots; ++i)
    if (Fighters[static_cast<size_t>(i)]->Side == side) ++n;
  return n;
}

// Besides the classes of the command memory, 0 marks a fighter that has none, for which nothing is
// remembered.
uint8_t TFightField::FighterRowClass(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return 0;
  switch (f->Kind) {
    case kPlayerKind:
      return 1;
    case kPartnerKind:
      return 2;
    case kMercenaryKind:
      return 3;
    case kCloneKind:
      return 4;
    default:
      return 0;
  }
}

bool TFightField::IsFighterDisabled(const TFightHum& f) {
  // Each status kind matters only in its own place: 1 to 50 in entry 2, 173 or 174 in entry 3. The
  // same number in another entry does not disable.
  const uint8_t second = f.Statuses[2].Kind, third = f.Statuses[3].Kind;
  return (second >= 1 && second <= 50) || third == 173 || third == 174;
}

// Taking up a fighter asks its skills afresh: the field moved since its last
// turn, though the fighter may stand where it stood.
void TFightField::SetCurrentFighter(int32_t slot) {
  ClearSkillChecks();
  CurrentSlot = slot;
  manager_.RoundWindows.SelectFighter(slot);
}

}  // namespace fight
