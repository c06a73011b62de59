// demo-server [--port N] [--status-port M] [--data DIR] [--fight-after S]
//             [--crowd N] [--forum-port P] [--minigame ID]
//             [--staff-account gm|developer] [--scenario NAME]...
//             | --list | --help | --version
// The demo conversation of the loopback test server for every client that
// connects to 127.0.0.1:N, and the load records on 127.0.0.1:M. Without
// scenarios the world stays calm: nothing opens until the player acts there
// (the town's people, utensils and doors, the main screen's buttons, the
// second player's menu), and fight 1 starts when the debug panel asks for
// it, or S seconds after the world's last message. The fight answers every
// round from the player's commands (testkit::DemoFight), and comes again
// each time it is asked for after one has ended. After the first the skill
// tree window opens and a skill is offered for study; fight 2 starts once
// the remote controller's Start has come. The role entered is the one made
// on the creation pages.
// Each --scenario switches on one row of the scenarios table
// (demo/demo_scenarios.cpp; --list prints it); `all` switches on every row
// meant for a look at everything, and the fight after 5 seconds unless
// --fight-after says otherwise.
// With --minigame ID the mini-game of that id starts after the world (30 the
// quiz contest, 31 the watermelon event, each in its own scene). With
// --forum-port the forum's web service answers on 127.0.0.1:P with twelve
// topics, a little late as a real one would. With --data the doors of DIR's
// exits table move the role between scenes when its walk ends in one. For
// measuring the program, --crowd N puts N other players (up to 500) around
// the entry point who walk, greet, wear mixed items and ride. With
// --staff-account the demo account is a staff one (VZ0150, a game master, or
// VZ0005, a developer). It stops on SIGINT or SIGTERM, and by itself after
// kLifetime. Logs to stderr.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_activity.h"
#include "demo/demo_crowd.h"
#include "demo/demo_scenarios.h"
#include "demo/login_scripts.h"
#include "port_relay.h"
#include "testkit/http_responder.h"
#include "testkit/scene_doors.h"

namespace {

constexpr uint16_t kDefaultGamePort = 6414;
constexpr uint16_t kDefaultStatusPort = 6416;
constexpr auto kLifetime = std::chrono::hours(2);
// A conversation lasts as long as the server: a player touring the whole
// town takes longer than half an hour, and a client that goes closes it.
constexpr uint32_t kConversationMs = std::chrono::duration_cast<std::chrono::milliseconds>(kLifetime).count();
constexpr int kPumpMs = 5;
// The forum's web service answers this late.
constexpr uint32_t kForumDelayMs = 400;

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

std::optional<uint16_t> ParsePort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

struct Options {
  uint16_t GamePort = kDefaultGamePort;
  uint16_t StatusPort = kDefaultStatusPort;
  testkit::DemoOptions Demo;
};

constexpr uint32_t kMaxFightDelaySeconds = 3600;
// The 29 games, then the two contests' demo ids.
constexpr uint16_t kMaxMiniGameId = 31;

// The `all` scenario without --fight-after starts the fight this long after the world.
constexpr uint32_t kDemoAllFightSeconds = 5;
constexpr std::string_view kAllScenarios = "all";

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--scenario" && i + 1 < argc) {
      const std::string_view name = argv[++i];
      if (name == kAllScenarios) {
        all = true;
        continue;
      }
      const testkit::DemoScenario* row = testkit::FindDemoScenario(name);
      if (!row) {
        std::cerr << "demo-server: no scenario \"" << name << "\" (--list names them)\n";
        return std::nullopt;
      }
      options.Demo.*(row->Field) = true;
      continue;
    }
    if (arg == "--fight-after" && i + 1 < argc) {
      const std::optional<uint16_t> seconds = ParsePort(argv[++i]);
      if (!seconds || *seconds > kMaxFightDelaySeconds) return std::nullopt;
      options.Demo.FightAfterMs = uint32_t{*seconds} * 1000;
      continue;
    }
    if (arg == "--crowd" && i + 1 < argc) {
      const std::optional<uint16_t> count = ParsePort(argv[++i]);
      if (!count || *count > testkit::kDemoMaxCrowd) return std::nullopt;
      options.Demo.Crowd = *count;
      continue;
    }
    if (arg == "--minigame" && i + 1 < argc) {
      const std::optional<uint16_t> id = ParsePort(argv[++i]);
      if (!id || *id > kMaxMiniGameId) return std::nullopt;
      options.Demo.MiniGame = static_cast<uint8_t>(*id);
      continue;
    }
    if (arg == "--staff-account" && i + 1 < argc) {
      const std::string_view kind = argv[++i];
      if (kind != "gm" && kind != "developer") return std::nullopt;
      options.Demo.StaffKind = kind == "gm" ? 105 : 2;
      continue;
    }
    if (arg == "--forum-port" && i + 1 < argc) {
      options.Demo.ForumPort = ParsePort(argv[++i]);
      if (!options.Demo.ForumPort) return std::nullopt;
      continue;
    }
    if (arg == "--data" && i + 1 < argc) {
      const std::filesystem::path dir = argv[++i];
      options.Demo.Doors = testkit::LoadSceneDoors(dir);
      std::cerr << "demo-server: " << options.Demo.Doors.size() << " doors in " << dir.string() << "\n";
      continue;
    }
    if ((arg != "--port" && arg != "--status-port") || i + 1 >= argc) return std::nullopt;
    const std::optional<uint16_t> port = ParsePort(argv[++i]);
    if (!port) return std::nullopt;
    (arg == "--port" ? options.GamePort : options.StatusPort) = *port;
  }
  if (all) {
    for (const testkit::DemoScenario& s : testkit::DemoScenarios())
      options.Demo.*(s.Field) = options.Demo.*(s.Field) || s.InAll;
    if (!options.Demo.FightAfterMs) options.Demo.FightAfterMs = kDemoAllFightSeconds * 1000;
  }
  if (options.GamePort == options.StatusPort || options.Demo.ForumPort == options.GamePort ||
      options.Demo.ForumPort == options.StatusPort)
    return std::nullopt;
  return options;
}

void PrintUsage(std::ostream& out) {
  out << "usage: demo-server [--port N] [--status-port M] [--data DIR] [--fight-after S] [--crowd N (1.."
      << testkit::kDemoMaxCrowd
      << ")] [--forum-port P] [--minigame ID (1..29, 30 quiz, 31 watermelon)] [--staff-account gm|developer]"
         " [--scenario NAME]...\n"
         "       demo-server --list | --help | --version\n"
         "The ports differ, default "
      << kDefaultGamePort << " and " << kDefaultStatusPort
      << ". Without a scenario nothing opens until the player acts in the town; --list names the scenarios.\n";
}

void PrintScenarios(std::ostream& out) {
  for (const testkit::DemoScenario& s : testkit::DemoScenarios())
    out << s.Name << "\t" << s.Does << "; answers: " << s.Answers << (s.InAll ? "" : " (not in all)") << "\n";
  out << kAllScenarios << "\tevery scenario above but those not in all, and fight 1 after " << kDemoAllFightSeconds
      << " s (once the windows before it are answered) unless --fight-after says otherwise\n";
}

testkit::LoopbackServer::Options ConversationLimits() {
  testkit::LoopbackServer::Options limits;
  limits.MaxRealMs = kConversationMs;
  limits.MaxSteps = kConversationMs / kPumpMs * 4;
  return limits;
}

}  // namespace

#ifndef GAME_VERSION
#define GAME_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  // "--opt=value" reads as "--opt value".
  std::vector<std::string> words;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const size_t eq = arg.find('=');
    if (i > 0 && arg.starts_with("--") && eq != std::string_view::npos) {
      words.emplace_back(arg.substr(0, eq));
      words.emplace_back(arg.substr(eq + 1));
    } else {
      words.emplace_back(arg);
    }
  }
  if (words.size() == 2 && words[1] == "--version") {
    std::cout << "demo-server " GAME_VERSION "\n";
    return 0;
  }
  if (words.size() == 2 && words[1] == "--help") {
    PrintUsage(std::cout);
    return 0;
  }
  if (words.size() == 2 && words[1] == "--list") {
    PrintScenarios(std::cout);
    return 0;
  }
  std::vector<char*> split;
  for (std::string& word : words) split.push_back(word.data());
  split.push_back(nullptr);
  const std::optional<Options> options = ParseArguments(static_cast<int>(words.size()), split.data());
  if (!options) {
    PrintUsage(std::cerr);
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  try {
    const testkit::DemoOptions demo = options->Demo;
    // The role made in one conversation is the one a reconnection finds; a
    // new conversation makes its own.
    testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
    demo::PortRelay game(
        "game", options->GamePort,
        [demo, &role](bool afterDrop) {
          if (!afterDrop) role = testkit::NewDemoRoleMemory();
          return afterDrop ? testkit::DemoReconnectScript(demo, role) : testkit::DemoServerScript(demo, role);
        },
        ConversationLimits());
    demo::PortRelay status(
        "status", options->StatusPort, [](bool) { return testkit::DemoStatusScript(); },
        testkit::StatusPortOptions(ConversationLimits()));
    // Without the forum the rest of the demo still runs.
    std::unique_ptr<testkit::HttpResponder> forum;
    if (demo.ForumPort) {
      try {
        forum = std::make_unique<testkit::HttpResponder>(200, testkit::ForumServiceAnswer(testkit::DemoForumTopics()),
                                                         *demo.ForumPort, kForumDelayMs);
        std::cerr << "demo-server: forum web service " << forum->Url("/Service1.asmx") << "\n";
      } catch (const std::exception& e) {
        std::cerr << "demo-server: no forum web service: " << e.what() << "\n";
      }
    }
    const testkit::LoginAccount account = testkit::DemoAccountFor(demo);
    std::cerr << "demo-server: game 127.0.0.1:" << game.Port() << ", status 127.0.0.1:" << status.Port() << "; account "
              << account.Account << ", password " << account.Password << "\n";
    const auto until = std::chrono::steady_clock::now() + kLifetime;
    while (!g_stop && std::chrono::steady_clock::now() < until) {
      game.Pump();
      status.Pump();
      ::poll(nullptr, 0, kPumpMs);
    }
    std::cerr << "demo-server: " << (g_stop ? "stopped" : "time is up") << "\n";
  } catch (const std::exception& e) {
    std::cerr << "demo-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
