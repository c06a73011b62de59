#pragma once
// The picture database's archives: one list per picture kind, in registration
// order, and the member search that asks the newest archive first so that a
// patch archive overrides the archives registered before it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "media/pictures/archives/picture_archive.h"

namespace media {

class TMrgDataList {
 public:
  // Appends; answers the new position.
  int32_t Add(std::unique_ptr<TQo_MrgData> archive);
  // Opens the archive at path and appends it; -1 when it cannot be opened.
  int32_t AddFile(const platform::FileSystem& files, std::string_view path);
  int32_t AddFile(const platform::FileSystem::FolderReader& folder, std::string_view name);
  // The archive at a position (0 = registered first); RangeFault outside.
  TQo_MrgData& Get(int32_t position) const;
  int32_t Count() const { return static_cast<int32_t>(archives_.size()); }

 private:
  std::vector<std::unique_ptr<TQo_MrgData>> archives_;
};

// The three archive lists the picture database owns.
struct TPictureArchives {
  TMrgDataList BmpArchives;
  TMrgDataList JpgArchives;
  TMrgDataList TgaArchives;

  // The list of a picture kind; RangeFault for a kind other than 0..2.
  TMrgDataList& OfKind(uint8_t kind);
  const TMrgDataList& OfKind(uint8_t kind) const;
};

// Registers the archive file at path by its extension (".BMg", ".JMg", ".TMg",
// letter case ignored). A missing file or another extension writes its log
// line and registers nothing.
void RegisterArchive(TPictureArchives& archives, const platform::FileSystem& files, std::string_view path);
// The same for the archive name of the folder a reader reads (its path is the
// folder's + name).
void RegisterArchive(TPictureArchives& archives, const platform::FileSystem::FolderReader& folder,
                     std::string_view name);

// Reads the member of a picture from the archives of one list, newest first;
// the first that holds it wins. False, stream unchanged, when none does.
// maxBytes and memberSize as for TQo_MrgData::ReadMember.
bool SearchArchives(const TMrgDataList& archives, std::string_view pictureName, std::vector<uint8_t>& stream,
                    size_t maxBytes = SIZE_MAX, uint64_t* memberSize = nullptr);
// The same search over the list of a kind; an absent picture writes its
// " 不存在" log line.
bool FindPictureMember(const TPictureArchives& archives, uint8_t kind, std::string_view pictureName,
                       std::vector<uint8_t>& stream, size_t maxBytes = SIZE_MAX, uint64_t* memberSize = nullptr);

// Codes 1 and 3 look name + ".jpg" up in the first JPEG archive, code 2 name +
// ".bmp" in the first BMP archive, and answer the size field of the directory
// entry stored at the name's position in that archive's sorted name index
// (the member's own size when the directory is stored in name order). 0 when
// the first archive does not hold the name; RangeFault for another code or
// when no archive of the kind is registered.
int32_t FirstArchiveEntrySize(const TPictureArchives& archives, int32_t code, std::string_view pictureName);

}  // namespace media
