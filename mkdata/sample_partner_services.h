#pragma once
// The pictures of the partner course windows, the revival prayer effect and
// the rebirth and attribute give-back windows.
#include <filesystem>

namespace mkdata {

// The words written on the element icons "icon_01".."icon_04" (with the
// status window's pictures), by element: earth, water, fire and wind, as
// the persons' element byte counts them.
inline constexpr const char* kSampleElementWordsUtf8[5] = {"", "地", "水", "火", "風"};

// The course background as a JPEG archive, the window pictures as a picture
// archive, the course pictures and icons as picture files of the folder.
int WritePartnerServicePictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
