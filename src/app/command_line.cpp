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
    "  --data DIR          read-only data directory (default ./data)\n"
    "  --user DIR          writable user directory (default $XDG_DATA_HOME/game-client)\n"
    "  --headless          run without a window\n"
    "  --frames N          stop after N frames (default: until the window closes;\n"
    "                      one frame when headless)\n"
    "  --screenshot FILE   headless: write the last frame as a PNG\n"
    "  --scale MODE        integer (default) or smooth\n"
    "  --locale NAME       language to run in, e.g. zh_TW (default: from the environment)\n"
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
    "                      maximum CPU time of a frame and of each frame step group,\n"
    "                      and the peak resident memory\n"
    "  --help              show this text\n";

namespace {

fs::path DefaultUserDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "game-client";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "game-client";
}

}  // namespace

std::optional<Options> ParseCommandLine(int argc, char** argv) {
  Options options;
  options.user = DefaultUserDir();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "game-client: " << arg << " needs a value\n";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frame-stats") {
      options.frameStats = std::make_shared<shell::TFrameStats>();
    } else if (arg == "--data" || arg == "--user" || arg == "--screenshot" || arg == "--locale" || arg == "--frames" ||
               arg == "--scale" || arg == "--server" || arg == "--vote-page" || arg == "--forum-service" ||
               arg == "--official-site" || arg == "--sale-site") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--data") options.data = v;
      if (arg == "--user") options.user = v;
      if (arg == "--screenshot") options.screenshot = v;
      if (arg == "--locale") options.locale = v;
      if (arg == "--frames") {
        char* end = nullptr;
        errno = 0;
        // Digits only: strtoull would take " -1" as the largest number.
        const bool digits =
            *v != '\0' && std::all_of(v, v + std::strlen(v), [](char c) { return c >= '0' && c <= '9'; });
        unsigned long long n = digits ? std::strtoull(v, &end, 10) : 0;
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
      options.parameters.push_back(arg);
    } else {
      std::cerr << "game-client: unknown option '" << arg << "'\n" << kUsage;
      return std::nullopt;
    }
  }
  if (!options.screenshot.empty() && !options.headless) {
    std::cerr << "game-client: --screenshot needs --headless\n";
    return std::nullopt;
  }
  return options;
}

}  // namespace app
