/*
 * Cuts the text into lines and turns each run of three into a record, logging and leaving out what
 * it cannot use.
 */
#include "widgets/windows/skin_list.h"

#include <charconv>

#include "base/text_lines.h"
#include "platform/system/log.h"

namespace widgets {

std::vector<TSkinRecord> ReadSkinList(std::string_view Text) {
  const std::vector<std::string_view> lines = base::TextLines(Text);
  std::vector<TSkinRecord> records;
  for (size_t i = 0; i + 3 <= lines.size(); i += 3) {
    const std::string_view colour = lines[i + 1];
    int64_t value = 0;
    const auto [end, error] = std::from_chars(colour.data(), colour.data() + colour.size(), value);
    // The end check refuses a half-read line: "12a" parses as 12 but stops before the a. Empty
    // text fails through error, and -1 is kept as 65535.
    if (error != std::errc() || end != colour.data() + colour.size()) {
      platform::LogWarning("skin list: record " + std::to_string(i / 3 + 1) + " has no colour number, skipped");
      continue;
    }
    records.push_back({std::string(lines[i]), static_cast<uint16_t>(value & 0xFFFF), std::string(lines[i + 2])});
  }
  if (lines.size() % 3 != 0) platform::LogWarning("skin list: the last record is cut, skipped");
  return records;
}

}  // namespace widgets
