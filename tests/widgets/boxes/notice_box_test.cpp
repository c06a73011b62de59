/*
 * Feeds timed notices to the notice boxes and checks what they hold, draw and drop. A box keeps a
 * stack of up to five notices, each with its own life time, and wraps them into the Lines that set
 * its size; Held() reads the stack, so the two can be compared. A new notice restarts the growth
 * and the box's own time-out, while older notices leave the stack on their own. The last tests
 * cover how a box follows the talk box and how other code reaches the boxes through installed
 * services.
 */
#include "widgets/boxes/notice_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "message_box_fixture.h"
#include "seams/widgets.h"
#include "skin_expect.h"
#include "widgets/pointer/pointer.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_seams.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

using widgets_test::MessageBoxTest;

// The box skin's look and borders; its centre is see-through so the shade
// under it shows.
constexpr widgets_test::Skin kBoxSkin{314, 152, 50, 32, 60, 32};

class NoticeBoxTest : public MessageBoxTest {
 protected:
  void SetUp() override {
    // The skin picture has to be added before the box is drawn. Its centre pixels are set to 0,
    // which is not painted, so the shade below stays visible there.
    testkit::SyntheticPicture skin = widgets_test::SkinPicture(kBoxSkin, 1);
    for (int32_t y = kBoxSkin.T; y < kBoxSkin.SrcH - kBoxSkin.B; ++y)
      for (int32_t x = kBoxSkin.L; x < kBoxSkin.SrcW - kBoxSkin.R; ++x) skin.Pixels[y * kBoxSkin.SrcW + x] = 0;
    h.AddPicture("panel22", skin);
    box = Add(new TWy_TalkMsgFormPlus_1());
  }
  template <class Box>
  Box* Add(Box* b) {
    b->SetDialogOnly(0);
    h.UI.Register(b);
    return b;
  }
  std::vector<std::string> Held() const {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < box->NoticeCount; ++i) texts.push_back(box->NoticeLines[i].NoticeText);
    return texts;
  }
  TWy_TalkMsgFormPlus_1* box = nullptr;
};

TEST_F(NoticeBoxTest, HoldsTheLastFiveNoticesAndDrawsThemCentred) {
  h.Background = 0x0841;
  h.Move(0, 239);
  for (int i = 1; i <= 6; ++i) {
    box->ShowText("N" + std::to_string(i), 2000, 0, 0);
    FrameAfter(100);
  }
  EXPECT_EQ(Held(), (std::vector<std::string>{"N2", "N3", "N4", "N5", "N6"}));
  EXPECT_EQ(box->Lines, Held());
  FramesFor(60);
  // Drops the texts written by the frames so far, so the next frame alone supplies the five calls
  // counted below.
  TakeTexts();
  FrameAfter(30);

  // 2 bytes + margins 50 + 50 + 10 = 126 wide, 5 x 15 + 66 + 5 = 146 high,
  // centred on the 400 px screen at the home row 25.
  ASSERT_EQ(box->GetScreenRect(), (TRect{137, 25, 263, 171}));
  uint16_t shade = 0x0841;
  media::FillRectAlpha16(1, 1, &shade, 2, 0, 0, 1, 1, media::ColorToARGB(150, 0xD4703E), false);
  int mismatches = 0;
  // The whole screen is compared, not just the box, so paint outside its borders counts as a
  // mismatch too. At most five are reported one by one.
  for (int32_t y = 0; y < h.Main.Height(); ++y) {
    for (int32_t x = 0; x < h.Main.Width(); ++x) {
      uint16_t want = 0x0841;
      const int32_t dx = x - 137, dy = y - 25;
      if (dx >= 0 && dx < 126 && dy >= 0 && dy < 146) {
        widgets_test::ExpectedSkinPixel(kBoxSkin, 126, 146, 0, dx, dy, want);
        const bool centre = dx >= kBoxSkin.L && dx < 126 - kBoxSkin.R && dy >= kBoxSkin.T && dy < 146 - kBoxSkin.B;
        if (centre) want = shade;
      }
      if (h.Main.At(x, y) != want && ++mismatches <= 5)
        ADD_FAILURE() << "(" << x << ", " << y << "): " << h.Main.At(x, y) << " instead of " << want;
    }
  }
  EXPECT_EQ(mismatches, 0);

  const std::vector<media::TTextOutCall> t = TakeTexts();
  ASSERT_EQ(t.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].Text, "N" + std::to_string(i + 2));
    EXPECT_EQ(t[i].X, 137 + (126 - 16) / 2 + 1);
    EXPECT_EQ(t[i].Y, 25 + 31 + 2 + i * 18);
    EXPECT_EQ(t[i].TextColor, 0xFFFFu);
    EXPECT_EQ(t[i].Effect, 2);
  }
}

TEST_F(NoticeBoxTest, LinesDropInTheirOrderAndTheBoxShrinksOnTime) {
  box->ShowText("one", 400, 0, 0);
  box->ShowText("two", 800, 0, 0);
  box->ShowText("three", 3000, 0, 0);
  FramesFor(90);  // the last restart finished growing at 1060
  std::vector<std::vector<std::string>> seen{Held()};
  // Forty frames of 30 ms cover 1200 ms, enough for the 400 and 800 ms notices to run out but not
  // the 3000 ms one. Only changes are recorded, which fixes the order of the drops but not their
  // exact frames.
  for (int i = 0; i < 40; ++i) {
    FrameAfter(30);
    if (Held() != seen.back()) seen.push_back(Held());
  }
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"one", "two", "three"}, {"two", "three"}, {"three"}}));
  EXPECT_EQ(box->Lines, std::vector<std::string>{"three"});
  EXPECT_EQ(box->FullWidth, 5 * 8 + 110);

  // The last line stays until the time-out of the newest notice.
  FrameAfter(4059 - widgets::FrameTime());
  EXPECT_EQ(box->Opening, 1);
  FrameAfter(1);
  EXPECT_EQ(box->Opening, 0);
  FrameAfter(30);  // the stack empties on the first closing frame
  EXPECT_EQ(box->NoticeCount, 0);
  FramesFor(60);
  EXPECT_EQ(box->Visible, 0);
}

TEST_F(NoticeBoxTest, AnExpiredNoticeTakesAllItsWrappedLinesAlong) {
  const std::string longNotice(40, 'L');  // wraps to 32 + 8
  box->ShowText(longNotice, 100, 0, 0);
  box->ShowText("short", 5000, 0, 0);
  EXPECT_EQ(box->Lines, (std::vector<std::string>{std::string(32, 'L'), std::string(8, 'L'), "short"}));
  // Removing the first notice has to take both of its lines, 32 + 8 bytes, out of Lines; dropping
  // just one would leave the eight L's above "short".
  FramesFor(150);
  EXPECT_EQ(box->Lines, std::vector<std::string>{"short"});
  EXPECT_EQ(box->FullHeight, 15 + 62 + 4 + 5);
}

TEST_F(NoticeBoxTest, TextsOfSeveralLinesReplaceTheHeldLines) {
  struct Case {
    const char* Name;
    std::string Text;
    std::vector<std::string> Held;
  };
  // A carriage return inside the text makes it a text of several lines, which pushes out "old".
  // One at the very end starts no new line and is kept in the stored text.
  for (const Case& c : {Case{"three lines", "a\rb\rc", {"a", "b", "c"}},
                        Case{"seven lines keep the last five", "1\r2\r3\r4\r5\r6\r7", {"3", "4", "5", "6", "7"}},
                        Case{"a closing carriage return stays with the last line", "a\rb\r", {"a", "b\r"}}}) {
    SCOPED_TRACE(c.Name);
    box->ClearLines();
    box->ShowText("old", 2000, 0, 0);
    box->ShowText(c.Text, 2000, 0, 0);
    EXPECT_EQ(Held(), c.Held);
  }
  box->ClearLines();
  box->ShowText("old", 2000, 0, 0);
  // With its carriage return at the end this is still a single line, so it joins "old" instead of
  // replacing it.
  box->ShowText("one line\r", 2000, 0, 0);
  EXPECT_EQ(Held(), (std::vector<std::string>{"old", "one line\r"}));
}

TEST_F(NoticeBoxTest, LongTextsAreCutWithoutHalfCharacters) {
  std::string text(254, 'x');
  text += "\xA4\xA4";  // a character across byte 255
  // The text is 256 bytes long, and a cut at 255 would keep the lead byte alone. The whole
  // character is dropped, which leaves 254 bytes. A negative life time becomes 0, and removing a
  // line that does not exist changes nothing.
  box->PushLine(2000, text);
  box->PushLine(-5, "negative");
  EXPECT_EQ(box->NoticeLines[0].NoticeText, std::string(254, 'x'));
  EXPECT_EQ(box->NoticeLines[1].LifeTime, 0);
  box->RemoveLine(9);  // no such line
  box->RemoveLine(-1);
  EXPECT_EQ(box->NoticeCount, 2);
}

TEST_F(NoticeBoxTest, SitsUnderTheTalkBoxWhileItShowsAndTheCentreBoxNever) {
  auto* talkBox = Add(new TQo_TalkMsgFormPlus());
  auto* centre = Add(new TWy_TalkMsgFormPlus_2());
  box->TalkBox = talkBox;
  centre->TalkBox = talkBox;
  // Both boxes are given the same talk box; this flag is what keeps the centre box at its own row,
  // 240 / 2 - 50 = 70.
  EXPECT_EQ(centre->FollowTalkBox, 0);
  EXPECT_EQ(centre->HomeY, 240 / 2 - 50);

  talkBox->ShowText("Talking", 0, 0, 0);
  box->ShowText("notice", 2000, 0, 0);
  centre->ShowText("centre", 2000, 0, 0);
  FramesFor(90);
  EXPECT_EQ(box->Y, talkBox->Bottom() + 10);
  EXPECT_EQ(centre->Y, 70);

  talkBox->CloseText();
  FrameAfter(30);
  EXPECT_EQ(box->Y, 25);

  // The box's TalkBox still holds the old address after the delete. It has to look for that
  // address among the registered widgets before reading anything through it; a null check would
  // not help.
  h.UI.Unregister(talkBox);
  delete talkBox;
  FrameAfter(30);  // a box no longer registered is not followed
  EXPECT_EQ(box->Y, 25);
}

TEST_F(NoticeBoxTest, TheInstalledNoticeBoxesAndTheirSeamReachTheBoxes) {
  auto* centre = Add(new TWy_TalkMsgFormPlus_2());
  TMouseInfo pointer;
  base::ServiceSet seams;
  InstallWidgetsSeams(
      seams, pointer, [&] { return box; }, [&] { return centre; });
  // The call goes through the service to the first function given above, which returns the box;
  // the second function supplies the centre box for ShowSecondText.
  base::Service<seams::Notices>().ShowText("refused", 2000);
  EXPECT_EQ(Held(), std::vector<std::string>{"refused"});
  EXPECT_EQ(box->Visible, 1);
  EXPECT_EQ(h.UI.DialogOnly, 0);
  NoticeBoxes().ShowSecondText("under attack", 1500);
  EXPECT_EQ(Held(), std::vector<std::string>{"refused"}) << "the second notice has a box of its own";
  ASSERT_EQ(centre->NoticeCount, 1);
  EXPECT_EQ(centre->NoticeLines[0].NoticeText, "under attack");
}

}  // namespace
}  // namespace widgets
