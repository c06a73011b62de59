// Picture archives and name lists from untrusted bytes: the directory, every
// member it names and a few names it does not must read without leaving the
// input; the same bytes are also read as a name list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/name_list.h"
#include "media/pictures/archives/picture_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  media::TPictureArchives archives;
  for (uint8_t kind : {media::PictureKindBmp, media::PictureKindJpg}) {
    archives.OfKind(kind).Add(std::make_unique<media::TQo_MrgData>(media::MemorySource(bytes), kind, "fuzz"));
  }
  std::vector<std::string> names = {"", "a", "A", "\xA5\x5C", "\xA4"};
  for (const media::TMrgEntry& entry : archives.BmpArchives.Get(0).Entries()) {
    const std::size_t dot = entry.Name.rfind('.');
    names.push_back(entry.Name.substr(0, dot));
  }
  for (const std::string& name : names) {
    std::vector<uint8_t> stream;
    media::SearchArchives(archives.BmpArchives, name, stream);
    media::SearchArchives(archives.JpgArchives, name, stream);
    for (int32_t code = 1; code <= 3; ++code) media::FirstArchiveEntrySize(archives, code, name);
  }
  media::ParseNameList(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
