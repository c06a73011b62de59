#pragma once
// The hot-key bar's pictures in the general archive: its three layouts, the
// page arrows and the page numbers.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> HotKeyPictures();

}  // namespace mkdata
