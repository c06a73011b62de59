// The full-screen effect: where its frame stands, what replaces and stops it,
// and the effect's way through the seam and the frame's procedures.
#include "crafting/screen_effect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../media/effects/effects_fixture.h"
#include "crafting/crafting_seams.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_lights.h"
#include "media/effects/light.h"
#include "net/protocol.h"
#include "seams/shell.h"
#include "testkit/golden_image.h"

namespace crafting_test {
namespace {

using media_effects_test::Canvas;
using media_effects_test::CellPixel;
using media_effects_test::StripBmp;

constexpr uint16_t F = 0x1234;  // the untouched screen
constexpr int32_t kW = 40, kH = 31;

struct SmallScreen final : seams::MainForm {
  int32_t ScreenWidth() override { return kW; }
  int32_t ScreenHeight() override { return kH; }
};

// "Glow" (strip 0) and "Other" (strip 1): 7 frames of 12 x 5, in the archive
// only, so the first play loads them.
class ScreenEffectTest : public media_effects_test::EffectsTest {
 protected:
  void SetUp() override {
    WriteArchive("pic\\titles.Bmg", {{"Glow.bmp", StripBmp(0, 12, 5, 7)}, {"Other.bmp", StripBmp(1, 12, 5, 7)}});
    UseCanvas(canvas_);
  }
  // The strip (0 or 1) and frame (1..7) whose colour is at the pixel;
  // nullopt for the untouched screen.
  std::optional<std::pair<int32_t, int32_t>> FrameAt(int32_t x, int32_t y) {
    const uint16_t v = canvas_.At(x, y);
    for (int32_t strip = 0; strip < 2; ++strip)
      for (int32_t cell = 0; cell < 7; ++cell)
        if (v == CellPixel(strip, cell)) return std::pair{strip, cell + 1};
    EXPECT_EQ(v, F) << x << "," << y;
    return std::nullopt;
  }
  void Clear() {
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) canvas_.At(x, y) = F;
  }
  bool Untouched() {
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        if (canvas_.At(x, y) != F) return false;
    return true;
  }

  Canvas canvas_{kW, kH, F, 0};
  SmallScreen screen_;
  base::ScopedService<seams::MainForm> useScreen_{screen_};
  crafting::TScreenEffect effect_{[this] { return &Db(); }};
};

// Centred across at half the width; the frame's bottom at (31 + 5) / 2 = 18,
// so rows 13..17, columns 14..25.
TEST_F(ScreenEffectTest, TheFrameStandsInTheMiddleOfTheScreen) {
  effect_.Play("Glow", 255);
  effect_.Draw();
  EXPECT_EQ(testkit::CompareWithGolden("screen_effect_centred", canvas_.Pixels(), kW, kH), "");
  struct Corner {
    int32_t x, y;
    bool inside;
  };
  for (const Corner& c : std::vector<Corner>{
           {14, 13, true}, {25, 17, true}, {13, 13, false}, {26, 17, false}, {14, 12, false}, {25, 18, false}}) {
    EXPECT_EQ(FrameAt(c.x, c.y), c.inside ? std::optional(std::pair{0, 1}) : std::nullopt) << c.x << "," << c.y;
  }
  EXPECT_TRUE(canvas_.Intact());
}

// Frames 1..7, each shown until more than 250 ms have passed, once: then the
// effect is over and draws nothing.
TEST_F(ScreenEffectTest, SevenFramesPlayOnceAQuarterSecondEach) {
  effect_.Play("Glow", 255);
  std::vector<int32_t> shown;
  for (int32_t i = 0; i < 10; ++i) {
    Clear();
    effect_.Draw();
    const auto at = FrameAt(20, 15);
    shown.push_back(at ? at->second : 0);
    Advance(251);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 1, 2, 3, 4, 5, 6, 7, 0, 0}));
  EXPECT_FALSE(effect_.Running());
}

TEST_F(ScreenEffectTest, PlayAndStopReplaceOrEndTheRunningEffect) {
  struct Step {
    const char* picture;  // nullptr: stop
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::optional<std::pair<int32_t, int32_t>> shown;  // strip and frame in the middle at the end
  };
  const Case cases[] = {
      {"one play", {{"Glow"}}, std::pair{0, 2}},
      {"a second play restarts with the new picture", {{"Glow"}, {"Other"}}, std::pair{1, 2}},
      {"a name in no archive stops the running effect", {{"Glow"}, {"Nowhere"}}, std::nullopt},
      {"a name in no archive plays nothing", {{"Nowhere"}}, std::nullopt},
      {"stopped", {{"Glow"}, {nullptr}}, std::nullopt},
      {"stopped, then played again", {{"Glow"}, {nullptr}, {"Glow"}}, std::pair{0, 2}},
      {"stop before any play", {{nullptr}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    crafting::TScreenEffect effect([this] { return &Db(); });
    for (const Step& s : c.steps) {
      if (s.picture) {
        // Frame 1 drawn, then the step to frame 2.
        effect.Play(s.picture, 255);
        effect.Draw();
        Advance(300);
        effect.Draw();
      } else {
        effect.Stop();
      }
    }
    Clear();
    effect.Draw();
    EXPECT_EQ(FrameAt(20, 15), c.shown);
    EXPECT_EQ(effect.Running(), c.shown.has_value());
  }
}

// Below 255 the frame is added to the screen at that level; with no picture
// database nothing plays.
TEST_F(ScreenEffectTest, AlphaBelowOpaqueAddsTheFrameToTheScreen) {
  effect_.Play("Glow", 50);
  effect_.Draw();
  EXPECT_EQ(effect_.Light()->Level, 50);
  const uint16_t v = canvas_.At(20, 15);
  EXPECT_NE(v, F);
  EXPECT_NE(v, CellPixel(0, 0));
  EXPECT_EQ(canvas_.At(20, 12), F);

  crafting::TScreenEffect none([] { return nullptr; });
  none.Play("Glow", 255);
  EXPECT_FALSE(none.Running());
  EXPECT_EQ(none.Light(), nullptr);
}

// The seam and the frame's procedures reach the effect made last; stopping
// also hides the pulsing scene title drawn in the same step.
TEST_F(ScreenEffectTest, TheSeamAndTheFrameReachTheInstalledEffect) {
  base::ServiceSet seams;
  net::TFConnect connect;
  crafting::InstallCraftingSeams(seams, connect, [this] { return &Db(); });
  media::TEffectLight title(Db());
  title.Show("Glow", 20, 10);
  media::EffectObjects().SceneTitle = &title;

  base::Service<seams::Crafting>().PlayScreenEffect("Other", 0x1FF);  // the low byte: opaque
  Clear();
  crafting::DrawScreenEffect();
  EXPECT_EQ(FrameAt(20, 15), (std::pair{1, 1}));
  base::Service<seams::Crafting>().StopScreenEffect();
  Clear();
  crafting::DrawScreenEffect();
  EXPECT_TRUE(Untouched());
  EXPECT_EQ(title.PicName, "");
  media::EffectObjects().SceneTitle = nullptr;
}

}  // namespace
}  // namespace crafting_test
