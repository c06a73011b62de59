#pragma once
// Name-list files: line 1 any text, line 2 a decimal integer (both unused),
// then one picture name per line, without extension. The picture database
// registers every name of a list from its archives at start-up.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace media {

struct TPictureArchives;

// ".BLs" 0, ".JLs" 1, ".TLs" 2, letter case ignored; nullopt for any other.
std::optional<uint8_t> NameListKindOf(std::string_view path);

// The names of a list's text (lines 3 and after; each whole line is a name).
// A line 2 that is missing or not an integer ends the list before its names.
std::vector<std::string> ParseNameList(std::string_view text);

struct TNameList {
  uint8_t Kind = 0;
  std::vector<std::string> Names;
};

// The list file at a program path; a missing file writes path + " 不存在", an
// unknown extension its own line, and both answer nullopt.
std::optional<TNameList> ReadNameList(const platform::FileSystem& files, std::string_view path);

// What the picture database does with the names of a list.
class IPictureNameRegistry {
 public:
  virtual ~IPictureNameRegistry() = default;
  // True when the picture is loaded already, so its archives are not read.
  virtual bool IsLoaded(uint8_t kind, const std::string& name) = 0;
  // The member found for a name, read from the newest archive holding it.
  virtual void AddMember(uint8_t kind, const std::string& name, const std::vector<uint8_t>& member) = 0;
  // A registry that needs only a member's first headBytes of a kind gets
  // those and the member's whole size, through AddMemberHead, instead.
  virtual size_t HeadBytes(uint8_t /*kind*/) { return 0; }
  virtual void AddMemberHead(uint8_t /*kind*/, const std::string& /*name*/, std::span<const uint8_t> /*head*/,
                             uint64_t /*size*/) {}
};

// Every name of the list file in order: skipped when loaded, else searched in
// the archives of the list's kind (" 不存在" when absent) and handed over.
void RegisterNameList(const TPictureArchives& archives, const platform::FileSystem& files, std::string_view path,
                      IPictureNameRegistry& registry);

}  // namespace media
