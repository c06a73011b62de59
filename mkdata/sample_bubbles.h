#pragma once
// The speech bubble's nine-part skin "Bubble_Form" and the thirty emote
// icons "icon_expre_1".."icon_expre_30" (two 16 x 16 frames one under the
// other), in the general archive.
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> BubblePictures();

}  // namespace mkdata
