#pragma once
// Case-insensitive look-ups of names in folders. A folder's listing is kept
// once read and checked against the folder's change time on each look-up, so
// a path resolved over and over (every read looks in the user root first)
// costs one stat instead of a directory scan.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace platform {

// Case folding for matching names: only single-byte letters fold; the bytes of
// a double-byte character are kept, since two characters can differ only in the
// case of their trail byte.
std::string FoldName(std::string_view name);
// The same into `out` (name.size() bytes; may be name's own): its size.
std::size_t FoldNameInto(std::string_view name, char* out);
// Eight bytes of a name, each below 0x80, with their letters folded: no sum
// carries into the next byte.
inline uint64_t FoldNameWord(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  const uint64_t atLeastA = (w + (0x80 - 'A') * kOnes) & kHigh;
  const uint64_t aboveZ = (w + (0x80 - 'Z' - 1) * kOnes) & kHigh;
  return w | (atLeastA & ~aboveZ) >> 2;
}

// The first name (in name order) of `dir` whose FoldName equals `folded`;
// nullopt when there is none or the folder cannot be read.
std::optional<std::string> FindFoldedName(const std::filesystem::path& dir, const std::string& folded);

// A folder's names as listed once.
class FolderNames {
 public:
  // The entry `name` names: itself when present, else the first
  // case-insensitive match in name order; nullopt when none.
  std::optional<std::string> Match(const std::string& name) const;

  std::map<std::string, std::string> Folded;  // folded -> first name in name order
  // The names that fold like an earlier one in name order.
  std::unordered_set<std::string> LaterSpellings;
};

// The listing of `dir` (a native path), checked as every look-up checks it;
// null when the folder cannot be listed. A reader of many files of one folder
// asks it once.
std::shared_ptr<const FolderNames> ListFolder(const std::string& dir);

// The entry of `dir` that `name` names: itself when present, else the first
// case-insensitive match in name order, else an empty answer; nullopt when the
// folder cannot be listed. `dir` is a native path.
std::optional<std::optional<std::string>> MatchListedName(const std::string& dir, const std::string& name);

// Every name of `dir` under its folded form (of names that fold alike, the
// first in name order); null when the folder cannot be listed. `dir` is a
// native path.
std::shared_ptr<const std::map<std::string, std::string>> ListedNames(const std::string& dir);

}  // namespace platform
