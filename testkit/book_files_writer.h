#pragma once
// Fixtures of the event books: the task rows of Mark.Dat (a task record with
// its completion number, the progress mark one below it with the step texts)
// and the guide-name file "txt\GuideName.txt".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/table_writer.h"

namespace testkit {

// One mark row: Key 0 makes it a plain mark, StepText its "#NN" sections.
TableRow TaskMarkRow(uint16_t id, std::string_view big5Name, uint16_t key, std::string_view big5Steps = {},
                     bool hidden = false);
// A task: its progress mark (id - 1, the steps) followed by its task record
// (id, the name and the completion number).
std::vector<TableRow> TaskRows(uint16_t id, std::string_view big5Name, uint16_t key, std::string_view big5Steps,
                               bool hidden = false);

struct GuideNameLine {
  std::string Number;  // as written; "" writes a line without a number
  std::string Big5Name;
};
// A header line, then "number,name" per line, CR LF ended.
std::vector<uint8_t> GuideNameFile(const std::vector<GuideNameLine>& lines);
// The 26 maps named "Map01".."Map26" (numbered 1..26).
std::vector<GuideNameLine> GuideNameLines();

}  // namespace testkit
