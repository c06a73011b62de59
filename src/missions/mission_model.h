#pragma once
// The missions of the static mark table as every mission window reads them: a
// mission is the record at an odd index and the record after it; the local
// player's marks say whether it is finished and at which step it stands, and
// its description holds one "#NN" section per step and "#99" once finished.
#include <cstdint>
#include <string>
#include <vector>

namespace gamedb {
class TFMark;
}
namespace player {
class TPlayer;
}

namespace missions {

struct TMission {
  uint16_t Record = 0;  // the odd record index; 0 = none
  std::string Name, Description;
  uint16_t Id = 0;          // the mark the player holds while it runs
  uint16_t FinishFlag = 0;  // the second key of the record after it
  uint8_t Level = 0, Hidden = 0, StoryOrder = 0;
  uint16_t TargetScene = 0, TargetX = 0, TargetY = 0;
};

// The mission at an odd record; Record 0 when the index lies outside the
// table (the follow-up record missing counts as flag 0).
TMission MissionAt(const gamedb::TFMark& marks, uint32_t record);

// "#01" for steps 0 and 1, "#0n" below 10, "#n" from 10 on.
std::string StepMarker(uint32_t step);
// The text after Marker up to the next "#" or the end; false when the
// marker does not occur.
bool SectionAfter(const std::string& description, const std::string& marker, std::string& out);
// The finished text: from after "#99" to the end, over any further "#".
bool FinishedSection(const std::string& description, std::string& out);

// The player's state digit of the mission's finish flag.
uint8_t FinishDigit(const player::TPlayer& me, const TMission& m);
// The count of the mission's own mark (0 when not held).
uint8_t MissionStep(const player::TPlayer& me, const TMission& m);

// Story missions by order: entry k (1..100) is the record with story order
// k; Count the number of such records.
struct TStoryTable {
  std::vector<uint16_t> Records = std::vector<uint16_t>(101, 0);
  uint16_t Count = 0;
  uint16_t At(int32_t k) const { return k >= 1 && k <= 100 ? Records[static_cast<size_t>(k)] : 0; }
};
TStoryTable BuildStoryTable(const gamedb::TFMark& marks);
// The side missions (not hidden, story order 0), in table order.
std::vector<uint16_t> SideMissions(const gamedb::TFMark& marks);

}  // namespace missions
