#pragma once
// The effect pictures of the sample "pic" folder, in the archive "images.Bmg"
// and named in the lists "1.bls" and "2.bls": rain, leaves, snow, stars,
// clouds, the shadow and burst of a thrown object, a digit strip and the red
// letter strips of the big words.
#include <filesystem>
#include <string>
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

// The archive's members (name with ".bmp", BMP bytes), also used by effectshot.
std::vector<testkit::ArchiveMember> SampleEffectPictures();

// Writes them into DIR\pic; returns the number of files written.
int WriteSampleEffects(const std::filesystem::path& dataDir);

}  // namespace mkdata
