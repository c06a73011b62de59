/*
 * Drives movable windows with simulated pointer input in a small harness and checks where they
 * land, which one is on top and which flags they carry. Most tests add forms through a shared
 * helper, then run a press, move and release with frames in between, because hover and the
 * on-screen limits are brought up to date by frames. The expected positions follow from the 200 x
 * 150 screen, so changing the harness size or the standard 80 x 60 form shifts nearly all of them.
 * Later tests cover modal panels, toggling by place, hints and the centred start position.
 */
#include "widgets/windows/form.h"

#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "seams/player_values.h"
#include "skin_expect.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"

namespace widgets {
namespace {

using widgets_test::ExpectComposition;
using widgets_test::kSkin;

// The harness screen is 200 x 150: bottom clamp line 125, tuck line 150 - 35 - 5.

class FormTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override { h.AddPicture("Skin", widgets_test::SkinPicture(kSkin, 1)); }

  // The form added last ends on top, so a test that needs a lower window adds it first. The
  // template parameter lets a test use another form class with the same skin and borders.
  template <class Form = TQo_Form>
  Form* AddForm(int32_t X, int32_t Y, int32_t W = 80, int32_t H = 60) {
    auto* f = new Form();
    f->SetPicture("Skin", X, Y, W, H, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
    f->SetBorders(kSkin.L, kSkin.T, kSkin.R, kSkin.B);
    h.UI.Register(f);
    f->Show();
    return f;
  }

  // Press at From on the last frame's hover, move by (DX, DY), a frame, release.
  void Drag(int32_t FromX, int32_t FromY, int32_t DX, int32_t DY) {
    h.Move(FromX, FromY);
    // A press goes to whatever the last frame found under the pointer, so without this frame it
    // would act on the hover of an earlier position.
    h.Frame();
    h.Press(FromX, FromY);
    h.Move(FromX + DX, FromY + DY);
    h.Frame();
    h.Release(FromX + DX, FromY + DY);
    h.Frame();
  }
};

TEST_F(FormTest, DraggingTheLowerFormBringsItToTheTopAndClampsTheDrop) {
  TQo_Form* b = AddForm(60, 40);
  TQo_Form* a = AddForm(10, 10);
  ASSERT_EQ(h.UI.Top(), a);
  // Parks the pointer outside both forms, which reach no further than (140, 100), so that hover
  // plays no part in the comparison.
  h.Move(190, 140);
  h.Frame();
  ExpectComposition(h.Main, kSkin, {{60, 40, 80, 60}, {10, 10, 80, 60}}, 0);

  // Over A's place, B is now drawn on top.
  Drag(120, 90, -30, -20);
  // The grab point (120, 90) lies inside B, which spans 60 to 140 by 40 to 100, but outside A,
  // which ends at (90, 70). B can therefore be picked up although A is on top.
  EXPECT_EQ(b->X, 30);
  EXPECT_EQ(b->Y, 20);
  EXPECT_EQ(h.UI.Top(), b);
  EXPECT_EQ(h.UI.ActiveWindow, b);
  EXPECT_EQ(b->Dragging, 0);
  ExpectComposition(h.Main, kSkin, {{10, 10, 80, 60}, {30, 20, 80, 60}}, 0);

  // Past the bottom and right edges: 25 above the bottom, flush right.
  Drag(60, 50, 100, 100);
  // Unclamped, the drop would be at (130, 120). The right edge 210 is brought back to 200, giving
  // X = 200 - 80 = 120, and the bottom 180 is brought back to 125, giving Y = 125 - 60 = 65.
  EXPECT_EQ(b->X, 120);
  EXPECT_EQ(b->Y, 65);
  ExpectComposition(h.Main, kSkin, {{10, 10, 80, 60}, {120, 65, 80, 60}}, 0);
  // The second grab point (60, 50) is inside A as well, but only the upper form may take the
  // press.
  EXPECT_EQ(a->X, 10);
  EXPECT_EQ(a->Y, 10);
}

TEST_F(FormTest, DropsAreKeptOnTheScreen) {
  struct Case {
    const char* name;
    bool tucked;
    int32_t dx, dy;
    int32_t x, y;  // after the drop and a frame
  };
  // Each form starts at (50, 30), so dx = -47 leaves X at 3, which snaps to 0, and dx = 67 puts
  // the right edge at 197, which snaps to 200. The two -44 rows both reach X = 6 and differ only
  // in the tucked flag, which widens the left margin from 5 to 10.
  const Case cases[] = {
      {"left edge at 3 snaps to 0", false, -47, 0, 0, 30},
      {"right edge past the line snaps flush right", false, 67, 0, 120, 30},
      {"top at 7 goes to 0", false, 0, -23, 50, 0},
      {"top above the screen goes to 0", false, 0, -60, 50, 0},
      {"bottom below the line comes back", false, 0, 50, 50, 65},
      {"tucked, the bottom comes back too", true, 0, 50, 50, 65},
      {"tucked, left of 10 snaps to 0", true, -44, 0, 0, 30},
      {"untucked, left of 10 but not of 5 stays", false, -44, 0, 6, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case keeps window order, hover and drag state from carrying over.
    testkit::WidgetHarness fresh;
    fresh.AddPicture("Skin", widgets_test::SkinPicture(kSkin, 1));
    auto* f = new TQo_Form();
    f->SetPicture("Skin", 50, 30, 80, 60, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
    f->SetBorders(kSkin.L, kSkin.T, kSkin.R, kSkin.B);
    fresh.UI.Register(f);
    f->Show();
    f->Tucked = c.tucked;
    fresh.Move(90, 60);
    fresh.Frame();
    fresh.Press(90, 60);
    fresh.Move(90 + c.dx, 60 + c.dy);
    fresh.Frame();
    fresh.Release(90 + c.dx, 60 + c.dy);
    fresh.Frame();
    EXPECT_EQ(f->X, c.x);
    EXPECT_EQ(f->Y, c.y);
    EXPECT_TRUE(fresh.Faults.empty());
  }
}

// A form that says it is one of the side surface's windows.
class RoleForm : public TQo_Form {
 public:
  TWindowRole Role = TWindowRole::Plain;
  // Returns a field so that each table row can choose the role, and with it the set of limits
  // applied.
  TWindowRole WindowRole() const override { return Role; }
};

// No pointer input is sent: one frame alone must move a misplaced window, not just the end of a
// drag.
TEST_F(FormTest, WindowsAreKeptOnTheScreenEveryFrame) {
  struct Case {
    const char* name;
    TWindowRole role;
    int32_t x, y, h;
    int32_t wantX, wantY;
  };
  // A window whose bottom is exactly on its line keeps its top, even one that would otherwise
  // snap. For the plain window 5 + 120 = 125, so a top of 5 stays, while the 60 high window at 7
  // goes to 0. Likewise the side chat window keeps -5 at height 70, but -3 at height 60 becomes 0.
  const Case cases[] = {
      {"left of 5", TWindowRole::Plain, 3, 30, 60, 0, 30},
      {"far left", TWindowRole::Plain, -20, 30, 60, 0, 30},
      {"right edge past the line", TWindowRole::Plain, 118, 30, 60, 120, 30},
      {"top at 7", TWindowRole::Plain, 50, 7, 60, 50, 0},
      {"exactly on the bottom line keeps its place", TWindowRole::Plain, 50, 5, 120, 50, 5},
      {"bottom below the line", TWindowRole::Plain, 50, 80, 60, 50, 65},
      {"the side input bar keeps a low place", TWindowRole::SideInputBar, 50, 80, 60, 50, 80},
      {"the side chat window goes to 0 from above", TWindowRole::SideChatOutput, 50, -3, 60, 50, 0},
      {"the side chat window keeps a top of 7", TWindowRole::SideChatOutput, 50, 7, 60, 50, 7},
      // The side form is 90 high: 90 - 25 - 70 = -5 is its bottom line.
      {"the side chat window on the side form's line", TWindowRole::SideChatOutput, 50, -5, 70, 50, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* f = new RoleForm();
    f->Role = c.role;
    f->SetPicture("Skin", c.x, c.y, 80, c.h, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
    h.UI.Register(f);
    f->Show();
    h.Frame();
    EXPECT_EQ(f->X, c.wantX);
    EXPECT_EQ(f->Y, c.wantY);
    // All cases share one harness, so the window is hidden before the next one is shown.
    f->Hide();
  }
}

TEST_F(FormTest, APressOnAChildButtonDoesNotDragTheForm) {
  TQo_Form* f = AddForm(20, 20);
  h.AddSolid("Btn", 20, 10, testkit::Rgb565(0, 63, 0));
  auto* button = new TQo_FixedButton(f);
  button->SetPicture("Btn", 10, 10, 20, 10, 0, 0, 0, 0, 0);
  // The button covers 30 to 50 by 30 to 40 on the screen, the form's origin plus its own offset,
  // so (35, 35) lands on it and the form never starts a drag.
  Drag(35, 35, 30, 30);
  EXPECT_EQ(f->X, 20);
  EXPECT_EQ(f->Y, 20);
  // The background still drags.
  Drag(70, 60, 10, 5);
  EXPECT_EQ(f->X, 30);
  EXPECT_EQ(f->Y, 25);
}

TEST_F(FormTest, ADragEndsWhenThePointerLeavesTheBackground) {
  TQo_Form* f = AddForm(20, 20);
  h.Move(50, 50);
  h.Frame();
  h.Press(50, 50);
  EXPECT_EQ(f->Dragging, 1);
  h.Move(150, 50);  // the window follows, still under the pointer
  h.Frame();
  EXPECT_EQ(f->X, 120);
  EXPECT_EQ(f->Dragging, 1);
  // The grab offset is (30, 30), so this asks for (150, 110). The limits give (120, 65) instead,
  // and the form then ends at y = 125, above the pointer at 140.
  h.Move(180, 140);  // clamped away from the pointer: the drag is off

  h.Frame();
  EXPECT_EQ(f->Dragging, 0);
  EXPECT_EQ(f->GrabX, 0);
  h.Move(190, 145);
  // No release has been sent, so a drag still in progress would follow this move. The check comes
  // before another frame, since a frame's right-edge limit would put a moved form back at 120 and
  // hide the difference.
  EXPECT_EQ(f->X, 120);
}

TEST_F(FormTest, RightClicksToggleTuckModeAndAHighDropEndsIt) {
  TQo_Form* f = AddForm(20, 20);
  h.ClickAt(50, 50, platform::MouseButton::Right);
  EXPECT_EQ(f->Tucked, 1);
  h.ClickAt(50, 50, platform::MouseButton::Right);
  EXPECT_EQ(f->Tucked, 0);
  h.ClickAt(50, 50, platform::MouseButton::Right);
  Drag(50, 50, 5, 5);  // the drop stays above the tuck line
  // The form now spans y = 25 to 85, wholly above the tuck line at 110, so the drop clears the
  // mode that the third click had set.
  EXPECT_EQ(f->Tucked, 0);
  f->TuckAllowed = 0;
  h.ClickAt(50, 50, platform::MouseButton::Right);
  EXPECT_EQ(f->Tucked, 0);
}

TEST_F(FormTest, AModalPanelStopsActivationAndDragging) {
  TQo_Form* a = AddForm(10, 10);
  TQo_Form* modal = AddForm(120, 80, 60, 40);
  h.UI.SetModal(true, modal);
  // The point (40, 40) is over the first form and well clear of the modal panel at (120, 80), so
  // it is the modal state that blocks the drag, not an overlap.
  Drag(40, 40, 20, 20);
  EXPECT_EQ(h.UI.Top(), modal);
  EXPECT_EQ(a->X, 10);
  EXPECT_EQ(a->Y, 10);
  h.UI.SetModal(false, nullptr);
  // The same gesture works once the modal state is lifted, which shows that the blocked attempt
  // left no drag state behind.
  Drag(40, 40, 20, 20);
  EXPECT_EQ(h.UI.Top(), a);
  EXPECT_EQ(a->X, 30);
}

class FakePlayer : public seams::PlayerValues {
 public:
  uint16_t Place = 0;
  uint16_t PlaceNumber() override { return Place; }
};

// Keeps the notices in order with their durations, so that a test can check how many were shown as
// well as their text.
class RecordingNotice {
 public:
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& text, int32_t ms) { Shown.emplace_back(text, ms); }
};

TEST_F(FormTest, ToggleShowsAndHidesExceptAtTheClosedPlace) {
  FakePlayer player;
  RecordingNotice notice;
  // The two registrations are declared after the objects they refer to and so are destroyed before
  // them. Keep this order.
  base::ScopedService<seams::PlayerValues> p(player);
  testkit::NoticeBoxes n(notice);
  TQo_Form* a = AddForm(10, 10);
  TQo_Form* b = AddForm(60, 40);
  b->Toggle();
  EXPECT_EQ(b->Visible, 0);
  EXPECT_EQ(h.UI.ActiveWindow, a);
  b->Toggle();
  EXPECT_EQ(b->Visible, 1);
  EXPECT_EQ(h.UI.Top(), b);

  // The window is visible at this point, so the refusal covers hiding too: it stays open and a
  // notice appears instead.
  player.Place = 10701;
  b->Toggle();
  EXPECT_EQ(b->Visible, 1);
  ASSERT_EQ(notice.Shown.size(), 1u);
  EXPECT_EQ(notice.Shown[0].first, base::Big5Text("在此地本功能暫時無法使用"));
  EXPECT_EQ(notice.Shown[0].second, 1200);

  auto* fixed = new TQo_FixedForm();  // no place check
  h.UI.Register(fixed);
  // The place is still the closed one, so becoming visible without a second notice shows that this
  // class skips the check.
  fixed->Toggle();
  EXPECT_EQ(fixed->Visible, 1);
  EXPECT_EQ(notice.Shown.size(), 1u);
}

TEST_F(FormTest, WindowsShowTheirHintOnlyOverTheTopStrip) {
  TQo_Form* f = AddForm(20, 40);
  auto* fixed = new TQo_FixedForm();
  // With an unknown picture the whole rectangle is hit, so the hint depends only on the pointer's
  // height within the window.
  fixed->SetPicture("NoPicture", 110, 40, 60, 50, 0, 0, 0, 0, 0);
  h.UI.Register(fixed);
  fixed->Show();
  f->SetHint("form");
  fixed->SetHint("fixed");
  struct Case {
    int32_t x, y;
    const char* hint;  // nullptr: none
  };
  // Both windows have their top at 40 and the strip is 24 pixels high, so 63 is its last row and
  // 64 the first below it.
  const Case cases[] = {{30, 40, "form"}, {30, 63, "form"},   {30, 64, nullptr},
                        {99, 50, "form"}, {115, 63, "fixed"}, {115, 64, nullptr}};
  for (const Case& c : cases) {
    h.Texts.clear();
    h.Move(c.x, c.y);
    h.Frame();  // the hover of this frame
    h.Frame();
    if (c.hint) {
      ASSERT_FALSE(h.Texts.empty()) << c.x << ", " << c.y;
      EXPECT_EQ(h.Texts.back().Text, c.hint);
    } else {
      EXPECT_TRUE(h.Texts.empty()) << c.x << ", " << c.y;
    }
  }
}

TEST_F(FormTest, FixedFormsDragFromTheirPictureAndKeepOnTheScreen) {
  h.AddSolid("Plain", 60, 40, testkit::Rgb565(3, 9, 27));
  auto* f = new TQo_FixedForm();
  f->SetPicture("Plain", 50, 30, 60, 40, 0, 0, 0, 0, 0);
  f->TitleIcon = h.AddSolid("Title", 4, 3, testkit::Rgb565(31, 63, 0));
  h.UI.Register(f);
  f->Show();
  struct Case {
    int32_t dx, dy;
    uint8_t keep;
    int32_t x, y;
  };
  // The left margin here is 10 without tucking: -42 leaves X at 8, which snaps to 0, and the last
  // row keeps the 8 because the limits are off. With dx = 85 the right edge is 195, past 190, so X
  // becomes 200 - 60 = 140.
  const Case cases[] = {
      {-42, 0, 1, 0, 30},                          // left of 10
      {85, 0, 1, 140, 30},                         // right edge past 200 - 10
      {0, -40, 1, 0 + 50, 0}, {0, 60, 1, 50, 85},  // bottom past 125
      {-42, 0, 0, 8, 30},                          // no clamps
  };
  for (const Case& c : cases) {
    // Each drag must start from the same place, or the press at (60, 40) could miss the form moved
    // by the previous case.
    f->SetPos(50, 30);
    f->KeepOnScreen = c.keep;
    Drag(60, 40, c.dx, c.dy);
    EXPECT_EQ(f->X, c.x) << c.dx << ", " << c.dy;
    EXPECT_EQ(f->Y, c.y) << c.dx << ", " << c.dy;
  }
  f->SetPos(50, 30);
  h.Move(190, 145);
  h.Frame();
  EXPECT_EQ(h.Main.At(50, 30), testkit::Rgb565(3, 9, 27));
  // The title icon at (X + 15, Y + 7).
  EXPECT_EQ(h.Main.At(65, 37), testkit::Rgb565(31, 63, 0));
  // The icon is 4 x 3, so from (65, 37) its last pixel is (68, 39), and (69, 40) already shows the
  // window's own picture.
  EXPECT_EQ(h.Main.At(68, 39), testkit::Rgb565(31, 63, 0));
  EXPECT_EQ(h.Main.At(69, 40), testkit::Rgb565(3, 9, 27));
}

// A window's start: the skin drawn whole, or a nine-piece skin's source
// piece; the place centred on the screen as it is at that moment (after the
// screen-size switch too); hidden; and the pointer taken over the whole
// rectangle only when asked.
TEST_F(FormTest, SetUpCentresTheSkinOnTheScreenAsItIsNow) {
  // The place is half the leftover space, rounded down: (800 - 81) / 2 gives 359 and (600 - 61) /
  // 2 gives 269. Rows without a source size expect the source to equal the window size with UseSrc
  // off.
  struct Case {
    const char* Name;
    int32_t ScreenW, ScreenH;
    TFormSkin Skin;
    TPoint At;
    uint8_t UseSrc;
    int32_t SrcW, SrcH;
    uint8_t PixelHitTest;
  } cases[] = {
      {"whole skin", 800, 600, {.Picture = "Skin", .W = 80, .H = 60}, {360, 270}, 0, 80, 60, 1},
      {"odd size", 800, 600, {.Picture = "Skin", .W = 81, .H = 61}, {359, 269}, 0, 81, 61, 1},
      {"larger screen", 1024, 748, {.Picture = "Skin", .W = 80, .H = 60}, {472, 344}, 0, 80, 60, 1},
      {"nine pieces",
       800,
       600,
       {.Picture = "Skin", .W = 100, .H = 50, .SrcW = 30, .SrcH = 20, .WholeRectangle = true},
       {350, 275},
       1,
       30,
       20,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The size must be set before the call below, which reads it at that moment.
    h.Shell.Width = c.ScreenW;
    h.Shell.Height = c.ScreenH;
    TQo_FixedForm form;
    // Starts visible so that the later check for 0 proves the set-up hides the form.
    form.Visible = 1;
    SetUpCentredForm(form, c.Skin);
    EXPECT_EQ((TRect{form.X, form.Y, form.X + form.W, form.Y + form.H}),
              (TRect{c.At.X, c.At.Y, c.At.X + c.Skin.W, c.At.Y + c.Skin.H}));
    EXPECT_EQ(form.UseSrc, c.UseSrc);
    // TRect serves here only to compare four numbers at once: its last two hold the source width
    // and height, not a right and bottom edge.
    EXPECT_EQ((TRect{form.SrcX, form.SrcY, form.SrcW, form.SrcH}), (TRect{0, 0, c.SrcW, c.SrcH}));
    EXPECT_EQ(form.PicIndex, h.Pictures().GetPicIndex("Skin"));
    EXPECT_EQ(form.Visible, 0);
    EXPECT_EQ(form.PixelHitTest, c.PixelHitTest);
  }
}

}  // namespace
}  // namespace widgets
