// The hud's installer: a bag item dropped on the hot-key bar reaches the
// hud, installed with its other seams and taken out with them; the button
// bars answer their members; a fight's end and a map scroll hide their
// windows; the officer state is taken whatever its length.
#include "hud/hud_seams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/service.h"
#include "city/windows/city_windows.h"
#include "hud/main_screen/button_bars.h"
#include "navigation/map_frame.h"
#include "navigation/navigation_seams.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/hud_item_windows.h"
#include "testkit/receive.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"

namespace hud {
namespace {

TEST(HudSeams, AnItemDroppedOnTheHotKeyBarReachesTheHud) {
  {
    base::ServiceSet set;
    InstallHudSeams(set);
    ASSERT_NE(base::ServiceSlot<seams::HudItemWindows>(), nullptr) << "not the seam's inert default";
    base::Service<seams::HudItemWindows>().HotKeyTakeItem(3, 10000);
  }
  EXPECT_EQ(base::ServiceSlot<seams::HudItemWindows>(), nullptr);
}

TEST(HudSeams, TheOfficerStateOfAnyLengthIsTakenAndChangesNothing) {
  net::TFConnect connect;
  RegisterHudMessages(connect);
  ASSERT_TRUE(connect.HasReceiver(net::MsgPlayerState, 6));
  for (size_t length : {2u, 3u, 7u, 300u}) {
    std::string body(length, '\xFF');
    body[0] = char(net::MsgPlayerState), body[1] = 6;
    EXPECT_TRUE(testkit::Receive(connect, body)) << length;
  }
}

struct WindowLog final : testkit::FakeShell {
  std::vector<std::string> Calls;
  void SetWindowVisible(std::string_view name, bool visible) override {
    Calls.push_back((visible ? "visible " : "invisible ") + std::string(name));
  }
  void HideWindow(std::string_view name) override { Calls.push_back("hide " + std::string(name)); }
};

// The fight's end hides the three list menus; each step of the map's free
// scroll hides the building hot-key bar while it shows.
TEST(HudSeams, AFightsEndAndAMapScrollHideTheirWindows) {
  testkit::WidgetHarness h;
  base::ServiceSet set;
  InstallHudSeams(set);
  seams::HudHotKeys& hotKeys = base::Service<seams::HudHotKeys>();
  WindowLog shell;
  base::ScopedService<seams::MainForm> scope{shell};
  hotKeys.HideListMenus();
  EXPECT_EQ(shell.Calls,
            (std::vector<std::string>{"hide TNB_PoseListMenu", "hide TNB_ActionListMenu", "hide TNB_SkillListMenu"}));

  auto* bar = new city::TStructChg_HotKey;
  h.UI.Register(bar);
  bar->Show();
  ASSERT_TRUE(bar->Visible);
  hotKeys.HideStructureHotKey();
  EXPECT_FALSE(bar->Visible);
  hotKeys.HideStructureHotKey();
  EXPECT_FALSE(bar->Visible);
}

TEST(HudSeams, TheBarsAnswerTheirMembers) {
  testkit::WidgetHarness h;
  h.AddSolid("Btn_11_1", 42, 86, 0x07E0);
  base::ServiceSet set;
  InstallHudSeams(set);
  TWY_MainBtnForm main;
  TWY_FuncBtnForm func;
  seams::Hud& hud = base::Service<seams::Hud>();
  main.ArrangeButtons(1);
  EXPECT_EQ(hud.MainButtonBarMode(), 1) << "the input bar reads the city mode";
  main.ArrangeButtons(0);
  EXPECT_EQ(hud.MainButtonBarMode(), 0);
  hud.SetTargetKind(2);
  EXPECT_EQ(func.TargetKind, 2);
  hud.SetStatusButtonFlash(false);
  EXPECT_EQ(main.Buttons[1]->Animating, 1) << "false starts the flash";
  hud.SetStatusButtonFlash(true);
  EXPECT_EQ(main.Buttons[1]->Animating, 0);

  WindowLog shell;
  base::ScopedService<seams::MainForm> scope{shell};
  hud.SetMainScreenWindows(seams::kMainButtonBar | seams::kChatInputBar | seams::kEffectStatus, false);
  hud.SetMainScreenWindows(seams::kChatOutput, true);
  EXPECT_EQ(shell.Calls, (std::vector<std::string>{"invisible TWY_MainBtnForm", "invisible TQo_InputBar",
                                                   "invisible TTimeEffectStatusForm", "visible TTalkMsgForm"}));
  // The map frame is the world's: the battle's frame, of the same class,
  // is not made visible in the world.
  navigation::TNavigation maps{{}};
  const auto world = std::make_unique<navigation::Tqo_MapFrame>(maps, false);  // gone before the navigator
  const auto battle = std::make_unique<navigation::Tqo_MapFrame>(maps, true);
  world->Visible = 1, battle->Visible = 0;
  shell.Calls.clear();
  hud.SetMainScreenWindows(seams::kMapFrame, false);
  EXPECT_FALSE(world->Visible);
  hud.SetMainScreenWindows(seams::kMapFrame, true);
  EXPECT_TRUE(world->Visible);
  EXPECT_FALSE(battle->Visible);
  EXPECT_TRUE(shell.Calls.empty());
}

}  // namespace
}  // namespace hud
