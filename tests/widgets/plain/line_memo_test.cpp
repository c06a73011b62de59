/*
 * Checks a bounded ring of text lines and the memo that draws it. The memo is given a pointer to
 * the fixture's ring, so lines pushed after it was built appear at the next frame. It shows the
 * newest lines until the wheel scrolls it, and the tests read one frame's text calls to see which
 * lines were drawn.
 */
#include "widgets/plain/line_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using Lines = std::vector<std::string>;

TEST(LineRingTest, KeepsTheNewestLinesUpToItsCapacityAndBlanksControlBytes) {
  TLineRing ring(3);
  for (const char* line : {"a", "b", "c", "d"}) ring.push_back(line);
  EXPECT_EQ(ring, (Lines{"b", "c", "d"}));
  // Each control byte becomes one space, so the length stays 7; the line feed and the byte after
  // it give the two spaces before z.
  ring.push_back(std::string("x\ry\n\x01z\x7F", 7));
  EXPECT_EQ(ring.back(), "x y  z ");
  EXPECT_EQ(ring.size(), 3u);
  ring = {"one"};
  EXPECT_EQ(ring, Lines{"one"});
  ring.clear();
  EXPECT_TRUE(ring.empty());
  EXPECT_EQ(TLineRing(0).Capacity(), 1u) << "a ring always holds its newest line";
}

class LineMemoTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
    // 16-pixel rows in 68 pixels: four rows.
    memo = new TQo_LineMemo(window, &ring, 10, 20, 100, 68);
  }
  // The lines the frame drew, top first.
  Lines Drawn() {
    // Calls left from earlier frames are dropped first, so the result holds one frame's lines.
    h.Texts.clear();
    h.Frame();
    Lines drawn;
    for (const media::TTextOutCall& call : h.Texts) drawn.push_back(call.Text);
    return drawn;
  }

  TLineRing ring{100};
  TQo_FixedForm* window = nullptr;
  TQo_LineMemo* memo = nullptr;
};

TEST_F(LineMemoTest, DrawsOnlyTheNewestRowsItHasRoomForAndScrollsBack) {
  EXPECT_EQ(memo->VisibleRows(), 4);
  for (int i = 1; i <= 10; ++i) ring.push_back("line " + std::to_string(i));
  EXPECT_EQ(Drawn(), (Lines{"line 7", "line 8", "line 9", "line 10"}));
  EXPECT_EQ(h.Texts.front().X, 13);
  EXPECT_EQ(h.Texts.front().Y, 22);
  EXPECT_EQ(h.Texts[1].Y, 38);
  // The wheel goes to the focused widget: the memo, once pressed.
  h.ClickAt(20, 30);
  h.Wheel(true);
  EXPECT_EQ(Drawn(), (Lines{"line 4", "line 5", "line 6", "line 7"}));
  for (int i = 0; i < 5; ++i) h.Wheel(true);
  EXPECT_EQ(Drawn(), (Lines{"line 1", "line 2", "line 3", "line 4"})) << "no further back than the oldest";
  for (int i = 0; i < 5; ++i) h.Wheel(false);
  EXPECT_EQ(Drawn(), (Lines{"line 7", "line 8", "line 9", "line 10"}));
}

TEST_F(LineMemoTest, CutsALongLineToWholeCharactersOfItsWidth) {
  // (100 - 6) / 8 = 11 bytes: the double-byte character at bytes 11 and 12 is left out.
  ring.push_back(
      "0123456789\xA4\xA4"
      "x");
  EXPECT_EQ(Drawn(), Lines{"0123456789"});
  memo->SetSource(nullptr);
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace widgets
