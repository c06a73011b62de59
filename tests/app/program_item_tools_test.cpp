// The item-use tools in the running program over the loopback demo: the
// server opens the vehicle repair window and the worn motorbike is repaired
// for its points; the sewing kit gives one hat the other's look; the charm
// magnet asks to be used or worn and lists who to pull; the collection
// book, the blueprint and the hair dye open their windows from the bag.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "crafting/item_windows/blueprint_form.h"
#include "crafting/item_windows/collection_form.h"
#include "crafting/item_windows/magnet_form.h"
#include "crafting/tools/change_color_form.h"
#include "crafting/tools/fix_traffic_form.h"
#include "crafting/tools/sewing_kit_form.h"
#include "demo/demo_item_tools.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "mkdata/sample_item_tools.h"
#include "program_fixture.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/text/editor.h"

namespace {

// Runs the item tools end to end against a scripted demo server, from a drag or click in a window
// to the bytes sent and the player state the answer changes. Each test enters the world with a
// script from Demo, and ShowRole then waits for the bag and opens the role window, whose slots the
// repair and sewing tests drag from. Questions in the talk box are confirmed through
// AnswerTalkBox. Requests are answered some frames later, so the tests wait with RunUntil before
// they read the state an answer changes.
class ProgramItemTools : public app_tests::ProgramFixture {
 protected:
  // With vehicleRepair the server opens the repair window on its own, so only the test that
  // expects it passes true.
  static testkit::LoopbackScript Demo(bool vehicleRepair = false) {
    testkit::DemoOptions options;
    options.BagTools = true;
    options.VehicleRepair = vehicleRepair;
    return testkit::DemoServerScript(options);
  }
  // The role window shown, once the last of the tools is in the bag.
  items::TQo_EquipForm2* ShowRole() {
    // EXPECT is used because ASSERT cannot leave a function that returns a value. After a timeout
    // the code runs on, so callers must check the returned pointer and its Visible themselves.
    EXPECT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoBlueprintSlot].ItemId == mkdata::kDemoBlueprintId; }))
        << server_->TranscriptHex();
    EXPECT_TRUE(TransitionOver());
    // This toggles rather than opens, so ShowRole must be called while the role window is hidden.
    items::ToggleRoleWindow();
    Frames(2);
    return items::CurrentRoleWindow();
  }
  // OK of the timed question the talk box asks.
  void AnswerTalkBox() {
    widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
    // A failed ASSERT leaves only this helper, not the test, which is why callers check
    // HasFatalFailure() right after it.
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
    Click(*box->OkButton);
  }
};

TEST_F(ProgramItemTools, TheServerOpensTheRepairWindowAndTheBikeIsRepairedForItsPoints) {
  EnterDemoWorld(Demo(true));
  ASSERT_FALSE(HasFatalFailure());
  items::TQo_EquipForm2* role = ShowRole();
  ASSERT_TRUE(role && role->Visible);
  crafting::TZK_FixTrafficForm* fix = crafting::FixTrafficForm();
  ASSERT_TRUE(fix && fix->Visible) << "23/81 kind 0 opens it";
  ASSERT_TRUE(RunUntil([&] { return Me().PointBalance == 900; })) << "the points asked on show (34/1, 35/4)";
  ASSERT_EQ(Me().Bag[testkit::kDemoBikeSlot].ExtInt, testkit::kDemoBikeWear);
  // Moved clear of the role window, as a player would.
  fix->SetPos(0, fix->Y);
  Frames(1);
  Drag(Centre(*role->Slots[testkit::kDemoBikeSlot]), Centre(*fix->VehicleImage));
  ASSERT_EQ(fix->VehicleSlot, testkit::kDemoBikeSlot);
  EXPECT_EQ(fix->CostText, "4");
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("vehicle_repair_bike", *fix), "");
  Click(*fix->OkButton);
  AnswerTalkBox();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoBikeSlot].ExtInt == 0; })) << server_->TranscriptHex();
  // Comparing the whole list also proves that the request went out once: 23, 95 and the bag slot,
  // three bytes.
  EXPECT_EQ(SentBodies(net::MsgItem, 95),
            (std::vector<std::string>{std::string{23, 95, char(testkit::kDemoBikeSlot)}}));
  EXPECT_TRUE(NoticeShown("修復交通工具成功"));
  EXPECT_EQ(fix->RepairPending, 0);
  EXPECT_EQ(role->Slots[testkit::kDemoBikeSlot]->BusyState, 0);
  // The points are taken, and the account says so when the window asks again.
  const int32_t left = 900 - testkit::kDemoBikeRepairPoints;
  EXPECT_TRUE(RunUntil([&] { return Me().PointBalance == left; })) << server_->TranscriptHex();
  // Counted before Show, because the window already asked for the points when it first opened;
  // only one more request may follow.
  const size_t asked = SentCount(std::string{34, 1, 0});
  fix->Show();
  ASSERT_TRUE(RunUntil([&] { return SentCount(std::string{34, 1, 0}) == asked + 1; }, 20));
  // The balance already equals left here, so waiting for that value would pass at once. The fixed
  // frames give the new answer time to arrive and overwrite it if the server disagrees.
  Frames(10);
  EXPECT_EQ(Me().PointBalance, left);
}

TEST_F(ProgramItemTools, TheSewingKitGivesTheStrawHatTheFlowerHatsLook) {
  EnterDemoWorld(Demo());
  ASSERT_FALSE(HasFatalFailure());
  items::TQo_EquipForm2* role = ShowRole();
  ASSERT_TRUE(role && role->Visible);
  UseDemoBagItem(testkit::kDemoSewingKitSlot, mkdata::kDemoSewingKitId);
  ASSERT_FALSE(HasFatalFailure());
  crafting::TZK_SewingKitForm* kit = crafting::SewingKitForm();
  ASSERT_TRUE(kit && kit->Visible);
  // The kit goes to the left when it fits and otherwise to the right. With a kit 200 wide, a role
  // window at X 300 puts it at 100, while one at X 150 would give -50, so it starts at the role
  // window's right edge.
  EXPECT_EQ(kit->X, role->X - kit->W >= 0 ? role->X - kit->W : role->X + role->W) << "beside the role window";
  Frames(2);  // kept on the screen
  // Kit slot 2 takes the hat that is kept and slot 1 the hat whose look is used up; only the
  // second drop is followed by a question.
  Drag(Centre(*role->Slots[testkit::kDemoStrawHatSlot]), Centre(*kit->Slots[2]));
  Drag(Centre(*role->Slots[testkit::kDemoFlowerHatSlot]), Centre(*kit->Slots[1]));
  AnswerTalkBox();  // the look source goes
  ASSERT_FALSE(HasFatalFailure());
  Frames(2);
  ASSERT_EQ(kit->LookSlot, testkit::kDemoFlowerHatSlot);
  ASSERT_EQ(kit->TargetSlot, testkit::kDemoStrawHatSlot);
  EXPECT_EQ(WindowAgainstGolden("sewing_kit_two_hats", *kit), "");
  Click(*kit->OkButton);
  AnswerTalkBox();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoStrawHatSlot].ExtWordC == mkdata::kDemoFlowerHatId; }))
      << server_->TranscriptHex();
  // In the request the hat that is kept comes before the look source, the reverse of the kit's
  // slot numbers.
  EXPECT_EQ(
      SentBodies(net::MsgItem, 105),
      (std::vector<std::string>{std::string{23, 105, 1, char(testkit::kDemoSewingKitSlot),
                                            char(testkit::kDemoStrawHatSlot), char(testkit::kDemoFlowerHatSlot)}}));
  EXPECT_FALSE(kit->Visible);
  for (uint8_t slot : {testkit::kDemoSewingKitSlot, testkit::kDemoFlowerHatSlot, testkit::kDemoStrawHatSlot})
    EXPECT_EQ(role->Slots[slot]->BusyState, 0) << int(slot);
}

TEST_F(ProgramItemTools, TheMagnetIsUsedOrWornAndItsWindowListsFriends) {
  EnterDemoWorld(Demo());
  ASSERT_FALSE(HasFatalFailure());
  items::TQo_EquipForm2* role = ShowRole();
  ASSERT_TRUE(role && role->Visible);
  UseDemoBagItem(testkit::kDemoMagnetSlot, mkdata::kDemoMagnetId);
  ASSERT_FALSE(HasFatalFailure());
  widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().AskBox();
  ASSERT_TRUE(ask && ask->Visible);
  // Choice 0 is the one that opens the magnet window.
  ask->ChoiceClick(0);
  crafting::TZK_MagnetForm* magnet = crafting::MagnetForm();
  ASSERT_TRUE(magnet && magnet->Visible);
  EXPECT_EQ(magnet->MagnetSlot, testkit::kDemoMagnetSlot);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("magnet_window", *magnet), "");
  // Nobody of that name: refused here, nothing sent.
  magnet->NameEditor->SetText(base::Big5Text("無名氏"));
  Click(*magnet->OkButton);
  EXPECT_TRUE(NoticeShown("目前線上找不到符合名字的玩家"));
  EXPECT_TRUE(SentBodies(net::MsgItem, 90).empty());
}

TEST_F(ProgramItemTools, TheBookTheBlueprintAndTheDyeOpenTheirWindows) {
  EnterDemoWorld(Demo());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(ShowRole());
  crafting::TVX_CellectionForm* book = crafting::CollectionForm();
  ASSERT_NE(book, nullptr);
  // The collected entries come from the server, so they are awaited before the book is opened and
  // a row is picked.
  ASSERT_TRUE(RunUntil([&] { return book->CollectionCount == 2; })) << "53/10 collected two";
  UseDemoBagItem(testkit::kDemoCollectionBookSlot, mkdata::kDemoCollectionBookId);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(book->Visible);
  EXPECT_FALSE(items::CurrentRoleWindow()->Visible) << "the role window makes way";
  Frames(1);
  Click(*book->RowLabels[2]);
  Frames(2);
  EXPECT_EQ(book->SelectedEntry, 2);
  EXPECT_EQ(book->NameBox->Text, base::Big5Text("毒蜂"));
  EXPECT_EQ(WindowAgainstGolden("collection_book_wasp", *book), "");
  book->Hide();

  // The book hid the role window, so this toggle shows it again for the next item.
  items::ToggleRoleWindow();
  UseDemoBagItem(testkit::kDemoBlueprintSlot, mkdata::kDemoBlueprintId);
  ASSERT_FALSE(HasFatalFailure());
  crafting::TVX_blueprintForm* blueprint = crafting::BlueprintForm();
  ASSERT_TRUE(blueprint && blueprint->Visible);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("blueprint_cart", *blueprint), "");
  blueprint->Hide();

  items::ToggleRoleWindow();
  UseDemoBagItem(testkit::kDemoHairDyeSlot, mkdata::kDemoHairDyeId);
  ASSERT_FALSE(HasFatalFailure());
  crafting::TVX_ChangeColorForm* dye = crafting::ChangeColorForm();
  ASSERT_TRUE(dye && dye->Visible);
  EXPECT_EQ(dye->Part, 1);
  EXPECT_EQ(dye->PartnerMode, 0);
  Frames(2);
  // The colours of the first preview, whose pose may change with a digit.
  const auto firstPreviewColours = [&] {
    const std::vector<uint16_t> all = Drawn(*dye);
    // A set drops position and frequency, so a pose that only moves the same colours compares
    // equal. The area is x 49 to 89 and y 30 to 99, read row by row: at a width of 300, its first
    // pixel is index 30 * 300 + 49 = 9049.
    std::set<uint16_t> colours;
    for (int32_t y = 30; y < 100; ++y)
      for (int32_t x = 49; x < 90; ++x) colours.insert(all[static_cast<size_t>(y * dye->W + x)]);
    return colours;
  };
  // Must be taken before the click, as the lambda draws the window anew at each call.
  const std::set<uint16_t> before = firstPreviewColours();
  Click(*dye->RaiseButtons[1]);
  Frames(2);
  // The raised red digit shows on the hair.
  EXPECT_NE(firstPreviewColours(), before);
  EXPECT_EQ(WindowAgainstGolden("recolour_hair", *dye), "");
  Click(*dye->OkButton);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgItem, 38).empty(); }));
  const std::string sent = SentBodies(net::MsgItem, 38).front();
  // Fatal, because the next line indexes into the body; byte 2 is the bag slot, after the two
  // message bytes.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(uint8_t(sent[2]), testkit::kDemoHairDyeSlot);
}

}  // namespace
