#pragma once
#include <filesystem>

namespace mkdata {

// Writes the static game tables into DIR\Data: every table the program loads
// at start-up, with the rows a first look at the client needs (one scene, the
// home template). Returns the number of files written.
int WriteSampleTables(const std::filesystem::path& dataDir);

}  // namespace mkdata
