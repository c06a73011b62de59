// The scene weather against the frame: the rain's full-screen tint beside
// SDL2's constant-alpha blit of a solid 800 x 600 surface, and a full weather
// frame (every pool, 40 lights, 6 clouds) as a share of the 30 ms frame, with
// the allocations it makes (none: only drops allocate).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "base/service.h"
#include "media/effects/clouds.h"
#include "media/effects/effect_manage.h"
#include "media/effects/weather.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "ratio_report.h"
#include "seams/world.h"
#include "testkit/effect_pictures.h"
#include "testkit/picture_archive_writer.h"

namespace {

// Times a weather frame and one full-screen tint, and counts heap allocations by replacing the
// global operator new. RainTint and SdlConstantAlpha blend the same colour at the same strength
// over the same size, and main sets one against the other as a ratio. FullWeatherFrame stands
// alone: it builds its pictures, installs a map and a test clock, runs the effects until the pools
// are full, and only then reads the counter and starts the timed loop. The counter is
// process-wide, so whatever allocates between its two readings is charged to the frames.
std::atomic<long> allocations{0};

}  // namespace

// The replaced operators pair malloc with free; GCC cannot see that through
// the replacement and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  // Relaxed order is enough: the number itself is all that is read, and no other data is handed
  // over through it.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
  // asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array counts as one allocation, not two.
void* operator new[](std::size_t n) { return operator new(n); }
// All the delete forms go to free because the memory came from malloc above; the sized ones ignore
// the size, which free does not need.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kW = 800, kH = 600;
// Divided into the time per frame through an inverted rate counter: a frame of 1.5 ms reports
// 0.0015 / 0.030 = 0.05.
constexpr double kFrameSeconds = 0.030;

void RainTint(benchmark::State& state) {
  std::vector<uint16_t> screen(size_t(kW) * kH, 0x4208);
  // Alpha 200 over grey 40 must stay equal to the alpha mod and fill colour in SdlConstantAlpha,
  // or the ratio compares different blends.
  const uint32_t colour = media::MakeARGB(200, 40, 40, 40);
  for (auto _ : state) {
    // The pitch is in bytes, two for each 16-bit pixel: 1600 for a row of 800.
    media::FillRectAlpha16(kW, kH, screen.data(), kW * 2, 0, 0, kW, kH, colour, false);
    benchmark::DoNotOptimize(screen.data());
  }
}

void SdlConstantAlpha(benchmark::State& state) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(screen, nullptr, 0x4208);
  SDL_FillRect(solid, nullptr, SDL_MapRGB(solid->format, 40, 40, 40));
  // An RGB565 surface has no alpha channel and starts with blending off; without this mode the
  // blit would be a plain copy and the alpha of 200 would have no effect.
  SDL_SetSurfaceBlendMode(solid, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(solid, 200);
  for (auto _ : state) {
    SDL_BlitSurface(solid, nullptr, screen, nullptr);
    benchmark::DoNotOptimize(screen->pixels);
  }
  SDL_FreeSurface(solid);
  SDL_FreeSurface(screen);
}

// A fixed map and view, so that frames differ only by clock and random numbers. With the origin as
// the top left corner, the 800 x 600 view ends at 1200, 900, inside the 1800 x 1300 map.
struct Map final : seams::World {
  int32_t MapWidth() override { return 1800; }
  int32_t MapHeight() override { return 1300; }
  TPoint ViewOrigin() override { return {400, 300}; }
};

// Pictures of every weather particle, the lights and the clouds, in an
// archive the database reads as the program does.
struct Pictures {
  Pictures() : root(std::filesystem::temp_directory_path() / "effects_bench"), files(root, root) {
    std::filesystem::create_directories(root);
    // Each entry holds the three sizes passed to StripBmp in this order. The 8 of Beam agrees with
    // LastFrame and FrameRows of the lights in FullWeatherFrame; change them together.
    const std::vector<std::pair<const char*, std::vector<int>>> strips = {
        {"icon_Rains", {2, 14, 4}},     {"icon_leaves", {12, 10, 5}},   {"icon_leaves_2", {12, 10, 5}},
        {"icon_Snow1", {7, 7, 4}},      {"icon_Snow2", {5, 5, 4}},      {"icon_Snow3", {9, 9, 4}},
        {"icon_Star1", {16, 16, 11}},   {"icon_steam_1", {20, 20, 10}}, {"icon_steam_2", {20, 20, 10}},
        {"icon_steam_3", {20, 20, 10}}, {"icon_steam_4", {20, 20, 10}}, {"Icon_Bubble_1", {8, 8, 4}},
        {"Icon_Bubble_2", {10, 10, 4}}, {"Beam", {64, 64, 8}},          {"cloud1", {200, 110, 1}},
        {"cloud2", {240, 120, 1}},      {"cloud3", {280, 130, 1}},      {"cloud4", {320, 140, 1}},
        {"cloud5", {360, 150, 1}}};
    std::vector<testkit::ArchiveMember> members;
    std::vector<std::string> names;
    for (size_t i = 0; i < strips.size(); ++i) {
      const auto& [name, size] = strips[i];
      // The archive member carries the .bmp ending, while the name list for the database gets the
      // bare name.
      members.emplace_back(std::string(name) + ".bmp", testkit::StripBmp(int32_t(i % 8), size[0], size[1], size[2]));
      names.push_back(name);
    }
    const auto archive = testkit::WritePictureArchive(members);
    // The order matters: the archive must exist on disk before it is registered, and be registered
    // before names are loaded from it.
    files.WriteAll("pic\\fx.Bmg", archive);
    media::RegisterArchive(db.Archives, files, "pic\\fx.Bmg");
    media::LoadPictureNames(db, names, 0, 0, 1);
    // The database gets raw pointers to the pixels, so the screen vector must not be resized
    // afterwards.
    db.SetBackBuffer(screen.data());
    db.SetDXDraw({screen.data(), kW, kH, kW * 2, {}});
  }
  // Members are built in the order declared: files takes root and db takes files, so these three
  // must keep their order.
  std::filesystem::path root;
  platform::FileSystem files;
  media::TQo_CachePicDB db{files};
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
};

void FullWeatherFrame(benchmark::State& state) {
  Pictures pictures;
  Map map;
  // The map and the clock are installed before the effect managers are built and, as locals die in
  // reverse order, are removed after them.
  base::ScopedService<seams::World> useMap(map);
  platform::TestClock clock(1000);
  platform::ScopedClock useClock(clock);
  // A fixed seed gives each run the same sequence of random numbers.
  platform::Randomize(3);
  media::TWV_EffectManage weather(pictures.db);
  media::TZK_EffectManage lights(pictures.db);
  media::TLightSettings beam;
  beam.Interval = 60;
  beam.FirstFrame = 1;
  beam.LastFrame = 8;
  beam.FrameRows = 8;
  beam.Loop = 1;
  beam.Level = 20;
  // The lights lie on a diagonal from 40, 100 to 781, 529 (i = 39), so no two share a position.
  for (int i = 0; i < 40; ++i) {
    beam.X = 40 + 19 * i;
    beam.Y = 100 + 11 * i;
    lights.Trigger("Beam", beam, 1, 0);
  }
  media::TQo_CloudManage clouds(pictures.db);
  clouds.Setup();
  clouds.SetDirection(32);
  clouds.SetSpeeds(3);
  auto frame = [&] {
    // Time moves only here, 30 ms a frame, so the effects advance equally however fast the machine
    // is.
    clock.Advance(30);
    for (uint8_t kind : {1, 2, 3, 5, 10, 11, 12}) weather.RunEffects(kind);
    clouds.Draw();
    for (uint8_t kind : {1, 2, 3, 5, 10, 11, 12}) weather.DrawEffects(kind);
    lights.Update();
  };
  // 400 frames are 12 seconds on the test clock. They run before the counter is read, so
  // allocations made while warming up are left out of the result.
  for (int i = 0; i < 400; ++i) frame();  // the pools fill
  const long before = allocations.load();
  for (auto _ : state) frame();
  state.counters["allocations/frame"] =
      benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
  // Seconds per frame over 30 ms: the share of the frame (target 0.07).
  state.counters["share_of_30ms"] =
      benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(RainTint)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlConstantAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullWeatherFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The names must match the registered function names exactly, since the ratio is looked up by
// them.
int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"RainTint", "SdlConstantAlpha", "rain tint / SDL alpha blit", 1.0}});
}
