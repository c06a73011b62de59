#pragma once
// "Sinfo.txt" of the sample data: the start-up values a player's installation
// keeps beside the program (window or full screen, language, memory); and the
// local announcement page the start-up shows after the agreement.
#include <filesystem>
#include <string>

namespace mkdata {

// The file's text: a window, traditional Chinese, full memory.
std::string SampleStartupSettings();
// The traditional-language announcement page, Big5 HTML.
std::string SampleAnnouncementPage();
// Writes DIR\Sinfo.txt and DIR\index1.html; returns the number of files written.
int WriteSampleStartupSettings(const std::filesystem::path& dataDir);

}  // namespace mkdata
