#pragma once
// One mini-game on its own: a virtual clock, a scripted random source, the
// manager with its start and exit windows, the main-screen windows as a
// recording shell, and the bodies the client sends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/sport_manage.h"
#include "net/field_codec.h"
#include "net/messages/play_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/navigation.h"
#include "seams/shell.h"

namespace minigames {

struct GameShell final : seams::MainForm {
  std::set<std::string, std::less<>> Shown;
  std::vector<std::string> Calls;
  uint8_t Memory = 0;
  bool WindowShown(std::string_view name) override { return Shown.count(name) != 0; }
  void HideWindow(std::string_view name) override {
    Calls.push_back("hide " + std::string(name));
    Shown.erase(std::string(name));
  }
  void ShowWindow(std::string_view name) override {
    Calls.push_back("show " + std::string(name));
    Shown.insert(std::string(name));
  }
  void SetWindowVisible(std::string_view name, bool visible) override {
    Calls.push_back((visible ? "visible " : "invisible ") + std::string(name));
  }
  uint8_t MemoryMode() override { return Memory; }
  std::vector<uint8_t> VolumeModes;
  void SetSystemVolume(uint8_t mode) override { VolumeModes.push_back(mode); }
  int32_t Width = 800, Height = 600;
  int32_t ScreenWidth() override { return Width; }
  int32_t ScreenHeight() override { return Height; }
};

// The mini-map windows as navigation hides and shows them for a game.
struct GameMiniMaps final : seams::Navigation {
  std::vector<std::string> Calls;
  void HideGameMiniMaps() override { Calls.push_back("hide"); }
  void ShowGameMiniMaps() override { Calls.push_back("show"); }
};

struct SentBodies : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

// A local player for the games that copy his look or read his party.
struct LocalPlayerScope {
  LocalPlayerScope() {
    actors::SetHumManage(&People);
    player::InstallPlayerSeams(Seams, People);
    Me().Id = 9001;
  }
  ~LocalPlayerScope() { actors::SetHumManage(nullptr); }
  player::TPlayer& Me() { return player::LocalPlayerOf(People); }
  actors::THumManage People;
  base::ServiceSet Seams;
};

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    net::ServerChosen = true;
    net::SetFConnect(&connect_);
    connect_.SetOutgoingSink(&sent_);
    net::RegisterPlayMessages(connect_);
    platform::Randomize(1);
  }
  ~GameFixture() override {
    manager_.EndGame();
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    platform::ScriptRandom({});
  }

  void StartGame(const std::string& body) { manager_.StartGame(net::BodyReader(std::string_view(body))); }
  // Frames of 30 ms: the logic step and the drawing step.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(30);
      manager_.Update();
      manager_.Draw();
    }
  }
  std::vector<std::string> Taken() { return std::exchange(sent_.Bodies, {}); }

  platform::TestClock clock_{100000};
  platform::ScopedClock clockScope_{clock_};
  GameShell shell_;
  base::ScopedService<seams::MainForm> shellScope_{shell_};
  SentBodies sent_;
  net::TFConnect connect_;
  KP_GameStartForm start_;
  KP_GameExplain explain_;
  TSportManage manager_;
};

}  // namespace minigames
