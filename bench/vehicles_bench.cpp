// The vehicle manager's two effects against the same pictures drawn
// directly: 50 placing lights on their way to their vehicles and 5
// broken-down vehicles keeping their bottom third, through
// KP_TTrafficManage.DrawPlacingEffects and DrawWrecks, within 1.2 x the
// plain draws of the same frames at the same places.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "media/effects/light.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"
#include "ratio_report.h"
#include "testkit/effect_pictures.h"
#include "testkit/picture_archive_writer.h"

namespace {

constexpr int32_t kScreenW = 800, kScreenH = 600, kOwner = 1001;
constexpr int32_t kPlacing = 50;

// Members are built from top to bottom and destroyed in reverse, and the order matters: the clock
// outlives its scope, the files outlive the picture database made from them, and the pictures
// outlive the manager that asks for them.
struct Scene {
  platform::TestClock clock{1000};  // still: the lights neither move nor end
  platform::ScopedClock scoped{clock};
  std::filesystem::path root = std::filesystem::temp_directory_path() / "vehicles_bench";
  std::unique_ptr<platform::FileSystem> files;
  std::unique_ptr<media::TQo_CachePicDB> pictures;
  std::vector<uint16_t> screen = std::vector<uint16_t>(std::size_t(kScreenW) * kScreenH);
  // The pointer is fetched at each call, not now, because the pictures are still null at this
  // point and are made only in the constructor.
  actors::THumManage manager{[this] { return pictures.get(); }};
  base::ServiceSet seams;
  int32_t placingPic = -1, wreckPic = -1;

  Scene() {
    std::filesystem::create_directories(root / "pic");
    files = std::make_unique<platform::FileSystem>(root, root / "user");
    // Records of no item name their picture "0".
    const std::vector<testkit::ArchiveMember> members{{"0.bmp", testkit::StripBmp(0, 48, 40, 1)},
                                                      {"48005_B.bmp", testkit::StripBmp(1, 60, 45, 1)}};
    // The archive belongs to the data root; the program's own writes go to the user folder.
    const std::vector<uint8_t> archive = testkit::WritePictureArchive(members);
    // The stream is a temporary, closed at the end of this statement, so the archive is complete
    // on disk before it is registered below.
    std::ofstream(root / "pic" / "bench.Bmg", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    pictures = std::make_unique<media::TQo_CachePicDB>(*files, media::FullMemory);
    media::RegisterArchive(pictures->Archives, *files, "pic\\bench.Bmg");
    // Both pictures are loaded before their indexes are asked for.
    for (const char* name : {"0", "48005_B"}) media::LoadPicture(*pictures, name, 0, 0, 1);
    placingPic = pictures->GetPicIndex("0");
    wreckPic = pictures->GetPicIndex("48005_B");
    pictures->SetBackBuffer(screen.data());
    // The pitch is in bytes: 800 pixels of 2 bytes make 1600.
    pictures->SetDXDraw({screen.data(), kScreenW, kScreenH, kScreenW * 2, {}});
    actors::SetHumManage(&manager);
    // The traffic manager is fetched only after the seams are installed over the manager.
    player::InstallPlayerSeams(seams, manager);
    player::TPlayer& me = player::LocalPlayerOf(manager);
    me.Id = kOwner;
    me.ScreenX = 400, me.ScreenY = 300;
    player::KP_TTrafficManage& traffic = *player::TrafficManage();
    for (int32_t s = 1; s <= kPlacing; ++s) {
      // The player is moved before each placing, so that each light gets its own place. The points
      // run from (44, 69) for the first to (730, 510) for the fiftieth, all on the screen. Direct
      // repeats these formulas and must change with them.
      me.ScreenX = 30 + 14 * s, me.ScreenY = 60 + 9 * s;
      traffic.PlaceVehicle(s, kOwner, true, 1, 100000, 100000, 1);
    }
    for (int32_t w = 1; w <= player::kWreckSlots; ++w) {
      // The wrecks stand 120 apart on one row, from x 220 for the first. Direct uses the same
      // places.
      me.MapX = 100 + 120 * w, me.MapY = 500;
      const std::string body = net::BodyWriter(net::MsgPartner, 15).U32(kOwner).U16(48001).Take();
      traffic.RevVehicleBroken(net::BodyReader(body));
      // Relies on the message for round w having filled slot w. The two fields are set after the
      // message is handled, so its handling cannot overwrite them.
      player::TWreck& wreck = traffic.Wrecks[static_cast<std::size_t>(w)];
      wreck.LightRunning = false;  // the light has ended: the bottom third stays
      wreck.OwnerId = 0;           // its recall was asked for
    }
  }
  // The body runs before the members are destroyed, so the global pointer is cleared while the
  // manager still exists.
  ~Scene() { actors::SetHumManage(nullptr); }
};

Scene& Shared() {
  static Scene scene;
  return scene;
}

// The clock stands still, so each pass draws the same frame. The screen is not cleared in between,
// here or in the peer.
void Manager(benchmark::State& state) {
  Scene& s = Shared();
  player::KP_TTrafficManage& traffic = *player::TrafficManage();
  for (auto _ : state) {
    traffic.DrawPlacingEffects();
    traffic.DrawWrecks();
    benchmark::DoNotOptimize(s.screen.data());
  }
}

void Direct(benchmark::State& state) {
  Scene& s = Shared();
  media::TQo_CachePicDB& db = *s.pictures;
  // Sizes are read once, outside the timing, so the peer's loop holds only the draws.
  const int32_t pw = db.GetPicWidth(s.placingPic), ph = db.GetPicHeight(s.placingPic);
  const int32_t ww = db.GetPicWidth(s.wreckPic), wh = db.GetPicHeight(s.wreckPic);
  for (auto _ : state) {
    // Each picture is centred on its point with its bottom edge there: at 48 x 40, the first, at
    // (44, 69), is drawn from (20, 29).
    for (int32_t n = 1; n <= kPlacing; ++n)
      db.DrawRectTo(s.placingPic, 30 + 14 * n - pw / 2, 60 + 9 * n - ph, TRect{0, 0, pw, ph}, nullptr);
    // Only the bottom third is drawn, ending at the wreck's row: a height of 45 gives source rows
    // 30 to 45, drawn from y 485 down to 500.
    for (int32_t w = 1; w <= player::kWreckSlots; ++w)
      db.DrawClipped(s.wreckPic, 100 + 120 * w - ww / 2, 500 - wh / 3, TRect{0, wh * 2 / 3, ww, wh}, 1, 0);
    benchmark::DoNotOptimize(s.screen.data());
  }
}

BENCHMARK(Manager)->Name("vehicles/50 placing, 5 wrecks");
BENCHMARK(Direct)->Name("vehicles/the same pictures drawn");

}  // namespace

int main(int argc, char** argv) {
  // The first two strings are the names registered above and have to match them exactly.
  return bench::RunWithRatios(
      argc, argv,
      {{"vehicles/50 placing, 5 wrecks", "vehicles/the same pictures drawn", "vehicle effects vs direct", 1.2}});
}
