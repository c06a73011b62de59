#pragma once
// The interface skins of the sample data: "menu\skins\default\" and
// "menu\skins\white\" hold the same pictures (windows, panels, buttons, the
// login screens' parts) in two colourings, and "menu\skins\Skins.Flst" lists
// both with their text colours.
#include <filesystem>

namespace mkdata {

// Returns the number of files written.
int WriteSampleSkins(const std::filesystem::path& dataDir);

}  // namespace mkdata
