/*
 * Turns the skill file into rows plus three maps (id to row, Key to id, id to sound entry) and
 * answers questions about a skill from them. A load empties the maps, lets the row table read the
 * file with the fixed corrections applied to each row, then fills the maps in that order. The
 * accessors go from id to row number through the id index, where 0 means no row. Row 0 of the
 * table is its header, so that answer has to be caught before a field is read as skill data.
 */
#include "gamedb/skills/skill_table.h"

#include <string_view>

#include "base/fault.h"
#include "base/semantics.h"
#include "base/text_lines.h"
#include "platform/files/files.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

namespace SkillOff = SkillOffset;

// One line of the fixed-sound list, by character columns counted from 1.
struct TSoundLine {
  std::string_view Line;
  // Both ends are inclusive: columns 7 to 13 are seven characters from offset 6. A line ending at
  // column 9 yields the three it has, and a shorter one yields an empty view instead of a substr
  // exception.
  std::string_view Columns(std::size_t first, std::size_t last) const {
    return first > Line.size() ? std::string_view() : Line.substr(first - 1, last - first + 1);
  }
  // RangeFault on bad text or a value outside Low..High.
  int32_t Number(std::size_t first, std::size_t last, int64_t low, int64_t high) const {
    const int32_t value = base::StrToInt(Columns(first, last));
    if (value < low || value > high) throw RangeFault("value " + std::to_string(value) + " out of range");
    return value;
  }
};

}  // namespace

TFSkill::TFSkill() : rows_(kSkillFormat), index_(kIdIndexSize), keyMap_(kSkillKeyLimit + 1u), soundMap_(kIdIndexSize) {}

// Runs before the maps are built, so every later read sees the corrected bytes.
void TFSkill::ApplyFixedCorrections(uint16_t, std::span<uint8_t> Record) {
  if (Record[SkillOff::Byte115] == 0) Record[SkillOff::Byte115] = 1;
  if (Record[SkillOff::Byte116] == 2 && Record[SkillOff::Byte114] == 0) Record[SkillOff::Byte114] = 1;
  // The id is stored low byte first: 66 and 39 give 66 + 39 * 256 = 10050.
  if ((Record[SkillOff::Id] | Record[SkillOff::Id + 1u] << 8) == 10050) Record[SkillOff::Category] = 14;
}

// The sound map holds positions in the sound list, so the two must be emptied together.
void TFSkill::ClearMaps() {
  index_.Clear();
  keyMap_.Clear();
  soundMap_.Clear();
  sounds_.clear();
}

void TFSkill::LoadFromFile(const platform::FileSystem& Files) {
  ClearMaps();
  // A missing or unreadable table leaves no rows, yet the sound list is read.
  if (rows_.Load(Files, &TFSkill::ApplyFixedCorrections) != TTableFile::TLoadResult::Loaded) {
    ReadSounds(Files);
    return;
  }
  // After a duplicate id the rows stay loaded and the index keeps the entries made so far, while
  // the Key and sound maps stay empty.
  if (!BuildIdIndex(rows_, index_)) return;
  try {
    if (!BuildKeyMap()) return;
  } catch (const RangeFault&) {
    // The id index is already full here; emptying it too makes each id look unknown after the
    // fault.
    ClearMaps();
    throw;
  }
  ReadSounds(Files);
}

// Stores the skill's id, not its row number as the id index does. If two rows share a Key, the
// first keeps it and the message names the second.
bool TFSkill::BuildKeyMap() {
  for (uint16_t i = 1; i <= rows_.Count(); ++i) {
    const uint16_t key = rows_.U16(i, SkillOff::Key);
    if (key == 0) continue;
    if (keyMap_.Get(key) != 0) {
      base::Service<seams::MessageBox>().ShowMessage(DuplicateMessage(kSkillFormat, "Key", i));
      return false;
    }
    keyMap_.Set(key, rows_.IdOf(i));
  }
  return true;
}

// The first line is a heading. A line whose wave file is missing, whose
// numbers do not convert or lie outside their range, whose sound number is 0
// or whose skill already has a sound is skipped.
void TFSkill::ReadSounds(const platform::FileSystem& Files) {
  const auto bytes = Files.ReadAll("Data\\FixSkillSound.txt");
  if (!bytes) return;
  const std::string text(bytes->begin(), bytes->end());
  const auto lines = base::TextLines(text);
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const TSoundLine line{lines[n]};
    try {
      // Columns 8 to 11 lie inside the wave name and double as the sound number: a name "W0045ab"
      // gives 45.
      if (!Files.Exists("Sound\\" + std::string(line.Columns(7, 13)) + ".WAV")) continue;
      const auto skill = static_cast<uint16_t>(line.Number(1, 5, 0, 65535));
      const auto soundNumber = static_cast<uint16_t>(line.Number(8, 11, 0, 65535));
      const int32_t value = line.Number(15, 19, INT32_MIN, INT32_MAX);
      const auto byte = static_cast<uint8_t>(line.Number(21, 23, 0, 255));
      if (soundNumber == 0 || soundMap_.Get(skill) != 0) continue;
      if (sounds_.size() + 1 > 65535) return;
      sounds_.push_back({soundNumber, value, byte});
      // The size after the push is the new entry's number counted from 1, which leaves 0 to mean
      // no sound.
      soundMap_.Set(skill, static_cast<uint16_t>(sounds_.size()));
    } catch (const RangeFault&) {
      continue;
    }
  }
}

const TSkillSound& TFSkill::SoundEntry(uint16_t Number) const {
  if (Number == 0) throw RangeFault("sound entry 0");
  return base::CheckedAt(sounds_, Number - 1);
}

void TFSkill::GetRecord(uint16_t Id, std::span<uint8_t> Destination) const {
  rows_.CopyRecord(IndexOf(Id), Destination);
}

std::string TFSkill::NameOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? std::string() : rows_.Text(i, SkillOff::Name);
}

// The product is taken in 32 bits because 200 percent of 400 passes through 80000 before becoming
// 800. Fractions are dropped: 15 percent of 250 is 37.
uint16_t TFSkill::CostOf(uint16_t Id, uint16_t Maximum) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return 65535;
  const uint8_t percent = rows_.U8(i, SkillOff::CostPercent);
  if (percent != 0 && Maximum != 0) return static_cast<uint16_t>(uint32_t{percent} * Maximum / 100);
  return rows_.U16(i, SkillOff::FixedCost);
}

int32_t TFSkill::ScaledValueOf(uint16_t Id, uint8_t Factor) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : base::CheckedMul(rows_.I32(i, SkillOff::Int128), int32_t{Factor});
}

// An unknown id reads as 0, the same as a stored 0; a caller that must tell them apart asks
// IndexOf first.
uint8_t TFSkill::ByteOf(uint16_t Id, uint16_t Offset) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : rows_.U8(i, Offset);
}

uint16_t TFSkill::WordOf(uint16_t Id, uint16_t Offset) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : rows_.U16(i, Offset);
}

uint8_t TFSkill::Byte21Of(uint16_t Id) const { return ByteOf(Id, SkillOff::Byte21); }
uint8_t TFSkill::Byte29Of(uint16_t Id) const { return ByteOf(Id, SkillOff::Category); }
int32_t TFSkill::Word56Of(uint16_t Id) const { return WordOf(Id, SkillOff::Word56); }
uint16_t TFSkill::Word97Of(uint16_t Id) const { return WordOf(Id, SkillOff::Key); }
uint8_t TFSkill::TargetKindOf(uint16_t Id) const { return ByteOf(Id, SkillOff::TargetKind); }
uint16_t TFSkill::Word102Of(uint16_t Id) const { return WordOf(Id, SkillOff::Word102); }
uint8_t TFSkill::Byte104Of(uint16_t Id) const { return ByteOf(Id, SkillOff::Byte104); }

bool TFSkill::IsTargetKind3(uint16_t Id) const { return IndexOf(Id) != 0 && TargetKindOf(Id) == 3; }

bool TFSkill::IsSkill60001Or60002Or60047(uint16_t Id) const {
  return IndexOf(Id) != 0 && (Id == 60001 || Id == 60002 || Id == 60047);
}

bool TFSkill::IsSkill10008OrUntargetedByte52(uint16_t Id) const {
  // Without this test, id 10008 would answer true even when the table has no such row.
  if (IndexOf(Id) == 0) return false;
  return Id == 10008 || (TargetKindOf(Id) == 0 && ByteOf(Id, SkillOff::Byte52) != 0);
}

bool TFSkill::HasKeyAndByte21In1To7(uint16_t Id) const {
  const uint8_t value = Byte21Of(Id);
  return IndexOf(Id) != 0 && value >= 1 && value <= 7 && Word97Of(Id) != 0;
}

bool TFSkill::HasWord122(uint16_t Id) const { return WordOf(Id, SkillOff::Word122) > 0; }

}  // namespace gamedb
