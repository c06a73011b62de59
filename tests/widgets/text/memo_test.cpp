/*
 * Drives the multi-line text widget through a simulated window, keyboard, wheel and clipboard,
 * then compares its text, wrapped lines, caret and drawn pixels with exact values. Wrapping tests
 * use a bare memo and AddLine, while editing, scrolling and drawing tests place a memo on the
 * fixture's form. Text separates paragraphs with a carriage return, whereas Lines holds the rows
 * after wrapping, so many checks compare the two views. Lengths and columns count bytes, which
 * makes a Chinese character count as two.
 */
#include "widgets/text/memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/clipboard.h"
#include "platform/devices/input.h"
#include "platform/system/locale.h"
#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;

const std::string kMemoZhong = "\xA4\xA4";  // the Big5 bytes of 中
const std::string kCR = "\r";

class MemoTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    platform::SetClipboard(&clipboard);
    // Under Traditional Chinese the two bytes of kMemoZhong count as one character, which the
    // wrapping and length tests depend on.
    platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
    window = new TQo_FixedForm();
    // With the form at 0, 0, a memo's bounds are also screen coordinates, as the pixel checks
    // need.
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
  }
  void TearDown() override {
    // The clipboard is a member of this fixture, so the platform must drop its pointer before the
    // fixture is destroyed.
    platform::SetClipboard(nullptr);
    platform::SetSystemLanguageOverride(std::nullopt);
    WidgetFixture::TearDown();
  }

  // 88 pixels wide: (88 - 8) div 8 = 10 bytes a line; rows of 20 pixels.
  TQo_Memo* AddMemo(int32_t Lines = 4) {
    auto* m = new TQo_Memo(window);
    m->SetBounds(10, 20, 88, Lines * 20);
    // Focus routes the harness's key and character events to this memo, so the newest one added
    // receives the typing.
    h.Device.SetFocus(m);
    return m;
  }
  void Type(const std::string& Bytes) {
    // Bytes go in one at a time, so a Chinese character arrives as two events. The cast keeps 0xA4
    // from turning negative where char is signed.
    for (char c : Bytes) h.Char(static_cast<uint8_t>(c));
  }

  platform::MemoryClipboard clipboard;
  TQo_FixedForm* window = nullptr;
};

TEST_F(MemoTest, WrapsWithoutSplittingCharactersOrAddingEmptyLines) {
  struct Case {
    const char* Name;
    std::string Paragraph;
    std::vector<std::string> Lines;
  };
  // With ten bytes a line, nine letters leave room for a lead byte but not its trail byte, so both
  // move down. Two letters and four characters make 2 + 8 = 10 and fit exactly.
  const std::vector<Case> cases = {
      {"lead byte at the wrap moves whole", "ABCDEFGHI" + kMemoZhong + "JKL", {"ABCDEFGHI", kMemoZhong + "JKL"}},
      {"trail byte at the wrap stays",
       "AB" + kMemoZhong + kMemoZhong + kMemoZhong + kMemoZhong + "C",
       {"AB" + kMemoZhong + kMemoZhong + kMemoZhong + kMemoZhong, "C"}},
      {"a full line before its return", "ABCDEFGHIJ", {"ABCDEFGHIJ"}},
      {"two paragraphs", "AB" + kCR + "CD", {"AB", "CD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TQo_Memo m;
    m.SetBounds(0, 0, 88, 80);
    ASSERT_EQ(m.CharsPerLine, 10);
    m.AddLine(c.Paragraph);
    EXPECT_EQ(m.Lines, c.Lines);
    EXPECT_EQ(m.LineCount, static_cast<int32_t>(c.Lines.size()));
  }
}

TEST_F(MemoTest, NarrowMemoBreaksOnlyAtReturns) {
  TQo_Memo m;
  m.SetBounds(0, 0, 20, 80);  // one byte a line: too narrow for a character
  ASSERT_EQ(m.CharsPerLine, 1);
  m.AddLine(kMemoZhong + "AB");
  // All four bytes stay on one row although CharsPerLine is 1, since wrapping there would have to
  // split the character.
  EXPECT_EQ(m.Lines, std::vector<std::string>{kMemoZhong + "AB"});
}

TEST_F(MemoTest, BackspaceJoinsParagraphsButOnlyMovesOverAWrap) {
  TQo_Memo* m = AddMemo();
  m->AddLine("ABCDEFGHIJKL");  // wraps into "ABCDEFGHIJ" and "KL"
  m->AddLine("XY");
  ASSERT_EQ(m->Lines, (std::vector<std::string>{"ABCDEFGHIJ", "KL", "XY"}));

  // At the start of the wrapped continuation: nothing deleted.
  h.KeyDown(platform::VK_DOWN);
  ASSERT_EQ(m->CaretLine, "KL");
  h.KeyDown(platform::VK_BACK);
  // A wrap has no byte in Text, so there is nothing to delete; the caret just moves to the end of
  // the row above.
  EXPECT_EQ(m->Text, "ABCDEFGHIJKL" + kCR + "XY" + kCR);
  EXPECT_EQ(m->CaretRow, 0);
  EXPECT_EQ(m->CaretCol, 10);

  // At the start of the second paragraph: the return goes.
  h.KeyDown(platform::VK_DOWN);
  h.KeyDown(platform::VK_DOWN);
  h.KeyDown(platform::VK_HOME);
  ASSERT_EQ(m->CaretLine, "XY");
  h.KeyDown(platform::VK_BACK);
  EXPECT_EQ(m->Text, "ABCDEFGHIJKLXY" + kCR);
  // Joining rewraps the whole paragraph. The closing return now yields an empty last row, which
  // the list built by AddLine did not have.
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"ABCDEFGHIJ", "KLXY", ""}));
  EXPECT_EQ(m->CaretRow, 1);
  EXPECT_EQ(m->CaretCol, 2);
}

TEST_F(MemoTest, TypingWrapsTheCaretAndReturnsSplitParagraphs) {
  TQo_Memo* m = AddMemo();
  Type("ABCDEFGHI");
  Type(kMemoZhong);
  // Nine letters leave one free byte, so the two-byte character starts a new row and takes the
  // caret with it.
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"ABCDEFGHI", kMemoZhong}));
  EXPECT_EQ(m->CaretRow, 1);
  EXPECT_EQ(m->CaretCol, 2);  // the length of the character just typed

  m->Clear(false);
  Type("AB");
  h.KeyDown(platform::VK_LEFT);
  h.KeyDown(platform::VK_RETURN);
  // A typed return only separates the two halves; unlike AddLine, it leaves none at the end of the
  // text.
  EXPECT_EQ(m->Text, "A" + kCR + "B");
  EXPECT_EQ(m->CaretRow, 1);
  EXPECT_EQ(m->CaretCol, 0);
  EXPECT_EQ(m->CaretLine, "B");
}

// Up and down never put the caret past the end of a line that ends in a
// lone lead byte.
TEST_F(MemoTest, UpAndDownKeepTheCaretInsideTheLine) {
  TQo_Memo* m = AddMemo();
  m->AddLine("A" + kMemoZhong);
  m->AddLine("\xBF");
  m->AddLine("ABCD");
  h.KeyDown(platform::VK_END);
  ASSERT_EQ(m->CaretCol, 3);
  h.KeyDown(platform::VK_DOWN);
  EXPECT_EQ(m->CaretLine, "\xBF");
  // Column 3 is cut to the one byte this row has.
  EXPECT_EQ(m->CaretCol, 1);
  h.KeyDown(platform::VK_UP);
  // The earlier column 3 is not remembered, so going back up keeps column 1.
  EXPECT_EQ(m->CaretCol, 1);
}

TEST_F(MemoTest, MaxLengthCountsTheCharacterBeingTyped) {
  struct Case {
    int32_t MaxLength;
    std::string Before, Typed;
    size_t Length;  // of the text afterwards
  };
  const std::vector<Case> cases = {
      {1, std::string(200, 'a'), "b", 201},           // 1 means no limit
      {152, std::string(151, 'a'), "b", 152},         // the last byte fits
      {152, std::string(152, 'a'), "b", 152},         // full
      {152, std::string(151, 'a'), kMemoZhong, 151},  // two bytes would pass it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.MaxLength << " after " << c.Before.size());
    TQo_Memo* m = AddMemo();
    m->MaxLength = c.MaxLength;
    Type(c.Before);
    Type(c.Typed);
    // In the last case 151 + 2 = 153 exceeds 152. The lead byte alone would fit, so the length
    // staying at 151 shows that no half character is stored.
    EXPECT_EQ(m->Text.size(), c.Length);
    delete m;
  }
}

TEST_F(MemoTest, CtrlVChangesNothing) {
  TQo_Memo* m = AddMemo();
  // Filled beforehand so that a paste would show up in Text.
  clipboard.SetUtf8("pasted");
  Type("AB");
  h.KeyDown(86, platform::kCtrlDown);
  EXPECT_EQ(m->Text, "AB");
}

TEST_F(MemoTest, WheelDownStopsOneStepEarlyThenReportsTheEnd) {
  TQo_Memo* m = AddMemo(3);
  for (int i = 0; i < 6; ++i) m->AddLine("line" + std::to_string(i));
  int ends = 0;
  m->OnScrollEnd = [&](TQo_GrBasic& sender) {
    EXPECT_EQ(&sender, m);
    ++ends;
  };
  std::vector<int32_t> tops;
  for (int i = 0; i < 4; ++i) {
    h.Wheel(false);
    tops.push_back(m->TopLine);
  }
  // Six lines in three rows: the last full page would start at 3.
  EXPECT_EQ(tops, (std::vector<int32_t>{1, 2, 2, 2}));
  // The two notches that leave TopLine at 2 account for the two reports.
  EXPECT_EQ(ends, 2);
}

TEST_F(MemoTest, EmoticonDrawsOverTwoBlanksAndAnimatesEverySevenPaints) {
  constexpr uint16_t kFrame0 = Rgb565(31, 0, 0), kFrame1 = Rgb565(0, 63, 0);
  // Two 16 x 16 animation frames stacked vertically, red above green, so one pixel tells which is
  // showing.
  testkit::SyntheticPicture icon{16, 32, {}};
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 16; ++x) icon.Pixels.push_back(y < 16 ? kFrame0 : kFrame1);
  h.AddPicture("icon_expre_13", icon);
  TQo_Memo* m = AddMemo();
  m->ReadOnly = 1;
  m->AddLine("a:)b");
  std::vector<uint16_t> seen;
  for (int i = 0; i < 15; ++i) {
    // Emptied before each paint so the count below covers a single frame.
    h.Texts.clear();
    h.Frame();
    // Byte 1 of the line: x = 10 + 8, the icon's 16 x 16 cell.
    seen.push_back(h.Main.At(18, 20));
    // The cell spans x 18 to 33 and y 20 to 35; this is its far corner, and x = 34 lies just
    // outside.
    EXPECT_EQ(h.Main.At(33, 35), seen.back());
    EXPECT_NE(h.Main.At(34, 20), seen.back());
    ASSERT_EQ(h.Texts.size(), 1u);
    EXPECT_EQ(h.Texts[0].Text, "a  b");
  }
  // The seventh paint already shows the second frame, so the first run is 6 long, the next a full
  // 7, and the last 2 of the 15 paints show the return to the first frame.
  std::vector<uint16_t> expected(6, kFrame0);
  expected.insert(expected.end(), 7, kFrame1);
  expected.insert(expected.end(), 2, kFrame0);
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace widgets
