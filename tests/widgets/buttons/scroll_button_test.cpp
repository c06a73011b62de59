#include "widgets/buttons/scroll_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/devices/input.h"
#include "seams/gamedb.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;
using testkit::SyntheticPicture;

// Rail pixel (x, y): red and blue tell the source column and row.
uint16_t RailPixel(int32_t x, int32_t y) { return Rgb565(static_cast<uint16_t>(x + 1), 1, static_cast<uint16_t>(y)); }
// Thumb pixel of look L at (x, y) of the look.
uint16_t ThumbPixel(int32_t look, int32_t x, int32_t y) {
  return Rgb565(static_cast<uint16_t>(20 + look), static_cast<uint16_t>(x + 1), static_cast<uint16_t>(y + 1));
}
constexpr uint16_t kFill = Rgb565(0, 60, 0);
constexpr uint16_t kBackground = 0x0841;

SyntheticPicture Make(int32_t w, int32_t h, uint16_t (*pixel)(int32_t, int32_t)) {
  SyntheticPicture p{w, h, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.Pixels.push_back(pixel(x, y));
  return p;
}

class ScrollButtonTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.Background = kBackground;
    h.AddPicture("Rail", Make(10, 40, RailPixel));
    // Three looks of 8 x 20 side by side (vertical thumbs) ...
    h.AddPicture("Thumb", Make(24, 20, [](int32_t x, int32_t y) { return ThumbPixel(x / 8, x % 8, y); }));
    // ... or stacked (horizontal thumbs: 20 long, 6 thick).
    h.AddPicture("HThumb", Make(20, 18, [](int32_t x, int32_t y) { return ThumbPixel(y / 6, x, y % 6); }));
    h.AddSolid("Fill", 1, 10, kFill);
    h.AddPicture("HRail", Make(40, 10, RailPixel));
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
  }
  void TearDown() override {
    SetFrameTime(0);
    WidgetFixture::TearDown();
  }

  // A vertical bar of 10 x 100 at (20, 10): rail caps of 16, a middle of 8.
  TQo_ScrollButton* AddVertical(int32_t Total = 50, int32_t Page = 10) {
    auto* b = new TQo_ScrollButton(window);
    b->SetPicture("Rail", 20, 10, 10, 100, 1, 0, 0, 10, 40);
    b->SetThumbPicture("Thumb", 0, 0, 8, 20);
    b->SetCapSizes(7, 16);
    b->SetRange(Total, Page);
    b->OnChange = [this] { ++changes; };
    return b;
  }

  // A horizontal bar of 100 x 10 at (20, 60).
  TQo_ScrollButton* AddHorizontal() {
    auto* b = new TQo_ScrollButton(window);
    b->SetPicture("HRail", 20, 60, 100, 10, 1, 0, 0, 40, 10);
    b->SetThumbPicture("HThumb", 0, 0, 20, 6);
    b->SetFillPicture("Fill", 0, 0, 1, 10);
    b->SetCapSizes(7, 16);
    b->Vertical = 0;
    b->SetRange(50, 10);
    return b;
  }

  int changes = 0;
  TQo_FixedForm* window = nullptr;
};

TEST_F(ScrollButtonTest, ThumbSizeAndPlace) {
  struct Case {
    int32_t Total, Page, Position;
    int32_t Length, Free, Offset;
  };
  const std::vector<Case> cases = {
      {50, 10, 20, 20, 80, 40},     // Trunc(20 / 40 x 80)
      {1000, 10, 0, 14, 86, 0},     // one pixel raised to two caps
      {1000, 10, 495, 14, 86, 43},  // Trunc(495 / 990 x 86)
      {3, 8, 0, 100, 0, 0},         // the total never drops below the page
      {0, 0, 0, 14, 86, 0},         // a total of 0 keeps the old length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Total << " / " << c.Page);
    TQo_ScrollButton* b = AddVertical(c.Total, c.Page);
    b->SetPosition(c.Position);
    EXPECT_EQ(b->ThumbLength, c.Length);
    EXPECT_EQ(b->FreeRail, c.Free);
    EXPECT_EQ(b->ThumbOffset, c.Offset);
    EXPECT_EQ(b->Total, std::max(c.Total, c.Page));
    delete b;
  }
}

TEST_F(ScrollButtonTest, SetTotalAndResetKeepTheInvariants) {
  TQo_ScrollButton* b = AddVertical(20, 8);
  b->SetPosition(5);
  changes = 0;
  b->SetTotal(3);  // stored as 8: everything visible, the position goes back to 0 quietly
  EXPECT_EQ(b->Total, 8);
  EXPECT_EQ(b->Position, 0);
  EXPECT_EQ(b->ThumbLength, 100);
  EXPECT_EQ(b->ThumbOffset, 0);
  EXPECT_EQ(changes, 0);
  b->SetTotal(16);
  EXPECT_EQ(b->ThumbLength, 50);
  EXPECT_EQ(b->FreeRail, 50);
  b->SetRailHeight(60);
  EXPECT_EQ(b->H, 60);
  EXPECT_EQ(b->ThumbLength, 30);
  EXPECT_EQ(b->FreeRail, 30);
  b->Reset();
  EXPECT_EQ(b->Total, 0);
  EXPECT_EQ(b->Page, 8);
  EXPECT_EQ(b->ThumbLength, 60);
  EXPECT_EQ(b->FreeRail, 0);
}

TEST_F(ScrollButtonTest, SteppingAndPaging) {
  TQo_ScrollButton* b = AddVertical(10, 4);
  std::vector<std::string> events;
  b->OnChange = [&] { events.push_back("change"); };
  b->OnPageUp = [&] { events.push_back("up"); };
  b->OnPageDown = [&] { events.push_back("down"); };
  b->Position = 4;
  b->PageDown();  // not clamped: the last page is partly empty
  EXPECT_EQ(b->Position, 8);
  EXPECT_EQ(b->ThumbOffset, b->FreeRail);  // the thumb at the rail's end
  b->PageDown();
  EXPECT_EQ(b->Position, 8);
  b->Position = 4;
  b->PageDownStep();
  EXPECT_EQ(b->Position, 6);
  b->PageDownStep();
  EXPECT_EQ(b->Position, 6);
  b->StepDown();  // already at the end, still an event
  EXPECT_EQ(b->Position, 6);
  b->PageUp();
  EXPECT_EQ(b->Position, 2);
  b->PageUp();
  b->StepUp();
  EXPECT_EQ(b->Position, 0);
  EXPECT_EQ(b->ThumbOffset, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "down", "change", "up", "up", "change"}));

  // Everything visible: paging does nothing and stepping keeps the thumb at the start.
  TQo_ScrollButton* full = AddVertical(4, 4);
  full->PageDown();
  full->PageDownStep();
  full->PageUp();
  full->StepDown();
  full->StepUp();
  EXPECT_EQ(full->Position, 0);
  EXPECT_EQ(full->ThumbOffset, 0);
}

TEST_F(ScrollButtonTest, HorizontalPageDownNeverPassesTheRailEnd) {
  TQo_ScrollButton* b = AddHorizontal();
  b->SetRange(10, 4);  // thumb 40, free 60
  b->Position = 4;
  b->PageDown();
  EXPECT_EQ(b->Position, 8);
  EXPECT_EQ(b->ThumbOffset, 60);  // Trunc(8 / 6 x 60) = 80, held at the end
}

TEST_F(ScrollButtonTest, DraggingTheThumb) {
  TQo_ScrollButton* b = AddVertical();  // free rail 80, Total - Page 40
  h.Move(25, 15);
  h.Frame();
  h.Press(25, 15);
  EXPECT_EQ(b->Dragging, 1);
  EXPECT_EQ(b->ThumbState, 1);  // hovered before the press
  h.Frame();
  EXPECT_EQ(b->ThumbState, 2);
  h.Move(25, 32, platform::kLeftDown);
  EXPECT_EQ(b->ThumbOffset, 17);
  EXPECT_EQ(b->Position, 8);  // Trunc(17 / 80 x 40)
  EXPECT_EQ(changes, 1);
  h.Move(25, 40);  // no button: no drag
  EXPECT_EQ(b->ThumbOffset, 17);
  h.Move(25, 109, platform::kLeftDown);  // held at the rail's end
  EXPECT_EQ(b->ThumbOffset, 80);
  EXPECT_EQ(b->Position, 40);
  h.Release(25, 109);
  EXPECT_EQ(b->Dragging, 0);
  h.Move(25, 50, platform::kLeftDown);
  EXPECT_EQ(b->Position, 40);

  b->TrackThumb(25, 95);  // on the thumb (90 .. 109): dragging again
  EXPECT_EQ(b->Dragging, 1);
  b->DragStartOffset = 5;
  b->TrackThumb(25, 20);
  EXPECT_EQ(b->Dragging, 0);
  EXPECT_EQ(b->DragStartOffset, 0);
}

TEST_F(ScrollButtonTest, HoldingTheRailPagesUntilTheThumbArrives) {
  TQo_ScrollButton* b = AddVertical();  // thumb 20 at 0, free 80
  int pages = 0;
  b->OnPageDown = [&] { ++pages; };
  SetFrameTime(1000);
  h.Move(25, 105);
  h.Frame();  // hovering already counts as a repeat step
  EXPECT_EQ(b->RepeatTime, 1000u);
  h.Press(25, 105);
  EXPECT_EQ(b->PageDownHeld, 1);
  const std::vector<std::pair<uint32_t, int32_t>> frames = {{1050, 0},  {1100, 0},  {1101, 10}, {1150, 10},
                                                            {1202, 20}, {1303, 30}, {1404, 40}, {1505, 40}};
  for (const auto& [time, position] : frames) {
    SetFrameTime(time);
    h.Frame();
    EXPECT_EQ(b->Position, position) << time;
  }
  EXPECT_EQ(pages, 4);
  EXPECT_EQ(b->PageDownHeld, 0);  // the thumb reached the mouse
  EXPECT_EQ(b->ThumbState, 1);

  // Above the thumb: paging up, stopped by leaving the bar.
  h.Release(25, 105);
  h.Move(25, 15);
  SetFrameTime(2000);
  h.Frame();
  h.Press(25, 15);
  EXPECT_EQ(b->PageUpHeld, 1);
  SetFrameTime(2101);
  h.Frame();
  EXPECT_EQ(b->Position, 30);
  EXPECT_EQ(b->ThumbState, 2);
  h.Move(100, 15);
  SetFrameTime(2300);
  h.Frame();
  EXPECT_EQ(b->PageUpHeld, 0);
  EXPECT_EQ(b->Position, 30);
}

TEST_F(ScrollButtonTest, WheelStepsTheFocusedBar) {
  TQo_ScrollButton* b = AddVertical(12, 10);
  h.Device.SetFocus(b);
  h.Wheel(false);
  h.Wheel(false);
  h.Wheel(false);
  EXPECT_EQ(b->Position, 2);
  h.Wheel(true);
  EXPECT_EQ(b->Position, 1);
  b->SetRange(10, 10);
  h.Wheel(true);
  EXPECT_EQ(b->Position, 1);
}

// The vertical bar against the layout: caps, middle tiles with a partial one
// ending at the lower cap, and the thumb's three pieces in the chosen look.
void ExpectVerticalBar(const testkit::Canvas16& c, int32_t Offset, int32_t Length, int32_t Look) {
  int bad = 0;
  for (int32_t y = 0; y < 100; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      const int32_t sy = y < 16 ? y : y >= 84 ? y - 84 + 24 : 16 + (y - 16) % 8;
      uint16_t want = RailPixel(x, sy);
      const int32_t tx = x - 1, ty = y - Offset;  // the thumb is centred: (10 - 8) / 2
      if (tx >= 0 && tx < 8 && ty >= 0 && ty < Length) {
        const int32_t src = ty < 7 ? ty : ty >= Length - 7 ? ty - (Length - 7) + 13 : 7 + (ty - 7) % 6;
        want = ThumbPixel(Look, tx, src);
      }
      if (c.At(20 + x, 10 + y) != want && ++bad <= 5)
        ADD_FAILURE() << "(" << x << ", " << y << "): " << c.At(20 + x, 10 + y) << " instead of " << want;
    }
  }
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(c.At(19, 50), kBackground);
  EXPECT_EQ(c.At(20, 110), kBackground);
}

TEST_F(ScrollButtonTest, VerticalBarIsDrawnPieceByPiece) {
  TQo_ScrollButton* b = AddVertical(50, 15);  // thumb 30: caps of 7, a middle of 6 x 2 + 4
  b->SetPosition(20);                         // Trunc(20 / 35 x 70) = 40
  ASSERT_EQ(b->ThumbLength, 30);
  ASSERT_EQ(b->ThumbOffset, 40);
  h.Move(150, 100);
  h.Frame();
  ExpectVerticalBar(h.Main, 40, 30, 0);
  h.Move(25, 55);
  h.Frame();
  h.Frame();
  ExpectVerticalBar(h.Main, 40, 30, 1);
  h.Press(25, 55);
  h.Frame();
  ExpectVerticalBar(h.Main, 40, 30, 2);
}

// A bar laid on its window's skin, with no rail picture of its own, and a
// thumb picture that holds the normal look alone: in every state the thumb is
// drawn on the bar, centred across the bar's width, in that one look.
TEST_F(ScrollButtonTest, AOneLookThumbOnABarWithoutRailStaysOnTheBarInEveryState) {
  h.AddPicture("OneLook", Make(8, 20, [](int32_t x, int32_t y) { return ThumbPixel(0, x, y); }));
  auto* b = new TQo_ScrollButton(window);
  b->SetPos(20, 10);
  b->SetSize(10, 100);
  b->SetThumbPicture("OneLook", 0, 0, 8, 20);
  b->SetCapSizes(7, 16);
  b->SetRange(50, 10);  // thumb 20 at 0
  struct Case {
    const char* Name;
    std::function<void()> Act;
    uint8_t State;
  };
  const std::vector<Case> cases = {
      {"away", [&] { h.Move(150, 100); }, 0},
      {"hovered", [&] { h.Move(25, 15); }, 1},
      {"dragged", [&] { h.Press(25, 15); }, 2},
      {"dragged to the rail's end", [&] { h.Move(25, 109, platform::kLeftDown); }, 2},
      {"released at the end, hovered",
       [&] {
         h.Move(25, 100);
         h.Release(25, 100);
       },
       1},
      {"rail held above the thumb",
       [&] {
         h.Move(25, 20);
         h.Frame();
         h.Press(25, 20);
       },
       2},
  };
  SetFrameTime(1000);  // the held rail pages no sooner than 100 ms on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Act();
    h.Frame();
    h.Frame();
    ASSERT_EQ(b->ThumbState, c.State);
    int bad = 0;
    for (int32_t y = 0; y < 20; ++y) {
      const int32_t row = 10 + b->ThumbOffset + y;
      for (int32_t x = 0; x < 8; ++x)
        if (h.Main.At(21 + x, row) != ThumbPixel(0, x, y) && ++bad <= 3)
          ADD_FAILURE() << "thumb (" << x << ", " << y << "): " << h.Main.At(21 + x, row);
      if (h.Main.At(20, row) != kBackground || h.Main.At(19, row) != kBackground) ++bad;
    }
    EXPECT_EQ(bad, 0);
  }
}

TEST_F(ScrollButtonTest, HorizontalBarFillsUpToTheThumbAndItsThumbStandsOut) {
  TQo_ScrollButton* b = AddHorizontal();  // thumb 20 (two caps), free 80
  b->SetPosition(20);                     // Trunc(20 / 40 x 80) = 40
  h.Move(150, 140);
  h.Frame();
  // Fill columns 0 .. 40 over the rail; the thumb from 40, centred on the rail's 10 rows.
  EXPECT_EQ(h.Main.At(20, 60), kFill);
  EXPECT_EQ(h.Main.At(59, 69), kFill);
  EXPECT_EQ(h.Main.At(60, 60), kFill);  // the fill's last column lies under the thumb's edge row
  EXPECT_EQ(h.Main.At(61, 60), RailPixel(16 + (41 - 16) % 8, 0));
  EXPECT_EQ(h.Main.At(60, 62), ThumbPixel(0, 0, 0));
  EXPECT_EQ(h.Main.At(79, 67), ThumbPixel(0, 19, 5));
  EXPECT_EQ(h.Main.At(80, 62), RailPixel(16 + (60 - 16) % 8, 2));
  EXPECT_EQ(h.Main.At(119, 69), RailPixel(39, 9));

  // The thumb answers over a band the rail picture's height above and below.
  EXPECT_TRUE(b->HitTest(65, 51));
  EXPECT_FALSE(b->HitTest(65, 49));
  EXPECT_TRUE(b->HitTest(65, 79));
  EXPECT_FALSE(b->HitTest(65, 80));
  EXPECT_FALSE(b->HitTest(85, 51));
  h.Move(65, 52);
  h.Frame();
  h.Press(65, 52);
  h.Move(70, 52, platform::kLeftDown);
  EXPECT_EQ(b->ThumbOffset, 45);
  EXPECT_EQ(b->Position, 22);
}

TEST_F(ScrollButtonTest, PercentSliderHint) {
  struct Rules : seams::GameRules {
    std::string FormatRateText(int32_t kind, int32_t value) override {
      return std::to_string(kind) + ":" + std::to_string(value);
    }
  } rules;
  base::ScopedService<seams::GameRules> scope(rules);
  auto* s = new TPerScrollBar(window);
  s->Tag = 3;
  s->Position = 70;
  s->UpdateHint();
  EXPECT_EQ(s->HasHint, 0);
  s->HintMode = 2;
  s->UpdateHint();
  EXPECT_EQ(s->Hint, "3:70");
}

}  // namespace
}  // namespace widgets
