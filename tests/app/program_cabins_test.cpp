// The cabins of the demo's first scene in the running program: the role's
// own cabin bobs between frames beside the second player's home, and a click
// on it asks to enter it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "demo/demo_cabins.h"
#include "demo/demo_house.h"
#include "housing/cabins/camp_manage.h"
#include "housing/cabins/change_camp_form.h"
#include "housing/housing_owner.h"
#include "items/ground/ground_things.h"
#include "items/items.h"
#include "mkdata/sample_cabins.h"
#include "mkdata/sample_house.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "platform/devices/surface.h"
#include "program_fixture.h"

namespace {

constexpr uint32_t kNeighbour = 777001;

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
  // The cabin drawn alone on a cleared screen: the top row of its figure
  // within 60 pixels of its pitch, -1 when nothing is drawn there.
  int32_t TopRow(int32_t slot, TPoint pitch) {
    platform::Surface& screen = loop_.BackBuffer();
    screen.Clear();
    housing::Housing()->Camps.Draw(slot);
    const world::TMap& map = *form_->World().Map();
    const int32_t x0 = pitch.X - map.ViewX, y0 = pitch.Y - map.ViewY;
    for (int32_t y = std::max(y0 - 120, 0); y < std::min(y0 + 120, 600); ++y)
      for (int32_t x = std::max(x0 - 60, 0); x < std::min(x0 + 60, 800); ++x)
        if (screen.Pixel(x, y) != 0) return y;
    return -1;
  }
  int32_t SlotOf(uint32_t owner, uint16_t item) { return housing::Housing()->Camps.FindByOwnerItem(owner, item); }
};

TEST_F(ProgramCabins, TheOwnCabinBobsBesideTheNeighboursHome) {
  EnterWithCabins();
  ASSERT_FALSE(HasFatalFailure());
  housing::TWy_Camp* own = OwnCabin();
  ASSERT_NE(own, nullptr);
  EXPECT_GT(own->FigureHeight, 0);
  const int32_t homeSlot = SlotOf(testkit::kDemoSecondPlayerId, testkit::kDemoHomeItem);
  const housing::TWy_Camp* home = housing::Housing()->Camps.Camp(homeSlot);
  ASSERT_NE(home, nullptr);
  const TPoint cabinPitch{int32_t(testkit::kDemoCabinX), int32_t(testkit::kDemoCabinY)};
  const TPoint homePitch{int32_t(testkit::kDemoHomeX), int32_t(testkit::kDemoHomeY) + 70};
  const int32_t ownSlot = SlotOf(static_cast<uint32_t>(Me().Id), testkit::kDemoCabinItem);
  const int32_t firstY = own->MapY, firstTop = TopRow(ownSlot, cabinPitch);
  const int32_t homeTop = TopRow(homeSlot, homePitch);
  ASSERT_GE(firstTop, 0);
  ASSERT_GE(homeTop, 0);
  // A few frames of 30 ms: a step of a pixel every 100 ms.
  ASSERT_TRUE(RunUntil([&] { return own->MapY >= firstY + 3; }, 60));
  const int32_t laterY = own->MapY;
  EXPECT_EQ(TopRow(ownSlot, cabinPitch) - firstTop, laterY - firstY);
  EXPECT_LE(own->BobOffset, housing::kBobRange);
  // The home stands still.
  EXPECT_EQ(TopRow(homeSlot, homePitch), homeTop);
  EXPECT_EQ(home->MapY, static_cast<int32_t>(testkit::kDemoHomeY));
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

// A right click on the own tent pitched in this scene, its item still in
// the bag, takes it back: 65/2 with the item's bag slot.
TEST_F(ProgramCabins, ARightClickOnTheOwnTentTakesItBack) {
  EnterWithCabins();
  ASSERT_FALSE(HasFatalFailure());
  housing::TWy_Camp* own = OwnCabin();
  ASSERT_NE(own, nullptr);
  constexpr uint8_t kTentSlot = 20;
  Me().Bag[kTentSlot].ItemId = testkit::kDemoCabinItem;
  Me().Bag[kTentSlot].Count = 1;
  Me().CampPlace = {Me().SceneNo, testkit::kDemoCabinItem, 0, 0};
  Me().ProductionCount = 0;
  Frames(1);
  platform::InputEvent click;
  click.X = own->ScreenX, click.Y = own->ScreenY - 20;
  click.Button = platform::MouseButton::Right;
  Push(click, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([this] { return !SentBodies(net::MsgCamp, 2).empty(); }, 30)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgCamp, 2).front(), std::string({char(net::MsgCamp), 2, char(kTentSlot)}));
  // Not the item's own use: its removal says nothing.
  EXPECT_EQ(housing::Housing()->Camps.ItemSlot, kTentSlot);
  EXPECT_EQ(housing::Housing()->Camps.ItemAction, 0);
}

// The draw list walks the cabin and ground-item slots only up to the highest
// one in use: an entry put into the last slot, or taken from it, is listed as
// it stands from the very next frame.
TEST_F(ProgramCabins, AnEntryInTheLastSlotIsListedFromTheNextFrame) {
  EnterWithCabins();
  ASSERT_FALSE(HasFatalFailure());
  housing::TWy_CampManage& camps = housing::Housing()->Camps;
  items::TGdThingManage& ground = items::CurrentItems()->Ground;
  const actors::THumManage& people = *actors::HumManage();
  const auto listed = [&](uint8_t kind, int32_t ref) {
    for (int32_t k = 1; k <= people.DrawCount; ++k)
      if (people.DrawItems[k].Kind == kind && people.DrawItems[k].Ref == ref) return true;
    return false;
  };
  const int32_t homeSlot = SlotOf(testkit::kDemoSecondPlayerId, testkit::kDemoHomeItem);
  const int32_t lastCabin = housing::kCampSlots, lastGround = items::TGdThingManage::kEntries - 1;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool cabinListed, groundListed;
  };
  const Step steps[] = {
      {"a cabin pitched in the last slot",
       [&] { camps.AddCamp(kNeighbour, testkit::kDemoHomeItem, lastCabin, 0, 0, 400, 300); }, true, false},
      {"an item dropped into the last ground slot",
       [&] {
         ground.SetList({{1, lastGround, mkdata::kCabinStyleKit, 300, 300, 0}});
       },
       true, true},
      {"the last cabin taken", [&] { camps.RemoveSlot(lastCabin); }, false, true},
      {"the last item picked up", [&] { ground.Remove(lastGround, false); }, false, false},
      {"a cabin pitched there again",
       [&] { camps.AddCamp(kNeighbour, testkit::kDemoHomeItem, lastCabin, 0, 0, 400, 300); }, true, false},
  };
  Frames(1);
  for (const Step& step : steps) {
    step.change();
    Frames(1);
    EXPECT_EQ(listed(actors::kDrawCabin, lastCabin), step.cabinListed) << step.what;
    EXPECT_EQ(listed(actors::kDrawGroundItem, lastGround), step.groundListed) << step.what;
    EXPECT_TRUE(listed(actors::kDrawCabin, homeSlot)) << step.what;
  }
}

// The style kit that comes with the house: its use asks the server (23/94),
// whose answer opens the style window; a style chosen there goes out (65/12)
// and comes back as the role's cabin style (65/14).
TEST_F(ProgramCabins, TheStyleKitOpensTheStyleWindowAndItsChoiceComesBack) {
  EnterWithCabins();
  ASSERT_FALSE(HasFatalFailure());
  housing::TWy_Camp* own = OwnCabin();
  ASSERT_NE(own, nullptr);
  Frames(1);
  ClickAt(own->ScreenX, own->ScreenY - 20);
  ASSERT_TRUE(RunUntil([this] { return Me().SceneNo == mkdata::kHouseSceneId; }, 600)) << server_->TranscriptHex();
  const uint8_t slot = testkit::kDemoCabinKitSlot;
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[slot].ItemId == mkdata::kCabinStyleKit; }, 100));
  items::CurrentItems()->Things.UseItem(slot, 1, 0, 0, false);
  housing::TChangeCampForm* form = housing::ChangeCampForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(RunUntil([&] { return form->Visible != 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgItem, 94), (std::vector<std::string>{std::string{23, 94, char(slot), 1}}));
  form->StepStyle(1);
  form->StepStyle(1);
  form->Confirm();
  ASSERT_TRUE(RunUntil([this] { return !SentBodies(net::MsgCamp, 12).empty(); }, 30)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgCamp, 12), (std::vector<std::string>{std::string{65, 12, 3, char(slot), 1}}));
  EXPECT_FALSE(form->Visible);
  EXPECT_TRUE(RunUntil([this] { return NoticeShown("小木屋樣式更改成功"); }, 100)) << server_->TranscriptHex();
}

}  // namespace
