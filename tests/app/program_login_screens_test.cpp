// The login screens as a player meets them, over the loopback server: the
// login window's refusals, its time-out and a lost connection; the exit
// window, the creation's points page, the screenshot key, the buttons'
// sounds, the skin window and Esc. What the player reads is taken from the
// widgets: the floating notice's lines, the exit window's line and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/road/control_messages.h"
#include "program_fixture.h"
#include "shell/login/account_password_form.h"
#include "shell/login/phone_lock_form.h"
#include "shell/roles/role_password_form.h"
#include "shell/roles/role_select_form.h"
#include "shell/startup/loading_screen.h"
#include "widgets/windows/skin_select_form.h"

namespace {

using testkit::LoopbackScript;
using testkit::LoopbackServer;

class ProgramLoginScreens : public app_tests::ProgramFixture {};

TEST_F(ProgramLoginScreens, EachRefusalIsReadInTheNoticeAndTheWindowComesBackEmpty) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  struct Case {
    uint8_t Sub;
    const char* Notice;
  };
  const Case cases[] = {
      {5, "無法連線中繼伺服器,請稍後再試"},
      {6, "帳號密碼不對"},
      {7, "目的伺服器尚未連線,請稍後再試"},
  };
  LoopbackScript script;
  testkit::Greet(script, false);
  for (const Case& c : cases) testkit::RefuseLogin(script, account, c.Sub);
  Start(std::move(script));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Notice);
    LogIn(account.Account, account.Password);
    ASSERT_TRUE(RunUntil([&] { return NoticeShown(c.Notice); })) << server_->TranscriptHex();
    shell::TQo_IDPassored* login = shell::IDPassored();
    EXPECT_TRUE(login->Visible);
    EXPECT_TRUE(login->AccountBox->Text.empty());
    EXPECT_TRUE(login->PasswordBox->Text.empty());
    ASSERT_TRUE(RunUntil([&] { return login->Shown; }));
    AwaitNoticeClosed();
  }
  EXPECT_TRUE(RunUntil([this] { return server_->Done(); }));
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

TEST_F(ProgramLoginScreens, AnEmptyAccountOrPasswordIsRefusedWithItsNoticeAndNothingIsSent) {
  struct Case {
    const char* Name;
    std::string Account;
    std::string Password;
    const char* Notice;
  };
  const Case cases[] = {
      {"no account", "", "", "帳號輸入不正確"},
      {"no password", testkit::DemoAccount().Account, "", "未輸入密碼"},
  };
  LoopbackScript script;
  testkit::Greet(script, false);
  Start(std::move(script));
  const size_t sent = server_->Frames().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LogIn(c.Account, c.Password);
    EXPECT_TRUE(NoticeShown(c.Notice));
    EXPECT_TRUE(shell::IDPassored()->Visible);
    AwaitNoticeClosed();
  }
  Frames(5);
  EXPECT_EQ(server_->Frames().size(), sent);
}

// The test account's password set enters the first slot, and the role
// selection keeps that slot as the one chosen, for the settings window and a
// reconnection.
TEST_F(ProgramLoginScreens, TheTestAccountEntersAndKeepsTheFirstSlotAsChosen) {
  LoopbackScript script;
  testkit::Greet(script, false);
  testkit::OfferTestAccount(script, "CB00042", "abc123", 42);
  Start(std::move(script));
  shell::THJ_CBAccChangePass* account = shell::CBAccChangePass();
  ASSERT_TRUE(RunUntil([&] { return account && account->Visible; })) << server_->TranscriptHex();
  for (widgets::TQo_Editor* editor : {account->PasswordEditors[0], account->PasswordEditors[1]})
    editor->SetText("abc123");
  Click(*account->OkButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(std::string{char(net::MsgLogin), 2, 1}); })) << server_->TranscriptHex();
  EXPECT_EQ(shell::SelectCharacter()->ChosenSlot, 1);
}

TEST_F(ProgramLoginScreens, NoAnswerForThirtySecondsReturnsToTheServerListWithItsNotice) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  LoopbackScript script;
  testkit::Greet(script, false);
  script.Expect(testkit::LoginPattern(account));
  Start(std::move(script));
  LogIn(account.Account, account.Password);
  ASSERT_TRUE(RunUntil([this] { return server_->Done(); })) << server_->TranscriptHex();
  ASSERT_FALSE(shell::IDPassored()->Visible);

  clock_.Advance(shell::kLoginAnswerWait - 1000);
  Frames(2);
  EXPECT_FALSE(ServerListShown()) << "still waiting";
  clock_.Advance(1000);
  Frames(2);
  EXPECT_TRUE(ServerListShown());
  EXPECT_TRUE(NoticeShown("無法與登入伺服器取得連線"));
  EXPECT_FALSE(shell::IDPassored()->Visible);
  EXPECT_FALSE(form_->Connection().IsOpen());
}

// A refusal answers the login: a player who takes his time over the next try
// is not sent back to the server list thirty seconds after the first.
TEST_F(ProgramLoginScreens, ARefusedLoginIsAnsweredAndTheWindowWaitsPastTheAnswerTime) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  const std::pair<uint8_t, const char*> refusals[] = {
      {5, "無法連線中繼伺服器,請稍後再試"},
      {6, "帳號密碼不對"},
      {7, "目的伺服器尚未連線,請稍後再試"},
  };
  LoopbackScript script;
  testkit::Greet(script, false);
  for (const auto& [sub, notice] : refusals) testkit::RefuseLogin(script, account, sub);
  Start(std::move(script));
  shell::TQo_IDPassored& login = *shell::IDPassored();
  for (const auto& refusal : refusals) {
    const char* const notice = refusal.second;
    SCOPED_TRACE(notice);
    LogIn(account.Account, account.Password);
    ASSERT_TRUE(RunUntil([&] { return NoticeShown(notice); })) << server_->TranscriptHex();
    AwaitNoticeClosed();
    clock_.Advance(shell::kLoginAnswerWait + 1000);
    Frames(2);
    EXPECT_TRUE(login.Visible);
    EXPECT_FALSE(ServerListShown());
    EXPECT_FALSE(NoticeShown("無法與登入伺服器取得連線"));
    EXPECT_TRUE(form_->Connection().IsOpen());
  }
}

// What the server does before it closes the connection, and the line the
// exit window then shows.
struct LostConnection {
  const char* Name;
  std::vector<std::string> ServerSays;
  const char* Line;
};

class ProgramLostConnection : public app_tests::ProgramFixture, public ::testing::WithParamInterface<LostConnection> {};

TEST_P(ProgramLostConnection, ShowsTheExitWindowWhoseBackButtonLeadsToTheServerList) {
  LoopbackScript script;
  testkit::Greet(script, false);
  for (const std::string& body : GetParam().ServerSays) script.Send(body);
  script.Wait(500).Close();
  Start(std::move(script));
  ASSERT_TRUE(RunUntil([this] { return shell::WillCloseForm()->Visible && !form_->Connection().IsOpen(); }))
      << server_->TranscriptHex();
  shell::TYV_WillCloseForm1& exit = *shell::WillCloseForm();
  EXPECT_EQ(exit.ReasonField->Text, base::Big5Text(GetParam().Line));
  EXPECT_TRUE(exit.BackButton->Visible);
  EXPECT_TRUE(exit.ExitButton->Visible);
  EXPECT_FALSE(exit.UpdateButton->Visible);
  EXPECT_FALSE(shell::IDPassored()->Visible);

  Click(*exit.BackButton);
  EXPECT_FALSE(exit.Visible);
  EXPECT_TRUE(exit.ReasonField->Text.empty());
  EXPECT_TRUE(form_->Ctrl().ExitReason.empty());
  EXPECT_TRUE(ServerListShown());
  EXPECT_FALSE(form_->Connection().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramLostConnection,
                         ::testing::Values(LostConnection{"closed", {}, "與Server連線中斷"},
                                           LostConnection{"noticed", {net::DisconnectNotice{4}.Encode()}, "斷線:4"}),
                         [](const ::testing::TestParamInfo<LostConnection>& info) {
                           return std::string(info.param.Name);
                         });

// A role chosen, the server gone before the world comes: no login window is
// up and the player is not yet in the world, and still he is told.
TEST_F(ProgramLoginScreens, AConnectionLostWhileTheChosenRoleEntersShowsTheExitWindow) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  LoopbackScript script;
  testkit::Greet(script, false);
  testkit::AcceptLogin(script, account, testkit::DemoRoles());
  script.Expect(testkit::EnterPattern(testkit::DemoRoles()[0].Slot)).Wait(200).Close();
  Start(std::move(script));
  LogIn(account.Account, account.Password);
  shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
  ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; })) << server_->TranscriptHex();
  Frames(1);
  Click(*select.EnterButtons[1]);
  ASSERT_FALSE(select.Visible);
  shell::TYV_WillCloseForm1& exit = *shell::WillCloseForm();
  ASSERT_TRUE(RunUntil([&] { return exit.Visible != 0; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(exit.ReasonField->Text, base::Big5Text("與Server連線中斷"));
  EXPECT_TRUE(exit.BackButton->Visible);
  EXPECT_TRUE(form_->Ctrl().Disconnected);
  Click(*exit.BackButton);
  EXPECT_TRUE(ServerListShown());
}

TEST_F(ProgramLoginScreens, TheExitButtonEndsTheProgram) {
  LoopbackScript script;
  testkit::Greet(script, false);
  script.Wait(500).Close();
  Start(std::move(script));
  ASSERT_TRUE(RunUntil([] { return shell::WillCloseForm()->Visible; }));
  Click(*shell::WillCloseForm()->ExitButton);
  EXPECT_TRUE(form_->CloseRequested);
}

// The listed role on the demo's role list: back to the login and in again
// lists it again; its delete button asks its passwords, where Cancel brings
// the list back, a repetition that differs is refused on the spot, a wrong
// password is the server's refusal, and the account's password deletes it,
// for good on this connection.
TEST_F(ProgramLoginScreens, TheListedRoleIsListedAgainAndDeletedWithItsPasswords) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  Start(testkit::DemoServerScript());
  shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
  shell::TWy_InputPwAndDarkPw& passwords = *shell::InputPwAndDarkPw();
  const auto logIn = [&] {
    LogIn(account.Account, account.Password);
    return RunUntil([&] { return select.Visible && select.DoorDone; });
  };
  ASSERT_TRUE(logIn()) << server_->TranscriptHex();
  Frames(1);
  Click(*select.BackButton);
  ASSERT_TRUE(RunUntil([] { return shell::IDPassored()->Visible && shell::IDPassored()->Shown; }));
  ASSERT_TRUE(logIn()) << "a second login on the connection: " << server_->TranscriptHex();
  EXPECT_TRUE(select.Slots[1].Held());
  Frames(1);

  const auto openDeletion = [&] {
    Click(*select.DeleteButtons[1]);
    Frames(1);
    return passwords.Visible && !select.Visible && passwords.Mode == shell::TWy_InputPwAndDarkPw::kDeletion;
  };
  ASSERT_TRUE(openDeletion());
  EXPECT_EQ(AloneAgainstGolden("role_deletion", passwords), "");
  Click(*passwords.SecondButton);
  ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; }));
  EXPECT_FALSE(passwords.Visible);

  const struct {
    const char* Password;
    const char* Again;
    const char* Notice;
    bool Sent, Held;
  } cases[] = {
      {"demo1234", "demo4321", "兩組密碼不相同", false, true},
      {"wrong123", "wrong123", "刪除角色密碼輸入錯誤", true, true},
      {"demo1234", "demo1234", "角色刪除成功", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Notice);
    Frames(1);
    ASSERT_TRUE(openDeletion());
    Click(*passwords.PasswordField);
    for (const char* text : {c.Password, c.Again, "dark1234", "dark1234"}) {
      Type(text);
      Key(platform::VK_TAB);
    }
    ASSERT_TRUE(RunUntil([&] { return NoticeShown(c.Notice); }, 200)) << server_->TranscriptHex();
    EXPECT_EQ(Sent(net::RoleDeletion{1, c.Password, "dark1234"}.Encode()), c.Sent);
    if (!c.Sent) {
      EXPECT_TRUE(passwords.Visible) << "the window stays for another try";
      Click(*passwords.SecondButton);
    }
    ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; }));
    EXPECT_EQ(select.Slots[1].Held(), c.Held);
    AwaitNoticeClosed();
  }
  Click(*select.BackButton);
  ASSERT_TRUE(RunUntil([] { return shell::IDPassored()->Visible && shell::IDPassored()->Shown; }));
  ASSERT_TRUE(logIn()) << server_->TranscriptHex();
  EXPECT_FALSE(select.Slots[1].Held()) << "deleted for the connection";
}

// A mistyped password on the demo server, at the first login and at one from
// the role list's back button, is told 帳號密碼不對 with the login window
// back; the right one then lists the roles on the same connection.
TEST_F(ProgramLoginScreens, AWrongPasswordIsRefusedAndTheRightOneThenListsTheRoles) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  Start(testkit::DemoServerScript());
  shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
  shell::TQo_IDPassored& login = *shell::IDPassored();
  for (const char* when : {"the first login", "a login from the role list"}) {
    SCOPED_TRACE(when);
    LogIn(account.Account, "wrong123");
    ASSERT_TRUE(RunUntil([this] { return NoticeShown("帳號密碼不對"); }, 400)) << server_->TranscriptHex();
    EXPECT_TRUE(server_->Failures().empty()) << server_->TranscriptHex();
    ASSERT_TRUE(RunUntil([&] { return login.Visible && login.Shown; }));
    AwaitNoticeClosed();
    LogIn(account.Account, account.Password);
    ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; }, 400)) << server_->TranscriptHex();
    EXPECT_TRUE(select.Slots[1].Held());
    Frames(1);
    Click(*select.BackButton);
    ASSERT_TRUE(RunUntil([&] { return login.Visible && login.Shown; }));
  }
}

// Entering the listed role: its word on entering is heard, and the choice
// goes to the server once the word has had its time.
TEST_F(ProgramLoginScreens, TheListedRoleSpeaksBeforeItEnters) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  HearEffects = true;
  Start(testkit::DemoServerScript());
  shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
  LogIn(account.Account, account.Password);
  ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; })) << server_->TranscriptHex();
  Frames(1);
  const uint32_t pressed = clock_.TickCount();
  Click(*select.EnterButtons[1]);
  EXPECT_EQ(EffectCount("1001_nm01.ogg"), 1);
  EXPECT_FALSE(select.Visible);
  ASSERT_TRUE(RunUntil([&] { return SentMatching(testkit::EnterPattern(1)); }, 400)) << server_->TranscriptHex();
  EXPECT_GE(clock_.TickCount() - pressed, 3100u);
  ASSERT_TRUE(RunUntil([this] { return form_->Ctrl().InWorld != 0; })) << server_->TranscriptHex();
}

// Next on the points page with points left: the page stays and the notice
// shows in the real box, in front of the creation window.
TEST_F(ProgramLoginScreens, UnspentPointsKeepThePointsPageWithTheNoticeInFront) {
  StartOffline();
  shell::TWY_CreateCharacter& creation = *shell::CreateCharacter();
  shell::SelectServerWindow()->Hide();
  // As the server's creation start opens it.
  creation.Show();
  creation.StartDoors(1);
  creation.GoToPage(true);
  ASSERT_TRUE(RunUntil([&] { return creation.DoorsDone && creation.CreatePage == 1; }));
  creation.GoToPage(true);
  creation.GoToPage(true);
  ASSERT_TRUE(RunUntil([&] { return creation.CreatePage == 3 && creation.NextButton->Visible; }));
  ASSERT_NE(creation.PointsLeft, 0);

  Click(*creation.NextButton);
  Frames(3);
  EXPECT_EQ(creation.CreatePage, 3);
  EXPECT_TRUE(NoticeShown("點數尚未分配完畢"));
  EXPECT_EQ(form_->UIHandler().Top(), form_->Windows().NoticeBox());
}

// Alt+P on the login screen: the picture and its record, and a second press
// in the same second takes the next second's name.
TEST_F(ProgramLoginScreens, AltPSavesTheScreenBesideItsRecordAndNeverOverwrites) {
  StartOffline();
  PressAltP();
  PressAltP();
  Frames(1);
  EXPECT_EQ(VerifiedPhotos(), (std::vector<std::string>{"1209000000.bmp", "1209000001.bmp"}));
}

// A press and a release on a login-screen button are heard: the widgets'
// sounds reach the program's audio output.
TEST_F(ProgramLoginScreens, ALoginButtonsPressAndReleaseAreHeard) {
  platform::CaptureAudio* capture = nullptr;
  StartOffline(&capture);
  ASSERT_NE(capture, nullptr);
  shell::TQo_SelectServer& servers = *shell::SelectServerWindow();
  ASSERT_TRUE(RunUntil([&] { return servers.BtnDown->Visible; }));
  const auto heardAfter = [&](platform::InputKind kind) {
    capture->Pull(1 << 16);  // whatever played before
    const TRect r = servers.BtnDown->GetScreenRect();
    platform::InputEvent event;
    event.X = (r.Left + r.Right) / 2;
    event.Y = (r.Top + r.Bottom) / 2;
    event.Kind = kind;
    backend_.Headless().PushInput(event);
    Frames(1);
    const std::vector<int16_t> heard = capture->Pull(2048);
    return std::any_of(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
  };
  heardAfter(platform::InputKind::MouseMove);
  EXPECT_TRUE(heardAfter(platform::InputKind::MouseDown)) << "the press sound";
  EXPECT_TRUE(heardAfter(platform::InputKind::MouseUp)) << "the release sound";
}

// The skin window, first registered, lists the sample skins; choosing the
// other one gives every window of the login screen its colour.
TEST_F(ProgramLoginScreens, TheSkinWindowListsTheSampleSkinsAndRecoloursTheLoginScreen) {
  StartOffline();
  auto* skins = dynamic_cast<widgets::TQo_SkinSelectForm*>(form_->UIHandler().ZOrder.front());
  ASSERT_NE(skins, nullptr);
  ASSERT_EQ(skins->List->Count(), 2);
  const int32_t other = skins->Current == 0 ? 1 : 0;
  const TColor before = form_->UIHandler().Color;
  skins->Apply(other);
  EXPECT_EQ(skins->Current, other);
  EXPECT_EQ(form_->UIHandler().Color, skins->Colors[static_cast<size_t>(other)]);
  EXPECT_NE(form_->UIHandler().Color, before);
  EXPECT_EQ(shell::SelectServerWindow()->Color, form_->UIHandler().Color);
}

// Nothing but the loading screen draws into the back buffer while the start
// makes the windows: each loading frame shown is the loading screen drawn
// whole for its steps and phase.
TEST_F(ProgramLoginScreens, EachLoadingFrameOfTheStartIsTheWholeLoadingScreen) {
  std::vector<uint16_t> expected(size_t{800} * 600, 0);
  shell::TLoadingScreen whole;
  int32_t lastSteps = 0, lastPhase = -1;
  int loadingFrames = 0;
  platform::HeadlessDisplay& screen = backend_.Headless();
  screen.OnPresent = [&] {
    const shell::TLoadingScreen& shown = form_->LoadingScreen;
    if (!form_->PicturesIfMade() || (shown.LoadingSteps == lastSteps && shown.LoadingPhase == lastPhase)) return;
    lastSteps = shown.LoadingSteps;
    lastPhase = shown.LoadingPhase;
    if (whole.LoadAnimPic == -1) shell::PrepareLoadingScreen(whole, form_->Pictures());
    whole.LoadingSteps = shown.LoadingSteps - 1;
    whole.LoadingPhase = shown.LoadingPhase;
    whole.LoadingPhaseTick = platform::GetClock().TickCount();
    shell::ForgetShownLoading(whole);
    shell::DrawLoadingProgress(whole, form_->Pictures(), expected.data(), {});
    ++loadingFrames;
    EXPECT_TRUE(screen.Frame() == expected) << "loading frame " << loadingFrames;
  };
  form_ = std::make_unique<shell::TForm1>(files_, loop_);
  form_->AdoptSeams(app::InstallSeams(*form_));
  ASSERT_TRUE(form_->FormCreate());
  screen.OnPresent = nullptr;
  EXPECT_GE(loadingFrames, shell::kLoadingBarSteps);
  EXPECT_EQ(lastSteps, shell::kLoadingBarSteps);
}

// While the client moves between servers the frame draws only the loading
// screen, and each drawing after the first shows it whole over black: the
// present clears what it showed, so no earlier drawing comes through the
// keyed pixels of a backdrop with holes.
TEST_F(ProgramLoginScreens, EachLoadingFrameOfAServerMoveIsTheWholeLoadingScreen) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  std::vector<uint16_t> expected(size_t{800} * 600, 0);
  shell::TLoadingScreen whole;
  shell::PrepareLoadingScreen(whole, form_->Pictures());
  ASSERT_TRUE(form_->Pictures().ValidIndex(whole.LoadAnimPic));
  media::Tqo_BmpMem& backdrop = form_->Pictures().Pics[static_cast<size_t>(whole.LoadAnimPic)];
  ASSERT_TRUE(backdrop.Pixels);
  for (uint32_t i = 0; i < backdrop.Pixels.Bytes() / 2; i += 3) backdrop.Pixels.get()[i] = media::ColorKey;
  ++backdrop.PixelChanges;
  int loadingFrames = 0;
  platform::HeadlessDisplay& screen = backend_.Headless();
  screen.OnPresent = [&] {
    const shell::TLoadingScreen& shown = form_->LoadingScreen;
    ++loadingFrames;
    if (loadingFrames == 1) return;  // drawn over the world's last frame
    std::fill(expected.begin(), expected.end(), uint16_t{0});
    whole.LoadingSteps = shown.LoadingSteps - 1;
    whole.LoadingPhase = shown.LoadingPhase;
    whole.LoadingPhaseTick = platform::GetClock().TickCount();
    shell::ForgetShownLoading(whole);
    shell::DrawLoadingProgress(whole, form_->Pictures(), expected.data(), {});
    EXPECT_TRUE(screen.Frame() == expected) << "loading frame " << loadingFrames;
  };
  form_->Ctrl().ServerMoving = 1;
  // The bar is full: a drawing shows only when the strip turns, every 250 ms.
  Frames(40);
  screen.OnPresent = nullptr;
  form_->Ctrl().ServerMoving = 0;
  EXPECT_GE(loadingFrames, 3);
}

// A pointer that jumps onto a widget and clicks at once (a touch screen, a
// remote desktop, a quick flick) clicks where it lands, whether the move,
// press and release come before one frame or a frame lies between the move
// and the press.
class ProgramPointerJump : public ProgramLoginScreens {
 protected:
  void JumpAndClick(TPoint at, bool frameBetween) {
    platform::InputEvent event;
    event.X = at.X, event.Y = at.Y;
    for (platform::InputKind kind :
         {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
      event.Kind = kind;
      backend_.Headless().PushInput(event);
      if (kind == platform::InputKind::MouseMove && frameBetween) Frames(1);
    }
    Frames(1);
  }
};

TEST_F(ProgramPointerJump, FromTheAccountBoxOntoThePasswordBoxTheTypingGoesThere) {
  LoopbackScript script;
  testkit::Greet(script, false);
  Start(std::move(script));
  shell::TQo_IDPassored& login = *shell::IDPassored();
  for (const bool frameBetween : {false, true}) {
    SCOPED_TRACE(frameBetween ? "a frame between" : "one frame");
    login.AccountBox->Text.clear();
    login.PasswordBox->Text.clear();
    Click(*login.AccountBox);
    JumpAndClick(Centre(*login.PasswordBox), frameBetween);
    Type("demo1234");
    Frames(1);
    EXPECT_EQ(form_->InputDevice().FFocusedObject, login.PasswordBox);
    EXPECT_EQ(login.PasswordBox->Text, "demo1234");
    EXPECT_TRUE(login.AccountBox->Text.empty());
  }
}

// Both boxes clicked and typed into before a single frame: each text lands in
// the box clicked before it.
TEST_F(ProgramPointerJump, TwoJumpsBeforeOneFrameEachTakeTheirOwnTyping) {
  LoopbackScript script;
  testkit::Greet(script, false);
  Start(std::move(script));
  shell::TQo_IDPassored& login = *shell::IDPassored();
  platform::InputEvent event;
  for (const auto& [box, text] : {std::pair{static_cast<widgets::TQo_GrBasic*>(login.AccountBox), "VZ1001"},
                                  {static_cast<widgets::TQo_GrBasic*>(login.PasswordBox), "demo1234"}}) {
    const TPoint at = Centre(*box);
    event.X = at.X, event.Y = at.Y;
    for (platform::InputKind kind :
         {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
      event.Kind = kind;
      backend_.Headless().PushInput(event);
    }
    Type(text);
  }
  Frames(3);
  EXPECT_EQ(login.AccountBox->Text, "VZ1001");
  EXPECT_EQ(login.PasswordBox->Text, "demo1234");
}

// From the chosen server row onto the OK button: the button connects to that
// row and the list closes. The parameter: a frame between the move and
// the press. The connection goes to the loopback server: the row's own
// address is the game port of this machine, where a demo may be running.
class ProgramPointerJumpOnServers : public ProgramPointerJump, public ::testing::WithParamInterface<bool> {};

TEST_P(ProgramPointerJumpOnServers, FromTheChosenServerOntoTheOkButtonItConnects) {
  StartOffline();
  LoopbackScript script;
  testkit::Greet(script, false);
  server_ = std::make_unique<LoopbackServer>(std::move(script));
  form_->Connection().SetEndpointOverride(shell::Endpoint{server_->Host(), server_->Port()});
  shell::TQo_SelectServer& servers = *shell::SelectServerWindow();
  ASSERT_TRUE(RunUntil([&] { return servers.PanelShown && servers.BtnNext->Visible; }));
  const auto clickRow = [this](const widgets::TQo_SelectText& list) {
    const TRect row = list.RowRect(0, false);
    ClickAt((row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2);
  };
  clickRow(*servers.GroupList);
  ASSERT_TRUE(RunUntil([&] { return servers.ServerList->Count() > 0; }));
  clickRow(*servers.ServerList);
  ASSERT_EQ(servers.ServerList->Chosen, 0);
  JumpAndClick(Centre(*servers.BtnNext), GetParam());
  EXPECT_EQ(servers.ChosenRow, 0);
  EXPECT_FALSE(servers.Visible);
  EXPECT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramPointerJumpOnServers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AFrameBetween" : "OneFrame";
                         });

// No window of the login screens closes on Esc: each has its own way on or
// back, and Esc would leave the player before an empty screen.
TEST_F(ProgramLoginScreens, EscClosesNoWindowOfTheLoginScreens) {
  StartOffline();
  const std::vector<std::pair<const char*, widgets::TQo_GrBasic*>> windows = {
      {"server list", shell::SelectServerWindow()}, {"login", shell::IDPassored()},
      {"role list", shell::SelectCharacter()},      {"creation", shell::CreateCharacter()},
      {"role password", shell::InputPwAndDarkPw()}, {"test account", shell::CBAccChangePass()},
      {"phone lock", shell::PhoneLockForm()},       {"exit", shell::WillCloseForm()},
  };
  for (const auto& [name, window] : windows) {
    SCOPED_TRACE(name);
    ASSERT_NE(window, nullptr);
    window->Show();
    Press(platform::VK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(window->Visible);
    window->Hide();
  }
}

}  // namespace
