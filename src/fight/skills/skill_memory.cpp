// The skill memories behind the memory window: the player's mirrored from the
// server, the partners' kept in the per-user file, and the rules for storing,
// removing, reordering and cleaning them up.
#include <algorithm>
#include <functional>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_record_form.h"
#include "fight/windows/battle_skill_form.h"
#include "net/messages/player/player_state_messages.h"
#include "platform/files/files.h"
#include "platform/files/read_only_file.h"
#include "platform/system/log.h"
#include "player/fighting/fighter_reads.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr int32_t kMemoryNoticeMs = 2000;
// Values of a fighter's Kind; MemoryPowerSkill and FightRefresh choose by them whose memory
// applies.
constexpr uint8_t kPlayerKind = 1, kPartnerKind = 4, kMercenaryKind = 24, kCloneKind = 32;

using widgets::Notice;

// Partner rows run from 1 to 10. Any other row, an empty one or a partner not marked Present gives
// null; the object still belongs to the player's follower list.
actors::TFollowNpc* PresentPartner(player::TPlayer& p, int32_t row) {
  if (row < 1 || row > 10) return nullptr;
  actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
  return f && f->Present ? f : nullptr;
}

// The range test comes before the narrowing cast; without it 65537 would be looked up as skill 1.
bool KnownSkill(uint32_t skill) { return skill != 0 && skill <= 65535 && SkillRow(static_cast<uint16_t>(skill)) != 0; }
// Narrows without a range test, so callers run KnownSkill first, as the && in MemoryPowerSkill
// does.
bool NeedsEnergy(uint32_t skill) { return SkillWord(static_cast<uint16_t>(skill), SkillOff::Word122) != 0; }

// 10002..10007, 10018..10020, 10026 and 10027 are remembered as the plain attack.
uint32_t PlainAttackVariant(uint32_t skill) {
  // 10003 and 10019 both become 10001, so SetPartnerSkill's duplicate test sees them as one skill.
  if ((skill >= 10002 && skill <= 10007) || (skill >= 10018 && skill <= 10020) || skill == 10026 || skill == 10027)
    return 10001;
  return skill;
}

// Skills that PurgePartnerMemories leaves in a memory even when the partner has no other claim to
// them.
bool AlwaysKept(uint32_t skill) { return skill == 10001 || skill == 60021 || skill == 60043 || skill == 10008; }

bool IsNpcSkill(int32_t npcId, uint32_t skill) {
  const uint16_t row = NpcRow(npcId);
  // Skill 0 is refused here because it would otherwise match any table slot that holds 0.
  if (row == 0 || skill == 0) return false;
  for (int k = 0; k < 6; ++k)
    if (Tables()->Npc.Rows().U16(row, gamedb::NpcOffset::Skills + 2 * k) == skill) return true;
  return false;
}

// Every hole filled from the next skill after it, in order.
void CloseUpAll(NpcSkillMemRecord& r) {
  // Collects the filled slots, then rewrites all five: 0, 5, 0, 7, 0 becomes 5, 7, 0, 0, 0. Unlike
  // CloseUpOnce it also closes several holes in a row.
  std::vector<uint16_t> kept;
  for (int k = 1; k <= 5; ++k)
    if (r.Skills[static_cast<size_t>(k)] != 0) kept.push_back(r.Skills[static_cast<size_t>(k)]);
  for (int k = 1; k <= 5; ++k)
    r.Skills[static_cast<size_t>(k)] = static_cast<size_t>(k - 1) < kept.size() ? kept[static_cast<size_t>(k - 1)] : 0;
}

}  // namespace

// Index 0 of the array is unused, so record r lands at kSkillMemRecordBytes x (r - 1). In each
// record the NPC id sits at offset 0 and the five skills at offsets 4 to 12; bytes 2 and 3 stay
// zero, as Reserved is not written.
std::array<uint8_t, kSkillMemFileBytes> EncodeSkillMemFile(const std::array<NpcSkillMemRecord, 11>& records) {
  std::array<uint8_t, kSkillMemFileBytes> bytes{};
  for (size_t r = 1; r <= 10; ++r) {
    const NpcSkillMemRecord& m = records[r];
    // A record without an NPC id is left as zeros, whatever its skill slots hold.
    if (m.NpcId == 0) continue;
    uint8_t* at = bytes.data() + kSkillMemRecordBytes * (r - 1);
    // The low byte goes first: 10001, which is 0x2711, is stored as 11 27. The getter in
    // DecodeSkillMemFile must keep the same order.
    auto put = [&at](size_t offset, uint16_t v) {
      at[offset] = static_cast<uint8_t>(v & 0xFF);
      at[offset + 1] = static_cast<uint8_t>(v >> 8);
    };
    put(0, m.NpcId);
    for (size_t k = 1; k <= 5; ++k) put(4 + 2 * (k - 1), m.Skills[k]);
  }
  return bytes;
}

void DecodeSkillMemFile(std::span<const uint8_t> bytes, std::array<NpcSkillMemRecord, 11>& records) {
  for (size_t r = 1; r <= 10; ++r) {
    const size_t start = kSkillMemRecordBytes * (r - 1);
    // A record that is cut short ends the reading; it and the ones after it keep what the caller
    // passed in.
    if (start + kSkillMemRecordBytes > bytes.size()) break;
    auto get = [&](size_t offset) {
      return static_cast<uint16_t>(bytes[start + offset] | bytes[start + offset + 1] << 8);
    };
    NpcSkillMemRecord& m = records[r];
    m.NpcId = get(0);
    m.Reserved = get(2);
    for (size_t k = 1; k <= 5; ++k) m.Skills[k] = get(4 + 2 * (k - 1));
  }
}

// A single pass moves each skill up by at most one slot. A lone hole closes, but of two adjacent
// holes one remains: 0, 0, 7, 8, 0 becomes 0, 7, 8, 0, 0.
void CloseUpOnce(NpcSkillMemRecord& record) {
  for (size_t k = 1; k <= 4; ++k) {
    if (record.Skills[k] != 0) continue;
    record.Skills[k] = record.Skills[k + 1];
    record.Skills[k + 1] = 0;
  }
}

std::string TWy_SkillRecordForm::FilePath() const {
  const player::TPlayer* p = SkillPlayer();
  // Player id 42 gives user\42NpcSkillMem.Dat. SaveFile and LoadFile both return before using the
  // path when the id is 0.
  return "user\\" + std::to_string(p ? static_cast<uint32_t>(p->Id) : 0u) + "NpcSkillMem.Dat";
}

void TWy_SkillRecordForm::SaveFile() {
  platform::FileSystem* files = SkillFiles();
  const player::TPlayer* p = SkillPlayer();
  if (!files || !p || p->Id == 0) return;
  // The whole file is rewritten from MemoryRecords, so these must be loaded before a save. A
  // failed write is just logged and the records in memory stay.
  const auto bytes = EncodeSkillMemFile(MemoryRecords);
  if (!files->WriteAll(FilePath(), bytes)) platform::LogWarning("skill memories not saved: " + FilePath());
}

void ReadSkillMemFile(std::span<const uint8_t> bytes, std::array<NpcSkillMemRecord, 11>& records,
                      const std::function<bool(uint16_t)>& knownNpc, const std::function<bool(uint16_t)>& knownSkill) {
  // Works on a copy that replaces the caller's records at the end. Starting from the current
  // records means a short file leaves the later ones as they were, though they pass through the
  // same checks.
  std::array<NpcSkillMemRecord, 11> read = records;
  DecodeSkillMemFile(bytes.first(std::min(bytes.size(), kSkillMemFileBytes)), read);
  for (size_t r = 1; r <= 10; ++r) {
    NpcSkillMemRecord& m = read[r];
    if (m.NpcId != 0 && !knownNpc(m.NpcId)) {
      platform::LogWarning("skill memories: unknown partner " + std::to_string(m.NpcId) + " dropped");
      m = {};
    }
    // Unknown skills are blanked before CloseUpOnce runs, so the holes they leave are closed along
    // with the others.
    for (size_t k = 1; k <= 5; ++k)
      if (m.Skills[k] != 0 && !knownSkill(m.Skills[k])) m.Skills[k] = 0;
    m.Reserved = 0;
    CloseUpOnce(m);
  }
  records = read;
}

void TWy_SkillRecordForm::LoadFile() {
  platform::FileSystem* files = SkillFiles();
  const player::TPlayer* p = SkillPlayer();
  // Here and at the other early returns MemoryRecords keeps its present content.
  if (!files || !p || p->Id == 0) return;
  // Only the user's own copy counts, and never more than the ten records.
  const auto path = files->ResolveForWrite(FilePath());
  if (!path) return;
  platform::ReadOnlyFile file(*path);
  if (!file.IsOpen()) return;
  std::array<uint8_t, kSkillMemFileBytes> bytes{};
  const size_t n = static_cast<size_t>(std::min<uint64_t>(file.Size(), kSkillMemFileBytes));
  if (!file.ReadAt(0, std::span<uint8_t>(bytes.data(), n))) return;
  ReadSkillMemFile(
      std::span<const uint8_t>(bytes.data(), n), MemoryRecords, [](uint16_t npc) { return NpcRow(npc) != 0; },
      [](uint16_t skill) { return KnownSkill(skill); });
}

// Rereads the file over the records in memory, so a change must be saved before this runs or it is
// lost. Records of NPCs that are no longer present partners are dropped, and the main partner's
// skills are copied to PartnerMemory.
void TWy_SkillRecordForm::RebuildMemories() {
  LoadFile();
  PartnerMemory.fill(0);
  player::TPlayer* p = SkillPlayer();
  for (size_t r = 1; r <= 10; ++r) {
    NpcSkillMemRecord& m = MemoryRecords[r];
    if (m.NpcId == 0) continue;
    bool held = false;
    // Without a player the loop never starts, so each record with an NPC id is cleared.
    for (int32_t row = 1; p && row <= 10 && !held; ++row) {
      const actors::TFollowNpc* f = PresentPartner(*p, row);
      held = f && f->Id == m.NpcId;
    }
    if (!held) {
      m = {};
      continue;
    }
    const actors::TFollowNpc* main = p ? PresentPartner(*p, p->MainPartnerRow) : nullptr;
    if (main && main->Id == m.NpcId)
      for (size_t k = 1; k <= 5; ++k) PartnerMemory[k] = m.Skills[k];
  }
}

// The incoming list counts from 0 and PlayerMemory from 1. Clearing CleanupSent lets RefreshRows
// ask again for a removal that the new list still calls for.
void TWy_SkillRecordForm::RevPlayerMemory(const std::array<uint16_t, 5>& skills) {
  for (size_t i = 0; i < 5; ++i) PlayerMemory[i + 1] = skills[i];
  CleanupSent.clear();
  if (ShownCharacter == 0) FillPlayerMemory();
}

void TWy_SkillRecordForm::SendChange(const net::SkillMemoryChange& change) { net::SendSkillMemoryChange(change); }

// ShownCharacter is a partner's number, not a row; the player lookup translates it. 0 means that
// the player is shown or nothing was found.
uint8_t TWy_SkillRecordForm::PartnerRow() const {
  const player::TPlayer* p = SkillPlayer();
  return p && ShownCharacter != 0 ? p->FindPartnerByNo(ShownCharacter) : 0;
}

void TWy_SkillRecordForm::StoreSkill(int32_t position, uint32_t skill) {
  if (position < 0 || position > 4) return;
  if (ShownCharacter == 0) {
    PlayerMemory[static_cast<size_t>(position) + 1] = skill;
    // The first field is the kind of change: 1 stores, 2 removes and 3 swaps. Positions are sent
    // counted from 1. The slot is also set locally at once, whereas RemoveAt and Reorder only send
    // for the player.
    SendChange({1, static_cast<uint8_t>(position + 1), skill, 0, 0});
    return;
  }
  player::TPlayer* p = SkillPlayer();
  const uint8_t row = PartnerRow();
  const actors::TFollowNpc* f = p ? PresentPartner(*p, row) : nullptr;
  if (!f) return;
  SetPartnerSkill(static_cast<uint16_t>(f->Id), skill, position);
  FillPartnerMemory();
  FightRefresh();
}

void TWy_SkillRecordForm::SetPartnerSkill(uint16_t npcId, uint32_t skill, int32_t position) {
  player::TPlayer* p = SkillPlayer();
  if (!p || position < 0 || position > 4) return;
  int32_t row = 0;
  // Tries the partner numbers 1 to 10 until one leads to a present partner with this NPC id; its
  // row then picks the memory record.
  for (uint8_t number = 1; number <= 10 && row == 0; ++number) {
    const int32_t r = p->FindPartnerByNo(number);
    const actors::TFollowNpc* f = PresentPartner(*p, r);
    if (f && f->Id == npcId) row = r;
  }
  if (row == 0) return;
  // Mapped before the duplicate test, so a second plain attack under another id is refused as
  // already set.
  skill = PlainAttackVariant(skill);
  if (NpcRow(npcId) == 0) return;
  NpcSkillMemRecord& m = MemoryRecords[static_cast<size_t>(row)];
  for (size_t k = 1; k <= 5; ++k)
    if (m.Skills[k] == skill) {
      Notice("已設定該技能", kMemoryNoticeMs);
      return;
    }
  // A partner may remember its own table skills, a skill that its equipment grants, or 10001 and
  // 10008. Each accepted value fits in 16 bits, so the cast below loses nothing.
  const bool accepted =
      IsNpcSkill(npcId, skill) ||
      (skill <= 65535 && player::EquipSkillLevel(*p, static_cast<uint8_t>(row), static_cast<uint16_t>(skill)) != 0) ||
      skill == 10001 || skill == 10008;
  if (accepted) {
    m.NpcId = npcId;
    m.Skills[static_cast<size_t>(position) + 1] = static_cast<uint16_t>(skill);
  } else {
    Notice("請選擇夥伴所擁有的技能", kMemoryNoticeMs);
  }
  // Saving comes first because RebuildMemories reads the file back.
  SaveFile();
  RebuildMemories();
}

void TWy_SkillRecordForm::RemoveSkill() {
  if (!MemoryList) return;
  RemoveAt(MemoryList->SelectedIndex());
}

void TWy_SkillRecordForm::RemoveAt(int32_t i) {
  if (i < 0 || i > 4) return;
  const size_t at = static_cast<size_t>(i) + 1;
  if (ShownCharacter == 0) {
    // PlayerMemory is left alone here; the row goes when the server's next list reaches
    // RevPlayerMemory.
    SendChange({2, static_cast<uint8_t>(at), PlayerMemory[at], 0, 0});
    return;
  }
  const uint8_t row = PartnerRow();
  if (row == 0) return;
  NpcSkillMemRecord& m = MemoryRecords[row];
  m.Skills[at] = 0;
  CloseUpAll(m);
  AfterPartnerChange();
}

void TWy_SkillRecordForm::Reorder(int32_t s, int32_t t) {
  if (s < 0 || s > 4 || t < 0 || t > 4 || s == t) return;
  const size_t a = static_cast<size_t>(s) + 1, b = static_cast<size_t>(t) + 1;
  if (ShownCharacter == 0) {
    SendChange({3, static_cast<uint8_t>(a), PlayerMemory[a], static_cast<uint8_t>(b), PlayerMemory[b]});
    return;
  }
  const uint8_t row = PartnerRow();
  if (row == 0) return;
  // The two slots trade places, and those between them keep theirs.
  std::swap(MemoryRecords[row].Skills[a], MemoryRecords[row].Skills[b]);
  AfterPartnerChange();
}

// The order matters: the save must precede the rebuild, which rereads the file, and both lists are
// then filled from the rebuilt records.
void TWy_SkillRecordForm::AfterPartnerChange() {
  SaveFile();
  RebuildMemories();
  FillPartnerMemory();
  FightRefresh();
}

void TWy_SkillRecordForm::FightRefresh() {
  const player::TPlayer* p = SkillPlayer();
  TWy_BattleSkillForm* choice = BattleSkillWindow();
  const TFightField* field = SkillField();
  // Outside a fight, or without the choice window or the field, there is nothing to refresh.
  if (!p || p->FightState == 0 || !choice || !field) return;
  choice->LoadRecent();
  choice->FillAllSkills();
  const TFightHum* f = field->CurrentFighter();
  if (!f) return;
  switch (f->Kind) {
    case kPartnerKind:
      choice->FillPartnerRecent();
      break;
    case kMercenaryKind:
      choice->FillMercenaryRecent(f->Id);
      break;
    case kCloneKind:
      choice->FillCloneRecent(f->Slot);
      break;
    default:
      break;
  }
}

void TWy_SkillRecordForm::PurgePartnerMemories() {
  // Cleared before anything can return, so RefreshRows does not start the purge again at the next
  // paint.
  PurgePending = 0;
  player::TPlayer* p = SkillPlayer();
  if (!p) return;
  for (int32_t row = 1; row <= 10; ++row) {
    const actors::TFollowNpc* f = PresentPartner(*p, row);
    if (!f) continue;
    for (size_t r = 1; r <= 10; ++r) {
      NpcSkillMemRecord& m = MemoryRecords[r];
      // Records are matched by NPC id, not by row, so a partner that changed rows still has its
      // memory checked.
      if (m.NpcId == 0 || m.NpcId != f->Id) continue;
      for (size_t k = 1; k <= 5; ++k) {
        const uint16_t s = m.Skills[k];
        if (s == 0 || AlwaysKept(s) || IsNpcSkill(f->Id, s)) continue;
        if (player::EquipSkillLevel(*p, static_cast<uint8_t>(row), s) != 0) continue;
        m.Skills[k] = 0;
      }
      CloseUpOnce(m);
    }
  }
  SaveFile();
  RebuildMemories();
  FillPartnerMemory();
}

// Finds the remembered skill that needs energy, or 0 when none qualifies. The rebuild first makes
// the partner data match the file and the present partners.
uint16_t TWy_SkillRecordForm::MemoryPowerSkill(const TFightHum& fighter) {
  RebuildMemories();
  auto qualifies = [](uint32_t s) { return KnownSkill(s) && NeedsEnergy(s); };
  switch (fighter.Kind) {
    case kPlayerKind:
      // The player's slots are searched from the last to the first, the partner's and the others'
      // from the first on. With energy skills in slots 2 and 4, the player gets slot 4 and a
      // partner slot 2.
      for (size_t k = 5; k >= 1; --k)
        if (qualifies(PlayerMemory[k])) return static_cast<uint16_t>(PlayerMemory[k]);
      return 0;
    case kPartnerKind:
      if (NpcRow(fighter.Id) == 0) return 0;
      for (size_t k = 1; k <= 5; ++k)
        if (qualifies(PartnerMemory[k])) return static_cast<uint16_t>(PartnerMemory[k]);
      return 0;
    case kMercenaryKind:
    case kCloneKind:
      if (NpcRow(fighter.Id) == 0) return 0;
      for (size_t r = 1; r <= 10; ++r) {
        const NpcSkillMemRecord& m = MemoryRecords[r];
        // The first record with the fighter's NPC id decides; if it has no qualifying skill, later
        // records are not tried.
        if (m.NpcId == 0 || m.NpcId != static_cast<uint32_t>(fighter.Id)) continue;
        for (size_t k = 1; k <= 5; ++k)
          if (qualifies(m.Skills[k])) return m.Skills[k];
        return 0;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace fight
