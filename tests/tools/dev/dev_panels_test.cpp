// The developer panels on the program's senders: the item request and its
// two-value code, the stage panel's position stack, the money and mark
// editors, the debug menu's own buttons and those of the system options it
// only wires, and the battle panels without a fight. Every panel needs the
// developer switch and its button's staff right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedb/rules/rule_predicates.h"
#include "items/windows/item_grid_form.h"
#include "platform/system/random.h"
#include "platform/system/text_codec.h"
#include "tools/dev/battle_panels.h"
#include "tools/dev/debug_menu.h"
#include "tools/dev/item_debug.h"
#include "tools/dev/stage_panel.h"
#include "tools/dev/test_forms.h"
#include "tools/gm/gm_editors.h"
#include "tools_fixture.h"

namespace tools::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kDeveloper = 5;     // staff kind 2: every developer right
constexpr uint32_t kGameMaster = 150;  // staff kind 105: right 101 only of those here
constexpr uint32_t kPlayer = 7000;     // no staff kind

class DevPanelsTest : public ToolsFixture {
 protected:
  DevPanelsTest() { Be(kDeveloper); }
};

TEST_F(DevPanelsTest, TheTwoValueCodeKeepsEachValueInItsNibble) {
  struct Case {
    uint8_t Code;
    int32_t A, B;
  } cases[] = {{0x3B, 3, -3}, {0x80, 0, 0}, {0x97, -1, 7}, {0xF1, -7, 1}, {0x00, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(DecodeTwoValueCode(c.Code), (std::pair<int32_t, int32_t>{c.A, c.B}));
  }
  EXPECT_EQ(EncodeTwoValueCode(-1, 7), 0x97);
  EXPECT_EQ(EncodeTwoValueCode(8, -8), 0x00) << "a value out of range is 0";
  platform::ScriptRandom({3, 0});
  EXPECT_EQ(EncodeTwoValueCode(10, 10), 0xB0) << "both 10: -3 and 0 at random";
}

TEST_F(DevPanelsTest, TheItemRequestSendsWhatItsFieldsHold) {
  TNB_DebugGetItem form;
  form.Request(0);  // "確認" with the fields as they start
  EXPECT_EQ(Sent(), Lines{Bytes({23, 4, 0x18, 0x27, 0x01, 0x00, 0x00, 0x00})});
  form.Request(1);  // "不重疊"
  EXPECT_EQ(Sent(), Lines{Bytes({23, 4, 0x18, 0x27, 0x01, 0x00, 0x01, 0x00})});
  for (const char* id : {"65536", "abc", ""}) {
    form.ItemEdit->SetText(id);
    form.Request(0);
    EXPECT_TRUE(Sent().empty()) << id;
  }
  form.ItemEdit->SetText("10008");
  for (const auto& [id, developer] : {std::pair{kGameMaster, true}, std::pair{kDeveloper, false}}) {
    Be(id, developer);
    form.Request(0);
    EXPECT_TRUE(Sent().empty()) << id << " without right 70 or the switch";
  }
}

// 23/82: the code goes into the bag item and the role window's copy of it
// and shows with the item's name; a slot past the carried bag is refused
// before anything is stored.
TEST_F(DevPanelsTest, AReportedCodeIsStoredInTheBagItemAndShown) {
  Me().Bag[3].ItemId = 0;
  items::TWy_ItemGridForm role;
  items::SetRoleGridWindow(&role);
  EXPECT_TRUE(Receive(Body(23, 82).U8(3).U8(0x3B)));
  items::SetRoleGridWindow(nullptr);
  EXPECT_EQ(Me().Bag[3].ExtByteA, 0x3B);
  EXPECT_EQ(role.Slot(3).ExtByteA, 0x3B) << "the role window's copy";
  ASSERT_EQ(fakes_.Notices.size(), 1u);
  EXPECT_EQ(fakes_.Notices[0], "[  ]  3  -3");
  EXPECT_TRUE(Receive(Body(23, 82).U8(51).U8(0x11)));
  EXPECT_EQ(fakes_.Notices.size(), 1u);
  EXPECT_EQ(log_.back(), "23/82: bag slot 51 is no carried slot");
}

TEST_F(DevPanelsTest, TheStagePanelTeleportsToRecordedPlacesLastFirst) {
  TPF_MenuForm panel;
  panel.ReturnPress();
  EXPECT_EQ(Sent(), Lines{Bytes({88, 2, 0, 0, 0, 0, 0, 0, 0, 0})}) << "an empty stack sends eight zero bytes";
  Me().SceneNo = 10001;
  Me().MapX = 100, Me().MapY = 200;
  panel.RecordPress();
  Me().MapX = 300, Me().MapY = 400;
  panel.RecordPress();
  panel.ReturnPress();
  panel.ReturnPress();
  EXPECT_EQ(Sent(), (Lines{Body(88, 2).U32(10001).U16(300).U16(400), Body(88, 2).U32(10001).U16(100).U16(200)}));
  panel.EnterPress();
  panel.SucceedClick();
  panel.FailClick();
  panel.EndClick();
  EXPECT_EQ(Sent(), (Lines{Bytes({88, 1}), Bytes({88, 4}), Bytes({88, 3}), Bytes({88, 5}), Bytes({88, 6})}));
  // A map NPC slot out of 1..100, no number, or a slot without an NPC sends nothing.
  for (const char* text : {"0", "101", "abc", "5"}) {
    panel.NpcEdit->SetText(text);
    panel.TeleportPress();
    EXPECT_TRUE(Sent().empty()) << text;
  }
  EXPECT_EQ(tools_.StageStack.Size(), 0u);
  Be(kDeveloper, false);
  panel.ReturnPress();
  EXPECT_TRUE(Sent().empty()) << "behind the developer switch";
}

TEST_F(DevPanelsTest, TheMoneyEditorSendsOnlyAWholeAmountUpTo9999999) {
  struct Case {
    const char* Text;
    int32_t Amount;
  } cases[] = {{"9999999", 9999999}, {"1", 1}, {"10000000", 0}, {"0", 0}, {"-5", 0}, {"12a", 0}, {"", 0}, {" 5", 0}};
  for (const Case& c : cases) EXPECT_EQ(TGoldForm::ParseAmount(c.Text), c.Amount) << c.Text;
  TGoldForm gold;
  gold.AmountEdit->SetText("9999999");
  gold.Send(1);
  EXPECT_EQ(Sent(), Lines{Body(26, 1).U32(9999999)});
  gold.AmountEdit->SetText("10000000");
  gold.Send(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(gold.Amount, 0);
}

// A mark or count wider than its field is cut to it; a field that holds no
// whole number of 32 bits sends nothing.
TEST_F(DevPanelsTest, TheMarkEditorSendsTheMarkAndCountCutToTheirFields) {
  TMissionForm marks;
  marks.MarkEdit->SetText("10023");
  marks.CountEdit->SetText("2");
  marks.Send(1);
  EXPECT_EQ(Sent(), Lines{Bytes({24, 1, 0x27, 0x27, 2})});
  marks.Send(2);
  EXPECT_EQ(Sent(), Lines{Bytes({24, 2, 0x27, 0x27, 2})});
  struct Cut {
    const char *Mark, *Count;
    std::string Body;
  };
  for (const Cut& c : {Cut{"1", "300", Bytes({24, 1, 1, 0, 44})}, Cut{"65537", "256", Bytes({24, 1, 1, 0, 0})},
                       Cut{"2147483647", "1", Bytes({24, 1, 0xFF, 0xFF, 1})}}) {
    marks.MarkEdit->SetText(c.Mark);
    marks.CountEdit->SetText(c.Count);
    marks.Send(1);
    EXPECT_EQ(Sent(), Lines{c.Body}) << c.Mark << " " << c.Count;
  }
  for (const auto& [mark, count] :
       {std::pair{"2147483648", "1"}, std::pair{"1", "2147483648"}, std::pair{"", "1"}, std::pair{"1", ""}}) {
    marks.MarkEdit->SetText(mark);
    marks.CountEdit->SetText(count);
    marks.Send(1);
    EXPECT_TRUE(Sent().empty()) << mark << " " << count;
  }
}

class DebugMenuTest : public DevPanelsTest {
 protected:
  void Press(const char* utf8) {
    widgets::TQo_Button* button = menu.Button(B5(utf8));
    ASSERT_NE(button, nullptr) << utf8;
    button->OnClick();
  }
  TYV_DebugMenu menu;
};

// The buttons of the system options' actions reach them; a few with their
// own effect stand for the rest.
TEST_F(DebugMenuTest, TheSystemOptionsButtonsReachTheirActions) {
  Press("測混p");
  EXPECT_EQ(Sent(), Lines{Bytes({24, 4})});
  const uint8_t stars = Me().ShowAllStars;
  Press("星座開");
  EXPECT_EQ(Me().ShowAllStars, stars ^ 1);
  Press("交易");
  EXPECT_EQ(fakes_.Pointer, 9);
  Press("錢莊金");
  Press("金錢");
  Press("戰音");
  EXPECT_EQ(fakes_.Windows, (Lines{"TMoneyAccountForm shown", "TGoldForm shown", "TNB_SoundListMenu shown"}));
  tools_.DebugMenu.ScriptEdit = "7";
  Press("強斷線");
  EXPECT_EQ(Sent(), Lines{Bytes({67, 1, 7})});
  Press("關閉");
  ASSERT_FALSE(fakes_.Windows.empty());
  EXPECT_EQ(fakes_.Windows.back(), "TYV_DebugMenu hidden");
}

TEST_F(DebugMenuTest, PickModesWaitForTheNextPlayerUnlessTheRoleIsATeamMember) {
  Press("Pk");
  EXPECT_EQ(fakes_.Pointer, 1);
  Me().TeamState = 2;
  Me().LeaderId = 4321;
  for (const char* button : {"加入隊", "Pk", "觀戰", "參戰"}) Press(button);
  EXPECT_EQ(fakes_.Pointer, 1);
  Lines notices;
  for (const std::string& n : fakes_.Notices) notices.push_back(platform::Big5ToUtf8(n));
  EXPECT_EQ(notices, (Lines{"請先離隊,才能加入其他人的隊伍", "隊員不可以pk,只有隊長才可以PK", "隊員不可以觀戰",
                            "隊員不可以參戰"}));
  Press("離隊");
  EXPECT_EQ(Sent(), Lines{Body(13, 4).U32(4321)});
}

TEST_F(DebugMenuTest, AStaffIdWithoutTheRightGetsNoReaction) {
  Be(kGameMaster);
  for (const char* button : {"標記", "Pk", "離隊", "得物品", "測功能", "KV"}) Press(button);
  Be(kDeveloper, false);
  Press("Action");
  EXPECT_TRUE(fakes_.Windows.empty());
  EXPECT_EQ(fakes_.Pointer, 0);
  EXPECT_TRUE(Sent().empty());
  Be(kDeveloper);
  Press("Action");
  Press("標記");
  Press("測功能");
  EXPECT_EQ(fakes_.Windows, (Lines{"TNB_ActionListMenu shown", "TMissionForm shown", "TKX_TestForm1 shown"}));
}

// The windows the menu shows come to the front and go again on the next
// press; the ones it toggles keep their place among the windows.
TEST_F(DebugMenuTest, ShownWindowsComeToTheFrontToggledOnesKeepTheirPlace) {
  for (const char* button : {"KV", "音量", "錢莊金", "標記"}) Press(button);
  EXPECT_EQ(fakes_.Raised, (Lines{"TKV_TestForm1", "TZJ_sound_vol_Form"}));
  EXPECT_EQ(fakes_.Windows, (Lines{"TKV_TestForm1 shown", "TZJ_sound_vol_Form shown", "TMoneyAccountForm shown",
                                   "TMissionForm shown"}));
  fakes_.Windows.clear();
  for (const char* button : {"KV", "音量"}) Press(button);
  EXPECT_EQ(fakes_.Windows, (Lines{"TKV_TestForm1 hidden", "TZJ_sound_vol_Form hidden"}));
}

TEST_F(DebugMenuTest, TheScriptPlaysOnlyForAStaffDeveloperWhileTheClientIsIdle) {
  // Without the events there is no player to hand it to; each refusal
  // comes first and leaves the state as it was.
  fakes_.Control_.SceneState = 3;
  tools_.PlayScript();
  EXPECT_EQ(fakes_.Control_.SceneState, 3);
  fakes_.Control_.SceneState = 0;
  // Only one name of letters, digits and "_" stays inside the film folder.
  for (const char* name : {"a.b", "", "..", "..\\x", "a/b", "C:x", "123456789012345678901234567890123"}) {
    tools_.DebugMenu.ScriptEdit = name;
    tools_.PlayScript();
    EXPECT_EQ(log_.back(), std::string("no cut-scene script of that name: \"") + name + "\"") << name;
    EXPECT_EQ(fakes_.Control_.SceneState, 0) << name;
  }
  Be(kPlayer);
  tools_.DebugMenu.ScriptEdit = "001";
  const std::size_t lines = log_.size();
  tools_.PlayScript();
  EXPECT_EQ(log_.size(), lines);
}

TEST_F(DevPanelsTest, TheBattlePanelsActOnlyOnAFightButTheSoundsPlay) {
  EXPECT_EQ(SkillOfTag(2), 10001u);   // "落石"
  EXPECT_EQ(SkillOfTag(21), 10001u);  // "肉搏"
  EXPECT_EQ(SkillOfTag(14), 0u);
  SkillTest() = {};
  SkillListClick(2);
  EXPECT_EQ(SkillTest().LastSkill, 0u) << "no fight in progress";
  TNB_ActionListMenu actions;
  actions.SetSlot(101);
  ASSERT_EQ(fakes_.Notices.size(), 1u);
  EXPECT_EQ(platform::Big5ToUtf8(fakes_.Notices[0]), "控制FightHum:101");
  EXPECT_EQ(TestFighterSlot(), 101);
  actions.EffectClick(2);
  TNB_PoseListMenu poses;
  poses.PoseClick(8);
  TestFighterSlot() = 0;
}

TEST_F(DevPanelsTest, TheLaunchersViewModeButtonStepsTheTiltedView) {
  TKX_TestForm1 launcher;
  uint8_t& flag = gamedb::TiltedViewFlag;
  flag = 1;
  Lines captions;
  // The step reaches what the tilted view places too (cabins, ground items,
  // followers): a ground point at the top edge rises into the tilted rows
  // only under "3D-1".
  std::vector<bool> placedTilted;
  for (int i = 0; i < 3; ++i) {
    launcher.ViewModeClick();
    captions.push_back(launcher.ViewModeButton->Caption);
    placedTilted.push_back(gamedb::PerspectivePoint({400, 0}).Y != 0);
  }
  EXPECT_EQ(captions, (Lines{"2D-2", "2D", "3D-1"}));
  EXPECT_EQ(placedTilted, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(flag, 1);
  launcher.ShowTool("TSendtoNpcForm", 105);
  Be(kGameMaster);
  launcher.ShowTool("TKX_Compute", 51);
  EXPECT_EQ(fakes_.Windows, Lines{"TSendtoNpcForm shown"});
}

}  // namespace
}  // namespace tools::testing
