#pragma once
// The pictures and sound of walking in a fight: the sixteen arrow pictures
// of the move path preview, the emotion pictures "E1".."E3" and the pickup
// sound sound\SEB0304.wav.
#include <filesystem>
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

// Members of the general picture archive.
std::vector<testkit::ArchiveMember> WalkPictures();
// Writes DIR\sound\SEB0304.wav; the number of files written.
int WriteSampleWalkSounds(const std::filesystem::path& dataDir);

}  // namespace mkdata
