/*
 * Checks the agreement, announcement and message forms: which text they load, where they place
 * their parts, how they draw and which result they end with. A form takes its text and layout from
 * its constructor, and a host then shows it until it has a modal result. TScriptedHost answers
 * from a list, while TWindowHost borrows the handlers of a frame loop on a headless display. Files
 * therefore have to be written before a form is made, and input queued before ShowModal is called.
 */
#include "shell/startup/startup_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/frame/frame_loop.h"
#include "platform/devices/surface.h"
#include "platform/headless/headless_backend.h"
#include "testkit/client_files_writer.h"
#include "testkit/test_roots.h"

namespace {

using shell::TFormAction;
using shell::TModalResult;
using Lines = std::vector<std::string>;

std::vector<uint8_t> AgreementFile(const Lines& lines) { return testkit::AgreementDat(lines); }

TEST(AgreementFile, LinesAreReadWhileTwoBytesRemain) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::optional<Lines> lines;
  };
  // The buffers are altered by one byte at the end. An added zero is too little for another line
  // and is ignored, but removing the last byte of "abc" makes that line run past the data, which
  // fails the whole file. An empty list and nullopt differ: no bytes at all is still a readable
  // file.
  std::vector<uint8_t> withEmpty = AgreementFile({"ab", "", "c"});
  std::vector<uint8_t> endsInZero = AgreementFile({"ab"});
  endsInZero.push_back(0);
  std::vector<uint8_t> cut = AgreementFile({"abc"});
  cut.pop_back();
  const Case cases[] = {
      {"plain", AgreementFile({"first", "second"}), Lines{"first", "second"}},
      {"an empty line inside", withEmpty, Lines{"ab", "", "c"}},
      {"a last lone zero adds nothing", endsInZero, Lines{"ab"}},
      {"a single byte", {3}, Lines{}},
      {"nothing", {}, Lines{}},
      {"a line past the end", cut, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::DecodeAgreementLines(c.bytes), c.lines) << c.name;
  // A Big5 line keeps its bytes.
  const std::string big5 = base::Big5Text("許功蓋");
  // In Big5 the second byte of each of these three characters is 0x5C, the ASCII backslash, so
  // treating the line as ASCII with escapes or path separators would damage it.
  EXPECT_EQ(shell::DecodeAgreementLines(AgreementFile({big5})), Lines{big5});
}

class AgreementTest : public ::testing::Test {
 protected:
  // Sinfo is read again on each call, and the parameters default to none, which selects language 2
  // and the txt\Agree files when there is no Sinfo.
  shell::TForm3 Make(shell::TParams params = {}, int32_t w = 800, int32_t h = 600) {
    return shell::TForm3(roots_.Files(), params, shell::ReadSinfo(roots_.Files()), w, h);
  }
  testkit::TempRoots roots_;
};

TEST_F(AgreementTest, TheDatFileComesBeforeTheTextFile) {
  roots_.Write("txt\\Agree.dat", AgreementFile({"from dat"}));
  roots_.Write("txt\\Agree.txt", "from txt\r\n");
  roots_.Write("txt\\Agrees.txt", "simplified\n");
  EXPECT_EQ(Make().Memo1.Lines, Lines{"from dat"});
  // There is no Agrees.dat, so the simplified form falls back to its own text file and does not
  // take the Agree.dat of the other language.
  EXPECT_EQ(Make({"1", "1", "0"}).Memo1.Lines, Lines{"simplified"});
}

TEST_F(AgreementTest, WithoutAReadableFileTheBuiltInTextStays) {
  // Taken while the roots hold no agreement file, so it is the reference for the later
  // comparisons.
  const Lines builtIn = Make().Memo1.Lines;
  ASSERT_FALSE(builtIn.empty());
  roots_.Write("txt\\Agree.txt", "traditional\n");
  EXPECT_EQ(Make({"2", "3", "0"}).Memo1.Lines, builtIn);  // language 3 reads no file
  std::vector<uint8_t> broken = AgreementFile({"abc"});
  broken.pop_back();
  // Agree.txt is still present and readable. The memo keeps the built-in text all the same, so a
  // .dat that fails to decode does not fall through to the text file.
  roots_.Write("txt\\Agree.dat", broken);
  EXPECT_EQ(Make().Memo1.Lines, builtIn);  // a faulty .dat leaves the memo as it was
}

TEST_F(AgreementTest, CaptionsFollowTheLanguage) {
  const shell::TForm3 traditional = Make({"2", "2", "0"});
  EXPECT_EQ(traditional.Caption, base::Big5Text("遊戲使用合約書"));
  EXPECT_EQ(traditional.Agree.Caption, base::Big5Text("同意"));
  EXPECT_EQ(traditional.DisAgree.Caption, base::Big5Text("不同意"));
  // The simplified captions are GB2312 bytes, hence the hex escapes. The compared prefix is 15
  // ASCII bytes plus two characters of two bytes, 19 in all; the rest of the caption is not
  // checked.
  const shell::TForm3 simplified = Make({"1", "1", "0"});
  // GB2312: 游 D3CE, 戏 CFB7, 同 CDAC, 意 D2E2.
  EXPECT_EQ(simplified.Caption.substr(0, 19), "OrrinvaleOnLine\xD3\xCE\xCF\xB7");
  EXPECT_EQ(simplified.Agree.Caption, "\xCD\xAC\xD2\xE2");
}

TEST_F(AgreementTest, LayoutFollowsTheScreen) {
  // At 800 by 600 the memo is 560 wide and centred, and ends 84 above the bottom edge. Agree
  // starts 125 left of the centre line at 400, DisAgree 50 right of it, and both depend on the
  // width of the screen.
  const shell::TForm3 wide = Make();
  EXPECT_EQ(wide.Memo1.Bounds, (TRect{120, 16, 680, 516}));
  EXPECT_EQ(wide.Agree.Bounds.Left, 400 - 75 - 50);
  EXPECT_EQ(wide.DisAgree.Bounds.Left, 450);
  EXPECT_EQ(wide.Agree.Bounds.Top, 526);
  // Below the full width the memo keeps a margin of 20 on each side: 500 - 40 = 460. The bottom is
  // still 400 - 84 = 316.
  const shell::TForm3 narrow = Make({}, 500, 400);
  EXPECT_EQ(narrow.Memo1.Bounds, (TRect{20, 16, 480, 316}));
  // Here the same sums give a width of 30 - 40 = -10 and a bottom of 50 - 84 = -34, so the width
  // is held at 0 and the bottom at the memo's top, 16.
  const shell::TForm3 tiny = Make({}, 30, 50);  // never a negative size
  EXPECT_EQ(tiny.Memo1.Bounds.Right - tiny.Memo1.Bounds.Left, 0);
  EXPECT_EQ(tiny.Memo1.Bounds.Bottom, 16);
}

TEST_F(AgreementTest, OnlyTheButtonsRunTheUpdaterStepAndOnlyAgreeAccepts) {
  struct Case {
    TFormAction action;
    TModalResult result;
    bool updater;
  };
  // Refuse and the close box both end in Cancel, so only the log line tells them apart.
  const Case cases[] = {{TFormAction::Accept, TModalResult::OK, true},
                        {TFormAction::Refuse, TModalResult::Cancel, true},
                        {TFormAction::CloseBox, TModalResult::Cancel, false}};
  for (const Case& c : cases) {
    // A new capture for each case keeps an updater line of one case from counting in the next.
    testkit::LogCapture log;
    shell::TForm3 form = Make();
    shell::TScriptedHost host({c.action});
    EXPECT_EQ(host.ShowModal(form), c.result);
    const bool updater = std::any_of(log.Lines().begin(), log.Lines().end(),
                                     [](const std::string& l) { return l.find("updater") != std::string::npos; });
    EXPECT_EQ(updater, c.updater);
  }
}

TEST_F(AgreementTest, ClicksHitTheButtons) {
  shell::TForm3 form = Make();
  // Probes the edges of the buttons: one pixel left of Agree misses, while the first column and
  // the last column and row inside a button hit. A later click overwrites the result of an earlier
  // one, so Cancel becomes OK.
  form.Click(form.Agree.Bounds.Left - 1, form.Agree.Bounds.Top);
  EXPECT_EQ(form.ModalResult, TModalResult::None);
  form.Click(form.DisAgree.Bounds.Left, form.DisAgree.Bounds.Bottom - 1);
  EXPECT_EQ(form.ModalResult, TModalResult::Cancel);
  form.Click(form.Agree.Bounds.Right - 1, form.Agree.Bounds.Top);
  EXPECT_EQ(form.ModalResult, TModalResult::OK);
}

// On a window the form is drawn each frame and answers clicks; the loop's own
// handlers come back afterwards.
TEST_F(AgreementTest, OnAWindowTheFormWaitsForAClick) {
  platform::HeadlessBackend backend(800, 600);
  media::FrameLoop loop(backend.MainDisplay());
  bool ownFrame = false;
  loop.SetFrameHandler([&] { ownFrame = true; });
  shell::TForm3 form = Make();
  platform::InputEvent release;
  release.Kind = platform::InputKind::MouseUp;
  release.X = form.Agree.Bounds.Left + 1;
  release.Y = form.Agree.Bounds.Top + 1;
  // Queued before ShowModal, which does not return until the form has a result.
  backend.Headless().PushInput(release);
  shell::TWindowHost host(loop);
  EXPECT_EQ(host.ShowModal(form), TModalResult::OK);
  EXPECT_GE(backend.Headless().PresentCount(), 1u);
  // Bottom - 1 is the memo's border row, so this is the last row inside it, expected to be white.
  EXPECT_EQ(backend.Headless().Pixel(form.Memo1.Bounds.Left + 300, form.Memo1.Bounds.Bottom - 2), 0xFFFF);
  // ShowModal has put its own handler in the loop meanwhile. Calling the handler found now and
  // seeing ownFrame set proves that the earlier one is back.
  ASSERT_TRUE(static_cast<bool>(loop.FrameHandler()));
  loop.FrameHandler()();
  EXPECT_TRUE(ownFrame);
  // Closing the window refuses.
  shell::TForm3 second = Make();
  backend.Headless().RequestClose();
  EXPECT_EQ(host.ShowModal(second), TModalResult::Cancel);
  // Closing the announcement accepts it, and the close is spent on it: the
  // window stays for the main form.
  shell::TForm4 announcement(roots_.Files(), {}, std::nullopt, 800, 600);
  backend.Headless().RequestClose();
  EXPECT_EQ(host.ShowModal(announcement), TModalResult::OK);
  EXPECT_FALSE(backend.MainDisplay().CloseRequested());
}

// Inside a frame the next frame only comes after this one: a host that waited
// for it would hang the program, so both hosts refuse the form there.
TEST_F(AgreementTest, InsideAFrameAFormIsRefusedAndNothingWaits) {
  platform::HeadlessBackend backend(800, 600);
  media::FrameLoop loop(backend.MainDisplay());
  shell::TWindowHost window(loop);
  // The scripted host gets the loop so that it can tell when it is called from inside a frame.
  shell::TScriptedHost scripted({}, &loop);
  std::vector<TModalResult> results;
  loop.SetFrameHandler([&] {
    shell::TMessageForm asked("inside", 800, 600);
    results.push_back(window.ShowModal(asked));
    shell::TMessageForm again("inside again", 800, 600);
    results.push_back(scripted.ShowModal(again));
  });
  loop.RunStepped(1);
  // The refused forms report Cancel, the same value as a user's refusal, so a caller cannot tell
  // the two apart by the result. The scripted host lists such a form in RefusedInFrame and not in
  // Shown.
  EXPECT_EQ(results, (std::vector<TModalResult>{TModalResult::Cancel, TModalResult::Cancel}));
  EXPECT_EQ(scripted.RefusedInFrame, Lines{"inside again"});
  EXPECT_TRUE(scripted.Shown.empty());
  // Outside a frame the scripted host answers as before.
  shell::TMessageForm outside("outside", 800, 600);
  EXPECT_EQ(scripted.ShowModal(outside), TModalResult::OK);
  EXPECT_EQ(scripted.Shown, Lines{"outside"});
}

TEST(Announcement, PlacementAndPageFollowTheScreenAndLanguage) {
  testkit::TempRoots roots;
  roots.Write("index1.html", "<html><body>Traditional</body></html>");
  roots.Write("index1s.html", "Simplified");
  struct Case {
    shell::TParams params;
    int32_t w, h;
    int32_t left, top;
    const char* page;
    bool onTop;
  };
  // The third case separates the two settings: without parameters display is 1 and language 2, so
  // the form stays on top but shows the traditional page. At 1024 wide, left is (1024 - 800) / 2 =
  // 112.
  const Case cases[] = {
      {{"1", "1", "0"}, 800, 600, 0, 0, "index1s.html", true},
      {{"2", "2", "0"}, 800, 600, 0, 0, "index1.html", false},
      {{}, 1024, 768, 112, 42, "index1.html", true},
      {{}, 640, 480, 0, 0, "index1.html", true},  // a small screen never gives negative places
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.params) + " " + std::to_string(c.w));
    shell::TForm4 form(roots.Files(), c.params, std::nullopt, c.w, c.h);
    EXPECT_EQ(form.Left, c.left);
    EXPECT_EQ(form.Top, c.top);
    EXPECT_EQ(form.Page, c.page);
    EXPECT_EQ(form.StayOnTop, c.onTop);
    // The parts keep their size on every screen and only move with the form. At 1024 by 768 the
    // browser is {117, 47, 897, 567}; at 640 by 480 it still reaches to 785, beyond the screen.
    EXPECT_EQ(form.WebBrowser1.Bounds, (TRect{c.left + 5, c.top + 5, c.left + 785, c.top + 525}));
    EXPECT_EQ(form.Button1.Bounds.Top, c.top + 535);
    EXPECT_EQ(form.Button1.Bounds.Left, c.left + 400 - 37);
  }
  shell::TForm4 simplified(roots.Files(), {"1", "1", "0"}, std::nullopt, 800, 600);
  EXPECT_EQ(simplified.WebBrowser1.Lines, Lines{"Simplified"});
  for (TFormAction action : {TFormAction::Accept, TFormAction::Refuse, TFormAction::CloseBox}) {
    shell::TForm4 form(roots.Files(), {}, std::nullopt, 800, 600);
    shell::TScriptedHost host({action});
    EXPECT_EQ(host.ShowModal(form), TModalResult::OK);
  }
}

TEST(StartupFormDrawing, ButtonsAndBoxesArePixelExact) {
  platform::Surface surface(12, 8);
  // Right and bottom are exclusive: {1, 1, 6, 5} covers columns 1 to 5 and rows 1 to 4. The
  // caption and the lines are empty so that no glyph disturbs the expected picture.
  shell::TFormButton button{TRect{1, 1, 6, 5}, ""};
  button.Draw(surface);
  shell::TTextBox box{TRect{7, 2, 12, 8}, {}, 0};
  box.Draw(surface);
  const char* expected[] = {
      "............",  //
      ".EEEEE......",  //
      ".EFFFE.EEEEE",  //
      ".EFFFE.EWWWE",  //
      ".EEEEE.EWWWE",  //
      ".......EWWWE",  //
      ".......EWWWE",  //
      ".......EEEEE",  //
  };
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 12; ++x) {
      const char want = expected[y][x];
      // Letters stand for RGB565 values: a grey edge, a lighter face and a white box. A dot
      // expects 0, which also catches drawing outside the rectangles.
      const uint16_t pixel = want == 'E' ? 0x8410 : want == 'F' ? 0xC618 : want == 'W' ? 0xFFFF : 0;
      EXPECT_EQ(surface.Pixel(x, y), pixel) << x << "," << y;
    }
  }
}

TEST(StartupFormDrawing, ScrollingStaysWithinTheLines) {
  shell::TTextBox box{TRect{0, 0, 10, 10}, {"a", "b", "c"}, 0};
  // 0 + 5 is held at 2, the index of the last line, and 2 - 9 at 0. Without lines the last index
  // would be -1, so that case must stay at 0 too.
  box.Scroll(5);
  EXPECT_EQ(box.TopLine, 2);
  box.Scroll(-9);
  EXPECT_EQ(box.TopLine, 0);
  shell::TTextBox empty{TRect{0, 0, 10, 10}, {}, 0};
  empty.Scroll(3);
  EXPECT_EQ(empty.TopLine, 0);
}

TEST(MessageBox, AHeadlessBoxLogsItsTextAndTakesItsAnswer) {
  testkit::LogCapture log;
  // Without a script the host answers by itself, so ShowMessage returns although nobody closes the
  // box.
  shell::TScriptedHost host;
  shell::TModalMessageBox box(host);
  box.ShowMessage("Item.Dat missing");
  EXPECT_EQ(host.Shown, Lines{"Item.Dat missing"});
  EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& l) { return l.find("Item.Dat missing") != std::string::npos; }));
}

}  // namespace
