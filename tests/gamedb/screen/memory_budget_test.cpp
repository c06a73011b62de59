/*
 * Checks that a running byte count follows pixel memory up and down, and that pictures are
 * released once the count passes a budget chosen by mode. FightAndMode answers the mode and fight
 * questions as a service, while the release test feeds the count by hand through TrackMemoryUse.
 * That count carries over between the steps of a test, so their order matters.
 */
#include "gamedb/screen/memory_budget.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "seams/fight.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "table_test_support.h"
#include "testkit/bmp_writer.h"

namespace gamedb {
namespace {

// Registers its own address for three services and empties the slots on destruction. Keep one
// instance alive at a time: a second would take over the slots and leave them null for the first.
class FightAndMode final : public seams::MainForm, public seams::PlayerValues, public seams::Fight {
 public:
  FightAndMode() {
    base::SetService<seams::MainForm>(this);
    base::SetService<seams::PlayerValues>(this);
    base::SetService<seams::Fight>(this);
  }
  ~FightAndMode() override {
    base::SetService<seams::MainForm>(nullptr);
    base::SetService<seams::PlayerValues>(nullptr);
    base::SetService<seams::Fight>(nullptr);
  }
  uint8_t MemoryMode() override { return mode; }
  uint8_t FightState() override { return fight; }
  bool FightFieldExists() override { return field; }
  uint8_t mode = 0, fight = 0;
  bool field = false;
};

TEST(MemoryBudget, CountsAndSaturates) {
  TMemoryBudget budget;
  budget.TrackMemoryUse(0, 100);
  budget.TrackMemoryUse(0, 50);
  budget.TrackMemoryUse(1, 30);
  // Kinds other than 0 (add) and 1 (subtract) change nothing, so 100 + 50 - 30 stays 120.
  budget.TrackMemoryUse(2, 999);
  budget.TrackMemoryUse(-1, 999);
  EXPECT_EQ(budget.Count(), 120u);
  // Taking 121 from 120 stops at 0 instead of wrapping round to a huge unsigned value.
  budget.TrackMemoryUse(1, 121);
  EXPECT_EQ(budget.Count(), 0u);
  budget.TrackMemoryUse(0, std::numeric_limits<uint32_t>::max());
  budget.TrackMemoryUse(0, 5);
  EXPECT_EQ(budget.Count(), std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(TMemoryBudget::BudgetUnits(0), 130u);
  EXPECT_EQ(TMemoryBudget::BudgetUnits(1), 100u);
  EXPECT_EQ(TMemoryBudget::BudgetUnits(2), 70u);
  EXPECT_EQ(TMemoryBudget::BudgetUnits(9), 70u);
}

TEST(MemoryBudget, ReportsOfPixelBlocksReachIt) {
  TMemoryBudget budget;
  media::SetMemoryUseTracker(&budget);
  {
    media::PixelBlock block(4, 3);
    EXPECT_EQ(budget.Count(), 4u * 3u * 2u + 16u);
  }
  EXPECT_EQ(budget.Count(), 0u);
  // The tracker points at a local, so it is cleared before budget goes out of scope.
  media::SetMemoryUseTracker(nullptr);
}

class ReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b"}) {
      const auto bmp = testkit::WriteBmp(testkit::SolidBmp(2, 2, {90, 120, 200}));
      ASSERT_TRUE(pictures_.AddFromStream(bmp, name, "", 0, 1));
    }
  }
  bool HasPixels(const char* name) { return media::GetPicPixels(pictures_, pictures_.FindPicName(name)) != nullptr; }

  gamedb_test::DataDir dir_;
  media::TQo_CachePicDB pictures_{dir_.Files()};
  FightAndMode state_;
  TMemoryBudget budget_;
};

TEST_F(ReleaseTest, ReleasesOnlyAboveTheBudgetOfTheModeAndOutsideFights) {
  state_.mode = 1;
  budget_.TrackMemoryUse(0, 102400000);  // 100 units: not above the budget of 100
  std::vector<std::string> list{"a", "missing", "b"};
  budget_.ReleasePicturesOverBudget(pictures_, list);
  EXPECT_EQ(list.size(), 3u);

  budget_.TrackMemoryUse(0, 1024000);  // 101 units
  state_.fight = 1;
  budget_.ReleasePicturesOverBudget(pictures_, list);
  state_.fight = 0;
  // With the fight state back at 0, the fight field alone has to hold the release back.
  state_.field = true;
  budget_.ReleasePicturesOverBudget(pictures_, list);
  EXPECT_EQ(list.size(), 3u) << "never during a fight";
  EXPECT_TRUE(HasPixels("a"));

  state_.field = false;
  state_.mode = 0;
  budget_.ReleasePicturesOverBudget(pictures_, list);
  EXPECT_EQ(list.size(), 3u) << "mode 0 allows 130 units";

  state_.mode = 1;
  // 101 units now exceed the 100 of mode 1. The whole list is emptied, including "missing", which
  // names no stored picture.
  budget_.ReleasePicturesOverBudget(pictures_, list);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(HasPixels("a"));
  EXPECT_FALSE(HasPixels("b"));
}

}  // namespace
}  // namespace gamedb
