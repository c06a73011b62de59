// The players' share of the 30 ms frame. 200 players in view, each with a
// speech bubble, an open stall with its sign, the party and leader signs,
// both star marks, a main partner and a name: the tick, their per-frame draws
// and their labels together within 0.05 of the frame. And a scene change:
// 300 players appearing in their table slots (made once per slot, then made
// anew in place) within the whole frame. Each budget is a peer that spins for
// exactly that long, so the ratio is the share of the budget used.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/players.h"
#include "ratio_report.h"
#include "testkit/effect_pictures.h"
#include "testkit/picture_archive_writer.h"

namespace {

constexpr double kFrameMs = 30;
constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr int32_t kShown = 200, kAppearing = 300;

struct Crowd {
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  std::filesystem::path root = std::filesystem::temp_directory_path() / "players_bench";
  std::unique_ptr<platform::FileSystem> files;
  std::unique_ptr<media::TQo_CachePicDB> pictures;
  std::vector<uint16_t> screen = std::vector<uint16_t>(std::size_t(kScreenW) * kScreenH);
  actors::THumManage manager{[this] { return pictures.get(); }};
  base::ServiceSet seams;

  Crowd() {
    std::filesystem::create_directories(root / "pic");
    files = std::make_unique<platform::FileSystem>(root, root / "user");
    const struct {
      const char* Name;
      int32_t Frames, Width, Height;
    } strips[] = {{"Sign_Team", 1, 12, 12}, {"Sign_Leader", 6, 12, 12}, {"Waiteven", 3, 32, 32}, {"S10882", 15, 40, 40},
                  {"S10693", 20, 16, 16},   {"S10683", 30, 16, 16},     {"Stall1", 1, 60, 20}};
    std::vector<testkit::ArchiveMember> members;
    for (std::size_t k = 0; k < std::size(strips); ++k)
      members.emplace_back(std::string(strips[k].Name) + ".bmp",
                           testkit::StripBmp(int32_t(k % 8), strips[k].Width, strips[k].Height, strips[k].Frames));
    const std::vector<uint8_t> archive = testkit::WritePictureArchive(members);
    files->WriteAll("pic\\bench.Bmg", archive);
    pictures = std::make_unique<media::TQo_CachePicDB>(*files, media::FullMemory);
    media::RegisterArchive(pictures->Archives, *files, "pic\\bench.Bmg");
    for (const auto& s : strips) media::LoadPicture(*pictures, s.Name, 0, 0, 1);
    pictures->SetBackBuffer(screen.data());
    pictures->SetDXDraw({screen.data(), kScreenW, kScreenH, kScreenW * 2, {}});
    actors::SetHumManage(&manager);
    player::InstallPlayerSeams(seams, manager);
    const int32_t stall = pictures->GetPicIndex("Stall1");
    for (int32_t slot = 1; slot <= kShown; ++slot) {
      auto& p = dynamic_cast<player::TPlayers&>(manager.EnsurePlayer(slot));
      manager.SetPlayerId(slot, 100000 + slot);
      Dress(p, slot, stall);
    }
    manager.UpdateCount();
  }
  ~Crowd() { actors::SetHumManage(nullptr); }

  static void Dress(player::TPlayers& p, int32_t slot, int32_t stall) {
    p.InitSpeed();
    p.SetPosition(40 + 36 * (slot % 20), 120 + 45 * (slot / 20));
    p.Name = "player" + std::to_string(slot);
    p.BubbleKind = 1;
    p.BubbleText = "hello";
    p.ItemStallOpen = true;
    p.StallName = "stall";
    p.StallSignPic = stall;
    p.StallSignKind = 1;
    p.TeamSignOn = true;
    p.TeamState = slot % 4 == 0 ? 1 : 2;
    p.StarLevel = 3;
    p.StarLevel2 = 2;
    for (int32_t s = 1; s <= 6; ++s) p.MainEquip[static_cast<std::size_t>(s)].ExtByteB = 3;
    p.MainPartnerRow = 1;
    p.Followers[1]->Id = 20101;
    p.TargetX = p.MapX + 200;  // walking
    p.Standing = 0;
    p.PathLen = p.PathPos = 0;
  }
};

Crowd& TheCrowd() {
  static Crowd crowd;
  return crowd;
}

void Spin(double ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

void TickOverlayLabels(benchmark::State& state) {
  Crowd& c = TheCrowd();
  for (auto _ : state) {
    c.clock.Advance(30);
    c.manager.TickAll();
    for (int32_t slot = 1; slot <= kShown; ++slot) c.manager.Player(slot)->UpdateOverlay();
    for (int32_t slot = 1; slot <= kShown; ++slot) c.manager.Player(slot)->DrawInfo(0, 0, 0);
    benchmark::ClobberMemory();
  }
}

// The 300 players of a new scene appear in slots that earlier players left.
void SceneChange(benchmark::State& state) {
  Crowd& c = TheCrowd();
  const int32_t first = kShown + 1, last = kShown + kAppearing;
  for (auto _ : state) {
    for (int32_t slot = first; slot <= last; ++slot) {
      c.manager.EnsurePlayer(slot);
      c.manager.SetPlayerId(slot, 500000 + slot);
    }
    c.manager.UpdateCount();
    state.PauseTiming();
    for (int32_t slot = first; slot <= last; ++slot) c.manager.RemovePlayer(slot);
    state.ResumeTiming();
  }
}

void TickBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.05 * kFrameMs);
}

void FrameBudget(benchmark::State& state) {
  for (auto _ : state) Spin(kFrameMs);
}

BENCHMARK(TickOverlayLabels)->Name("players/200 shown: tick, overlay, labels");
BENCHMARK(TickBudget)->Name("players/0.05 of the frame");
BENCHMARK(SceneChange)->Name("players/300 appearing");
BENCHMARK(FrameBudget)->Name("players/the frame");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"players/200 shown: tick, overlay, labels", "players/0.05 of the frame", "players vs budget", 1.0},
       {"players/300 appearing", "players/the frame", "scene change vs frame", 1.0}});
}
