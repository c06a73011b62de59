/*
 * Drives the picture button and the skinned button with simulated mouse input and checks clicks,
 * sounds, pixels and text calls. The fixture registers the pictures and shows one window; a test
 * then adds a button through AddFixed or AddSkinned and plays mouse steps with Run. Run draws a
 * frame after each step, because the hover is found during a frame and the next press or release
 * builds on it. Both kinds of button cover the point (kOnX, kOnY), so the same scripts work for
 * either.
 */
#include "widgets/buttons/button.h"
#include "testkit/heard_sounds.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/system/clock.h"
#include "skin_expect.h"
#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;
using widgets_test::ExpectComposition;
using widgets_test::kSkin;

// The looks of the picture button: one colour per row.
constexpr uint16_t kNormal = Rgb565(10, 0, 0), kHover = Rgb565(0, 20, 0), kDown = Rgb565(0, 0, 30);
// The picture button covers x 20 to 39 and y 20 to 29, the skinned one x 20 to 59 and y 20 to 49;
// (30, 25) lies in both.
constexpr int32_t kOnX = 30, kOnY = 25;      // on the buttons below
constexpr int32_t kOffX = 150, kOffY = 120;  // on the window's background

class ButtonTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    // Three looks of 10 rows are stacked in a picture 30 high, so look n starts at row 10 * n.
    h.AddPicture("Looks", {20, 30, Rows({kNormal, kHover, kDown}, 20, 10)});
    h.AddPicture("Skin", widgets_test::SkinPicture(kSkin, 3));
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    // The window is registered before it gets a button, so that a new button can take the manager
    // from its parent.
    h.UI.Register(window);
    window->Show();
  }

  static std::vector<uint16_t> Rows(const std::vector<uint16_t>& colours, int32_t w, int32_t rowH) {
    std::vector<uint16_t> pixels;
    // Each colour becomes one block of w * rowH pixels: three colours at 20 x 10 give the 600
    // pixels of a 20 x 30 picture.
    for (uint16_t c : colours) pixels.insert(pixels.end(), static_cast<size_t>(w) * rowH, c);
    return pixels;
  }

  // A 20 x 10 picture button at (20, 20) of the window.
  TQo_FixedButton* AddFixed() {
    auto* b = new TQo_FixedButton(window);
    // The source rectangle names the first look only; the button moves on to the other rows
    // according to its state.
    b->SetPicture("Looks", 20, 20, 20, 10, 1, 0, 0, 20, 10);
    return b;
  }

  // A 40 x 30 skinned button at (20, 20) of the window.
  TQo_Button* AddSkinned() {
    auto* b = new TQo_Button(window);
    b->SetPicture("Skin", 20, 20, 40, 30, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
    b->SetBorders(kSkin.L, kSkin.T, kSkin.R, kSkin.B);
    return b;
  }

  // Scripts of "press on", "move off", ... with a frame after each step.
  void Run(const std::vector<std::string>& steps) {
    for (const std::string& s : steps) {
      // Only the ending " on" selects the button's point; every other ending goes to the
      // background. A step with an unknown verb would just draw a frame.
      const bool on = s.ends_with(" on");
      const int32_t x = on ? kOnX : kOffX, y = on ? kOnY : kOffY;
      if (s.starts_with("move")) h.Move(x, y);
      if (s.starts_with("press")) h.Press(x, y);
      if (s.starts_with("release")) h.Release(x, y);
      h.Frame();
    }
  }

  TQo_FixedForm* window = nullptr;
};

struct ClickCase {
  const char* name;
  std::vector<std::string> steps;
  int clicks;
};

// Other tests pick rows by index: 0 must stay the complete click and 3 the press that is released
// elsewhere. The second row shows that leaving the button cancels the press, even when the mouse
// comes back before the release.
const std::vector<ClickCase> kClickCases = {
    {"press on, release on", {"move on", "press on", "release on"}, 1},
    {"press on, move off, move on, release", {"move on", "press on", "move off", "move on", "release on"}, 0},
    {"press off, move on, release", {"move off", "press off", "move on", "release on"}, 0},
    {"press on, move off, release off", {"move on", "press on", "move off", "release off"}, 0},
};

// Both buttons count clicks the same way.
TEST_F(ButtonTest, AClickNeedsThePressAndTheReleaseOnTheButton) {
  // Each lambda returns its own button type; std::function converts it to the common base pointer,
  // so one loop can test both.
  const std::vector<std::pair<const char*, std::function<TQo_Component*()>>> kinds = {
      {"picture button", [&] { return AddFixed(); }}, {"skinned button", [&] { return AddSkinned(); }}};
  for (const auto& [kind, make] : kinds) {
    for (const ClickCase& c : kClickCases) {
      SCOPED_TRACE(std::string(kind) + ": " + c.name);
      TQo_Component* b = make();
      b->Tag = 7;
      int clicks = 0, tagged = 0;
      b->OnClick = [&] { ++clicks; };
      // Summing the tags checks the value and the number of calls together: one click must give 7,
      // while a doubled call would give 14.
      b->OnClickTag = [&](int32_t tag) { tagged += tag; };
      Run(c.steps);
      EXPECT_EQ(clicks, c.clicks);
      EXPECT_EQ(tagged, 7 * c.clicks);
      // The next case puts its button in the same place, and the handlers refer to counters that
      // end with this iteration.
      delete b;
    }
  }
}

TEST_F(ButtonTest, DisabledOrBlockedButtonsDoNotClick) {
  TQo_FixedButton* fixed = AddFixed();
  int clicks = 0;
  fixed->OnClick = [&] { ++clicks; };
  fixed->Enabled = 0;
  Run(kClickCases[0].steps);
  EXPECT_EQ(clicks, 0);
  fixed->Enabled = 1;

  auto* modal = new TQo_FixedForm();
  // The modal window lies away from (30, 25), so a click that fails to arrive is due to the modal
  // state and not to a window covering the button.
  modal->SetPicture("", 150, 0, 50, 50, 0, 0, 0, 0, 0);
  h.UI.Register(modal);
  modal->Show();
  h.UI.SetModal(true, modal);
  Run(kClickCases[0].steps);
  EXPECT_EQ(clicks, 0);
  // A blocked button does not take on the hover state either.
  EXPECT_EQ(fixed->ButtonState, 0);
  h.UI.SetModal(false, nullptr);
  Run(kClickCases[0].steps);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ButtonsPlayThePressOrTheReleaseSound) {
  const std::string press = "sound\\wav0151.wav", release = "sound\\wav0154.wav";
  testkit::HeardSounds sounds({press, release});
  TQo_FixedButton* b = AddFixed();
  Run(kClickCases[0].steps);
  // Reading the sounds also empties the record, which is why the next check expects the release
  // sound alone.
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{press});
  b->SoundOnRelease = 1;
  Run(kClickCases[0].steps);
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{release});
  Run(kClickCases[3].steps);  // no click, no release sound
  EXPECT_TRUE(sounds.Heard().empty());
}

TEST_F(ButtonTest, PictureButtonLooksFollowTheHoverInTheSameFrame) {
  TQo_FixedButton* b = AddFixed();
  // Each look is a single flat colour, so the button's top left pixel is enough to tell which one
  // is drawn.
  auto look = [&] { return h.Main.At(20, 20); };
  h.Move(kOffX, kOffY);
  h.Frame();
  EXPECT_EQ(look(), kNormal);
  Run({"move on"});
  EXPECT_EQ(look(), kHover);
  Run({"press on"});
  EXPECT_EQ(look(), kDown);
  Run({"release on"});
  EXPECT_EQ(look(), kHover);
  Run({"move off"});
  EXPECT_EQ(look(), kNormal);
  // The button ends at 20 + 20 - 1 = 39 across and 20 + 10 - 1 = 29 down; column 40 is already
  // outside it.
  EXPECT_EQ(h.Main.At(39, 29), kNormal);
  EXPECT_EQ(h.Main.At(40, 29), 0);
  // HeldDown outranks the hover: the pressed look stays whether the mouse is on the button or off
  // it.
  b->HeldDown = 1;
  Run({"move off"});
  EXPECT_EQ(look(), kDown);
  Run({"move on"});
  EXPECT_EQ(look(), kDown);
}

TEST_F(ButtonTest, APictureButtonWithAnIconKeepsItsLook) {
  TQo_FixedButton* b = AddFixed();
  b->IconPicIndex = h.AddSolid("Icon", 4, 4, Rgb565(31, 63, 31));
  b->IconW = b->IconH = 2;
  Run({"move on", "move off"});
  // The mouse has left by now, yet the hover look stays; without an icon the button would be back
  // to its normal look.
  EXPECT_EQ(h.Main.At(20, 20), kHover);
  EXPECT_EQ(b->Pressed, 0);
  // The icon is centred: (30, 25) less half its size.
  EXPECT_EQ(h.Main.At(29, 24), Rgb565(31, 63, 31));
  EXPECT_EQ(h.Main.At(30, 25), Rgb565(31, 63, 31));
  EXPECT_EQ(h.Main.At(31, 25), kHover);
}

TEST_F(ButtonTest, AToggleButtonFlipsAfterItsHandlersAndShowsPressedWhileOn) {
  TQo_FixedButton* b = AddFixed();
  b->ToggleMode = 1;
  std::vector<int> seen;
  // The handler records the state from before the flip: 0 on the first click, which switches the
  // button on, and 1 on the second, which switches it off.
  b->OnClick = [&] { seen.push_back(b->ToggledOn); };
  // The final "move off" takes the hover away, so that the look checked below comes from the
  // toggle state alone.
  Run({"move on", "press on", "release on", "move off"});
  EXPECT_EQ(seen, std::vector<int>{0});
  EXPECT_EQ(b->ToggledOn, 1);
  EXPECT_EQ(h.Main.At(20, 20), kDown);
  Run({"move on", "press on", "release on", "move off"});
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_EQ(h.Main.At(20, 20), kNormal);
}

TEST_F(ButtonTest, SkinnedButtonLooksLagOneFrame) {
  TQo_Button* b = AddSkinned();
  h.Move(kOffX, kOffY);
  h.Frame();
  auto expectRow = [&](int32_t row) { ExpectComposition(h.Main, kSkin, {{20, 20, 40, 30, row}}, 0); };
  expectRow(0);
  Run({"move on"});
  expectRow(0);  // drawn before the pass found the hover
  EXPECT_EQ(b->ButtonState, 1);
  h.Frame();
  expectRow(1);
  // A press or release changes the look before the frame is drawn; only a change of hover appears
  // one frame late.
  h.Press(kOnX, kOnY);
  h.Frame();
  expectRow(2);
  Run({"release on"});
  expectRow(1);
  Run({"move off"});
  expectRow(1);
  h.Frame();
  expectRow(0);
}

TEST_F(ButtonTest, CaptionsAreCentredOnTheButtonCell) {
  window->SetPos(5, 7);
  TQo_FixedButton* fixed = AddFixed();
  fixed->SetPos(10, 10);
  fixed->SetSize(40, 20);
  fixed->SetColor(0x123456);
  fixed->Color2 = 0x654321;
  fixed->SetCaption("OK");
  // Two characters of 8 are 16 wide: 10 + (40 - 16) / 2 = 22. The line of 15 gives 10 + (20 - 15)
  // / 2 = 12, with the half pixel dropped.
  EXPECT_EQ(fixed->CaptionX, 22);
  EXPECT_EQ(fixed->CaptionY, 12);
  h.Move(kOffX, kOffY);
  h.Frame();
  ASSERT_EQ(h.Texts.size(), 1u);
  const media::TTextOutCall& t = h.Texts[0];
  EXPECT_EQ(t.Text, "OK");
  // The caption's position is relative to the window, the text call's to the screen: 5 + 22 = 27
  // and 7 + 12 = 19.
  EXPECT_EQ(t.X, 27);
  EXPECT_EQ(t.Y, 19);
  EXPECT_EQ(t.Effect, 2);
  EXPECT_EQ(t.TextColor, 0x123456u);
  EXPECT_EQ(t.EffectColor, 0x654321u);
  EXPECT_EQ(t.WrapWidth, 40);
  EXPECT_EQ(t.LineHeight, 15);

  fixed->SetFontSize(2);
  fixed->SetFontSize(9);  // keeps 12 x 24
  fixed->CaptionEffect = 0;
  fixed->SetCaption("OK");
  EXPECT_EQ(fixed->CharW, 12);
  EXPECT_EQ(fixed->CaptionX, 10 + (40 - 24) / 2);
  EXPECT_EQ(fixed->CaptionY, 10 + (20 - 24) / 2);  // toward zero: 10 - 2
  h.Texts.clear();
  h.Frame();
  ASSERT_EQ(h.Texts.size(), 1u);
  EXPECT_EQ(h.Texts[0].Effect, 0);
  EXPECT_EQ(h.Texts[0].LineHeight, 24);

  TQo_Button* skinned = AddSkinned();
  skinned->SetFontSize(1);
  skinned->SetCaption("abc");
  h.Texts.clear();
  h.Frame();
  ASSERT_EQ(h.Texts.size(), 2u);
  // Both buttons draw a caption in this frame; the text is looked up so that the check does not
  // depend on their order.
  const media::TTextOutCall& s = h.Texts[1].Text == "abc" ? h.Texts[1] : h.Texts[0];
  EXPECT_EQ(s.X, 5 + 20 + (40 - 30) / 2);
  EXPECT_EQ(s.Y, 7 + 20 + (30 - 19) / 2);
  EXPECT_EQ(s.LineHeight, 19);
}

TEST_F(ButtonTest, PerformClickFiresWhileTheWindowIsShownAndTheButtonEnabled) {
  testkit::HeardSounds sounds({"sound\\wav0151.wav", "sound\\wav0154.wav"});
  TQo_FixedButton* b = AddFixed();
  int clicks = 0;
  b->OnClick = [&] { ++clicks; };
  b->ToggleMode = 1;
  // Hiding the button itself does not stop PerformClick; a disabled button or a hidden window
  // does.
  b->Visible = 0;
  b->PerformClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->ButtonState, 2);
  // Unlike a click with the mouse, PerformClick neither flips the toggle nor plays a sound.
  EXPECT_EQ(b->ToggledOn, 0);
  EXPECT_TRUE(sounds.Heard().empty());
  b->Enabled = 0;
  b->PerformClick();
  b->Enabled = 1;
  window->Visible = 0;
  b->PerformClick();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AnimationsLoopTheirFrameRangeOnTheClock) {
  platform::TestClock clock;
  platform::ScopedClock scope(clock);
  const uint16_t frameColour[] = {Rgb565(1, 0, 0), Rgb565(2, 0, 0), Rgb565(3, 0, 0), Rgb565(4, 0, 0)};
  h.AddPicture("Strip", {20, 40, Rows({frameColour[0], frameColour[1], frameColour[2], frameColour[3]}, 20, 10)});
  TQo_FixedButton* b = AddFixed();
  struct Case {
    uint8_t first, last;
    std::vector<int> frames;  // shown on successive frames, 100 ms apart
  };
  // Frames count from 1. The range 0 to 0 runs through the whole strip, a last frame below the
  // first stays on the first, and a range reaching past the strip stays on frame 4.
  const Case cases[] = {
      {0, 0, {1, 2, 3, 4, 1}},
      {2, 3, {2, 3, 2, 3}},
      {3, 2, {3, 3, 3}},
      {4, 9, {4, 4}},
  };
  h.Move(kOffX, kOffY);
  for (const Case& c : cases) {
    b->SetAnimation("Strip", 0, 0, 20, 10, 100, c.first, c.last);
    EXPECT_EQ(b->AnimFrameCount, 4);
    b->StartAnimation();
    for (size_t i = 0; i < c.frames.size(); ++i) {
      h.Frame();
      EXPECT_EQ(h.Main.At(20, 20), frameColour[c.frames[i] - 1]) << int(c.first) << "-" << int(c.last) << " #" << i;
      clock.Advance(100);
    }
  }
  // The 100 ms run from StartAnimation and not from the first frame drawn: that frame comes at 99
  // ms, and 1 ms later the second picture is due.
  b->SetAnimation("Strip", 0, 0, 20, 10, 100, 0, 0);
  b->StartAnimation();
  clock.Advance(99);  // not yet
  h.Frame();
  EXPECT_EQ(h.Main.At(20, 20), frameColour[0]);
  clock.Advance(1);
  h.Frame();
  EXPECT_EQ(h.Main.At(20, 20), frameColour[1]);

  b->StopAnimation();
  h.Frame();
  EXPECT_EQ(h.Main.At(20, 20), kNormal);
}

TEST_F(ButtonTest, StripsWithoutFramesAreHarmless) {
  h.AddSolid("Short", 20, 8, Rgb565(5, 5, 5));
  TQo_FixedButton* b = AddFixed();
  struct Case {
    const char* name;
    int32_t frameH;
  };
  // The strip is 8 high, so not one frame of 10 fits, and a height of 0 or below must not be
  // divided by. In each case the count is 0 and the requested range 2 to 3 falls back to 1 to 1.
  const Case cases[] = {{"shorter than a frame", 10}, {"no frame height", 0}, {"negative", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b->SetAnimation("Short", 0, 0, 20, c.frameH, 50, 2, 3);
    EXPECT_EQ(b->AnimFrameCount, 0);
    EXPECT_EQ(b->AnimFirst, 1);
    EXPECT_EQ(b->AnimLast, 1);
    b->StartAnimation();
    h.Frame();
  }
  b->SetAnimation("Missing", 0, 0, 20, 10, 50, 1, 1);
  EXPECT_EQ(b->AnimPicIndex, -1);
  b->StartAnimation();
  h.Frame();
  EXPECT_EQ(h.Main.At(20, 20), 0);  // the animation replaces the picture, and has none
}

}  // namespace
}  // namespace widgets
