// The organisation jobs of the local player (39/50..39/59) on a real player:
// its village duty, organisation work and feather making, the cycle each
// starts and the action each stop leaves.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "guild/organ_work.h"
#include "net/control_fields.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "testkit/control_form.h"
#include "testkit/little_endian.h"
#include "world/world_objects.h"

namespace guild {
namespace {

class OrganWorkTest : public ::testing::Test {
 protected:
  OrganWorkTest() {
    actors::InstallPeopleSeams(seams_, scene_, [] { return nullptr; });
    player::InstallPlayerSeams(seams_, *actors::HumManage());
    RegisterOrganWorkMessages(connect_);
    net::SetFConnect(&connect_);  // a started pose asks for 32/2
    Me().Id = 77;
    Feather() = {};
  }
  ~OrganWorkTest() override { net::SetFConnect(nullptr); }
  player::TPlayer& Me() { return player::LocalPlayerOf(*actors::HumManage()); }
  // [39, sub] and the fields: bytes as given, 4 for a u32, 2 for a u16.
  bool Receive(uint8_t sub, std::initializer_list<std::pair<int, uint32_t>> fields) {
    std::vector<uint8_t> body{39, sub};
    for (const auto& [width, value] : fields) {
      if (width == 1) body.push_back(static_cast<uint8_t>(value));
      if (width == 2) testkit::PutLe16(body, static_cast<uint16_t>(value));
      if (width == 4) testkit::PutLe32(body, value);
    }
    return connect_.DispatchMsg(std::string(body.begin(), body.end()));
  }

  platform::TestClock clock_{5000, 46000.0};
  platform::ScopedClock scopedClock_{clock_};
  net::ControlFields control_;
  testkit::ScopedControl controlScope_{control_};
  platform::Surface surface_{16, 16};
  world::TWorld scene_{surface_};
  base::ServiceSet seams_;
  net::TFConnect connect_;
  seams::MainForm form_;  // a pose asks the main form whether the world is shown
  base::ScopedService<seams::MainForm> useForm_{form_};
};

TEST_F(OrganWorkTest, TheVillageDutyKeepsItsKindExperienceAndLevel) {
  ASSERT_TRUE(Receive(50, {{1, 3}, {4, 700}}));
  EXPECT_EQ(Me().VillageJobKind, 3);
  EXPECT_EQ(Me().VillageJobs[3].JobExp, 700u);
  EXPECT_EQ(Me().JobStartTick, 0u) << "50 starts no cycle";
  clock_.SetTick(9000);
  // The level comes as 16 bits and is kept as its low byte.
  ASSERT_TRUE(Receive(51, {{1, 2}, {4, 900}, {2, 0x0104}}));
  EXPECT_EQ(Me().VillageJobKind, 2);
  EXPECT_EQ(Me().VillageJobs[2].JobExp, 900u);
  EXPECT_EQ(Me().VillageJobs[2].JobLevel, 4);
  EXPECT_EQ(Me().JobStartTick, 9000u);
  ASSERT_TRUE(Receive(53, {}));
  EXPECT_EQ(Me().VillageJobKind, 0);
  EXPECT_EQ(Me().Action, kIdleAction);
}

// Recruiting runs an hour with its worker figures and pose 54; making three
// hours with pose 34 and no figures; the credited units come with it.
TEST_F(OrganWorkTest, OrganisationWorkStartsItsCycleByKind) {
  struct Case {
    uint8_t kind;
    uint32_t duration;
    uint8_t pose;
    uint8_t workers;
  };
  for (const Case& c : {Case{1, kRecruitingMs, kRecruitingPose, kWorkerFigures}, Case{2, kMakingMs, kMakingPose, 0}}) {
    SCOPED_TRACE(int(c.kind));
    clock_.SetTick(20000 + c.kind);
    ASSERT_TRUE(Receive(55, {{1, c.kind}, {4, 1234}, {1, 6}, {2, 7}}));
    EXPECT_EQ(Me().WorkJobKind, c.kind);
    EXPECT_EQ(Me().WorkJobs[c.kind].JobExp, 1234u);
    EXPECT_EQ(Me().WorkJobs[c.kind].JobLevel, 6);
    EXPECT_EQ(Me().JobStartTick, 20000u + c.kind);
    EXPECT_EQ(Me().JobDuration, c.duration);
    EXPECT_EQ(Me().JobUnits, 7);
    EXPECT_EQ(Me().Action, c.pose);
    EXPECT_EQ(Me().WorkerFigureCount, c.workers);
  }
  ASSERT_TRUE(Receive(54, {{1, 1}, {4, 99}}));
  EXPECT_EQ(Me().WorkJobKind, 1);
  EXPECT_EQ(Me().WorkJobs[1].JobExp, 99u);
  ASSERT_TRUE(Receive(55, {{1, 1}, {4, 1}, {1, 1}, {2, 0}}));
  ASSERT_TRUE(Receive(56, {}));
  EXPECT_EQ(Me().WorkJobKind, 0);
  EXPECT_EQ(Me().WorkerFigureCount, 0);
  EXPECT_EQ(Me().Action, kIdleAction);
}

TEST_F(OrganWorkTest, FeatherMakingRunsAnHourUntilItStops) {
  ASSERT_TRUE(Receive(57, {{4, 300}}));
  EXPECT_EQ(Feather().Exp, 300u);
  EXPECT_FALSE(Me().MakingFeather);
  clock_.SetTick(30000);
  ASSERT_TRUE(Receive(58, {{4, 400}, {1, 2}, {2, 5}}));
  EXPECT_EQ(Feather().Exp, 400u);
  EXPECT_EQ(Feather().Level, 2);
  EXPECT_TRUE(Me().MakingFeather);
  EXPECT_EQ(Me().JobStartTick, 30000u);
  EXPECT_EQ(Me().JobDuration, kFeatherMs);
  EXPECT_EQ(Me().JobUnits, 5);
  EXPECT_EQ(Me().Action, kFeatherPose);
  ASSERT_TRUE(Receive(59, {}));
  EXPECT_FALSE(Me().MakingFeather);
  EXPECT_EQ(Me().Action, kIdleAction);
}

// A kind the player keeps no record for, or a body cut before its kind, is
// the body's fault: nothing changes and the next body is handled.
TEST_F(OrganWorkTest, KindsOutsideThePlayersRecordsFault) {
  EXPECT_FALSE(Receive(50, {{1, 6}, {4, 1}}));
  EXPECT_FALSE(Receive(51, {{1, 0}, {4, 1}, {2, 1}}));
  EXPECT_FALSE(Receive(55, {{1, 3}, {4, 1}, {1, 1}, {2, 1}}));
  EXPECT_FALSE(Receive(54, {}));
  EXPECT_EQ(Me().VillageJobKind, 0);
  EXPECT_EQ(Me().WorkJobKind, 0);
  EXPECT_EQ(Me().JobDuration, 0u);
  EXPECT_TRUE(Receive(54, {{1, 2}, {4, 8}}));
  EXPECT_EQ(Me().WorkJobKind, 2);
}

}  // namespace
}  // namespace guild
