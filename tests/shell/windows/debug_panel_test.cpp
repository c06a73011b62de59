// The developer panel: shut behind the DeveloperMode setting, its fight
// request, its switches and its teleport panel.
#include "shell/windows/debug_panel.h"
#include "base/user_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/persons/sprite_person.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "crafting/crafting_seams.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/outcome_panel.h"
#include "gamedb/table_files/table_format.h"
#include "main_form_fixture.h"
#include "media/effects/clouds.h"
#include "media/effects/effect_objects.h"
#include "media/effects/light.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/partner_windows/pet_chose_form.h"
#include "player/player.h"
#include "seams/community_team.h"
#include "seams/housing_goods.h"
#include "seams/shell.h"
#include "seams/shell_developer.h"
#include "seams/shops.h"
#include "seams/widgets.h"
#include "shell/connection/connection_windows.h"
#include "shell/road/road_form.h"
#include "testkit/effect_pictures.h"
#include "testkit/notice_boxes.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"
#include "world/world_objects.h"

namespace shelltest {
namespace {

// Every neighbour the panel's buttons reach, recording each call by name.
// The screen effect is the program's own: a running one is noted as
// "effect <picture> <alpha>" and stopped.
struct Neighbours : seams::Shops, seams::HousingGoods, seams::CommunityTeam, shell::ConnectionWindows {
  void NoteScreenEffect() {
    auto* owner = dynamic_cast<crafting::TCraftingServices*>(base::ServiceSlot<seams::Crafting>());
    if (!owner || !owner->ScreenEffect.Running()) return;
    const media::TLight& light = *owner->ScreenEffect.Light();
    Note("effect " + light.PicName + " " + std::to_string(light.Level));
    owner->ScreenEffect.Stop();
  }
  void ToggleWareMenu() override { Note("ware menu"); }
  void ShowFurnitureAdjust() override { Note("furniture"); }
  void AppendMemo(const std::string& big5) override { Note("memo " + big5); }
  void ClearMemo() override { Note("memo cleared"); }
  void ShowText(const std::string& big5, int32_t ms) { Note("notice " + big5 + " " + std::to_string(ms)); }
  void Note(std::string line) { calls.push_back(std::move(line)); }
  std::vector<std::string> calls;
};

struct Bodies : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { sent.push_back(body); }
  std::vector<std::string> sent;
};

class DebugPanelTest : public MainFormTest {
 protected:
  void SetUp() override {
    CreateInWorld();
    Me().Id = 42;
    useNeighbours_.emplace(neighbours_);
    // The title pictures the effect buttons play, each a strip of 7 frames.
    std::vector<testkit::ArchiveMember> titles;
    for (const char* name : {"S10247", "T0", "T7"})
      titles.emplace_back(std::string(name) + ".bmp", testkit::StripBmp(0, 8, 4, 7));
    roots_.Write("pic\\titles.Bmg", testkit::WritePictureArchive(titles));
    media::RegisterArchive(form_->PicturesIfMade()->Archives, roots_.Files(), "pic\\titles.Bmg");
    form_->Protocol().SetOutgoingSink(&bodies_);
    net::ServerChosen = true;
  }
  void TearDown() override {
    net::ServerChosen = false;
    useNeighbours_.reset();
  }
  void PressF12() {
    platform::InputEvent key;
    key.Kind = platform::InputKind::KeyDown;
    key.Key = platform::VK_F12;
    form_->RouteInput(key);
  }

  // The program's own local player.
  static player::TPlayer& Me() { return *player::LocalPlayer(); }
  // The program's own world map, which the panel's world buttons steer.
  world::TMap& Map() { return *form_->World().Map(); }
  world::TQD_Twinkle& Twinkle() { return form_->World().Twinkle(); }

  Bodies bodies_;
  Neighbours neighbours_;
  struct UseNeighbours {
    explicit UseNeighbours(Neighbours& n) : c(n), d(n), f(n), i(n), j(n) {}
    base::ScopedService<seams::Shops> c;
    base::ScopedService<seams::HousingGoods> d;
    base::ScopedService<seams::CommunityTeam> f;
    base::ScopedService<shell::ConnectionWindows> i;
    testkit::NoticeBoxes j;
  };
  // Over the program's own seams, after the form installed them.
  std::optional<UseNeighbours> useNeighbours_;
};

TEST_F(DebugPanelTest, OpensOnlyWithDeveloperModeOn) {
  ASSERT_NE(form_->DebugPanel, nullptr);
  EXPECT_FALSE(form_->DebugPanel->Visible);
  PressF12();
  EXPECT_FALSE(form_->DebugPanel->Visible);
  roots_.Write(base::TUserSettings::PathOf(42), std::string_view("[Developer]\r\nDeveloperMode=0\r\n"));
  PressF12();
  EXPECT_FALSE(form_->DebugPanel->Visible);
  roots_.Write(base::TUserSettings::PathOf(42), std::string_view("[Developer]\r\nDeveloperMode=1\r\n"));
  // Opening turns the first two switches and shows the player's first test value.
  form_->Ctrl().DebugSwitches = {1, 1, 1, 1};
  ASSERT_NE(player::LocalPlayer(), nullptr);
  player::LocalPlayer()->DeveloperTestValues[0] = 7;
  PressF12();
  EXPECT_TRUE(form_->DebugPanel->Visible);
  EXPECT_EQ(form_->Ctrl().DebugSwitches, (std::array<uint8_t, 4>{0, 0, 1, 1}));
  EXPECT_EQ(form_->DebugPanel->Edit3->Text, "7");
  PressF12();
  EXPECT_FALSE(form_->DebugPanel->Visible);
  EXPECT_EQ(form_->Ctrl().DebugSwitches, (std::array<uint8_t, 4>{1, 1, 1, 1}));
}

TEST_F(DebugPanelTest, ItsButtonsSendTheFightRequestAndSteerTheirSwitches) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  panel.Button35->OnClick();
  EXPECT_EQ(bodies_.sent, (std::vector<std::string>{{char(11), char(250)}}));
  panel.Button11->OnClick();
  EXPECT_EQ(Map().DebugOverlay, 1);
  // The small map is loaded at scene entry until the box is unticked.
  shell::RoadForm& road = base::Service<shell::RoadForm>();
  EXPECT_TRUE(road.SmallMapChecked());
  panel.ChkSmallMap->OnClick();
  EXPECT_FALSE(road.SmallMapChecked());
  panel.Button59->OnClick();
  EXPECT_EQ(form_->ScreenWidth, 1024);
  panel.Button58->OnClick();
  EXPECT_EQ(form_->ScreenWidth, 800);
  const shell::TDebugSwitches defaults;
  EXPECT_TRUE(defaults.ChkUseSoft && defaults.ChkSecFix && defaults.ChkThirdFix && !defaults.ChkFourFix);
  EXPECT_EQ(defaults.ScrollBars[3], 10);
}

TEST_F(DebugPanelTest, TheTeleportPanelHidesOnlyWhenTheWorldWent) {
  shell::TTeleportPanel& teleport = *form_->TeleportPanel;
  form_->DebugPanel->TeleportButton->OnClick();
  EXPECT_TRUE(teleport.Visible);
  teleport.SceneNumEditor->SetText("101");
  teleport.MapXEditor->SetText("20");
  neighbours_.calls.clear();
  teleport.GoButton->OnClick();
  EXPECT_EQ(neighbours_.calls, std::vector<std::string>{"notice " + base::Big5Text("請輸入Y座標") + " 2000"});
  // The boxes read before the empty one are kept.
  EXPECT_EQ(Twinkle().Scene, 101);
  EXPECT_EQ(Twinkle().X, 20);
  EXPECT_TRUE(teleport.Visible);
  teleport.MapYEditor->SetText("30");
  teleport.GoButton->OnClick();
  EXPECT_EQ(Twinkle().Scene, 101);
  EXPECT_EQ(Twinkle().X, 20);
  EXPECT_EQ(Twinkle().Y, 30);
  EXPECT_FALSE(teleport.Visible);
  form_->DebugPanel->TeleportButton->OnClick();
  teleport.CancelButton->OnClick();
  EXPECT_FALSE(teleport.Visible);
}

// Whatever a body holds, a group that sends a password on any line is never
// copied; the box stays ticked for the next body.
TEST_F(DebugPanelTest, TheProtocolCopyKeepsNoGroupThatCarriesAPassword) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  shell::GameConnection& connection = form_->Connection();
  struct Case {
    const char* what;
    std::string body;
    bool kept;
  };
  const Case cases[] = {
      {"an item body", std::string("\x17\x05\x01\x02", 4), true},
      {"the role creation's name question (9/2)", std::string("\x09\x02name", 6), false},
      {"a prize claim (21/1)", std::string("\x15\x01pw", 4), false},
      {"a password change (35/1)", std::string("\x23\x01pw", 4), false},
      {"a login (63/1)", std::string("\x3F\x01pw", 4), false},
      {"a group without a sub-code route", std::string("\x3F\x09", 2), false},
      {"a walk", std::string("\x06\x01\x02", 3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = connection.ProtocolCopy();
    panel.CheckBoxClick(shell::TDebugPanel::Box::WyChk_Protocol);
    ASSERT_TRUE(panel.Checked(shell::TDebugPanel::Box::WyChk_Protocol));
    connection.NB_AddSedQueue(c.body);
    EXPECT_EQ(connection.ProtocolCopy(), c.kept ? c.body : before);
    EXPECT_EQ(connection.ProtocolCopyArmed(), !c.kept);
    connection.SetProtocolCopyArmed(false);
  }
  // Unticked, nothing more is copied; "協定" sends the copy again.
  connection.NB_AddSedQueue(std::string("\x17\x09", 2));
  EXPECT_EQ(connection.ProtocolCopy(), std::string("\x06\x01\x02", 3));
  const size_t queued = connection.SendQueue().size();
  panel.WyBtn_ProtocolClick();
  ASSERT_EQ(connection.SendQueue().size(), queued + 1);
  EXPECT_EQ(connection.SendQueue().back(), std::string("\xF4\x44\x03\x00\x06\x01\x02", 7));
}

TEST_F(DebugPanelTest, TheResendAndTheFightActionTestQueueTheirBodies) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  shell::GameConnection& connection = form_->Connection();
  const size_t queued = connection.SendQueue().size();
  panel.WyBtn_ProtocolClick();  // no copy yet
  EXPECT_EQ(connection.SendQueue().size(), queued);
  platform::ScriptRandom({7, 200});
  panel.Button33Click();
  ASSERT_EQ(connection.SendQueue().size(), queued + 1);
  EXPECT_EQ(connection.SendQueue().back(), std::string("\xF4\x44\x0A\x00\x32\x01\x00\x02\x03\x02\x10\x27\x07\xC8", 14));
}

TEST_F(DebugPanelTest, TheDebugSwitchesAndBoxesReachTheirReaders) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  seams::DeveloperSwitches& developer = base::Service<seams::DeveloperSwitches>();
  actors::TSpriteWorld& sprites = actors::SpriteWorld();
  // The path overlay shows only while "徑" has turned the third switch to 0.
  EXPECT_TRUE(sprites.PathOverlayOff());
  struct Switch {
    void (shell::TDebugPanel::*click)();
    uint8_t number;
  };
  for (const Switch& s : {Switch{&shell::TDebugPanel::Button40Click, 1}, Switch{&shell::TDebugPanel::Button14Click, 3},
                          Switch{&shell::TDebugPanel::Button50Click, 4}}) {
    SCOPED_TRACE(s.number);
    (panel.*s.click)();
    EXPECT_EQ(developer.DebugSwitch(s.number), 0);
    EXPECT_EQ(form_->Ctrl().DebugSwitches[s.number - 1u], 0);
  }
  EXPECT_EQ(developer.DebugSwitch(2), 1);
  // With the first switch at 0 the frame outlines the event objects (the
  // events' own drawing); nothing else of the frame reaches the neighbours.
  neighbours_.calls.clear();
  Frame();
  EXPECT_EQ(neighbours_.calls, std::vector<std::string>{});
  EXPECT_FALSE(sprites.PathOverlayOff());
  panel.Button14Click();
  EXPECT_TRUE(sprites.PathOverlayOff());

  using Box = shell::TDebugPanel::Box;
  using DBox = seams::DeveloperSwitches::Box;
  EXPECT_FALSE(sprites.DebugRobotBox());
  panel.CheckBoxClick(Box::HJ_ShowRobot);
  EXPECT_TRUE(sprites.DebugRobotBox());
  EXPECT_FALSE(sprites.DebugTintBox());
  panel.CheckBoxClick(Box::CheckBox1);
  EXPECT_TRUE(sprites.DebugTintBox() && developer.Checked(DBox::CheckBox1));
  // The placement corrections start as the form has them.
  EXPECT_TRUE(developer.Checked(DBox::ChkSecFix) && developer.Checked(DBox::ChkThirdFix));
  EXPECT_FALSE(developer.Checked(DBox::ChkOldLocate));
  panel.CheckBoxClick(Box::ChkSecFix);
  EXPECT_FALSE(developer.Checked(DBox::ChkSecFix));
  // The picture database draws through surfaces while "軟體畫法" is unticked.
  ASSERT_NE(form_->PicturesIfMade(), nullptr);
  panel.CheckBoxClick(Box::ChkUseSoft);
  EXPECT_FALSE(form_->Pictures().ChkUseSoft);
  panel.CheckBoxClick(Box::ChkUseSoft);
  EXPECT_TRUE(form_->Pictures().ChkUseSoft);
  // The box shows its tick in its caption.
  EXPECT_EQ(panel.CheckBox(Box::CheckBox1)->Caption, "[v] 80%");
  EXPECT_EQ(panel.CheckBox(Box::ChkFourFix)->Caption, "[ ] FourFix");

  EXPECT_EQ(developer.WalkOrFlyTag(), 0);
  panel.PF_WalkOrFly->OnClick();
  EXPECT_EQ(developer.WalkOrFlyTag(), 1);
  EXPECT_EQ(panel.PF_WalkOrFly->Caption, base::Big5Text("走?"));
  panel.PF_WalkOrFly->OnClick();
  EXPECT_EQ(panel.PF_WalkOrFly->Caption, base::Big5Text("飛?"));
}

TEST_F(DebugPanelTest, ScrollBarsAndUpDownsKeepTheirRanges) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  panel.ScrollBarChange(0, 300);
  panel.ScrollBarChange(2, 40);
  const std::array<uint8_t, 3> tint{255, 0, 40};
  EXPECT_EQ(Map().DebugTint, tint);
  panel.ScrollBarChange(1, -5);
  EXPECT_EQ(Map().DebugTint, tint);
  // ScrollBar4 is the clouds' value.
  media::TQo_CloudManage* made = media::EffectObjects().Clouds;
  ASSERT_NE(made, nullptr);
  panel.ScrollBarChange(3, 77);
  EXPECT_EQ(made->Level, 77);
  EXPECT_EQ(Map().DebugTint, tint);

  panel.UpDownChanging(0, 250);
  panel.UpDownChanging(1, -17);
  panel.UpDownChanging(3, -900);
  EXPECT_EQ(panel.Switches.UpDowns, (std::array<int32_t, 4>{200, -17, 0, -200}));
  EXPECT_EQ(base::Service<seams::DeveloperSwitches>().PictureTestOffset(), (TPoint{200, -17}));
}

TEST_F(DebugPanelTest, TheTestValuesStopAtTen) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  struct Case {
    widgets::TQo_Editor* edit;
    const char* typed;
    const char* shown;
    std::array<uint8_t, 2> values;  // the player's two test values after it
  };
  const Case cases[] = {
      {panel.Edit3, "25", "10", {10, 0}},
      {panel.Edit4, "7", "7", {0, 7}},
      {panel.Edit3, "10", "10", {10, 0}},
      {panel.Edit4, "x", "x", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Me().DeveloperTestValues = {};
    c.edit->SetText(c.typed);
    c.edit->OnChange();
    EXPECT_EQ(c.edit->Text, c.shown);
    EXPECT_EQ(Me().DeveloperTestValues, c.values);
  }
}

TEST_F(DebugPanelTest, TransitionButtonsFirstTakeTheStillPictureAway) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  shell::TScreenTransitions& transitions = form_->Transitions();
  transitions.StillShown = true;
  panel.TransitionClick(1);
  EXPECT_FALSE(transitions.StillShown);
  EXPECT_EQ(transitions.TransitionKind, 0);
  panel.TransitionClick(1);
  EXPECT_EQ(transitions.TransitionKind, 1);
}

// The buttons whose work belongs to a neighbour, each with the call it makes.
TEST_F(DebugPanelTest, ButtonsReachTheirOwners) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  using P = shell::TDebugPanel;
  struct Case {
    void (P::*click)();
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {&P::Button4Click, {"memo cleared"}},
      // The crafting windows are not built.
      {&P::Button1Click, {}},
      // The partner team window that shows the team dump is not built.
      {&P::Button3Click, {}},
      // The fighters carry no squash level.
      {&P::Button31Click, {}},
      {&P::Button32Click, {}},
      {&P::Wy_LightTestClick, {"effect S10247 50"}},
      {&P::btnMakeThingClick, {}},
      // The star system is the events' own.
      {&P::Button46Click, {}},
      {&P::Button47Click, {}},
      {&P::Button38Click, {"ware menu"}},
      {&P::Button43Click, {"furniture"}},
      {&P::Button54Click, {}},
      {&P::Button57Click, {}},  // the stage mission window is not built
      {&P::Button17Click, {}},  // the updater is never started
      {&P::Button51Click, {}},  // its conversions are not shown
      // Player 42 holds no staff right 103.
      {&P::Button55Click, {}},
      {&P::Button28Click, {"memo 1"}},
  };
  for (const Case& c : cases) {
    neighbours_.calls.clear();
    (panel.*c.click)();
    neighbours_.NoteScreenEffect();
    EXPECT_EQ(neighbours_.calls, c.calls);
  }
  // The counter goes round 0..4.
  neighbours_.calls.clear();
  for (int i = 0; i < 4; ++i) panel.Button28Click();
  EXPECT_EQ(neighbours_.calls, (std::vector<std::string>{"memo 2", "memo 3", "memo 4", "memo 0"}));

  // The result window hides: staff right 103, and not while watching a fight.
  ASSERT_NE(fight::FightManage(), nullptr);
  fight::TFightForm1& result = fight::FightManage()->OutcomePanel();
  result.Show();
  panel.Button55Click();  // player 42 holds no right 103
  EXPECT_TRUE(result.Visible);
  Me().Id = 5;
  Me().FightState = 4;
  panel.Button55Click();
  EXPECT_TRUE(result.Visible);
  Me().FightState = 0;
  panel.Button55Click();
  EXPECT_FALSE(result.Visible);
}

// "村" plays the title picture "T" + the village number of the player's
// scene, with 50, for the staff kinds that hold right 51 (2, 3, 11, and their
// second characters); every other player, and a scene the table does not
// hold, plays nothing.
class VillageButtonTest : public DebugPanelTest {
 protected:
  void SetUp() override {
    using testkit::TableRow;
    namespace SceneOff = gamedb::SceneOffset;
    const std::vector<TableRow> scenes{
        TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}, {SceneOff::Village, 3}}),
        TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 11034}, {SceneOff::Village, 7}}),
        TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 11035}}),
    };
    roots_.Write("Data\\SceneData.Dat", testkit::TableFile(gamedb::kSceneFormat, scenes));
    DebugPanelTest::SetUp();
  }
};

TEST_F(VillageButtonTest, PlaysTheScenesVillageTitleOnlyWithStaffRight51) {
  struct Case {
    const char* what;
    int32_t id;
    uint16_t scene;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a developer in a village", 5, 11034, {"effect T7 50"}},
      {"village number 0", 5, 11035, {"effect T0 50"}},
      {"a home copied from scene 10000 keeps no number", 5, 63501, {"effect T0 50"}},
      {"a scene the table lacks", 5, 11036, {}},
      {"scene 0", 5, 0, {}},
      {"kind 3", 92, 11034, {"effect T7 50"}},
      {"kind 11", 39, 11034, {"effect T7 50"}},
      {"a developer's second character", 4500005, 11034, {"effect T7 50"}},
      {"a game master", 100, 11034, {}},
      {"an ordinary player", 1001, 11034, {}},
  };
  shell::TDebugPanel& panel = *form_->DebugPanel;
  ASSERT_NE(panel.Button52, nullptr);
  EXPECT_EQ(panel.Button52->Caption, base::Big5Text("村"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Me().Id = c.id;
    Me().SceneNo = c.scene;
    neighbours_.calls.clear();
    panel.Button52->OnClick();
    neighbours_.NoteScreenEffect();
    EXPECT_EQ(neighbours_.calls, c.calls);
  }
}

// The corner switch shows the skin chooser, which nothing else opens; shown,
// it stays shown.
TEST_F(DebugPanelTest, TheSwitchButtonShowsTheSkinChooser) {
  widgets::TQo_GrBasic* skins = form_->Windows().SkinWindow;
  ASSERT_NE(skins, nullptr);
  EXPECT_FALSE(skins->Visible);
  shell::TDebugPanel& panel = *form_->DebugPanel;
  ASSERT_NE(panel.btn_SwitchForm, nullptr);
  panel.btn_SwitchForm->OnClick();
  EXPECT_TRUE(skins->Visible);
  panel.btn_SwitchForm->OnClick();
  EXPECT_TRUE(skins->Visible);
}

// The buttons that reach the player itself: the figure number and the
// partner chooser.
TEST_F(DebugPanelTest, ButtonsReachThePlayer) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  panel.Button6Click();
  EXPECT_EQ(Me().DeveloperFigureNo, 12);
  // A figure that is no number does nothing.
  Me().DeveloperFigureNo = 0;
  panel.Edit1->SetText("1x");
  panel.Button6Click();
  EXPECT_EQ(Me().DeveloperFigureNo, 0);
  // The chooser hides when shown.
  player::TQK_PetChoseForm* chooser = player::PetChoseForm();
  ASSERT_NE(chooser, nullptr);
  chooser->Visible = 1;
  panel.PetChoseClick();
  EXPECT_FALSE(chooser->Visible);
}

TEST_F(DebugPanelTest, ThePictureCheckAndTheLocalPlayersLooks) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  panel.Button45Click();
  EXPECT_EQ(neighbours_.calls, std::vector<std::string>{"notice " + base::Big5Text("無錯誤") + " 1500"});
  actors::TSpritePerson* player = actors::SpriteWorld().LocalPlayer();
  ASSERT_NE(player, nullptr);
  panel.Button29Click();
  panel.Button30Click();
  EXPECT_EQ(player->MirrorHorizontal, 1);
  EXPECT_EQ(player->FlipVertical, 1);
  panel.Button30Click();
  EXPECT_EQ(player->FlipVertical, 0);
}

}  // namespace
}  // namespace shelltest
