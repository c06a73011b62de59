// The music centre's track file from untrusted bytes: the track read is the
// number its first line holds, or 1; written, a track reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "housing/music/music_center.h"
#include "scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint32_t kPlayer = 7001;
  platform::FileSystem& files = fuzz::Scratch().Files();
  const std::string path = housing::TrackFilePath(kPlayer);
  files.Delete(path);
  if (!files.WriteAll(path, std::span(data, size))) return 0;
  const int32_t track = housing::ReadTrackFile(files, kPlayer);
  if (!housing::WriteTrackFile(files, kPlayer, track)) return 0;
  if (housing::ReadTrackFile(files, kPlayer) != track) std::abort();
  return 0;
}
