// The timed-effect strip's remote-controller icon on the headless surface:
// placed while the local player's automatic play runs, at the right of the
// icon row above the strip, and taken away when play stops.
#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "base/service.h"
#include "hud/time_effect_status_form.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"
#include "widgets/panel.h"

namespace hud {
namespace {

// A picture whose every pixel differs, so a part drawn from the wrong place shows.
testkit::SyntheticPicture Controller() {
  testkit::SyntheticPicture p{49, 49, std::vector<uint16_t>(49 * 49)};
  for (int32_t y = 0; y < 49; ++y)
    for (int32_t x = 0; x < 49; ++x)
      p.Pixels[static_cast<size_t>(y * 49 + x)] = testkit::Rgb565(31 - x / 2, y, x / 2 + 6);
  return p;
}

class TimeEffectStrip : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.AddPicture("AutoplayTool_1", Controller());
    h.Background = 0x0841;
    strip = new TTimeEffectStatusForm;
    h.UI.Register(strip);
    strip->Show();
  }
  // The one placed slot, or none.
  widgets::TQo_panel* Placed() {
    for (int32_t n = 1; n <= TTimeEffectStatusForm::kSlots; ++n)
      if (strip->Slots[static_cast<size_t>(n)]->Tag != 0) return strip->Slots[static_cast<size_t>(n)];
    return nullptr;
  }

  testkit::LocalPlayerMaker player;
  // Remote automatic play runs or not.
  void Playing(bool on) { player.Player().RemotePlay.Bytes[0] = on ? 1 : 0; }
  TTimeEffectStatusForm* strip = nullptr;
};

TEST_F(TimeEffectStrip, TheControllerIconStandsWhileAutomaticPlayRuns) {
  h.Frame();
  EXPECT_EQ(Placed(), nullptr);
  EXPECT_EQ(TimeEffectStatus(), strip);

  Playing(true);
  h.Frame();
  widgets::TQo_panel* icon = Placed();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon, strip->Slots[1]) << "the first free slot";
  EXPECT_EQ(icon->Tag, TTimeEffectStatusForm::kRemoteController);
  EXPECT_EQ(icon->Hint, base::Big5Text("自動遙控器"));
  EXPECT_EQ(strip->ShownFlags[1], 1);
  // The strip sits 800 left of the screen's right edge and 100 above its
  // bottom; the icon 750 right of it and 20 above.
  EXPECT_EQ(strip->GetScreenPos(), (TPoint{200 - 800, 150 - 100}));
  EXPECT_EQ(icon->GetScreenPos(), (TPoint{150, 30}));
  h.Frame();  // drawn where it was placed
  EXPECT_EQ(
      testkit::CompareWithGolden("time_effect_controller", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
      "");
  h.Move(174, 54);
  h.Frame();
  EXPECT_EQ(Placed(), icon) << "placed once";
  EXPECT_EQ(h.Device.FStopObject, icon) << "the icon takes the pointer";

  Playing(false);
  h.Frame();
  EXPECT_EQ(Placed(), nullptr);
  EXPECT_EQ(strip->ShownFlags[1], 0);
  h.Frame();
  EXPECT_EQ(icon->Visible, 0);
}

TEST_F(TimeEffectStrip, ClearingEmptiesEverySlotUntilTheNextFrame) {
  Playing(true);
  h.Frame();
  ASSERT_NE(Placed(), nullptr);
  strip->ClearEffects();
  EXPECT_EQ(Placed(), nullptr);
  EXPECT_EQ(strip->ShownFlags[1], 0);
  for (widgets::TQo_panel* slot : strip->Slots) {
    EXPECT_EQ(slot->Visible, 0);
    EXPECT_EQ(slot->PicIndex, -1);
  }
  h.Frame();
  EXPECT_NE(Placed(), nullptr) << "the condition still holds";
}

}  // namespace
}  // namespace hud
