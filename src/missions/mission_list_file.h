#pragma once
// The mission flow chart's data files (\Data\MissionList.dat for the story
// tab, \Data\MissionList2.dat for the mission tab): tab-separated text lines
// after a heading, one mission entry a line. A field that does not convert
// ends the reading; the entries read so far stay.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace missions {

struct TMissionEntry {
  uint16_t MarkId = 0;
  uint8_t EntryPage = 0;
  uint8_t Column = 0, Row = 0;
  uint16_t Prerequisites[4] = {0, 0, 0, 0};
  uint16_t Link = 0;
  uint8_t Level = 0;
};

struct TMissionList {
  // Entries 1..Count at [1..]; [0] unused. Count is the file's lines less
  // the heading (capped at the table's size), whatever was read: entries not
  // read stay zero and are skipped by their mark 0.
  std::vector<TMissionEntry> Entries = std::vector<TMissionEntry>(1);
  uint32_t Count = 0;
};

// The entries a list holds: a longer file stops at the table's size rather
// than index past it.
inline constexpr uint32_t kStoryListEntries = 100, kMissionListEntries = 200;
inline constexpr const char* kStoryListPath = "\\Data\\MissionList.dat";
inline constexpr const char* kMissionListPath = "\\Data\\MissionList2.dat";

TMissionList ReadMissionList(std::span<const uint8_t> bytes, uint32_t maxEntries);

}  // namespace missions
