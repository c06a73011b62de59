/*
 * Checks what widgets share through their base component: click sounds, blocking by a modal
 * window, the manager handed down the tree, the choice of focus, faults while painting and the
 * hint box. AddWindow registers and shows a window, and AddComponent places a bare child in it or
 * in another widget. The harness then sends mouse input and draws frames, and the tests read back
 * pixels, text calls, sounds and recorded faults. Widget state such as focus and hints is brought
 * up to date by a frame, so a frame has to come before the check.
 */
#include "widgets/component.h"
#include "testkit/heard_sounds.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "seams/trade.h"
#include "testkit/widget_harness.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

const std::string kPress = "sound\\wav0151.wav";
const std::string kRelease = "sound\\wav0154.wav";

class ComponentTest : public testkit::WidgetFixture {
 protected:
  // A shown window without a picture over the whole 200 x 150 screen.
  TQo_FixedForm* AddWindow(int32_t X = 0, int32_t Y = 0, int32_t W = 200, int32_t H = 150) {
    auto* w = new TQo_FixedForm();
    w->SetPicture("", X, Y, W, H, 0, 0, 0, 0, 0);
    w->Draggable = 0;
    // Registering gives the window its manager, which children added later take from it.
    h.UI.Register(w);
    w->Show();
    return w;
  }

  // Parent may be null; such a component has no manager, and the test has to delete it. At (10,
  // 10) the default size covers (20, 20), the point the tests click.
  TQo_Component* AddComponent(TQo_GrBasic* Parent, int32_t X, int32_t Y, int32_t W = 30, int32_t H = 20) {
    auto* c = new TQo_Component(Parent);
    c->SetPos(X, Y);
    c->SetSize(W, H);
    return c;
  }
};

TEST_F(ComponentTest, ClickSoundsFollowTheSoundFlags) {
  struct Case {
    const char* name;
    // Left and right work in opposite senses: with every flag at 0 the left press sounds and the
    // right one is silent. Here 255 silences the left press, while 1 turns a right sound on.
    uint8_t press, onRelease, rightPress, rightRelease, rightOnRelease;
    std::vector<std::string> left, right;  // sounds of a left click, of a right click
  };
  // On the left, onRelease alone moves the sound to the release, whatever the press flag says. On
  // the right, rightOnRelease only chooses the moment, and the flag of that moment decides whether
  // anything is heard; the last row is therefore silent although rightPress is set.
  const std::vector<Case> cases = {
      {"defaults: left press", 0, 0, 0, 0, 0, {kPress}, {}},
      {"silent press", 255, 0, 0, 0, 0, {}, {}},
      {"left on release", 0, 1, 0, 0, 0, {kRelease}, {}},
      {"on release ignores the silent press", 255, 1, 0, 0, 0, {kRelease}, {}},
      {"right press", 255, 0, 1, 0, 0, {}, {kPress}},
      {"right release needs both flags", 255, 0, 0, 1, 0, {}, {}},
      {"right release", 255, 0, 0, 1, 1, {}, {kRelease}},
      {"right press moved to a silent release", 255, 0, 1, 0, 1, {}, {}},
  };
  testkit::HeardSounds sounds({kPress, kRelease});
  TQo_Component* c = AddComponent(AddWindow(), 10, 10);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c->PressSound = k.press;
    c->SoundOnRelease = k.onRelease;
    c->RightPressSound = k.rightPress;
    c->RightReleaseSound = k.rightRelease;
    c->RightSoundOnRelease = k.rightOnRelease;
    // Reading empties the record, so sounds left from the previous case cannot count for this one.
    sounds.Heard();
    h.ClickAt(20, 20);
    EXPECT_EQ(sounds.Heard(), k.left);
    h.ClickAt(20, 20, platform::MouseButton::Right);
    EXPECT_EQ(sounds.Heard(), k.right);
  }
}

// A text viewer is pressed silently with either button.
TEST_F(ComponentTest, AMemoIsSilentUnderEitherButton) {
  testkit::HeardSounds sounds({kPress, kRelease});
  auto* memo = new TQo_Memo(AddWindow());
  memo->SetPos(10, 10);
  memo->SetSize(60, 40);
  // The memo has to take part in hit testing, or the silence would say nothing about its own
  // sounds.
  memo->HitEnabled = 1;
  h.Frame();
  sounds.Heard();
  h.ClickAt(20, 20);
  h.ClickAt(20, 20, platform::MouseButton::Right);
  EXPECT_TRUE(sounds.Heard().empty());
}

TEST_F(ComponentTest, APressBringsTheWindowToTheFrontUnlessAModalPanelBlocksIt) {
  TQo_FixedForm* a = AddWindow(0, 0, 100, 100);
  TQo_Component* c = AddComponent(a, 10, 10);
  // Added last, this window starts in front of the first one, and it does not cover the point (20,
  // 20).
  TQo_FixedForm* modal = AddWindow(120, 100, 60, 40);
  int downs = 0, clicks = 0;
  c->OnMouseDown = [&] { ++downs; };
  c->OnClick = [&] { ++clicks; };
  c->PressSound = 255;

  h.UI.SetModal(true, modal);
  // The focus is set directly on the device; the component's own flag follows during a frame, and
  // only while no modal window blocks it.
  h.Device.FFocusedObject = c;
  h.Frame();
  EXPECT_EQ(c->Focused, 0);  // blocked: the flag keeps its value
  h.ClickAt(20, 20);
  EXPECT_EQ(downs, 1);  // the base events still fire
  EXPECT_EQ(clicks, 1);
  // What the modal window holds back is the change of order: the clicked window stays behind it.
  // The same click brings that window to the front once the block is lifted.
  EXPECT_EQ(h.UI.Top(), modal);
  EXPECT_TRUE(c->IsBlockedByModal());

  h.UI.SetModal(false, nullptr);
  h.Frame();
  EXPECT_EQ(c->Focused, 1);
  h.ClickAt(20, 20);
  EXPECT_EQ(h.UI.Top(), a);
  EXPECT_EQ(clicks, 2);
}

// A widget that makes its own child while it is being made.
struct MakesItsChild : TQo_Component {
  // The base part is constructed before Child, so the inner component is made when its parent is
  // only half built and must find the manager even then.
  explicit MakesItsChild(TQo_GrBasic* Parent) : TQo_Component(Parent), Child(new TQo_Component(this)) {}
  TQo_Component* Child;
};

TEST_F(ComponentTest, AChildMadeLaterTakesTheManagerOfAComponentParentOnly) {
  TQo_FixedForm* window = AddWindow();
  TQo_Component* child = AddComponent(window, 0, 0);
  auto* early = new MakesItsChild(child);
  // A plain TQo_GrBasic breaks the chain: the component below it gets no manager, although the
  // window above has one.
  auto* plain = new TQo_GrBasic(window);
  TQo_Component* underPlain = AddComponent(plain, 0, 0);
  EXPECT_EQ(child->Handler, &h.UI);
  EXPECT_EQ(early->Child->Handler, &h.UI);
  EXPECT_EQ(underPlain->Handler, nullptr);
  TQo_Component* loose = AddComponent(nullptr, 0, 0);
  EXPECT_EQ(loose->Handler, nullptr);
  delete loose;
}

TEST_F(ComponentTest, RegisteringHandsTheManagerToTheWholeTree) {
  auto* window = new TQo_FixedForm();
  // Both levels are added while the window has no manager yet, so Register itself has to reach
  // children and grandchildren.
  TQo_Component* child = AddComponent(window, 0, 0);
  TQo_Component* grandchild = AddComponent(child, 0, 0);
  h.UI.Register(window);
  EXPECT_EQ(window->Handler, &h.UI);
  EXPECT_EQ(grandchild->Handler, &h.UI);
  h.UI.SetModal(true, window);
  EXPECT_FALSE(grandchild->IsBlockedByModal());
  TQo_FixedForm* other = AddWindow();
  // Two levels deep on purpose: the window at the root of the tree decides whether a widget is
  // blocked, not its direct parent.
  TQo_Component* outside = AddComponent(AddComponent(other, 0, 0), 0, 0);
  EXPECT_TRUE(outside->IsBlockedByModal());
}

TEST_F(ComponentTest, FocusChildPrefersTheRememberedChildThenTheFirstFitOne) {
  TQo_FixedForm* w = AddWindow();
  EXPECT_EQ(w->FocusChild(), w);  // no children
  TQo_Component* notDefault = AddComponent(w, 0, 0);
  notDefault->CanBeDefault = 0;
  TQo_Component* hidden = AddComponent(w, 0, 0);
  hidden->Visible = 0;
  // It is passed over but still takes a place in the child list, so the next two components have
  // the indexes 3 and 4.
  new TQo_GrBasic(w);             // a bare widget is never chosen
  EXPECT_EQ(w->FocusChild(), w);  // none fits
  TQo_Component* first = AddComponent(w, 0, 0);
  TQo_Component* second = AddComponent(w, 0, 0);

  struct Case {
    int32_t remembered;
    TQo_GrBasic* chosen;
    int32_t stored;
  };
  // FocusChild also writes its choice back. A remembered 4 is kept even though 3 comes earlier in
  // the list; an unfit or outlying index is replaced by 3, the first child that fits.
  const Case cases[] = {
      {0, first, 3},   // the remembered child cannot be chosen
      {4, second, 4},  // it can
      {1, first, 3},   // hidden
      {99, first, 3},  // outside the list
      {-1, first, 3},
  };
  for (const Case& c : cases) {
    w->DefaultChild = c.remembered;
    EXPECT_EQ(w->FocusChild(), c.chosen) << c.remembered;
    EXPECT_EQ(w->DefaultChild, c.stored) << c.remembered;
  }
}

// A child whose paint fails.
class FaultyComponent : public TQo_Component {
 public:
  using TQo_Component::TQo_Component;
  void Paint() override { throw std::runtime_error("paint fault"); }
};

TEST_F(ComponentTest, AFaultInOneChildLeavesItsSiblingsDrawn) {
  // Tells the fixture about the one fault that this test causes on purpose.
  ExpectedFaults = 1;
  const uint16_t kColour = testkit::Rgb565(1, 2, 3);
  h.AddSolid("Solid", 10, 10, kColour);
  TQo_FixedForm* w = AddWindow();
  auto addPicture = [&](int32_t x) {
    auto* c = new TQo_Component(w);
    c->SetPicture("Solid", x, 10, 10, 10, 0, 0, 0, 0, 0);
  };
  addPicture(10);
  // The failing child stands between the two pictures, so the second appears only if painting goes
  // on after the exception.
  new FaultyComponent(w);
  addPicture(30);
  h.Frame();
  EXPECT_EQ(h.Main.At(10, 10), kColour);
  EXPECT_EQ(h.Main.At(30, 10), kColour);
  ASSERT_EQ(h.Faults.size(), 1u);
  EXPECT_NE(h.Faults[0].find("paint fault"), std::string::npos);
}

// The hint box over a background, as the translucent fill leaves it.
uint16_t Blended(uint16_t background) {
  uint16_t pixel = background;
  // The real fill runs on a single pixel, so the expected colour includes its exact rounding
  // instead of a second formula for it.
  media::FillRectAlpha16(1, 1, &pixel, 2, 0, 0, 1, 1, media::ColorToARGB(200, 0xF98B3D), false);
  return pixel;
}

TEST_F(ComponentTest, TheHintBoxIsPlacedClampedAndFilled) {
  constexpr uint16_t kBackground = 0x0841;
  constexpr uint16_t kFrame = 0x001F;  // the colour value 0xFF0000: blue
  h.Background = kBackground;
  TQo_FixedForm* w = AddWindow();
  struct Case {
    const char* name;
    int32_t x, y;
    std::string hint;
    TRect box;    // exclusive right and bottom
    TPoint text;  // (-1, -1): not checked
  };
  // The box is 8 per character plus 7 wide, 87 for ten characters, and starts 1 left of the widget
  // and 26 above it. At y 10 that gives -16, and 50 more gives 34. At x 150 the right edge is held
  // at 198, so the left is 198 - 87 = 111. Thirty characters need 247: holding the right edge
  // would give -49, but the left limit of 2 wins and the box runs off the screen.
  const Case cases[] = {
      {"above the widget", 50, 60, "ABCDEFGHIJ", {49, 34, 136, 57}, {52, 38}},
      {"right edge 2 inside the screen", 150, 60, "ABCDEFGHIJ", {111, 34, 198, 57}, {114, 38}},
      {"left edge at 2", 0, 60, "ABCDEFGHIJ", {2, 34, 89, 57}, {5, 38}},
      {"50 down at the top", 50, 10, "ABCDEFGHIJ", {49, 34, 136, 57}, {52, 38}},
      {"too wide for the screen", 50, 60, std::string(30, 'x'), {2, 34, 249, 57}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQo_Component* target = AddComponent(w, c.x, c.y, 20, 10);
    target->SetHint(c.hint);
    h.Texts.clear();
    h.Move(c.x + 5, c.y + 5);
    h.Frame();
    int mismatches = 0;
    // The whole screen is compared, so drawing outside the box is noticed too; all mismatches
    // count, but only the first three are reported.
    for (int32_t y = 0; y < 150; ++y) {
      for (int32_t x = 0; x < 200; ++x) {
        const bool in = x >= c.box.Left && x < c.box.Right && y >= c.box.Top && y < c.box.Bottom;
        const bool edge = in && (x == c.box.Left || x == c.box.Right - 1 || y == c.box.Top || y == c.box.Bottom - 1);
        const uint16_t want = edge ? kFrame : in ? Blended(kBackground) : kBackground;
        if (h.Main.At(x, y) != want && ++mismatches <= 3) ADD_FAILURE() << "pixel " << x << ", " << y;
      }
    }
    EXPECT_EQ(mismatches, 0);
    ASSERT_EQ(h.Texts.size(), 1u);
    const media::TTextOutCall& t = h.Texts[0];
    EXPECT_EQ(t.Text, c.hint);
    if (c.text.X >= 0) {
      EXPECT_EQ(t.X, c.text.X);
      EXPECT_EQ(t.Y, c.text.Y);
    }
    EXPECT_EQ(t.Effect, 2);
    EXPECT_EQ(t.TextColor, 0xFFFFFFu);
    EXPECT_EQ(t.EffectColor, 0u);
    EXPECT_EQ(t.WrapWidth, 400);
    EXPECT_EQ(t.LineHeight, 16);
    // Some cases use the same place again, so the old target and its hint have to go first.
    delete target;
  }
}

class StallWindow : public seams::Trade {
 public:
  const TQo_GrBasic* Special = nullptr;
  bool IsStallSpecialItem(const TQo_GrBasic& widget) override { return &widget == Special; }
};

TEST_F(ComponentTest, TheStallWindowsSpecialItemShowsNoHint) {
  StallWindow stall;
  // Declared after the stall object, the scope ends before it, so the service is withdrawn while
  // the object still exists.
  base::ScopedService<seams::Trade> scope(stall);
  TQo_Component* c = AddComponent(AddWindow(), 40, 40);
  c->SetHint("hint");
  h.Move(45, 45);
  h.Frame();
  EXPECT_EQ(h.Texts.size(), 1u);
  // The recorded texts are not cleared here: a count that stays at 1 after the next frame means
  // that this frame drew no hint.
  stall.Special = c;
  h.Frame();
  EXPECT_EQ(h.Texts.size(), 1u);
}

}  // namespace
}  // namespace widgets
