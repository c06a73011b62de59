/*
 * Reads the server list text into numbered groups of names and addresses, and fills a table from
 * numbers to names on the way. ParseServerList splits the text, finds the header of each group,
 * and then reads the lines below it. Colour marks stay in the list's server names but are cut from
 * the table's, so lookups by name use the plain text. Text is scanned with Big5 in mind, since the
 * second byte of a character can look like punctuation.
 */
#include "shell/login/server_list.h"

#include <charconv>

#include "base/big5_gb.h"

namespace shell {
namespace {

// The lines are views into text, which must outlive them. A final line break yields one more,
// empty line, and empty text yields a single empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole decimal number, else 0.
int32_t NumberOrZero(std::string_view s) {
  s = TrimBlanks(s);
  int32_t value = 0;
  // The whole trimmed text must be a number: "12a", "+5", an empty string and a value too large
  // for 32 bits all give 0.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}

// A line shaped like a header: its third byte is "[". The first two bytes are
// then single-byte characters, so the "[" is a character of its own.
bool HeaderShaped(std::string_view line) { return line.size() >= 3 && line[2] == '['; }

// The group number of a header line, or 0 when the line is none.
int32_t HeaderNumber(std::string_view line) {
  if (!HeaderShaped(line) || !IsDigit(line[0]) || !IsDigit(line[1])) return 0;
  const int32_t n = (line[0] - '0') * 10 + (line[1] - '0');
  return n >= kFirstServerGroup && n <= kLastServerGroup ? n : 0;
}

// The first "]" that is a character of its own: Big5 trail bytes can be 0x5D.
size_t FindCloseBracket(std::string_view s, size_t from) {
  for (size_t i = from; i < s.size();) {
    const auto b = static_cast<uint8_t>(s[i]);
    if (b > 0x80) {
      // Skips lead and trail byte together. A lead byte at the very end takes i past the size,
      // which the loop condition ends.
      i += 2;
      continue;
    }
    if (s[i] == ']') return i;
    ++i;
  }
  return std::string_view::npos;
}

bool IsMarkLetter(char c) { return c == 'B' || c == 'G' || c == 'R'; }

std::string Convert(std::string_view name, bool simplified) {
  return simplified ? base::GbToBig5(name) : std::string(name);
}

void ReadHeader(std::string_view line, bool simplified, TServerGroup& group) {
  const size_t close = FindCloseBracket(line, 3);
  std::string_view rest;
  if (close == std::string_view::npos) {
    // Malformed: the name stops two characters before the end.
    const size_t end = line.size() >= 5 ? line.size() - 2 : 3;
    group.Name = Convert(line.substr(3, end - 3), simplified);
  } else {
    group.Name = Convert(line.substr(3, close - 3), simplified);
    rest = line.substr(close + 1);
  }
  // The mark is optional and comes before the base number: "01[Name]<R>12" gives the name "Name",
  // colour R and Base 12.
  if (rest.size() >= 3 && rest[0] == '<' && IsMarkLetter(rest[1]) && rest[2] == '>') {
    group.Colour = rest[1];
    rest.remove_prefix(3);
  }
  group.Base = NumberOrZero(rest);
}

// One "name*address" line; false when it is no server line.
bool ReadServerLine(std::string_view line, bool simplified, std::string& name, std::string& address) {
  if (line.size() < 3) return false;
  const size_t star = line.find('*');  // 0x2A is never a Big5 trail byte
  if (star == std::string_view::npos || star + 1 == line.size()) return false;
  // A line starting with the star still counts as a server and gets the placeholder name.
  name = star == 0 ? std::string(kNoServerName) : Convert(line.substr(0, star), simplified);
  address = std::string(TrimBlanks(line.substr(star + 1)));
  return true;
}

}  // namespace

std::vector<int32_t> TServerList::Order() const {
  std::vector<int32_t> order;
  for (int32_t g = kFirstServerGroup; g <= kLastServerGroup; ++g)
    if (Groups[g].Present) order.push_back(g);
  return order;
}

int32_t TServerList::ServerCount(int32_t group) const {
  if (group < kFirstServerGroup || group > kLastServerGroup) return 0;
  return static_cast<int32_t>(Groups[group].Names.size());
}

// Only a mark at the very end is split off: "Abc<G>" gives "Abc" and 'G'. Without one the whole
// name comes back with mark 0, which ColourOfMark turns into white.
TColouredName SplitColourMark(std::string_view name) {
  const size_t n = name.size();
  if (n >= 3 && name[n - 3] == '<' && IsMarkLetter(name[n - 2]) && name[n - 1] == '>')
    return {std::string(name.substr(0, n - 3)), name[n - 2]};
  return {std::string(name), 0};
}

// TColor holds red in its low byte and blue in its high one, the reverse of the usual RGB
// notation.
TColor ColourOfMark(char mark) {
  switch (mark) {
    case 'B':
      return 0xFF0000;
    case 'G':
      return 0x008000;
    case 'R':
      return 0x0000FF;
    default:
      return 0xFFFFFF;
  }
}

void TServerNameTable::Register(int64_t number, const std::string& name) {
  // The number arrives in 64 bits, so a large product is rejected here before it is narrowed.
  // Registering a number again replaces its name.
  if (number < 1 || number > kLastServerNumber) return;
  names_[static_cast<int32_t>(number)] = name;
}

const std::string& TServerNameTable::NameOf(int32_t number) const {
  // A static empty string, so that a reference can be returned for an unknown number as well.
  static const std::string kNone;
  const auto it = names_.find(number);
  return it == names_.end() ? kNone : it->second;
}

int32_t TServerNameTable::FindNumber(std::string_view name) const {
  // Every number without a name holds the empty one.
  if (name.empty()) {
    // Searched from the top, so an empty name finds the highest number without a name, and 0 when
    // all are named.
    for (int32_t n = kLastServerNumber; n >= 1; --n)
      if (NameOf(n).empty()) return n;
    return 0;
  }
  // Goes from the highest number down: if two numbers share a name, the higher one is returned.
  for (auto it = names_.rbegin(); it != names_.rend(); ++it)
    if (it->second == name) return it->first;
  return 0;
}

void TServerNameTable::Clear() { names_.clear(); }

TServerTables& ServerTables() {
  static TServerTables tables;
  return tables;
}

void StoreServerStatus(uint32_t number, uint8_t status) {
  // Numbers beyond the table are ignored; being unsigned, the number needs no lower check.
  if (number <= static_cast<uint32_t>(kLastServerNumber)) ServerTables().Status[number] = status;
}

TServerList ParseServerList(std::string_view text, bool simplified, TServerNameTable& names) {
  names.Clear();
  const std::vector<std::string_view> lines = SplitLines(text);
  std::array<size_t, kServerGroupSlots> headerLine{};
  std::array<bool, kServerGroupSlots> found{};
  for (size_t i = 0; i < lines.size(); ++i) {
    // Headers are collected first, so groups may stand in any order in the text and are still read
    // by ascending number.
    if (const int32_t g = HeaderNumber(lines[i])) {
      headerLine[g] = i;  // a later header of the same number wins
      found[g] = true;
    }
  }
  TServerList list;
  for (int32_t g = kFirstServerGroup; g <= kLastServerGroup; ++g) {
    if (!found[g]) continue;
    TServerGroup& group = list.Groups[g];
    group.Present = true;
    ReadHeader(lines[headerLine[g]], simplified, group);
    names.Register(g, group.Name);
    const size_t first = headerLine[g] + 1;
    // The limit counts text lines, not servers, so blank or unreadable lines use it up too.
    // Reading also stops at the next header-shaped line, even one whose group number is not
    // accepted.
    const size_t last = std::min(lines.size(), first + kServerLinesPerGroup);
    for (size_t i = first; i < last && !HeaderShaped(lines[i]); ++i) {
      std::string name, address;
      if (!ReadServerLine(lines[i], simplified, name, address)) continue;
      // Counts accepted servers only, so a skipped line leaves no gap: with Base 12 the first
      // server is 1201 and the third 1203. The sum is done in 64 bits because Base can be any
      // 32-bit number.
      const int64_t number = int64_t{group.Base} * 100 + static_cast<int64_t>(group.Names.size()) + 1;
      names.Register(number, SplitColourMark(name).Text);
      // The name is moved away here, so it has to be registered first. Names and Addresses grow
      // together, and one index serves both.
      group.Names.push_back(std::move(name));
      group.Addresses.push_back(std::move(address));
    }
  }
  return list;
}

}  // namespace shell
