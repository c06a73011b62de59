#pragma once
// The pictures of the timed-effect strip and the small partner panel in the
// general archive: the exit and entry buttons, the bonus and mercenary icons,
// four of the fight buttons (the first is the battle bar's third), the
// quick-finish button, and the panel's captions and gauge fills (its frames
// are the battle bar's); and the forbid mark of the data folder's default
// pictures.
#include <filesystem>
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> EffectStripPictures();

}  // namespace mkdata
