// The chat side window and its two windows: placement and sizes, its input
// (names, Delete, double clicks), its own buffer, the second output's lines
// and layout, and the newer bar's channel, whisper and chat-saving
// differences.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "chat/black_name_list.h"
#include "chat/hj_input_bar.h"
#include "chat/hj_talk_msg_form.h"
#include "chat/input_bar.h"
#include "chat/side_window.h"
#include "chat/talk_msg_form.h"
#include "net/messages/community/chat_messages.h"
#include "platform/headless/headless_backend.h"
#include "testkit/widget_harness.h"

namespace chat {
namespace {

std::string SideWindowB(const char* utf8) { return base::Big5Text(utf8); }

struct Line {
  int32_t Speaker;
  std::string Text;
};

class SideWorld : public TBarWorld {
 public:
  bool LoggedIn() override { return true; }
  int32_t OwnId() override { return 5000; }
  int32_t AccountNo() override { return 5000; }
  bool InTeam() override { return inTeam; }
  int32_t OrganId() override { return 9; }
  bool Muted(uint8_t) override { return false; }
  bool ServerSwitchOn(uint8_t) override { return true; }
  bool HasRadioUtensil() override { return false; }
  uint32_t Tick() override { return 100000; }
  std::string NameOf(uint32_t id) override { return id == 77 ? "bob" : ""; }
  uint32_t FindPlayerByName(const std::string& name) override { return name == "bob" ? 77 : 0; }
  bool Online(uint32_t) override { return true; }
  std::string MaskWords(const std::string& text) override { return text; }
  void Send(const net::ChatSend& line) override { sent.push_back(line.Encode()); }
  void Line(int32_t speaker, const std::string& text, uint8_t, uint8_t) override { lines.push_back({speaker, text}); }
  bool SideWindowShown() override { return true; }
  uint32_t FrameClock() override { return 100000; }
  bool MailMemoFocused() override { return false; }

  bool inTeam = true;
  std::vector<std::string> sent;
  std::vector<chat::Line> lines;
};

class SideWindowTest : public testkit::WidgetFixture {
 protected:
  static constexpr uint16_t kStrip = 0x001F, kMailRed = 0xF800, kMailBlue = 0x0010;
  // The new-mail icon's two frames: the first black on its left half and
  // red on its right, the second blue.
  static testkit::SyntheticPicture MailFrames() {
    testkit::SyntheticPicture p{21, 42, std::vector<uint16_t>(21 * 42)};
    for (int32_t y = 0; y < 42; ++y)
      for (int32_t x = 0; x < 21; ++x)
        p.Pixels[static_cast<size_t>(y * 21 + x)] = y >= 21 ? kMailBlue : x < 10 ? 0 : kMailRed;
    return p;
  }
  SideWindowTest() : window(display), side(&window) {
    side.Attach(&h.SideUI, &h.SideDevice);
    side.LocalId = [] { return 5000u; };
    h.SideUI.Register(&output);
    h.SideUI.Register(&newer);
    auto owned = std::make_unique<SideWorld>();
    world = owned.get();
    newer.World = std::move(owned);
    newer.Reset();
  }
  ~SideWindowTest() override {
    h.SideUI.Unregister(&newer);
    h.SideUI.Unregister(&output);
  }
  // The side form as the shell reports it to the widgets.
  void Sync() {
    h.Shell.SideVisible = side.Visible();
    h.Shell.Side = side.Target();
  }
  void Open() {
    output.Show();
    newer.Show();
    side.Show();
    Sync();
  }
  std::vector<std::string> Texts(const TTalkMsgForm& form) const {
    std::vector<std::string> out;
    for (const Tqo_MsgData& m : form.List->Messages) out.push_back(m.Text);
    return out;
  }

  // The side windows' skins, in place before the windows look them up.
  int32_t skins = (h.AddSolid("Panel_TalkForm_2", 444, 471, 0x07E0), h.AddSolid("main_input_3", 444, 55, 0xF800),
                   h.AddSolid("Panel_Channel_1", 444, 28, kStrip), h.AddPicture("Anim_GotMailS_1", MailFrames()));
  platform::HeadlessDisplay display{64, 48};
  platform::HeadlessSideWindow window;
  TTalkMsgForm classic;
  TQo_InputBar bar;
  ThjTalkMsgForm output;
  THJ_InputBar newer;
  TForm6 side;
  SideWorld* world = nullptr;
};

// ---- the window

TEST_F(SideWindowTest, TheFirstShowSitsBesideTheMainWindowWithinItsLimits) {
  struct Case {
    int32_t Desktop;
    platform::WindowRect Main;
    int32_t Left, Width;
  };
  const Case cases[] = {
      {1280, {0, 0, 810, 600}, 810, 470},   // the desktop's width less the main window's
      {1920, {0, 0, 810, 600}, 810, 800},   // never wider than 800
      {900, {50, 20, 810, 600}, 860, 210},  // never narrower than 210
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Desktop);
    platform::HeadlessDisplay d(8, 8);
    platform::HeadlessSideWindow w(d);
    w.SetDesktopWidth(c.Desktop);
    w.SetMainWindowRect(c.Main);
    TForm6 form(&w);
    form.Show();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(form.Left, c.Left);
    EXPECT_EQ(form.Top, c.Main.Y);
    EXPECT_EQ(form.Width, c.Width);
    EXPECT_EQ(form.Height, c.Main.Height);
    EXPECT_EQ(w.ClientRect(), (platform::WindowRect{c.Left, c.Main.Y, c.Width - 8, c.Main.Height - 34}));
    // A later show keeps what the player made of it: a move, which tells
    // the form nothing, then a size.
    w.Place(1000, 40);
    form.Hide();
    form.Show();
    EXPECT_EQ(w.ClientRect(), (platform::WindowRect{1000, 40, c.Width - 8, c.Main.Height - 34}));
    form.Hide();
    form.FormResize(300, 400);
    form.Show();
    EXPECT_EQ(form.Width, 300);
    EXPECT_EQ(form.Height, 400);
    EXPECT_EQ(w.ClientRect().X, 1000);
  }
}

TEST_F(SideWindowTest, ResizingKeepsTheLimitsAndTheSurfaceFollows) {
  Open();
  struct Case {
    int32_t W, H, WantW, WantH;
  };
  for (const Case& c : {Case{150, 150, 210, 220}, Case{1200, 900, 800, 700}, Case{500, 400, 500, 400}}) {
    // The user's drag arrives as the drawing area's size.
    window.UserResize(c.W - 8, c.H - 34);
    platform::MessageQueue queue;
    display.PollEvents(queue);
    platform::Message m;
    while (queue.Peek(m)) side.Route(m.Input);
    EXPECT_EQ(side.Width, c.WantW);
    EXPECT_EQ(side.Height, c.WantH);
    EXPECT_EQ(side.Target().Width, c.WantW - 8);
    EXPECT_EQ(side.Target().Height, c.WantH - 34);
    EXPECT_EQ(window.ClientRect().Width, c.WantW - 8);
    // The windows lay themselves out on the surface.
    EXPECT_EQ(output.W, c.WantW - 8);
    EXPECT_EQ(output.H, c.WantH - 34 - 83);
    EXPECT_EQ(newer.Y, c.WantH - 34 - 83);
  }
}

TEST_F(SideWindowTest, NeverShownInFullScreen) {
  side.FullScreen = [] { return true; };
  side.Show();
  EXPECT_FALSE(window.Visible());
}

TEST_F(SideWindowTest, ItDrawsIntoItsOwnBufferAndLeavesTheMainOneAlone) {
  h.Main.Fill(0x1234);
  h.Shell.Main = h.Main.Target();
  Open();
  classic.AddTalkLine(0, "hello", 0, 255);
  side.Redraw();
  for (int32_t y = 0; y < h.Main.Height(); ++y)
    for (int32_t x = 0; x < h.Main.Width(); ++x) ASSERT_EQ(h.Main.At(x, y), 0x1234) << x << "," << y;
  // The side windows reached the window's frame: the output's skin at the
  // top, the bar's strip under it.
  EXPECT_EQ(window.PresentCount(), 1u);
  EXPECT_EQ(window.Pixel(1, 1), 0x07E0);
  EXPECT_EQ(window.Pixel(100, side.SurfaceHeight() - 20), 0xF800);
}

// ---- input

TEST_F(SideWindowTest, ANameUnderThePointerIsTakenBeforeTheWidgets) {
  Open();
  std::vector<std::string> menus;
  side.OpenPlayerMenu = [&](uint32_t id, int32_t x, int32_t y) {
    menus.push_back(std::to_string(id) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  side.HidePlayerMenu = [&] { menus.push_back("hidden"); };
  struct Case {
    const char* Name;
    int32_t Speaker;
    platform::MouseButton Button;
    std::vector<std::string> Menus;
    uint32_t Whisper;
    bool ReachesWidgets;
  };
  const Case cases[] = {
      {"own name, right", 5000, platform::MouseButton::Right, {}, 0, false},
      {"other name, right", 77, platform::MouseButton::Right, {"77@40,50"}, 0, false},
      {"other name, left", 77, platform::MouseButton::Left, {"hidden"}, 77, true},
      {"no name", 0, platform::MouseButton::Right, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    menus.clear();
    newer.WhisperTarget = 0;
    h.SideDevice.FStopObject = output.List;
    h.SideDevice.FFocusedObject = nullptr;
    output.List->HoveredSpeakerId = c.Speaker;
    side.MouseDown(c.Button, 0, 40, 50);
    EXPECT_EQ(menus, c.Menus);
    EXPECT_EQ(newer.WhisperTarget, c.Whisper);
    EXPECT_EQ(h.SideDevice.FFocusedObject != nullptr, c.ReachesWidgets);
  }
}

TEST_F(SideWindowTest, DeleteOnTheSurfaceEditsAndEmptiesBothChatsButAtFormLevelOnlyEdits) {
  Open();
  h.SideDevice.SetFocus(newer.TextEditor);
  for (bool surface : {true, false}) {
    SCOPED_TRACE(surface ? "surface" : "form");
    classic.AddTalkLine(0, "one", 0, 255);
    newer.TextEditor->SetText("abc");
    uint16_t home = platform::VK_HOME;
    newer.TextEditor->KeyDown(home, 0);
    if (surface) {
      platform::InputEvent del;
      del.Kind = platform::InputKind::KeyDown;
      del.Key = platform::VK_DELETE;
      side.Route(del);
    } else {
      side.FormKeyDown(platform::VK_DELETE, 0);
    }
    EXPECT_EQ(newer.TextEditor->Text, "bc");
    EXPECT_EQ(classic.List->Count() == 0, surface);
    EXPECT_EQ(output.List->Count() == 0, surface);
    classic.ClearLines();
    output.ClearLines();
  }
}

// After a click the newer bar takes the keyboard back; a click on its
// whisper-target editor keeps it there, on the whisper channel, so that the
// name can be typed.
TEST_F(SideWindowTest, AClickGivesTheKeyboardBackToTheBarUnlessOnTheWhisperEditor) {
  Open();
  struct Case {
    const char* Name;
    widgets::TQo_GrBasic* Under;
    bool IntoWhisper;
  };
  const Case cases[] = {
      {"the chat lines", output.List, false},
      {"the whisper-target editor", newer.WhisperEditor, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    newer.SelectChannel(2);
    newer.TextEditor->Clear();
    const TPoint at = c.Under->GetScreenPos();
    h.SideDevice.FStopObject = c.Under;
    side.MouseDown(platform::MouseButton::Left, 0, at.X + 4, at.Y + 4);
    side.MouseUp(platform::MouseButton::Left, 0, at.X + 4, at.Y + 4);
    side.WMChar("k");
    EXPECT_EQ(newer.Channel, c.IntoWhisper ? 3 : 2);
    EXPECT_EQ(newer.WhisperEditor->Text, c.IntoWhisper ? "k" : "");
    EXPECT_EQ(newer.TextEditor->Text, c.IntoWhisper ? "" : "k");
  }
}

TEST_F(SideWindowTest, ADoubleClickEndingAnNpcTalkClickIsDroppedOnce) {
  Open();
  int flags = 1;
  side.TakeIgnoredDblClick = [&] { return flags-- > 0; };
  widgets::TQo_GrBasic probe;
  int reached = 0;
  probe.OnDblClickTag = [&](int32_t) { ++reached; };
  for (int i = 0; i < 2; ++i) {
    h.SideDevice.FStopObject = &probe;
    side.DblClick();
  }
  EXPECT_EQ(reached, 1);
}

// ---- the second output window

TEST_F(SideWindowTest, LinesPrintedWhileHiddenShowOnOpening) {
  classic.CopyTo = &output;
  classic.AddTalkLine(0, "while hidden", 0, 255);
  EXPECT_FALSE(side.Visible());
  Open();
  EXPECT_EQ(Texts(output), Texts(classic));
  ASSERT_EQ(Texts(output).size(), 1u);
  EXPECT_NE(Texts(output)[0].find("while hidden"), std::string::npos);
}

// The second output filters system lines too, and draws in the classic
// window's colours whatever its own list held.
TEST_F(SideWindowTest, TheSecondOutputFiltersSystemLinesAndTakesTheClassicColours) {
  h.Shell.RejectedWords = {"bad"};
  classic.CopyTo = &output;
  classic.AddTalkLine(0, "a bad word", 0, 255);
  classic.AddTalkLine(0, "a good word", 0, 255);
  ASSERT_EQ(Texts(classic).size(), 2u);
  ASSERT_EQ(Texts(output).size(), 1u);
  EXPECT_NE(Texts(output)[0].find("good"), std::string::npos);
  Open();
  classic.List->SetKindColour(5, 0x123456);
  output.List->SetKindColour(5, 0x654321);
  output.Paint();
  EXPECT_EQ(output.List->KindColours, classic.List->KindColours);
  EXPECT_EQ(output.List->KeepHover, 1) << "its selection stays when the pointer leaves";
}

// The classic window's mode button, pressed while the chat is on the side
// window, brings the chat back to the main screen before it frames the window.
TEST_F(SideWindowTest, TheModeButtonInTheDetachedModeBringsTheChatBack) {
  CreateSideForm(&window);
  TForm6& program = *SideForm();
  program.Attach(&h.SideUI, &h.SideDevice);
  classic.FormMode = 0;
  bar.TextEditor->SetText("typed");
  bar.SwitchChatWindow();
  ASSERT_TRUE(program.Visible());
  ASSERT_EQ(classic.FormMode, 2);
  newer.TextEditor->SetText("typed on the side");
  classic.SwitchFormMode();
  EXPECT_FALSE(program.Visible());
  EXPECT_EQ(newer.Visible, 0);
  EXPECT_EQ(output.Visible, 0);
  EXPECT_EQ(bar.TextEditor->Text, "typed on the side");
  EXPECT_EQ(classic.FormMode, 0);
  EXPECT_EQ(classic.List->Visible, 1);
  FreeSideForm();
}

TEST_F(SideWindowTest, TheListKeepsItsBoundsAndRewrapsOnResize) {
  Open();
  const std::string long_line(120, 'x');
  output.AddTalkLine(0, long_line, 10, 255);
  for (const auto& [w, h2] : {std::pair{500, 400}, std::pair{300, 400}}) {
    side.FormResize(w, h2);
    const int32_t sw = w - 8, sh = h2 - 34;
    EXPECT_EQ(output.List->X, 36);
    EXPECT_EQ(output.List->Y, 14);
    EXPECT_EQ(output.List->W, sw - 62);
    EXPECT_EQ(output.List->H, sh - 123);
  }
  const size_t narrow = output.List->LineSpeakers.size();
  side.FormResize(700, 400);
  EXPECT_LT(output.List->LineSpeakers.size(), narrow);
}

// A thumb drag keeps the side output's view only while the side window is in
// front and the pointer still holds the thumb; otherwise a new line follows
// the lock rules at once (unlocked: the end).
TEST_F(SideWindowTest, TheSideOutputsThumbDragHoldsOnlyWhileTheWindowIsInFront) {
  CreateSideForm(&window);
  TForm6& program = *SideForm();
  program.Attach(&h.SideUI, &h.SideDevice);
  output.Show();
  newer.Show();
  program.Show();
  h.Shell.SideVisible = true;
  h.Shell.Side = program.Target();
  for (int i = 0; i < 60; ++i) output.AddTalkLine(0, "line " + std::to_string(i), 10, 255);
  const int32_t end = output.List->TopIndex;
  ASSERT_GT(end, 0);
  const auto dragAt = [&](bool front, bool onThumb) {
    output.List->TopIndex = 0;
    output.ScrollBar->Dragging = 1;
    window.SetForeground(front);
    const TRect thumb = output.ScrollBar->ThumbHitRect();
    h.SideDevice.SetMousePos(onThumb ? thumb.Left + 1 : thumb.Left - 50, thumb.Top + 1);
    output.AddTalkLine(0, "more", 10, 255);
    return output.List->TopIndex;
  };
  // Each drag's top index is taken before the line count it is held against.
  const auto endAfter = [&](bool front, bool onThumb) {
    const int32_t top = dragAt(front, onThumb);
    return top == output.List->Count() - output.List->VisibleRows;
  };
  EXPECT_EQ(dragAt(true, true), 0) << "held while in front";
  EXPECT_TRUE(endAfter(false, true)) << "behind: to the end";
  EXPECT_TRUE(endAfter(true, false)) << "the pointer left the thumb";
  EXPECT_EQ(output.ScrollBar->Dragging, 0);
  FreeSideForm();
}

// ---- the newer bar

TEST_F(SideWindowTest, TheWhisperNoticeGoesToTheSideOutputOnly) {
  classic.CopyTo = &output;
  Open();
  newer.SetWhisperTarget(77);
  EXPECT_EQ(newer.WhisperTarget, 77u);
  EXPECT_EQ(newer.Channel, 3);
  EXPECT_EQ(bar.ChannelFlags[3], 1);
  ASSERT_FALSE(Texts(output).empty());
  EXPECT_NE(Texts(output).back().find(SideWindowB("密語對象<<") + "bob>>"), std::string::npos);
  EXPECT_TRUE(Texts(classic).empty());
}

// The whisper target is the classic bar's routine; the classic bar's taller
// editors are not the newer bar's.
TEST_F(SideWindowTest, TheNewerBarsEditorsKeepTheirPlaceForAWhisperTarget) {
  Open();
  const auto place = [](const widgets::TQo_GrBasic& w) { return std::array<int32_t, 4>{w.X, w.Y, w.W, w.H}; };
  const std::array<int32_t, 4> whisper = place(*newer.WhisperEditor), text = place(*newer.TextEditor);
  newer.SetWhisperTarget(77);
  ASSERT_EQ(newer.WhisperTarget, 77u);
  EXPECT_EQ(newer.WhisperEditor->Text, "bob");
  EXPECT_EQ(newer.WhisperEditor->ReadOnly, 0);
  EXPECT_EQ(place(*newer.WhisperEditor), whisper);
  EXPECT_EQ(place(*newer.TextEditor), text);
}

// The newer bar's widgets after a layout pass on a 500 x 400 surface; the
// recent-whisper panel stands where the classic bar's does.
TEST_F(SideWindowTest, TheNewerBarsWidgetsStandWhereItsLayoutPutsThem) {
  Open();
  side.FormResize(500 + TForm6::kFrameWidth, 400 + TForm6::kFrameHeight);
  ASSERT_EQ(newer.W, output.W);
  const int32_t w = newer.W;
  EXPECT_EQ(newer.Y, 400 - 83);
  struct Row {
    const char* Name;
    const widgets::TQo_GrBasic* Widget;
    std::array<int32_t, 4> Place;
  };
  const Row rows[] = {
      {"upper strip", newer.UpperStrip, {0, 0, w, 28}},
      {"lower strip", newer.LowerStrip, {0, 28, w, 55}},
      {"channel button", newer.ChannelButton, {46, 4, 40, 20}},
      {"chooser frame", newer.ChooserFrame, {43, -83, 46, 87}},
      {"chooser slot 2", newer.ChooserSlots[2], {46, -41, 40, 20}},
      {"whisper-target editor", newer.WhisperEditor, {91, 3, 95, 22}},
      {"recent-whisper panel, empty", newer.RecentPanel, {24, -12, 120, 12}},
      {"emoticon button", newer.EmoticonButton, {190, 3, 21, 21}},
      {"chat-saving button", newer.SaveChatButton, {211, 3, 21, 21}},
      {"text editor", newer.TextEditor, {17, 32, w - 37, 36}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ((std::array<int32_t, 4>{r.Widget->X, r.Widget->Y, r.Widget->W, r.Widget->H}), r.Place);
  }
  EXPECT_EQ((std::array<int32_t, 4>{newer.WhisperEditor->BorderLeft, newer.WhisperEditor->BorderTop,
                                    newer.WhisperEditor->BorderRight, newer.WhisperEditor->BorderBottom}),
            (std::array<int32_t, 4>{5, 5, 5, 5}));
}

// The side bar's new-mail icon is drawn as it is, black included, at 25, 3
// on the bar; blinking, its second frame follows the first after 800 ms.
TEST_F(SideWindowTest, TheNewerBarsMailIconDrawsUnkeyedAndBlinks) {
  Open();
  const int32_t x = newer.X + 25, y = newer.Y + 3;
  side.Redraw();
  EXPECT_EQ(window.Pixel(x + 2, y + 2), 0) << "black stays black";
  EXPECT_EQ(window.Pixel(x + 15, y + 2), kMailRed);
  EXPECT_EQ(window.Pixel(x + 23, y + 2), kStrip);
  newer.MailBlink = 1;
  newer.MailChange = 100000 - 801;
  side.Redraw();
  EXPECT_EQ(window.Pixel(x + 2, y + 2), kMailBlue);
  EXPECT_EQ(newer.MailChange, 100000);
  side.Redraw();
  EXPECT_EQ(window.Pixel(x + 2, y + 2), kMailBlue) << "not yet 800 ms later";
}

// Either bar's whisper target is ready to be put on the black list.
TEST_F(SideWindowTest, BothBarsGiveTheWhisperTargetsNameToTheBlackList) {
  TZK_BlackNameListForm black;
  Open();
  bar.World = std::make_unique<SideWorld>();
  for (TQo_InputBar* b : {static_cast<TQo_InputBar*>(&newer), &bar}) {
    SCOPED_TRACE(b == &newer ? "newer" : "classic");
    black.NameEditor->Clear();
    b->WhisperTarget = 0;
    b->SetWhisperTarget(77);
    ASSERT_EQ(b->WhisperTarget, 77u);
    EXPECT_EQ(black.NameEditor->Text, "bob");
  }
}

TEST_F(SideWindowTest, SendingOnTheTeamChannelAfterLeavingRefusesAndPutsBothBarsOnTwo) {
  Open();
  newer.SelectChannel(4);
  ASSERT_EQ(newer.Channel, 4);
  EXPECT_EQ(bar.ChannelFlags[4], 1);
  world->inTeam = false;
  newer.TextEditor->SetText("team words");
  newer.SendLine();
  EXPECT_TRUE(world->sent.empty());
  EXPECT_EQ(newer.TextEditor->Text, "");
  EXPECT_EQ(newer.Channel, 2);
  for (uint8_t n = 1; n <= 5; ++n) EXPECT_EQ(bar.ChannelFlags[n], n == 2 ? 1 : 0) << int(n);
}

TEST_F(SideWindowTest, ALeftClickOpensAndClosesTheChooserWithoutCycling) {
  Open();
  newer.ChannelButtonClick();
  EXPECT_TRUE(newer.ChooserFrame->Visible);
  for (int32_t k = 1; k <= 4; ++k) EXPECT_TRUE(newer.ChooserSlots[static_cast<size_t>(k)]->Visible);
  newer.ChannelButtonClick();
  EXPECT_FALSE(newer.ChooserFrame->Visible);
  EXPECT_EQ(newer.Channel, 2);
  EXPECT_EQ(bar.ChannelFlags[2], 1);
}

// Without room for two more bytes the newer bar's release does nothing at
// all: the press stays as it was. The classic bar clears it first.
TEST_F(SideWindowTest, AnEmoticonReleaseWithoutRoomLeavesTheNewerBarsPressAlone) {
  Open();
  for (TQo_InputBar* b : {static_cast<TQo_InputBar*>(&newer), &bar}) {
    const bool newerBar = b == &newer;
    SCOPED_TRACE(newerBar ? "newer" : "classic");
    if (!b->EmoticonPanel->Visible) b->ToggleEmoticonPanel();
    const TRect a = b->EmoticonArea(13);
    b->TextEditor->SetText(std::string(59, 'x'));
    b->EmoticonMouseDown(a.Left + 3, a.Top + 3);
    ASSERT_EQ(b->EmoticonPressed, 1);
    b->EmoticonMouseUp(a.Left + 3, a.Top + 3);
    EXPECT_EQ(b->EmoticonPressed, newerBar ? 1 : 0);
    EXPECT_EQ(b->TextEditor->Text.size(), 59u);
    b->TextEditor->SetText("a");
    b->EmoticonTarget = 2;
    b->EmoticonMouseUp(a.Left + 3, a.Top + 3);
    EXPECT_EQ(b->EmoticonPressed, 0);
    EXPECT_EQ(b->TextEditor->Text, "a:)");
  }
}

}  // namespace
}  // namespace chat
