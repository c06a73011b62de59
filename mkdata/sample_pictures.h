#pragma once
// The loose pictures of the sample "pic" folder: the start-up picture, the
// loading screen (backdrop, animation strip, progress bar), the mini-map
// pictures and the login background.
#include <filesystem>
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

// Writes them into DIR\pic; returns the number of files written.
int WriteSamplePictures(const std::filesystem::path& dataDir);

// The pictures the role slots draw with (level digits, gauges, rank icons), in
// the general archive "pic\images.Bmg" beside the effect pictures.
std::vector<testkit::ArchiveMember> SampleGeneralPictures();

}  // namespace mkdata
