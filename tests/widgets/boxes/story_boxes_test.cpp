/*
 * Drives the scripted story, cut-scene, maid and table-game boxes on an 800 by 600 test screen and
 * checks their layout, buttons, sounds and drawing. A test registers a box with the harness's UI,
 * gives it a speaker and a text or question, then runs frames until the box has grown to full
 * size. Time comes from one test clock, which is copied into the frame time before a frame runs.
 * The fakes for events, people, HUD and notices turn calls into short strings, so an expected list
 * checks arguments and order together. Those lists keep growing until a test clears them.
 */
#include "widgets/boxes/story_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "net/control_fields.h"
#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/hud.h"
#include "testkit/golden_image.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

using testkit::Rgb565;

// Scene state the tests set by hand. CutTalk widens the maid's frame and Offset moves the "more"
// mark of the cut-scene box; both are read back through the overrides whenever the box under test
// asks.
class StoryEvents : public seams::Events {
 public:
  bool StoryOpen = false, CutTalk = false;
  TPoint Offset{0, 0};
  std::vector<std::string> Calls;
  bool PictureStoryOpen() override { return StoryOpen; }
  bool CutSceneTalk() override { return CutTalk; }
  TPoint TalkOffset() override { return Offset; }
  // The player flag becomes a suffix, so a call at the origin with the player reads "talk frame
  // 0,0 player".
  void DrawTalkFrame(int32_t x, int32_t y, bool withPlayer) override {
    Calls.push_back("talk frame " + std::to_string(x) + "," + std::to_string(y) + (withPlayer ? " player" : ""));
  }
};

// Writes the window mask as a decimal number after "show " or "hide ". One call for five windows
// is therefore one entry, and hiding them one by one would not match.
class RecordingHud : public seams::Hud {
 public:
  std::vector<std::string> Calls;
  void SetMainScreenWindows(uint8_t windows, bool shown) override {
    Calls.push_back((shown ? "show " : "hide ") + std::to_string(windows));
  }
};

// Joins the text and its duration into one entry, such as "text 2000". It derives from no seam;
// testkit::NoticeBoxes receives it and routes notices here.
class StoryBoxesRecordingNotice {
 public:
  std::vector<std::string> Shown;
  void ShowText(const std::string& text, int32_t ms) { Shown.push_back(text + " " + std::to_string(ms)); }
};

// Gives figures a fixed width of 40 and a height the test may change, since a speaker's place
// depends on the height. The prefixes "figure" and "portrait" tell which of the two drawing paths
// a box took.
class RecordingPeople : public seams::People {
 public:
  int32_t FigH = 100;
  std::vector<std::string> Calls;
  int32_t FigureWidth(const seams::TTalkPerson&) override { return 40; }
  int32_t FigureHeight(const seams::TTalkPerson&) override { return FigH; }
  void DrawFigure(const seams::TTalkPerson&, int32_t x, int32_t y) override {
    Calls.push_back("figure " + std::to_string(x) + "," + std::to_string(y));
  }
  void DrawPortrait(const seams::TTalkPerson&, int32_t x, int32_t y, uint8_t, uint8_t, bool) override {
    Calls.push_back("portrait " + std::to_string(x) + "," + std::to_string(y));
  }
};

// The windows the cut-scene box hides while it is shown. The story box hides kFive, which is the
// same set plus the map frame, so the two masks tell which box made a call.
constexpr uint8_t kFour = seams::kMainButtonBar | seams::kChatOutput | seams::kChatInputBar | seams::kEffectStatus;
constexpr uint8_t kFive = kFour | seams::kMapFrame;

// The boxes on a screen of the game's size, with every clock under the test.
class StoryBoxTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the clock can be read here. The frame
  // time must match the clock before a box is shown, or its growth would be measured from a stale
  // time. InWorld is 1 because the boxes leave the main-screen windows alone when it is 0.
  StoryBoxTest() {
    SetFrameTime(clock.TickCount());
    control.InWorld = 1;
    h.Shell.ControlBlock = &control;
  }
  // The frame time outlives the fixture, so it is put back to 0 and the next test does not start
  // from this one's clock.
  ~StoryBoxTest() override { SetFrameTime(0); }
  // Registers the pictures before a test makes its box. The sizes count as much as the colours:
  // the 700 px frame is centred on the 800 px screen, which gives the X of 50 that the tests
  // expect.
  void SetUp() override {
    h.Background = Rgb565(1, 2, 1);
    h.AddSolid("Form_AvgOutFrame", 700, 207, Rgb565(20, 30, 10));
    h.AddSolid("Form_AvgFrame", 700, 207, Rgb565(4, 8, 20));
    h.AddSolid("Btn_AvgAuto_1", 44, 45, Rgb565(31, 0, 0));
    h.AddSolid("Btn_AvgAuto_2", 44, 45, Rgb565(0, 63, 0));
    h.AddSolid("btn_AvgHide", 18, 45, Rgb565(0, 0, 31));
    h.AddSolid("btn_AvgMax", 18, 45, Rgb565(31, 63, 0));
    h.AddSolid("btn_AvgPhoto", 44, 45, Rgb565(31, 0, 31));
    h.AddSolid("Btn_Close_2", 67, 75, Rgb565(16, 16, 16));
    h.AddSolid("rail_H4", 13, 152, Rgb565(8, 40, 8));
    h.AddSolid("bar_H4", 13, 30, Rgb565(28, 50, 8));
  }
  // Turns DialogOnly off so that showing the box does not put the whole UI into dialogue mode. The
  // pointer may be used until h.UI.FreeAll(), which the table-driven tests call before they add
  // the next box.
  template <class Box>
  Box* Add() {
    auto* b = new Box();
    b->SetDialogOnly(0);
    h.UI.Register(b);
    return b;
  }
  // The order matters: the clock moves, the frame time takes its value, and only then does the
  // frame run. A frame run earlier would still see the old time.
  void FrameAfter(uint32_t Ms) {
    clock.Advance(Ms);
    SetFrameTime(clock.TickCount());
    h.Frame();
  }
  // Steps in whole frames of 30 ms, so a length that is no multiple of 30 is rounded up: 150 gives
  // 5 frames, 100 gives 4 frames and 120 ms.
  void FramesFor(uint32_t Ms) {
    for (uint32_t t = 0; t < Ms; t += 30) FrameAfter(30);
  }
  // Ends each choice with a line break, the last one included: Choices(2) is "choice 0\r\nchoice
  // 1\r\n". No choices give an empty string.
  std::string Choices(int32_t N) {
    std::string all;
    for (int32_t i = 0; i < N; ++i) all += "choice " + std::to_string(i) + "\r\n";
    return all;
  }

  // The declaration order is part of the set-up. The clock and its scope come before the harness,
  // and each fake comes before the scope that installs it. Members are destroyed in reverse, so a
  // scope ends while its fake is still alive.
  platform::TestClock clock{1000, 46000.0};
  platform::ScopedClock clockScope{clock};
  testkit::WidgetHarness h{800, 600};
  net::ControlFields control;
  StoryEvents events;
  RecordingHud panels;
  StoryBoxesRecordingNotice notice;
  RecordingPeople people;
  base::ScopedService<seams::Events> eventsScope{events};
  base::ScopedService<seams::People> peopleScope{people};
  base::ScopedService<seams::Hud> panelsScope{panels};
  testkit::NoticeBoxes noticeScope{notice};
};

// Auto-talk gives a text 30 ms a character plus 1000 ms, counted from ShownAt and not from the
// ShowText call. For 20 characters that is 1600 ms, so the box is still open at 1599 and closes at
// 1600.
TEST_F(StoryBoxTest, AutoTalkClosesATextByItsLength) {
  auto* box = Add<TAvgMsgForm>();
  box->AutoTalk = 1;
  box->ShowText(std::string(20, 'a'), 0, 0, 0);
  // ShownAt is read after this loop because the time-out counts from the moment the text appears.
  ASSERT_EQ(box->HasTimeOut, 1);
  while (!box->TextShown) FrameAfter(30);
  const uint32_t grown = box->ShownAt;
  // Subtracting the clock's present value makes this one frame land exactly on grown + 1599,
  // whatever frame the growth ended on.
  FrameAfter(grown + 1599 - clock.TickCount());
  EXPECT_EQ(box->Opening, 1);
  FrameAfter(1);  // 20 x 30 + 1000 ms after the box finished growing
  EXPECT_EQ(box->Opening, 0);

  // The same box is used again, which shows that a time-out left from the text before does not
  // carry over.
  box->AutoTalk = 0;
  box->ShowText("no time-out", 0, 0, 0);
  EXPECT_EQ(box->HasTimeOut, 0);
}

// Hiding moves the box to Y 593, so 7 px of it stay on the 600 px screen. A click in that strip
// brings it back to 50, 405.
TEST_F(StoryBoxTest, TheCutSceneBoxHidesToAStripAndComesBack) {
  auto* box = Add<TAvgMsgForm>();
  box->ShowText("hello", 0, 0, 0);
  FramesFor(120);
  ASSERT_TRUE(box->TextShown);
  EXPECT_EQ(box->Y, 405);
  EXPECT_TRUE(box->AutoButton->Visible && box->HideButton->Visible && box->PhotoButton->Visible);
  EXPECT_FALSE(box->EnlargeButton->Visible);
  const TPoint hide = box->HideButton->GetScreenPos();
  h.ClickAt(hide.X + 5, hide.Y + 5);
  EXPECT_EQ(box->X, 100);
  EXPECT_EQ(box->Y, 593);
  // The click moves the box at once, but the buttons are looked at after one more frame. In the
  // strip the enlarge button takes the place of the hide button.
  h.Frame();
  EXPECT_TRUE(box->EnlargeButton->Visible);
  EXPECT_FALSE(box->HideButton->Visible);
  h.ClickAt(300, 597);  // the strip left on the screen
  EXPECT_EQ(box->X, 50);
  EXPECT_EQ(box->Y, 405);
  // The auto-talk button turns on and ends the text; off again it drops the
  // time-out.
  const TPoint autoAt = box->AutoButton->GetScreenPos();
  h.Frame();
  h.ClickAt(autoAt.X + 5, autoAt.Y + 5);
  EXPECT_EQ(box->AutoTalk, 1);
  EXPECT_EQ(box->Opening, 0);
}

// Up to four choices the list takes 24 px a row and the panel 12 px more: 3 choices give 72 and
// 84. From five on, list and panel are both 100 px high, four rows fit, and the bar appears.
TEST_F(StoryBoxTest, ChoicesSizeTheListAndScrollPastFour) {
  struct Case {
    int32_t Choices;
    int32_t PanelH, ListH;
    bool Bar;
    int32_t Page;  // the rows the bar pages by: the list's own
  };
  for (const Case& c : std::vector<Case>{
           {3, 84, 72, false, 0}, {4, 108, 96, false, 0}, {6, 100, 100, true, 4}, {9, 100, 100, true, 4}}) {
    SCOPED_TRACE(c.Choices);
    auto* box = Add<THJ_TalkMsgFormPlus>();
    box->AskList(
        "Which way?", Choices(c.Choices), [](int32_t, int32_t) {}, 0, 0);
    FramesFor(150);
    EXPECT_EQ(box->X, 50);
    EXPECT_EQ(box->Y, 215);
    EXPECT_EQ(box->ChoicePanel->H, c.PanelH);
    EXPECT_EQ(box->ChoiceList->H, c.ListH);
    EXPECT_EQ(box->ChoiceList->W, 357);
    EXPECT_TRUE(box->ChoiceList->Visible);
    EXPECT_EQ(box->ChoiceScroll->Visible != 0, c.Bar);
    if (c.Bar) {
      // The bar reaches the last choice: its last position shows it at the bottom row.
      EXPECT_EQ(box->ChoiceScroll->Page, c.Page);
      EXPECT_EQ(box->ChoiceScroll->Total, c.Choices);
      // Takes more steps than the list has positions, which also checks that the bar stops at its
      // end. With 6 choices and 4 rows a page, 6 steps stop at position 2; with 9 choices it is 5.
      for (int32_t i = 0; i < c.Choices; ++i) box->ChoiceScroll->StepDown();
      EXPECT_EQ(box->ChoiceScroll->Position, c.Choices - c.Page);
    }
    // Clears the UI, so the next case starts without this case's box on the screen.
    h.UI.FreeAll();
  }
}

// Each long choice adds 17 px, however long it is: 44 and 46 characters together give 34. The
// 10-character one adds nothing.
TEST_F(StoryBoxTest, BesideALargePortraitEachLongChoiceMovesThePanelRight) {
  const std::string longChoice(44, 'a'), longer(46, 'b'), shortChoice(10, 'c');
  struct Case {
    std::string Choices;
    int32_t Shift;
  };
  for (const Case& c : std::vector<Case>{{shortChoice + "\r\n", 0},
                                         {longChoice + "\r\n" + shortChoice + "\r\n", 17},
                                         {longChoice + "\r\n" + longer + "\r\n" + shortChoice + "\r\n", 34}}) {
    SCOPED_TRACE(c.Shift);
    auto* box = Add<THJ_TalkMsgFormPlus>();
    // The flag is set directly, without a speaker, because the panel's place depends on it. It
    // must be set before AskList, which lays out the choices.
    box->LargePortrait = 1;
    box->AskList(
        "Which way?", c.Choices, [](int32_t, int32_t) {}, 0, 0);
    FramesFor(150);
    // The place before the shift is the middle of the 700 px box plus 20 px. Taking the panel's
    // real width keeps the check independent of how wide the longest choice made it.
    const int32_t centred = (700 - box->ChoicePanel->W) / 2 + 20;
    EXPECT_EQ(box->ChoicePanel->X, centred + c.Shift);
    h.UI.FreeAll();
  }
}

// Clicks on the panel, on the last choice and on the Close button count as inside and give no
// notice. A click elsewhere shows one for 2000 ms.
TEST_F(StoryBoxTest, AClickOutsideTheChoicesAsksForAChoice) {
  auto* box = Add<THJ_TalkMsgFormPlus>();
  box->AskChoice(
      "Which way?", Choices(3), [](int32_t, int32_t) {}, [] {}, 0, 0);
  FramesFor(150);
  const TPoint list{box->X + box->ChoicePanel->X, box->Y + box->ChoicePanel->Y};
  box->StoryChoiceOutsideClick(list.X + 5, list.Y + 5);
  // The last row's bottom pixels, lower than the list's height below the panel's top.
  const TPoint rows = box->ChoiceList->GetScreenPos();
  box->StoryChoiceOutsideClick(rows.X + 10, rows.Y + box->ChoiceList->H - 3);
  const TPoint close = box->CloseButton->GetScreenPos();
  box->StoryChoiceOutsideClick(close.X + 3, close.Y + 3);
  EXPECT_TRUE(notice.Shown.empty());
  // The screen point 5, 5 is above and left of the box, which stands at 50, 215.
  box->StoryChoiceOutsideClick(5, 5);
  // The notice is compared as Big5 bytes, so the expected literal goes through Big5Text before the
  // duration is added.
  EXPECT_EQ(notice.Shown, std::vector<std::string>{base::Big5Text("請選擇") + " 2000"});
}

TEST_F(StoryBoxTest, MainScreenWindowsHiddenByShowReturnOnHide) {
  auto* cut = Add<TAvgMsgForm>();
  auto* story = Add<THJ_TalkMsgFormPlus_2>();
  // The story box needs this link to know whether the cut-scene box is still shown when it hides.
  story->CutSceneBox = cut;
  story->AskList(
      "Go?", Choices(2), [](int32_t, int32_t) {}, 0, 0);
  // AskList has already shown the box and hidden the five windows, so this one call completes the
  // first pair.
  story->Hide();
  EXPECT_EQ(panels.Calls, (std::vector<std::string>{"hide " + std::to_string(kFive), "show " + std::to_string(kFive)}));

  // Not while the cut-scene box still talks, nor outside the game.
  panels.Calls.clear();
  // The cut-scene box hides its four windows, then the story box hides its five. Hiding the story
  // box records nothing, as the other box is still up; the cut-scene box then shows its own four
  // when it goes.
  cut->Show();
  story->Show();
  story->Hide();
  cut->Hide();
  EXPECT_EQ(panels.Calls, (std::vector<std::string>{"hide " + std::to_string(kFour), "hide " + std::to_string(kFive),
                                                    "show " + std::to_string(kFour)}));
  panels.Calls.clear();
  control.InWorld = 0;
  story->Show();
  story->Hide();
  EXPECT_TRUE(panels.Calls.empty());
}

// The scripted boxes put the speaker 63 px into the box and the large
// portrait 68 px in; an NPC of the cut-scene and lower story box stands on the
// line 128 px down, a shorter one lower by half the difference.
TEST_F(StoryBoxTest, SpeakersStandInsideTheScriptedBoxes) {
  seams::TTalkPerson npc, player;
  npc.Id = 7;
  player.Id = 8;
  player.BodyKind = 3;
  enum Kind { Cut, Choice, Lower };
  struct Case {
    Kind Box;
    const seams::TTalkPerson* Who;
    uint8_t Portrait;
    int32_t FigH;
    std::string Choice;  // the lower box's only choice
    int32_t DX, DY;      // from the box's screen place
  };
  // A choice of 43 characters moves the large portrait 15 px to the left, from 68 to 53, as the
  // last case expects.
  const std::string longChoice(43, 'c');
  const Case cases[] = {
      {Cut, &npc, 0, 100, "", 63, 128 + 14},     {Cut, &npc, 0, 150, "", 63, 128},
      {Cut, &player, 0, 100, "", 63, 100 + 20},  {Choice, &npc, 0, 100, "", 63, 100 + 20},
      {Lower, &npc, 0, 100, "go", 63, 128 + 14}, {Cut, &player, 1, 100, "", 68, 169},
      {Lower, &player, 1, 100, "go", 68, 169},   {Lower, &player, 1, 100, longChoice, 53, 169},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Box) + " portrait " + std::to_string(c.Portrait) + " " + c.Choice);
    // The height is set before the speaker and the text, so the layout and the drawing work from
    // the same figure.
    people.FigH = c.FigH;
    TQo_TalkMsgFormPlus* box = nullptr;
    if (c.Box == Cut) {
      auto* cut = Add<TAvgMsgForm>();
      cut->SetSpeaker(c.Who, c.Portrait, 0);
      cut->ShowText("Words", 0, 0, 0);
      box = cut;
    } else {
      // The cast gives both branches of the conditional the base pointer type; the second one then
      // converts to it.
      box = c.Box == Choice ? static_cast<TQo_TalkMsgFormPlus*>(Add<THJ_TalkMsgFormPlus>())
                            : Add<THJ_TalkMsgFormPlus_2>();
      box->SetSpeaker(c.Who, c.Portrait, 0);
      box->AskList(
          "Words", c.Choice.empty() ? Choices(2) : c.Choice + "\r\n", [](int32_t, int32_t) {}, 0, 0);
    }
    FramesFor(150);
    ASSERT_TRUE(box->TextShown);
    // Drops what the growing frames drew, so that front() is the first thing the next frame draws
    // for the speaker.
    people.Calls.clear();
    h.Frame();
    const TPoint at = box->GetScreenPos();
    const std::string want =
        (c.Portrait ? "portrait " : "figure ") + std::to_string(at.X + c.DX) + "," + std::to_string(at.Y + c.DY);
    ASSERT_FALSE(people.Calls.empty());
    EXPECT_EQ(people.Calls.front(), want);
    h.UI.FreeAll();
  }
}

// The mark is 10 px wide and normally sits centred near the bottom of the box. In the cut-scene
// box it moves by 287, 30 and then by the talk offset, so an offset of 3, 2 puts it at x + 290, y
// + 32.
TEST_F(StoryBoxTest, TheCutSceneMoreMarkFollowsTheTalkLayers) {
  h.AddSolid("Icon_Nextone_1", 10, 8, Rgb565(0, 63, 31));
  auto* box = Add<TAvgMsgForm>();
  events.Offset = {3, 2};
  seams::TTalkPerson npc;
  npc.Id = 7;
  box->SetSpeaker(&npc, 0, 0);
  box->ShowText("Words", 0, 0, 0);
  FramesFor(150);
  ASSERT_TRUE(box->TextShown);
  const int32_t x = box->X + box->FullWidth / 2 - 5, y = box->Y + box->FullHeight - 4 - 25;
  EXPECT_EQ(h.Main.At(x + 287 + 3, y + 30 + 2), Rgb565(0, 63, 31));
  // The unshifted place must stay free, or a mark drawn twice would pass.
  EXPECT_NE(h.Main.At(x, y), Rgb565(0, 63, 31));
}

// Marked-up segments keep their own columns at 12 px a byte, all in white.
TEST_F(StoryBoxTest, LargePrintSplitsMarkedUpSegments) {
  auto* box = Add<TAvgMsgForm>();
  box->ShowText("ab#Rcd/#R", 0, 0, 0);
  FramesFor(150);
  // Texts collects calls over many frames; clearing it makes entries 0 and 1 the two segments of a
  // single frame.
  h.Texts.clear();
  h.Frame();
  ASSERT_GE(h.Texts.size(), 2u);
  EXPECT_EQ(h.Texts[0].Text, "ab");
  EXPECT_EQ(h.Texts[1].Text, "cd");
  EXPECT_EQ(h.Texts[1].X - h.Texts[0].X, 24);
  for (const media::TTextOutCall& t : {h.Texts[0], h.Texts[1]}) {
    EXPECT_EQ(t.Size, 24);
    EXPECT_EQ(t.TextColor, 0xFFFFFFu);
  }
}

TEST_F(StoryBoxTest, TheTableGameBoxDrawsItsNumberUnderTheText) {
  h.AddSolid("Num_White5_1", 10, 100, Rgb565(31, 63, 31));
  // The digits are loaded from the picture registered above, so that picture has to exist first.
  media::TDrawNumber numbers(h.Pictures());
  numbers.LoadNumberSprites();
  media::EffectObjects().Numbers = &numbers;
  auto* box = Add<TZK_TalkMsgFormPlus_2>();
  // Looks for one pixel of the digit's colour in an area 40 px wide and 14 px high around the
  // middle of the box. It proves that a digit is drawn there, not which one.
  const auto digitsShown = [&] {
    const int32_t cx = box->X + box->W / 2, y = box->FullHeight - 33;
    for (int32_t dy = 0; dy < 14; ++dy)
      for (int32_t dx = -20; dx < 20; ++dx)
        if (h.Main.At(cx + dx, y + dy) == Rgb565(31, 63, 31)) return true;
    return false;
  };
  box->AskList(
      "Pick one", Choices(2), [](int32_t, int32_t) {}, 0, 0);
  FramesFor(150);
  EXPECT_FALSE(digitsShown());
  // Changing the number of an open box takes effect on the next frame; the question need not be
  // asked again.
  box->Number = 5;
  h.Frame();
  EXPECT_TRUE(digitsShown());
  // The global holds the address of a local object, so it must be cleared before the test returns.
  media::EffectObjects().Numbers = nullptr;
}

// The story boxes write their lines in their own print, and their tags still
// act: the sound plays once.
TEST_F(StoryBoxTest, TheStoryBoxesPlayTheirTextsSound) {
  testkit::HeardSounds sounds({"sound\\wav0151.wav"});
  for (TQo_ShortMsgPanel* box : {static_cast<TQo_ShortMsgPanel*>(Add<TAvgMsgForm>()),
                                 static_cast<TQo_ShortMsgPanel*>(Add<THJ_TalkMsgFormPlus>())}) {
    SCOPED_TRACE(box->Name);
    // Empties the list of heard sounds, so the second box is not credited with the first one's.
    sounds.Heard();
    box->ShowText("#Swav0151hello/#S", 0, 0, 0);
    FramesFor(150);
    EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\wav0151.wav"});
    box->CloseText();
    FramesFor(150);
  }
}

// The maid speaks with her large portrait; the global talk box shows every
// speaker as a small figure.
TEST_F(StoryBoxTest, TheMaidKeepsHerLargePortraitWhereTheTalkBoxShowsAFigure) {
  auto* maid = Add<TZK_TalkMsgFormPlus_1>();
  auto* talk = Add<TQo_TalkMsgFormPlus>();
  talk->IsTalkBox = talk->SmallFigureOnly = 1;
  seams::TTalkPerson figure;
  figure.Id = 8;
  figure.BodyKind = 250;
  maid->SetSpeaker(&figure, 1, 1);
  talk->SetSpeaker(&figure, 1, 1);
  EXPECT_EQ(maid->LargePortrait, 1);
  EXPECT_EQ(talk->LargePortrait, 0);
}

// The maid's wide frame is 768 px with the text beside the speaker; its lines
// are yellow-outlined in skin 1 and plain black in skin 2.
TEST_F(StoryBoxTest, TheMaidBoxWidensForShapesAndCutSceneTalk) {
  h.AddSolid("panel22", 314, 152, Rgb565(5, 5, 5));
  auto* box = Add<TZK_TalkMsgFormPlus_1>();
  seams::TTalkPerson shaped, npc;
  shaped.Id = 8;
  shaped.BodyKind = 250;
  npc.Id = 7;
  struct Case {
    const seams::TTalkPerson* Who;
    bool CutTalk;
    int32_t SrcW, Left, Right;  // the frame picture's width
  };
  for (const Case& c :
       {Case{&shaped, false, 768, 200, 10}, Case{&npc, true, 768, 10, 100}, Case{&npc, false, 314, 50, 50}}) {
    SCOPED_TRACE(c.SrcW);
    events.CutTalk = c.CutTalk;
    // One box serves the three cases, so the flag is cleared to make each one choose its frame
    // anew.
    box->WideFrame = 0;
    box->SetSpeaker(c.Who, 0, 0);
    box->ShowText("Words", 0, 0, 0);
    EXPECT_EQ(box->SrcW, c.SrcW);
    EXPECT_EQ(box->MarginLeft, c.Left);
    EXPECT_EQ(box->MarginRight, c.Right);
    box->CloseText();
    FramesFor(150);
  }
  events.CutTalk = false;
  for (uint8_t skin : {1, 2}) {
    SCOPED_TRACE(int(skin));
    box->SkinKind = skin;
    box->SetSpeaker(nullptr, 0, 0);
    box->ShowText("Words", 0, 0, 0);
    FramesFor(150);
    h.Texts.clear();
    h.Frame();
    ASSERT_FALSE(h.Texts.empty());
    // "Words" is 5 characters of 8 px, so 40 px are centred in the box. The maid's text then
    // starts 3 px left of that, in both skins.
    const int32_t x0 = box->X + (box->FullWidth - 40) / 2;
    EXPECT_EQ(h.Texts[0].X, x0 - 3);
    EXPECT_EQ(h.Texts[0].Effect, skin == 1 ? 2 : 0);
    EXPECT_EQ(h.Texts[0].TextColor, skin == 1 ? kTalkYellow : 0u);
    box->CloseText();
    FramesFor(150);
  }
}

// The talk frame is drawn at 0,0 because the talk offset is left at zero. CompareWithGolden
// returns an empty string when the picture matches, so a failure prints its message.
TEST_F(StoryBoxTest, ACutSceneBoxMatchesItsGoldenImage) {
  auto* box = Add<TAvgMsgForm>();
  box->ShowText("A line of the story", 0, 0, 0);
  FramesFor(150);
  ASSERT_TRUE(box->TextShown);
  EXPECT_EQ(events.Calls.back(), "talk frame 0,0 player");
  EXPECT_EQ(testkit::CompareWithGolden("cut_scene_box", h.Main.Target().Pixels, 800, 600), "");
}

// Six choices are more than the four that fit, so the picture includes the scroll bar. AskChoice
// also takes a close handler, which AskList does not.
TEST_F(StoryBoxTest, ASixChoiceStoryBoxMatchesItsGoldenImage) {
  auto* box = Add<THJ_TalkMsgFormPlus>();
  box->AskChoice(
      "Where now?", Choices(6), [](int32_t, int32_t) {}, [] {}, 0, 0);
  FramesFor(150);
  ASSERT_TRUE(box->ChoiceScroll->Visible);
  EXPECT_EQ(testkit::CompareWithGolden("six_choice_story_box", h.Main.Target().Pixels, 800, 600), "");
}

}  // namespace
}  // namespace widgets
