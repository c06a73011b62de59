// The demo's chat lines in the running program over the loopback server: the
// second player's greeting and whisper, the system reminder and the
// announcement reach the classic chat window, and the red ticker runs the
// kept lines at the bottom of the screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/install_seams.h"
#include "base/big5_text.h"
#include "chat/char_msg.h"
#include "chat/chat_calls.h"
#include "chat/input_bar.h"
#include "chat/talk_msg_form.h"
#include "community/letters/mail_forms.h"
#include "community/team/team_manage.h"
#include "demo/login_scripts.h"
#include "hud/main_screen/button_bars.h"
#include "hud/system/system_form.h"
#include "media/effects/effect_objects.h"
#include "media/effects/weather.h"
#include "media/text/draw_font.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "organisation_fixture.h"
#include "platform/devices/input.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "program_fixture.h"
#include "testkit/loopback_server.h"

namespace {

class ProgramChat : public app_tests::ProgramFixture {
 protected:
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    if (chat::TTalkMsgForm* talk = chat::TalkMsgForm())
      for (const chat::Tqo_MsgData& m : talk->List->Messages) texts.push_back(m.Text);
    return texts;
  }
  bool Holds(const std::string& big5) const {
    for (const std::string& text : Shown())
      if (text == big5) return true;
    return false;
  }
  // The world entered and its chat lines arrived, up to the whisper.
  void EnterAndHearTheWhisper() {
    EnterDemoWorld(testkit::DemoServerScript());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(
        [&] {
          const std::vector<std::string> texts = Shown();
          return !texts.empty() && texts.back().find(base::Big5Text(testkit::kDemoWhisperUtf8)) != std::string::npos;
        },
        4000))
        << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
};

TEST_F(ProgramChat, TheDemoLinesReachTheChatWindowAndTheTicker) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  for (const std::string& missing : app::MissingBuiltSeams()) EXPECT_NE(missing.rfind("chat", 0), 0u) << missing;
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::vector<std::string> texts = Shown();
        return !texts.empty() && texts.back().find(base::Big5Text(testkit::kDemoWhisperUtf8)) != std::string::npos;
      },
      4000))
      << server_->TranscriptHex();
  chat::TTalkMsgForm& talk = *chat::TalkMsgForm();
  EXPECT_TRUE(talk.Visible);
  EXPECT_TRUE(Holds(base::Big5Text("(系統提醒您):") + base::Big5Text(testkit::kDemoReminderUtf8)));
  EXPECT_TRUE(Holds(base::Big5Text("(系統公告):") + base::Big5Text(testkit::kDemoAnnouncementUtf8[0])));
  EXPECT_TRUE(Holds(base::Big5Text(testkit::kDemoAnnouncementUtf8[1])));
  EXPECT_TRUE(Holds(base::Big5Text("歡迎參加!")));
  size_t prefixes = 0;
  for (const std::string& text : Shown()) prefixes += text.find(base::Big5Text("(系統公告)")) != std::string::npos;
  EXPECT_EQ(prefixes, 1u);
  // The greeting and the whisper carry the second player's name.
  const std::string name = base::Big5Text("月影");
  EXPECT_TRUE(Holds(base::Big5Text("(全)") + name + ":" + base::Big5Text(testkit::kDemoSecondPlayerLineUtf8)));
  EXPECT_TRUE(Holds(base::Big5Text("(密)") + name + ":" + base::Big5Text(testkit::kDemoWhisperUtf8)));
  // The ticker runs the kept lines in red at (35, 545).
  ASSERT_TRUE(RunUntil([&] { return talk.TickerText.find_first_not_of(' ') != std::string::npos; }, 2000));
  // A golden frame once the transition is over, without the rain and with
  // the ticker at a fixed point.
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  media::TWV_EffectManage* weather = media::EffectObjects().Weather;
  ASSERT_NE(weather, nullptr);
  for (media::TRain& drop : weather->Rain) drop.Active = 0;
  weather->RainClock = clock_.TickCount();
  talk.TickerText = std::string(20, ' ') + base::Big5Text(testkit::kDemoReminderUtf8);
  talk.LastTickerStep = clock_.TickCount();
  talk.TickerInterval = 100000;
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("demo_chat_window"), "");
}

// A player's line carries his small figure left of the list; the pointer on
// it names him as the hovered speaker, and off it nobody.
TEST_F(ProgramChat, ThePointerOnASpeakersFigureNamesHim) {
  EnterAndHearTheWhisper();
  ASSERT_FALSE(HasFatalFailure());
  chat::TQo_CharMsg& list = *chat::TalkMsgForm()->List;
  int32_t line = -1;
  for (int32_t i = 0; i < list.Count(); ++i)
    if (list.LineSpeakers[static_cast<size_t>(i)] == static_cast<int32_t>(testkit::kDemoSecondPlayerId)) line = i;
  ASSERT_GE(line, 0);
  const int32_t left = list.GetParentOrigin().X + list.X - 10, top = list.RowTopOf(line) + 10;
  const auto hoveredAt = [&](int32_t x, int32_t y) {
    platform::InputEvent move;
    move.X = x, move.Y = y;
    Push(move, {platform::InputKind::MouseMove});
    Frames(1);
    return list.HoveredSpeakerId;
  };
  bool named = false;
  for (int32_t dy = -60; dy <= 10 && !named; dy += 5)
    for (int32_t dx = -25; dx <= 25 && !named; dx += 5)
      named = hoveredAt(left + dx, top + dy) == static_cast<int32_t>(testkit::kDemoSecondPlayerId);
  EXPECT_TRUE(named) << "no point of the figure beside line " << line;
  EXPECT_EQ(hoveredAt(400, 100), 0);
}

TEST_F(ProgramChat, TypedLineGoesOutOnTheLightChannelAndComesBack) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::vector<std::string> texts = Shown();
        return !texts.empty() && texts.back().find(base::Big5Text(testkit::kDemoWhisperUtf8)) != std::string::npos;
      },
      4000))
      << server_->TranscriptHex();
  chat::TQo_InputBar* bar = chat::InputBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->Visible);
  EXPECT_EQ(bar->Channel, 2);
  // Typing with no field focused goes to the chat line; Enter sends it.
  Type("hi");
  Frames(1);
  EXPECT_EQ(bar->TextEditor->Text, "hi");
  Key(platform::VK_RETURN);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(std::string{char(net::MsgChat), 2, 'h', 'i'});
      },
      2000))
      << server_->TranscriptHex();
  EXPECT_EQ(bar->TextEditor->Text, "");
  // The bar prints the role's own line once; the second player's echo comes
  // back through the bubble handler under his name.
  const player::TPlayer* me = player::LocalPlayer();
  ASSERT_NE(me, nullptr);
  const std::string own = base::Big5Text("(輕)") + me->Name + ":hi";
  const std::string parrot = base::Big5Text("(輕)") + base::Big5Text("月影") + ":hi";
  ASSERT_TRUE(RunUntil([&] { return Holds(parrot); }, 2000)) << server_->TranscriptHex();
  size_t echoes = 0;
  for (const std::string& text : Shown()) echoes += text == own;
  EXPECT_EQ(echoes, 1u);
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  media::TWV_EffectManage* weather = media::EffectObjects().Weather;
  ASSERT_NE(weather, nullptr);
  for (media::TRain& drop : weather->Rain) drop.Active = 0;
  weather->RainClock = clock_.TickCount();
  chat::TTalkMsgForm& talk = *chat::TalkMsgForm();
  talk.TickerText.clear();
  talk.KeptLines.clear();
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("demo_chat_typed_line"), "");
}

// "/msg" names the player, but the whisper needs his name in the whisper box:
// the line is refused and the box takes the keyboard. A click on the line
// gives it back to the line; the name typed into the box and Enter make him
// the target, and Enter on the line whispers the rest of it to him.
// With the letter window open, typing with no field focused writes the
// letter, not the chat line.
TEST_F(ProgramChat, TypingWithTheLetterWindowOpenWritesTheLetter) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  chat::TQo_InputBar* bar = chat::InputBar();
  community::TQo_SendMailForm* letter = community::SendMailForm();
  ASSERT_TRUE(bar && letter);
  ASSERT_TRUE(bar->Visible);
  letter->OpenFor(0, 60, "");
  ASSERT_TRUE(letter->Visible);
  // A press on the window's frame leaves no text field focused.
  ClickAt(letter->X + 4, letter->Y + 4);
  ASSERT_NE(form_->InputDevice().FFocusedObject, letter->TextBox);
  Type("hi");
  Frames(1);
  EXPECT_EQ(letter->TextBox->Text, "hi");
  EXPECT_EQ(bar->TextEditor->Text, "");
}

TEST_F(ProgramChat, TypingAfterTheLetterWindowIsPutAwayWritesTheChatLine) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  chat::TQo_InputBar* bar = chat::InputBar();
  community::TQo_SendMailForm* letter = community::SendMailForm();
  ASSERT_TRUE(bar && letter);
  letter->OpenFor(0, 60, "");
  ClickAt(letter->X + 4, letter->Y + 4);
  Type("hi");
  Frames(1);
  ASSERT_EQ(letter->TextBox->Text, "hi");
  // Esc puts the window away with its memo still the keyboard target.
  Key(platform::VK_ESCAPE);
  Frames(2);
  ASSERT_FALSE(letter->Visible);
  ASSERT_EQ(form_->InputDevice().FFocusedObject, letter->TextBox);
  Type("ok");
  Frames(1);
  EXPECT_EQ(bar->TextEditor->Text, "ok");
}

TEST_F(ProgramChat, AWhisperRefusedForAnEmptyNameBoxGoesOutOnceTheBoxHoldsTheName) {
  EnterAndHearTheWhisper();
  ASSERT_FALSE(HasFatalFailure());
  chat::TQo_InputBar& bar = *chat::InputBar();
  const std::string name = base::Big5Text("月影");
  Type("/msg " + name + " hi!");
  Frames(1);
  Key(platform::VK_RETURN);
  const std::vector<std::string> lines = Shown();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[lines.size() - 2].ends_with(base::Big5Text("密語對象 ") + name)) << lines[lines.size() - 2];
  EXPECT_EQ(lines.back(), base::Big5Text("沒有密語對象"));
  EXPECT_EQ(bar.Channel, 3);
  EXPECT_EQ(form_->InputDevice().FFocusedObject, bar.WhisperEditor);
  EXPECT_TRUE(SentBodies(net::MsgChat, 3).empty());

  // The bar's layout pass may have put the caret back at the line's start.
  Click(*bar.TextEditor);
  Key(platform::VK_END);
  Key(platform::VK_BACK);
  EXPECT_EQ(bar.TextEditor->Text, "/msg " + name + " hi");

  Click(*bar.WhisperEditor);
  Type(name);
  Frames(1);
  Key(platform::VK_RETURN);
  EXPECT_EQ(Shown().back(), base::Big5Text("密語對象<<") + name + ">>");
  EXPECT_EQ(form_->InputDevice().FFocusedObject, bar.TextEditor);
  Key(platform::VK_RETURN);
  const std::string whisper = net::ChatSend{3, testkit::kDemoSecondPlayerId, "hi"}.Encode();
  ASSERT_TRUE(RunUntil([&] { return Sent(whisper); }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(bar.TextEditor->Text, "");
  // The bar does not echo a whisper: the server tells the speaker his line,
  // and she answers it.
  const std::string answer = base::Big5Text("(密)") + name + ":" + base::Big5Text(testkit::kDemoWhisperAnswerUtf8);
  ASSERT_TRUE(RunUntil([&] { return Holds(answer); }, 400)) << server_->TranscriptHex();
  EXPECT_TRUE(Holds(base::Big5Text("(密)") + Me().Name + ":hi"));
}

// The channel chooser opens over the channel button and a click on a slot
// takes its channel; the emoticon panel shows its emoticons, and a click on
// one puts its code on the chat line.
TEST_F(ProgramChat, TheChooserAndTheEmoticonPanelShowAndTakeClicks) {
  EnterAndHearTheWhisper();
  ASSERT_FALSE(HasFatalFailure());
  AwaitNoticeClosed();
  chat::TQo_InputBar& bar = *chat::InputBar();
  ASSERT_EQ(bar.Channel, 2);
  MoveOnto(*bar.ChannelButton);
  ASSERT_TRUE(bar.ChooserFrame->Visible);
  MoveOnto(*bar.ChooserSlots[2]);
  ASSERT_EQ(bar.ChooserMap[2], 3);
  Click(*bar.ChooserSlots[2]);
  EXPECT_EQ(bar.Channel, 3) << "the slot took the click, not the frame under it";

  Click(*bar.EmoticonButton);
  ASSERT_TRUE(bar.EmoticonPanel->Visible);
  platform::InputEvent away;
  away.X = 700, away.Y = 300;
  Push(away, {platform::InputKind::MouseMove});
  media::TWV_EffectManage* weather = media::EffectObjects().Weather;
  ASSERT_NE(weather, nullptr);
  for (media::TRain& drop : weather->Rain) drop.Active = 0;
  weather->RainClock = clock_.TickCount();
  chat::TTalkMsgForm& talk = *chat::TalkMsgForm();
  talk.TickerText.clear();
  talk.KeptLines.clear();
  Frames(1);
  EXPECT_EQ(AreaAgainstGolden("chat_emoticon_panel", bar.EmoticonPanel->GetScreenRect()), "");

  bar.TextEditor->SetText("ok");
  const TRect smile = bar.EmoticonArea(13);
  ClickAt(smile.Left + 8, smile.Top + 8);
  EXPECT_EQ(bar.TextEditor->Text, "ok:)");
}

// A team or an organisation line, typed on its channel picked from the
// chooser, comes back to its speaker under the channel's prefix: the bar
// prints neither itself, so the server's relay is all he sees of it.
struct GroupLineCase {
  const char* Name;
  bool Organisation;
  uint8_t BarChannel, MsgSub;
  const char* PrefixUtf8;
};
void PrintTo(const GroupLineCase& c, std::ostream* os) { *os << c.Name; }

class ProgramGroupLine : public app_tests::OrganisationFixture, public ::testing::WithParamInterface<GroupLineCase> {
 protected:
  bool Holds(const std::string& big5) const {
    if (chat::TTalkMsgForm* talk = chat::TalkMsgForm())
      for (const chat::Tqo_MsgData& m : talk->List->Messages)
        if (m.Text == big5) return true;
    return false;
  }
  // The second player's question accepted: the role joins his team.
  void JoinTheTeam() {
    testkit::DemoOptions options;
    options.TeamQuestion = true;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return community::AskTeamMenu() && community::AskTeamMenu()->Visible; }, 2000))
        << server_->TranscriptHex();
    community::TNB_AskTeamMenu& ask = *community::AskTeamMenu();
    ASSERT_TRUE(RunUntil([&] { return ask.TextShown; }, 100));
    Click(*ask.OkButton);
    ASSERT_TRUE(RunUntil([&] { return Me().TeamState == 2; }, 200)) << server_->TranscriptHex();
    AwaitNoticeClosed();
  }
};

TEST_P(ProgramGroupLine, TheSpeakerSeesHisOwnLine) {
  const GroupLineCase& c = GetParam();
  if (c.Organisation)
    JoinDemoOrganisation();
  else
    JoinTheTeam();
  ASSERT_FALSE(HasFatalFailure());
  chat::TQo_InputBar& bar = *chat::InputBar();
  MoveOnto(*bar.ChannelButton);
  ASSERT_TRUE(bar.ChooserFrame->Visible);
  size_t slot = 0;
  for (size_t k = 1; k <= 4; ++k)
    if (bar.ChooserMap[k] == c.BarChannel) slot = k;
  ASSERT_NE(slot, 0u);
  MoveOnto(*bar.ChooserSlots[slot]);
  Click(*bar.ChooserSlots[slot]);
  ASSERT_EQ(bar.Channel, c.BarChannel);
  Type("hi");
  Frames(1);
  Key(platform::VK_RETURN);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(std::string{char(net::MsgChat), char(c.MsgSub), 'h', 'i'});
      },
      200))
      << server_->TranscriptHex();
  EXPECT_TRUE(RunUntil([&] { return Holds(base::Big5Text(c.PrefixUtf8) + Me().Name + ":hi"); }, 400))
      << server_->TranscriptHex();
}

INSTANTIATE_TEST_SUITE_P(Channels, ProgramGroupLine,
                         ::testing::Values(GroupLineCase{"Team", false, 4, 5, "(隊)"},
                                           GroupLineCase{"Organisation", true, 5, 6, "(組)"}),
                         [](const ::testing::TestParamInfo<GroupLineCase>& info) { return info.param.Name; });

// The system window's colour of a channel colours that channel's lines: the
// light channel stepped from 9 to 8, a light line typed, and the second
// player's echo and the role's own line are drawn in palette colour 8, which
// no other line kind uses.
// The program closed from the world keeps the chat window's place, as a
// logout does: the next run's scene entry finds it where it was left.
TEST_F(ProgramChat, ClosingTheProgramInTheWorldKeepsTheChatWindowsPlace) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  chat::TTalkMsgForm* talk = chat::TalkMsgForm();
  ASSERT_NE(talk, nullptr);
  const TPoint moved{talk->X + 40, talk->Y - 60};
  talk->SetPos(moved.X, moved.Y);
  Frames(2);
  form_.reset();
  server_.reset();
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  talk = chat::TalkMsgForm();
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ((TPoint{talk->X, talk->Y}), moved);
}

TEST_F(ProgramChat, TheSystemWindowsChannelColourColoursItsLines) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::vector<std::string> texts = Shown();
        return !texts.empty() && texts.back().find(base::Big5Text(testkit::kDemoWhisperUtf8)) != std::string::npos;
      },
      4000))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  hud::TQo_SystemForm* system = hud::SystemForm();
  ASSERT_TRUE(bar && system);
  Click(*bar->Buttons[7]);
  ASSERT_TRUE(system->Visible);
  Click(*system->ArrowButtons[5]);  // the light channel's colour, one step down
  Click(*bar->Buttons[7]);
  ASSERT_FALSE(system->Visible);
  EXPECT_EQ(chat::TalkMsgForm()->List->KindColours[2], chat::ChatPalette(8)) << "the lines already shown take it too";

  Type("hi");
  Frames(1);
  Key(platform::VK_RETURN);
  const std::string parrot = base::Big5Text("(輕)") + base::Big5Text("月影") + ":hi";
  ASSERT_TRUE(RunUntil([&] { return Holds(parrot); }, 2000)) << server_->TranscriptHex();
  Frames(1);
  chat::TTalkMsgForm& talk = *chat::TalkMsgForm();
  const TColor chosen = chat::ChatPalette(8);
  EXPECT_EQ(talk.List->KindColours[2], chosen);
  EXPECT_EQ(talk.List->KindColours[3], chat::ChatPalette(10)) << "the whisper's colour of the system window";
  const uint16_t pixel = media::ColorToRGB565(chosen);
  const TRect r = talk.GetScreenRect();
  const auto& frame = backend_.Headless().Frame();
  int drawn = 0;
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) drawn += frame[static_cast<size_t>(y * 800 + x)] == pixel;
  EXPECT_GT(drawn, 20) << "the light lines are drawn in the chosen colour";
}

}  // namespace
