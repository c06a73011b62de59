// The system window of the running program over the loopback demo server:
// the main bar's system button opens it, its switches send their states and
// the server's answer comes back on them, closing keeps the settings in the
// role's file and reopening reads them, and logging out asks, then returns
// to the server list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/user_settings.h"
#include "chat/block_msg_list.h"
#include "chat/channel_form.h"
#include "chat/char_msg.h"
#include "chat/msg_skins_form.h"
#include "chat/talk_msg_form.h"
#include "demo/demo_system.h"
#include "hud/info_boxes/tips_form.h"
#include "hud/main_screen/button_bars.h"
#include "hud/system/channel_switch_form.h"
#include "hud/system/connect_file.h"
#include "hud/system/method_btn_form.h"
#include "hud/system/system_form.h"
#include "hud/system/system_settings.h"
#include "mkdata/sample_canvas.h"
#include "mkdata/sample_system.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/community/chat_messages.h"
#include "platform/devices/input.h"
#include "platform/system/random.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "program_fixture.h"
#include "shell/connection/exit_window.h"
#include "shell/sound/form_sound.h"
#include "shell/windows/change_password_form.h"
#include "testkit/bytes.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/memo.h"

namespace {

using testkit::Bytes;

class ProgramSystemWindow : public app_tests::ProgramFixture {
 protected:
  // In the demo world once the entry has settled: the clover's notice,
  // which floats over the middle, gone.
  void EnterSettled(testkit::LoopbackScript script = testkit::DemoServerScript()) {
    EnterDemoWorld(std::move(script));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return Me().CloverOn; }, 4000)) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    AwaitNoticeClosed();
  }
  hud::TQo_SystemForm& Open() {
    hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
    EXPECT_NE(bar, nullptr);
    hud::TQo_SystemForm* form = hud::SystemForm();
    EXPECT_NE(form, nullptr) << "made by the window set-up";
    if (bar && form) {
      Click(*bar->Buttons[7]);
      Frames(2);
    }
    return *form;
  }
};

TEST_F(ProgramSystemWindow, TheSwitchesSendAndTheSettingsComeBack) {
  platform::Randomize(77);
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_SystemForm& form = Open();
  ASSERT_TRUE(form.Visible);
  EXPECT_EQ(form.X, 200);
  EXPECT_EQ(form.Y, 60);
  EXPECT_EQ(WindowAgainstGolden("system_window", form), "");
  // No label of the sample picture lies under one of the window's controls.
  for (const mkdata::SystemLabel& label : mkdata::SystemWindowLabels()) {
    const TRect text{label.X, label.Y, label.X + mkdata::TextWidth(label.Text, 12), label.Y + 12};
    for (const widgets::TQo_GrBasic* control : form.Children) {
      if (!control->Visible) continue;
      const bool apart = text.Right <= control->X || control->Right() <= text.Left || text.Bottom <= control->Y ||
                         control->Bottom() <= text.Top;
      EXPECT_TRUE(apart) << label.Text << " under " << control->Name << " at " << control->X << "," << control->Y;
    }
  }

  // Each click sends the new state; the server's 33/2 answers with the states it keeps.
  struct Case {
    int32_t Switch;
    std::string Sent;
  };
  const Case cases[] = {{1, Bytes({33, 1, 2})}, {2, Bytes({33, 2, 2})}, {6, Bytes({33, 4, 2})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Switch);
    Click(*form.SwitchButtons[static_cast<size_t>(c.Switch)]);
    ASSERT_TRUE(RunUntil([&] { return Sent(c.Sent); }, 200)) << server_->TranscriptHex();
    EXPECT_EQ(hud::SystemValues().Switches[static_cast<size_t>(c.Switch)], 2);
  }
  Frames(10);
  EXPECT_EQ(hud::SystemValues().Switches[1], 2) << "the server's answer keeps it";
  EXPECT_EQ(hud::SystemValues().Switches[6], 2);

  // A colour step and the music switch, then closing writes the file.
  Click(*form.ArrowButtons[6]);
  Click(*form.SwitchButtons[7]);
  EXPECT_EQ(hud::SystemValues().Switches[7], 2);
  // Closing writes the reconnection file beside the settings, automatic
  // reconnection off, the password kept out.
  const std::string connect = hud::ConnectFileName(static_cast<int32_t>(player::LocalPlayerId()));
  ASSERT_FALSE(hud::SystemValues().AutoReconnect);
  form_->Files().Delete(connect);
  form.Hide();
  Frames(2);
  const auto reconnect = form_->Files().ReadAll(connect);
  ASSERT_TRUE(reconnect.has_value()) << "the next login finds the server and the role";
  EXPECT_EQ(std::string(reconnect->begin(), reconnect->end()), "0\r\n0\r\n\r\n\r\n2\r\n")
      << "group and row of the one sample server, no account or password, role slot 2";
  base::TUserSettings saved;
  ASSERT_TRUE(saved.Load(form_->Files(), player::LocalPlayerId()));
  EXPECT_EQ(saved.Value("User"), std::to_string(player::LocalPlayerId()));
  EXPECT_EQ(saved.Value("musicOn"), "2");
  const std::string colour = *saved.Value("ChannelColor1");

  // Reopened, the window reads what it wrote.
  hud::SystemValues().Switches[7] = 1;
  Open();
  EXPECT_EQ(hud::SystemValues().Switches[7], 2);
  EXPECT_EQ(std::to_string(hud::SystemValues().Sliders[3]), colour);
}

TEST_F(ProgramSystemWindow, LoggingOutAsksThenLeavesForTheServerList) {
  platform::Randomize(77);
  HearEffects = true;
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_SystemForm& form = Open();
  ASSERT_TRUE(form.Visible);
  Click(*form.FunctionButtons[hud::TQo_SystemForm::kLogOut]);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  EXPECT_EQ(EffectCount("1001_nm31.ogg"), 1) << "the role's question on leaving";
  const uint32_t ok = clock_.TickCount();
  Click(*box->OkButton);
  // The sample farewell plays, and the logout waits for it on the frame clock.
  ASSERT_TRUE(RunUntil([&] { return ServerListShown(); }, 800)) << server_->TranscriptHex();
  EXPECT_GE(clock_.TickCount() - ok, 3200u);
  EXPECT_EQ(EffectCount("1001_nm11.ogg"), 1);
  // The express job's stop and the two leaving bodies reached the server
  // before the close, in order.
  ASSERT_TRUE(RunUntil([&] { return !server_->ClientConnected(); }, 100));
  std::vector<std::string> last;
  for (const testkit::LoopbackServer::Received& frame : server_->Frames())
    if (frame.Body.size() >= 2 &&
        ((uint8_t(frame.Body[0]) == net::MsgItem && (uint8_t(frame.Body[1]) == 52 || uint8_t(frame.Body[1]) == 54)) ||
         (uint8_t(frame.Body[0]) == net::MsgTrade && uint8_t(frame.Body[1]) == 21)))
      last.push_back(frame.Body.substr(0, 2));
  ASSERT_GE(last.size(), 3u) << server_->TranscriptHex();
  EXPECT_EQ((std::vector<std::string>(last.end() - 3, last.end())),
            (std::vector<std::string>{{char(net::MsgTrade), 21}, {char(net::MsgItem), 52}, {char(net::MsgItem), 54}}));
}

// The world stops the login music and lets its player go; back on the login
// screens after a logout it plays again.
TEST_F(ProgramSystemWindow, TheLoginMusicPlaysAgainAfterALogout) {
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  shell::TFormSound* sound = form_->FormSound();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->LoginMusicPlayerEnabled()) << "let go in the world";
  hud::TQo_SystemForm& form = Open();
  Click(*form.FunctionButtons[hud::TQo_SystemForm::kLogOut]);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return ServerListShown(); }, 800)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return sound->LoginMusicPlayerEnabled(); }, 50)) << "opened again";
  EXPECT_EQ(sound->LoginMusicStarted(), 1);
}

// A server question open when the player asks to log out steps aside for
// the leaving question; Cancel brings it back, alone and still answerable.
TEST_F(ProgramSystemWindow, AnOpenQuestionStepsAsideForTheLeavingQuestion) {
  testkit::DemoOptions options;
  options.ServerQuestion = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  widgets::TQo_TalkMsgFormPlus& question = *form_->Windows().AskBox();
  ASSERT_TRUE(RunUntil([&] { return question.Visible != 0; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  hud::TQo_SystemForm& form = Open();
  ASSERT_TRUE(form.Visible);
  Click(*form.FunctionButtons[hud::TQo_SystemForm::kLogOut]);
  widgets::TQo_TalkMsgFormPlus& leaving = *form_->Windows().TalkBox();
  ASSERT_TRUE(RunUntil([&] { return leaving.Visible && leaving.CancelButton->Visible; }, 100));
  EXPECT_FALSE(question.Visible) << "out of sight while the leaving question stands";
  Click(*leaving.CancelButton);
  Frames(2);
  EXPECT_FALSE(leaving.Visible);
  ASSERT_TRUE(question.Visible) << "back after Cancel";
  int32_t shown = 0;
  for (widgets::TQo_GrBasic* box : form_->WindowsOf("TQo_TalkMsgFormPlus")) shown += box->Visible ? 1 : 0;
  EXPECT_EQ(shown, 1) << "only the question's box";
  const TRect rows = question.ChoiceList->GetScreenRect();
  const int32_t line = testkit::kDemoRightAnswer - 1;
  ClickAt(rows.Left + 20, rows.Top + question.ChoiceList->RowHeight * line + question.ChoiceList->RowHeight / 2);
  ASSERT_TRUE(RunUntil(
      [&] {
        return Sent(Bytes({16, 1, 1, static_cast<uint8_t>(testkit::kDemoRightAnswer), 0, 0, 0}));
      },
      200))
      << server_->TranscriptHex();
}

// The system window's help button opens the sample help on its topics, a
// topic opens its explanation; the command button opens the chooser.
TEST_F(ProgramSystemWindow, TheHelpAndTheCommandChooserOpenFromTheSystemWindow) {
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_SystemForm& form = Open();
  ASSERT_TRUE(form.Visible);
  hud::Txw_OnLineTip* tips = hud::TipsForm();
  ASSERT_NE(tips, nullptr) << "made by the window set-up";
  Click(*form.FunctionButtons[2]);
  Frames(2);
  ASSERT_TRUE(tips->Visible);
  EXPECT_EQ(tips->TopicList->Count(), 6);
  EXPECT_EQ(WindowAgainstGolden("help_topics", *tips), "");
  tips->TopicList->OnClickItem(3);
  Frames(2);
  EXPECT_EQ(tips->Explanation->Lines.size(), 3u) << "the fight topic's three lines";
  EXPECT_EQ(WindowAgainstGolden("help_explanation", *tips), "");
  tips->Hide();

  hud::TQK_MethodBtn* chooser = hud::MethodBtnForm();
  ASSERT_NE(chooser, nullptr);
  Click(*form.FunctionButtons[11]);
  Frames(2);
  ASSERT_TRUE(chooser->Visible);
  EXPECT_EQ(WindowAgainstGolden("method_chooser", *chooser), "");
}

// The two setup buttons of the function column: the dialogue skin choice, and
// the chat channel window whose button opens the blocked-message list.
TEST_F(ProgramSystemWindow, TheSkinChoiceAndTheBlockedListOpenFromTheSystemWindow) {
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_SystemForm& form = Open();
  ASSERT_TRUE(form.Visible);
  chat::TVX_MsgSkinsForm* skins = chat::MsgSkinsForm();
  ASSERT_NE(skins, nullptr) << "made by the window set-up";
  Click(*form.FunctionButtons[3]);
  Frames(2);
  EXPECT_TRUE(skins->Visible);
  // The choice stands over the button; the button's second press hides it.
  form.ButtonClick(3);
  Frames(2);
  EXPECT_FALSE(skins->Visible);

  Click(*form.FunctionButtons[6]);
  Frames(2);
  hud::TWV_ChannelForm* channels = dynamic_cast<hud::TWV_ChannelForm*>(form_->Windows().Windows[307]);
  ASSERT_NE(channels, nullptr) << "made by the window set-up";
  ASSERT_TRUE(channels->Visible);
  chat::TQo_BlockMsgList* list = chat::BlockMsgList();
  ASSERT_NE(list, nullptr);
  Click(*channels->BlockListButton);
  Frames(2);
  EXPECT_TRUE(list->Visible);
  Click(*channels->BlockListButton);
  Frames(2);
  EXPECT_FALSE(list->Visible);
}

// The three setup buttons of the switch column show their window, and hide it
// on the second press.
TEST_F(ProgramSystemWindow, TheSetupButtonsShowAndHideTheirWindows) {
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_SystemForm& form = Open();
  ASSERT_TRUE(form.Visible);
  struct Case {
    const char* Window;
    int32_t Y;
  } cases[] = {{"TVX_channelForm", 139}, {"TVX_HuminfoForm", 168}, {"TZK_BlackNameListForm", 372}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Window);
    const TPoint at = form.GetScreenPos();
    ClickAt(at.X + 132 + 33, at.Y + c.Y + 12);
    Frames(2);
    EXPECT_TRUE(base::Service<seams::MainForm>().WindowShown(c.Window));
    ClickAt(at.X + 132 + 33, at.Y + c.Y + 12);
    Frames(2);
    EXPECT_FALSE(base::Service<seams::MainForm>().WindowShown(c.Window));
  }
}

// The channel window's light switch turned off and confirmed: the byte goes
// to the server, which keeps it; the second player's light talk then shows
// neither in the chat nor over his head, while his all-area talk and his
// whisper still do, and a later switch answer leaves the light off.
TEST_F(ProgramSystemWindow, ALightChannelTurnedOffHearsNoLightTalk) {
  const std::string loud = base::Big5Text("大家聽好"), soft = base::Big5Text("悄悄話"), light = base::Big5Text("輕聲");
  const uint32_t second = testkit::kDemoSecondPlayerId;
  testkit::LoopbackScript script = testkit::DemoServerScript();
  script.Answer(testkit::BodyPattern::Exact(Bytes({33, 3, 0x1E})),
                {net::ChatLine{1, second, loud}.Encode(), net::ChatLine{3, second, soft}.Encode(),
                 net::ChatLine{2, second, light}.Encode()});
  EnterSettled(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_SystemForm& form = Open();
  const TPoint at = form.GetScreenPos();
  ClickAt(at.X + 132 + 33, at.Y + 139 + 12);
  Frames(2);
  chat::TVX_channelForm* channels = chat::ChannelForm();
  ASSERT_NE(channels, nullptr);
  ASSERT_TRUE(channels->Visible);
  Click(*channels->Switches[chat::TVX_channelForm::kLight]);
  Frames(1);
  Click(*channels->OkButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({33, 3, 0x1E})); }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(channels->Visible);
  const auto heard = [](const std::string& words) {
    for (const chat::Tqo_MsgData& m : chat::TalkMsgForm()->List->Messages)
      if (m.Text.size() >= words.size() && m.Text.compare(m.Text.size() - words.size(), words.size(), words) == 0)
        return true;
    return false;
  };
  ASSERT_TRUE(RunUntil([&] { return heard(soft); }, 2000)) << server_->TranscriptHex();
  Frames(2);
  EXPECT_TRUE(heard(loud));
  EXPECT_FALSE(heard(light));
  actors::THumManage& people = *actors::HumManage();
  const int32_t slot = people.FindPlayerSlot(static_cast<int32_t>(second));
  auto* speaker = slot != 0 ? dynamic_cast<player::TBasePlayer*>(people.Player(slot)) : nullptr;
  ASSERT_NE(speaker, nullptr) << "the second player stands in the scene";
  EXPECT_EQ(speaker->BubbleText, loud);
  // The server's next switch answer carries the byte it kept.
  Click(*form.SwitchButtons[1]);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({33, 1, 2})); }, 200)) << server_->TranscriptHex();
  Frames(4);
  EXPECT_FALSE(channels->SwitchOn(chat::TVX_channelForm::kLight));
  EXPECT_TRUE(channels->SwitchOn(chat::TVX_channelForm::kWhisper));
}

// --disconnect: the server's notice after the world shows the exit window
// with its reason.
// Each of the role's three stalls, and his seat on a vehicle, bar the way back
// to a respawn point; with none of them the button asks where to go.
TEST_F(ProgramSystemWindow, AStallOrAVehicleRefusesTheRespawn) {
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_SystemForm& form = Open();
  ASSERT_TRUE(form.Visible);
  player::TPlayer& me = Me();
  const struct {
    const char* name;
    void (*set)(player::TPlayer&, bool);
    const char* notice;
  } cases[] = {
      {"item stall", [](player::TPlayer& p, bool on) { p.ItemStallOpen = on; }, "擺攤中，無法回重生點"},
      {"partner stall", [](player::TPlayer& p, bool on) { p.PartnerStallOpen = on; }, "擺攤中，無法回重生點"},
      {"utensil stall", [](player::TPlayer& p, bool on) { p.UtensilStallOpen = on; }, "擺攤中，無法回重生點"},
      {"vehicle", [](player::TPlayer& p, bool on) { p.VehicleState = on ? 2 : 0; }, "交通工具使用中，無法回重生點"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(me, true);
    Click(*form.FunctionButtons[4]);
    Frames(2);
    EXPECT_TRUE(NoticeShown(c.notice));
    c.set(me, false);
    AwaitNoticeClosed();
    if (!form.Visible) Open();
  }
  Click(*form.FunctionButtons[4]);
  Frames(2);
  EXPECT_TRUE(Notices().empty()) << "nothing else refuses it here";
}

// In scene 10701 a window's toggle only says the feature rests there.
TEST_F(ProgramSystemWindow, InTheClosedSceneTheToggleLeavesTheWindowAsItWas) {
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_SystemForm* form = hud::SystemForm();
  ASSERT_NE(form, nullptr);
  ASSERT_FALSE(form->Visible);
  const uint16_t scene = Me().SceneNo;
  Me().SceneNo = 10701;
  form->Toggle();
  Frames(2);
  EXPECT_FALSE(form->Visible);
  EXPECT_TRUE(NoticeShown("在此地本功能暫時無法使用"));
  Me().SceneNo = scene;
  form->Toggle();
  EXPECT_TRUE(form->Visible);
}

// The change-password button opens its window; the six fields typed, the
// last one's Tab asks, and OK sends the change, which the demo server, keeping
// its account's password, answers: the old password right, it cannot be
// changed there; wrong, the old password is wrong.
TEST_F(ProgramSystemWindow, APasswordChangeIsAskedSentAndAnswered) {
  EnterSettled();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<widgets::TQo_GrBasic*> made = form_->WindowsOf("TQo_ChangePassWordForm");
  ASSERT_EQ(made.size(), 1u);
  auto& change = dynamic_cast<shell::TQo_ChangePassWordForm&>(*made[0]);
  const auto question = [&]() -> widgets::TQo_TalkMsgFormPlus* {
    for (widgets::TQo_GrBasic* w : form_->WindowsOf("TQo_TalkMsgFormPlus"))
      if (auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(w); box && box->Visible && box->OkButton->Visible)
        return box;
    return nullptr;
  };
  hud::TQo_SystemForm& system = Open();
  ASSERT_TRUE(system.Visible);
  const struct {
    const char* Old;
    const char* Notice;
  } cases[] = {{"demo1234", "不可在該伺服器修改密碼及暗碼"}, {"wrong123", "舊密碼錯誤"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Old);
    Click(*system.FunctionButtons[5]);
    Frames(2);
    ASSERT_TRUE(change.Visible);
    if (&c == &cases[0]) EXPECT_EQ(WindowAgainstGolden("change_password", change), "");
    Click(*change.OldPasswordField);
    for (const char* text : {c.Old, "newpass1", "newpass1", "dark1234", "dark5678", "dark5678"}) {
      Type(text);
      Key(platform::VK_TAB);
    }
    widgets::TQo_TalkMsgFormPlus* box = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (box = question()) != nullptr; }, 100));
    ASSERT_FALSE(box->Lines.empty());
    EXPECT_EQ(box->Lines[0], base::Big5Text("確定更改密碼及暗碼?"));
    Click(*box->OkButton);
    ASSERT_TRUE(RunUntil([&] { return NoticeShown(c.Notice); }, 400)) << server_->TranscriptHex();
    EXPECT_FALSE(change.Visible);
    EXPECT_TRUE(Sent(net::PasswordChange{c.Old, "newpass1", "dark1234", "dark5678"}.Encode()));
    ASSERT_TRUE(TransitionOver());
  }
}

TEST_F(ProgramSystemWindow, TheDisconnectOptionShowsTheExitWindow) {
  testkit::DemoOptions options;
  options.Disconnect = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return shell::WillCloseForm() && shell::WillCloseForm()->Visible; }, 4000))
      << server_->TranscriptHex();
  const shell::TYV_WillCloseForm1& exit = *shell::WillCloseForm();
  EXPECT_FALSE(exit.ReasonField->Text.empty());
  EXPECT_TRUE(exit.BackButton->Visible || exit.ExitButton->Visible || exit.OverButton->Visible);
}

}  // namespace
