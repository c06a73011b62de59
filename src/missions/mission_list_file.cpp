/*
 * Turns the text of a mission list into numbered entries. ReadMissionList splits the bytes into
 * lines, fixes the count from them, then lets ReadEntry convert one line after another until a
 * field fails. The string views point into the caller's bytes and are used only during the call;
 * the result holds plain numbers.
 */
#include "missions/mission_list_file.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace missions {
namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t from = 0;
  // A line feed at the very end adds no further line, but an empty line in the middle counts as
  // one and later ends the reading.
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

// A decimal number of at least one digit and nothing else, at most Limit.
std::optional<uint32_t> Number(std::string_view digits, uint32_t limit) {
  if (digits.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
    // Checked after each digit, so the value is at most the limit before the next multiplication
    // and cannot overflow with the limits used here.
    if (value > limit) return std::nullopt;
  }
  return value;
}

// Without a blank, find gives npos and substr returns the whole field.
std::string_view BeforeBlank(std::string_view field) { return field.substr(0, field.find(' ')); }

// A mark field: "0" first means none, else its first five characters.
std::optional<uint16_t> MarkField(std::string_view field) {
  // Only the first character decides, so "00012" also means none.
  if (!field.empty() && field[0] == '0') return uint16_t{0};
  const std::optional<uint32_t> id = Number(field.substr(0, 5), 65535);
  if (!id) return std::nullopt;
  return static_cast<uint16_t>(*id);
}

// The entry's fields in order; false at the first that does not convert
// (what was read before it stays).
bool ReadEntry(std::string_view line, TMissionEntry& e) {
  std::vector<std::string_view> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) break;
    from = tab + 1;
  }
  // The tenth column counts only when a tab follows it.
  const auto field = [&](size_t column) -> std::string_view {
    // Without that tab the level reads as empty, which fails: the entry keeps its other fields,
    // but the reading ends there.
    if (column == 10 && fields.size() < 11) return {};
    return column <= fields.size() ? fields[column - 1] : std::string_view{};
  };
  const std::optional<uint32_t> id = Number(field(1).substr(0, 5), 65535);
  if (!id) return false;
  e.MarkId = static_cast<uint16_t>(*id);
  const std::optional<uint32_t> page = Number(BeforeBlank(field(2)), 255);
  if (!page) return false;
  e.EntryPage = static_cast<uint8_t>(*page);
  // One digit only: "12" reads as column 1.
  const std::optional<uint32_t> column = Number(field(3).substr(0, 1), 9);
  if (!column) return false;
  e.Column = static_cast<uint8_t>(*column);
  const std::optional<uint32_t> row = Number(field(4), 255);
  if (!row) return false;
  e.Row = static_cast<uint8_t>(*row);
  for (size_t p = 0; p < 4; ++p) {
    const std::optional<uint16_t> mark = MarkField(field(5 + p));
    if (!mark) return false;
    e.Prerequisites[p] = *mark;
  }
  const std::optional<uint16_t> link = MarkField(field(9));
  if (!link) return false;
  e.Link = *link;
  const std::optional<uint32_t> level = Number(BeforeBlank(field(10)), 255);
  if (!level) return false;
  e.Level = static_cast<uint8_t>(*level);
  return true;
}

}  // namespace

TMissionList ReadMissionList(std::span<const uint8_t> bytes, uint32_t maxEntries) {
  TMissionList list;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() <= 1) return list;
  list.Count = std::min<uint32_t>(static_cast<uint32_t>(lines.size() - 1), maxEntries);
  // One slot more than the count, so that entry n comes from lines[n], with the heading at index
  // 0. Three lines give Count 2 and three slots.
  list.Entries.resize(list.Count + 1);
  for (uint32_t n = 1; n <= list.Count; ++n)
    if (!ReadEntry(lines[n], list.Entries[n])) break;
  return list;
}

}  // namespace missions
