#pragma once
// The pictures of the item widgets and the storeroom windows: the red and
// yellow count digits, the question mark, the stall sign's plate, the
// warehouse and 5 x 5 container windows with their icon, and the frames
// around items of several cells ("<w>x<h>Grid").
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> SampleItemPictures();

}  // namespace mkdata
