// The making panel drawn pixel-exact on the headless canvas: the frame and
// the bar under the player (or the working partner), the bar's width by the
// job's done seconds, and the total and remaining seconds the panel keeps
// even when it draws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "base/fault.h"
#include "effects_fixture.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "testkit/table_writer.h"
#include "tests/actors/sprite_support.h"

namespace player::test {
namespace {

namespace CompoundOff = gamedb::CompoundOffset;

// The formula's table rows and the default job share these two ids, so the job finds the 60-minute
// row unless a test sets its variant to 0.
constexpr uint16_t kProduct = 3001, kVariant = 5;
// The strip numbers also choose the colours: CellPixel gives each strip its own, which is how the
// checks below tell frame from bar.
constexpr int32_t kFrameStrip = 0, kBarStrip = 1;
constexpr int32_t kX = 300, kY = 200;

// One object answers for both seams, so a test can change the job, the running effect and the
// house owner in one place. Only job number 2 exists; other numbers get no job.
struct House final : seams::HousingUtensils, seams::Hud {
  std::optional<MakingJob> MakingJobAt(int32_t job) override {
    if (job != 2) return std::nullopt;
    return Job;
  }
  // One effect number at a time counts as running, the one a test puts in EffectOn.
  bool IsEffectOn(int32_t n) override { return n == EffectOn; }
  uint32_t HouseOwnerId() override { return Owner; }
  MakingJob Job{1, 0, kProduct, kVariant, 0, 2};
  int32_t EffectOn = 0;
  uint32_t Owner = 0;
};

// The base gets an empty strip list, as the two strips are added by hand in the constructor.
// Afterwards the player stands at (300, 200) with job 2 started at the present moment, and no time
// has passed until a test calls Advance.
class MakingPanelTest : public PlayerTest {
 protected:
  MakingPanelTest() : PlayerTest({}) {
    // Names longer than an archive entry holds: registered as the skin folder's are.
    db_.AddFromStream(testkit::StripBmp(kFrameStrip, 60, 10, 1), "Panel_makeThingTimeForm_1", "", 0, 1);
    db_.AddFromStream(testkit::StripBmp(kBarStrip, 47, 3, 1), "Panel_makeThingTime_1", "", 0, 1);
    // 30 minutes a piece in the formula's first row, 60 in its variant's.
    roots_.Write("Data\\Compound2.Dat",
                 testkit::TableFile(gamedb::kCompound2Format,
                                    {testkit::TableRow(gamedb::kCompound2Format,
                                                       {{CompoundOff::FormulaId, kProduct}, {CompoundOff::Word27, 30}}),
                                     testkit::TableRow(gamedb::kCompound2Format, {{CompoundOff::FormulaId, kProduct},
                                                                                  {CompoundOff::VariantItem, kVariant},
                                                                                  {CompoundOff::Word27, 60}})}));
    // Reads the file written just above, so the write has to come first.
    tables_.Compound2.LoadFromFile(roots_.Files());
    world_.GameTables = &tables_;
    P().ScreenX = kX, P().ScreenY = kY;
    // The number House answers for; any other would leave the panel without a job.
    P().MakingJobNo = 2;
    // The two reductions add up to 18 %, so 82 % of the time remains: 3600 seconds become 2952.
    P().FurnitureEffectBits = 0b0101;  // 15 % and 3 % off
    P().MakingStart = clock_.Now();
    Clear();
  }
  // The bar's drawn width on its first row under a person at (x, y).
  int32_t BarWidth(int32_t x, int32_t y) const {
    // Counts bar-coloured pixels from the left until another colour appears, so a bar of no width
    // gives 0. The limit of 60 is the frame's width and ends the loop even on a row of one colour.
    int32_t n = 0;
    while (n < 60 && At(x - 24 + n, y + 21) == testkit::CellPixel(kBarStrip, 0)) ++n;
    return n;
  }
  // Looks at the frame's top left pixel alone. The bar starts one pixel further right and down, so
  // it never covers this point, however full it is.
  bool FrameAt(int32_t x, int32_t y) const { return At(x - 25, y + 20) == testkit::CellPixel(kFrameStrip, 0); }
  bool CanvasBlank() const {
    for (uint16_t v : canvas_)
      if (v != kBlank) return false;
    return true;
  }

  actors::test::FakeWorld world_;
  gamedb::TGameTables tables_;
  House house_;
  // Both scopes refer to house_ and are declared after it, so they are torn down first and no
  // service outlives its object.
  base::ScopedService<seams::HousingUtensils> housing_{house_};
  base::ScopedService<seams::Hud> hud_{house_};
};

TEST_F(MakingPanelTest, TheJobsBarGrowsUnderThePlayerByItsDoneSeconds) {
  // Variant 0 takes the formula's first row. Two pieces of 30 minutes make 3600 seconds, cut to
  // 2952; the 1476 seconds that pass next are exactly half, and half of the 47-pixel bar, rounded
  // down, is 23.
  house_.Job.Variant = 0;
  Advance(1476000);
  P().DrawMakingPanel();
  EXPECT_EQ(P().MakingTotalSeconds, 2952) << "3600 x 82 div 100";
  EXPECT_EQ(P().MakingLeftSeconds, 1476);
  EXPECT_TRUE(FrameAt(kX, kY));
  EXPECT_EQ(BarWidth(kX, kY), 23);
  for (int32_t row = 0; row < 3; ++row) EXPECT_EQ(At(kX - 24, kY + 21 + row), testkit::CellPixel(kBarStrip, 0)) << row;
  // Row 24 lies just under the bar's rows 21 to 23, so the frame shows through again.
  EXPECT_EQ(At(kX - 24, kY + 24), testkit::CellPixel(kFrameStrip, 0)) << "the bar is 3 rows high";
  EXPECT_EQ(At(kX - 26, kY + 21), kBlank) << "the frame starts at x - 25";
}

TEST_F(MakingPanelTest, TheTimesFollowTheFormulaTheEffectAndTheDoneTime) {
  // doneMs is time already worked before the present start, and it is added to elapsedMs. In the
  // last case 1000 + 476 = 1476 seconds stand against a total of 360, leaving -1116, while the bar
  // stops at its full 47 pixels.
  struct Case {
    const char* what;
    uint16_t variant;
    int32_t effect;
    uint32_t doneMs, elapsedMs;
    int32_t total, left, width;
  };
  // The variant's 7200 seconds become 5904, of which 1476 are a quarter: 47 / 4 gives 11. The
  // timed effect replaces the furniture's reduction instead of adding to it, since 3600 / 10 is
  // 360.
  const Case cases[] = {
      {"the job's own variant row: 60 minutes", kVariant, 0, 0, 1476000, 5904, 4428, 11},
      {"under the job's timed effect a tenth", 0, 2, 0, 0, 360, 360, 0},
      {"another job's effect does not count", 0, 3, 0, 0, 2952, 2952, 0},
      {"done beyond the total: a full bar and a negative remainder", 0, 2, 1000000, 476000, 360, -1116, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, BarWidth could count pixels left by the bar of the case before.
    Clear();
    house_.Job.Variant = c.variant;
    house_.Job.DoneMs = c.doneMs;
    house_.EffectOn = c.effect;
    // The clock keeps running from case to case, so each one needs its own start for elapsedMs to
    // be the whole time passed.
    P().MakingStart = clock_.Now();
    Advance(c.elapsedMs);
    P().DrawMakingPanel();
    EXPECT_EQ(P().MakingTotalSeconds, c.total);
    EXPECT_EQ(P().MakingLeftSeconds, c.left);
    EXPECT_EQ(BarWidth(kX, kY), c.width);
  }
}

TEST_F(MakingPanelTest, WithAWorkingPartnerNothingIsDrawnUnderThePlayerButTheTimesUpdate) {
  // A set partner row moves the drawing to the partner, yet DrawMakingPanel still works out both
  // times for the player.
  P().WorkingPartnerRow = 3;
  Advance(1476000);
  P().DrawMakingPanel();
  EXPECT_TRUE(CanvasBlank());
  EXPECT_EQ(P().MakingTotalSeconds, 5904) << "the job's own variant row";
  EXPECT_EQ(P().MakingLeftSeconds, 4428);
  // The partner's panel: under the partner, from the formula's first row
  // (30 minutes) whatever the job's variant.
  actors::THuman partner;
  // Well away from the player's point, so the two panels could not overlap and each FrameAt check
  // speaks for one person.
  partner.ScreenX = 500, partner.ScreenY = 100;
  P().DrawMakeThingPanel(partner);
  EXPECT_TRUE(FrameAt(500, 100));
  EXPECT_EQ(BarWidth(500, 100), 23);
  // The partner's panel writes to the same two fields of the player, so its 2952 replaces the 5904
  // from the call above.
  EXPECT_EQ(P().MakingTotalSeconds, 2952);
  EXPECT_EQ(P().MakingLeftSeconds, 1476);
  EXPECT_FALSE(FrameAt(kX, kY));
}

// The follower draw's last step: only the player's own working partner, in
// his own house and in the partner's room, shows the panel.
TEST_F(MakingPanelTest, TheWorkingPartnersPanelNeedsItsOwnHouseAndRoom) {
  actors::TFollowNpc& partner = *P().Followers[3];
  // Restores every condition for drawing, so that each spoiler below breaks exactly one of them:
  // the house's owner, the room, the partner's id or the partner's owner.
  const auto working = [&] {
    P().Id = 77;
    partner.Id = 12005, partner.OwnerId = 77, partner.ScreenX = 500, partner.ScreenY = 100;
    P().WorkingPartnerRow = 3, P().WorkingPartnerId = 12005, P().WorkingPartnerRoom = 5, P().RoomByte = 5;
    house_.Owner = 77;
    Clear();
  };
  const std::function<void()> spoilers[] = {[this] { house_.Owner = 78; }, [this] { P().RoomByte = 6; },
                                            [this] { P().WorkingPartnerId = 12006; },
                                            [&partner] { partner.OwnerId = 78; }};
  for (const std::function<void()>& spoil : spoilers) {
    working();
    spoil();
    P().DrawWorkingPartnerPanel(3);
    EXPECT_TRUE(CanvasBlank());
  }
  working();
  P().DrawWorkingPartnerPanel(12);  // another player's partner: not the player's
  EXPECT_TRUE(CanvasBlank());
  // The same state as for row 12, now with the right row. That it draws shows the blank canvas
  // before came from the row number.
  P().DrawWorkingPartnerPanel(3);
  EXPECT_TRUE(FrameAt(500, 100));
  EXPECT_FALSE(FrameAt(kX, kY));
}

TEST_F(MakingPanelTest, NoRunningJobDrawsAndKeepsNothing) {
  // A mark no calculation here would give; finding 7 again shows that the early return left the
  // field alone.
  P().MakingTotalSeconds = 7;
  const std::function<void()> setUps[] = {[this] { P().MakingJobNo = 0; }, [this] { house_.Job.Active = 0; },
                                          [this] { house_.Job.ProductId = 0; }, [this] { P().MakingJobNo = 4; }};
  for (const std::function<void()>& setUp : setUps) {
    setUp();
    P().DrawMakingPanel();
    EXPECT_TRUE(CanvasBlank());
    EXPECT_EQ(P().MakingTotalSeconds, 7);
  }
  // Job number 4 is merely unknown to the house and draws nothing, while 6 is out of range and
  // raises a fault.
  P().MakingJobNo = 6;
  EXPECT_THROW(P().DrawMakingPanel(), RangeFault);
}

// The stored total stays 0, but the remainder and the bar are worked out from 1 second: 1 - 5 =
// -4, and a job this far past its end fills all 47 pixels.
TEST_F(MakingPanelTest, AFormulaOfNoMinutesCountsAsOneSecond) {
  house_.Job.ProductId = 4004;  // no formula row: 0 minutes
  Advance(5000);
  P().DrawMakingPanel();
  EXPECT_EQ(P().MakingTotalSeconds, 0);
  EXPECT_EQ(P().MakingLeftSeconds, -4);
  EXPECT_EQ(BarWidth(kX, kY), 47);
}

}  // namespace
}  // namespace player::test
