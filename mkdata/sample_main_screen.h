#pragma once
// The main screen's pictures: the status panel with its words, digits and
// power fan, the two button bars with their backgrounds and the mastery bar,
// and the forbid mark of the timed-effect strip.
#include <filesystem>
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

// The panel and bar pictures, members of the general archive.
std::vector<testkit::ArchiveMember> SampleMainScreenPictures();
// The forbid mark as a picture file of the data directory's "default" folder.
int WriteMainScreenPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
