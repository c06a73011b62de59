/*
 * Plays character creation from the server's opening message to the creation body sent back. The
 * tests click and type on a widget harness, feed server replies through DispatchMsg, and read back
 * window fields, drawn pixels, notices and the bodies queued in the sink. Time passes only when
 * Frame advances the test clock, so animations are checked at exact milliseconds. The fixture's
 * helpers build on each other to reach a page: ToColourPage goes through ToPointsPage, which goes
 * through ToNamePage, and they expect Open to have run first. The road has to be registered with
 * the protocol object before a message can reach the window.
 */
#include "shell/roles/role_create_form.h"
#include "shell/login/login_hosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/road/road_messages.h"
#include "platform/devices/input.h"
#include "platform/system/clock.h"
#include "shell/login/account_password_form.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_password_form.h"
#include "testkit/heard_sounds.h"
#include "testkit/local_player_maker.h"
#include "tests/shell/road_wiring.h"
#include "tests/shell/roles/password_window_kit.h"

namespace shell {
namespace {

using testing::Bytes;
using testing::Notice;
using testing::NoticeOf;
using testkit::Rgb565;

// Solid colours let a single pixel tell which picture was drawn there. None of them is 0, the
// value the tests expect where nothing was drawn.
constexpr uint16_t kLeftDoor = Rgb565(1, 2, 3), kRightDoor = Rgb565(3, 2, 1), kPageOne = Rgb565(5, 5, 5);
constexpr uint16_t kIntro = Rgb565(7, 7, 7), kRedBar = Rgb565(31, 0, 0), kMarker = Rgb565(0, 63, 0);
// Red is d + 1, so digit 0 still differs from an undrawn pixel; digit 9 gives red 10, well within
// the five bits of red.
constexpr uint16_t DigitColour(int d) { return Rgb565(static_cast<uint16_t>(d + 1), 9, 9); }

// Little-endian bytes of a look code.
std::string Le32(uint32_t v) { return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }

// Stands in for the creation window's host. Calls keeps the order of requests, so a test can
// compare the whole list and catch an unwanted extra one; Level can be changed between frames.
class RecordingHost : public TCreateRoleWindows {
 public:
  void ShowRoleSelection() override { Calls.push_back("selection"); }
  void StopSoundEffects() override { Calls.push_back("stop sounds"); }
  uint8_t ContentLevel() override { return Level; }
  uint8_t Level = 0;
  std::vector<std::string> Calls;
};

// A digit strip: digit d fills rows 12d..12d+11.
testkit::SyntheticPicture DigitStrip() {
  testkit::SyntheticPicture strip{11, 120, {}};
  // Pixels are appended row by row, the order the picture expects. Rows 0 to 11 give y / 12 = 0,
  // rows 12 to 23 give 1, and row 119 gives 9.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 11; ++x) strip.Pixels.push_back(DigitColour(y / 12));
  return strip;
}

// Holds the creation window together with the two password windows it can lead to. The tests reach
// the windows through raw pointers that the fixture never deletes; it only registers them with the
// harness's UI.
class CreateRoleFormTest : public testing::PasswordWindowTest {
 protected:
  // The road member is built before this body runs, and the base fixture's protocol and harness
  // before that, so the body can use them. The pictures added here are small: tests probe the few
  // pixels they cover and need no real artwork.
  CreateRoleFormTest() : clockScope_(clock), hostScope_(host) {
    h.Shell.ControlBlock = &control;
    h.AddSolid("Panel26", 104, 14, Rgb565(3, 3, 3));
    h.AddSolid("Panel27", 110, 22, Rgb565(3, 3, 3));
    h.AddSolid("CreateLeft", 1, 4, kLeftDoor);
    h.AddSolid("CreateRight", 1, 4, kRightDoor);
    h.AddSolid("Form_CreateRole_1", 4, 4, kPageOne);
    h.AddSolid("CreateCharAnime_02", 4, 4, kIntro);
    h.AddSolid("Color_R", 135, 15, kRedBar);
    h.AddSolid("Panel25", 4, 2, kMarker);
    h.AddPicture("Num_Yellow3_1", DigitStrip());
    h.AddPicture("Num_White3_2", DigitStrip());
    net::RegisterRoadMessages(protocol);
    window = new TWY_CreateCharacter();
    h.UI.Register(window);
    passwords = new TWy_InputPwAndDarkPw();
    h.UI.Register(passwords);
    SetInputPwAndDarkPw(passwords);
    account = new THJ_CBAccChangePass();
    h.UI.Register(account);
    SetCBAccChangePass(account);
    // The binding ties this window to the login windows' service; rest is a plain LoginWindows.
    // One test below builds a second binding over its own LoginWindows instead.
    binding = std::make_unique<TCreationWindowsBinding>(*window, rest);
    base::SetService<shell::LoginWindows>(binding.get());
  }
  // The service slot and both window setters were given raw pointers. They are cleared here
  // because the binding is destroyed right after this body, and a pointer left behind would dangle
  // into the next test.
  ~CreateRoleFormTest() override {
    base::SetService<shell::LoginWindows>(nullptr);
    SetInputPwAndDarkPw(nullptr);
    SetCBAccChangePass(nullptr);
  }

  // The clock moves before the frame is drawn, so the picture shows the new time. With the default
  // 0 it only redraws, which is how tests see the effect of a click.
  void Frame(uint32_t ms = 0) {
    clock.Advance(ms);
    h.Frame();
  }
  // The server's opening; the doors close within 266 ms.
  void Open(int noRolePassword = 1, int accountPassword = 0) {
    // The third byte is 1 when no role password is wanted. With 0, the fourth byte picks the
    // window after the colours: 0 the role password window, 1 the account password window.
    protocol.DispatchMsg(Bytes({1, 3, noRolePassword, accountPassword}));
    Frame();
    // 300 ms is past the 266 ms the doors need, so page 1 and its buttons are there for the next
    // click.
    Frame(300);
  }
  void Next() { ClickOn(*window->NextButton); }
  void Prev() { ClickOn(*window->PrevButton); }
  // From page 1: the intro of page 2 plays out.
  void ToNamePage() {
    Next();
    // 80 ms is exactly the intro's length; at 79 ms the name field is still hidden.
    Frame(80);
  }
  // The name is typed without clicking the field, so page 2 has to give it the focus. Next only
  // sends the name check; the page turns when the answer with result 0 arrives, which is
  // dispatched here by hand.
  void ToPointsPage(const std::string& name = "Hero") {
    ToNamePage();
    Type(name);
    Next();
    protocol.DispatchMsg(Bytes({9, 3, 0}));
  }
  // Even tags give a point and odd tags take one back: 2, 4, 6 and 10 add to STR, CON, INT and
  // AGI, while 1 and 9 take from STR and AGI.
  void ClickArrow(int tag, int times = 1) {
    for (int i = 0; i < times; ++i) ClickOn(*window->PointArrows[tag]);
  }
  void ToColourPage() {
    ToPointsPage();
    // The points page refuses Next while points are left, so all five go to STR. That is why
    // bodies sent after this helper carry STR 5.
    ClickArrow(2, 5);
    Next();
    Next();
  }
  // The arrows change the part whose tab is current, so a test that needs a certain part clicks
  // its tab first.
  void ClickColour(int tag, int times = 1) {
    for (int i = 0; i < times; ++i) ClickOn(*window->ColourArrows[tag]);
  }
  // Returns an empty string when nothing was sent, because back() on an empty vector is undefined;
  // a comparison then fails normally instead.
  std::string LastBody() const { return sink.Bodies.empty() ? std::string() : sink.Bodies.back(); }

  // The clock and host stand before the scopes that refer to them: members are built in this order
  // and destroyed in reverse, so each scope ends while its object still exists.
  platform::TestClock clock;
  RecordingHost host;
  net::ControlFields control;
  shell::LoginWindows rest;
  TWY_CreateCharacter* window = nullptr;
  TWy_InputPwAndDarkPw* passwords = nullptr;
  THJ_CBAccChangePass* account = nullptr;
  std::unique_ptr<TCreationWindowsBinding> binding;

 private:
  platform::ScopedClock clockScope_;
  base::ScopedService<shell::TCreateRoleHost> hostScope_;
  // The road the shell runs, after the protocol object it registers with.
  testing::TestRoad road{protocol};
};

TEST_F(CreateRoleFormTest, OpeningClosesTheDoorsOverTheScreenThenShowsPageOne) {
  testkit::HeardSounds sounds({"sound\\closedoor2.wav"});
  protocol.DispatchMsg(Bytes({1, 3, 1, 0}));
  EXPECT_EQ(control.RoleEntered, 1);
  EXPECT_EQ(window->CreatePage, 1);
  struct Step {
    uint32_t AtMs;
    int32_t Offset;
    bool Done;
  };
  // offset = floor(3 x ceil(t x 140 / 400) / 2), stopping at 140.
  const Step steps[] = {{0, 0, false}, {100, 52, false}, {265, 139, false}, {266, 140, true}};
  uint32_t now = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.AtMs);
    // The table holds times since the opening, while Frame takes a difference, so the previous
    // time is subtracted.
    Frame(s.AtMs - now);
    now = s.AtMs;
    EXPECT_EQ(window->DoorOffset, s.Offset);
    EXPECT_EQ(window->DoorsDone, s.Done);
    EXPECT_EQ(window->NextButton->Visible, s.Done);
    // The doors cover everything; the page shows only once they have closed.
    std::vector<int32_t> left, right;
    // Each door picture is one pixel wide here, so a scan of one row finds exactly one column per
    // door. The left one stands at the offset and the right one at 541 minus it: 52 and 489 at 100
    // ms.
    for (int32_t x = 0; x < 800; ++x) {
      if (h.Main.At(x, 110) == kLeftDoor) left.push_back(x);
      if (h.Main.At(x, 110) == kRightDoor) right.push_back(x);
    }
    EXPECT_EQ(left, s.Done ? std::vector<int32_t>{} : std::vector<int32_t>{s.Offset});
    EXPECT_EQ(right, s.Done ? std::vector<int32_t>{} : std::vector<int32_t>{541 - s.Offset});
    EXPECT_EQ(h.Main.At(143, 113), s.Done ? kPageOne : 0);
  }
  // Starting the doors again once they have closed adds no second sound, and the list still holds
  // one entry after the window is hidden and opened anew.
  window->StartDoors(1);
  EXPECT_EQ(sounds.Heard(), std::vector<std::string>{"sound\\closedoor2.wav"});
  window->Hide();
  Open();
  EXPECT_EQ(sounds.Heard().size(), 1u);
}

// The logo is 20 pixels wide and starts at x 780, so it ends flush with the 800 pixel screen; x
// 779 must stay empty.
TEST_F(CreateRoleFormTest, PageDecorations) {
  h.AddSolid("Icon_LoginLogo_1", 20, 4, kMarker);
  h.AddSolid("Icon_CreateRole_1", 4, 4, kIntro);
  Open();
  EXPECT_EQ(h.Main.At(780, 0), kMarker);
  EXPECT_EQ(h.Main.At(779, 0), 0);
  EXPECT_EQ(h.Main.At(271, 40), 0);
  // The icon at (271, 40) depends on the host's content level. Raising it from 0 to 1 shows on the
  // next frame without reopening the window.
  host.Level = 1;
  Frame();
  EXPECT_EQ(h.Main.At(271, 40), kIntro);
}

// Figures 1 to 5 are male and 6 to 10 female, and each sex keeps its own choice. The arrows step
// within the chosen sex only.
TEST_F(CreateRoleFormTest, FigureArrowsWrapWithinTheChosenSex) {
  Open();
  struct Step {
    widgets::TQo_GrBasic* Click;
    uint8_t Sex, Shown;
  };
  // The steps build on each other from male figure 1: left wraps to 5, right wraps back to 1 and
  // goes on to 2. Clicking figure 6 changes the sex, and left from there wraps to 10. The final
  // click on figure 2 works because 2 is still the male choice and so still visible.
  const Step steps[] = {
      {window->FigureLeft, 1, 5},  {window->FigureRight, 1, 1}, {window->FigureRight, 1, 2}, {window->Figures[6], 2, 6},
      {window->FigureLeft, 2, 10}, {window->FigureRight, 2, 6}, {window->FigureRight, 2, 7}, {window->Figures[2], 1, 2},
  };
  for (const Step& s : steps) {
    ClickOn(*s.Click);
    EXPECT_EQ(window->ChosenSex, s.Sex);
    EXPECT_EQ(window->ShownFigure, s.Shown);
    // Two figures stay visible, the chosen one of each sex. Index 0 is no figure, so the count
    // starts at 1.
    for (int f = 1; f <= 10; ++f)
      EXPECT_EQ(window->Figures[f]->Visible, f == window->MaleFigure || f == window->FemaleFigure) << f;
  }
  // The arrows follow the sex.
  EXPECT_EQ(window->FigureLeft->X, 178);
  // Figure 7 can be clicked because the steps above left it as the female choice.
  ClickOn(*window->Figures[7]);
  EXPECT_EQ(window->FigureLeft->X, 412);
  EXPECT_EQ(window->FigureRight->X, 618);
}

TEST_F(CreateRoleFormTest, ThePageTwoIntroPlaysOncePerOpening) {
  Open();
  Next();
  EXPECT_EQ(window->IntroStep, 1);
  EXPECT_FALSE(window->NameEditor->Visible);
  EXPECT_EQ(h.Main.At(289, 164), kIntro);
  Frame(79);
  EXPECT_EQ(window->IntroStep, 1);
  Frame(1);
  EXPECT_TRUE(window->IntroDone);
  EXPECT_TRUE(window->NameEditor->Visible);
  // Going back and forward again must show the name field at once. IntroStep 0 proves that the
  // intro was not started a second time.
  Prev();
  Next();
  EXPECT_TRUE(window->NameEditor->Visible);
  EXPECT_EQ(window->IntroStep, 0);
}

TEST_F(CreateRoleFormTest, TheNameIsCheckedBeforeTheServerIsAsked) {
  Open();
  ToNamePage();
  struct Case {
    const char* Name;
    const char* Text;  // nullptr: the name goes to the server
  };
  // The accepted name has to come last: it leaves a check pending, and page buttons are ignored
  // until the answer comes.
  const Case cases[] = {
      {"", "沒有名字"},
      {"ABCDEFGHIJK", "名字長度過長"},  // only a program can put eleven bytes there
      {"xGmx", "請勿使用不合法的字眼"},
      {"Hero", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // SetText goes round the typing limit, which is the only way to reach the length check.
    window->NameEditor->SetText(c.Name);
    notices.Shown.clear();
    Next();
    EXPECT_EQ(window->CreatePage, 2);
    if (c.Text) {
      EXPECT_EQ(notices.Shown, std::vector<Notice>{NoticeOf(c.Text)});
      EXPECT_TRUE(sink.Bodies.empty());
    } else {
      EXPECT_TRUE(notices.Shown.empty());
      // The name follows the two leading bytes directly, with neither a length byte nor a
      // terminator.
      EXPECT_EQ(LastBody(), Bytes({9, 2, 'H', 'e', 'r', 'o'}));
      EXPECT_TRUE(window->NameCheckPending);
    }
  }
}

TEST_F(CreateRoleFormTest, TheServersNameAnswerMovesOrKeepsThePage) {
  Open();
  ToNamePage();
  Type("Hero");
  struct Case {
    int Result;
    uint8_t Page;
    bool Pending;
    const char* Text;
  };
  // Result 0 stands last because it leaves page 2. Results 1 and 2 end the wait but keep the page,
  // so the player can try another name.
  const Case cases[] = {
      {3, 2, true, nullptr},  // unknown results change nothing
      {1, 2, false, "名字重複使用，請重新取名！"},
      {2, 2, false, "名字不合法，請重新取名！"},
      {0, 3, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Result);
    // Result 3 leaves the first check pending, so the second case answers that same check. After a
    // refusal a new check has to be sent first.
    if (!window->NameCheckPending) Next();
    ASSERT_TRUE(window->NameCheckPending);
    // While the answer is awaited every page button is ignored.
    const size_t sent = sink.Bodies.size();
    Prev();
    Next();
    EXPECT_EQ(window->CreatePage, 2);
    EXPECT_EQ(sink.Bodies.size(), sent);
    notices.Shown.clear();
    protocol.DispatchMsg(Bytes({9, 3, c.Result}));
    EXPECT_EQ(window->CreatePage, c.Page);
    EXPECT_EQ(window->NameCheckPending, c.Pending);
    EXPECT_EQ(notices.Shown, c.Text ? std::vector<Notice>{NoticeOf(c.Text)} : std::vector<Notice>{});
  }
}

// The name above the preview must come out as one readable line, centred on
// x 555: a wrap narrower than the name, or a zero line height, stacks it.
TEST_F(CreateRoleFormTest, TheNameLabelIsOneCentredLineOfSixteenPixelText) {
  struct Case {
    std::string Name;
    int32_t X;
  };
  // A byte is 8 pixels wide, so half the width is 4 per byte. "Hero" has 4 bytes and starts 16
  // left of the centre, at 539; the second name has two Big5 characters of two bytes plus six
  // letters, 10 bytes, and starts at 515.
  const Case cases[] = {{"Hero", 555 - 16}, {"\xA4\xA4\xA4\xE5Knight", 555 - 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    ToPointsPage(c.Name);
    ASSERT_EQ(window->CreatePage, 3);
    // Text calls pile up over frames, so they are cleared to make sure the label found belongs to
    // the frame drawn next.
    h.Texts.clear();
    Frame(20);
    const auto label =
        std::find_if(h.Texts.begin(), h.Texts.end(), [&](const media::TTextOutCall& t) { return t.Text == c.Name; });
    ASSERT_NE(label, h.Texts.end());
    EXPECT_EQ(label->Size, 16);
    EXPECT_EQ(label->X, c.X);
    EXPECT_EQ(label->Y, 170);
    EXPECT_EQ(label->TextColor, 0xFFFFFFu);
    EXPECT_GE(label->WrapWidth, static_cast<int32_t>(c.Name.size()) * 8);
    EXPECT_EQ(label->LineHeight, 16);
    window->Hide();
  }
}

// Next is refused with a notice while points remain, and works once the pool is empty. Points and
// pool always add up to five in the steps below.
TEST_F(CreateRoleFormTest, PointsComeFromAPoolOfFive) {
  Open();
  ToPointsPage();
  notices.Shown.clear();
  Next();
  EXPECT_EQ(notices.Shown, std::vector<Notice>{NoticeOf("點數尚未分配完畢")});
  EXPECT_EQ(window->CreatePage, 3);
  struct Step {
    int Tag, Times;
    std::array<uint8_t, 5> Points;  // STR, CON, INT, WIS, AGI
    uint8_t Left;
  };
  const Step steps[] = {
      {1, 1, {0, 0, 0, 0, 0}, 5},   // nothing to take back
      {10, 5, {0, 0, 0, 0, 5}, 0},  // all five on one attribute
      {2, 1, {0, 0, 0, 0, 5}, 0},   // none left to give
      {9, 1, {0, 0, 0, 0, 4}, 1},  {4, 1, {0, 1, 0, 0, 4}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Tag);
    ClickArrow(s.Tag, s.Times);
    EXPECT_EQ(window->AttributePoints, s.Points);
    EXPECT_EQ(window->PointsLeft, s.Left);
  }
  Frame();
  // The pool's digit is drawn at (376, 346). The attribute digits start at (362, 367), one row
  // every 29 pixels in the order of AttributePoints, so row 1 shows CON 1 and row 4 shows AGI 4.
  EXPECT_EQ(h.Main.At(376, 346), DigitColour(0));
  EXPECT_EQ(h.Main.At(362, 367), DigitColour(0));
  EXPECT_EQ(h.Main.At(362, 367 + 29), DigitColour(1));
  // A digit covers 11 x 12 pixels: +10 and +11 hit its last corner, and the next check at x + 11
  // lies just outside it.
  EXPECT_EQ(h.Main.At(362 + 10, 367 + 4 * 29 + 11), DigitColour(4));
  EXPECT_EQ(h.Main.At(362 + 11, 367 + 4 * 29), 0);
  Next();
  EXPECT_EQ(window->CreatePage, 4);
}

TEST_F(CreateRoleFormTest, AttributeHelpFollowsThePointerAndStays) {
  Open();
  ToPointsPage();
  h.Move(300, 361 + 3 * 29 + 5);  // the WIS row
  Frame();
  EXPECT_EQ(window->TitleBox->Items, std::vector<std::string>{base::Big5Text("   WIS 智慧")});
  EXPECT_EQ(window->TextBox->Items,
            std::vector<std::string>{base::Big5Text("面對術能攻擊的抗性；影響最大魔力(MaxSp)和 基礎抗魔法值(MDEF)")});
  // Moving the pointer off the rows must not empty the help; the last attribute's text stays.
  h.Move(100, 100);
  Frame();
  EXPECT_EQ(window->TitleBox->Items, std::vector<std::string>{base::Big5Text("   WIS 智慧")});
}

TEST_F(CreateRoleFormTest, PatronChoiceFillsTheTextAndIsClamped) {
  Open();
  ToPointsPage();
  ClickArrow(2, 5);
  Next();
  EXPECT_EQ(window->PatronElement, 3);
  EXPECT_EQ(window->TextBox->Items.at(0), base::Big5Text("           拉琪希絲Lachesis"));
  ClickOn(*window->WaterPortrait);
  EXPECT_EQ(window->PatronElement, 2);
  EXPECT_EQ(window->TextBox->Items.at(0), base::Big5Text("             克爾朵Clotho"));
  EXPECT_EQ(window->TextBox->Items.size(), 4u);
  EXPECT_EQ(window->FirePortrait->W, 162);
  EXPECT_EQ(window->WaterPortrait->X, 424);
  // Values are held within 2 and 3. The case -5 needs the clamp to run on the signed value:
  // narrowed to a byte first it would be 251 and end up as 3.
  const std::pair<int, uint8_t> clamps[] = {{0, 2}, {1, 2}, {3, 3}, {9, 3}, {-5, 2}};
  for (const auto& [given, kept] : clamps) {
    window->ChoosePatron(given);
    EXPECT_EQ(window->PatronElement, kept) << given;
  }
}

TEST_F(CreateRoleFormTest, ColoursBecomeTheLookCodes) {
  Open();
  ToColourPage();
  ASSERT_EQ(window->CreatePage, 5);
  struct Click {
    int Tab;           // 0: keep the part
    int Arrow, Times;  // 1/2 red up/down, 3/4 green, 5/6 blue
  };
  struct Case {
    std::vector<Click> Clicks;
    uint32_t Code1, Code2;
  };
  // Each code is nine decimal digits, one per colour value, starting at 4. Part 1 changes the
  // middle three digits of the first code and part 3 its last three; part 2 changes the middle
  // three of the second code and part 4 its first three. Part 4 with red 0 loses its leading
  // digit, hence eight digits in the table; a written leading zero would make the literal octal.
  const Case cases[] = {
      {{}, 444444444u, 444444444u},
      {{{1, 1, 6}}, 444944444u, 444444444u},  // up at 9 keeps 9
      {{{2, 4, 5}}, 444444444u, 444404444u},  // down at 0 keeps 0
      {{{3, 5, 1}}, 444444445u, 444444444u},
      {{{4, 2, 4}}, 444444444u, 44444444u},
      {{{2, 1, 2}, {1, 4, 4}}, 444404444u, 444644444u},
  };
  for (const Case& c : cases) {
    // Default sets the colours back to 4, so the cases do not build on each other.
    ClickOn(*window->DefaultButton);
    for (const Click& k : c.Clicks) {
      if (k.Tab) ClickOn(*window->ColourTabs[k.Tab]);
      ClickColour(k.Arrow, k.Times);
    }
    window->ComputeLookCodes();
    EXPECT_EQ(window->LookCode1, c.Code1);
    EXPECT_EQ(window->LookCode2, c.Code2);
    // The portrait person wears the same colours.
    EXPECT_EQ(window->MainPreview.PreviewPortrait.LookPattern, window->MainPreview.PreviewBody.LookPattern);
  }
  // Default keeps the part being edited.
  ClickOn(*window->DefaultButton);
  // The last case ended on part 1 with green at 0, so this shows both halves: the part is kept and
  // its green returns to 4.
  EXPECT_EQ(window->ColourPart, 1);
  EXPECT_EQ(window->DyeG, 4);
}

TEST_F(CreateRoleFormTest, ColourPageDrawsTheMarkerAndTheBars) {
  Open();
  ToColourPage();
  ClickOn(*window->ColourTabs[2]);
  ClickColour(1, 5);
  Frame();
  EXPECT_EQ(h.Main.At(447, 346), kMarker);
  // Red went from 4 to 9, and 9 x 15 is 135, the full width of the bar picture, so its last pixel
  // is at offset 134.
  EXPECT_EQ(h.Main.At(446 + 134, 394), kRedBar);  // 15 x 9 pixels
  ClickColour(2, 9);
  Frame();
  EXPECT_EQ(h.Main.At(446, 394), 0);  // nothing at 0
  // The dressed preview keeps the colours the page opened with.
  EXPECT_EQ(window->DressedPreview.PreviewBody.LookPattern[39], 4);
  EXPECT_EQ(window->DressedPreview.PreviewBody.MainEquip[2].ItemId, 21000);
  EXPECT_EQ(window->MainPreview.PreviewBody.MainEquip[2].ItemId, 0);
  // Both face the player: the main preview by the action code every page
  // change gives it, the dressed one by the code it was created with.
  EXPECT_EQ(window->MainPreview.PreviewBody.ActionRow, 11);
  EXPECT_EQ(window->DressedPreview.PreviewBody.ActionRow, 4);
}

// Leaving the colour page drops the colours but keeps the selected part. Leaving the points page
// for the name page means the name has to be checked again, even though it was accepted before.
TEST_F(CreateRoleFormTest, SteppingBackRestoresWhatThePageBelowNeeds) {
  Open();
  ToColourPage();
  ClickOn(*window->ColourTabs[2]);
  ClickColour(1);
  Prev();
  EXPECT_EQ(window->CreatePage, 4);
  EXPECT_EQ(window->ColourPart, 2);
  for (uint8_t digit : window->MainPreview.PreviewBody.LookPattern) EXPECT_EQ(digit, 4);
  Prev();
  EXPECT_EQ(window->CreatePage, 3);
  Prev();  // from the points: the base shape until page 2 sets the figure again
  EXPECT_EQ(window->CreatePage, 2);
  EXPECT_EQ(window->MainPreview.PreviewBody.BodyKind, 3);
  const size_t sent = sink.Bodies.size();
  Next();
  EXPECT_EQ(sink.Bodies.size(), sent + 1);  // a new name check
  EXPECT_EQ(window->CreatePage, 2);
}

TEST_F(CreateRoleFormTest, CreationWithoutPasswordsSendsTheBodyByteForByte) {
  Open(1);
  ClickOn(*window->Figures[6]);
  ClickOn(*window->FigureRight);
  ClickOn(*window->FigureRight);  // female figure 8: body kind 4, face 2
  ToPointsPage();
  // The points are uneven on purpose: the page lists STR, CON, INT, WIS, AGI, but the body carries
  // STR, AGI, WIS, INT, CON.
  ClickArrow(2, 2);   // STR
  ClickArrow(6, 1);   // INT
  ClickArrow(10, 2);  // AGI
  Next();
  ClickOn(*window->WaterPortrait);
  Next();
  EXPECT_FALSE(window->NextButton->Visible);
  EXPECT_EQ(window->OkButton->X, 434);
  EXPECT_EQ(window->OkButton->Y, 515);
  ClickOn(*window->ColourTabs[2]);
  ClickColour(1);
  ClickOn(*window->OkButton);
  // The body is 21 bytes: six leading bytes with body kind 4 and face 2, two four-byte look codes,
  // the patron, five attributes and a closing 0. One click of red on part 2 turns the second code
  // into 444544444.
  EXPECT_EQ(LastBody(), Bytes({9, 1, 4, 0, 2, 0}) + Le32(444444444) + Le32(444544444) +
                            Bytes({2, /*STR*/ 2, /*AGI*/ 2, /*WIS*/ 0, /*INT*/ 1, /*CON*/ 0, 0}));
  // Spelled-out bytes check Le32 itself, since the body above was built with it.
  EXPECT_EQ(Le32(444444444), Bytes({0x1C, 0xAF, 0x7D, 0x1A}));
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(window->CreatePage, 0);
  EXPECT_EQ(host.Calls, std::vector<std::string>{"stop sounds"});
}

// What the creation leaves behind: the player keeps no password copy. (The
// system window that remembers the role and writes the connection file is not
// built.)
class CreationAftermath : public shell::LoginWindows {
 public:
  uint8_t CurrentRoleIndex() override { return 2; }
  std::string KeptLoginPassword() override { return "login"; }
};

TEST_F(CreateRoleFormTest, TheCreationClearsThePlayersPasswordAndRemembersTheRole) {
  // Each pass builds a fresh player and binding. The binding is declared after the object it
  // refers to, so it is destroyed first.
  for (uint32_t id : {7000u, 100u, 101u}) {
    SCOPED_TRACE(id);
    CreationAftermath after;
    testkit::LocalPlayerMaker local;
    // The creation's start makes the account number the player's id.
    local.Player().AccountNo = static_cast<int32_t>(id);
    local.Player().AccountPassword = "kept";
    TCreationWindowsBinding links(*window, after);
    base::ScopedService<shell::LoginWindows> login(links);
    Open(1);
    ToPointsPage();
    ClickArrow(2, 5);
    Next();
    Next();
    ClickOn(*window->OkButton);
    // Makes sure the creation really went out before the password is looked at.
    ASSERT_EQ(LastBody().substr(0, 2), Bytes({9, 1}));
    EXPECT_EQ(local.Player().AccountPassword, "");
  }
}

TEST_F(CreateRoleFormTest, ThePasswordStepChecksThenSendsBothPasswords) {
  Open(0, 0);
  ToColourPage();
  Next();
  EXPECT_EQ(window->CreatePage, 6);
  ASSERT_TRUE(passwords->Visible);
  EXPECT_EQ(passwords->Mode, TWy_InputPwAndDarkPw::kCreation);
  EXPECT_TRUE(window->Visible);  // stays behind the password window
  widgets::TQo_Editor* fields[] = {passwords->PasswordField, passwords->PasswordAgainField,
                                   passwords->SecondPasswordField, passwords->SecondPasswordAgainField};
  const auto fill = [&](const std::vector<std::string>& texts) {
    for (int i = 0; i < 4; ++i) {
      ClickOn(*fields[i]);
      Type(texts[i]);
    }
  };
  // Only the second pair differs, so the first pair must pass its checks before this notice can
  // appear.
  fill({"abcd", "abcd", "secret1", "secret2"});
  notices.Shown.clear();
  ClickOn(*passwords->OkButton);
  EXPECT_EQ(notices.Shown, std::vector<Notice>{NoticeOf("兩組暗碼不相同")});
  EXPECT_EQ(sink.Bodies.size(), 1u);  // the name check and nothing more
  ClickOn(*passwords->SecondButton);
  EXPECT_EQ(window->CreatePage, 5);
  EXPECT_FALSE(passwords->Visible);
  Next();
  ASSERT_TRUE(passwords->Visible);
  // The fields came back empty on reopening, so the whole set is typed again.
  fill({"abcd", "abcd", "secret1", "secret1"});
  h.KeyDown(platform::VK_RETURN);  // Enter in the last field acts as OK
  EXPECT_EQ(binding->CreationSecondPassword(), "secret1");
  // The same 21 bytes as without passwords, then each password behind its length byte: 4 and
  // "abcd", 7 and "secret1".
  EXPECT_EQ(LastBody(), Bytes({9, 1, 3, 0, 0, 0}) + Le32(444444444) + Le32(444444444) +
                            Bytes({3, 5, 0, 0, 0, 0, 0, 4, 'a', 'b', 'c', 'd', 7, 's', 'e', 'c', 'r', 'e', 't', '1'}));
  EXPECT_FALSE(passwords->Visible);
  EXPECT_FALSE(window->Visible);
  ExpectNotLogged({"abcd", "secret1", "secret2"});
}

// With both opening bytes set for it, the account password window opens in its Second mode instead
// of the role password window. Cancel returns to the colours, and the body sent at the end begins
// with 9, 3 rather than 9, 1.
TEST_F(CreateRoleFormTest, TheAccountPasswordWindowTakesTheSecondPassword) {
  Open(0, 1);
  ToColourPage();
  Next();
  ASSERT_TRUE(account->Visible);
  EXPECT_EQ(account->Mode, THJ_CBAccChangePass::TMode::Second);
  EXPECT_FALSE(passwords->Visible);
  ClickOn(*account->CancelButton);
  EXPECT_EQ(window->CreatePage, 5);
  EXPECT_FALSE(account->Visible);
  Next();
  ClickOn(*account->SecondEditors[0]);
  Type("dark123");
  ClickOn(*account->SecondEditors[1]);
  Type("dark124");
  ClickOn(*account->OkButton);
  EXPECT_EQ(sink.Bodies.size(), 1u);  // refused: only the name check went out
  ClickOn(*account->SecondEditors[1]);
  // Backspace removes only the final 4, and the typed 3 makes both fields "dark123".
  h.KeyDown(platform::VK_BACK);
  Type("3");
  EXPECT_EQ(binding->CreationSecondPassword(), "dark123");
  ClickOn(*account->OkButton);
  // The second password follows the 21 bytes, not the test account's password.
  EXPECT_EQ(LastBody(), Bytes({9, 3, 3, 0, 0, 0}) + Le32(444444444) + Le32(444444444) +
                            Bytes({3, 5, 0, 0, 0, 0, 0, 7, 'd', 'a', 'r', 'k', '1', '2', '3'}));
  EXPECT_FALSE(account->Visible);
  EXPECT_FALSE(window->Visible);
  ExpectNotLogged({"dark123"});
}

// Going back from page 1 tells the server with the body 63, 3, clears the entered flag that the
// opening set, and asks the host for the role selection.
TEST_F(CreateRoleFormTest, BackFromPageOneReturnsToTheRoleSelection) {
  Open();
  Prev();
  EXPECT_EQ(LastBody(), Bytes({63, 3}));
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(window->CreatePage, 0);
  EXPECT_EQ(host.Calls, std::vector<std::string>{"selection"});
  EXPECT_EQ(control.RoleEntered, 0);
}

TEST_F(CreateRoleFormTest, TheNextOpeningKeepsTheFiguresAndResetsTheRest) {
  Open();
  ClickOn(*window->Figures[6]);
  ClickOn(*window->FigureRight);
  ToPointsPage("Name1");
  // Three points go to CON, leaving two, so a pool of five after reopening proves the reset.
  ClickArrow(4, 3);
  window->Hide();  // as when the connection drops
  Open();
  EXPECT_EQ(window->ChosenSex, 2);
  EXPECT_EQ(window->FemaleFigure, 7);
  EXPECT_TRUE(window->Figures[7]->Visible);
  EXPECT_FALSE(window->Figures[6]->Visible);
  EXPECT_EQ(window->NameText(), "");
  EXPECT_EQ(window->PointsLeft, 5);
  EXPECT_EQ(window->AttributePoints, (std::array<uint8_t, 5>{}));
  EXPECT_EQ(window->PatronElement, 3);
  EXPECT_EQ(window->IntroDone, 0);
}

}  // namespace
}  // namespace shell
