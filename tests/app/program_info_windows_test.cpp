// The item box, the status window and the rankings in the running program
// over the loopback demo: the box beside the bag's potion, the top-100
// window the map frame's button opens on its level page, and a ranked
// player's equipment window with his figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_head_form.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "guild/army/army_duty.h"
#include "hud/hot_keys/hot_key_bar.h"
#include "hud/info_boxes/pop_info_form.h"
#include "hud/info_boxes/status_info_form.h"
#include "hud/rankings/top100_form.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "mkdata/sample_partner_services.h"
#include "mkdata/sample_tables.h"
#include "navigation/map_frame.h"
#include "navigation/navigation_seams.h"
#include "player/player.h"
#include "program_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/ranking_bodies.h"
#include "widgets/drawing/element_icon.h"

namespace {

class ProgramInfoWindows : public app_tests::ProgramFixture {
 protected:
  std::vector<uint16_t> Region(const TRect& r) {
    const auto& frame = backend_.Headless().Frame();
    std::vector<uint16_t> pixels;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) pixels.push_back(frame[static_cast<size_t>(y * 800 + x)]);
    return pixels;
  }
  void MoveTo(TPoint at) {
    platform::InputEvent move;
    move.X = at.X, move.Y = at.Y;
    Push(move, {platform::InputKind::MouseMove});
  }
  // Into the demo's world until `ready`, then Ctrl+A as the player presses
  // it; the status window, or null where it did not show.
  template <class Ready>
  hud::TQo_StatusInfoForm* StatusWindowOnce(Ready ready) {
    EnterDemoWorld(testkit::DemoServerScript());
    if (HasFatalFailure()) return nullptr;
    if (!RunUntil(ready) || !TransitionOver()) return nullptr;
    Press('A', platform::kCtrlDown);
    Frames(2);
    hud::TQo_StatusInfoForm* status = hud::StatusInfoForm();
    return status && status->Visible ? status : nullptr;
  }
};

// The pointer resting on the bag's potion opens the box beside its cell,
// with the potion's name and effect; off the slot it closes.
TEST_F(ProgramInfoWindows, PointingAtThePotionShowsItsBox) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoPotionSlot].ItemId == mkdata::kDemoPotionId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  hud::TQo_PopInfoForm* box = hud::PopInfoForm();
  ASSERT_NE(box, nullptr) << "made by the window set-up";
  const widgets::TQo_GrBasic& potion = role->Slot(testkit::kDemoPotionSlot);
  MoveTo(Centre(potion));
  Frames(2);
  ASSERT_TRUE(box->Visible);
  const TPoint slot = potion.GetScreenPos();
  EXPECT_EQ(box->X, slot.X + potion.SrcW + 2);
  EXPECT_EQ(box->Y, slot.Y);
  ASSERT_GE(box->Lines.size(), 2u);
  EXPECT_EQ(box->Lines[0], base::Big5Text("[ 紅藥水 ]"));
  EXPECT_EQ(box->Lines[1], "Hp: +20 ");
  EXPECT_EQ(testkit::CompareWithGolden(
                "demo_potion_box", Region({box->X, box->Y, box->X + box->W, box->Y + box->H}).data(), box->W, box->H),
            "");
  MoveTo({400, 20});
  Frames(2);
  EXPECT_FALSE(box->Visible);
  // Straight from the potion onto a hot-key slot, which tells nothing: the
  // box closes.
  MoveTo(Centre(potion));
  Frames(2);
  ASSERT_TRUE(box->Visible);
  hud::TQo_HotKeyForm* bar = hud::HotKeyBar();
  ASSERT_TRUE(bar && bar->Visible && bar->Slots[1]);
  MoveTo(Centre(*bar->Slots[1]));
  Frames(2);
  EXPECT_FALSE(box->Visible);
}

// The pointer resting on the role's figure in the role window brings the
// role's framed head beside the window, 100 pixels below its top.
TEST_F(ProgramInfoWindows, PointingAtTheRolesFigureShowsItsHeadBesideTheWindow) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  fight::THJ_BattleHeadForm* head = fight::BattleHeadForm();
  ASSERT_NE(head, nullptr);
  MoveTo({role->FigureCopy->ScreenX, role->FigureCopy->ScreenY - 30});
  Frames(3);
  ASSERT_TRUE(role->FigureCopy->UnderPointer);
  const TPoint at = role->GetScreenPos();
  EXPECT_EQ(head->Y, at.Y + 100);
  EXPECT_EQ(head->X, at.X < 151 ? at.X + role->W : at.X - head->W);
  EXPECT_NE(head->Shape, 0) << "the role's portrait shape";
}

// The map frame's rankings button opens the window: the counts are asked,
// then the level page, which the window shows with the own rank; the button
// again closes it.
TEST_F(ProgramInfoWindows, TheMapFramesButtonOpensTheRankingsOnTheLevelPage) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  hud::TQK_Top100Form* ranking = hud::Top100Form();
  ASSERT_NE(ranking, nullptr);
  EXPECT_FALSE(ranking->Visible) << "nothing opens it after the world";
  navigation::Tqo_MapFrame* frame = navigation::Navigation()->WorldFrame();
  ASSERT_TRUE(frame && frame->Visible);
  Click(*frame->FunctionButtons[1]);
  ASSERT_TRUE(RunUntil([&] { return ranking->Visible && !ranking->Level[15].Name.empty(); }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(ranking->ListType, hud::TQK_Top100Form::kLevel);
  EXPECT_EQ(ranking->LevelCount, testkit::kRankingPlayers);
  EXPECT_EQ(ranking->OwnRanks[0], static_cast<int32_t>(testkit::kRankingOwnRank));
  EXPECT_TRUE(Sent(std::string{84, 1, 0, 1}));
  EXPECT_TRUE(Sent(std::string{84, 1, 1, 1}));
  MoveTo({10, 590});
  Frames(2);
  const TPoint at = ranking->GetScreenPos();
  EXPECT_EQ(
      testkit::CompareWithGolden("demo_top100_level", Region({at.X, at.Y, at.X + ranking->W, at.Y + ranking->H}).data(),
                                 ranking->W, ranking->H),
      "");
  Click(*frame->FunctionButtons[1]);
  EXPECT_FALSE(ranking->Visible);
}

// The equipment list's look-up button opens the ranked player's window
// beside the rankings, his figure drawn in his own looks; the same button
// again closes it.
TEST_F(ProgramInfoWindows, TheLookUpShowsTheRankedPlayersFigure) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  hud::TQK_Top100Form* ranking = hud::Top100Form();
  hud::TQK_Top100Form_IV* equip = hud::Top100EquipForm();
  ASSERT_TRUE(ranking && equip);
  navigation::Tqo_MapFrame* frame = navigation::Navigation()->WorldFrame();
  ASSERT_TRUE(frame && frame->Visible);
  Click(*frame->FunctionButtons[1]);
  ASSERT_TRUE(RunUntil([&] { return ranking->Visible && !ranking->Level[15].Name.empty(); }, 400))
      << server_->TranscriptHex();
  Click(*ranking->Tabs[4]);
  ASSERT_TRUE(RunUntil([&] { return ranking->LookUpButtons[1]->Visible != 0; }, 400)) << server_->TranscriptHex();
  Click(*ranking->LookUpButtons[1]);
  ASSERT_TRUE(RunUntil([&] { return equip->Visible != 0; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(equip->Preview->Name, testkit::RankedPlayers()[0].Name);
  EXPECT_EQ(equip->Preview->MainEquip[mkdata::kDemoCoatKind].ItemId, mkdata::kDemoCoatId);
  MoveTo({10, 590});
  Frames(2);
  const TPoint at = equip->GetScreenPos();
  EXPECT_EQ(at.X, ranking->GetScreenPos().X + ranking->W) << "room on the right";
  EXPECT_EQ(
      testkit::CompareWithGolden("demo_top100_look_up", Region({at.X, at.Y, at.X + equip->W, at.Y + equip->H}).data(),
                                 equip->W, equip->H),
      "");
  Click(*ranking->LookUpButtons[1]);
  EXPECT_FALSE(equip->Visible);
}

// The status window is made by the set-up and, shown, follows the player.
TEST_F(ProgramInfoWindows, TheStatusWindowShowsThePlayer) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  hud::TQo_StatusInfoForm* status = hud::StatusInfoForm();
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->Visible);
  status->Show();
  MoveTo({10, 590});
  Frames(2);
  EXPECT_EQ(status->ShownNumber, 0);
  EXPECT_EQ(status->Values[0], Me().Level);
  EXPECT_EQ(status->Values[1], Me().Gold);
  const TPoint at = status->GetScreenPos();
  EXPECT_EQ(
      testkit::CompareWithGolden("demo_status_window", Region({at.X, at.Y, at.X + status->W, at.Y + status->H}).data(),
                                 status->W, status->H),
      "");
  // The work button opens the livelihood window.
  Click(*status->Job);
  EXPECT_TRUE(RunUntil([] { return guild::ArmyDuty() && guild::ArmyDuty()->Visible; }, 50));
}

// Ctrl+A's status window spends the role's points a click at a time: each
// button raises its row, the maxima it computes stay the role window's, and
// the last point hides the buttons.
TEST_F(ProgramInfoWindows, TheStatusWindowsAbilityButtonsSpendTheRolesPoints) {
  hud::TQo_StatusInfoForm* shown = StatusWindowOnce([&] { return Me().Attr38 != 0; });
  ASSERT_NE(shown, nullptr) << server_->TranscriptHex();
  hud::TQo_StatusInfoForm& status = *shown;
  const gamedb::TCalculator& formulas = actors::Tables()->Calculator;
  const auto maximaAgree = [&] {
    const player::TPlayer& me = Me();
    EXPECT_EQ(formulas.FormulaValueA(me.GetAttr(40), me.Stat29, me.HpBase + me.Bonus48, 0), me.MaxHp);
    EXPECT_EQ(formulas.FormulaValueB(me.GetAttr(40), me.Stat33, me.SpBase + me.Bonus49, 0), me.MaxSp);
  };
  maximaAgree();
  struct Case {
    size_t button;
    uint8_t attribute;
  };
  const Case cases[] = {{3, 29}, {5, 33}, {2, 28}, {6, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(status.AbilityButtons[c.button]->Visible) << "points are left";
    const int32_t before = Me().GetAttr(c.attribute), points = Me().Attr38;
    Click(*status.AbilityButtons[c.button]);
    ASSERT_TRUE(RunUntil([&] { return Me().Attr38 == points - 1; }, 50)) << server_->TranscriptHex();
    EXPECT_EQ(Me().GetAttr(c.attribute), before + 1);
    maximaAgree();
  }
  Frames(2);
  for (size_t i = 1; i <= 6; ++i) EXPECT_FALSE(status.AbilityButtons[i]->Visible) << i;
}

// A partner's experience line starts at its level, and the element icons
// carry the words of the elements the persons' byte counts.
TEST_F(ProgramInfoWindows, TheStatusWindowsPartnerExperienceAndElementWords) {
  hud::TQo_StatusInfoForm* shown = StatusWindowOnce([&] { return Me().PartnerCount >= 2; });
  ASSERT_NE(shown, nullptr) << server_->TranscriptHex();
  hud::TQo_StatusInfoForm& status = *shown;
  const gamedb::TCalculator& formulas = actors::Tables()->Calculator;
  for (uint8_t number = 1; number <= Me().PartnerCount; ++number) {
    SCOPED_TRACE(number);
    Click(*status.NextArrow);
    Frames(1);
    ASSERT_EQ(status.ShownNumber, number);
    EXPECT_EQ(status.Values[4], formulas.TotalExpToLevel(static_cast<uint8_t>(status.Values[0]), 0));
  }
  for (uint8_t element = 1; element <= 4; ++element)
    EXPECT_EQ(base::Big5Text(mkdata::kSampleElementWordsUtf8[element]), widgets::ElementName(element)) << element;
}

// Opened in a fight, the status window shows the fighter being ordered: the
// player, or the partner whose turn it is; with nobody ordered the character
// it showed stays.
TEST_F(ProgramInfoWindows, TheStatusWindowOpenedInAFightShowsTheFighterBeingOrdered) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1; }, 4000)) << server_->TranscriptHex();
  const net::FightStart start = testkit::DemoFightStart(0);
  const net::FighterRecord& partner = start.Fighters[1];
  const uint8_t partnerSlot = field.Grid.OccupantSlotAt(partner.Column, partner.Row);
  ASSERT_NE(partnerSlot, 0);
  const uint8_t row = Me().FindPartnerById(static_cast<uint32_t>(field.Fighter(partnerSlot)->Id));
  ASSERT_NE(row, 0) << "the demo partner fights beside the role";
  const uint8_t number = Me().PartnerFollower(row)->PartnerNo;
  hud::TQo_StatusInfoForm& status = *hud::StatusInfoForm();
  struct Case {
    const char* who;
    int32_t current;
    uint8_t before, shown;
  };
  const Case cases[] = {
      {"the role", 1, number, 0},
      {"the partner", partnerSlot, 0, number},
      {"nobody", 0, number, number},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    status.Hide();
    status.SetPartner(c.before);
    field.CurrentSlot = c.current;
    status.Show();
    EXPECT_EQ(status.ShownNumber, c.shown);
  }
  status.Hide();
  field.CurrentSlot = 1;
}

}  // namespace
