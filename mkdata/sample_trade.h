#pragma once
// The pictures of the trade window, the business menu and its gold drop, the
// own item stall's set-up window with its six signs, and the stored-value
// card, written into both skins.
#include <filesystem>

namespace mkdata {

int WriteTradePictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
