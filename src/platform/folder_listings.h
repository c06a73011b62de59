#pragma once
// Case-insensitive look-ups of names in folders. A folder's listing is kept
// once read and checked against the folder's change time on each look-up, so
// a path resolved over and over (every read looks in the user root first)
// costs one stat instead of a directory scan.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Case folding for matching names: only single-byte letters fold; the bytes of
// a double-byte character are kept, since two characters can differ only in the
// case of their trail byte.
std::string FoldName(std::string_view name);

// The first name (in name order) of `dir` whose FoldName equals `folded`;
// nullopt when there is none or the folder cannot be read.
std::optional<std::string> FindFoldedName(const std::filesystem::path& dir, const std::string& folded);

// The entry of `dir` that `name` names: itself when present, else the first
// case-insensitive match in name order, else an empty answer; nullopt when the
// folder cannot be listed. `dir` is a native path.
std::optional<std::optional<std::string>> MatchListedName(const std::string& dir, const std::string& name);

}  // namespace platform
