/*
 * Checks the message panel from the inside out: first the markup parser as a plain function, then
 * the line wrapping on a panel that is on no screen, then a registered panel driven frame by
 * frame. ShowText ties these together: it strips the markup into a table of ranges, wraps the
 * remaining text into Lines and restarts the growth, and the text is drawn once the panel has its
 * full size. Time moves only through the fixture's clock, so the sizes, positions and time-outs
 * can be given to the millisecond.
 */
#include "widgets/boxes/message_panel.h"
#include "testkit/heard_sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "message_box_fixture.h"
#include "widgets/input_device.h"
#include "widgets/text/message_markup.h"

namespace widgets {
namespace {

using widgets_test::MessageBoxTest;

// ---- markup

struct MarkupCase {
  const char* Name;
  std::string Text;
  // The pairs below give byte positions in this stripped text, counted from 1 with the end one
  // past the last byte: "abc" in "abcdef" is 1 to 4.
  std::string Stripped;
  // Kind, TagLen, StartPos, EndPos of each kept pair.
  std::vector<std::array<int32_t, 4>> Pairs;
};

TEST(MessageMarkup, ParsesTagsPositionsAndInsertions) {
  // Eleven pairs, one more than the table keeps; the eleventh stays in the text with its tags.
  const std::string many = [] {
    std::string s;
    for (int i = 0; i < 11; ++i) s += "#Ba/#B";
    return s;
  }();
  const std::string far(300, '.');
  // A face tag's Kind is 7 plus the face, so face 12 gives 19. TagLen covers the whole opening
  // tag: 4 for "#F12", and 2 + 7 = 9 for a sound. Inserted text shifts what follows:
  // "x#Nhi/#Ny#Rz/#R" becomes "xBobhiyz", where "hi" starts at 5 and "z" at 8.
  const std::vector<MarkupCase> cases = {
      {"red range", "#Rabc/#Rdef", "abcdef", {{2, 2, 1, 4}}},
      {"lower-case letter", "#rabc/#rdef", "abcdef", {{2, 2, 1, 4}}},
      {"closing letter of the other case is no tag", "#Rabc/#rdef", "#Rabc/#rdef", {}},
      {"unclosed tag is no tag", "x#Rabc", "x#Rabc", {}},
      {"unknown letter is no tag", "#Xab/#X", "#Xab/#X", {}},
      {"face tag with letters is face 1", "#Fabc/#F", "abc", {{8, 2, 1, 4}}},
      {"face 12", "#F12abc/#F", "abc", {{19, 4, 1, 4}}},
      {"face 5", "#F5abc/#F", "abc", {{12, 3, 1, 4}}},
      {"face 1 followed by a letter", "#F1xab/#F", "xab", {{8, 3, 1, 4}}},
      {"face 17 is face 1 and a 7", "#F17a/#F", "7a", {{8, 3, 1, 3}}},
      {"nested pairs", "#R#Babc/#B/#R!", "abc!", {{2, 2, 1, 4}, {1, 2, 1, 4}}},
      {"more than ten pairs",
       many,
       "aaaaaaaaaa#Ba/#B",
       {{1, 2, 1, 2},
        {1, 2, 2, 3},
        {1, 2, 3, 4},
        {1, 2, 4, 5},
        {1, 2, 5, 6},
        {1, 2, 6, 7},
        {1, 2, 7, 8},
        {1, 2, 8, 9},
        {1, 2, 9, 10},
        {1, 2, 10, 11}}},
      {"sound name is the seven bytes after the letter", "#Swav0151hi/#S", "hi", {{3, 9, 1, 3}}},
      {"sound tag cut short is no tag", "#Sab/#S", "#Sab/#S", {}},
      {"player name moves later ranges", "x#Nhi/#Ny#Rz/#R", "xBobhiyz", {{5, 2, 5, 7}, {2, 2, 8, 9}}},
      {"a range around an insertion grows", "a#Rb#Nc/#Nd/#Re", "abBobcde", {{2, 2, 2, 8}, {5, 2, 6, 7}}},
      {"forced line break", "#Ex/#Ey", "\rxy", {{6, 2, 2, 3}}},
      {"organisation name", "#Gx/#G", "Lionsx", {{7, 2, 6, 7}}},
      {"positions past 255 bytes", far + "#Rab/#R", far + "ab", {{2, 2, 301, 303}}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMarkupTable m;
    EXPECT_EQ(ParseMarkup(c.Text, m, {"Bob", "Lions"}), c.Stripped);
    // Runs over the whole table, not just the expected pairs, so a slot filled by mistake shows up
    // as well.
    for (size_t i = 0; i < m.size(); ++i) {
      if (i >= c.Pairs.size()) {
        EXPECT_EQ(m[i].Kind, mkNone) << "slot " << i;
        continue;
      }
      EXPECT_EQ(m[i].Kind, c.Pairs[i][0]) << "slot " << i;
      EXPECT_EQ(m[i].TagLen, c.Pairs[i][1]) << "slot " << i;
      EXPECT_EQ(m[i].StartPos, c.Pairs[i][2]) << "slot " << i;
      EXPECT_EQ(m[i].EndPos, c.Pairs[i][3]) << "slot " << i;
      EXPECT_EQ(m[i].EndLen, 3);
    }
  }
}

TEST(MessageMarkup, NoOrganisationReplacesTheWholeText) {
  TMarkupTable m;
  // With an empty organisation name, a G tag throws away the rest of the text and also the red
  // pair that was found before it.
  EXPECT_EQ(ParseMarkup("#Rab/#R held by #G/#G", m, {"Bob", ""}), base::Big5Text("目前無組織佔領此城"));
  EXPECT_EQ(m[0].Kind, mkNone);
}

TEST(MessageMarkup, OutsideValuesCannotOpenTagsOrBreakLines) {
  const std::string hash = base::Big5Text("＃");
  const std::string big5 = base::Big5Text("中文");
  // The '#' turns into its full-width Big5 form, which still reads as a hash but opens no tag.
  EXPECT_EQ(EscapeMarkup("#R/#S"), hash + "R/" + hash + "S");
  EXPECT_EQ(EscapeMarkup("a\rb\x7F"), "a b ");
  EXPECT_EQ(EscapeMarkup(big5 + "\xA4"), big5);   // dangling lead byte
  EXPECT_EQ(EscapeMarkup("\xA4#x"), hash + "x");  // a lead byte cannot take '#' as its trail

  // A crafted name in a template: the template's own tags still work, the
  // name's do not.
  const std::string name = "#Sxxxxxxx/#S#Gz/#G\r";
  TMarkupTable m;
  const std::string shown = ParseMarkup("#R" + EscapeMarkup(name) + "/#R", m, {"", ""});
  EXPECT_EQ(m[0].Kind, mkRed);
  EXPECT_EQ(m[1].Kind, mkNone);
  EXPECT_EQ(shown.find('\r'), std::string::npos);

  // The name the N tag inserts is escaped as well.
  const std::string named = ParseMarkup("#N/#N", m, {"a\rb", ""});
  EXPECT_EQ(named, "a b");
}

TEST(MessageMarkup, SoundNamesArePlainAndShort) {
  // A sound tag takes whatever seven bytes follow its letter, so the name has to be checked before
  // it becomes part of a file path. Dots, separators, colons and blanks are refused, and so are
  // the empty name and one of eleven characters.
  for (const char* ok : {"wav0151", "a", "Sound_1"}) EXPECT_TRUE(PlainSoundName(ok)) << ok;
  for (const char* bad : {"", "..\\..\\x", "a/b", "a.wav", "c:x", "12345678901", "a b"})
    EXPECT_FALSE(PlainSoundName(bad)) << bad;
}

// ---- wrapping

struct WrapCase {
  const char* Name;
  std::string Text;
  uint8_t Indent;
  std::vector<std::string> Lines;
};

TEST(MessagePanelLayout, WrapsByByteColumnsWithoutSplittingCharacters) {
  const std::string zhong = "\xA4\xA4";
  // A line holds 40 bytes, and a blank at the cut stays on the line it ends. The indent is four
  // blanks, put before a line made by wrapping but not before one made by a carriage return, so
  // "Z" starts at the left.
  const std::vector<WrapCase> cases = {
      {"no blanks", std::string(50, 'x'), 0, {std::string(40, 'x'), std::string(10, 'x')}},
      {"blank before the cut",
       std::string(35, 'a') + " " + std::string(14, 'b'),
       0,
       {std::string(35, 'a') + " ", std::string(14, 'b')}},
      {"lead byte at byte 40 moves on", std::string(39, 'a') + zhong + "bc", 0, {std::string(39, 'a'), zhong + "bc"}},
      {"character ending at byte 40 stays",
       std::string(38, 'a') + zhong + "bc",
       0,
       {std::string(38, 'a') + zhong, "bc"}},
      {"carriage return", "AB\rCD", 0, {"AB", "CD"}},
      {"no indent after a carriage return", "AB\rCD", 1, {"AB", "CD"}},
      {"indented continuation", std::string(45, 'a'), 1, {std::string(40, 'a'), "    aaaaa"}},
      {"carriage return beyond the width indents",
       std::string(45, 'a') + "\rZ",
       1,
       {std::string(40, 'a'), "    aaaaa", "Z"}},
      {"trailing carriage return", "AB\r", 0, {"AB"}},
      {"text ending in a lead byte", std::string(40, 'a') + "\xA4", 0, {std::string(40, 'a'), "\xA4"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQo_ShortMsgPanel p;
    p.LayoutText(c.Text, c.Indent);
    EXPECT_EQ(p.Lines, c.Lines);
  }
}

TEST(MessagePanelLayout, EmptyTextKeepsTheLinesAndSizeFollowsTheLines) {
  TQo_ShortMsgPanel p;
  p.LayoutText("0123456789", 0);
  // Ten bytes of 8 px plus 20 px of margin make 100.
  EXPECT_EQ(p.FullWidth, 100);
  EXPECT_EQ(p.FullHeight, 38);
  EXPECT_EQ(p.WidthStep, 26);
  EXPECT_EQ(p.HeightStep, 5);
  // 7 is a width no layout here gives, so finding it again shows that an empty text leaves the
  // size alone as well as the lines.
  p.FullWidth = 7;
  p.LayoutText("", 0);
  EXPECT_EQ(p.Lines, std::vector<std::string>{"0123456789"});
  EXPECT_EQ(p.FullWidth, 7);
}

// ---- a panel on the screen

class MessagePanelTest : public MessageBoxTest {
 protected:
  TQo_ShortMsgPanel* AddPanel() {
    auto* p = new TQo_ShortMsgPanel();
    // The 40 is the home row, on which the Y values expected below rest.
    p->SetPicture("none", 0, 40, 10, 10, 0, 0, 0, 0, 0);
    h.UI.Register(p);
    return p;
  }
  struct Step {
    uint32_t After;
    int32_t X, Y, W, H;
    uint8_t TextShown, Visible;
  };
  // Runs one frame per step, with After counted from the step before. Once the panel is hidden its
  // geometry is not compared, so a hidden step can leave those fields at 0.
  void ExpectSteps(TQo_ShortMsgPanel& p, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      FrameAfter(s.After);
      SCOPED_TRACE("step " + std::to_string(i) + " at " + std::to_string(widgets::FrameTime()));
      EXPECT_EQ(p.Visible, s.Visible);
      if (!s.Visible) continue;
      EXPECT_EQ(p.X, s.X);
      EXPECT_EQ(p.Y, s.Y);
      EXPECT_EQ(p.W, s.W);
      EXPECT_EQ(p.H, s.H);
      EXPECT_EQ(p.TextShown, s.TextShown);
    }
  }
};

// The clock starts at 1000, so the second frame is at 1060 and the time-out falls at 1060 + 2000 =
// 3060, the fifth step. That frame still shows the full size; shrinking is first seen one frame
// later. Bar and panel share the centre column: 190 + 20 / 2 = 150 + 100 / 2 = 200.
TEST_F(MessagePanelTest, GrowsOpensWaitsForTheTimeOutAndShrinks) {
  TQo_ShortMsgPanel* p = AddPanel();
  p->ShowText("0123456789", 2000, 0, 0);  // full 100 x 38 at (150, 40)
  // A bar, the full width, the full size with the text; the time-out counts
  // from the frame that finished growing (the second), then the height
  // collapses, then the width, then the panel is gone.
  ExpectSteps(*p, {{30, 190, 56, 20, 6, 0, 1},
                   {30, 150, 56, 100, 6, 0, 1},
                   {30, 150, 40, 100, 38, 1, 1},
                   {1969, 150, 40, 100, 38, 1, 1},
                   {1, 150, 40, 100, 38, 1, 1},
                   {30, 150, 48, 100, 21, 0, 1},
                   {30, 190, 56, 20, 6, 0, 1},
                   {30, 0, 0, 0, 0, 0, 0}});
  EXPECT_TRUE(p->Lines.empty());
}

// The organisation markup names the castle's holder as the siege last told.
TEST_F(MessagePanelTest, OrganisationMarkupNamesTheCastleHolder) {
  TQo_ShortMsgPanel* p = AddPanel();
  p->ShowText("#G/#G", 0, 0, 0);
  EXPECT_EQ(p->Lines, std::vector<std::string>{"Lions"});
}

TEST_F(MessagePanelTest, TimesCarryAcrossTheClockWrap) {
  // The tick starts 64 ms before it wraps to 0, so the stamp lies before the wrap and the time-out
  // after it. Just the unsigned difference, now minus stamp, gives the right age there. The frame
  // time is set along with the tick, or the first frame would see a huge jump.
  clock.SetTick(0xFFFFFFC0u);
  widgets::SetFrameTime(clock.TickCount());
  TQo_ShortMsgPanel* p = AddPanel();
  p->ShowText("wrap", 100, 0, 0);
  FramesFor(90);  // finished growing at 0xFFFFFFFC
  ASSERT_EQ(p->TextShown, 1);
  FrameAfter(69);  // at 95 past the wrap, 99 after the stamp
  EXPECT_EQ(p->Opening, 1);
  FrameAfter(1);
  EXPECT_EQ(p->Opening, 0);
}

TEST_F(MessagePanelTest, ShowingAgainStartsOverAndAClickCloses) {
  TQo_ShortMsgPanel* p = AddPanel();
  int closed = 0;
  p->ShowTextThen(
      "first", 0, [&] { ++closed; }, 0, 0);
  FramesFor(90);
  ASSERT_EQ(p->TextShown, 1);
  // Shown again while still open, the panel has to drop its size and its visible text at once, not
  // carry on from the first showing. The callback given with the first text has run exactly once
  // by the end.
  p->ShowText("second text", 0, 0, 0);
  EXPECT_EQ(p->StepW, 0);
  EXPECT_EQ(p->TextShown, 0);
  FramesFor(90);
  EXPECT_EQ(p->Lines, std::vector<std::string>{"second text"});
  h.ClickAt(p->X + 5, p->Y + 5);
  FramesFor(120);
  EXPECT_EQ(p->Visible, 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(MessagePanelTest, ModalPanelTakesHoverAndFocusUntilClosed) {
  TQo_ShortMsgPanel* p = AddPanel();
  p->ShowText("modal", 0, 1, 0);
  h.Move(5, 230);  // far from the panel
  FrameAfter(30);
  EXPECT_EQ(h.UI.ModalPanel, p);
  EXPECT_EQ(h.Device.FStopObject, p);
  EXPECT_EQ(h.Device.FFocusedObject, p);
  // CloseText takes effect at once, without the shrinking frames that a click or a time-out goes
  // through.
  p->CloseText();
  EXPECT_EQ(h.UI.ModalPanel, nullptr);
  EXPECT_EQ(p->Visible, 0);
}

TEST_F(MessagePanelTest, GivesTheFocusBackOnlyToAWidgetStillRegistered) {
  auto* window = new TQo_panel();
  auto* field = new TQo_panel(window);
  h.UI.Register(window);
  TQo_ShortMsgPanel* p = AddPanel();

  h.Device.FFocusedObject = field;
  p->ShowText("one", 0, 0, 0);
  EXPECT_EQ(h.Device.FFocusedObject, p);
  p->CloseText();
  EXPECT_EQ(h.Device.FFocusedObject, field);

  p->ShowText("two", 0, 0, 0);
  // The panel still remembers field, a child of the window, as the widget to give the focus back
  // to. Deleting the window frees it too, so CloseText must find out whether it is still
  // registered without reading through the old pointer, and otherwise leave the focus null.
  h.UI.Unregister(window);
  delete window;
  p->CloseText();
  EXPECT_EQ(h.Device.FFocusedObject, nullptr);
  h.KeyDown(65);  // would reach the freed widget
}

TEST_F(MessagePanelTest, KeepsBelowTheTopLimit) {
  TQo_ShortMsgPanel* p = AddPanel();
  p->SetPicture("none", 0, 4, 10, 10, 0, 0, 0, 0, 0);
  p->ShowText("top", 0, 0, 0);
  FrameAfter(30);
  EXPECT_EQ(p->HomeY, 10);
  // The limit is applied again in later frames, so a fight that starts while the panel is open
  // pushes it from 10 down to 40.
  talk.Fight = true;
  FrameAfter(30);
  EXPECT_EQ(p->HomeY, 40);
  EXPECT_EQ(p->Y, 40);
}

TEST_F(MessagePanelTest, WritesCentredLinesInSegmentsByTheirMarkup) {
  TQo_ShortMsgPanel* p = AddPanel();
  // "ab" / "cdef": the forced break shifts the red range onto the second line.
  p->ShowText("ab#E/#Ecd#Ref/#R", 0, 0, 0);
  FramesFor(60);
  EXPECT_TRUE(TakeTexts().empty());  // no text while growing
  FrameAfter(30);
  const std::vector<media::TTextOutCall> t = TakeTexts();
  ASSERT_EQ(t.size(), 3u);
  // Full width 52 at home X 174; line 0 centred at 192, line 1 at 184.
  const struct {
    std::string Text;
    int32_t X, Y;
    TColor Colour;
  } want[] = {{"ab", 193, 42, 0xFFFF}, {"cd", 185, 60, 0xFFFF}, {"ef", 201, 60, 255}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].Text, want[i].Text);
    EXPECT_EQ(t[i].X, want[i].X);
    EXPECT_EQ(t[i].Y, want[i].Y);
    EXPECT_EQ(t[i].TextColor, want[i].Colour);
    EXPECT_EQ(t[i].Effect, 2);
    EXPECT_EQ(t[i].LineHeight, 20);
  }
}

TEST_F(MessagePanelTest, FaceTagsSetTheFaceWhenTheTextShows) {
  TQo_ShortMsgPanel* p = AddPanel();
  // The text holds two face tags, 12 and then 1; the first one sets the face, in the frame where
  // the text appears.
  p->ShowText("#F12hi/#F #Fyo/#F", 0, 0, 0);
  FramesFor(60);
  EXPECT_EQ(p->Face, 0);
  FrameAfter(30);
  EXPECT_EQ(p->Face, 12);
}

TEST_F(MessagePanelTest, PlaysThePlainSoundOfAMarkedTextOnce) {
  testkit::HeardSounds sounds({"sound\\wav0151.wav"});
  TQo_ShortMsgPanel* p = AddPanel();
  p->ShowText("#Swav0151hello/#S", 0, 0, 0);
  FramesFor(150);
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\wav0151.wav"});
  EXPECT_EQ(p->Lines, std::vector<std::string>{"hello"});

  // The seven bytes after the letter are a path here, not a plain name. The tag is still taken out
  // of the text, but no sound is played.
  p->ShowText("#S..\\..\\xhello/#S", 0, 0, 0);
  FramesFor(150);
  EXPECT_TRUE(sounds.Heard().empty());
  EXPECT_EQ(p->Lines, std::vector<std::string>{"hello"});
}

TEST_F(MessagePanelTest, DrawsShadeAndEmoticonsInPlaceOfTheirCodes) {
  const uint16_t first = testkit::Rgb565(31, 0, 0), second = testkit::Rgb565(0, 63, 0);
  std::vector<uint16_t> px(16 * 32, first);
  // The picture holds two 16 x 16 frames, one above the other; this fills the lower one.
  std::fill(px.begin() + 16 * 16, px.end(), second);
  h.AddPicture("icon_expre_13", {16, 32, px});
  h.Background = 0x0841;
  TQo_ShortMsgPanel* p = AddPanel();
  p->ShowText("hi:)", 0, 0, 0);  // 52 x 38 at (174, 40)
  FramesFor(90);
  const std::vector<media::TTextOutCall> t = TakeTexts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Text, "hi  ");
  // The shade: 0xD4703E at level 150 over the background, 4 px inside.
  uint16_t shade = 0x0841;
  // The expected shade comes from running the same blend on a single background pixel, so it
  // follows the blend's own rounding.
  media::FillRectAlpha16(1, 1, &shade, 2, 0, 0, 1, 1, media::ColorToARGB(150, 0xD4703E), false);
  EXPECT_EQ(h.Main.At(174 + 3, 40 + 20), 0x0841);
  EXPECT_EQ(h.Main.At(174 + 4, 40 + 20), shade);
  EXPECT_EQ(h.Main.At(174 + 47, 40 + 33), shade);
  EXPECT_EQ(h.Main.At(174 + 48, 40 + 33), 0x0841);
  // Emoticon 13 at X0 + 2 * 8 - 3 (X0 184), frame 0 until the seventh paint.
  const int32_t ix = 184 + 13, iy = 42;
  EXPECT_EQ(h.Main.At(ix, iy), first);
  EXPECT_EQ(h.Main.At(ix + 15, iy + 15), first);
  EXPECT_EQ(h.Main.At(ix + 16, iy + 15), shade);
  FramesFor(120);  // paints 4 to 7
  EXPECT_EQ(h.Main.At(ix, iy), second);
}

TEST_F(MessagePanelTest, EmoticonsAreNotFoundInsideDoubleByteCharacters) {
  TQo_ShortMsgPanel* p = AddPanel();
  // A Big5 character whose trail byte is 'X' followed by 'D' is no "XD".
  p->ShowText(
      "\xA4X"
      "D",
      0, 0, 0);
  FramesFor(90);
  const std::vector<media::TTextOutCall> t = TakeTexts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Text, "\xA4XD");
}

}  // namespace
}  // namespace widgets
