#pragma once
// Writing the sample files: every file goes through here so that a run makes
// the folders it needs and a failed write stops the run.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

void SaveFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
void SaveText(const std::filesystem::path& file, std::string_view text);

// An archive entry holds the member's name (with its extension): 23 bytes.
bool FitsPictureArchive(std::string_view memberName);
// A picture archive of the members whose names its entries hold (23 bytes
// with the extension); each longer one lies loose in both skin folders
// ("menu\skins\default", "white"), where the program loads pictures at start.
// The number of loose files written.
int SavePictureArchive(const std::filesystem::path& dataDir, const std::filesystem::path& archive,
                       std::vector<testkit::ArchiveMember> members);

}  // namespace mkdata
