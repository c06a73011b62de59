// The speech bubble: its size and lines from the text (a table), and the
// bubble as the frame draws it over a player, pixel for pixel against golden
// images, with its emote icons, its five seconds and the word list.
#include "player/speech/speech_bubble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "platform/system/locale.h"
#include "player/base_player.h"
#include "seams/fight.h"
#include "seams/shell.h"
#include "testkit/bmp_writer.h"
#include "testkit/effect_pictures.h"
#include "testkit/golden_image.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"
#include "tests/media/text/text_canvas.h"

namespace player {
namespace {

// The lengths sit on both sides of the limits at 10 and 20 bytes, and on 40 and 45. Kind is the
// extra width, 8 pixels for each byte past 10 and at most 80: 11 bytes give 8, 20 give 80. Arg is
// the 23 pixels that each line after the first adds.
TEST(BubbleSize, GrowsWithTheTextUpToThreeLines) {
  struct Case {
    size_t len;
    uint16_t kind, arg;
    int32_t lines;
  };
  const Case cases[] = {{0, 0, 0, 1},    {9, 0, 0, 1},    {10, 0, 0, 1},   {11, 8, 0, 1},  {20, 80, 0, 1},
                        {21, 80, 23, 2}, {40, 80, 23, 2}, {45, 80, 46, 3}, {60, 80, 46, 3}};
  for (const Case& c : cases) {
    const TBubbleSize s = BubbleSizeOf(c.len);
    EXPECT_EQ(s.Kind, c.kind) << c.len;
    EXPECT_EQ(s.Arg, c.arg) << c.len;
    EXPECT_EQ(s.Lines, c.lines) << c.len;
  }
}

// Columns count from 1, and a code leaves two blanks in the text, so ":):)" becomes four blanks
// with icon 13 at columns 1 and 3. The line count is an input here: 70 bytes with four lines asked
// for still stop after 60, which leaves the fourth line empty.
TEST(BubbleLines, WrapAtTwentyColumnsKeepingCharactersAndCodesWhole) {
  const std::string xu = base::Big5Text("許");
  struct Case {
    std::string text;
    int32_t lines;
    std::vector<std::string> wrapped;
    std::vector<std::vector<int32_t>> icons;  // (number, column) pairs per line
  };
  const Case cases[] = {
      {"ABCDEFGHIJ", 1, {"ABCDEFGHIJ"}, {{}}},
      {":):)", 1, {"    "}, {{13, 1, 13, 3}}},
      // A double-byte character that would start on column 20 opens the next line.
      {std::string(19, 'a') + xu + "b", 2, {std::string(19, 'a'), xu + "b"}, {{}, {}}},
      // An emote code on column 20 stays there.
      {std::string(19, 'a') + ":)" + "c", 2, {std::string(19, 'a') + "  ", "c"}, {{13, 20}, {}}},
      // Past 60 bytes nothing more is shown.
      {std::string(70, 'q'),
       4,
       {std::string(20, 'q'), std::string(20, 'q'), std::string(20, 'q'), ""},
       {{}, {}, {}, {}}},
  };
  for (const Case& c : cases) {
    const std::vector<TBubbleLine> lines = WrapBubbleText(c.text, c.lines);
    // A wrong count must stop the test here, since the loop below indexes wrapped and icons by
    // line number.
    ASSERT_EQ(lines.size(), c.wrapped.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(lines[k].Text, c.wrapped[k]) << c.text << " line " << k;
      // Flattened to number, column, number, column, so one comparison covers the values, their
      // order and how many there are.
      std::vector<int32_t> icons;
      for (const TBubbleLine::Icon& i : lines[k].Icons) icons.insert(icons.end(), {i.Number, i.Column});
      EXPECT_EQ(icons, c.icons[k]) << c.text << " line " << k;
    }
  }
  // A whole code gives its icon number; a lone colon, only the start of the smile code, gives 0.
  EXPECT_EQ(EmoteAt("@#"), 30);
  EXPECT_EQ(EmoteAt(":"), 0);
}

// Refuses a text with "BAD" anywhere in it, so a test picks the outcome through the words it says.
class WordList final : public seams::MainForm {
 public:
  bool PassesWordList(std::string_view big5) override { return big5.find("BAD") == std::string_view::npos; }
};

// On is read at each call, so a test can start a fight between two texts.
class FightState final : public seams::Fight {
 public:
  bool InFight() override { return On; }
  bool On = false;
};

// The skin in recognisable parts: corners, edges, a striped middle (so its
// cut shows) and the tail's box.
std::vector<uint8_t> SkinBmp() {
  testkit::BmpImage image{324, 185, std::vector<testkit::BmpColor>(324 * 185, {0, 255, 0})};
  for (int32_t y = 0; y < 185; ++y)
    for (int32_t x = 0; x < 324; ++x) {
      testkit::BmpColor c{0, 255, 0};  // the key outside the parts
      // The body takes the top 168 rows, with borders 15 pixels wide at the sides and 10 high at
      // top and bottom. Rows 168 to 184 are left for the tail.
      const bool left = x < 15, right = x >= 309, top = y < 10, bottom = y >= 158 && y < 168;
      if (y < 168) {
        if ((left || right) && (top || bottom))
          c = {200, 40, 40};
        else if (top || bottom)
          c = {40, 40, 200};
        else if (left || right)
          c = {40, 160, 40};
        else
          c = (x / 10) % 2 ? testkit::BmpColor{240, 240, 220} : testkit::BmpColor{220, 220, 240};
      } else if (x >= 188 && x < 233) {
        // The tail's box is 45 pixels wide and 17 high; the rest of its rows keep the key colour.
        c = {230, 150, 30};
      }
      image.Pixels[static_cast<size_t>(y * 324 + x)] = c;
    }
  return testkit::WriteBmp(image);
}

// Keeps two records of a frame: the pixels in canvas_ and the text calls in texts_. A test calls
// Say and then Draw, because the drawing also ends an expired bubble and steps the icons; moving
// the clock alone changes nothing on the canvas.
class BubbleTest : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 800, kH = 600;
  static constexpr int32_t kCropX = 290, kCropY = 220, kCropW = 250, kCropH = 130;

  BubbleTest() {
    std::vector<testkit::ArchiveMember> members;
    members.emplace_back("Bubble_Form.bmp", SkinBmp());
    // Each icon is a strip of two 16 by 16 frames made from its own number, so CellPixel(13, 1)
    // tells both the icon and the frame.
    for (int32_t n = 1; n <= 30; ++n)
      members.emplace_back("icon_expre_" + std::to_string(n) + ".bmp", testkit::StripBmp(n, 16, 16, 2));
    roots_.Write("pic\\bubble.Bmg", testkit::WritePictureArchive(members));
    // The archive must be written and registered before the LoadPicture calls, which ask for its
    // members by bare name.
    media::RegisterArchive(db_.Archives, roots_.Files(), "pic\\bubble.Bmg");
    media::LoadPicture(db_, "Bubble_Form", 0, 0, 1);
    for (int32_t n = 1; n <= 30; ++n) media::LoadPicture(db_, "icon_expre_" + std::to_string(n), 0, 0, 1);
    db_.SetBackBuffer(canvas_.data());
    // The pitch is in bytes, two for each 16-bit pixel. Both targets are the same canvas, so the
    // tests find a pixel whichever one it was drawn through.
    db_.SetDXDraw({canvas_.data(), kW, kH, kW * 2, {}});
    media::SetTextOutHook([this](const media::TTextOutCall& call) { texts_.push_back(call); });
    speaker_ = std::make_unique<TBasePlayer>(5, &db_);
    speaker_->Id = 5000;
    speaker_->ScreenX = 400;
    // The last line of text stands at this y, and earlier lines stack upwards from it.
    speaker_->BubbleY = 300;
  }
  // The hook captures this fixture. Left in place, the next text drawn would write into a
  // destroyed texts_.
  ~BubbleTest() override { media::SetTextOutHook({}); }

  void Say(const std::string& text) { speaker_->SetBubbleText(text, 0); }
  // Starts from a black canvas and an empty call list, so the checks see one frame only.
  void Draw() {
    std::fill(canvas_.begin(), canvas_.end(), uint16_t{0});
    texts_.clear();
    speaker_->DrawBubble();
  }
  // Returns an empty string when the crop matches the golden image, which is why callers compare
  // with "".
  std::string Golden(const char* name) {
    std::vector<uint16_t> crop(static_cast<size_t>(kCropW * kCropH));
    for (int32_t y = 0; y < kCropH; ++y)
      for (int32_t x = 0; x < kCropW; ++x)
        crop[static_cast<size_t>(y * kCropW + x)] = canvas_[static_cast<size_t>((kCropY + y) * kW + kCropX + x)];
    return testkit::CompareWithGolden(name, crop.data(), kCropW, kCropH);
  }
  bool Blank() const {
    for (uint16_t v : canvas_)
      if (v != 0) return false;
    return true;
  }
  // Where each line went: "x,y:text".
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const media::TTextOutCall& t : texts_)
      out.push_back(std::to_string(t.X) + "," + std::to_string(t.Y) + ":" + t.Text);
    return out;
  }

  // Members are destroyed in reverse order, so the speaker goes before the picture database it
  // points to, and the scoped clock and services go before the objects they refer to.
  platform::TestClock clock_{100000};
  platform::ScopedClock scopedClock_{clock_};
  testkit::TempRoots roots_;
  media::TQo_CachePicDB db_{roots_.Files(), media::FullMemory};
  std::vector<uint16_t> canvas_ = std::vector<uint16_t>(static_cast<size_t>(kW * kH), 0);
  std::vector<media::TTextOutCall> texts_;
  WordList words_;
  FightState fight_;
  base::ScopedService<seams::MainForm> wordScope_{words_};
  base::ScopedService<seams::Fight> fightScope_{fight_};
  std::unique_ptr<TBasePlayer> speaker_;
};

// The text starts at 400 - (40 + Kind / 2) + 15: 375 for Kind 0 and 371 for Kind 8. The bubble
// widens evenly on both sides, so eight more pixels move the left edge by four.
TEST_F(BubbleTest, TenBytesUseTheBasicBubbleAndElevenWidenItByEightPixels) {
  Say("ABCDEFGHIJ");
  Draw();
  EXPECT_EQ(speaker_->BubbleKind, 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"375,300:ABCDEFGHIJ"});
  EXPECT_EQ(Golden("bubble_10_bytes"), "");
  Say("ABCDEFGHIJK");
  Draw();
  EXPECT_EQ(speaker_->BubbleKind, 8);
  EXPECT_EQ(Lines(), std::vector<std::string>{"371,300:ABCDEFGHIJK"});
  EXPECT_EQ(Golden("bubble_11_bytes"), "");
}

TEST_F(BubbleTest, FortyFiveBytesMakeThreeLinesInABubbleOfTheFullWidth) {
  Say(std::string(20, 'a') + std::string(20, 'b') + std::string(5, 'c'));
  Draw();
  EXPECT_EQ(speaker_->BubbleKind, 80);
  EXPECT_EQ(speaker_->BubbleArg, 46);
  // Half of the full width, 80, to the left of the speaker, then 15 pixels of border: 335, the x
  // of all three lines.
  EXPECT_EQ(speaker_->BubbleValue, 400 - 80 + 15);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"335,254:" + std::string(20, 'a'), "335,277:" + std::string(20, 'b'),
                                               "335,300:ccccc"}));
  EXPECT_EQ(Golden("bubble_45_bytes"), "");
}

TEST_F(BubbleTest, TheSmileCodeTwiceShowsTwoIconsThatBlinkEverySeventhFrame) {
  Say(":):)");
  Draw();
  EXPECT_EQ(Lines(), std::vector<std::string>{"399,300:    "});
  // 16-pixel text, whose bytes are 8 pixels wide as the columns the icons
  // take: the text after a code starts past its icon.
  ASSERT_EQ(texts_.size(), 1u);
  EXPECT_EQ(texts_[0].Size, 16);
  // Icon 13's first frame at columns 1 and 3.
  EXPECT_EQ(canvas_[300 * kW + 399], testkit::CellPixel(13, 0));
  EXPECT_EQ(canvas_[300 * kW + 415], testkit::CellPixel(13, 0));
  EXPECT_EQ(Golden("bubble_two_smiles"), "");
  // With the draw above this makes seven, and the seventh shows the second frame. The count is of
  // frames drawn, as the clock stands still here.
  for (int i = 0; i < 6; ++i) Draw();
  EXPECT_EQ(canvas_[300 * kW + 399], testkit::CellPixel(13, 1));
}

TEST_F(BubbleTest, ADoubleByteCharacterOnColumnTwentyMovesToTheNextLine) {
  const std::string xu = base::Big5Text("許");
  Say(std::string(19, 'a') + xu + "b");
  Draw();
  // 19 + 2 + 1 = 22 bytes, past the 20 of one line, so there are two lines and 23 pixels of extra
  // height.
  EXPECT_EQ(speaker_->BubbleArg, 23);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"335,277:" + std::string(19, 'a'), "335,300:" + xu + "b"}));
  EXPECT_EQ(Golden("bubble_wide_character"), "");
}

TEST_F(BubbleTest, TheBubbleGoesAfterFiveSecondsAndANewLineStartsThemAgain) {
  Say("hello");
  clock_.Advance(4999);
  Draw();
  EXPECT_FALSE(Blank());
  // Exactly 5000 ms after the text was set the bubble is gone, so the limit itself no longer shows
  // it.
  clock_.Advance(1);
  Draw();
  EXPECT_TRUE(Blank());
  EXPECT_TRUE(speaker_->BubbleText.empty());
  EXPECT_EQ(speaker_->BubbleTime, 0);
  // Said at 105000, so the draw at 109999 is again one millisecond short of the end.
  Say("again");
  clock_.Advance(4999);
  Draw();
  EXPECT_FALSE(Blank());
}

TEST_F(BubbleTest, AWordListTextShowsOnlyInAFight) {
  Say("BAD WORD");
  Draw();
  EXPECT_TRUE(Blank());
  EXPECT_TRUE(speaker_->BubbleText.empty());
  // WordList still refuses this text; only the fight lets it through.
  fight_.On = true;
  Say("BAD WORD");
  Draw();
  // Eight bytes are centred in the ten of the basic bubble: 375 + (10 - 8) * 8 / 2 = 383.
  EXPECT_EQ(Lines(), std::vector<std::string>{"383,300:BAD WORD"});
  EXPECT_EQ(Golden("bubble_word_list_in_fight"), "");
}

TEST_F(BubbleTest, StaffOfTheQuietKindsShowNoBubble) {
  // The same "hello" shows for the fixture's usual speaker, so the id and kind set here make the
  // difference.
  speaker_->Id = 120;
  speaker_->Kind = 2;
  Say("hello");
  Draw();
  EXPECT_TRUE(Blank());
}

// The bubble's lines come from kept pictures: a new text, or a line that
// moves to another row, shows in the very next frame as a renderer that never
// drew the old text draws it.
TEST_F(BubbleTest, ANewTextShowsInTheNextFrameAsAFreshRendererDrawsIt) {
  texttest::FontFolder folder;
  const std::unique_ptr<media::TDrawFont> kept = texttest::LoadTwoBarFont(folder, true);
  // DrawFont is a global that does not own the font, so it is cleared after the draw and cannot
  // outlive the font. The canvas is returned as a copy, since the next Draw wipes it.
  const auto frame = [&](media::TDrawFont& font) {
    media::DrawFont = &font;
    font.SetTarget(kW, kH, canvas_.data());
    Draw();
    media::DrawFont = nullptr;
    return canvas_;
  };
  Say("ab");
  const std::vector<uint16_t> first = frame(*kept);
  // "ba" has the length and letters of "ab", so a picture kept by either alone would show the old
  // text. The second line lifts the first one by 23 pixels, and the last change returns to a text
  // drawn before.
  const struct {
    const char* what;
    std::string text;
  } changes[] = {{"a new text", "ba"},
                 {"a longer text", "abab"},
                 {"a second line", std::string(20, 'a') + "b"},
                 {"the first text again", "ab"}};
  texttest::ExpectEachChangeShows(
      folder, *kept, first, changes, [&](const auto& c) { Say(c.text); }, frame);
  // The override is global state, so it is taken back before other tests run.
  platform::SetSystemLanguageOverride(std::nullopt);
}

}  // namespace
}  // namespace player
