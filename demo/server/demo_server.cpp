// demo-server [--port N] [--status-port M] [--data DIR] [--fight-after S] [--demo-all]
//             [--lineup] [--guide-and-fish] [--item-windows]
//             [--career-and-courses] [--organisation] [--organisation-creation]
//             [--dungeons] [--rankings] [--drop-after-autoplay] [--team-fight]
//             [--chat-boards] [--server-question] [--prize-claim] [--shop-windows]
//             [--partner-stalls] [--web-sale] [--city-questions]
//             [--scripted-fight] [--crowd N] [--busy-fight]
//             [--forum-port P] [--minigame ID] [--staff-account gm|developer]
//             [--table-games]: the demo
// conversation of the loopback test server for every client that connects to
// 127.0.0.1:N, and the load records on 127.0.0.1:M. Without options the world
// stays calm: nothing opens until the player acts, and fight 1 starts when the
// debug panel asks for it, or S seconds after the world's last message. The
// fight answers every round from the player's commands (testkit::DemoFight):
// the strikes land where he aimed them, the monsters strike back, and the
// fight ends in victory, defeat or his escape; --scripted-fight plays the
// fixed rounds of the program tests instead. After it the skill tree window opens and a skill is offered for study;
// fight 2 starts once the remote controller's Start has come (the role commands itself). The role entered is the one
// made on the creation pages. With
// --lineup the battle line-up opens after the world, then the arena ranking
// and a strategy description; with --guide-and-fish a fishing rod and a
// guided walk come after the world; with --item-windows the extra bags, the
// item bank and the withdrawal area get their items and the bank window
// opens; with --career-and-courses the server asks for a first career after
// the world, so the career choice opens, and the partner course chooser
// opens. With --organisation the second player invites the role into his
// organisation; with --organisation-creation the creation window opens. With
// --dungeons the dungeon window opens on a list of two open dungeons. With
// --rankings the server opens the top-100 window and answers its pages from
// forty ranked players. With
// --chat-boards the black list of two players comes, and the notice board
// (two pages) and a place's leave-word board (six messages) open. With
// --team-fight a team member of the role stands by it, and he and the second
// player fight fight 1 on the role's side, he with his partner. With
// --drop-after-autoplay the server drops the connection a little after fight
// 2, and the client's next connection is answered as its reconnection: the
// same role enters again and fight 2 comes back once automatic play has.
// With --server-question the server puts a question after the world and
// judges the reply; with --prize-claim it opens the prize claim and closes it
// on a claim. With --partner-stalls the second player takes partner and
// utensil trades and lays his own partner or utensil down; with --web-sale
// the web consignment sale's window opens and its site list is answered.
// With --minigame ID the mini-game of that id starts after the world (30 the
// quiz contest, 31 the watermelon event, each in its own scene); with
// --table-games the dice, three-dice, board game and lotto bodies come.
// The main bar's city button enters the role's city (92/1): the server moves
// the role into it and sends the city; with --city-questions the world map
// there offers a site for a new city and, once it is founded, asks to enter a
// siege wave.
// With --forum-port the forum's web service answers on
// 127.0.0.1:P with twelve topics, a little late as a real one would (the
// client's --forum-service names http://127.0.0.1:P/Service1.asmx). With
// --data the doors of DIR's exits table move the role between scenes when
// its walk ends in one. For measuring the program, --crowd N puts N
// other players (up to 500) around the entry point who walk, greet, wear
// mixed items and ride, and --busy-fight makes fight 1 ten against ten, with
// skills, lights, numbers and statuses in every round.
// With --staff-account the demo account is a staff one (VZ0150, a game
// master, or VZ0005, a developer); a game master's world brings the
// game-master console up with a name search and answers its requests.
// --demo-all turns every one of them on, and the fight after 5 seconds unless
// --fight-after says otherwise. It stops on SIGINT or SIGTERM, and by itself
// after kLifetime. Logs to stderr.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_activity.h"
#include "demo/demo_crowd.h"
#include "demo/login_scripts.h"
#include "port_relay.h"
#include "testkit/http_responder.h"
#include "testkit/scene_doors.h"

namespace {

constexpr uint16_t kDefaultGamePort = 6414;
constexpr uint16_t kDefaultStatusPort = 6416;
constexpr auto kLifetime = std::chrono::hours(2);
// A conversation a person leaves half-way is given up after this.
constexpr uint32_t kConversationMs = 30 * 60 * 1000;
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

// The options that only switch something on, by name, and whether
// --demo-all turns each on.
struct Switch {
  std::string_view Name;
  bool testkit::DemoOptions::*Field;
  bool InDemoAll = true;
};
constexpr Switch kSwitches[] = {
    {"--lineup", &testkit::DemoOptions::Lineup},
    {"--guide-and-fish", &testkit::DemoOptions::GuideAndFish},
    {"--item-windows", &testkit::DemoOptions::ItemWindows},
    {"--career-and-courses", &testkit::DemoOptions::CareerAndCourses},
    {"--organisation", &testkit::DemoOptions::Organisation},
    {"--organisation-creation", &testkit::DemoOptions::OrganisationCreation},
    {"--dungeons", &testkit::DemoOptions::Dungeons},
    {"--rankings", &testkit::DemoOptions::Rankings},
    {"--chat-boards", &testkit::DemoOptions::ChatBoards},
    {"--drop-after-autoplay", &testkit::DemoOptions::DropAfterAutoFight},
    {"--team-fight", &testkit::DemoOptions::TeamFight},
    {"--letters", &testkit::DemoOptions::Letters},
    {"--mailbox", &testkit::DemoOptions::Mailbox},
    {"--bag-tools", &testkit::DemoOptions::BagTools},
    {"--partner-stalls", &testkit::DemoOptions::PartnerStalls},
    // The board game's board covers the screen: not part of --demo-all.
    {"--table-games", &testkit::DemoOptions::TableGames, false},
    // A window that waits for the player: not part of --demo-all.
    {"--web-sale", &testkit::DemoOptions::WebSale, false},
    // Ends the session at once: not part of --demo-all.
    {"--disconnect", &testkit::DemoOptions::Disconnect, false},
    // A question that waits for the player: not part of --demo-all.
    {"--server-question", &testkit::DemoOptions::ServerQuestion, false},
    // A window that waits for the player: not part of --demo-all.
    {"--prize-claim", &testkit::DemoOptions::PrizeClaim, false},
    // Windows that wait for the player: not part of --demo-all.
    {"--shop-windows", &testkit::DemoOptions::ShopWindows, false},
    // A full-screen book: not part of --demo-all.
    {"--guide-book", &testkit::DemoOptions::GuideBook, false},
    // A question that waits for the player: not part of --demo-all.
    {"--team-question", &testkit::DemoOptions::TeamQuestion, false},
    // Keeps the role from talking: not part of --demo-all.
    {"--muted", &testkit::DemoOptions::Muted, false},
    // Questions that wait for the player in his city: not part of --demo-all.
    {"--city-questions", &testkit::DemoOptions::CityQuestions, false},
    // Changes the role's city (its fortress at second level): not part of --demo-all.
    {"--siege-orders", &testkit::DemoOptions::SiegeOrders, false},
    // The fixed rounds of the program tests; --demo-all leaves the fight answering.
    {"--scripted-fight", &testkit::DemoOptions::ScriptedFight, false},
    // For measuring the program only.
    {"--busy-fight", &testkit::DemoOptions::BusyFight, false},
    // A window that waits for the player: not part of --demo-all.
    {"--vehicle-repair", &testkit::DemoOptions::VehicleRepair, false},
};
// --demo-all without --fight-after starts the fight this long after the world.
constexpr uint32_t kDemoAllFightSeconds = 5;

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto named =
        std::find_if(std::begin(kSwitches), std::end(kSwitches), [&](const Switch& s) { return s.Name == arg; });
    if (named != std::end(kSwitches)) {
      options.Demo.*(named->Field) = true;
      continue;
    }
    if (arg == "--demo-all") {
      all = true;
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
    for (const Switch& s : kSwitches) options.Demo.*(s.Field) = options.Demo.*(s.Field) || s.InDemoAll;
    if (!options.Demo.FightAfterMs) options.Demo.FightAfterMs = kDemoAllFightSeconds * 1000;
  }
  if (options.GamePort == options.StatusPort || options.Demo.ForumPort == options.GamePort ||
      options.Demo.ForumPort == options.StatusPort)
    return std::nullopt;
  return options;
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
  std::vector<char*> split;
  for (std::string& word : words) split.push_back(word.data());
  split.push_back(nullptr);
  const std::optional<Options> options = ParseArguments(static_cast<int>(words.size()), split.data());
  if (!options) {
    std::cerr << "usage: demo-server [--port N] [--status-port M] [--data DIR] [--fight-after S] [--crowd N (1.."
              << testkit::kDemoMaxCrowd
              << ")] [--forum-port P] [--minigame ID (1..29, 30 quiz, 31 watermelon)] [--demo-all]";
    for (const Switch& s : kSwitches) std::cerr << " [" << s.Name << "]";
    std::cerr << "   (different ports, default " << kDefaultGamePort << " and " << kDefaultStatusPort << ")\n";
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
