/*
 * Turns the argument list into an Options value and settles the directories the program runs with.
 * The arguments are read once from left to right, and the first fault prints one line on stderr
 * and ends the reading. Checks between options and the default paths come after the loop, so the
 * order of the options doesn't matter to them. The data places are gathered last and the first
 * real directory among them is taken; DescribeDataSearch walks the same list again for the failure
 * text.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "hud/system/system_form.h"
#include "net/messages/items/item_messages.h"
#include "shell/web/forum_service.h"
#include "trade/sale_menu.h"

namespace app {

namespace fs = std::filesystem;

const char* const kUsage =
    "usage: game-client [options] [DISPLAY LANGUAGE MEMORY]\n"
    "  DISPLAY LANGUAGE MEMORY  the three start-up values: display 2 window, other\n"
    "                      full screen; language 1 simplified, other traditional;\n"
    "                      memory 0 full, 1 half, other short (without all three,\n"
    "                      Sinfo.txt of the data directory decides)\n"
    "  --data DIR          read-only data directory (default: $GAME_CLIENT_DATA, else\n"
    "                      the first of $XDG_DATA_DIRS/game-client and ./data found)\n"
    "  --user DIR          writable user directory, the log and the map caches in\n"
    "                      it too (default $XDG_DATA_HOME/game-client, the log\n"
    "                      then in $XDG_STATE_HOME/game-client, the map caches in\n"
    "                      $XDG_CACHE_HOME/game-client)\n"
    "  --headless          run without a window\n"
    "  --frames N          stop after N frames (default: until the window closes;\n"
    "                      one frame when headless)\n"
    "  --screenshot FILE   headless: write the last frame as a PNG\n"
    "  --first-frame-stamp FILE\n"
    "                      headless: once the first frame is shown, write to FILE\n"
    "                      the monotonic clock and the process's CPU time, in\n"
    "                      nanoseconds, on one line\n"
    "  --scale MODE        integer (default) or smooth\n"
    "  --locale NAME       language to run in, e.g. zh_TW (default: from the\n"
    "                      environment)\n"
    "  --server HOST:PORT  game server to use instead of the chosen one; connects at\n"
    "                      start-up and logs the exchange\n"
    "  --vote-page URL     the operator's vote page (http or https), opened in the\n"
    "                      browser when the server asks\n"
    "  --sale-site URL     the web consignment sale's site (http or https), opened in\n"
    "                      the browser from the hand-over window\n"
    "  --forum-service URL the operator's forum web service (http or https); the\n"
    "                      forum window asks it for the latest topics\n"
    "  --official-site URL the operator's web site (http or https), opened in the\n"
    "                      browser by the system window's site button\n"
    "  --frame-stats       at the end, print the frames run, the median, p95 and\n"
    "                      maximum CPU time of a frame and of each frame step group\n"
    "                      (its logic and its drawing apart), and the peak\n"
    "                      resident memory\n"
    "  --version           show the version\n"
    "  --help              show this text\n"
    "Every option that takes a value is also written --opt=value.\n";

#ifndef GAME_VERSION
// Must be a string literal, quotes included, because kVersionLine joins it to its neighbours at
// compile time.
#define GAME_VERSION "unknown"
#endif
const char* const kVersionLine = "game-client " GAME_VERSION "\n";

namespace {

// An XDG base directory: the variable when it holds an absolute path, else
// the default under $HOME.
fs::path XdgHome(const char* variable, const char* underHome) {
  // An unset, empty or relative value falls through to $HOME. With HOME unset or empty too, the
  // path starts at the current directory, as in ./.local/share/game-client.
  const char* xdg = std::getenv(variable);
  if (xdg && *xdg == '/') return fs::path(xdg) / "game-client";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / underHome / "game-client";
}

// The option, else the variable; without either, each $XDG_DATA_DIRS entry
// and then ./data, the first directory among them used.
std::vector<DataPlace> DataPlaces(const std::optional<fs::path>& given) {
  // A place named by the option or by the variable is the only one returned, so a wrong name there
  // is reported and not covered by another directory.
  if (given) return {{*given, "--data"}};
  const char* named = std::getenv(kDataVariable);
  if (named && *named) return {{named, std::string("$") + kDataVariable}};
  std::vector<DataPlace> places;
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  const std::string list = dirs && *dirs ? dirs : "/usr/local/share/:/usr/share/";
  // The loop also runs for the last entry, which has no colon after it. For "/a:/b" (5 characters)
  // the entries start at 0 and 3; the second search finds nothing, min turns that into 5, and the
  // next start, 6, ends the loop.
  for (size_t at = 0; at <= list.size();) {
    const size_t end = std::min(list.find(':', at), list.size());
    const std::string entry = list.substr(at, end - at);
    // Relative entries are ignored, as the base directory rules say.
    if (!entry.empty() && entry[0] == '/') places.push_back({fs::path(entry) / "game-client", "$XDG_DATA_DIRS"});
    at = end + 1;
  }
  // Added without a test, so the list is never empty and its last element can be read by
  // ParseCommandLine.
  places.push_back({"./data", "the current directory"});
  return places;
}

bool IsDirectory(const fs::path& path) {
  // With an error code passed in, a missing or unreadable path answers false and doesn't throw.
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace

std::string DescribeDataSearch(const Options& options) {
  std::string text;
  for (const DataPlace& place : options.dataSearched) {
    text += "  " + place.Path.string() + " (" + place.From + "): ";
    // Existence is tested first: when no place is a directory, options.data still equals the last
    // one, which must read as missing and not as used.
    text += !IsDirectory(place.Path) ? "no such directory" : place.Path == options.data ? "used" : "not used";
    text += "\n";
  }
  return text;
}

std::optional<Options> ParseCommandLine(int argc, char** argv) {
  Options options;
  std::optional<fs::path> data;
  // Tells a given --user from the default, since the path alone can't: --user= gives an empty path
  // and still counts as given.
  bool userGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // "--opt=value" reads as "--opt value".
    std::optional<std::string> joined;
    // Only arguments beginning with two dashes are split, so a start-up value holding "=" stays
    // whole. The first "=" splits: --user=/x=y gives --user and /x=y.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      joined = arg.substr(eq + 1);
      arg.resize(eq);
    }
    // Taking the next argument moves i, so the loop doesn't read it again as an option. The
    // pointer may lead into joined, which lives for one turn of the loop; a value kept longer has
    // to be copied, as the assignments below do.
    auto value = [&]() -> const char* {
      if (joined) return joined->c_str();
      if (i + 1 >= argc) {
        std::cerr << "game-client: " << arg << " needs a value\n";
        return nullptr;
      }
      return argv[++i];
    };
    const bool flag =
        arg == "--help" || arg == "-h" || arg == "--version" || arg == "--headless" || arg == "--frame-stats";
    if (flag && joined) {
      std::cerr << "game-client: " << arg << " takes no value\n";
      return std::nullopt;
    }
    // Help and version are only noted: reading goes on, and a fault later on the line still
    // returns nullopt.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frame-stats") {
      options.frameStats = std::make_shared<shell::TFrameStats>();
    } else if (arg == "--data" || arg == "--user" || arg == "--screenshot" || arg == "--first-frame-stamp" ||
               arg == "--locale" || arg == "--frames" || arg == "--scale" || arg == "--server" ||
               arg == "--vote-page" || arg == "--forum-service" || arg == "--official-site" || arg == "--sale-site") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--data") data = v;
      // The comma joins both assignments under the one if; as two statements the second would run
      // for other options too.
      if (arg == "--user") options.user = v, userGiven = true;
      if (arg == "--screenshot") options.screenshot = v;
      if (arg == "--first-frame-stamp") options.firstFrameStamp = v;
      if (arg == "--locale") options.locale = v;
      if (arg == "--frames") {
        char* end = nullptr;
        // strtoull reports a number too large only through errno and doesn't clear it on success,
        // so an old error would otherwise refuse a good number.
        errno = 0;
        // Digits only: strtoull would take " -1" as the largest number.
        const bool digits =
            *v != '\0' && std::all_of(v, v + std::strlen(v), [](char c) { return c >= '0' && c <= '9'; });
        unsigned long long n = digits ? std::strtoull(v, &end, 10) : 0;
        // digits is tested first because end is still null when strtoull wasn't called. "12a"
        // fails on digits, and a row of thirty nines fails on errno.
        if (!digits || *end != '\0' || errno != 0) {
          std::cerr << "game-client: --frames wants a whole number, not '" << v << "'\n";
          return std::nullopt;
        }
        options.frames = n;
      }
      if (arg == "--server") {
        options.server = shell::ParseEndpoint(v);
        if (!options.server) {
          std::cerr << "game-client: --server wants HOST:PORT, not '" << v << "'\n";
          return std::nullopt;
        }
      }
      // The options naming a web address, each checked by its owner; the
      // site and the forum also refuse an empty one.
      struct WebOption {
        const char* Name;
        bool (*Set)(const char*);
        bool RefusesEmpty;
      };
      static const WebOption kWebOptions[] = {
          {"--vote-page", [](const char* a) { return net::SetVotePage(a); }, false},
          {"--official-site", [](const char* a) { return hud::SetOfficialSite(a); }, true},
          {"--sale-site", [](const char* a) { return trade::SetSaleSite(a); }, false},
          {"--forum-service", [](const char* a) { return shell::SetForumService(a); }, true},
      };
      for (const WebOption& web : kWebOptions) {
        // Goes on to the next row when this one is another option or when its setter took the
        // value. An empty value for a row that refuses it fails before the setter is called. A
        // setter acts at once, so a fault later on the line doesn't undo it.
        if (arg != web.Name || ((*v || !web.RefusesEmpty) && web.Set(v))) continue;
        std::cerr << "game-client: " << web.Name << " wants an http or https address, not '" << v << "'\n";
        return std::nullopt;
      }
      if (arg == "--scale") {
        if (std::strcmp(v, "integer") == 0) {
          options.scale = platform::ScaleMode::Integer;
        } else if (std::strcmp(v, "smooth") == 0) {
          options.scale = platform::ScaleMode::Smooth;
        } else {
          std::cerr << "game-client: --scale is integer or smooth\n";
          return std::nullopt;
        }
      }
    } else if (arg.rfind("--", 0) != 0) {
      // Their number and contents aren't checked here; they are kept in the order given.
      options.parameters.push_back(arg);
    } else {
      std::cerr << "game-client: unknown option '" << arg << "' (--help lists them)\n";
      return std::nullopt;
    }
  }
  // Tested after the loop so that --headless may stand before or after --screenshot.
  if (!options.screenshot.empty() && !options.headless) {
    std::cerr << "game-client: --screenshot needs --headless\n";
    return std::nullopt;
  }
  if (!options.firstFrameStamp.empty() && !options.headless) {
    std::cerr << "game-client: --first-frame-stamp needs --headless\n";
    return std::nullopt;
  }
  if (!userGiven) options.user = XdgHome("XDG_DATA_HOME", ".local/share");
  options.log = (userGiven ? options.user : XdgHome("XDG_STATE_HOME", ".local/state")) / "game-client.log";
  if (!userGiven) options.cache = XdgHome("XDG_CACHE_HOME", ".cache");
  options.dataSearched = DataPlaces(data);
  // Stands when no place is a directory: the parse still succeeds, with a data path that doesn't
  // exist, and dataSearched tells the caller what was tried.
  options.data = options.dataSearched.back().Path;
  for (const DataPlace& place : options.dataSearched) {
    if (!IsDirectory(place.Path)) continue;
    options.data = place.Path;
    break;
  }
  return options;
}

}  // namespace app
