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

// A place the data directory was looked for, and what named it.
struct DataPlace {
  std::filesystem::path Path;
  std::string From;
};

struct Options {
  // The data directory used: the first of dataSearched that is a directory,
  // else the last of them.
  std::filesystem::path data;
  std::vector<DataPlace> dataSearched;
  std::filesystem::path user;
  // The log file: in the user directory when --user names one, else in
  // $XDG_STATE_HOME/game-client.
  std::filesystem::path log;
  // The map caches' root: $XDG_CACHE_HOME/game-client, or empty (the caches
  // stay in the user directory) when --user names one.
  std::filesystem::path cache;
  bool headless = false;
  uint64_t frames = 0;
  std::filesystem::path screenshot;
  // Set by --first-frame-stamp: where the moment the first frame was shown is
  // written, for timing the start without its end.
  std::filesystem::path firstFrameStamp;
  platform::ScaleMode scale = platform::ScaleMode::Integer;
  std::optional<std::string> locale;
  std::optional<shell::Endpoint> server;
  // The program's own three parameters (display, language, memory).
  std::vector<std::string> parameters;
  bool help = false;
  bool version = false;
  // Set by --frame-stats: the run measures its frames and reports at the end.
  std::shared_ptr<shell::TFrameStats> frameStats;
};

extern const char* const kUsage;
// "game-client VERSION", one line.
extern const char* const kVersionLine;
// The environment variable that names the data directory.
inline constexpr const char* kDataVariable = "GAME_CLIENT_DATA";

// The options of the command line; nullopt, after one line on stderr naming
// the fault, when it is wrong. Some options set the program's addresses
// (the vote page, the sites, the forum service) as they are read.
// Every option taking a value is also read as --opt=value.
std::optional<Options> ParseCommandLine(int argc, char** argv);

// The places searched for the data, one per line, each with what named it and
// whether it is a directory; for the failure said on stderr.
std::string DescribeDataSearch(const Options& options);

}  // namespace app
