#pragma once
// The skill table: every skill, loaded from Data\Skill.Dat with its fixed
// corrections, the id index, the Key map and the fixed-sound list of
// Data\FixSkillSound.txt. Records are readable directly (SkillOffset,
// table_format.h).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamedb/table_files/table_file.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

struct TSkillSound {
  uint16_t SoundNumber = 0;
  int32_t Value = 0;
  uint8_t Byte = 0;
};

class TFSkill {
 public:
  TFSkill();

  // Loads the rows, builds both maps and reads the sound list. A Key above
  // 500 raises RangeFault out of the load (start-up reports it), the maps
  // left empty; every other failure is shown through the message box.
  void LoadFromFile(const platform::FileSystem& Files);

  uint16_t IndexOf(uint16_t Id) const { return index_.Find(Id); }
  // The skill id (not an index) of a Key 0..500; 0 above.
  uint16_t MappedIndexOf(uint16_t Key) const { return keyMap_.Find(Key); }
  // The header for an id without a row.
  void GetRecord(uint16_t Id, std::span<uint8_t> Destination) const;
  uint16_t Count() const { return rows_.Count(); }
  const TTableFile& Rows() const { return rows_; }
  std::string NameOf(uint16_t Id) const;
  // 65535 without a row; the cost percent of Maximum when both are non-zero,
  // else the fixed cost.
  uint16_t CostOf(uint16_t Id, uint16_t Maximum) const;
  // RangeFault when the product overflows.
  int32_t ScaledValueOf(uint16_t Id, uint8_t Factor) const;
  // 0 for none.
  uint16_t SoundEntryOf(uint16_t Id) const { return soundMap_.Find(Id); }
  // Entries are numbered from 1; RangeFault outside.
  const TSkillSound& SoundEntry(uint16_t Number) const;
  uint16_t SoundEntryCount() const { return static_cast<uint16_t>(sounds_.size()); }

  uint8_t Byte21Of(uint16_t Id) const;
  uint8_t Byte29Of(uint16_t Id) const;
  int32_t Word56Of(uint16_t Id) const;
  uint16_t Word97Of(uint16_t Id) const;
  uint8_t TargetKindOf(uint16_t Id) const;
  uint16_t Word102Of(uint16_t Id) const;
  uint8_t Byte104Of(uint16_t Id) const;

  bool IsTargetKind3(uint16_t Id) const;
  // Also known as IsSpecialMotion.
  bool IsSkill60001Or60002Or60047(uint16_t Id) const;
  // Also known as NotForStructures and SparesObstacles.
  bool IsSkill10008OrUntargetedByte52(uint16_t Id) const;
  // Also known as IsPlayerSkillKind.
  bool HasKeyAndByte21In1To7(uint16_t Id) const;
  // Also known as HasEnergyNeed.
  bool HasWord122(uint16_t Id) const;

 private:
  static void ApplyFixedCorrections(uint16_t Index, std::span<uint8_t> Record);
  bool BuildKeyMap();
  void ReadSounds(const platform::FileSystem& Files);
  void ClearMaps();
  uint8_t ByteOf(uint16_t Id, uint16_t Offset) const;
  uint16_t WordOf(uint16_t Id, uint16_t Offset) const;

  TTableFile rows_;
  TKeyMap index_;
  TKeyMap keyMap_;
  TKeyMap soundMap_;
  std::vector<TSkillSound> sounds_;
};

}  // namespace gamedb
