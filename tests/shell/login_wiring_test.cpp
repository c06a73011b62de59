/*
 * Creates the whole main form and checks that its login windows, services and message seams are
 * joined to each other. A test acts at one end, such as a service call or a window field, and
 * looks for the effect at the other. Destroying the form must undo the links: the window accessors
 * then return null and the seams give inert answers, so a window pointer must not be kept past the
 * form's life.
 */
#include "shell/login_wiring.h"

#include <gtest/gtest.h>

#include <string>

#include "base/big5_text.h"
#include "main_form_fixture.h"
#include "media/sound/sound_system.h"
#include "net/messages/road_services.h"
#include "net/services.h"
#include "shell/account_password_form.h"
#include "shell/login_form.h"
#include "shell/phone_lock_form.h"
#include "shell/role_create_form.h"
#include "shell/role_password_form.h"
#include "shell/role_select_form.h"
#include "shell/server_list.h"
#include "shell/server_select_form.h"
#include "widgets/notice_box.h"

namespace shelltest {
namespace {

// A created main form over a server list of one group with one server.
class LoginWiringTest : public MainFormTest {
 protected:
  void SetUp() override {
    // Has to come before Create, because start-up stops without these files.
    WriteFightTables();
    // Base 1 gives the single server number 101. The text is converted because the list is parsed
    // as Big5.
    roots_.Write("SERVER.INI", base::Big5Text("01[本機測試]<G>1\r\n本機伺服器<G>*127.0.0.1\r\n"));
    ASSERT_TRUE(Create());
  }
  // Looks the service up on each call, so after the form is gone it returns the inert one and not
  // a stale reference.
  static net::LoginWindowsService& LoginWindows() { return net::Service<net::LoginWindowsService>(); }
};

TEST_F(LoginWiringTest, TheServerListIsShownAndAServerClickConnects) {
  shell::TQo_SelectServer* servers = shell::SelectServerWindow();
  ASSERT_NE(servers, nullptr);
  EXPECT_EQ(servers, form_->Windows().Windows[shell::kServerSelectionEntry]);
  EXPECT_EQ(servers->Visible, 1);
  ASSERT_EQ(servers->GroupList->Count(), 1);

  // ShowGroup fills the rows that ConnectServer picks from, so it has to run first.
  servers->ShowGroup(0);
  ASSERT_EQ(servers->ShownAddresses, std::vector<std::string>{"127.0.0.1"});
  servers->ConnectServer(0);
  EXPECT_TRUE(form_->Connection().IsOpen());
  // The control message waits for the socket, alone: opening emptied the queue.
  EXPECT_EQ(form_->Connection().SendQueue().size(), 1u);
  EXPECT_EQ(servers->Visible, 0);
}

TEST_F(LoginWiringTest, TheLoginWindowSeamReachesEachWindowOneWay) {
  shell::TQo_IDPassored* login = shell::IDPassored();
  shell::TQo_SelectCharacter* roles = shell::SelectCharacter();
  shell::TWY_CreateCharacter* creation = shell::CreateCharacter();
  // Fatal, since the pointers are used directly below.
  ASSERT_TRUE(login && roles && creation && shell::CBAccChangePass() && shell::PhoneLockForm());

  // The service keeps no copy of its own here: it reads the account box and the chosen slot, and
  // its setters change the windows behind it.
  login->AccountBox->Text = "VZ1234";
  EXPECT_EQ(LoginWindows().AccountText(), "VZ1234");
  roles->ChosenSlot = 2;
  EXPECT_EQ(LoginWindows().CurrentRoleIndex(), 2);
  LoginWindows().SetWaitingForAnswer(true);
  EXPECT_EQ(creation->NameCheckPending, 1);
  LoginWindows().SetPhoneLockShown(true);
  EXPECT_TRUE(LoginWindows().PhoneLockShown());
}

TEST_F(LoginWiringTest, MessagesReachTheServerTableTheNoticeBoxAndTheGate) {
  net::Shell().SetServerState(101, 3);
  EXPECT_EQ(shell::ServerTables().Status[101], 3);
  shell::ServerTables().Status[101] = 0;  // the table lives for the process
  EXPECT_EQ(net::Shell().Files(), &form_->Files());

  // A cast to a reference throws when the notice box is of another type, so a wrong window fails
  // the test here.
  auto& notice = dynamic_cast<widgets::TWy_TalkMsgFormPlus_1&>(*form_->Windows().NoticeBox());
  widgets::Service<widgets::TNoticeService>().ShowText("abc", 1000);
  EXPECT_EQ(notice.NoticeCount, 1);
  EXPECT_EQ(notice.Visible, 1);

  shell::LoginHost().SetLoginSetFlag(1);
  EXPECT_EQ(form_->Ctrl().LoginSetFlag, 1);
}

TEST_F(LoginWiringTest, TheRoleSelectionSchedulesItsEntryOnTheMainForm) {
  // The delayed action is stamped with the form's frame time. 12.5 is exact in binary, so
  // comparing for equality is sound.
  form_->FrameNow = 12.5;
  net::Service<shell::TRoleSelectServices>().ScheduleDelayedAction(3);
  EXPECT_EQ(form_->DelayedAction, 3);
  EXPECT_EQ(form_->DelayedActionTime, 12.5);
}

TEST_F(LoginWiringTest, TheLoginFrameDrivesTheGroundAndTheLoginTimeOut) {
  ASSERT_NE(shell::LoginGround(), nullptr);
  // Starts away from 0, so the value checked below must come from the frame.
  shell::LoginGround()->Counter = 5;
  shell::TQo_IDPassored& login = *shell::IDPassored();
  login.LoginPending = true;
  login.LoginSendTime = clock_.TickCount();
  // One past the wait, so the pending login has run out when the frame looks at it.
  clock_.Advance(shell::kLoginAnswerWait + 1);
  Frame();
  EXPECT_EQ(shell::LoginGround()->Counter, 0u);
  EXPECT_FALSE(login.LoginPending);
}

TEST_F(LoginWiringTest, SoundRunsWhileTheFormLivesAndShutDownUndoesEveryLink) {
  EXPECT_EQ(media::SoundAvailable, 1);
  // The fixture's destructor resets the pointer once more, which does nothing when it is already
  // empty.
  form_.reset();
  EXPECT_EQ(media::SoundAvailable, 0);
  EXPECT_EQ(shell::IDPassored(), nullptr);
  EXPECT_EQ(shell::SelectServerWindow(), nullptr);
  EXPECT_EQ(shell::SelectCharacter(), nullptr);
  EXPECT_EQ(shell::CreateCharacter(), nullptr);
  EXPECT_EQ(shell::InputPwAndDarkPw(), nullptr);
  EXPECT_EQ(shell::CBAccChangePass(), nullptr);
  EXPECT_EQ(shell::PhoneLockForm(), nullptr);
  // The inert seams answer again.
  EXPECT_EQ(net::Shell().Files(), nullptr);
  EXPECT_EQ(LoginWindows().AccountText(), "");
}

}  // namespace
}  // namespace shelltest
