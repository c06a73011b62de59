#include "widgets/drawing/inn_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/gamedb_tables.h"
#include "testkit/widget_harness.h"

namespace widgets {
namespace {

using testkit::Rgb565;

constexpr uint16_t kBed = Rgb565(20, 10, 5);
constexpr std::array<uint16_t, 5> kRows = {Rgb565(31, 0, 0), Rgb565(0, 63, 0), Rgb565(0, 0, 31), Rgb565(31, 63, 0),
                                           Rgb565(0, 63, 31)};

class BedItems : public seams::TableLookups {
 public:
  bool ItemPicture(uint32_t itemId, std::string& name, TRect& rect) override {
    if (itemId != kInnBedItem) return false;
    name = "39011";
    rect = {0, 0, 40, 20};
    return true;
  }
};

constexpr uint16_t kLyingPlayer = Rgb565(1, 2, 3);

// Draws one pixel of the lying figure on the bed's left part, where the strip
// does not reach.
class RestingTalk : public seams::People {
 public:
  std::vector<std::string> Calls;
  testkit::Canvas16* Canvas = nullptr;
  void DrawRestingPlayer(int32_t x, int32_t y) override {
    Calls.push_back(std::to_string(x) + "," + std::to_string(y));
    if (!Canvas) return;
    const media::TDrawTarget t = Canvas->Target();
    t.Pixels[static_cast<size_t>(y - 30) * static_cast<size_t>(t.Width) + static_cast<size_t>(x - 15)] = kLyingPlayer;
  }
};

class InnOverlayTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.AddSolid("39011", 40, 20, kBed);
    testkit::SyntheticPicture strip{58, 71 * 5, {}};
    for (int32_t y = 0; y < 71 * 5; ++y)
      for (int32_t x = 0; x < 58; ++x) strip.Pixels.push_back(kRows[static_cast<size_t>(y / 71)]);
    h.AddPicture("SleepZ", strip);
  }
  // One frame of the overlay on the 200 x 150 surface.
  uint16_t Frame(uint32_t AfterMs) {
    clock.Advance(AfterMs);
    h.Main.Fill(0);
    mark.Step(200, 150);
    return h.Main.At(91, 10);  // the strip: over the bed's right end, 15 above it
  }

  platform::TestClock clock{1000, 46000.0};
  platform::ScopedClock clockScope{clock};
  BedItems items;
  RestingTalk talk;
  base::ScopedService<seams::TableLookups> itemsScope{items};
  base::ScopedService<seams::People> talkScope{talk};
  TSleepingMark mark;
};

TEST_F(InnOverlayTest, TheStripStepsAtOnceThenOneRowPer300Ms) {
  std::vector<uint16_t> seen;
  seen.push_back(Frame(0));
  EXPECT_EQ(mark.SleepPhase, 1);
  seen.push_back(Frame(299));
  for (int i = 0; i < 5; ++i) seen.push_back(Frame(i == 0 ? 1 : 300));
  EXPECT_EQ(seen, (std::vector<uint16_t>{kRows[1], kRows[1], kRows[2], kRows[3], kRows[4], kRows[0], kRows[1]}));
}

TEST_F(InnOverlayTest, TheBedLiesMidScreenUnderTheRestingPlayer) {
  talk.Canvas = &h.Main;
  Frame(0);
  EXPECT_EQ(h.Main.At(85, 35), kLyingPlayer) << "the player lies on the bed, drawn after it";
  EXPECT_EQ(h.Main.At(80, 25), kBed);
  EXPECT_EQ(h.Main.At(90, 44), kBed);  // the strip covers the bed's right end
  EXPECT_EQ(h.Main.At(79, 45), 0);
  EXPECT_EQ(talk.Calls, std::vector<std::string>{"100,65"});
}

TEST_F(InnOverlayTest, AMissingStripIsSkippedAndLookedForAgain) {
  testkit::WidgetHarness bare(200, 150);
  bare.AddSolid("39011", 40, 20, kBed);
  TSleepingMark fresh;
  fresh.Step(200, 150);
  fresh.Step(200, 150);
  EXPECT_EQ(fresh.SleepZPicIndex, -1);
  EXPECT_EQ(bare.Main.At(80, 25), kBed);
}

}  // namespace
}  // namespace widgets
