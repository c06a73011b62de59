#include "media/effects/weather.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "effects_fixture.h"
#include "media/frame/drawing_part.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/raster/raster_trace.h"
#include "seams/gamedb_tables.h"
#include "seams/items.h"

namespace media_effects_test {
namespace {

using media::TWV_EffectManage;

constexpr uint16_t WeatherF = 0x8410;

struct FakeScenes final : seams::TableLookups {
  uint8_t SceneWeather(uint16_t scene) override {
    const auto it = weather.find(scene);
    return it == weather.end() ? 0 : it->second;
  }
  bool IsHomeScene(uint16_t scene) override { return scene >= 63501 && scene <= 65500; }
  std::map<uint16_t, uint8_t> weather;
};

struct FakeGroundItems final : seams::Items {
  void ShowGroundItem(int32_t index) override { shown.push_back(index); }
  std::vector<int32_t> shown;
};

class WeatherTest : public EffectsTest {
 protected:
  void SetUp() override {
    WriteStrips({{"icon_Rains", 2, 3, 4}, {"icon_leaves", 4, 4, 5}, {"Icon_Candy_1", 4, 4, 5}});
    UseCanvas(canvas_);
    scenes_.weather = {{100, 4}, {101, 1}, {102, 2}, {10081, 1}};
  }
  // The canvas after one tint of the colour over a canvas of F.
  static uint16_t Tinted(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    Canvas one(1, 1, WeatherF);
    const media::TDrawTarget t = one.Target();
    media::FillRectAlpha16(1, 1, t.Pixels, t.Pitch, 0, 0, 1, 1, media::MakeARGB(a, r, g, b), false);
    return one.At(0, 0);
  }
  static int32_t ActiveOf(const auto& pool) {
    int32_t n = 0;
    for (const auto& p : pool) n += p.Active;
    return n;
  }
  Canvas canvas_{40, 30, WeatherF};
  FakeScenes scenes_;
  FakeGroundItems items_;
  base::ScopedService<seams::TableLookups> scenesSeam_{scenes_};
  base::ScopedService<seams::Items> itemsSeam_{items_};
};

TEST_F(WeatherTest, SceneEffectsFollowTheWeatherByteAndTheSpecialScenes) {
  TWV_EffectManage weather(Db());
  struct Case {
    uint8_t kind;
    uint16_t scene;
    bool has;
  };
  const Case cases[] = {{3, 100, true},   {2, 100, false}, {1, 101, true},   {2, 102, true},  {4, 10993, true},
                        {5, 10993, true}, {5, 100, false}, {3, 9999, false}, {6, 100, false}, {7, 100, false}};
  for (const Case& c : cases)
    EXPECT_EQ(weather.SceneHasEffect(c.kind, c.scene), c.has) << int(c.kind) << " " << c.scene;
  // A visited house follows scene 10081's leaves, whatever its own byte.
  player_.scene = 63600;
  player_.homeMode = 2;
  EXPECT_TRUE(weather.SceneHasEffect(1, 63600));
  player_.homeMode = 1;
  EXPECT_FALSE(weather.SceneHasEffect(1, 63600));
}

TEST_F(WeatherTest, RainDarkensSpawnsTenPerIntervalAndFlashes) {
  player_.scene = 100;
  TWV_EffectManage weather(Db());
  weather.RunEffects(0);
  EXPECT_EQ(canvas_.At(39, 29), Tinted(200, 40, 40, 40));
  EXPECT_EQ(ActiveOf(weather.Rain), 0);  // the clock started at creation
  std::vector<int32_t> busy;
  for (int i = 0; i < 12; ++i) {
    Advance(30);
    weather.RunEffects(0);
    busy.push_back(ActiveOf(weather.Rain));
  }
  EXPECT_EQ(busy[0], 10);
  EXPECT_EQ(busy[1], 20);
  for (size_t i = 1; i < busy.size(); ++i) EXPECT_LE(busy[i] - busy[i - 1], 10);
  // A full pool starts nothing and keeps its clock.
  for (auto& drop : weather.Rain) {
    drop.Active = 1;
    drop.Landed = 0;
    drop.Y = 0;
    drop.TargetY = 1000000;
    drop.Stamp = clock_.TickCount();
  }
  const uint32_t clock = weather.RainClock;
  Advance(30);
  weather.RunEffects(0);
  EXPECT_EQ(ActiveOf(weather.Rain), 200);
  EXPECT_EQ(weather.RainClock, clock);
  // Lightning when Random(400) < 10: the flash tint over the whole buffer.
  struct Case {
    int32_t draw;
    bool flash;
  };
  for (const Case& c : {Case{9, true}, Case{10, false}}) {
    Canvas canvas(40, 30, WeatherF);
    UseCanvas(canvas);
    platform::ScriptRandom({c.draw});
    weather.DrawEffects(3);
    EXPECT_EQ(canvas.At(0, 0) == Tinted(200, 200, 200, 200), c.flash) << c.draw;
  }
  platform::ScriptRandom({});
}

// A caller drawing the backdrop may put the rain's darkening on with it, when
// the run would put it first: the run then leaves it out.
TEST_F(WeatherTest, TheBackdropTakesTheRainsDarkeningOnlyWhereTheRunPutsItFirst) {
  scenes_.weather[63600] = 4;
  scenes_.weather[10081] = 1;
  struct Case {
    uint16_t scene;
    uint8_t homeMode;
    bool rainFirst;
  } const cases[] = {{100, 0, true}, {101, 0, false}, {102, 0, false}, {63600, 1, true}, {63600, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    player_.scene = c.scene;
    player_.homeMode = c.homeMode;
    TWV_EffectManage weather(Db());
    EXPECT_EQ(weather.BackdropTint(0), c.rainFirst ? media::MakeARGB(200, 40, 40, 40) : 0u);
  }
  player_.scene = 100;
  player_.homeMode = 0;
  TWV_EffectManage weather(Db());
  weather.RunEffects(0, true);
  EXPECT_EQ(canvas_.At(39, 29), WeatherF);
  weather.RunEffects(0, false);
  EXPECT_EQ(canvas_.At(39, 29), Tinted(200, 40, 40, 40));
}

// The run steps the pools and draws in one call: a frame measure is told of
// each drawing stretch, and every pixel the run puts down falls in one.
TEST_F(WeatherTest, TheRunsDrawingIsToldToAFrameMeasure) {
  struct Watch final : media::TDrawingPartWatch, media::TRasterTrace {
    void DrawingBegins() override { ++open, ++stretches; }
    void DrawingEnds() override { --open; }
    void Note(const media::TRasterCall&) override { (open > 0 ? inside : outside)++; }
    int open = 0, stretches = 0, inside = 0, outside = 0;
  } watch;
  player_.scene = 100;
  TWV_EffectManage weather(Db());
  media::DrawingPartWatch = &watch;
  media::RasterTrace = &watch;
  for (int i = 0; i < 3; ++i) {
    Advance(30);
    weather.RunEffects(0);
  }
  media::RasterTrace = nullptr;
  media::DrawingPartWatch = nullptr;
  EXPECT_EQ(watch.open, 0);
  EXPECT_GE(watch.stretches, 3);
  EXPECT_GE(watch.inside, 3) << "the tint each run";
  EXPECT_EQ(watch.outside, 0);
}

TEST_F(WeatherTest, TintsUseTheBufferTheyAreGiven) {
  Canvas wide(1024, 3, WeatherF);
  UseCanvas(wide);
  TWV_EffectManage weather(Db());
  weather.DrawEffects(7);
  EXPECT_EQ(wide.At(1023, 2), Tinted(125, 250, 125, 125));
  EXPECT_TRUE(wide.Intact());
  weather.RunEffects(7);  // no tint, no pool in that pass
  EXPECT_EQ(wide.At(1023, 2), Tinted(125, 250, 125, 125));
}

TEST_F(WeatherTest, StarsUpdateTwiceAFrameAndWinterSnowFallsWhateverIsAsked) {
  player_.scene = 10993;
  TWV_EffectManage weather(Db());
  weather.StarClock -= 2000;
  platform::ScriptRandom({0, 0});  // speed 0.1, x at the view
  weather.RunEffects(0);
  ASSERT_EQ(ActiveOf(weather.Stars), 1);
  const int32_t y0 = weather.Stars[0].Y;
  Advance(30);
  weather.RunEffects(0);
  weather.DrawEffects(0);
  // 3 px at 30 ms, then 3 more from the same stamp in the second pass.
  EXPECT_EQ(weather.Stars[0].Y - y0, 6);

  player_.scene = 10118;
  player_.winter = true;
  weather.SnowClock -= 500;
  weather.DrawEffects(8);
  EXPECT_EQ(ActiveOf(weather.Snow), 1);
}

// The bubbles' clock starts at 0: it must have passed with the tick count
// just past 2^31 as it has at 200.
TEST_F(WeatherTest, BubblesStartFromAClockOfZeroAtEveryCount) {
  for (uint32_t now : {200u, 0x80000001u, 0xFFFFFFFFu}) {
    clock_.SetTick(now);
    TWV_EffectManage weather(Db());
    ASSERT_EQ(weather.BubbleClock, 0u);
    weather.RunEffects(12);
    EXPECT_EQ(ActiveOf(weather.Bubbles), 1) << now;
    EXPECT_EQ(weather.BubbleClock, now);
  }
}

TEST_F(WeatherTest, LeavesAndSecondLeavesShareOneClock) {
  scenes_.weather[101] = 1;
  TWV_EffectManage weather(Db());
  weather.LeafClock -= 900;
  weather.RunEffects(1);
  weather.RunEffects(11);
  EXPECT_EQ(ActiveOf(weather.Leaves), 1);
  EXPECT_EQ(ActiveOf(weather.Leaves2), 0);
}

TEST_F(WeatherTest, DropsStartOnePerFrameShowTheirItemAndAllClear) {
  TWV_EffectManage weather(Db());
  weather.AddDrop(3, 100, 500);
  EXPECT_EQ(weather.DropCount, 0);  // no slot while the limit is 0
  weather.DropLimit = 200;
  weather.AddDrop(3, 100, 500);
  weather.AddDrop(4, 120, 900);
  ASSERT_EQ(weather.DropCount, 2);
  EXPECT_EQ(weather.Drops[0]->Y, 0);
  EXPECT_EQ(weather.Drops[1]->Y, 300);
  EXPECT_EQ(weather.Drops[0]->X, 400);
  weather.RunDrops();
  EXPECT_EQ(weather.Drops[0]->Active, 1);
  EXPECT_EQ(weather.Drops[1]->Active, 0);
  weather.RunDrops();
  EXPECT_EQ(weather.Drops[1]->Active, 1);
  // Long enough to land: the item shows and the drop is freed.
  Advance(60000);
  weather.RunDrops();
  EXPECT_EQ(items_.shown, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(weather.DropCount, 0);
  weather.AddDrop(5, 100, 500);
  weather.AddDrop(6, 100, 500);
  weather.DropLimit = 1;  // a lowered limit still frees every drop
  weather.ClearDrops();
  EXPECT_EQ(weather.DropCount, 0);
  for (const auto& drop : weather.Drops) EXPECT_EQ(drop, nullptr);
  weather.RemoveDrop(1);
  weather.RemoveDrop(0);
  EXPECT_EQ(weather.DropCount, 0);
}

// Every pool a scene's weather runs, seeded and stepped a frame at a time over
// a canvas the particles fly across. The frames, the particles and the random
// source after the run are folded into one figure per weather: a faster step
// or draw must put every particle where it always went, in its colour, and
// draw the same randoms for the same particles.
class WeatherRunTest : public EffectsTest {
 protected:
  void SetUp() override {
    WriteStrips({{"icon_Rains", 3, 5, 4},
                 {"icon_leaves", 4, 4, 5},
                 {"icon_leaves_2", 5, 3, 5},
                 {"icon_Snow1", 2, 2, 4},
                 {"icon_Snow2", 3, 3, 4},
                 {"icon_Snow3", 4, 4, 4},
                 {"icon_Star1", 6, 2, 11},
                 {"icon_steam_1", 4, 3, 10},
                 {"icon_steam_2", 5, 4, 10},
                 {"icon_steam_3", 6, 5, 10},
                 {"icon_steam_4", 7, 6, 10},
                 {"Icon_Bubble_1", 3, 3, 4},
                 {"Icon_Bubble_2", 4, 4, 4}});
    UseCanvas(canvas_);
    scenes_.weather = {{101, 1}, {102, 2}, {103, 3}, {104, 4}, {105, 5}, {106, 6}};
    map_.view = {3000, 2000};
  }
  template <class Pool>
  static void Fold(uint64_t& h, const Pool& pool) {
    for (const auto& p : pool)
      for (int64_t v : {int64_t{p.Active}, int64_t{p.X}, int64_t{p.Y}, int64_t{p.Frame}, int64_t{p.Landed},
                        int64_t{p.SwayOffset}, int64_t{p.Stamp}})
        h = (h ^ static_cast<uint64_t>(v)) * 0x100000001b3ull;
  }
  Canvas canvas_{640, 480, WeatherF};
  FakeScenes scenes_;
  base::ScopedService<seams::TableLookups> scenesSeam_{scenes_};
};

TEST_F(WeatherRunTest, ASeededRunDrawsTheSameFramesAsEver) {
  // The slow pools get longer frames, to cross the canvas within the run.
  struct Case {
    uint16_t scene;
    uint32_t frameMs;
    uint64_t figure;
  } const cases[] = {{101, 100, 0x4df44804bd76b616}, {102, 100, 0xe96eac6163510d02}, {103, 100, 0xb9efbd8f21201b39},
                     {104, 30, 0xeb5f27acc3afb5cd},  {105, 100, 0x4cc060d596e97eb7}, {106, 200, 0x82d44115d61d77dd},
                     {10993, 60, 0xc6e0de1107e728a0}};
  const media::TDrawTarget t = canvas_.Target();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    player_.scene = c.scene;
    platform::Randomize(3);
    TWV_EffectManage weather(Db());
    uint64_t h = 0xcbf29ce484222325ull;
    int64_t drawn = 0;
    for (int frame = 0; frame < 100; ++frame) {
      Advance(c.frameMs);
      for (int32_t y = 0; y < t.Height; ++y) std::fill_n(&canvas_.At(0, y), t.Width, WeatherF);
      weather.RunEffects(0);
      weather.DrawEffects(0);
      for (int32_t y = 0; y < t.Height; ++y) {
        const uint16_t* row = &canvas_.At(0, y);
        for (int32_t x = 0; x < t.Width; x += 4) {
          uint64_t four;
          std::memcpy(&four, row + x, sizeof four);
          h = (h ^ four) * 0x100000001b3ull;
          drawn += four != WeatherF * 0x0001000100010001ull;
        }
      }
      Fold(h, weather.Rain);
      Fold(h, weather.Leaves);
      Fold(h, weather.Leaves2);
      Fold(h, weather.Snow);
      Fold(h, weather.Steam);
      Fold(h, weather.Bubbles);
      Fold(h, weather.Stars);
    }
    h = (h ^ static_cast<uint64_t>(platform::Random(1 << 30))) * 0x100000001b3ull;
    EXPECT_TRUE(canvas_.Intact());
    EXPECT_GT(drawn, 0) << "the particles cross the canvas";
    EXPECT_EQ(h, c.figure) << std::hex << "0x" << h;
  }
}

}  // namespace
}  // namespace media_effects_test
