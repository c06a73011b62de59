// Selling and the cases in the running program over the loopback demo: the
// house's vending machine shows its rows, the ice box its food, the car case
// opens on the server's answer.
#include <gtest/gtest.h>

#include <string>

#include "actors/hum_manage.h"
#include "actors/walk_command.h"
#include "housing/case_forms.h"
#include "housing/housing_owner.h"
#include "housing/sale_forms.h"
#include "housing/vehicle_case_forms.h"
#include "net/message_groups.h"
#include "player/player.h"
#include "program_fixture.h"
#include "testkit/demo_house_goods.h"
#include "testkit/mkdata/sample_house.h"
#include "testkit/mkdata/sample_house_goods.h"
#include "testkit/mkdata/sample_tables.h"
#include "testkit/scene_doors.h"
#include "widgets/img_list_item.h"
#include "world/map_object.h"

namespace {

// Opens three of the house's utensils in one visit and checks what each form shows. The steps
// depend on their order: EnterWithDoors loads the world, IntoHouse takes the role through the door
// and waits for the goods, and ClickUtensil then finds its target in the house's utensil list.
// After each click the test waits for the form to become visible before reading it.
class ProgramHouseSale : public app_tests::ProgramFixture {
 protected:
  void EnterWithDoors() {
    testkit::DemoOptions options;
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options));
  }
  void StandBelow(TPoint at) {
    player::TPlayer& me = Me();
    // Y grows downwards, so 60 more puts the role in front of the spot. He is placed there
    // directly, without a walk, and the view is centred on him.
    const TPoint near{at.X, at.Y + 60};
    form_->World().CenterView(near.X, near.Y);
    me.SetPosition(near.X, near.Y);
    Frames(2);
  }
  void WalkTo(TPoint at) {
    // Read after StandBelow has moved the view: a door at map X 500 with the view's left edge at
    // 300 is pointed at on screen X 200.
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(at.X - map.ViewX, at.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
  }
  // Returns the outcome instead of asserting, so the test can add the server's transcript to a
  // failure.
  bool IntoHouse() {
    StandBelow(mkdata::kHouseDoorAt);
    WalkTo(mkdata::kHouseDoorAt);
    return RunUntil(
        [&] {
          housing::THousing* house = housing::Housing();
          // The goods arrive apart from the scene change, so the wait also covers the car case in
          // the utensil list and an item in the vending machine's demo row.
          return Me().SceneNo == mkdata::kHouseSceneId && house &&
                 house->Utensils.IndexOfUtensil(testkit::kDemoCarCaseUtensil) != 0 &&
                 house->Utensils.VendingGoods()[testkit::kDemoVendingGood].ItemId != 0 &&
                 actors::HumManage()->ShowActors == 1;
        },
        600);
  }
  // A press and release on the utensil's foot, from below it.
  void ClickUtensil(uint16_t utensilId) {
    housing::THousing& house = *housing::Housing();
    const housing::TGdUtensil& u = *house.Utensils.Utensil(house.Utensils.IndexOfUtensil(utensilId));
    // This moves the view, so the screen point below must be worked out after it.
    StandBelow({u.WorldX, u.WorldY});
    const world::TMap& map = *form_->World().Map();
    platform::InputEvent e;
    e.X = u.WorldX - map.ViewX;
    // Ten below the foot, while the role stands 60 below it, so the press falls between the two.
    e.Y = u.WorldY - map.ViewY + 10;
    Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
};

TEST_F(ProgramHouseSale, TheVendingMachineIceBoxAndCarCaseOpen) {
  EnterWithDoors();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  ASSERT_TRUE(IntoHouse()) << server_->TranscriptHex();

  ClickUtensil(testkit::kDemoVendingUtensil);
  housing::TVX_VendingmachineForm* vending = housing::VendingmachineForm();
  ASSERT_NE(vending, nullptr);
  ASSERT_TRUE(RunUntil([&] { return vending->Visible != 0; }, 100));
  EXPECT_EQ(vending->UtensilId, testkit::kDemoVendingUtensil);
  Frames(2);
  ASSERT_EQ(vending->Goods->Count(), 5);
  EXPECT_EQ(vending->Goods->Rows[1].TextCells[3].Text, std::to_string(mkdata::kHousePotionPrice));
  EXPECT_EQ(WindowAgainstGolden("house_vending_machine", *vending), "");
  // Hidden so that this window cannot lie over the next utensil and take its click.
  vending->Hide();

  ClickUtensil(testkit::kDemoIceBoxUtensil);
  housing::TZK_IceBoxForm* box = housing::IceBoxForm();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible != 0; }, 100));
  EXPECT_EQ(box->Slots[1]->ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(box->Slots[1]->Count, 3);
  box->Hide();

  ClickUtensil(testkit::kDemoCarCaseUtensil);
  housing::TUseCarCaseForm* carCase = housing::UseCarCaseForm();
  ASSERT_NE(carCase, nullptr);
  ASSERT_TRUE(RunUntil([&] { return carCase->Visible != 0; }, 100)) << server_->TranscriptHex();
  // Read only after the form has opened, when the request must have gone out. The body is group,
  // sub-code and the id's two bytes, low byte first; the braces refuse narrowing, so the id must
  // be a constant that fits in a char.
  EXPECT_EQ(SentBodies(net::MsgUtensil, 51)[0], (std::string{62, 51, testkit::kDemoCarCaseUtensil, 0}));
  EXPECT_EQ(carCase->Restricted, 0);
}

}  // namespace
