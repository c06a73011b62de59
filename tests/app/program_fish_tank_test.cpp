// The fish tank in the running program over the loopback demo: a click on
// the house's tank opens its window with the server's money, food and fish;
// the fish swim in it; a press above a fish drops food, which that fish eats
// and the tank reports.
#include <gtest/gtest.h>

#include <string>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/big5_text.h"
#include "chat/talk_msg_form.h"
#include "demo/demo_house.h"
#include "demo/demo_house_goods.h"
#include "house_fixture.h"
#include "housing/fish_tank/fish_forms.h"
#include "housing/housing_owner.h"
#include "mkdata/sample_canvas.h"
#include "mkdata/sample_fish_tank.h"
#include "mkdata/sample_house.h"
#include "net/message_groups.h"
#include "player/player.h"
#include "testkit/scene_doors.h"
#include "world/map_object.h"

namespace {

class ProgramFishTank : public app_tests::HouseFixture {
 protected:
  bool IntoHouse() {
    testkit::DemoOptions options;
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options));
    if (HasFatalFailure() || !TransitionOver()) return false;
    StandBelow(mkdata::kHouseDoorAt);
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(mkdata::kHouseDoorAt.X - map.ViewX, mkdata::kHouseDoorAt.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
    return RunUntil(
        [&] {
          housing::THousing* house = housing::Housing();
          return Me().SceneNo == mkdata::kHouseSceneId && house &&
                 house->Utensils.IndexOfUtensil(testkit::kDemoFishTankUtensil) != 0 &&
                 actors::HumManage()->ShowActors == 1;
        },
        600);
  }
  // A click on the placed tank; its window once the server's answer, with
  // feeding on, has come; null when it has not.
  housing::TFishBoxForm* OpenTank() {
    ClickUtensil(testkit::kDemoFishTankUtensil);
    housing::TFishBoxForm* box = housing::FishBoxForm();
    if (!box || !RunUntil([&] { return box->Visible && box->Tank().FeedingOn == 1; }, 100)) return nullptr;
    return box;
  }
  uint16_t Pixel(int32_t x, int32_t y) {
    const auto& screen = backend_.Headless();
    return screen.Frame()[static_cast<size_t>(y * screen.Width() + x)];
  }
};

TEST_F(ProgramFishTank, TheTankOpensItsFishSwimAndEatTheFoodDropped) {
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  // The server's answer: money, food and the fish list, then feeding on.
  housing::TFishBoxForm* box = OpenTank();
  ASSERT_NE(box, nullptr) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgUtensil, 56), (std::vector<std::string>{std::string{62, 56}}));
  EXPECT_EQ(box->Tank().MoneyShown, testkit::kDemoFishMoney);
  EXPECT_EQ(box->Tank().FoodCount, testkit::kDemoFishFood);
  EXPECT_EQ(box->Tank().Fish.KindList, (std::vector<std::string>{"3", "5", "6"}));
  EXPECT_EQ(box->W, mkdata::kFishBowlW);
  EXPECT_TRUE(box->BuyButton->Visible) << "the role's own house";

  // Fish 1 is drawn where it was before the frame, its head's middle in its body colour.
  const housing::TFish before = box->Tank().Fish.Fish[1];
  Frames(1);
  const TPoint at = box->GetScreenPos();
  const int32_t headX = before.Facing == 0 ? mkdata::kFishFrameW / 3 : 2 * mkdata::kFishFrameW / 3;
  if (before.X + before.FrameWidth <= box->W) {
    EXPECT_EQ(Pixel(at.X + before.X + headX, at.Y + before.Y + mkdata::kFishFrameH / 2),
              mkdata::Opaque565({250, 150, 40}))
        << before.X << "," << before.Y;
  }
  EXPECT_EQ(Pixel(at.X + 2, at.Y + mkdata::kFishBowlH - 10), mkdata::Opaque565({60, 70, 80})) << "the bowl's frame";
  // The fish swim.
  Frames(10);
  EXPECT_NE(std::pair(box->Tank().Fish.Fish[1].X, box->Tank().Fish.Fish[1].Y), std::pair(before.X, before.Y));

  // Food dropped above the highest bought fish falls to it.
  int32_t slot = 3;
  for (int32_t s = 4; s <= 5; ++s)
    if (box->Tank().Fish.Fish[s].Y < box->Tank().Fish.Fish[slot].Y) slot = s;
  const housing::TFish& fish = box->Tank().Fish.Fish[slot];
  platform::InputEvent press;
  press.X = at.X + fish.X + fish.FrameWidth / 2;
  press.Y = at.Y + 20;
  Push(press, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  ASSERT_TRUE(RunUntil([&] { return box->Tank().FoodCount == testkit::kDemoFishFood - 1; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgItem, 97), (std::vector<std::string>{std::string{23, 97, 2}}));
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgItem, 98).empty(); }, 400));
  const std::string report = SentBodies(net::MsgItem, 98)[0];
  ASSERT_EQ(report.size(), 4u);
  EXPECT_EQ(report.substr(0, 3), (std::string{23, 98, 1})) << "eaten, not sunk";
  EXPECT_GE(report[3], 1);
  EXPECT_LE(report[3], 11);
}

// The buy button opens the buy window over the server; its OK buys the kind
// shown, and the server's answer adds the fish and shows the money left.
TEST_F(ProgramFishTank, AFishBoughtJoinsTheTankAndPaysItsPrice) {
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  // The server's answer: money, food and the fish list, then feeding on.
  housing::TFishBoxForm* box = OpenTank();
  ASSERT_NE(box, nullptr) << server_->TranscriptHex();
  const auto swimming = [&] {
    int32_t n = 0;
    for (const housing::TFish& f : box->Tank().Fish.Fish) n += f.HasPicture != 0;
    return n;
  };
  const int32_t fishBefore = swimming();
  box->BuyButton->OnClick();
  housing::TFishBuyForm* buy = housing::FishBuyForm();
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(RunUntil([&] { return buy->Visible != 0; }, 100)) << server_->TranscriptHex();
  const int32_t kind = buy->Choice.ShownKind;
  ASSERT_GE(kind, 3);
  ASSERT_LE(kind, 7);
  buy->Confirm();
  const int32_t left = testkit::kDemoFishMoney - housing::kFishPrices[static_cast<size_t>(kind)];
  ASSERT_TRUE(RunUntil([&] { return box->Tank().MoneyShown == left; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgItem, 98).back(), (std::string{23, 98, 2, char(kind)}));
  EXPECT_EQ(swimming(), fishBefore + 1);
}

// A fish the tank's money does not reach: the OK is answered with the money
// as it stands and a line in the chat; no fish joins. The window's arrow and
// OK are clicked as a player clicks them.
TEST_F(ProgramFishTank, AFishTheMoneyDoesNotPayForIsRefusedInTheChat) {
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  housing::TFishBoxForm* box = OpenTank();
  ASSERT_NE(box, nullptr) << server_->TranscriptHex();
  Click(*box->BuyButton);
  housing::TFishBuyForm* buy = housing::FishBuyForm();
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(RunUntil([&] { return buy->Visible != 0; }, 100)) << server_->TranscriptHex();
  Click(*buy->LeftArrow);
  ASSERT_EQ(buy->Choice.ShownKind, 7) << "the dearest kind";
  const int32_t price = housing::kFishPrices[7];
  ASSERT_GE(testkit::kDemoFishMoney, price);
  ASSERT_LT(testkit::kDemoFishMoney - price, price) << "a second one is out of reach";
  Click(*buy->OkButton);
  const int32_t left = testkit::kDemoFishMoney - price;
  ASSERT_TRUE(RunUntil([&] { return box->Tank().MoneyShown == left; }, 100)) << server_->TranscriptHex();
  const std::vector<std::string> kinds = box->Tank().Fish.KindList;

  Click(*buy->OkButton);
  const std::string said = base::Big5Text(testkit::kDemoFishMoneyShortUtf8);
  const auto chatSays = [&] {
    if (const chat::TTalkMsgForm* talk = chat::TalkMsgForm())
      for (const chat::Tqo_MsgData& m : talk->List->Messages)
        if (m.Text.find(said) != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(chatSays, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgItem, 98).back(), (std::string{23, 98, 2, 7}));
  EXPECT_EQ(box->Tank().MoneyShown, left);
  EXPECT_EQ(box->Tank().Fish.KindList, kinds);
  EXPECT_TRUE(buy->Visible) << "the window waits for another choice";
}

// The remove button opens the same window in remove mode over the server; its
// OK lets the kind shown go, and the server lists the tank without it, the
// next opening too.
TEST_F(ProgramFishTank, AFishRemovedLeavesTheTank) {
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();
  housing::TFishBoxForm* box = OpenTank();
  ASSERT_NE(box, nullptr) << server_->TranscriptHex();
  box->RemoveButton->OnClick();
  housing::TFishBuyForm* window = housing::FishBuyForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible != 0; }, 100)) << server_->TranscriptHex();
  ASSERT_EQ(window->Choice.Mode, 2);
  const int32_t kind = window->Choice.ShownKind;
  ASSERT_EQ(kind, 3) << "the first fish listed";
  window->Confirm();
  ASSERT_TRUE(RunUntil([&] { return SentBodies(net::MsgItem, 98).size() >= 2; }, 100));
  EXPECT_EQ(SentBodies(net::MsgItem, 98).back(), (std::string{23, 98, 5, char(kind)}));
  // The server's list (23/160 action 9) gives the tank's slots afresh.
  const auto swimming = [&] {
    int32_t n = 0;
    for (int32_t s = 3; s <= 10; ++s) n += box->Tank().Fish.Fish[s].HasPicture != 0;
    return n;
  };
  ASSERT_TRUE(RunUntil([&] { return swimming() == 2; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(box->Tank().Fish.KindList, (std::vector<std::string>{"5", "6"}));

  box->Hide();
  ASSERT_EQ(OpenTank(), box) << server_->TranscriptHex();
  EXPECT_EQ(box->Tank().Fish.KindList, (std::vector<std::string>{"5", "6"})) << "the server keeps the tank";
  EXPECT_EQ(swimming(), 2);
}

}  // namespace
