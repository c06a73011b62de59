// The fish tank's fullest frame (eleven fish, all 51 food particles, both
// bubbles, the counts) drawn by its window against the same blits and texts
// issued directly. Prints ours / direct after the runs; the target is 1.2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "housing/fish_tank/fish_forms.h"
#include "housing/housing_owner.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "ratio_report.h"
#include "testkit/fish_tank_bodies.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"

namespace {

// A single Tank, built on first use, serves both benchmarks. Its constructor fills the window
// through replies and by setting slots directly, paints it, and then compares the window's pixels
// with those of Direct. Direct reads the fish, food and bubbles as the last Paint left them, so it
// must follow a Paint; with the clock standing still the two can then be repeated in any order.
constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr int32_t kFrameW = 48, kFrameH = 28;

// A picture of w x h with a transparent rim, so the keyed blit has work.
testkit::SyntheticPicture Figure(int32_t w, int32_t h, uint16_t colour) {
  // The pixels start as 0, the transparent value. In each 48 x 28 frame only columns 4 to 44 and
  // rows 3 to 27 are filled, 1025 of 1344 pixels.
  testkit::SyntheticPicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h)};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if ((x % kFrameW) > 3 && (x % kFrameW) < kFrameW - 3 && (y % kFrameH) > 2)
        p.Pixels[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(colour + x + y);
  return p;
}

struct Tank {
  // Declared first, so the test clock is already in charge when the harness and the window are
  // built.
  platform::TestClock clock{1000};
  platform::ScopedClock scoped{clock};
  testkit::WidgetHarness h{kScreenW, kScreenH};
  housing::THousing house{housing::THousingLinks{}};
  std::unique_ptr<housing::TFishBoxForm> box;
  bool samePixels = false;

  Tank() {
    // A fixed seed, so random values repeat from run to run.
    platform::Randomize(3);
    h.AddSolid("fishbow", 580, 370, 0x2945);
    for (int32_t k = 1; k <= 7; ++k)
      h.AddPicture("fish_0" + std::to_string(k), Figure(4 * kFrameW, 2 * kFrameH, static_cast<uint16_t>(0x1000 * k)));
    // Holds four frames of 6 rows, as the bubble picture below holds four of 12; Direct cuts them
    // by those heights.
    h.AddSolid("FishFood", 6, 24, 0x8A22);
    h.AddSolid("Icon_Bubble_2", 12, 48, 0xC71F);
    h.AddSolid("2821", 30, 30, 0x8A22);
    h.AddSolid("GdMoney2", 30, 20, 0xFEA0);
    housing::SetHousing(&house);
    house.Utensils.HouseOwnerId = house.LocalId();
    box = std::make_unique<housing::TFishBoxForm>();
    // Direct writes these two counts as the literal texts 200 and 9, so change them together.
    box->Reply(testkit::FishTankBodies::Opened(200, 9));
    box->Reply(testkit::FishTankBodies::FishList({3, 4, 5, 6, 7, 3, 4, 5}));
    housing::TFishManage& fish = box->Tank().Fish;
    // The list above names eight fish; this slot is given its picture by hand.
    fish.Fish[11].SetKind(fish.KindPicture(7), fish.KindSize(7));
    for (int32_t i = 0; i < housing::kFoodSlots; ++i) {
      box->Tank().ClickX = box->X + 10 + 10 * i;
      box->Tank().Food.DropFood(box->Tank().ClickX, box->X);
      // Assumes drop i landed in slot i. Steps of 37 within 240 share no factor, so the heights
      // all differ: 0, 37, 74, and 19 for the eighth.
      box->Tank().Food.Food[static_cast<size_t>(i)].Y = (i * 37) % 240;
    }
    for (size_t b = 1; b <= 2; ++b) {
      box->Tank().Bubbles.Bubbles[b].Active = 1;
      box->Tank().Bubbles.Bubbles[b].X = 100 * static_cast<int32_t>(b);
      box->Tank().Bubbles.Bubbles[b].Y = 150;
    }
    widgets::SetFrameTime(clock.TickCount());
    // The first paint steps the animation frames; the clock then stands still.
    box->Paint();
    // Cleared before each side draws, so a blit missing from one cannot be hidden by pixels left
    // from the other.
    h.Main.Fill(0);
    box->Paint();
    const std::vector<uint16_t> ours = Screen();
    h.Main.Fill(0);
    Direct();
    samePixels = ours == Screen();
  }
  // Clears the global pointer while house still exists.
  ~Tank() { housing::SetHousing(nullptr); }

  std::vector<uint16_t> Screen() const {
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < kScreenH; ++y)
      for (int32_t x = 0; x < kScreenW; ++x) pixels.push_back(h.Main.At(x, y));
    return pixels;
  }

  // The frame's blits and texts, worked out here rather than by the window.
  void Direct() {
    media::TQo_CachePicDB& db = h.Pictures();
    const TPoint at = box->GetScreenPos();
    // The tank goes first and covers the previous pass, which is why the timed loops need no
    // clearing. The later order decides what overlaps what.
    db.Draw(db.GetPicIndex("fishbow"), at.X, at.Y, 1, 0);
    // Fish count from slot 1, as bubbles do, while food starts at 0.
    for (int32_t s = 1; s < housing::kFishSlots; ++s) {
      const housing::TFish& f = box->Tank().Fish.Fish[static_cast<size_t>(s)];
      if (f.HasPicture == 0) continue;
      // How far the fish sticks out past the right edge. In a tank 580 wide, a fish 48 wide at 550
      // is pulled back 18 to 532, and is then drawn from row 1 whatever its Facing.
      const int32_t shift = std::max(0, f.X + f.FrameWidth - box->W);
      const int32_t row = shift > 0 ? 1 : f.Facing, left = f.Frame * f.FrameWidth, top = row * f.FrameHeight;
      db.DrawClipped(f.Picture, at.X + f.X - shift, at.Y + f.Y, {left, top, left + f.FrameWidth, top + f.FrameHeight},
                     1, 0);
    }
    const int32_t food = db.GetPicIndex("FishFood");
    // Frame 2 is cut from rows 12 to 18.
    for (const housing::TFood& f : box->Tank().Food.Food)
      if (f.Active) db.DrawClipped(food, at.X + f.X, at.Y + f.Y, {0, f.Frame * 6, 6, f.Frame * 6 + 6}, 1, 0);
    const int32_t bubble = db.GetPicIndex("Icon_Bubble_2");
    for (size_t b = 1; b <= 2; ++b) {
      const housing::TBubble& u = box->Tank().Bubbles.Bubbles[b];
      db.DrawClipped(bubble, at.X + u.X, at.Y + u.Y, {0, u.Frame * 12, 12, u.Frame * 12 + 12}, 1, 0);
    }
    db.DrawClipped(db.GetPicIndex("2821"), at.X + 494, at.Y + 321, {0, 0, 30, 30}, 1, 0);
    media::TextWriter.TextOut(at.X + 515, at.Y + 340, 0, 0xFFFFFF, 0, 800, 16, "9", nullptr, 0, 0);
    db.DrawClipped(db.GetPicIndex("GdMoney2"), at.X + 452, at.Y + 320, {0, 0, 30, 30}, 1, 0);
    media::TextWriter.TextOut(at.X + 480, at.Y + 340, 0, 0xFFFFFF, 0, 800, 16, "200", nullptr, 0, 0);
  }
};

Tank& Shared() {
  // Built inside the first benchmark that asks for it, before its timed loop, and kept until the
  // program ends.
  static Tank tank;
  return tank;
}

void BM_FishTankFrame(benchmark::State& state) {
  Tank& t = Shared();
  if (!t.samePixels) state.SkipWithError("the direct blits draw other pixels");
  for (auto _ : state) {
    t.box->Paint();
    // Makes the compiler treat the pixels as read, so the drawing is not optimised away.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FishTankFrame);

void BM_FishTankDirect(benchmark::State& state) {
  Tank& t = Shared();
  for (auto _ : state) {
    t.Direct();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FishTankDirect);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_FishTankFrame", "BM_FishTankDirect", "fish tank frame / direct blits", 1.2}});
}
