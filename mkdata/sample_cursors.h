#pragma once
// The sample "cursor" folder: one animated pointer file for every file the
// pointer table names, each an arrow of its own colour with its own badge.
#include <filesystem>

namespace mkdata {

// Returns the number of files written.
int WriteSampleCursors(const std::filesystem::path& dataDir);

}  // namespace mkdata
