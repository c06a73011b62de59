#pragma once
// The scene table, loaded from Data\SceneData.Dat, with the scenes it makes
// itself: 501 copies of scene 10500 (61001..61501), ten instance scenes per
// dungeon kind (63001 onwards) and 2000 homes copied from scene 10000
// (63501..65500). Callers also read record fields directly (SceneOffset,
// table_format.h).
#include <cstdint>
#include <optional>
#include <string_view>

#include "gamedb/table_files/table_file.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

// Flag byte masks (offset 33).
inline constexpr uint8_t kSceneNoPlayerFights = 1;
inline constexpr uint8_t kSceneNoStalls = 2;
inline constexpr uint8_t kSceneNoTeleport = 4;
inline constexpr uint8_t kSceneNoTeams = 16;
inline constexpr uint8_t kSceneNoFlaggedItems = 64;
inline constexpr uint8_t kSceneFlag128 = 128;

class TFSceneData {
 public:
  static constexpr uint16_t kHomeTemplateId = 10000;
  static constexpr uint16_t kCityTemplateId = 10500;
  static constexpr uint16_t kFirstCityId = 61001, kCityCopies = 501;
  static constexpr uint16_t kFirstDungeonId = 63001, kScenesPerDungeon = 10;
  static constexpr uint16_t kFirstHomeId = 63501, kHomeCopies = 2000;

  TFSceneData();

  // Loads the file at Path, or at Data\SceneData.Dat of the data directory
  // when Path is empty. False after any failure, which is shown through the
  // message box; a missing file, a fault or a missing home template leave the
  // table empty, a duplicate id leaves the map as far as it was built.
  bool LoadFromFile(const platform::FileSystem& Files, std::string_view Path = {});

  uint16_t IndexOf(uint16_t Id) const { return index_.Find(Id); }
  // The file's scenes and the generated ones.
  uint16_t Count() const { return count_; }
  const TTableFile& Rows() const { return rows_; }

  // The class byte (offset 23); 0 for an absent id.
  uint8_t FlagByte23Of(uint16_t Id) const;
  // The scene's name text; empty for an absent id.
  std::string NameOf(uint16_t Id) const;
  // The flag byte (offset 33); 0 for an absent id, which forbids nothing.
  uint8_t FlagsOf(uint16_t Id) const;
  // The weather byte (offset 35); 0, no weather, for an absent id.
  uint8_t WeatherOf(uint16_t Id) const;
  // The village number (word 78); none for an absent id.
  std::optional<uint16_t> VillageOf(uint16_t Id) const;
  // The titles an arrival shows: the region's (the village number), the
  // place's own, and the region kind; none for an absent id.
  struct TArrivalTitles {
    uint16_t Region = 0, Place = 0;
    uint8_t RegionKind = 0;
  };
  std::optional<TArrivalTitles> ArrivalTitlesOf(uint16_t Id) const;

 private:
  void Generate(uint16_t Template, uint16_t FirstId, uint16_t Copies, bool Dungeon);
  bool BuildIndex();
  void Clear();

  TTableFile rows_;
  TKeyMap index_;
  uint16_t count_ = 0;
};

}  // namespace gamedb
