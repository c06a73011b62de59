#pragma once
// The map frame's pictures in the general archive: the rest of its border,
// the strip under it, its buttons and the sign icons drawn over the map.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> MapFramePictures();
// The pictures that lie loose in the picture folder, found there when the
// archives lack them (the teleporter's window).
std::vector<testkit::ArchiveMember> LooseMapFramePictures();

}  // namespace mkdata
