#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace mkdata {

// A label the system window's sample picture carries, at its place in the
// window; 12-pixel text in UTF-8.
struct SystemLabel {
  int32_t X = 0, Y = 0;
  const char* Text = "";
};
std::span<const SystemLabel> SystemWindowLabels();

// The system window and the display-switches window: their frames, function
// buttons, small switches, volume bar and check mark.
int WriteSystemWindowPictures(const std::filesystem::path& dataDir);
// The help window's six topics and their explanations (txt\hotkeyt.txt,
// txt\hotkeye.txt).
int WriteHelpTexts(const std::filesystem::path& dataDir);

}  // namespace mkdata
