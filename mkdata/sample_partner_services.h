#pragma once
// The pictures of the partner course windows, the revival prayer effect and
// the rebirth and attribute give-back windows.
#include <filesystem>

namespace mkdata {

// The course background as a JPEG archive, the window pictures as a picture
// archive, the course pictures and icons as picture files of the folder.
int WritePartnerServicePictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
