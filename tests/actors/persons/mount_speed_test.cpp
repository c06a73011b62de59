// The speed a ridden partner adds and the frame time of partner figures.
#include "actors/persons/mount_speed.h"

#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "gamedb/table_files/table_format.h"
#include "sprite_support.h"

namespace actors {
namespace {

// Checks two plain functions against tables of figures and classes, then the bonus that persons
// read through the shared manager. The fixture puts a partner record in a fake world, installs its
// own manager as the global one and seats the local player on that partner. A follower's bonus is
// looked up through its owner's slot, so the manager must be installed before a follower is asked.
TEST(MountSpeed, HorseBonusByClassThenFigure) {
  struct Case {
    int32_t Figure;
    uint8_t Class, Byte37;
    double Bonus;
  };
  const Case cases[] = {
      {1010, 0, 15, 0.047},  // (15 - 5) x 0.0007 + 0.04
      {1010, 0, 5, 0.04},   {1010, 0, 0, 0.0365}, {1091, 0, 9, 0.02},   {1133, 0, 0, 0.02},   {1125, 0, 0, 0},
      {1090, 0, 0, 0},      {91, 0, 0, 0},        {1010, 1, 15, -0.02}, {1010, 20, 0, -0.02}, {5, 3, 0, -0.08},
      {5, 14, 0, -0.08},    {5, 19, 0, -0.08},    {1091, 21, 0, 0},     {1010, 255, 15, 0},
  };
  // The bonus is a floating-point product and sum, so it is compared within 1e-12 and not for
  // equality.
  for (const Case& c : cases)
    EXPECT_NEAR(HorseSpeedBonus(c.Figure, c.Class, c.Byte37), c.Bonus, 1e-12) << c.Figure << "/" << int(c.Class);
}

TEST(MountSpeed, FollowerFrameTimeByFigureThenClass) {
  struct Case {
    int32_t Figure;
    uint8_t Class;
    int32_t Ms;
  };
  // Figure 125 is the one listed here whose time changes with the class: 0 and 21 give 100, 1, 16
  // and 20 give 200, 3 and 12 give 300.
  const Case cases[] = {{0, 3, 100},    {10, 3, 50},   {91, 3, 40},    {124, 0, 40},  {133, 9, 40},   {125, 0, 100},
                        {125, 21, 100}, {125, 3, 300}, {125, 12, 300}, {125, 1, 200}, {125, 20, 200}, {125, 16, 200}};
  for (const Case& c : cases) EXPECT_EQ(FollowerFrameTime(c.Figure, c.Class), c.Ms) << c.Figure << "/" << int(c.Class);
}

// A partner of figure 1010, class 0 and byte 37 = 15 under its rider; its
// follower gets the owner's bonus.
class RiderTest : public ::testing::Test {
 protected:
  static constexpr int32_t kMount = 12001;
  RiderTest() {
    std::vector<uint8_t>& r = world.Npc(kMount);
    test::PutWord(r, gamedb::NpcOffset::Figure, 1010);
    r[gamedb::NpcOffset::Kind] = 0;
    r[gamedb::NpcOffset::Byte37] = 15;
    SetHumManage(&manager);
    mount.Id = kMount;
    THuman& local = manager.LocalPlayer();
    local.RidePartner = 1;
    local.Partner = &mount;
  }
  // The body runs before the members are destroyed, so the global pointer is cleared while the
  // manager still exists.
  ~RiderTest() override { SetHumManage(nullptr); }

  test::FakeWorld world;
  THumManage manager;
  TFollowNpc mount{3450, 0};
};

TEST_F(RiderTest, TheRiderAndItsFollowersGetTheMountBonusOutsideAFight) {
  THuman& local = manager.LocalPlayer();
  EXPECT_NEAR(local.MountSpeedBonus(), 0.047, 1e-12);
  TFollowNpc follower(3451, 0);
  EXPECT_NEAR(follower.MountSpeedBonus(), 0.047, 1e-12) << "a follower of the local player";
  TFollowNpc otherFollower(-1, 7);
  EXPECT_EQ(otherFollower.MountSpeedBonus(), 0) << "its owner's slot is empty";

  local.FightState = 1;
  EXPECT_EQ(local.MountSpeedBonus(), 0);
  local.FightState = 0;
  local.RidePartner = 2;
  EXPECT_EQ(local.MountSpeedBonus(), 0) << "drawn in place of the partner, not riding it";
  local.RidePartner = 1;
  // The state still says riding, so the zero comes from the missing record alone.
  mount.Id = 99;  // no record
  EXPECT_EQ(local.MountSpeedBonus(), 0);
}

}  // namespace
}  // namespace actors
