/*
 * Builds the text in two stages: the field overload joins each entry with tabs and hands the lines
 * to the raw overload, which adds the heading and the CR LF endings.
 */
#include "testkit/mission_list_writer.h"

namespace testkit {

std::vector<uint8_t> MissionListFile(const std::vector<MissionListLine>& lines) {
  std::vector<std::string> raw;
  for (const MissionListLine& l : lines) {
    std::string line = l.MarkId + "\t" + l.Page + "\t" + l.Column + "\t" + l.Row;
    for (const std::string& p : l.Prerequisites) line += "\t" + p;
    line += "\t" + l.Link + "\t" + l.Level;
    // Without the flag no tab follows Level, so the line has ten columns.
    if (l.EleventhColumn) line += "\t" + l.Comment;
    raw.push_back(line);
  }
  return MissionListFile(raw);
}

std::vector<uint8_t> MissionListFile(const std::vector<std::string>& rawLines) {
  std::string text = "id\tpage\tcolumn\trow\tneed1\tneed2\tneed3\tneed4\tlink\tlevel\tnote\r\n";
  for (const std::string& line : rawLines) text += line + "\r\n";
  return {text.begin(), text.end()};
}

}  // namespace testkit
