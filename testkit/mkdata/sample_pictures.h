#pragma once
// The loose pictures of the sample "pic" folder: the start-up picture, the
// loading screen (backdrop, animation strip, progress bar), the mini-map
// pictures and the login background.
#include <filesystem>

namespace mkdata {

// Writes them into DIR\pic; returns the number of files written.
int WriteSamplePictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
