#pragma once
// "Sinfo.txt" of the sample data: the start-up values a player's installation
// keeps beside the program (window or full screen, language, memory).
#include <filesystem>
#include <string>

namespace mkdata {

// The file's text: a window, traditional Chinese, full memory.
std::string SampleStartupSettings();
// Writes DIR\Sinfo.txt; returns the number of files written.
int WriteSampleStartupSettings(const std::filesystem::path& dataDir);

}  // namespace mkdata
