// The developer panel: shut behind the DeveloperMode setting, its fight
// request, its switches and its teleport panel.
#include "shell/debug_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "net/protocol.h"
#include "seams/player.h"
#include "seams/shell.h"
#include "seams/world.h"

namespace shelltest {
namespace {

// The id 42 matters: the settings file written below, save42.dat, carries it in its name.
struct Developer : seams::LocalPlayer {
  uint32_t Id() override { return 42; }
};

// Records what the panel asks of the world. A teleport succeeds only when scene, x and y are all
// non-empty, so a test picks the outcome by what it types.
struct DeveloperWorld : seams::World {
  void ToggleDebugOverlay() override { ++overlays; }
  bool TeleportPanelGo(const std::string& scene, const std::string& x, const std::string& y) override {
    asked = scene + "," + x + "," + y;
    return !scene.empty() && !x.empty() && !y.empty();
  }
  int overlays = 0;
  std::string asked;
};

struct Bodies : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { sent.push_back(body); }
  std::vector<std::string> sent;
};

class DebugPanelTest : public MainFormTest {
 protected:
  void SetUp() override {
    // The form comes first: it installs its own services, which the two scoped ones below must
    // cover, and the sink needs its protocol object.
    CreateInWorld();
    usePlayer_.emplace(player_);
    useWorld_.emplace(world_);
    form_->Protocol().SetOutgoingSink(&bodies_);
    net::ServerChosen = true;
  }
  void TearDown() override {
    // ServerChosen is global, so it is cleared here for the tests that follow; the scoped services
    // then go in reverse order of their installation.
    net::ServerChosen = false;
    useWorld_.reset();
    usePlayer_.reset();
  }
  void PressF12() {
    platform::InputEvent key;
    key.Kind = platform::InputKind::KeyDown;
    key.Key = platform::VK_F12;
    form_->RouteInput(key);
  }

  Developer player_;
  DeveloperWorld world_;
  Bodies bodies_;
  // Over the program's own seams, after the form installed them.
  std::optional<base::ScopedService<seams::LocalPlayer>> usePlayer_;
  std::optional<base::ScopedService<seams::World>> useWorld_;
};

TEST_F(DebugPanelTest, OpensOnlyWithDeveloperModeOn) {
  ASSERT_NE(form_->DebugPanel, nullptr);
  EXPECT_FALSE(form_->DebugPanel->Visible);
  PressF12();
  EXPECT_FALSE(form_->DebugPanel->Visible);
  roots_.Write("user\\save42.dat", std::string_view("[Developer]\r\nDeveloperMode=0\r\n"));
  PressF12();
  EXPECT_FALSE(form_->DebugPanel->Visible);
  // The file changes between presses on the same form, so a value remembered from the first press
  // would keep the panel shut here.
  roots_.Write("user\\save42.dat", std::string_view("[Developer]\r\nDeveloperMode=1\r\n"));
  PressF12();
  EXPECT_TRUE(form_->DebugPanel->Visible);
  PressF12();
  EXPECT_FALSE(form_->DebugPanel->Visible);
}

TEST_F(DebugPanelTest, ItsButtonsSendTheFightRequestAndSteerTheirSwitches) {
  shell::TDebugPanel& panel = *form_->DebugPanel;
  panel.Button35->OnClick();
  // One click gives exactly one body of two bytes, 11 and 250.
  EXPECT_EQ(bodies_.sent, (std::vector<std::string>{{char(11), char(250)}}));
  panel.Button11->OnClick();
  EXPECT_EQ(world_.overlays, 1);
  // The small map is loaded at scene entry until the box is unticked.
  seams::RoadShell& road = base::Service<seams::RoadShell>();
  EXPECT_TRUE(road.SmallMapChecked());
  panel.ChkSmallMap->OnClick();
  EXPECT_FALSE(road.SmallMapChecked());
  panel.Button59->OnClick();
  EXPECT_EQ(form_->ScreenWidth, 1024);
  panel.Button58->OnClick();
  EXPECT_EQ(form_->ScreenWidth, 800);
  // A fresh object, so the clicks above cannot have changed the values compared here.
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
  teleport.GoButton->OnClick();
  // The third field is still empty, hence the trailing comma; the fake world then returns false
  // and the panel has to stay open for correction.
  EXPECT_EQ(world_.asked, "101,20,");
  EXPECT_TRUE(teleport.Visible);
  teleport.MapYEditor->SetText("30");
  teleport.GoButton->OnClick();
  EXPECT_EQ(world_.asked, "101,20,30");
  EXPECT_FALSE(teleport.Visible);
  // Shown again first, since the successful trip already hid the panel and the check after Cancel
  // would otherwise prove nothing.
  form_->DebugPanel->TeleportButton->OnClick();
  teleport.CancelButton->OnClick();
  EXPECT_FALSE(teleport.Visible);
}

}  // namespace
}  // namespace shelltest
