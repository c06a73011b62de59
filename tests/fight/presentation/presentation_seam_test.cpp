// What the lower subsystems ask of the battle presentation through the fight
// seam: the motion table's look-ups and a floating number they queue.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "base/service.h"
#include "fight/fight_seams.h"
#include "fight/presentation/presentation_tables.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "seams/fight.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/test_roots.h"

namespace {

class PresentationSeam : public ::testing::Test {
 protected:
  platform::TestClock clock_{1000};
  platform::ScopedClock scopedClock_{clock_};
  testkit::TempRoots roots_;
  base::ServiceSet seams_;
  net::TFConnect connect_;
};

TEST_F(PresentationSeam, MotionLookUpsComeFromTheLoadedTable) {
  fight::InstallFightSeams(seams_, connect_, {});
  seams::Fight& fight = base::Service<seams::Fight>();
  EXPECT_EQ(fight.SkillMotionCount(), 0);  // no table yet
  testkit::MotionDesc m = testkit::StraightMotion(1001, 2);
  m.WeaponClasses = {0, 1, 0, 1, 1, 0};
  m.ImpactTime = 250;
  roots_.Write("Data\\SkillData.MBTM", testkit::MotionPack(std::vector<testkit::MotionDesc>{m}));
  const auto tables = fight::LoadPresentationTables(roots_.Files(), "P\\");
  EXPECT_EQ(fight.SkillMotionCount(), 1);
  EXPECT_EQ(fight.SkillMotionIndex(1001), 1);
  EXPECT_EQ(fight.SkillMotionIndex(1002), 0);
  EXPECT_EQ(fight.MotionWeaponGroups(1), (std::array<uint8_t, 5>{1, 0, 1, 1, 0}));
  EXPECT_EQ(fight.MotionWeaponGroups(9), (std::array<uint8_t, 5>{}));
  // Without a field the hit time is the empty record's.
  EXPECT_EQ(fight.MotionHitTime(1), 0);
}

TEST_F(PresentationSeam, AQueuedNumberRunsItsPath) {
  fight::InstallFightSeams(seams_, connect_, {});
  std::unique_ptr<seams::FloatingNumber> number = base::Service<seams::Fight>().NewFloatingNumber();
  ASSERT_TRUE(number);
  number->Start("12", 3, {10, 200}, {10, 50}, {0, 0}, 0, 8, 0);
  number->SetPause(100);
  number->Update({});
  EXPECT_FALSE(number->Finished());
  clock_.Advance(100);
  number->Update({});  // the pause ends
  clock_.Advance(1000);
  number->Update({});
  EXPECT_TRUE(number->Finished());
  number->Draw();  // no digits to draw with: nothing happens
}

}  // namespace
