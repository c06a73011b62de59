/*
 * Checks how the mouse pointer is chosen, loaded and shown, from the plain state objects up to
 * whole frames. TMouseInfo holds a primary and an alternate kind, Txw_Cursor turns the kind in
 * force into a pointer number and loads its picture, and the headless display keeps the number
 * that the tests read back. The first tests drive these objects directly, while PointerFrameTest
 * hooks the cursor into the widget harness so that hovering and pressing decide the kind. A kind
 * changed in the mouse state reaches the display one update late, so those tests update or run a
 * frame twice before reading the number.
 */
#include "widgets/pointer/pointer.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/system/clock.h"
#include "seams/hud.h"
#include "seams/items.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/cursor_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/component.h"
#include "widgets/pointer/cursor_file.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

TEST(MouseInfo, PrimaryAndAlternateKinds) {
  TMouseInfo m;
  EXPECT_EQ(m.PrimaryKind, 0);
  m.SetAltCursor(4);
  EXPECT_EQ(m.AltKind, 4);
  EXPECT_EQ(m.UseAlt, 1);
  m.SetAltCursor(-1);  // keeps the kind, stays in force
  EXPECT_EQ(m.AltKind, 4);
  EXPECT_EQ(m.UseAlt, 1);
  m.SetCursor(6);
  EXPECT_EQ(m.PrimaryKind, 6);
  EXPECT_EQ(m.UseAlt, 0);
  m.SetAltCursor(2);
  m.SetCursor(-1);  // keeps the primary kind, ends the alternate one
  EXPECT_EQ(m.PrimaryKind, 6);
  EXPECT_EQ(m.UseAlt, 0);
}

TEST(MouseInfo, RepeatDueComesOncePerIntervalAfterThePress) {
  platform::TestClock clock;
  platform::ScopedClock scope(clock);
  // RepeatDue also looks at the main form's IsHoldWalk, so a shell is registered even for the
  // plain press cases.
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope(shell);
  TfMouse m;
  EXPECT_FALSE(m.RepeatDue(400));  // nothing held
  m.NotePress(5, 6, 1);
  EXPECT_EQ(m.X, 5);
  EXPECT_EQ(m.ShiftState, 1);
  clock.Advance(400);
  EXPECT_FALSE(m.RepeatDue(400));  // more than the interval is needed
  // An elapsed time of exactly 400 is refused and 401 passes. The granted repeat restarts the
  // interval, so the same call right after it fails and another 401 must go by.
  clock.Advance(1);
  EXPECT_TRUE(m.RepeatDue(400));
  EXPECT_FALSE(m.RepeatDue(400));
  clock.Advance(401);
  EXPECT_TRUE(m.RepeatDue(400));
  m.NoteRelease(5, 6, 0);
  // Far more than the interval has passed, so only the missing hold makes the next call false.
  clock.Advance(1000);
  EXPECT_FALSE(m.RepeatDue(400));
  shell.IsHoldWalk = true;  // the frame's hold-to-walk keeps it going
  EXPECT_TRUE(m.RepeatDue(400));
}

// The pointer files of a program directory: picture colours by file.
class PointerTest : public ::testing::Test {
 protected:
  void WriteCursor(const std::string& name, uint32_t colour) {
    roots.Write("cursor\\" + name, testkit::WriteCursorFile({testkit::SolidCursor(4, 3, colour)}));
  }
  // Decodes the same bytes that WriteCursor stores. Comparing pixels with this shape therefore
  // tells which file was loaded, not whether the decoder is right. The bytes must decode, because
  // the result is dereferenced unchecked.
  platform::PointerShape ShapeOf(uint32_t colour) {
    return *DecodeCursorFile(testkit::WriteCursorFile({testkit::SolidCursor(4, 3, colour)}));
  }

  testkit::TempRoots roots;
  platform::HeadlessDisplay display{64, 48};
  TMouseInfo mouse;
  testkit::FakeShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
};

TEST_F(PointerTest, EachPointerIsLoadedFromItsFileWhenFirstShown) {
  WriteCursor("cursor1.ani", 0xFF000001);
  WriteCursor("cursor3.ani", 0xFF000003);
  // The name in capitals must still be found for number 99.
  WriteCursor("CURSOR99.ANI", 0xFF000099);
  roots.Write("cursor\\cursor4.ani", {'R', 'I', 'F', 'F', 1, 0, 0, 0});  // damaged
  {
    Txw_Cursor cursor(display, roots.Files(), mouse);
    EXPECT_EQ(display.PointerNumber(), 12);
    ASSERT_NE(display.Pointer(12), nullptr);
    EXPECT_EQ(display.Pointer(12)->Frames[0].Pixels, ShapeOf(0xFF000001).Frames[0].Pixels);
    struct Case {
      int32_t number;
      uint32_t colour;  // 0: no picture
    };
    // Numbers 1 and 6 share cursor3.ani. The numbers with colour 0 get no picture, yet showing
    // them still selects their number on the display.
    const Case cases[] = {{1, 0xFF000003}, {6, 0xFF000003}, {99, 0xFF000099}, {2, 0}, {5, 0}, {9, 0}, {18, 0}};
    for (const Case& c : cases) {
      EXPECT_EQ(display.Pointer(c.number), nullptr) << c.number << " before its first show";
      // Kind is set directly here, past the mouse state, so a single Update is enough to show it.
      cursor.Kind = c.number;
      cursor.Update();
      EXPECT_EQ(display.PointerNumber(), c.number);
      const platform::PointerShape* shape = display.Pointer(c.number);
      if (c.colour == 0) {
        EXPECT_EQ(shape, nullptr) << c.number;
      } else {
        ASSERT_NE(shape, nullptr) << c.number;
        EXPECT_EQ(shape->Frames[0].Pixels, ShapeOf(c.colour).Frames[0].Pixels) << c.number;
      }
    }
    // A file written after its number was shown is not read again.
    WriteCursor("cursor3.ani", 0xFF000033);
    cursor.Kind = 1;
    cursor.Update();
    EXPECT_EQ(display.Pointer(1)->Frames[0].Pixels, ShapeOf(0xFF000003).Frames[0].Pixels);
  }
}

TEST_F(PointerTest, CreationShowsNumber12ThenFollowsTheKinds) {
  {
    // The inner block destroys the cursor while the display is still alive, so the number left
    // behind by its destructor can be read afterwards.
    Txw_Cursor cursor(display, roots.Files(), mouse);
    EXPECT_EQ(display.PointerNumber(), 12);
    EXPECT_EQ(cursor.Kind, 0);
    // The drawing control's own pointer until a kind other than 0 is applied:
    // kind 0 is taken as unchanged.
    cursor.Update();
    cursor.Update();
    EXPECT_EQ(display.PointerNumber(), 0);
    mouse.SetAltCursor(2);
    cursor.Update();
    cursor.Update();
    EXPECT_EQ(display.PointerNumber(), 2);
    // This ends alternate kind 2 and leaves the primary kind at 0. Coming from 2, kind 0 now
    // counts as a change and maps to 12, unlike right after creation.
    mouse.SetCursor(-1);
    cursor.Update();
    cursor.Update();
    EXPECT_EQ(display.PointerNumber(), 12);
  }
  EXPECT_EQ(display.PointerNumber(), 0);  // the default pointer again
}

TEST_F(PointerTest, SetKindMapsKindsToPointerNumbers) {
  Txw_Cursor cursor(display, roots.Files(), mouse);
  struct Case {
    int32_t from, kind;
    bool holdWalk;
    int32_t number;
  };
  // Kind 0 becomes 12, or 9 while hold-to-walk is on, but only when the current number is not 0.
  // Starting from 0, kinds 9, 12, 19 and -1 leave the number alone, while the other kinds listed
  // become the number of the same value, up to 18 and the separate 99.
  const Case cases[] = {
      {2, 0, false, 12},  {2, 0, true, 9},    {12, 0, true, 9},   {9, 0, false, 12},  {0, 12, false, 0},
      {0, 9, false, 0},   {0, 19, false, 0},  {0, -1, false, 0},  {0, 1, false, 1},   {0, 8, false, 8},
      {0, 10, false, 10}, {0, 11, false, 11}, {0, 13, false, 13}, {0, 18, false, 18}, {0, 99, false, 99},
  };
  for (const Case& c : cases) {
    cursor.Kind = c.from;
    shell.IsHoldWalk = c.holdWalk;
    cursor.SetKind(c.kind);
    EXPECT_EQ(cursor.Kind, c.number) << c.from << " -> " << c.kind;
  }
}

// Frames of the harness with the real mouse state and pointer.
class PointerFrameTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    cursor = std::make_unique<Txw_Cursor>(display, roots.Files(), mouse);
    // Every h.Frame() then updates the real cursor, which is what PointerAt relies on.
    h.UpdateCursor = [this] { cursor->Update(); };
    window = new TQo_FixedForm();
    // The window covers 0 to 99 both ways, so (80, 80) is its bare background and (150, 120) lies
    // outside it, over the world. The button spans 10 to 29 and the picker 50 to 69 across, both
    // 10 to 29 down.
    window->SetPicture("", 0, 0, 100, 100, 0, 0, 0, 0, 0);
    h.UI.Register(window);
    window->Show();
    button = new TQo_Component(window);
    button->SetPos(10, 10);
    button->SetSize(20, 20);
    picker = new TQo_Component(window);
    picker->SetPos(50, 10);
    picker->SetSize(20, 20);
    // Differs from the default kind 2 of the button, so the tests can tell the two components
    // apart.
    picker->CursorKind = 8;
  }

  // The pointer shows a change on the frame after the one that found it.
  int32_t PointerAt(int32_t X, int32_t Y) {
    h.Move(X, Y);
    h.Frame();
    h.Frame();
    return display.PointerNumber();
  }

  testkit::TempRoots roots;
  platform::HeadlessDisplay display{64, 48};
  TMouseInfo mouse;
  testkit::UsePointer mouseScope{mouse};
  // Declared after the display, roots and mouse it is built on, so it is destroyed before them;
  // its destructor still resets the display's pointer.
  std::unique_ptr<Txw_Cursor> cursor;
  TQo_FixedForm* window = nullptr;
  TQo_Component* button = nullptr;
  TQo_Component* picker = nullptr;
};

TEST_F(PointerFrameTest, ThePointerShowsTheHoveredKindOverWidgetsAndTheFeatureKindOverTheWorld) {
  EXPECT_EQ(PointerAt(15, 15), 2);  // a component's default kind
  EXPECT_EQ(PointerAt(55, 15), 8);
  EXPECT_EQ(PointerAt(80, 80), 12);  // the window's own background: kind 0
  EXPECT_EQ(PointerAt(150, 120), 12);
  mouse.SetCursor(3);  // a feature's pick mode
  EXPECT_EQ(PointerAt(150, 120), 3);
  // Hovering does not overwrite the primary kind: the button shows 2, and 3 comes back over the
  // world without another SetCursor call.
  EXPECT_EQ(PointerAt(15, 15), 2);
  EXPECT_EQ(PointerAt(150, 120), 3);
}

TEST_F(PointerFrameTest, ThePointerKeepsItsShapeWhileAButtonIsHeld) {
  EXPECT_EQ(PointerAt(15, 15), 2);
  // The press is reported to the mouse state as well as to the harness, and the release below
  // likewise.
  mouse.NotePress(15, 15, 0);
  h.Press(15, 15);
  // Without the held button these two places would give 12 and 8. After the release the picker's 8
  // appears although the mouse has not left it.
  EXPECT_EQ(PointerAt(150, 120), 2);
  EXPECT_EQ(PointerAt(55, 15), 2);
  mouse.NoteRelease(55, 15, 0);
  h.Release(55, 15);
  EXPECT_EQ(PointerAt(55, 15), 8);
}

TEST_F(PointerFrameTest, ThePointerKeepsItsShapeUntilTheSceneIsReady) {
  EXPECT_EQ(PointerAt(15, 15), 2);
  // Logged in with an unready scene, the pointer stays at 2 over the world, where 12 would
  // otherwise be shown.
  h.Shell.IsLoggedIn = true;
  h.Shell.IsSceneReady = false;
  EXPECT_EQ(PointerAt(150, 120), 2);
  h.Shell.IsLoggedIn = false;  // before logging in the scene does not matter
  EXPECT_EQ(PointerAt(150, 120), 12);
}

// Item service reduced to the one answer this test needs, switched through Shown.
class FakeFigure : public seams::Items {
 public:
  bool Shown = false;
  bool FigureShown() override { return Shown; }
};

class FakeStatusFigure : public seams::Hud {
 public:
  bool Shown = false;
  bool StatusFigureShown() override { return Shown; }
};

// Over the role window's figure or the partner status window's, fight
// picking keeps its shape; another pointer does not.
TEST_F(PointerFrameTest, FightPickingKeepsItsShapeOverAShownFigure) {
  FakeFigure figure;
  FakeStatusFigure status;
  base::ScopedService<seams::Items> itemsScope(figure);
  base::ScopedService<seams::Hud> hudScope(status);
  // Baseline with no figure shown: picking kind 7 gives way to the button's 2 like any other kind.
  mouse.SetCursor(7);
  EXPECT_EQ(PointerAt(150, 120), 7);
  EXPECT_EQ(PointerAt(15, 15), 2);
  // One figure is shown at a time, which proves that either is enough by itself.
  for (bool* shown : {&figure.Shown, &status.Shown}) {
    *shown = true;
    // Set again on each pass, because the previous one ended with kind 6.
    mouse.SetCursor(7);
    EXPECT_EQ(PointerAt(15, 15), 7);
    mouse.SetCursor(6);
    EXPECT_EQ(PointerAt(15, 15), 2);
    *shown = false;
  }
}

TEST_F(PointerFrameTest, HoldToWalkShowsItsOwnNumberForTheNormalPointer) {
  // Starts from 2 so that the normal pointer counts as a change; from number 0 it would be taken
  // as unchanged.
  EXPECT_EQ(PointerAt(15, 15), 2);
  h.Shell.IsHoldWalk = true;
  EXPECT_EQ(PointerAt(150, 120), 9);
  h.Shell.IsHoldWalk = false;
  EXPECT_EQ(PointerAt(15, 15), 2);
  EXPECT_EQ(PointerAt(150, 120), 12);
}

}  // namespace
}  // namespace widgets
