// The bag tools in the running program over the loopback demo: the role
// window's pack button shows the two unlocked rows with the 2 x 2 armour;
// dragging it one cell right asks the server, whose echo moves it. The dog's
// bone sends the second partner out for a chosen potion; the find is told and
// the window resets. An enhancement pill used on the worn sword asks for an
// enhancement, which the demo lets fail; the role window's potential button
// shows the role's potential.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/item_windows/forage_form.h"
#include "crafting/item_windows/pack_form.h"
#include "crafting/tools/enhance_equip_form.h"
#include "crafting/tools/potential_form.h"
#include "demo/demo_bag_tools.h"
#include "items/bag/forage_partner.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "mkdata/sample_bag_tools.h"
#include "mkdata/sample_tables.h"
#include "platform/system/random.h"
#include "program_fixture.h"
#include "widgets/lists/img_list_item.h"

namespace {

class ProgramBagTools : public app_tests::ProgramFixture {
 protected:
  static testkit::LoopbackScript Demo() {
    testkit::DemoOptions options;
    options.BagTools = true;
    return testkit::DemoServerScript(options);
  }
};

TEST_F(ProgramBagTools, ThePackShowsItsRowsAndADragMovesTheArmourOneCellRight) {
  EnterDemoWorld(Demo());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.PackItems[testkit::kDemoPackArmourCell].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  EXPECT_EQ(me.PackRows, testkit::kDemoPackRows);
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  ClickAt(Centre(*role->PackButton).X, Centre(*role->PackButton).Y);
  crafting::TWy_MiniThingGridForm* pack = crafting::PackForm();
  ASSERT_TRUE(pack && pack->Visible) << "the role window's pack button shows the pack";
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("pack_window_two_rows", *pack), "");

  // Grabbed in its top-left cell, dropped with the pointer one cell right.
  const TPoint at = pack->Slot(testkit::kDemoPackArmourCell).GetScreenPos();
  const size_t before = server_->Frames().size();
  Drag({at.X + 10, at.Y + 10}, {at.X + 34 + 10, at.Y + 10});
  ASSERT_TRUE(RunUntil([&] { return me.PackItems[2].ItemId == mkdata::kDemoArmourId; })) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgItemPack, 2), (std::vector<std::string>{std::string{68, 2, 1, 2, 1}}));
  EXPECT_EQ(me.PackItems[1].ItemId, 0);
  EXPECT_GT(server_->Frames().size(), before);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("pack_window_armour_moved", *pack), "");
}

// The pack's potions taken out stack onto the bag's own, and every potion
// of the stack is then used as the role's own: each use is answered until
// the stack is gone.
TEST_F(ProgramBagTools, ThePotionsTakenOutOfThePackAreUsedLikeTheRolesOwn) {
  EnterDemoWorld(Demo());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.PackItems[testkit::kDemoPackPotionCell].ItemId == mkdata::kDemoPotionId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  items::TQo_EquipForm2* role = OpenRoleWindowAfterTheWorldSteps();
  ASSERT_NE(role, nullptr);
  ClickAt(Centre(*role->PackButton).X, Centre(*role->PackButton).Y);
  crafting::TWy_MiniThingGridForm* pack = crafting::PackForm();
  ASSERT_TRUE(pack && pack->Visible);
  pack->TakeOutClick(testkit::kDemoPackPotionCell);
  const uint8_t stack = testkit::kDemoPotionCount + testkit::kDemoPackPotions;
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoPotionSlot].Count == stack; }, 200))
      << server_->TranscriptHex();
  Click(*pack->CloseButton);
  Frames(2);
  UseEveryPotion(*role, stack);
}

TEST_F(ProgramBagTools, TheBoneSendsThePartnerForAPotionAndTheFindEndsTheSearch) {
  EnterDemoWorld(Demo());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoBoneSlot].ItemId == mkdata::kDemoBoneId; }));
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  Frames(2);
  UseDemoBagItem(testkit::kDemoBoneSlot, mkdata::kDemoBoneId);
  ASSERT_FALSE(HasFatalFailure());
  crafting::TForageForm* forage = crafting::ForageForm();
  ASSERT_TRUE(forage && forage->Visible) << "the bone opens the foraging window";
  EXPECT_EQ(forage->PartnerRow, 2) << "the second partner: the first is the main one";
  // The potions of the bag dropped onto the first slot.
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role);
  const TPoint slot = Centre(*forage->Slots[1]);
  Drag(Centre(*role->Slots[testkit::kDemoPotionSlot]), slot);
  Frames(2);
  ASSERT_EQ(forage->ChosenItems[1], mkdata::kDemoPotionId);
  EXPECT_EQ(WindowAgainstGolden("forage_window_potion", *forage), "");
  ClickAt(Centre(*forage->OkButton).X, Centre(*forage->OkButton).Y);
  const uint8_t row = 2;
  const std::string want{char(net::MsgItem),
                         88,
                         char(testkit::kDemoBoneSlot),
                         char(row),
                         char(mkdata::kDemoPotionId & 0xFF),
                         char(mkdata::kDemoPotionId >> 8),
                         1,
                         1};
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgItem, 88).empty(); }));
  EXPECT_EQ(SentBodies(net::MsgItem, 88), std::vector<std::string>{want});
  // The find comes back: told, and with nothing left the window resets.
  ASSERT_TRUE(RunUntil([&] { return forage->Searching == 0; })) << server_->TranscriptHex();
  EXPECT_EQ(forage->BoneSlot, 0);
  EXPECT_EQ(items::ForagingPartnerId(), 0u);
  EXPECT_EQ(role->Slots[testkit::kDemoBoneSlot]->BusyState, 0);
}

TEST_F(ProgramBagTools, APillOnTheWornSwordAsksForAnEnhancementThatTheDemoLetsFail) {
  EnterDemoWorld(Demo());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoPillSlot].ItemId == mkdata::kDemoEnhancePillId; }));
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  Frames(2);
  platform::Randomize(86);  // the flames' phase
  UseDemoBagItem(testkit::kDemoPillSlot, mkdata::kDemoEnhancePillId);
  ASSERT_FALSE(HasFatalFailure());
  crafting::TEnhanceEquipForm* enhance = crafting::EnhanceEquipForm();
  ASSERT_TRUE(enhance && enhance->Visible) << "the pill opens the enhancement window";
  EXPECT_FALSE(items::CurrentRoleWindow()->Visible);
  Frames(2);
  constexpr uint8_t kHand = 6;
  const crafting::TEnhanceImage& sword = *enhance->EquipImages[0][kHand];
  ASSERT_EQ(sword.ItemId, mkdata::kDemoSwordId);
  AwaitNoticeClosed();  // the notices of the gained items lie over the window
  ClickAt(Centre(sword).X, Centre(sword).Y);
  Frames(2);
  ASSERT_TRUE(enhance->HasChoice());
  EXPECT_EQ(WindowAgainstGolden("enhance_window_sword", *enhance), "");
  widgets::TQo_FixedButton& ok = *enhance->OkButtons[0];
  ASSERT_TRUE(ok.Visible) << "opened by pill 34226: its own OK";
  ClickAt(Centre(ok).X, Centre(ok).Y);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgItem, 135).empty(); }));
  EXPECT_EQ(SentBodies(net::MsgItem, 135),
            (std::vector<std::string>{
                std::string{char(net::MsgItem), char(135), char(testkit::kDemoPillSlot), 0, char(kHand)}}));
  ASSERT_TRUE(RunUntil([&] { return Me().MainEquip[kHand].Wear == testkit::kDemoEnhanceWear; }))
      << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("因強化失敗，被強化裝備增加損壞度50"));
}

TEST_F(ProgramBagTools, TheRoleWindowsPotentialButtonShowsTheRolesPotential) {
  EnterDemoWorld(Demo());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Level != 0 && Me().Stat28 != 0; })) << "the role's status";
  // The window lists the partners too: they follow the second player's walk.
  ASSERT_TRUE(RunUntil([&] { return Me().PartnerCount == 2; }, 1000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  Click(*role->EnhanceButton);
  ASSERT_TRUE(role->PotentialButton->Visible) << "the enhance button unfolds its two choices";
  platform::Randomize(86);
  Click(*role->PotentialButton);
  crafting::TPotentialForm* potential = crafting::PotentialForm();
  ASSERT_TRUE(potential && potential->Visible);
  EXPECT_EQ(potential->ChosenPos, 0) << "the role window shows the role";
  EXPECT_EQ(potential->AbilityBase[1], Me().Stat28) << "potential level 0 adds nothing";
  EXPECT_EQ(potential->RowList->Chosen, 0);
  EXPECT_FALSE(role->PotentialButton->Visible) << "and folds them again";
  AwaitNoticeClosed();
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("potential_window_role", *potential), "");

  // The chosen row, and the row under the pointer, are shaded over their
  // panels: the skin and the partner's figure show through, nowhere the bare
  // highlight colour (red 166, green 202, blue 240 in 565). The list's frame
  // around a hovered list is in that colour, so the row's edges are left out.
  constexpr uint16_t kBareHighlight = (166 >> 3) << 11 | (202 >> 2) << 5 | 240 >> 3;
  const auto bareInRow = [&](int32_t line) {
    const TRect r = potential->RowList->RowRect(line, false);
    const auto& screen = backend_.Headless();
    int32_t bare = 0;
    for (int32_t y = r.Top + 2; y < r.Bottom - 2; ++y)
      for (int32_t x = r.Left + 2; x < r.Right - 2; ++x)
        bare += screen.Frame()[static_cast<size_t>(y) * screen.Width() + x] == kBareHighlight;
    return bare;
  };
  EXPECT_EQ(bareInRow(0), 0) << "the role's row, chosen";
  const TRect partnerRow = potential->RowList->RowRect(1, false);
  ClickAt((partnerRow.Left + partnerRow.Right) / 2, (partnerRow.Top + partnerRow.Bottom) / 2);
  Frames(2);
  EXPECT_EQ(potential->ChosenPos, 1) << "the first partner's line picked";
  EXPECT_EQ(bareInRow(1), 0) << "the partner's row, chosen under the pointer";
}

}  // namespace
