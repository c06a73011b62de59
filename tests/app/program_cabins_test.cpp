// The cabins of the demo's first scene in the running program: the role's
// own cabin bobs between frames beside the second player's home, and a click
// on it asks to enter it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "housing/camp_manage.h"
#include "housing/housing_owner.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "program_fixture.h"
#include "testkit/demo_cabins.h"
#include "testkit/mkdata/sample_house.h"

namespace {

class ProgramCabins : public app_tests::ProgramFixture {
 protected:
  // The demo world with both cabins listed and the view settled on the role.
  void EnterWithCabins() {
    EnterDemoWorld(testkit::DemoServerScript({}));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return housing::Housing() && housing::Housing()->Camps.Count == 2; }))
        << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
  housing::TWy_Camp* OwnCabin() {
    housing::TWy_CampManage& camps = housing::Housing()->Camps;
    return camps.Camp(camps.FindByOwnerItem(static_cast<uint32_t>(Me().Id), testkit::kDemoCabinItem));
  }
  // The pixels of a box above the cabin's pitch.
  std::vector<uint16_t> AroundCabin() {
    const world::TMap& map = *form_->World().Map();
    const int32_t x0 = static_cast<int32_t>(testkit::kDemoCabinX) - map.ViewX;
    const int32_t y0 = static_cast<int32_t>(testkit::kDemoCabinY) - map.ViewY;
    std::vector<uint16_t> pixels;
    const auto& screen = backend_.Headless();
    for (int32_t y = y0 - 70; y < y0 + 15; ++y)
      for (int32_t x = x0 - 40; x < x0 + 40; ++x)
        if (x >= 0 && y >= 0 && x < screen.Width() && y < screen.Height()) pixels.push_back(screen.Pixel(x, y));
    return pixels;
  }
};

TEST_F(ProgramCabins, TheOwnCabinBobsBesideTheNeighboursHome) {
  EnterWithCabins();
  ASSERT_FALSE(HasFatalFailure());
  housing::TWy_Camp* own = OwnCabin();
  ASSERT_NE(own, nullptr);
  housing::TWy_CampManage& camps = housing::Housing()->Camps;
  const housing::TWy_Camp* home =
      camps.Camp(camps.FindByOwnerItem(testkit::kDemoSecondPlayerId, testkit::kDemoHomeItem));
  ASSERT_NE(home, nullptr);
  EXPECT_GT(own->FigureHeight, 0);
  Frames(1);
  const int32_t firstY = own->MapY;
  const std::vector<uint16_t> before = AroundCabin();
  // About ten frames of 30 ms: three steps of a pixel.
  ASSERT_TRUE(RunUntil([&] { return own->MapY != firstY && own->BobOffset >= 3; }, 60));
  EXPECT_NE(AroundCabin(), before);
  EXPECT_LE(own->BobOffset, housing::kBobRange);
  // The home stands still.
  EXPECT_EQ(home->MapY, static_cast<int32_t>(testkit::kDemoHomeY));
  EXPECT_EQ(home->BobOffset, 0);
  EXPECT_EQ(FrameAgainstGolden("cabins_first_scene"), "");
}

TEST_F(ProgramCabins, AClickOnTheCabinAsksToEnterIt) {
  EnterWithCabins();
  ASSERT_FALSE(HasFatalFailure());
  housing::TWy_Camp* own = OwnCabin();
  ASSERT_NE(own, nullptr);
  Frames(1);
  // The middle of the figure, over its door.
  ClickAt(own->ScreenX, own->ScreenY - 20);
  ASSERT_TRUE(RunUntil([this] { return !SentBodies(net::MsgCamp, 1).empty(); }, 30)) << server_->TranscriptHex();
  const std::string asked = net::BodyWriter(net::MsgCamp, 1).U32(Me().Id).U16(testkit::kDemoCabinItem).Take();
  EXPECT_EQ(SentBodies(net::MsgCamp, 1).front(), asked);
  // The demo server takes the role into its house.
  EXPECT_TRUE(RunUntil([this] { return Me().SceneNo == mkdata::kHouseSceneId; }, 600)) << server_->TranscriptHex();
}

}  // namespace
