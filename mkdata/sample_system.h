#pragma once
#include <filesystem>

namespace mkdata {

// The system window and the display-switches window: their frames, function
// buttons, small switches, volume bar and check mark.
int WriteSystemWindowPictures(const std::filesystem::path& dataDir);
// The help window's six topics and their explanations (txt\hotkeyt.txt,
// txt\hotkeye.txt).
int WriteHelpTexts(const std::filesystem::path& dataDir);

}  // namespace mkdata
