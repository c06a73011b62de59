#pragma once
// A picture archive: many whole picture files behind a directory at the start
// of the file. The file stays open for the life of the archive, so reading a
// member is one seek and one read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "media/pictures/archives/byte_source.h"

namespace media {

// Picture kinds, one byte wherever stored or passed.
inline constexpr uint8_t PictureKindBmp = 0;
inline constexpr uint8_t PictureKindJpg = 1;
inline constexpr uint8_t PictureKindTga = 2;

// ".bMg" 0, ".jMg" 1, ".TMg" 2, letter case ignored; nullopt for any other.
std::optional<uint8_t> ArchiveKindOf(std::string_view path);
// ".bmp", ".jpg" or ".tga": what a member name adds to its picture name.
std::string_view MemberExtension(uint8_t kind);

inline constexpr uint32_t MrgEntryBytes = 32;
inline constexpr uint8_t MrgNameMax = 23;

// One directory entry as stored. An entry whose name length passes
// MrgNameMax has an empty Name and is never indexed.
struct TMrgEntry {
  uint8_t NameLength = 0;
  std::string Name;
  uint32_t Offset = 0;
  uint32_t Size = 0;
};

class TQo_MrgData {
 public:
  // Reads the count and the directory. A directory that runs past the end of
  // the source keeps the entries that fit whole (and says so in the log).
  TQo_MrgData(std::unique_ptr<ByteSource> source, uint8_t kind, std::string_view label = "picture archive");
  // The archive at a program path, its kind taken from the extension (0 for an
  // unknown one); nullptr when the file cannot be opened.
  static std::unique_ptr<TQo_MrgData> Create(const platform::FileSystem& files, std::string_view path);
  // The same for an archive of the folder a reader reads.
  static std::unique_ptr<TQo_MrgData> Create(const platform::FileSystem::FolderReader& folder, std::string_view name);

  // Reads the member pictureName + the kind's extension into stream (resized to
  // the member's size). False, stream unchanged, when the name is not indexed
  // or the member does not lie wholly inside the file. With maxBytes only the
  // member's first bytes are read and memberSize takes its whole size.
  bool ReadMember(std::string_view pictureName, std::vector<uint8_t>& stream, size_t maxBytes = SIZE_MAX,
                  uint64_t* memberSize = nullptr);

  // Position of a member name (extension included) in the sorted name index,
  // -1 when absent.
  int32_t IndexOfMember(std::string_view memberName) const;
  // The same for a name folded already (FoldNameCase), for a search that asks
  // many archives with one name.
  int32_t IndexOfFolded(std::string_view foldedMember) const;
  // ReadMember for a member name folded already, extension included.
  bool ReadFoldedMember(std::string_view foldedMember, std::vector<uint8_t>& stream, size_t maxBytes = SIZE_MAX,
                        uint64_t* memberSize = nullptr);

  // The hash MayHold takes, of a member name folded already: made once for a
  // search that asks many archives for one name.
  static uint64_t NameHash(std::string_view foldedMember);
  // False only when no member has the name of that hash; a search of the
  // newest archives first asks each of them for names most do not hold.
  bool MayHold(uint64_t nameHash) const;

  uint8_t Kind() const { return kind_; }
  const std::vector<TMrgEntry>& Entries() const { return entries_; }

 private:
  struct IndexEntry {
    std::string FoldedName;
    int32_t Entry;
  };

  void ReadDirectory(std::string_view label);
  void BuildIndex();

  std::vector<IndexEntry> index_;  // sorted by FoldedName, one per name
  // Two bits per name, 16 bits per name in all; empty (every name may be
  // held) for an archive too large to be worth it.
  std::vector<uint64_t> nameBits_;
  std::unique_ptr<ByteSource> source_;
  std::vector<TMrgEntry> entries_;
  uint8_t kind_;
};

}  // namespace media
