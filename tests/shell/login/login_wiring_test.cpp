#include "shell/login/login_wiring.h"
#include "shell/login/login_hosts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "main_form_fixture.h"
#include "media/sound/sound_system.h"
#include "platform/network/web_page.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "shell/login/account_password_form.h"
#include "shell/login/login_form.h"
#include "shell/login/phone_lock_form.h"
#include "shell/login/server_list.h"
#include "shell/login/server_select_form.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_password_form.h"
#include "shell/roles/role_select_form.h"
#include "testkit/widget_harness.h"
#include "trade/buy_pet_stall_form.h"
#include "trade/pet_stall_form.h"
#include "widgets/boxes/notice_box.h"

namespace shelltest {
namespace {

// A created main form over a server list of one group with one server.
class LoginWiringTest : public MainFormTest {
 protected:
  void SetUp() override {
    WriteFightTables();
    roots_.Write("SERVER.INI", base::Big5Text("01[本機測試]<G>1\r\n本機伺服器<G>*127.0.0.1\r\n"));
    ASSERT_TRUE(Create());
  }
  static shell::LoginWindows& LoginWindows() { return base::Service<shell::LoginWindows>(); }
};

TEST_F(LoginWiringTest, TheServerListIsShownAndAServerClickConnects) {
  shell::TQo_SelectServer* servers = shell::SelectServerWindow();
  ASSERT_NE(servers, nullptr);
  EXPECT_EQ(servers, form_->Windows().Windows[shell::kServerSelectionEntry]);
  EXPECT_EQ(servers->Visible, 1);
  ASSERT_EQ(servers->GroupList->Count(), 1);

  servers->ShowGroup(0);
  ASSERT_EQ(servers->ShownAddresses, std::vector<std::string>{"127.0.0.1"});
  servers->ConnectServer(0);
  EXPECT_TRUE(form_->Connection().IsOpen());
  // The control message waits for the socket, alone: opening emptied the queue.
  EXPECT_EQ(form_->Connection().SendQueue().size(), 1u);
  EXPECT_EQ(servers->Visible, 0);
}

// The intro button stops the login music and hands the video to the desktop's
// opener as one argument.
TEST_F(LoginWiringTest, TheIntroVideoIsOpenedAsAFileAndStopsTheLoginMusic) {
  roots_.Write("Sty\\Opening.avi", std::string_view("video"));
  std::vector<std::vector<std::string>> started;
  platform::SetProgramStarter([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  form_->MusicStarted = 1;
  shell::SelectServerWindow()->ButtonClick("Btn_Opening");
  platform::SetProgramStarter({});
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(started[0].size(), 2u);
  EXPECT_EQ(started[0][0], "xdg-open");
  EXPECT_EQ(std::filesystem::path(started[0][1]).filename(), "Opening.avi");
  EXPECT_TRUE(std::filesystem::path(started[0][1]).is_absolute());
  EXPECT_EQ(form_->MusicStarted, 0);
}

TEST_F(LoginWiringTest, TheLoginWindowSeamReachesEachWindowOneWay) {
  shell::TQo_IDPassored* login = shell::IDPassored();
  shell::TQo_SelectCharacter* roles = shell::SelectCharacter();
  shell::TWY_CreateCharacter* creation = shell::CreateCharacter();
  ASSERT_TRUE(login && roles && creation && shell::CBAccChangePass() && shell::PhoneLockForm());

  login->AccountBox->Text = "VZ1234";
  EXPECT_EQ(base::Service<shell::LoginWindows>().AccountText(), "VZ1234");
  roles->ChosenSlot = 2;
  EXPECT_EQ(base::Service<shell::LoginWindows>().CurrentRoleIndex(), 2);
  base::Service<shell::LoginWindows>().SetWaitingForAnswer(true);
  EXPECT_EQ(creation->NameCheckPending, 1);
  base::Service<shell::LoginWindows>().SetPhoneLockShown(true);
  EXPECT_TRUE(base::Service<shell::LoginWindows>().PhoneLockShown());
}

TEST_F(LoginWiringTest, MessagesReachTheServerTableTheNoticeBoxAndTheGate) {
  shell::StoreServerStatus(101, 3);
  EXPECT_EQ(shell::ServerTables().Status[101], 3);
  shell::ServerTables().Status[101] = 0;  // the table lives for the process
  EXPECT_EQ(base::Service<seams::RoadShell>().Files(), &form_->Files());

  auto& notice = dynamic_cast<widgets::TWy_TalkMsgFormPlus_1&>(*form_->Windows().NoticeBox());
  base::Service<seams::Notices>().ShowText("abc", 1000);
  EXPECT_EQ(notice.NoticeCount, 1);
  EXPECT_EQ(notice.Visible, 1);

  base::Service<shell::TLoginHost>().SetLoginSetFlag(1);
  EXPECT_EQ(form_->Ctrl().LoginSetFlag, 1);
}

TEST_F(LoginWiringTest, TheRoleSelectionSchedulesItsEntryOnTheMainForm) {
  form_->FrameNow = 12.5;
  base::Service<shell::TRoleSelectServices>().ScheduleDelayedAction(3);
  EXPECT_EQ(form_->DelayedAction, 3);
  EXPECT_EQ(form_->DelayedActionTime, 12.5);
}

// Entering a role empties what the role before it left in the pet stall
// and the pet-buying windows.
TEST_F(LoginWiringTest, EnteringARoleEmptiesThePetStalls) {
  trade::TVX_PetStallForm own;
  trade::TVX_BuyPetSallForm buy;
  own.StallOpen = 1;
  buy.Columns[1].Figure.Id = 77;
  base::Service<shell::TRoleSelectServices>().ResetPetStalls();
  EXPECT_EQ(own.StallOpen, 0);
  EXPECT_EQ(buy.Columns[1].Figure.Id, 0u);
}

// The own player's record must reach the main form's scene entry: the player
// is in the world, the login background is gone and a pending delayed entry is
// dropped.
TEST_F(LoginWiringTest, TheOwnRecordEntersTheSceneOnTheMainForm) {
  ASSERT_NE(shell::LoginGround(), nullptr);
  form_->DelayedAction = 3;
  const testkit::LoginAccount account = testkit::DemoAccount();
  // The accepted login leaves the account number with the local player.
  player::LocalPlayerOf(*actors::HumManage()).AccountNo = account.AccountNo;
  const std::string body = testkit::DemoOwnRecord(account, "Hero", 1).Encode();
  ASSERT_TRUE(form_->Protocol().DispatchMsg(body));
  EXPECT_EQ(form_->Ctrl().InWorld, 1);
  EXPECT_EQ(form_->Ctrl().Disconnected, 0);
  EXPECT_EQ(shell::LoginGround(), nullptr);
  EXPECT_EQ(form_->DelayedAction, 0);
  EXPECT_EQ(player::LocalPlayerId(), static_cast<uint32_t>(account.AccountNo));
}

// The role slots' name, numbers, gauges and rank, drawn through the main
// form's host onto a small canvas: strips and gauges of known colours, read
// back pixel by pixel.
class RoleHostDrawingTest : public LoginWiringTest {
 protected:
  static constexpr uint16_t kFrame = testkit::Rgb565(1, 1, 1), kHp = testkit::Rgb565(31, 0, 0),
                            kSp = testkit::Rgb565(0, 0, 31), kExp = testkit::Rgb565(0, 63, 0),
                            kRank = testkit::Rgb565(9, 9, 9), kBack = testkit::Rgb565(2, 2, 2);
  // Digit d (and the sign, cell 10) of the 8 x 8 cells of "Num_MainInfo".
  static constexpr uint16_t Digit(int d) { return testkit::Rgb565(static_cast<uint16_t>(d + 10), 5, 5); }

  void SetUp() override {
    LoginWiringTest::SetUp();
    h = std::make_unique<testkit::WidgetHarness>(120, 60);
    h->Main.Fill(kBack);
    testkit::SyntheticPicture strip{8, 88, {}};
    for (int y = 0; y < 88; ++y)
      for (int x = 0; x < 8; ++x) strip.Pixels.push_back(Digit(y / 8));
    h->AddPicture("Num_MainInfo", strip);
    h->AddSolid("Main_Empty", 10, 3, kFrame);
    h->AddSolid("Main_Hp", 8, 1, kHp);
    h->AddSolid("Main_Sp", 8, 1, kSp);
    h->AddSolid("Login_Exp", 14, 5, kFrame);
    h->AddSolid("Panel38", 10, 1, kExp);
    h->AddSolid("Icon_Army_Corp", 2, 2, kRank);
  }
  void TearDown() override { h.reset(); }
  static shell::TRoleSelectServices& Host() { return base::Service<shell::TRoleSelectServices>(); }
  // The colours of row y from x0 for n pixels.
  std::vector<uint16_t> Row(int x0, int y, int n) const {
    std::vector<uint16_t> row;
    for (int x = x0; x < x0 + n; ++x) row.push_back(h->Main.At(x, y));
    return row;
  }
  std::unique_ptr<testkit::WidgetHarness> h;
};

TEST_F(RoleHostDrawingTest, TheNameIsOneLineOfWhiteSixteenPixelText) {
  const std::string name = base::Big5Text("小明") + "Ab";
  Host().DrawRoleName(30, 12, name);
  ASSERT_EQ(h->Texts.size(), 1u);
  const media::TTextOutCall& t = h->Texts[0];
  EXPECT_EQ(t.Text, name);
  EXPECT_EQ(t.Size, 16);
  EXPECT_EQ(t.X, 30);
  EXPECT_EQ(t.Y, 12);
  EXPECT_EQ(t.TextColor, 0xFFFFFFu);
  // Wide enough for the whole name, one line high: nothing stacks.
  EXPECT_GE(t.WrapWidth, static_cast<int32_t>(name.size()) * 8);
  EXPECT_EQ(t.LineHeight, 16);
}

TEST_F(RoleHostDrawingTest, LevelAndNumberAreStripDigitsFourPixelsApart) {
  Host().DrawLevel(4, 2, 27);
  Host().DrawNumber(4, 20, 305);
  EXPECT_EQ(Row(4, 2, 13), (std::vector<uint16_t>{Digit(2), Digit(2), Digit(2), Digit(2), Digit(7), Digit(7), Digit(7),
                                                  Digit(7), Digit(7), Digit(7), Digit(7), Digit(7), kBack}));
  EXPECT_EQ(Row(4, 20, 17), (std::vector<uint16_t>{Digit(3), Digit(3), Digit(3), Digit(3), Digit(0), Digit(0), Digit(0),
                                                   Digit(0), Digit(5), Digit(5), Digit(5), Digit(5), Digit(5), Digit(5),
                                                   Digit(5), Digit(5), kBack}));
  EXPECT_EQ(h->Main.At(4, 9), Digit(2));
  EXPECT_EQ(h->Main.At(4, 10), kBack);
}

TEST_F(RoleHostDrawingTest, GaugesFillTheirShareOfTheBarInsideTheFrame) {
  struct Case {
    int32_t Value, Max, Lit;
  };
  // The share is rounded up and held to 0..Max; a Max of 0 leaves the frame empty.
  const Case cases[] = {{1, 4, 2}, {4, 4, 8}, {9, 4, 8}, {-3, 4, 0}, {3, 0, 0}, {1, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Value << "/" << c.Max);
    h->Main.Fill(kBack);
    Host().DrawHpGauge(20, 10, c.Value, c.Max);
    Host().DrawSpGauge(20, 30, c.Value, c.Max);
    for (const auto& [y, bar] : {std::pair{10, kHp}, std::pair{30, kSp}}) {
      std::vector<uint16_t> inner(8, kFrame);
      std::fill_n(inner.begin(), c.Lit, bar);
      inner.insert(inner.begin(), kFrame);
      inner.push_back(kFrame);
      inner.push_back(kBack);
      EXPECT_EQ(Row(20, y + 1, 11), inner);
      std::vector<uint16_t> top(10, kFrame);
      top.push_back(kBack);
      EXPECT_EQ(Row(20, y, 11), top);
    }
  }
}

TEST_F(RoleHostDrawingTest, TheRankIconIsDrawnOnlyForRanksOneToNine) {
  for (uint8_t rank : {0, 10, 255}) Host().DrawRank(50, 40, rank, 100);
  EXPECT_EQ(h->Main.At(50, 40), kBack);
  Host().DrawRank(50, 40, 4, 100);
  EXPECT_EQ(Row(50, 40, 3), (std::vector<uint16_t>{kRank, kRank, kBack}));
  EXPECT_EQ(Row(50, 41, 3), (std::vector<uint16_t>{kRank, kRank, kBack}));
}

// Over the icon's 16 x 16 area the rank's name and merit show in a framed box
// 24 pixels to the right, as wide as the longer line.
TEST_F(RoleHostDrawingTest, TheMeritTipShowsOnlyUnderThePointer) {
  constexpr uint16_t kTipFrame = testkit::Rgb565(0, 0, 31);
  struct Case {
    int32_t MouseX, MouseY, Merit;
    std::vector<std::string> Texts;
    int32_t Right, Bottom;  // the box's last column and row; 0 for no box
  };
  const std::string name = base::Big5Text("下士");
  const Case cases[] = {
      {3, 3, 120, {name, base::Big5Text("功勳:") + "120"}, 26 + 70, 2 + 43},
      {17, 17, 7, {name, base::Big5Text("功勳:") + "7"}, 26 + 54, 2 + 43},
      {2, 2, -1, {name}, 26 + 38, 2 + 21},
      {18, 3, 120, {}, 0, 0},
      {3, 18, 120, {}, 0, 0},
      {1, 3, 120, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.MouseX << "," << c.MouseY << " " << c.Merit);
    h->Main.Fill(kBack);
    h->Texts.clear();
    form_->InputDevice().MouseX = c.MouseX;
    form_->InputDevice().MouseY = c.MouseY;
    Host().DrawRank(2, 2, 4, c.Merit);
    std::vector<std::string> texts;
    for (const media::TTextOutCall& t : h->Texts) texts.push_back(t.Text);
    EXPECT_EQ(texts, c.Texts);
    EXPECT_EQ(h->Main.At(2, 2), kRank);
    if (c.Right == 0) {
      EXPECT_EQ(h->Main.At(26, 2), kBack);
      continue;
    }
    EXPECT_EQ(h->Texts[0].X, 30);
    EXPECT_EQ(h->Texts[0].Y, 5);
    if (c.Texts.size() > 1) {
      EXPECT_EQ(h->Texts[1].Y, 27);
    }
    for (const auto& [x, y] :
         {std::pair{26, 2}, std::pair{c.Right, 2}, std::pair{26, c.Bottom}, std::pair{c.Right, c.Bottom}})
      EXPECT_EQ(h->Main.At(x, y), kTipFrame) << x << "," << y;
    EXPECT_NE(h->Main.At(27, 3), kBack);
    EXPECT_NE(h->Main.At(27, 3), kTipFrame);
    EXPECT_EQ(h->Main.At(c.Right + 1, 3), kBack);
    EXPECT_EQ(h->Main.At(27, c.Bottom + 1), kBack);
  }
}

// After one rebirth a level needs 50 + round(L^3.3): level 1 starts at 51 and
// the next takes 60, whatever the formula table holds.
TEST_F(RoleHostDrawingTest, TheExperienceGaugeShowsTheProgressThroughTheLevel) {
  struct Case {
    int32_t Exp, Lit, Tens, Units, Sign;
  };
  // 31 of 60 is 5.17 pixels of 10: the nearest, not the next, whole pixel.
  const Case cases[] = {
      {81, 5, 5, 0, 35}, {82, 5, 5, 2, 35}, {51, 0, 0, -1, 30}, {10, 0, 0, -1, 30}, {200, 10, 1, 0, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Exp);
    h->Main.Fill(kBack);
    Host().DrawExpGauge(10, 20, 1, c.Exp, 1);
    // Frame 2 left of the point, the bar two rows down.
    EXPECT_EQ(h->Main.At(8, 20), kFrame);
    std::vector<uint16_t> bar(10, kFrame);
    std::fill_n(bar.begin(), c.Lit, kExp);
    EXPECT_EQ(Row(10, 22, 10), bar);
    // The percentage one pixel past the frame's width: x 10 + 14 + 1, its
    // digits 5 apart and the sign in the very next place, with no gap.
    EXPECT_EQ(h->Main.At(25, 20), Digit(c.Tens));
    if (c.Units >= 0) {
      EXPECT_EQ(h->Main.At(30, 20), Digit(c.Units));
    }
    EXPECT_EQ(h->Main.At(c.Sign, 20), Digit(10));
    EXPECT_EQ(h->Main.At(c.Sign - 1, 20), Digit(c.Units >= 0 ? c.Units : c.Tens));
  }
}

TEST_F(LoginWiringTest, TheLoginFrameDrivesTheGroundAndTheLoginTimeOut) {
  ASSERT_NE(shell::LoginGround(), nullptr);
  shell::LoginGround()->Counter = 5;
  shell::TQo_IDPassored& login = *shell::IDPassored();
  login.LoginPending = true;
  login.LoginSendTime = clock_.TickCount();
  clock_.Advance(shell::kLoginAnswerWait + 1);
  Frame();
  EXPECT_EQ(shell::LoginGround()->Counter, 0u);
  EXPECT_FALSE(login.LoginPending);
}

TEST_F(LoginWiringTest, SoundRunsWhileTheFormLivesAndShutDownUndoesEveryLink) {
  EXPECT_EQ(media::SoundAvailable, 1);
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
  EXPECT_EQ(base::Service<seams::RoadShell>().Files(), nullptr);
  EXPECT_EQ(base::Service<shell::LoginWindows>().AccountText(), "");
}

}  // namespace
}  // namespace shelltest
