#pragma once
// Mission flow chart files (MissionList.dat, MissionList2.dat): a heading
// line, then one tab-separated line per entry, CR LF ended.
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct MissionListLine {
  std::string MarkId = "0", Page = "1", Column = "1", Row = "1";
  std::string Prerequisites[4] = {"0", "0", "0", "0"};
  std::string Link = "0", Level = "0";
  // Written after the tenth column's tab; without it the line ends after the
  // tenth column.
  bool EleventhColumn = true;
  std::string Comment;
};

// Lines from their fields, or written as given.
std::vector<uint8_t> MissionListFile(const std::vector<MissionListLine>& lines);
std::vector<uint8_t> MissionListFile(const std::vector<std::string>& rawLines);

}  // namespace testkit
