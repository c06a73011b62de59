#pragma once
// The pictures of the two automatic-battle settings windows in the general
// archive: both window faces with their row labels and key sockets, the
// information page, the target and row buttons, the comparison, mode and
// tab buttons, the role arrows and the three pseudo-action icons.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> AutoBattlePictures();

}  // namespace mkdata
