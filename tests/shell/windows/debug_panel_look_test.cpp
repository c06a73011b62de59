// The developer panel's look: every control in its place, drawn from the
// skins the set-up gives every window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../widgets/skin_expect.h"
#include "base/big5_text.h"
#include "media/frame/frame_loop.h"
#include "platform/headless/headless_backend.h"
#include "shell/frame/main_form.h"
#include "shell/windows/debug_panel.h"
#include "testkit/golden_image.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace shelltest {
namespace {

constexpr widgets_test::Skin kFormSkin{200, 180, 64, 38, 44, 14};
constexpr widgets_test::Skin kButtonSkin{70, 25, 4, 4, 4, 4};
constexpr widgets_test::Skin kSwitchSkin{17, 17, 4, 4, 4, 4};

// The panel needs a main form to refer to, so one is built over temporary roots and a headless
// backend. The drawing itself goes to the harness, whose 800 by 600 target is what the golden
// comparison reads.
TEST(DebugPanelLook, MatchesItsGoldenImage) {
  testkit::TempRoots roots;
  platform::HeadlessBackend backend{800, 600};
  media::FrameLoop loop{backend.MainDisplay()};
  shell::TForm1 form(roots.Files(), loop);
  testkit::WidgetHarness h{800, 600};
  h.AddPicture("form_module", widgets_test::SkinPicture(kFormSkin, 1));
  h.AddPicture("btn_module_1", widgets_test::SkinPicture(kButtonSkin, 3));
  h.AddPicture("btn_SwitchForm", widgets_test::SkinPicture(kSwitchSkin, 3));
  h.AddSolid("editorBG", 50, 20, testkit::Rgb565(2, 8, 2));
  // Made before the panel, whose constructor takes it by reference.
  auto* teleport = new shell::TTeleportPanel();
  h.UI.Register(teleport);
  auto* panel = new shell::TDebugPanel(form, *teleport);
  h.UI.Register(panel);
  panel->Show();
  // Ticking this box turns its caption into "[v] 80%", which both the image and the text list
  // below depend on.
  panel->CheckBoxClick(shell::TDebugPanel::Box::CheckBox1);
  h.Move(0, 0);
  h.Frame();
  h.Frame();
  // Faults the harness caught while drawing would otherwise pass unseen, so they are turned into
  // test failures.
  for (const std::string& fault : h.Faults) ADD_FAILURE() << "swallowed fault: " << fault;
  EXPECT_EQ(testkit::CompareWithGolden("debug_panel", h.Main.Target().Pixels, 800, 600), "");
  // The texts the skins do not show: captions with their ticks, the values.
  std::set<std::string> texts;
  // A set, because the same caption may be drawn again in the second frame and the drawing order
  // is of no interest.
  for (const media::TTextOutCall& t : h.Texts) texts.insert(t.Text);
  for (const std::string& text : {base::Big5Text("斷線更新"), base::Big5Text("[v] 軟體畫法"), std::string("[v] 80%"),
                                  std::string("[ ] FourFix"), base::Big5Text("飛?"), base::Big5Text("村"),
                                  std::string("SB4:10"), std::string("MoveY:0"), std::string("16")}) {
    EXPECT_TRUE(texts.count(text)) << text;
  }
}

}  // namespace
}  // namespace shelltest
