#pragma once
// The fight command bar's pictures: the command buttons (normal and dimmed
// faces), the portrait frame and its gauges, the automatic-mode label, the
// two automatic-mode menus and their buttons, and the small icons.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> BattleBarPictures();

}  // namespace mkdata
