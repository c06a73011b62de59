// The blocked-message list in the running program: the window the program
// makes, a player of the scene blocked in it, and the list going round the
// logout and the next login on server 23, which shares its players and so
// keeps its files in Server20.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/block_msg_list.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/main_status.h"
#include "net/messages/road/login_notice_messages.h"
#include "program_fixture.h"
#include "shell/connection/exit_window.h"
#include "testkit/chat_files_writer.h"

namespace {

using testkit::LoopbackScript;

class ProgramBlockedList : public app_tests::ProgramFixture {
 protected:
  // The connect answer of server 23 with the shared-server flag; its number
  // serves free-form accounts.
  static std::string SharedServer23() { return net::EncodeLoginGate({23, 1, base::Big5Text("本機測試伺服器")}); }
  static LoopbackScript& Conversation(LoopbackScript& script, bool first) {
    const testkit::LoginAccount account = testkit::DemoFreeFormAccount();
    (first ? script.Expect(testkit::GreetingPattern()) : script.Await(testkit::GreetingPattern()))
        .Send(SharedServer23());
    testkit::AcceptLogin(script, account, testkit::DemoRoles());
    const net::RoleRecord role = testkit::DemoRoles()[0];
    testkit::EnterSlot(script, role.Slot, testkit::DemoOwnRecord(account, role.Name, role.BodyKind));
    return script.Send(testkit::DemoSecondPlayerBody());
  }
  // From the login window into the world with the role of slot 1.
  void EnterWorld() {
    const testkit::LoginAccount account = testkit::DemoFreeFormAccount();
    LogIn(account.Account, account.Password);
    ASSERT_TRUE(RunUntil([] { return shell::SelectCharacter()->Visible && shell::SelectCharacter()->DoorDone; }))
        << server_->TranscriptHex();
    Frames(1);
    shell::SelectCharacter()->EnterGame(1);
    shell::SelectCharacter()->Hide();
    ASSERT_TRUE(RunUntil([this] { return form_->Ctrl().InWorld != 0; })) << server_->TranscriptHex();
  }
};

TEST_F(ProgramBlockedList, ABlockedPlayerComesBackAfterTheLogoutAndTheNextLogin) {
  LoopbackScript script;
  Conversation(script, true);
  Conversation(script, false);
  Start(std::move(script));
  EnterWorld();
  ASSERT_FALSE(HasFatalFailure());
  chat::TQo_BlockMsgList* list = chat::BlockMsgList();
  ASSERT_NE(list, nullptr) << "the program makes the window";
  const std::string moon = base::Big5Text("月影");
  ASSERT_TRUE(RunUntil([&] { return actors::WHumManage()->FindPlayerByName(moon) != nullptr; }));
  ASSERT_TRUE(TransitionOver());
  list->Show();
  list->Editor->SetText(moon);
  Click(*list->BlockButton);
  ASSERT_EQ(list->List->Items, std::vector<std::string>{moon});
  EXPECT_TRUE(chat::IsMsgBlocked(testkit::kDemoSecondPlayerId));
  EXPECT_TRUE(list->UnblockButtons[0]->Visible);
  EXPECT_EQ(WindowAgainstGolden("block_msg_list_program", *list), "");

  // A team leader's function bar invites; the logout has it ask to join.
  hud::TWY_FuncBtnForm* bar = hud::FunctionButtonBar();
  ASSERT_NE(bar, nullptr);
  bar->SetTargetKind(2);
  hud::MainStatus()->SetOrganOfficer(1);
  base::Service<shell::TExitWindowHost>().ResetSession();
  EXPECT_EQ(bar->TargetKind, 1);
  EXPECT_EQ(hud::MainStatus()->OrganOfficer, 0);
  EXPECT_EQ(list->List->Count(), 0);
  EXPECT_FALSE(chat::IsMsgBlocked(testkit::kDemoSecondPlayerId));
  const uint32_t me = static_cast<uint32_t>(testkit::DemoFreeFormAccount().AccountNo);
  const auto file = files_.ReadAll(testkit::BlockedListPath(20, me));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, testkit::BlockedListFile({testkit::BlockedLine(moon, testkit::kDemoSecondPlayerId)}));

  ASSERT_TRUE(RunUntil([] { return ServerListShown(); }));
  shell::TQo_SelectServer& servers = *shell::SelectServerWindow();
  servers.ShowGroup(0);
  ASSERT_FALSE(servers.ShownAddresses.empty());
  servers.ConnectServer(0);
  ASSERT_TRUE(RunUntil([] { return shell::IDPassored() && shell::IDPassored()->Shown; })) << server_->TranscriptHex();
  EnterWorld();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(list->List->Items, std::vector<std::string>{moon});
  EXPECT_TRUE(chat::IsMsgBlocked(testkit::kDemoSecondPlayerId));
}

}  // namespace
