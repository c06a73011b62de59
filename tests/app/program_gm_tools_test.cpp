// The game-master and developer tools in the whole program over the demo
// server's staff accounts, with the developer switch on: a game master's
// console comes up with the server's name search and its requests are
// answered; a developer's launcher opens the debug menu and Ctrl+F8 plays
// the script its field names; the menu's "合成" shows the mixing panel.
#include <span>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/user_settings.h"
#include "crafting/compound/item_mixing.h"
#include "demo/gm_bodies.h"
#include "events/event_manage.h"
#include "net/control_fields.h"
#include "platform/system/text_codec.h"
#include "program_fixture.h"
#include "tools/dev/debug_menu.h"
#include "tools/gm/console_window.h"
#include "tools/gm/monitor_window.h"
#include "tools/tools_seams.h"

namespace app_tests {
namespace {

using Lines = std::vector<std::string>;

Lines Utf8(const std::vector<std::string>& lines) {
  Lines out;
  for (const std::string& line : lines) out.push_back(platform::Big5ToUtf8(line));
  return out;
}

class ProgramGmTools : public ProgramFixture {
 protected:
  // The demo world as the staff account of that kind, its developer switch
  // written before the login.
  void EnterAsStaff(uint8_t kind) {
    testkit::DemoOptions options;
    options.StaffKind = kind;
    const std::optional<testkit::DemoStaff> staff = testkit::DemoStaffOf(kind);
    ASSERT_TRUE(staff);
    WriteDeveloperSwitch(static_cast<uint32_t>(staff->Id));
    ASSERT_FALSE(HasFatalFailure());
    const testkit::LoginAccount account = testkit::DemoAccountFor(options);
    if (kind == 105) {
      // A game master enters the role he has: he may not make a second.
      Start(testkit::DemoServerScript(options));
      ASSERT_FALSE(HasFatalFailure());
      return EnterTheFirstRole(account);
    }
    ASSERT_TRUE(EnterDemoWorldAs(testkit::DemoServerScript(options), {}, account))
        << Failure() << "\n"
        << (server_ ? server_->TranscriptHex() : std::string());
    ASSERT_TRUE(TransitionOver());
  }
  // The developer switch in the account's own settings, before the login.
  void WriteDeveloperSwitch(uint32_t accountId) {
    const std::string_view settings = "[Developer]\r\nDeveloperMode=1\r\n";
    ASSERT_TRUE(files_.WriteAll(base::TUserSettings::PathOf(accountId),
                                std::span(reinterpret_cast<const uint8_t*>(settings.data()), settings.size())));
  }
  // The login, then the role list's first role entered.
  void EnterTheFirstRole(const testkit::LoginAccount& account) {
    LogIn(account.Account, account.Password);
    shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
    ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; })) << server_->TranscriptHex();
    Frames(1);
    Click(*select.EnterButtons[1]);
    ASSERT_TRUE(RunUntil([this] { return form_->Ctrl().InWorld != 0; })) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
  }
  tools::TGameMasterTools& Tools() { return *tools::GameMasterTools(); }
  // A press on a tab of a tab control.
  void ClickTab(widgets::TQo_TabPages& tabs, int32_t index) {
    const TPoint at = tabs.GetScreenPos();
    const TRect r = tabs.TabRect(index);
    ClickAt(at.X + (r.Left + r.Right) / 2, at.Y + (r.Top + r.Bottom) / 2);
  }
  // A click into a field, then the text typed.
  void TypeInto(widgets::TQo_GrBasic& field, const std::string& text) {
    Click(field);
    Type(text);
    Frames(2);
  }
};

TEST_F(ProgramGmTools, AGameMastersConsoleShowsTheNameSearchAndItsRequestsAreAnswered) {
  EnterAsStaff(105);
  ASSERT_FALSE(HasFatalFailure());
  tools::TGameMasterTools& gm = Tools();
  ASSERT_TRUE(RunUntil([&] { return gm.Windows.Console && gm.Windows.Console->Visible; })) << server_->TranscriptHex();
  // The developer switch brought the launcher and the monitor up at the entry.
  ASSERT_TRUE(gm.Windows.Launcher && gm.Windows.Monitor);
  EXPECT_TRUE(gm.Windows.Launcher->Visible);
  EXPECT_TRUE(gm.Windows.Monitor->Visible);
  EXPECT_EQ(gm.Console.ActivePage, 0);
  EXPECT_EQ(Utf8(gm.Console.Memo1), (Lines{"ID:1077 姓名:月影", "ID:150 姓名:晨風"}));
  auto& console = dynamic_cast<tools::TGmConsoleWindow&>(*gm.Windows.Console);
  // The world's notices float above every window: the clicks wait for them.
  AwaitNoticeClosed();
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("gm_console_names", console), "");

  // "查對應Id" asks; the server names the player's server.
  ClickTab(*console.PageControl1, tools::TGmForm::kFunctionPage);
  EXPECT_EQ(gm.Console.ActivePage, tools::TGmForm::kFunctionPage);
  TypeInto(*console.GSIDEdit, "VZ0150");
  EXPECT_EQ(gm.Console.GSIDEdit, "VZ0150");
  Click(*console.Button62);
  ASSERT_TRUE(RunUntil([&] { return !gm.Console.Memo5.empty(); })) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(std::string("\x10\x2B\x06VZ0150", 9)));
  EXPECT_EQ(Utf8(gm.Console.Memo5), Lines{"ID:150 ,角色: 1 ,玩家所在的分流: 101"});

  // A reply to the first letter: the writer is asked for, the reply goes
  // when he is on line, and the server's confirmation frees its slot.
  ClickTab(*console.PageControl1, tools::TGmForm::kCentrePage);
  ClickTab(*console.PageControl2, 2);
  ASSERT_EQ(gm.Console.StringGrid5.size(), 3u);
  // The first writer, then the second with Ctrl held: both are chosen.
  const TPoint grid = console.StringGrid5->GetScreenPos();
  const int32_t row = console.StringGrid5->RowHeight;
  ClickAt(grid.X + 20, grid.Y + row + 5);
  platform::InputEvent press;
  press.X = grid.X + 20, press.Y = grid.Y + 2 * row + 5;
  Push(press, {platform::InputKind::MouseMove});
  press.Shift = platform::kCtrlDown;
  Push(press, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  EXPECT_EQ(gm.Console.Selection, (Lines{"1077", "1090"}));
  EXPECT_EQ(Utf8(gm.Console.Memo8), (Lines{"傳送玩家", "玩家ID: 1077", "玩家ID: 1090"}));
  gm.Console.Edit4 = base::Big5Text("已幫你找回");
  Click(*console.Button46);
  ASSERT_TRUE(RunUntil([&] {
    return gm.Manager.FindFreeReplySlot() == 1 && SentMatching(testkit::BodyPattern(net::MsgGmCommand, 3).U16(6, 2));
  })) << server_->TranscriptHex();
  EXPECT_TRUE(SentMatching(testkit::BodyPattern(net::MsgGmCommand, 1).U32(2, 1077).U32(6, 150).Size(10)));
  EXPECT_EQ(gm.Manager.Slots[2].Slot, 0) << "both replies went and were confirmed";

  // The monitor traces a player once the server has set the trace.
  auto& monitor = dynamic_cast<tools::TMonitorWindow&>(*gm.Windows.Monitor);
  monitor.Show();
  gm.Monitor.IdEdit = "1077";
  gm.Monitor.Traces[0].ProtocolBox = true;
  Frames(2);
  Click(*monitor.SetButtons[0]);
  ASSERT_TRUE(RunUntil([&] { return gm.Monitor.WatchIds[0] == 1077; })) << server_->TranscriptHex();
  EXPECT_TRUE(gm.Monitor.Traces[0].ProtocolMark);

  // A game master is no developer: the launcher's "除錯" opens nothing.
  Click(*dynamic_cast<tools::TYV_TestForm1&>(*gm.Windows.Launcher).DebugButton);
  EXPECT_FALSE(gm.Windows.DebugMenu->Visible);
}

TEST_F(ProgramGmTools, ADevelopersLauncherOpensTheDebugMenuAndCtrlF8PlaysItsScript) {
  EnterAsStaff(2);
  ASSERT_FALSE(HasFatalFailure());
  tools::TGameMasterTools& gm = Tools();
  ASSERT_TRUE(gm.Windows.Launcher && gm.Windows.DebugMenu);
  ASSERT_TRUE(gm.Windows.Launcher->Visible);
  auto& launcher = dynamic_cast<tools::TYV_TestForm1&>(*gm.Windows.Launcher);
  Click(*launcher.DebugButton);
  auto& menu = dynamic_cast<tools::TYV_DebugMenu&>(*gm.Windows.DebugMenu);
  ASSERT_TRUE(menu.Visible);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("debug_menu", menu), "");
  constexpr uint16_t kF8 = platform::VK_F1 + 7;
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  Press(kF8, platform::kCtrlDown | platform::kShiftDown);
  Frames(2);
  EXPECT_FALSE(events->Movie) << "Ctrl+Shift+F8 is no Ctrl+F8";
  Press(kF8, platform::kCtrlDown);
  Frames(1);
  ASSERT_TRUE(events->Movie) << "the script sty\\001.sty plays";
  EXPECT_EQ(form_->Ctrl().SceneState, 3);
  EXPECT_FALSE(menu.Visible);
}

// The debug menu's "合成" brings up the mixing panel over the world, skinned
// with its mix button, whose click checks the typed ids; the button again
// hides it.
TEST_F(ProgramGmTools, TheDebugMenusMixButtonShowsTheMixingPanelAndItsCheck) {
  EnterAsStaff(2);
  ASSERT_FALSE(HasFatalFailure());
  tools::TGameMasterTools& gm = Tools();
  ASSERT_TRUE(gm.Windows.Launcher && gm.Windows.DebugMenu && gm.Windows.Monitor);
  // The monitor the developer's entry shows stands where the panel opens.
  gm.Windows.Monitor->Hide();
  Click(*dynamic_cast<tools::TYV_TestForm1&>(*gm.Windows.Launcher).DebugButton);
  auto& menu = dynamic_cast<tools::TYV_DebugMenu&>(*gm.Windows.DebugMenu);
  ASSERT_TRUE(menu.Visible);
  widgets::TQo_Button* toggle = menu.Button(base::Big5Text("合成"));
  ASSERT_NE(toggle, nullptr);
  Click(*toggle);
  crafting::Txw_MixItem* panel = crafting::MixItemPanel();
  ASSERT_TRUE(panel && panel->Visible);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("mix_panel", *panel), "");
  Click(*panel->MixButton);
  Frames(1);
  std::vector<std::string> lines;
  for (int32_t i = 0; i < panel->Messages->Count(); ++i) {
    std::string line;
    panel->Messages->GetItem(i, line);
    lines.push_back(line);
  }
  // The sample item table has no 17001, the second of the ids the panel starts with.
  EXPECT_EQ(Utf8(lines), (Lines{"檢查訊息2: 物品資料庫索引錯誤,不存在的物品"}));
  Click(*toggle);
  EXPECT_FALSE(panel->Visible);
}

// The launcher is the only way to the debug menu: the menu's logout does not
// lose it, nor the monitor, for the next login of the same developer.
TEST_F(ProgramGmTools, ADevelopersLauncherAndMonitorComeBackAfterTheLogout) {
  const testkit::LoginAccount account{"VZ0005", "demo1234", false, testkit::DemoStaffOf(2)->Id};
  WriteDeveloperSwitch(static_cast<uint32_t>(account.AccountNo));
  ASSERT_FALSE(HasFatalFailure());
  testkit::LoopbackScript script;
  for (const bool first : {true, false}) {
    (first ? script.Expect(testkit::GreetingPattern()) : script.Await(testkit::GreetingPattern()))
        .Send(testkit::ConnectAnswerBody(false));
    testkit::AcceptLogin(script, account, testkit::DemoRoles());
    const net::RoleRecord role = testkit::DemoRoles()[0];
    testkit::EnterSlot(script, role.Slot, testkit::DemoOwnRecord(account, role.Name, role.BodyKind));
  }
  Start(std::move(script));
  EnterTheFirstRole(account);
  ASSERT_FALSE(HasFatalFailure());
  tools::TGameMasterTools& gm = Tools();
  ASSERT_TRUE(gm.Windows.Launcher && gm.Windows.Monitor && gm.Windows.DebugMenu);
  ASSERT_TRUE(gm.Windows.Launcher->Visible);
  ASSERT_TRUE(gm.Windows.Monitor->Visible);
  AwaitNoticeClosed();
  Click(*dynamic_cast<tools::TYV_TestForm1&>(*gm.Windows.Launcher).DebugButton);
  auto& menu = dynamic_cast<tools::TYV_DebugMenu&>(*gm.Windows.DebugMenu);
  ASSERT_TRUE(menu.Visible);
  widgets::TQo_Button* logout = menu.Button(base::Big5Text("登出"));
  ASSERT_NE(logout, nullptr);
  Click(*logout);
  ASSERT_TRUE(RunUntil([] { return ServerListShown(); }));
  EXPECT_FALSE(gm.Windows.Launcher->Visible);
  shell::TQo_SelectServer& servers = *shell::SelectServerWindow();
  servers.ShowGroup(0);
  ASSERT_FALSE(servers.ShownAddresses.empty());
  servers.ConnectServer(0);
  ASSERT_TRUE(RunUntil([] { return shell::IDPassored() && shell::IDPassored()->Shown; })) << server_->TranscriptHex();
  EnterTheFirstRole(account);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(gm.Windows.Launcher->Visible);
  EXPECT_TRUE(gm.Windows.Monitor->Visible);
}

}  // namespace
}  // namespace app_tests
