/*
 * Produces the event books' fixtures: mark rows set field by field at the gamedb offsets, and the
 * guide-name text as bytes.
 */
#include "testkit/book_files_writer.h"

#include "gamedb/table_files/table_format.h"

namespace testkit {

TableRow TaskMarkRow(uint16_t id, std::string_view big5Name, uint16_t key, std::string_view big5Steps, bool hidden) {
  TableRow row(gamedb::kMarkFormat);
  row.Set(gamedb::MarkOffset::Id, id).Set(gamedb::MarkOffset::Key, key).Text(gamedb::MarkOffset::Name, big5Name);
  row.Text(gamedb::MarkOffset::SecondText, big5Steps).Set(gamedb::MarkOffset::Hidden, hidden ? 1 : 0);
  return row;
}

std::vector<TableRow> TaskRows(uint16_t id, std::string_view big5Name, uint16_t key, std::string_view big5Steps,
                               bool hidden) {
  // The mark gets key 0 and the steps, the task record the key and no steps. Id 500 gives rows 499
  // and 500; id 0 would wrap the mark to 65535.
  return {TaskMarkRow(static_cast<uint16_t>(id - 1), big5Name, 0, big5Steps, hidden),
          TaskMarkRow(id, big5Name, key, {}, hidden)};
}

std::vector<uint8_t> GuideNameFile(const std::vector<GuideNameLine>& lines) {
  std::string text = "number,name\r\n";
  // Nothing is quoted or escaped, so a comma in a name is written as it stands.
  for (const GuideNameLine& line : lines) text += line.Number + "," + line.Big5Name + "\r\n";
  return {text.begin(), text.end()};
}

std::vector<GuideNameLine> GuideNameLines() {
  std::vector<GuideNameLine> lines;
  for (int map = 1; map <= 26; ++map) {
    // Only the name is zero-padded: map 7 gives number "7" and name "Map07".
    const std::string n = (map < 10 ? "0" : "") + std::to_string(map);
    lines.push_back({std::to_string(map), "Map" + n});
  }
  return lines;
}

}  // namespace testkit
