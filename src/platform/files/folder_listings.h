#pragma once
// Case-insensitive look-ups of names in folders. A folder's listing is kept
// once read and checked against the folder's change time on each look-up, so
// a path resolved over and over (every read looks in the user root first)
// costs one stat instead of a directory scan.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A folder's names as listed once: every name and its folded form in one
// block, sorted by folded form, so that a folder of a thousand pictures costs
// a few allocations instead of three a name.
class FolderNames {
 public:
  struct TName {
    std::string_view Folded, Name;
  };

  // Built from the folder's names in any order, each ended by a 0 byte.
  explicit FolderNames(std::string names);
  FolderNames(const FolderNames&) = delete;
  FolderNames& operator=(const FolderNames&) = delete;

  // The entry `name` names: itself when present, else the first
  // case-insensitive match in name order; nullopt when none.
  std::optional<std::string> Match(std::string_view name) const;
  // The first name in name order whose folded form is `folded`.
  std::optional<std::string_view> Find(std::string_view folded) const;
  // One name a folded form (the first in name order), in folded order.
  const std::vector<TName>& Names() const { return names_; }

 private:
  std::string text_;
  std::vector<TName> names_;
  // The names that fold like an earlier one in name order, sorted.
  std::vector<std::string_view> laterSpellings_;
};

// The listing of `dir` (a native path), checked as every look-up checks it;
// null when the folder cannot be listed. A reader of many files of one folder
// asks it once.
std::shared_ptr<const FolderNames> ListFolder(const std::string& dir);

// The entry of `dir` that `name` names: itself when present, else the first
// case-insensitive match in name order, else an empty answer; nullopt when the
// folder cannot be listed. `dir` is a native path.
std::optional<std::optional<std::string>> MatchListedName(const std::string& dir, const std::string& name);

}  // namespace platform
