// The partner status bar beside the team window: where it sits for each team
// slot, what its duty buttons choose, its refusal while training at home, and
// getting off a ridden partner before fishing and before a vehicle is thrown.
#include "player/partners/pet_status_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"
#include "seams/community_team.h"
#include "seams/housing_utensils.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"
#include "tests/actors/sprite_support.h"
#include "world/world_objects.h"

namespace player {
namespace {

constexpr int32_t kPetStatusFormMe = 1001;
constexpr uint16_t kTraining = 39105;

struct Team final : seams::CommunityTeam, seams::HousingUtensils {
  std::optional<TeamWindowPlace> TeamWindow() override { return Window; }
  void SetPartnerDutyChoice(uint8_t slot, uint8_t duty) override {
    Log.push_back("duty " + std::to_string(duty) + " for " + std::to_string(slot));
  }
  void ClickPartnerSlot(uint8_t slot) override { Log.push_back("slot " + std::to_string(slot)); }
  uint32_t HouseOwnerId() override { return Owner; }
  int32_t UtensilSlotOf(int32_t id) override { return id == 7 ? 3 : 0; }
  std::optional<UtensilPlace> Utensil(int32_t slot) override {
    if (slot != 3) return std::nullopt;
    UtensilPlace u;
    u.ItemId = kTraining;
    return u;
  }
  void ShowText(const std::string& big5, int32_t ms) { Log.push_back(big5 + "/" + std::to_string(ms)); }
  std::optional<TeamWindowPlace> Window;
  uint32_t Owner = 0;
  std::vector<std::string> Log;
};

class PetStatusTest : public ::testing::Test {
 public:
  PetStatusTest() {
    actors::InstallPeopleSeams(seams, map, [] { return nullptr; });
    InstallPlayerSeams(seams, *actors::HumManage());
    net::SetFConnect(&connect);  // no server chosen: nothing is sent
    Me().Id = kPetStatusFormMe;
    Me().Standing = 1;
  }
  ~PetStatusTest() override { net::SetFConnect(nullptr); }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  // The player rides the partner of row 3, whose team slot is 7.
  void RidePartner() {
    actors::TFollowNpc& f = *Me().Followers[3];
    f.Present = 1;
    f.Mounted = 1;
    f.PartnerNo = 7;
    Me().Riding = 1;
  }

  platform::TestClock clock{50000};
  platform::ScopedClock scopedClock{clock};
  actors::test::FakeWorld world;
  platform::Surface surface{16, 16};
  world::TWorld map{surface};
  base::ServiceSet seams;
  Team team;
  base::ScopedService<seams::CommunityTeam> s1{team};
  base::ScopedService<seams::HousingUtensils> s2{team};
  testkit::NoticeBoxes s3{team};
  net::TFConnect connect;
  KP_PetStatusForm bar;
};

TEST_F(PetStatusTest, TheBarSitsBesideItsTeamSlot) {
  struct Case {
    uint8_t Slot;
    int32_t Dy;  // from the team window's top
  };
  team.Window = seams::CommunityTeam::TeamWindowPlace{true, 100, 200, 300};
  for (const Case& c : {Case{5, 116}, Case{10, 116}, Case{1, -32}, Case{6, -32}, Case{3, 42}}) {
    SCOPED_TRACE(int(c.Slot));
    bar.TeamSlot = c.Slot;
    bar.Show();
    bar.Paint();
    EXPECT_EQ(bar.X, 100 + 300 - 130);
    EXPECT_EQ(bar.Y, 200 + c.Dy);
  }
  // A hidden team window hides the bar; without one nothing moves.
  team.Window->Shown = false;
  bar.Paint();
  EXPECT_FALSE(bar.Visible);
  team.Window.reset();
  bar.Show();
  bar.X = bar.Y = 5;
  bar.Paint();
  EXPECT_EQ(bar.X, 5);
  EXPECT_TRUE(bar.Visible);
}

TEST_F(PetStatusTest, CommandsChooseADutyAndTrainingAtHomeRefusesThem) {
  bar.TeamSlot = 4;
  for (const auto& [command, duty] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}, std::pair{4, 4}}) {
    team.Log.clear();
    bar.Show();
    bar.PartnerCommand(command);
    EXPECT_EQ(team.Log, (std::vector<std::string>{"duty " + std::to_string(duty) + " for 4", "slot 4"}));
    EXPECT_FALSE(bar.Visible);
  }
  team.Log.clear();
  bar.PartnerCommand(0);  // the other features' command: the duty stays
  EXPECT_EQ(team.Log, std::vector<std::string>{"slot 4"});
  // On a training utensil of his own house: hidden, no duty changed.
  Me().WorkUtensilNo = 7;
  team.Owner = kPetStatusFormMe;
  team.Log.clear();
  bar.Show();
  bar.PartnerCommand(2);
  EXPECT_EQ(team.Log, std::vector<std::string>{base::Big5Text("目前正在訓練中，不可置換夥伴") + "/1000"});
  EXPECT_FALSE(bar.Visible);
  // In somebody else's house the same utensil does not stop it.
  team.Owner = 5;
  team.Log.clear();
  bar.PartnerCommand(2);
  EXPECT_EQ(team.Log, (std::vector<std::string>{"duty 1 for 4", "slot 4"}));
}

TEST_F(PetStatusTest, FishingAndThrowingAVehicleFirstGetOffTheRiddenPartner) {
  RidePartner();
  Me().StartFishing(3, 12);
  EXPECT_EQ(bar.PartnerRow, 3);
  EXPECT_EQ(bar.TeamSlot, 7);
  EXPECT_EQ(team.Log.front(), "slot 7");

  team.Log.clear();
  bar.PartnerRow = bar.TeamSlot = 0;
  Me().Bag[5].ItemId = 48007;
  Me().Bag[5].Count = 1;
  world.Item(48007)[15] = 39;
  TrafficManage()->UseVehicleItem(5);
  EXPECT_EQ(bar.PartnerRow, 3);
  EXPECT_EQ(team.Log.front(), "slot 7");

  // Not riding: nothing is asked of the team window.
  Me().Riding = 0;
  team.Log.clear();
  PutOffRiddenPartner();
  EXPECT_TRUE(team.Log.empty());
}

}  // namespace
}  // namespace player
