#pragma once
// The pictures of the item and skill boxes, the status and camp windows and
// the top-100 windows: their frames, tabs, buttons, bars, stars, element
// icons and the skills' range pictures.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

// Members of the general archive.
std::vector<testkit::ArchiveMember> SampleInfoWindowPictures();

}  // namespace mkdata
