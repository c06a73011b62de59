#pragma once
// The pictures of the fight's side windows: the partner control panel, the
// win/lose condition panel, the result panel, the army retreat buttons and
// the fight skill-choice window, in the general archive.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> FightWindowPictures();

}  // namespace mkdata
