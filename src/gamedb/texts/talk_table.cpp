/*
 * Loads the talk texts and cleans each record while the load is running. LoadFromFile passes
 * CleanNumberTag to the row table as a per-record step, writes the result back into the record and
 * builds the id index only after a successful load. Tag positions are 1-based, with 0 for not
 * found, and the arithmetic in CleanNumberTag depends on that.
 */
#include "gamedb/texts/talk_table.h"

#include <algorithm>

#include "base/fault.h"
#include "base/semantics.h"
#include "gamedb/table_files/table_format.h"

namespace gamedb {
namespace {

constexpr uint16_t kTextCapacity = 254;

// 1-based position of the first occurrence, 0 when there is none.
std::size_t Pos(std::string_view what, std::string_view text) {
  const std::size_t at = text.find(what);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && static_cast<uint8_t>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<uint8_t>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::string NumberText(std::string_view inner) {
  try {
    return std::to_string(base::StrToInt(TrimBlanks(inner)));
  } catch (const RangeFault&) {
    return "0";
  }
}

}  // namespace

std::string CleanNumberTag(std::string_view Text) {
  const std::size_t p = Pos("#P", Text);
  const std::size_t q = Pos("/#P", Text);
  std::string result(Text);
  if (p != 0 && q != 0) {
    // For "AB#P 12 /#PCD", p is 3 and q is 9: the inner part has 4 characters and 9 are erased
    // from index 2. The count is signed because a lone "/#P" also matches "#P" one place later,
    // which makes it negative.
    const long innerCount = static_cast<long>(q) - static_cast<long>(p) - 2;
    const std::string number = innerCount > 0 ? NumberText(Text.substr(p + 1, innerCount)) : "";
    result.erase(p - 1, q + 3 - p);
    result.insert(p - 1, number);
  }
  if (result.size() > kTextCapacity) result.resize(kTextCapacity);
  return result;
}

TFTalk::TFTalk() : rows_(kTalkFormat), index_(kIdIndexSize) {}

void TFTalk::LoadFromFile(const platform::FileSystem& Files) {
  // Cleared before the load, so a failed one leaves no ids pointing at old rows.
  index_.Clear();
  const auto cleanTag = [this](uint16_t Index, std::span<uint8_t> Record) {
    const std::string text = CleanNumberTag(rows_.Text(Index, TalkOffset::Text));
    const auto field = Record.subspan(TalkOffset::Text, kTextCapacity + 1u);
    // The field is a length byte followed by up to 254 bytes. Zeroing the rest removes the tail of
    // a longer original text.
    field[0] = static_cast<uint8_t>(text.size());
    std::fill(field.begin() + 1, field.end(), 0);
    std::copy(text.begin(), text.end(), field.begin() + 1);
  };
  if (rows_.Load(Files, kTalkFormat.Path, cleanTag) == TTableFile::TLoadResult::Loaded) BuildIdIndex(rows_, index_);
}

}  // namespace gamedb
