#pragma once
// The program's command line: its options and their reading.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/display.h"
#include "shell/connection/game_connection.h"
#include "shell/frame/frame_stats.h"

namespace app {

struct Options {
  std::filesystem::path data = "data";
  std::filesystem::path user;
  bool headless = false;
  uint64_t frames = 0;
  std::filesystem::path screenshot;
  platform::ScaleMode scale = platform::ScaleMode::Integer;
  std::optional<std::string> locale;
  std::optional<shell::Endpoint> server;
  // The program's own three parameters (display, language, memory).
  std::vector<std::string> parameters;
  bool help = false;
  // Set by --frame-stats: the run measures its frames and reports at the end.
  std::shared_ptr<shell::TFrameStats> frameStats;
};

extern const char* const kUsage;

// The options of the command line; nullopt, after one line on stderr naming
// the fault, when it is wrong. Some options set the program's addresses
// (the vote page, the sites, the forum service) as they are read.
std::optional<Options> ParseCommandLine(int argc, char** argv);

}  // namespace app
