// The login road over a real socket: the loopback server plays the login
// conversations the demo server plays, and the real login windows, built here
// and registered with a full-screen window manager, are driven with scripted
// mouse and keyboard. Every body the client sends is compared byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/messages/road/road_records.h"
#include "net/messages/road/role_messages.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/player.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/gamedb_tables.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "seams/world.h"
#include "shell/connection/game_connection.h"
#include "shell/frame/control_block.h"
#include "shell/login/account_password_form.h"
#include "shell/login/login_form.h"
#include "shell/login/login_hosts.h"
#include "shell/login/login_windows_link.h"
#include "shell/login/phone_lock_form.h"
#include "shell/login/server_list.h"
#include "shell/login/status_feed.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_password_form.h"
#include "shell/roles/role_select_form.h"
#include "testkit/loopback_server.h"
#include "testkit/notice_boxes.h"
#include "testkit/sprite_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "tests/actors/sprite_support.h"
#include "tests/net/messages/messages_fakes.h"
#include "tests/shell/figure_drawer_fake.h"
#include "tests/shell/road_wiring.h"

namespace shell {
namespace {

using net::testing::Bytes;
using testkit::LoginAccount;
using testkit::LoopbackScript;

constexpr uint32_t kFrameMs = 30;

std::string Le32(uint32_t v) { return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }

std::string Notice(const char* utf8, int ms) { return "notice " + base::Big5Text(utf8) + " " + std::to_string(ms); }

class AccountHost : public shell::TLoginHost {
 public:
  uint8_t Flag = 0;
  uint8_t LoginSetFlag() override { return Flag; }
  void SetLoginSetFlag(uint8_t flag) override { Flag = flag; }
};

// The road's other seams as recording fakes; the connect answer goes to the
// login window as the main form forwards it.
class RoadWorld : public net::testing::RoadFakes {
 public:
  TQo_IDPassored* Login = nullptr;
  void RevLoginGate(uint16_t value, uint8_t flag, const std::string& text) override {
    ConnectAnswer(net::LoginGate{value, flag, text}, *Login);
  }
};

// Previous on the creation's first page shows the role list again, as the
// program's wiring does.
class CreateHost : public TCreateRoleWindows {
 public:
  explicit CreateHost(TQo_SelectCharacter& select) : select_(select) {}
  void ShowRoleSelection() override {
    select_.Show();
    select_.StartDoor();
  }

 private:
  TQo_SelectCharacter& select_;
};

class WidgetNotices {
 public:
  explicit WidgetNotices(RoadWorld& world) : world_(world) {}
  void ShowText(const std::string& big5, int32_t ms) { world_.Note("notice " + big5 + " " + std::to_string(ms)); }

 private:
  RoadWorld& world_;
};

// The login windows, their seams, the protocol object and the game connection
// of one client, and the loopback server it talks to.
class LoginRoad {
 public:
  LoginRoad() {
    h.Shell.ControlBlock = &ctrl;
    for (widgets::TQo_GrBasic* w :
         std::initializer_list<widgets::TQo_GrBasic*>{login, testAccount, phoneLock, select, create, passwords})
      h.UI.Register(w);
    select->Drawer = &drawer;
    SetIDPassored(login);
    SetCBAccChangePass(testAccount);
    SetPhoneLockForm(phoneLock);
    SetCreateCharacter(create);
    SetInputPwAndDarkPw(passwords);
    world.Login = login;
    world.FilesRoot = &roots.Files();
    OpenSet("004");
    OpenSet("005");

    protocol.SetOutgoingSink(&conn);
    conn.SetTraceLog(true);  // so the log checks below see the whole exchange
    net::RegisterRoadMessages(protocol);
    net::SetFConnect(&protocol);
    net::ServerChosen = true;
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Log.push_back(line); });
    platform::Randomize(7);
  }
  ~LoginRoad() {
    conn.Close();
    platform::SetLogSink({});
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    SetIDPassored(nullptr);
    SetCBAccChangePass(nullptr);
    SetPhoneLockForm(nullptr);
    SetCreateCharacter(nullptr);
    SetInputPwAndDarkPw(nullptr);
    std::string faults;
    for (const std::string& f : h.Faults) faults += f + "\n";
    EXPECT_TRUE(h.Faults.empty()) << faults;
  }

  // What the server selection does: open the game socket and greet.
  void Connect(LoopbackScript script) {
    server = std::make_unique<testkit::LoopbackServer>(std::move(script));
    conn.SetEndpointOverride(Endpoint{server->Host(), server->Port()});
    conn.Open("127.0.0.1");
    protocol.SendMsg(net::MsgControl, 0, 0);
  }

  // Frames of the program (each a frame interval of the clock), the server
  // stepped between them, until `until` holds.
  bool RunUntil(const std::function<bool()>& until) {
    return testkit::PumpUntil(
        [this] {
          server->Step();
          clock.Advance(kFrameMs);
          conn.FrameStep();
          h.Frame();
        },
        until);
  }
  // Until the server has read `count` bodies in all.
  bool RunUntilRead(size_t count) {
    return RunUntil([&] { return server->Frames().size() >= count; });
  }
  std::string Body(size_t index) const {
    return index < server->Frames().size() ? server->Frames()[index].Body : std::string("(none)");
  }

  // From the greeting to the role selection with its door closed.
  void LogIn(const LoginAccount& account) {
    ASSERT_TRUE(RunUntil([this] { return login->Visible && login->Shown; })) << server->TranscriptHex();
    Type(account.Account);
    h.KeyDown(platform::VK_RETURN);
    Type(account.Password);
    h.KeyDown(platform::VK_RETURN);
    ASSERT_FALSE(login->Visible);
  }
  void AwaitRoleSelection() {
    ASSERT_TRUE(RunUntil([this] { return select->Visible && select->DoorDone; })) << server->TranscriptHex();
    h.Frame();  // the slots are painted once the door has finished
  }
  // The empty right slot asks the server to open the creation.
  void OpenCreation() {
    Click(*select->CreateButtons[2]);
    ASSERT_TRUE(RunUntil([this] { return create->Visible && create->DoorsDone; })) << server->TranscriptHex();
  }
  // The demo's login, up to its role list.
  void AtTheDemoRoleList() {
    Connect(testkit::DemoLoginScript());
    LogIn(testkit::DemoAccount());
    if (!::testing::Test::HasFatalFailure()) AwaitRoleSelection();
  }
  void ExpectServerPassed() {
    ASSERT_TRUE(RunUntil([this] { return server->Done(); })) << server->TranscriptHex();
    for (const std::string& failure : server->Failures()) ADD_FAILURE() << failure;
    EXPECT_TRUE(server->Passed()) << server->TranscriptHex();
  }

  // The role password window's four fields, each clicked and typed: the
  // password and the second password, each twice.
  void TypeRolePasswords() {
    widgets::TQo_Editor* fields[] = {passwords->PasswordField, passwords->PasswordAgainField,
                                     passwords->SecondPasswordField, passwords->SecondPasswordAgainField};
    const char* texts[] = {"abcd", "abcd", "secret1", "secret1"};
    for (int i = 0; i < 4; ++i) {
      Click(*fields[i]);
      Type(texts[i]);
    }
  }
  void Type(const std::string& bytes) {
    for (char c : bytes) h.Char(static_cast<uint8_t>(c));
  }
  void Click(const widgets::TQo_GrBasic& w) {
    ASSERT_TRUE(w.Visible);
    const TRect r = w.GetScreenRect();
    h.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  bool Drew(const std::string& set) const {
    for (const std::string& call : drawer.Calls)
      if (call.rfind(set + " ", 0) == 0) return true;
    return false;
  }

  platform::TestClock clock{5000};
  platform::ScopedClock clockScope{clock};
  testkit::TempRoots roots;
  actors::test::FakeWorld sprites;
  std::vector<std::unique_ptr<actors::Trole_show>> sets;
  testkit::WidgetHarness h{800, 600};
  RecordingDrawer drawer;
  // The buttons take their sizes from their pictures when the windows are made.
  bool picturesAdded = AddPictures();
  // Owned by the window manager.
  TQo_IDPassored* login = new TQo_IDPassored();
  THJ_CBAccChangePass* testAccount = new THJ_CBAccChangePass();
  TPhoneLockForm* phoneLock = new TPhoneLockForm();
  TQo_SelectCharacter* select = new TQo_SelectCharacter();
  TWY_CreateCharacter* create = new TWY_CreateCharacter();
  TWy_InputPwAndDarkPw* passwords = new TWy_InputPwAndDarkPw();
  RoadWorld world;
  AccountHost host;
  WidgetNotices notices{world};
  TFCtrl ctrl;
  net::TFConnect protocol;
  GameConnection conn{ctrl, protocol};
  std::unique_ptr<testkit::LoopbackServer> server;
  std::vector<std::string> Log;
  // The road the shell runs, after the protocol object it registers with.
  testing::TestRoad shellRoad{protocol};

 private:
  bool AddPictures() {
    for (const char* name :
         {"Btn_Login_L", "Btn_CreateCharacter", "Btn_DeleteCharacter_1", "Btn_ArrowL_1", "Btn_ArrowR_1", "Btn_Prev_L"})
      h.AddSolid(name, 30, 30, testkit::Rgb565(9, 9, 9));
    h.AddSolid("Panel26", 104, 14, testkit::Rgb565(3, 3, 3));
    h.AddSolid("Panel27", 110, 22, testkit::Rgb565(3, 3, 3));
    return true;
  }
  void OpenSet(const std::string& name) {
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet({actors::test::OneRowShape()});
    roots.Write("jma\\" + name + ".jma", files.Jma);
    roots.Write("jma\\" + name + ".jxa", files.Jxa);
    sets.push_back(std::make_unique<actors::Trole_show>(roots.Files(), name, 0));
    sprites.Sets[name] = sets.back().get();
  }

  TRoleSelectionBinding selection{*select, world};
  TCreationWindowsBinding creation{*create, selection};
  TLoginWindowsLink link{*login, *testAccount, *phoneLock, &creation};
  base::ScopedService<seams::People> othersScope{world};
  base::ScopedService<seams::TableLookups> dataScope{world};
  base::ScopedService<seams::World> worldScope{world};
  base::ScopedService<seams::RoadShell> shellScope{world};
  base::ScopedService<shell::RoadForm> roadFormScope{world};
  base::ScopedService<seams::Hud> panelsScope{world};
  base::ScopedService<seams::Navigation> navigationScope{world};
  base::ScopedService<seams::Housing> housingScope{world};
  base::ScopedService<seams::HousingGoods> goodsScope{world};
  base::ScopedService<seams::HousingLeisure> leisureScope{world};
  base::ScopedService<seams::Community> communityScope{world};
  testkit::NoticeBoxes noticeScope{world};
  base::ScopedService<seams::Chat> chatScope{world};
  base::ScopedService<shell::LoginWindows> loginScope{link};
  base::ScopedService<shell::TLoginHost> hostScope{host};
  CreateHost createHost{*select};
  base::ScopedService<shell::TCreateRoleHost> createScope{createHost};
  testkit::NoticeBoxes widgetNoticeScope{notices};
};

TEST(LoginRoadEndToEnd, TheConnectAnswerPicksTheAccountKindAndTheRoleListFillsTheSlots) {
  struct Case {
    const char* Name;
    LoginAccount Account;
    uint8_t Flag;
  };
  const Case cases[] = {
      {"prefix account", testkit::DemoAccount(), 0},
      {"free-form account", testkit::DemoFreeFormAccount(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LoginRoad road;
    LoopbackScript script;
    testkit::Greet(script, c.Account.FreeForm);
    testkit::AcceptLogin(script, c.Account, testkit::DemoRoles());
    road.Connect(std::move(script));
    road.LogIn(c.Account);
    EXPECT_EQ(road.host.Flag, c.Flag);
    road.AwaitRoleSelection();
    road.ExpectServerPassed();

    // The greeting, then the login, with no report while the item table
    // keeps no size of its file.
    EXPECT_EQ(road.Body(0), Bytes({0}));
    const std::string login = road.Body(1);
    EXPECT_EQ(login, testkit::LoginBody(c.Account));
    EXPECT_EQ(static_cast<uint8_t>(login[1]), c.Account.FreeForm ? 4 : 1);
    EXPECT_EQ(road.shellRoad.Me().AccountNo, c.Account.AccountNo);  // the server's 63/2

    // Slot 1 holds the role with its figure of the male sprite sets; slot 2
    // stays empty with its create button.
    EXPECT_EQ(road.select->Slots[1].Record, testkit::DemoRoles()[0]);
    EXPECT_FALSE(road.select->Slots[2].Held());
    EXPECT_TRUE(road.select->EnterButtons[1]->Visible);
    EXPECT_FALSE(road.select->CreateButtons[1]->Visible);
    EXPECT_TRUE(road.select->CreateButtons[2]->Visible);
    EXPECT_TRUE(road.Drew("004"));
    EXPECT_FALSE(road.Drew("005"));
    // The password never reaches the log.
    for (const std::string& line : road.Log) EXPECT_EQ(line.find(c.Account.Password), std::string::npos) << line;
  }
}

TEST(LoginRoadEndToEnd, EnteringASlotSendsItAtOnceAndTheOwnRecordEntersTheScene) {
  LoginRoad road;
  const LoginAccount account = testkit::DemoAccount();
  std::vector<net::RoleRecord> roles = testkit::DemoRoles();
  roles.push_back(testkit::SecondRole(2));
  LoopbackScript script;
  testkit::Greet(script, false);
  testkit::AcceptLogin(script, account, roles);
  testkit::EnterSlot(script, 2, testkit::DemoOwnRecord(account, roles[1].Name, roles[1].BodyKind));
  road.Connect(std::move(script));
  road.LogIn(account);
  road.AwaitRoleSelection();
  EXPECT_TRUE(road.Drew("004"));
  EXPECT_TRUE(road.Drew("005"));
  ASSERT_TRUE(road.select->EnterButtons[2]->Visible);
  EXPECT_FALSE(road.select->CreateButtons[2]->Visible);

  // No voice clip: the choice goes out with the click.
  road.Click(*road.select->EnterButtons[2]);
  EXPECT_FALSE(road.select->Visible);
  ASSERT_TRUE(road.RunUntilRead(3)) << road.server->TranscriptHex();
  EXPECT_EQ(road.Body(2), Bytes({63, 2, 2}));
  ASSERT_TRUE(road.RunUntil([&] { return road.world.Called("enter scene"); })) << road.server->TranscriptHex();
  EXPECT_EQ(road.shellRoad.Me().Id, account.AccountNo);
  EXPECT_EQ(road.ctrl.RoleEntered, 1);
  road.ExpectServerPassed();
}

TEST(LoginRoadEndToEnd, TheDemoConversationCreatesARoleAndEntersWithIt) {
  LoginRoad road;
  const LoginAccount account = testkit::DemoAccount();
  road.AtTheDemoRoleList();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  road.OpenCreation();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(road.Body(2), Bytes({63, 2, 2}));
  EXPECT_FALSE(road.select->Visible);
  EXPECT_EQ(road.create->NoRolePassword, 1);

  // Page 1: the second female figure; page 2: the name the server accepts.
  road.Click(*road.create->Figures[6]);
  road.Click(*road.create->FigureRight);
  road.Click(*road.create->NextButton);
  ASSERT_TRUE(road.RunUntil([&] { return road.create->IntroDone != 0; }));
  road.Type("Hero");
  road.Click(*road.create->NextButton);
  ASSERT_TRUE(road.RunUntil([&] { return road.create->CreatePage == 3; })) << road.server->TranscriptHex();
  EXPECT_EQ(road.Body(3), net::RoleNameCheck{"Hero"}.Encode());

  // Page 3: three points on CON, two on WIS; page 4: the water patron;
  // page 5: colour part 3, red up twice; OK sends.
  for (int i = 0; i < 3; ++i) road.Click(*road.create->PointArrows[4]);
  for (int i = 0; i < 2; ++i) road.Click(*road.create->PointArrows[8]);
  road.Click(*road.create->NextButton);
  road.Click(*road.create->WaterPortrait);
  road.Click(*road.create->NextButton);
  ASSERT_EQ(road.create->CreatePage, 5);
  road.Click(*road.create->ColourTabs[3]);
  for (int i = 0; i < 2; ++i) road.Click(*road.create->ColourArrows[1]);
  road.Click(*road.create->OkButton);
  EXPECT_FALSE(road.create->Visible);

  ASSERT_TRUE(road.RunUntil([&] { return road.world.Called("enter scene"); })) << road.server->TranscriptHex();
  // Body kind 4, face 1 (figure 7), style 0; colour part 3 is digits 6..8.
  EXPECT_EQ(road.Body(4), Bytes({9, 1, 4, 0, 1, 0}) + Le32(444444644) + Le32(444444444) +
                              Bytes({2, /*STR*/ 0, /*AGI*/ 0, /*WIS*/ 2, /*INT*/ 0, /*CON*/ 3, 0}));
  EXPECT_EQ(road.shellRoad.Me().Id, account.AccountNo);
  road.ExpectServerPassed();
}

// The demo's two password options open the creation as a server that asks
// for passwords does, and take the creation they end with: 9/1 with the
// role's password and second password, or 9/3 with a second password; the
// role enters as it was made.
TEST(LoginRoadEndToEnd, TheDemoAsksForThePasswordsItsOptionsName) {
  struct Case {
    const char* What;
    bool testkit::DemoOptions::*Option;
    uint8_t UseAccountPassword;
    std::string Creation;
  };
  const std::string values =
      Bytes({3, 0, 0, 0}) + Le32(444444444) + Le32(444444444) + Bytes({2, /*STR*/ 0, /*AGI*/ 5, 0, 0, 0, 0});
  const Case cases[] = {
      {"role passwords", &testkit::DemoOptions::RolePasswords, 0,
       Bytes({9, 1}) + values + Bytes({4, 'a', 'b', 'c', 'd', 7}) + "secret1"},
      {"second password", &testkit::DemoOptions::SecondPassword, 1, Bytes({9, 3}) + values + Bytes({7}) + "secret1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    LoginRoad road;
    testkit::DemoOptions options;
    options.*c.Option = true;
    testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
    const LoginAccount account = testkit::DemoAccount();
    road.Connect(testkit::DemoLoginScript(role, account, nullptr, nullptr, testkit::DemoCreationPath(options)));
    road.LogIn(account);
    road.AwaitRoleSelection();
    road.OpenCreation();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(road.create->NoRolePassword, 0);
    EXPECT_EQ(road.create->UseAccountPassword, c.UseAccountPassword);

    road.Click(*road.create->NextButton);
    ASSERT_TRUE(road.RunUntil([&] { return road.create->IntroDone != 0; }));
    road.Type("Hero");
    road.Click(*road.create->NextButton);
    ASSERT_TRUE(road.RunUntil([&] { return road.create->CreatePage == 3; })) << road.server->TranscriptHex();
    for (int i = 0; i < 5; ++i) road.Click(*road.create->PointArrows[10]);
    road.Click(*road.create->NextButton);
    road.Click(*road.create->WaterPortrait);
    road.Click(*road.create->NextButton);
    road.Click(*road.create->NextButton);
    ASSERT_EQ(road.create->CreatePage, 6);
    if (c.UseAccountPassword) {
      ASSERT_TRUE(road.testAccount->Visible);
      for (widgets::TQo_Editor* editor : road.testAccount->SecondEditors) {
        road.Click(*editor);
        road.Type("secret1");
      }
      road.Click(*road.testAccount->OkButton);
    } else {
      ASSERT_TRUE(road.passwords->Visible);
      road.TypeRolePasswords();
      road.Click(*road.passwords->OkButton);
    }
    EXPECT_FALSE(road.create->Visible);
    ASSERT_TRUE(road.RunUntil([&] { return road.world.Called("enter scene"); })) << road.server->TranscriptHex();
    EXPECT_EQ(road.Body(4), c.Creation);
    EXPECT_EQ(role->Name, "Hero");
    EXPECT_EQ(role->Made.Element, 2) << "the water patron";
    EXPECT_EQ(role->Made.Points[4], 5) << "every point on AGI";
    road.ExpectServerPassed();
  }
}

// Previous on the first page gives the role list back (63/3): the demo then
// answers the list again, and the listed role enters.
TEST(LoginRoadEndToEnd, BackingOutOfTheCreationLeavesTheDemoRoleListWorking) {
  LoginRoad road;
  road.AtTheDemoRoleList();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  road.OpenCreation();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  road.Click(*road.create->PrevButton);
  EXPECT_FALSE(road.create->Visible);
  road.AwaitRoleSelection();
  ASSERT_TRUE(road.RunUntilRead(4)) << road.server->TranscriptHex();
  EXPECT_EQ(road.Body(3), Bytes({63, 3}));

  road.Click(*road.select->EnterButtons[1]);
  ASSERT_TRUE(road.RunUntil([&] { return road.world.Called("enter scene"); })) << road.server->TranscriptHex();
  EXPECT_EQ(road.Body(4), Bytes({63, 2, 1}));
  road.ExpectServerPassed();
}

TEST(LoginRoadEndToEnd, ARefusedNameIsTypedAgainAndThePasswordsGoWithTheCreation) {
  LoginRoad road;
  const LoginAccount account = testkit::DemoAccount();
  const std::string creation = Bytes({9, 1, 3, 0, 0, 0}) + Le32(444444444) + Le32(444444444) +
                               Bytes({3, /*STR*/ 5, 0, 0, 0, 0, 0, 4, 'a', 'b', 'c', 'd', 7}) + "secret1";
  testkit::CreationPath path;
  path.NoRolePassword = false;
  path.NameAnswers = {1, 0};
  path.Creation = testkit::BodyPattern::Exact(creation);
  LoopbackScript script;
  testkit::Greet(script, false);
  testkit::AcceptLogin(script, account, testkit::DemoRoles());
  testkit::CreateRole(script, path);
  road.Connect(std::move(script));
  road.LogIn(account);
  road.AwaitRoleSelection();
  road.OpenCreation();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(road.create->NoRolePassword, 0);

  // The first name is taken: a notice, the page stays and the buttons work.
  road.Click(*road.create->NextButton);
  ASSERT_TRUE(road.RunUntil([&] { return road.create->IntroDone != 0; }));
  road.Type("Hero");
  road.Click(*road.create->NextButton);
  ASSERT_TRUE(road.RunUntil([&] { return road.world.Called(Notice("名字重複使用，請重新取名！", 2000)); }))
      << road.server->TranscriptHex();
  EXPECT_EQ(road.create->CreatePage, 2);
  road.Click(*road.create->NameEditor);
  road.Type("2");
  road.Click(*road.create->NextButton);
  ASSERT_TRUE(road.RunUntil([&] { return road.create->CreatePage == 3; })) << road.server->TranscriptHex();
  EXPECT_EQ(road.Body(3), net::RoleNameCheck{"Hero"}.Encode());
  EXPECT_EQ(road.Body(4), net::RoleNameCheck{"Hero2"}.Encode());

  // All points on STR, the fire patron and the default colours; then the
  // password step, Enter in its last field acting as OK.
  for (int i = 0; i < 5; ++i) road.Click(*road.create->PointArrows[2]);
  for (int page = 3; page <= 5; ++page) road.Click(*road.create->NextButton);
  ASSERT_EQ(road.create->CreatePage, 6);
  road.TypeRolePasswords();
  road.h.KeyDown(platform::VK_RETURN);
  EXPECT_FALSE(road.passwords->Visible);
  EXPECT_FALSE(road.create->Visible);
  road.ExpectServerPassed();
  EXPECT_EQ(road.Body(5), creation);
  for (const std::string& line : road.Log) EXPECT_EQ(line.find("secret1"), std::string::npos) << line;
}

TEST(LoginRoadEndToEnd, RefusalsBringTheLoginBackWithTheirNotices) {
  struct Case {
    uint8_t Sub;
    const char* Text;
  };
  const Case cases[] = {
      {5, "無法連線中繼伺服器,請稍後再試"},
      {6, "帳號密碼不對"},
      {7, "目的伺服器尚未連線,請稍後再試"},
  };
  const LoginAccount account = testkit::DemoAccount();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Sub));
    LoginRoad road;
    LoopbackScript script;
    testkit::Greet(script, false);
    testkit::RefuseLogin(script, account, c.Sub);
    testkit::AcceptLogin(script, account, testkit::DemoRoles());
    road.Connect(std::move(script));
    road.LogIn(account);
    ASSERT_TRUE(road.RunUntil([&] { return road.world.Called(Notice(c.Text, 2000)); })) << road.server->TranscriptHex();
    EXPECT_TRUE(road.login->Visible);
    EXPECT_TRUE(road.login->AccountBox->Text.empty());
    // The second try is let in.
    road.LogIn(account);
    road.AwaitRoleSelection();
    road.ExpectServerPassed();
    EXPECT_EQ(road.Body(2), testkit::LoginBody(account));
  }
}

TEST(LoginRoadEndToEnd, TheTestAccountSetsItsPasswordAndEntersTheFirstSlot) {
  LoginRoad road;
  const std::string name = "CB00042";
  LoopbackScript script;
  testkit::Greet(script, false);
  testkit::OfferTestAccount(script, name, "abc123", 42);
  road.Connect(std::move(script));
  ASSERT_TRUE(road.RunUntil([&] { return road.testAccount->Visible; })) << road.server->TranscriptHex();
  road.Click(*road.testAccount->PasswordEditors[0]);
  road.Type("abc123");
  road.Click(*road.testAccount->PasswordEditors[1]);
  road.Type("abc123");
  road.Click(*road.testAccount->OkButton);
  EXPECT_FALSE(road.testAccount->Visible);
  road.ExpectServerPassed();
  EXPECT_EQ(road.Body(1), (net::LoginText{101, "abc123"}.Encode()));
  EXPECT_EQ(road.Body(2), Bytes({63, 2, 1}));
  EXPECT_EQ(road.login->AccountBox->Text, name);
  EXPECT_EQ(road.shellRoad.Me().AccountNo, 42);
  for (const std::string& line : road.Log) EXPECT_EQ(line.find("abc123"), std::string::npos) << line;
}

TEST(LoginRoadEndToEnd, ThePhoneLockFollowsTheServer) {
  LoginRoad road;
  const LoginAccount account = testkit::DemoAccount();
  LoopbackScript script;
  testkit::Greet(script, false);
  testkit::PhoneLock(script, 1);
  testkit::AcceptLogin(script, account, testkit::DemoRoles());
  testkit::PhoneLock(script, 0);
  road.Connect(std::move(script));
  ASSERT_TRUE(road.RunUntil([&] { return road.phoneLock->Visible; })) << road.server->TranscriptHex();
  road.LogIn(account);
  road.AwaitRoleSelection();
  ASSERT_TRUE(road.RunUntil([&] { return !road.phoneLock->Visible; })) << road.server->TranscriptHex();
  road.ExpectServerPassed();
}

TEST(LoginRoadEndToEnd, TheStatusPortFillsTheStatusTableAcrossReads) {
  platform::TestClock clock{5000};
  platform::ScopedClock clockScope{clock};
  TServerTables& tables = ServerTables();
  const auto saved = tables.Status;
  // Two whole records and a third cut after its first byte: the tail waits
  // for the next read.
  const std::string records = testkit::StatusRecords({{testkit::kSampleServerNumber, 1}, {102, 7}, {9998, 3}});
  LoopbackScript script;
  script.SendRaw(records.substr(0, 7)).Wait(100).SendRaw(records.substr(7));
  testkit::LoopbackServer server(std::move(script), testkit::StatusPortOptions());
  TStatusFeed feed;
  feed.SetEndpointOverride(Endpoint{server.Host(), server.Port()});
  feed.Open("127.0.0.1");
  std::vector<size_t> tails;
  feed.OnRead = [&] { tails.push_back(feed.CarriedTail().size()); };
  ASSERT_TRUE(testkit::PumpUntil(
      [&] {
        server.Step();
        clock.Advance(kFrameMs);
        feed.Poll();
      },
      [&] { return tables.Status[9998] == 3; }))
      << server.TranscriptHex();
  EXPECT_EQ(tables.Status[testkit::kSampleServerNumber], 1);
  EXPECT_EQ(tables.Status[102], 7);
  EXPECT_EQ(tails.front(), 1u);
  EXPECT_EQ(tails.back(), 0u);
  EXPECT_TRUE(server.Passed()) << server.TranscriptHex();
  feed.Close();
  tables.Status = saved;

  // The demo's own records mark the sample server good.
  testkit::LoopbackServer demo(testkit::DemoStatusScript(), testkit::StatusPortOptions());
  feed.SetEndpointOverride(Endpoint{demo.Host(), demo.Port()});
  feed.Open("127.0.0.1");
  ASSERT_TRUE(testkit::PumpUntil(
      [&] {
        demo.Step();
        feed.Poll();
      },
      [&] { return tables.Status[testkit::kSampleServerNumber] == 1; }));
  feed.Close();
  tables.Status = saved;
}

}  // namespace
}  // namespace shell
