#pragma once
// Writing the sample files: every file goes through here so that a run makes
// the folders it needs and a failed write stops the run.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace mkdata {

void SaveFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
void SaveText(const std::filesystem::path& file, std::string_view text);

}  // namespace mkdata
