/*
 * Checks the basic message box: its size and button places, choice lists, time-outs, keys and
 * clicks, dialogue mode, modality, speakers, voices and the skin file. A question lays the box out
 * at once, but its buttons and choices appear after it has grown, so the tests run about 90 ms of
 * frames before they click. Handlers count their calls, and further frames afterwards show whether
 * one runs twice. Several tests ask again on the same box, because state left from the earlier
 * question would spoil the next one.
 */
#include "widgets/boxes/talk_msg_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_box_fixture.h"
#include "seams/actors_people.h"
#include "seams/player_values.h"
#include "testkit/heard_sounds.h"
#include "testkit/test_roots.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"

namespace widgets {
namespace {

using widgets_test::MessageBoxTest;

class TalkBoxTest : public MessageBoxTest {
 protected:
  // Leaves DialogOnly as the constructor sets it, which is 1. A test that needs a box outside
  // dialogue mode turns it off itself.
  TQo_TalkMsgFormPlus* AddBox() {
    auto* b = new TQo_TalkMsgFormPlus();
    h.UI.Register(b);
    return b;
  }
  // The handler keeps a reference to the counter, so the counter must live for as long as the box
  // may still call it.
  TNotifyEvent Count(int& n) {
    return [&n] { ++n; };
  }
  // The box's child at its place on the screen.
  static TPoint ScreenOf(const TQo_GrBasic& w) { return w.GetScreenPos(); }
  void ClickOn(const TQo_GrBasic& w) {
    const TPoint at = ScreenOf(w);
    h.ClickAt(at.X + w.W / 2, at.Y + w.H / 2);
  }
};

// A null cancel handler means no Cancel button, but OK keeps its place left of the middle. Half of
// 170 less 20 less the button's 67 gives X -2, so the button sticks out 2 px from the box.
TEST_F(TalkBoxTest, AskWithOnlyOkShowsOneButtonAndRunsItOnce) {
  TQo_TalkMsgFormPlus* box = AddBox();
  int ok = 0;
  box->Ask("ABC", 0, Count(ok), nullptr, 0);
  // 134 px of text and margins widen to 170; 81 + 40 for the buttons.
  EXPECT_EQ(box->FullWidth, 170);
  EXPECT_EQ(box->FullHeight, 126);
  EXPECT_EQ(box->OkButton->X, 85 - 20 - 67);
  EXPECT_EQ(box->OkButton->Y, 121 - 45);
  FramesFor(60);
  EXPECT_EQ(box->OkButton->Visible, 0);  // hidden while growing
  FrameAfter(30);
  EXPECT_EQ(box->OkButton->Visible, 1);
  EXPECT_EQ(box->CancelButton->Visible, 0);
  EXPECT_EQ(box->CloseButton->Visible, 0);
  EXPECT_EQ(ScreenOf(*box->OkButton), (TPoint{115 - 2, 25 + 76}));

  ClickOn(*box->OkButton);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(box->OkButton->Visible, 0);
  // The handler is dropped as soon as it has run, so neither the closing frames nor another click
  // can run it again.
  EXPECT_FALSE(box->OnOk);
  FramesFor(150);
  EXPECT_EQ(box->Visible, 0);
  EXPECT_EQ(ok, 1);
}

// With four handlers OK, Close and Complete share the row at 66, with Cancel below them at 96.
// With three, Cancel takes the place on the right and the row is at 121 - 45 = 76. The places are
// set by the call itself, so no frame is run.
TEST_F(TalkBoxTest, ButtonPlacesFollowTheHandlers) {
  struct Place {
    const TQo_FixedButton* Button;
    int32_t X, Y;
  };
  TQo_TalkMsgFormPlus* box = AddBox();
  const TNotifyEvent any = [] {};
  // FW 170, FH 121 before the last 5.
  box->Ask4("ABC", 0, any, any, any, any, 0);
  for (const Place& p : std::vector<Place>{{box->OkButton, 85 - 33 - 20 - 67, 66},
                                           {box->CompleteButton, 85 + 33 + 20, 66},
                                           {box->CancelButton, 85 - 33, 96},
                                           {box->CloseButton, (170 - 67) / 2, 66}}) {
    SCOPED_TRACE(p.Button == box->OkButton ? "ok" : p.Button == box->CancelButton ? "cancel" : "other");
    EXPECT_EQ(p.Button->X, p.X);
    EXPECT_EQ(p.Button->Y, p.Y);
  }
  // Asked while the four-button question is still open: the places are worked out again and the
  // Complete handler of the earlier question is cleared.
  box->Ask3("ABC", 0, any, any, any, 0);
  EXPECT_EQ(box->OkButton->X, 85 - 33 - 20 - 67);
  EXPECT_EQ(box->OkButton->Y, 76);
  EXPECT_EQ(box->CancelButton->X, 85 + 33 + 20);
  EXPECT_EQ(box->CancelButton->Y, 76);
  EXPECT_EQ(box->CloseButton->Y, 76);
  EXPECT_FALSE(box->OnComplete);
}

// Rows are 20 px high. Three choices give a 60 px list in a 72 px panel; six are held to five
// rows, 100 px in a 110 px panel. The list is 12 px narrower than the panel, and 28 px more when
// the bar needs room, so 97 becomes 69.
TEST_F(TalkBoxTest, ChoiceListsScrollOnlyBeyondFiveChoices) {
  TQo_TalkMsgFormPlus* box = AddBox();
  struct Case {
    std::string Choices;
    int32_t PanelH, ListH, ListW;
    uint8_t Scrolls;
  };
  // FW 4 x 8 + 110 = 142: the panel is 109 wide.
  for (const Case& c : {Case{"a\rb\rc", 72, 60, 97, 0}, Case{"1\r2\r3\r4\r5\r6", 110, 100, 69, 1}}) {
    SCOPED_TRACE(c.Choices);
    box->AskChoice(
        "Pick", c.Choices, [](int32_t, int32_t) {}, [] {}, 0, 0);
    EXPECT_EQ(box->ChoicePanel->H, c.PanelH);
    EXPECT_EQ(box->ChoicePanel->W, 109);
    EXPECT_EQ(box->ChoiceList->H, c.ListH);
    EXPECT_EQ(box->ChoiceList->W, c.ListW);
    // 81 text, + list + 8, + 32 for Close, + 5.
    EXPECT_EQ(box->FullHeight, 81 + c.ListH + 8 + 32 + 5);
    FramesFor(90);
    EXPECT_EQ(box->ChoicePanel->Visible, 1);
    EXPECT_EQ(box->ChoiceScroll->Visible, c.Scrolls);
    if (c.Scrolls) EXPECT_EQ(box->ChoiceScroll->Page, box->ChoiceList->VisibleRows) << "the bar pages what shows";
    EXPECT_EQ(box->CloseButton->Visible, 1);
    // Closes the box before the next case asks, so the choices start from a closed box each time.
    box->CloseText();
  }
}

// AskList takes no close handler, so Close stays hidden and picking a row is the way out.
TEST_F(TalkBoxTest, PickingAChoiceRunsItsHandlerOnce) {
  TQo_TalkMsgFormPlus* box = AddBox();
  std::vector<int32_t> picked;
  box->AskList(
      "Pick", "a\rb\rc", [&](int32_t i, int32_t) { picked.push_back(i); }, 0, 0);
  FramesFor(90);
  EXPECT_EQ(box->CloseButton->Visible, 0);
  const TPoint list = box->ChoiceList->GetScreenPos();
  // 25 px below the top of the list is inside the second 20 px row, which is index 1.
  h.ClickAt(list.X + 10, list.Y + 20 + 5);
  EXPECT_EQ(picked, std::vector<int32_t>{1});
  EXPECT_EQ(box->Opening, 0);
  FramesFor(150);
  EXPECT_EQ(picked, std::vector<int32_t>{1});
  EXPECT_EQ(box->Visible, 0);
}

TEST_F(TalkBoxTest, TimedAskRunsItsHideHandlerOnceUnlessAButtonRan) {
  TQo_TalkMsgFormPlus* box = AddBox();
  int ok = 0, hidden = 0;
  box->AskTimed("Join us?", 3000, Count(ok), nullptr, Count(hidden), 0, 0);
  FramesFor(90);  // finished growing on the second frame, at 1060
  // The clock stands at 1090 here and the growth ended at 1060, so this frame lands on 4059, 2999
  // ms into the 3000. The next millisecond closes the box.
  FrameAfter(4059 - 1090);
  EXPECT_EQ(box->Opening, 1);
  FrameAfter(1);
  EXPECT_EQ(box->Opening, 0);
  FramesFor(90);
  EXPECT_EQ(box->Visible, 0);
  // More frames after the box has gone, to show that the hide handler does not run again.
  FramesFor(90);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(ok, 0);

  box->AskTimed("Again?", 3000, Count(ok), nullptr, Count(hidden), 0, 0);
  FramesFor(90);
  ClickOn(*box->OkButton);
  // Outlasts the 3000 ms time-out, so the hidden count staying at 1 shows that the OK button
  // cancelled the hide handler.
  FramesFor(4000);
  EXPECT_EQ(box->Visible, 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(hidden, 1);
}

// Esc stands for the Close button. It does nothing while the box grows, and nothing in a question
// without Close, which stays open with its handlers in place. Enter picks no button.
TEST_F(TalkBoxTest, EscActsOnlyWhileCloseIsVisible) {
  TQo_TalkMsgFormPlus* box = AddBox();
  int closed = 0;
  box->Ask3(
      "Which?", 0, [] {}, [] {}, Count(closed), 0);
  FrameAfter(30);
  h.KeyDown(27);  // still growing: no Close button yet
  EXPECT_EQ(closed, 0);
  FramesFor(60);
  // The box has taken the focus by itself, without which the keys below would not reach it.
  ASSERT_EQ(h.Device.FFocusedObject, box);
  h.KeyDown(13);
  EXPECT_EQ(closed, 0);
  h.KeyDown(27);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(box->Opening, 0);

  int ok = 0;
  box->Ask(
      "Sure?", 0, Count(ok), [] {}, 0);
  FramesFor(90);
  h.KeyDown(27);
  EXPECT_EQ(box->Opening, 1);
  EXPECT_TRUE(box->OnOk);
}

// A question must be answered by its buttons, so a click on its body leaves it open. A plain text
// with a speaker has no buttons, and pressing on it closes the box and clears the speaker.
TEST_F(TalkBoxTest, AClickClosesOnlyABoxWithoutButtons) {
  TQo_TalkMsgFormPlus* box = AddBox();
  box->Ask(
      "Sure?", 0, [] {}, [] {}, 0);
  FramesFor(90);
  h.ClickAt(box->X + box->W / 2, box->Y + 10);
  EXPECT_EQ(box->Opening, 1);
  box->CloseText();  // hiding clears the handlers

  seams::TTalkPerson npc;
  npc.Id = 5;
  box->SetSpeaker(&npc, 0, 0);
  box->ShowText("Hello there", 0, 0, 0);
  FramesFor(90);
  // The pointer is moved and a frame run before the press, so the box is already the widget under
  // the pointer.
  h.Move(box->X + box->W / 2, box->Y + 10);
  FrameAfter(30);
  h.Press(box->X + box->W / 2, box->Y + 10);
  EXPECT_EQ(box->Opening, 0);
  EXPECT_EQ(box->Speaker.Id, 0u);
}

// The box that switches the mode on is the one to switch it off. A notice closing meanwhile must
// not end the dialogue, and a dialogue box that finds the mode already on leaves it on.
TEST_F(TalkBoxTest, DialogOnlyModeEndsWithTheBoxThatStartedIt) {
  TQo_TalkMsgFormPlus* talkBox = AddBox();  // DialogOnly 1, as made
  TQo_TalkMsgFormPlus* notice = AddBox();
  notice->SetDialogOnly(0);

  talkBox->ShowText("A dialogue", 0, 0, 0);
  EXPECT_EQ(h.UI.DialogOnly, 1);
  notice->ShowText("a notice", 0, 0, 0);
  notice->CloseText();
  EXPECT_EQ(h.UI.DialogOnly, 1);  // the dialogue still runs
  talkBox->CloseText();
  EXPECT_EQ(h.UI.DialogOnly, 0);

  // A mode someone else started is left alone.
  h.UI.SetDialogOnly(1);
  talkBox->ShowText("Again", 0, 0, 0);
  talkBox->CloseText();
  EXPECT_EQ(h.UI.DialogOnly, 1);
}

// The test point 305, 205 is inside the red 20 by 20 window and outside the box, so it shows
// whether the window was drawn. The window itself is not hidden: it is back on the first frame
// after the box closes.
TEST_F(TalkBoxTest, DialogOnlyModeDrawsOnlyMessageWindows) {
  h.AddSolid("plain", 20, 20, 0xF800);
  auto* window = new TQo_panel();
  window->SetPicture("plain", 300, 200, 20, 20, 0, 0, 0, 0, 0);
  h.UI.Register(window);
  TQo_TalkMsgFormPlus* box = AddBox();
  FrameAfter(30);
  EXPECT_EQ(h.Main.At(305, 205), 0xF800);
  box->ShowText("Only me", 0, 0, 0);
  FrameAfter(30);
  EXPECT_EQ(h.Main.At(305, 205), 0);
  box->CloseText();
  FrameAfter(30);
  EXPECT_EQ(h.Main.At(305, 205), 0xF800);
}

TEST_F(TalkBoxTest, AHandlerThatAsksAgainOnTheSameBoxDoesNotBreakIt) {
  TQo_TalkMsgFormPlus* box = AddBox();
  int second = 0;
  // The handler runs in the middle of the OK click and refills the text and handlers of the very
  // box that is being closed.
  box->Ask(
      "First?", 0, [&] { box->Ask("Second?", 0, Count(second), nullptr, 0); }, nullptr, 0);
  FramesFor(90);
  ClickOn(*box->OkButton);
  // The first button's clean-up leaves the question its handler asked whole.
  EXPECT_EQ(box->Lines, std::vector<std::string>{"Second?"});
  ASSERT_TRUE(box->OnOk);
  FramesFor(150);
  EXPECT_TRUE(box->OkButton->Visible);
  ClickOn(*box->OkButton);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(box->OnOk) << "the second question's own button clears it";
}

// The first question makes the box the modal panel. Asking again with modality 0 must release it,
// or the window's field would stay blocked while a question that blocks nothing is shown.
TEST_F(TalkBoxTest, AModalQuestionAskedAgainWithoutModalityLeavesNoWindowBlocked) {
  auto* window = new TQo_panel();
  auto* field = new TQo_panel(window);
  h.UI.Register(window);
  TQo_TalkMsgFormPlus* box = AddBox();
  int second = 0;
  box->Ask(
      "First?", 1, [&] { box->Ask("Second?", 0, Count(second), nullptr, 0); }, nullptr, 0);
  FramesFor(90);
  ASSERT_EQ(h.UI.ModalPanel, box);
  ClickOn(*box->OkButton);
  EXPECT_EQ(h.UI.ModalPanel, nullptr) << "the second question holds no window";
  FramesFor(150);
  ClickOn(*box->OkButton);
  FramesFor(150);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(box->Visible, 0);
  EXPECT_EQ(h.UI.ModalPanel, nullptr);
  // Checked on a child of the other window, since blocking has to end for the widgets inside it as
  // well.
  EXPECT_FALSE(field->IsBlockedByModal());
}

// The figure is drawn once the box has grown, and its Y is the box's 25 plus the figure's height
// of 60 plus 20, which is 105. An NPC stands right of the text at X 250, the player left of it at
// 140.
TEST_F(TalkBoxTest, SpeakerFigureSizesTheBoxAndStandsBesideTheText) {
  talk.FigW = 40;
  talk.FigH = 60;
  h.AddSolid("Icon_Nextone_1", 10, 8, 0x07E0);
  TQo_TalkMsgFormPlus* box = AddBox();
  seams::TTalkPerson npc;
  npc.Id = 7;
  npc.Name = "Npc";
  box->SetSpeaker(&npc, 0, 0);
  box->ShowText("hello", 0, 0, 0);
  // 150 + 40 + 30 wide, the figure's 60 + 70 high, 5 more: at (90, 25).
  EXPECT_EQ(box->FullWidth, 220);
  EXPECT_EQ(box->FullHeight, 135);
  FramesFor(60);
  EXPECT_TRUE(talk.Calls.empty());
  FrameAfter(30);
  EXPECT_EQ(talk.Calls, std::vector<std::string>{"figure 7 250,105"});
  const std::vector<media::TTextOutCall> t = TakeTexts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].Text, "Npc");
  // The name is centred on the figure's X: 3 characters of 8 px are 24 px, and half of that is 12.
  EXPECT_EQ(t[1].X, 250 - 12);
  EXPECT_EQ(t[1].Y, 121);
  EXPECT_EQ(t[1].TextColor, 0xFFFFFFu);
  // On the talk box's second skin the name is written black and plain.
  TQo_TalkMsgFormPlus talkBox;
  talkBox.SkinKind = 2;
  TTalkBoxService service({.TalkBox = [&talkBox] { return &talkBox; }});
  // The skin that colours the name is read from the service's talk box, not from the box being
  // drawn. The service is a local object, so the one before it is put back after a single frame.
  TTalkBoxService* before = SetTalkBoxes(&service);
  FrameAfter(30);
  SetTalkBoxes(before);
  const std::vector<media::TTextOutCall> dark = TakeTexts();
  ASSERT_EQ(dark.size(), 2u);
  EXPECT_EQ(dark[1].Text, "Npc");
  EXPECT_EQ(dark[1].TextColor, 0u);
  EXPECT_EQ(dark[1].Effect, 0);
  talk.Calls.clear();
  // The "more" mark under the text: no buttons, a speaker.
  EXPECT_EQ(h.Main.At(90 + 110 - 5, 25 + 135 - 4 - 25), 0x07E0);

  talk.Calls.clear();
  talk.Look.Byte92 = 1;  // a tall NPC stands 60 - 86 lower
  FrameAfter(30);
  EXPECT_EQ(talk.Calls, std::vector<std::string>{"figure 7 250,131"});

  talk.Calls.clear();
  seams::TTalkPerson player;
  player.Id = 8;
  player.BodyKind = 3;
  box->SetSpeaker(&player, 0, 0);
  box->ShowText("hello", 0, 0, 0);
  FramesFor(90);
  EXPECT_EQ(talk.Calls.back(), "figure 8 140,105");
}

// In skin 1 a speaker moves the text 7 px right and 20 px down, and without one it stays centred.
// In skin 2 the text moves 3 px left and is written in colour 0 without an effect.
TEST_F(TalkBoxTest, TalkBoxWritesBesideItsSpeakerBySkin) {
  TQo_TalkMsgFormPlus* box = AddBox();
  box->IsTalkBox = 1;
  seams::TTalkPerson player;
  player.Id = 8;
  player.BodyKind = 3;
  struct Case {
    uint8_t Skin;
    const seams::TTalkPerson* Who;
    int32_t DX, DY, Effect;
    TColor Colour;
  };
  for (const Case& c :
       {Case{1, &player, 7, 20, 2, 0xFFFF}, Case{1, nullptr, 0, 0, 2, 0xFFFF}, Case{2, &player, -3, 0, 0, 0}}) {
    SCOPED_TRACE(int(c.Skin));
    box->SkinKind = c.Skin;
    box->SetSpeaker(c.Who, 0, 0);
    box->ShowText("hello", 0, 0, 0);
    FramesFor(90);
    const std::vector<media::TTextOutCall> t = TakeTexts();
    ASSERT_FALSE(t.empty());
    const TPoint at = box->GetScreenPos();
    // "hello" is 5 characters of 8 px, so 40 px are centred in the box; the offsets of each case
    // are added to this point.
    const int32_t x0 = at.X + (box->FullWidth - 40) / 2, y0 = at.Y + box->MarginTop + 2;
    EXPECT_EQ(box->CharsPerLine, 40);
    EXPECT_EQ(t[0].X, x0 + c.DX);
    EXPECT_EQ(t[0].Y, y0 + c.DY);
    EXPECT_EQ(t[0].Effect, c.Effect);
    EXPECT_EQ(t[0].TextColor, c.Colour);
    box->CloseText();
  }
}

// A voice stops the one before it, and the box's next text stops it.
TEST_F(TalkBoxTest, VoicesStopWhenTheBoxShows) {
  testkit::HeardSounds sounds({}, {"12.ogg"});
  TQo_TalkMsgFormPlus* box = AddBox();
  box->PlayVoice(13);
  EXPECT_EQ(box->VoiceName, "");
  EXPECT_TRUE(sounds.Playing().empty()) << "no clip 13";
  box->PlayVoice(12);
  EXPECT_EQ(box->VoiceName, "12.ogg");
  box->PlayVoice(12);
  EXPECT_EQ(sounds.Playing(), std::vector<std::string>{"12.ogg"}) << "the first one stopped";
  box->ShowText("next", 0, 0, 0);
  EXPECT_EQ(box->VoiceName, "");
  EXPECT_TRUE(sounds.Playing().empty());
}

// The id becomes part of the skin file's name, which is why the test below uses
// user\42MsgSkin.txt.
class FakePlayer : public seams::PlayerValues {
 public:
  uint32_t Id() override { return 42; }
};

// A file that says no number is left as it is, and so is the skin.
TEST_F(TalkBoxTest, MessageSkinFileIsReadOrMade) {
  FakePlayer player;
  base::ScopedService<seams::PlayerValues> playerScope(player);
  struct Case {
    const char* Name;
    const char* Content;  // nullptr: no file
    uint8_t Skin;
    std::string After;
  };
  for (const Case& c :
       {Case{"missing", nullptr, 1, "1\r\n"}, Case{"skin 2", "2\r\n", 2, "2\r\n"},
        Case{"skin 1 without newline", "1", 1, "1"}, Case{"not a number", "abc\r\n", 0, "abc\r\n"},
        Case{"another number", " 7 ", 7, " 7 "}, Case{"past a byte", "300", 0, "300"}, Case{"empty", "", 0, ""}}) {
    SCOPED_TRACE(c.Name);
    // New folders for each case, so the file written by one case cannot be found by the next.
    testkit::TempRoots roots;
    if (c.Content) roots.Write("user\\42MsgSkin.txt", std::string_view(c.Content));
    TQo_TalkMsgFormPlus* box = AddBox();
    // Starting from 0, which no readable file here holds, shows that a refused file leaves the
    // skin unchanged.
    box->SkinKind = 0;
    box->LoadMsgSkin(roots.Files());
    EXPECT_EQ(box->SkinKind, c.Skin);
    // Reads the file back byte for byte, because a file that exists must not be rewritten or
    // tidied, not even to add a line break.
    const auto bytes = roots.Files().ReadAll("user\\42MsgSkin.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.After);
  }
}

}  // namespace
}  // namespace widgets
