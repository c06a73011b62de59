/*
 * Checks a message list that wraps each text into rows by the list's width and keeps the messages
 * themselves, so that a new width can wrap them again. Widths are counted in bytes of 8 pixels,
 * and a double-byte character has to stay whole on one row. Most tests need no window and compare
 * the row lengths or tags after SetBounds and AddMessage. The last one puts a list on a window to
 * see where short content is drawn and which points it takes clicks at.
 */
#include "widgets/lists/select_text_plus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

const std::string kSelectTextPlusZhong = "\xA4\xA4";  // the Big5 bytes of 中

// Lengths are in bytes, so a double-byte character counts as 2 and an indent as 4.
std::vector<size_t> RowLengths(const TQo_SelectTextPlus& l) {
  std::vector<size_t> out;
  for (const std::string& row : l.Items) out.push_back(row.size());
  return out;
}

TEST(SelectTextPlusTest, WrapsMessagesIntoRowsOfTheListWidth) {
  struct Case {
    const char* Name;
    std::string Text;
    bool Indent;
    std::vector<size_t> Rows;
  };
  // The rows hold 200 / 8 = 25 bytes. With the indent the 5 bytes left over become 4 + 5 = 9; a
  // two-byte character after 24 letters would need byte 26, so it starts the next row.
  const std::vector<Case> cases = {
      {"a long message", std::string(30, 'a'), false, {25, 5}},
      {"indented continuation", std::string(30, 'a'), true, {25, 9}},
      {"a character over the edge moves whole", std::string(24, 'a') + kSelectTextPlusZhong + "bb", false, {24, 4}},
      {"returns end rows, a trailing one adds none", "ab\rcd\r", false, {2, 2}},
      {"empty", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TQo_SelectTextPlus l;
    l.SetBounds(0, 0, 200, 100);
    ASSERT_EQ(l.CharsPerRow, 25);
    l.AddMessage(c.Text, 7, 3, c.Indent);
    EXPECT_EQ(RowLengths(l), c.Rows);
    // Each row carries the tag of the message it came from.
    EXPECT_EQ(l.RowTags, std::vector<int32_t>(c.Rows.size(), 3));
    if (c.Indent) {
      EXPECT_EQ(l.Items[1], "    aaaaa");
    }
  }
}

// Rows too narrow for the indent and a double-byte character after it wrap
// without it, so the text always moves on.
TEST(SelectTextPlusTest, ANarrowListWrapsIndentedTextWithoutTheIndent) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += kSelectTextPlusZhong;
  // At 40 pixels a row has 5 bytes, too few for an indent of 4 and a character of 2, so it takes
  // two characters and no indent. At 48 the 6 bytes just suffice: three characters first, then one
  // behind each indent.
  const struct {
    int32_t width;
    std::vector<size_t> rows;
  } cases[] = {{16, {2, 2, 2, 2, 2, 2}}, {40, {4, 4, 4}}, {48, {6, 6, 6, 6}}};
  for (const auto& c : cases) {
    TQo_SelectTextPlus l;
    l.SetBounds(0, 0, c.width, 100);
    l.AddMessage(text, 7, 3, true);
    EXPECT_EQ(RowLengths(l), c.rows) << c.width;
  }
}

TEST(SelectTextPlusTest, TheHistoryKeepsTheLastHundredForAWidthChange) {
  TQo_SelectTextPlus l;
  l.SetBounds(0, 0, 200, 100);
  // Each text is 32 to 34 bytes long and fills two rows of 25, so 101 messages leave 202 rows
  // although only 100 messages are kept.
  for (int i = 0; i < 101; ++i) l.AddMessage("m" + std::to_string(i) + std::string(30, 'x'), 1, i, false);
  ASSERT_EQ(l.Messages.size(), 100u);
  EXPECT_EQ(l.MessageInfo.front().Tag, 1);
  EXPECT_EQ(l.Count(), 202);  // the dropped message's rows stay until a rebuild

  l.SetBounds(0, 0, 400, 100);  // 50 bytes a row: every message on one row
  EXPECT_EQ(l.Count(), 100);
  EXPECT_EQ(l.RowTags.front(), 1);
  // The rebuild leaves the list scrolled to its end, with the newest message on the last visible
  // row.
  EXPECT_EQ(l.TopIndex, 100 - l.VisibleRows);

  // The messages were added without an indent, yet wrapping them again uses one: 4 + 11 = 15.
  l.SetBounds(0, 0, 120, 100);  // 15 bytes: re-wrapped with the indent
  EXPECT_EQ(l.Items[1], "    " + std::string(11, 'x'));
}

TEST(SelectTextPlusTest, ANarrowListTakesNoRows) {
  TQo_SelectTextPlus l;
  l.AddMessage(kSelectTextPlusZhong, 1, 1, true);  // never given bounds
  // 15 pixels hold a single byte, less than the character needs. The message is still kept, though
  // it gets no row.
  l.SetBounds(0, 0, 15, 100);
  l.AddMessage(kSelectTextPlusZhong, 1, 1, true);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Messages.size(), 2u);
}

class SelectTextPlusDrawTest : public testkit::WidgetFixture {};

TEST_F(SelectTextPlusDrawTest, AShortListStandsAtTheBottomUnlessTopAligned) {
  auto* window = new TQo_FixedForm();
  window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
  h.UI.Register(window);
  window->Show();
  auto* l = new TQo_SelectTextPlus(window);
  l->SetBounds(10, 10, 200, 100);  // five rows of 20
  for (const char* m : {"a", "b", "c"}) l->AddMessage(m, 1, 0, false);
  for (uint8_t top : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(top));
    l->TopAligned = top;
    h.Texts.clear();
    h.Frame();
    std::vector<int32_t> ys;
    for (const media::TTextOutCall& t : h.Texts) ys.push_back(t.Y);
    // Two of the five rows stay empty, so at the bottom the first text moves down by 2 x 20, from
    // 10 to 50.
    EXPECT_EQ(ys, top ? (std::vector<int32_t>{10, 30, 50}) : (std::vector<int32_t>{50, 70, 90}));
  }
  // Clicks pass through; cleared, the flag lets the left 50 pixels take them.
  EXPECT_FALSE(l->HitTest(20, 20));
  l->PixelHitTest = 0;
  // The list starts at x 10, so its left 50 pixels end at 59.
  EXPECT_TRUE(l->HitTest(59, 20));
  EXPECT_FALSE(l->HitTest(60, 20));
}

}  // namespace
}  // namespace widgets
