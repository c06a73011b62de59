#pragma once
// The pictures of the remote controller's window in the general archive: its
// face with the labels of its boxes, bars and editors, the stop and
// advanced-settings buttons, the percentage bars' rail and thumb, and the
// chat input bar's remote-controller icon.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> AutoPlayPictures();

}  // namespace mkdata
