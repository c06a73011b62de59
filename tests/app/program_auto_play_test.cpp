// Automatic play in the running program over the loopback server: the panel
// and the location line it draws, the remote controller's window and the
// fight that plays itself, its settings at the next login, and reconnecting
// by a new login or after a lost connection with play going on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/service.h"
#include "demo/demo_auto_fight.h"
#include "fight/autoplay/auto_play_files.h"
#include "fight/autoplay/auto_play_form.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "hud/system/connect_file.h"
#include "items/items.h"
#include "mkdata/sample_tables.h"
#include "platform/devices/surface.h"
#include "program_fixture.h"
#include "testkit/auto_play_files_writer.h"

namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

class ProgramAutoPlay : public app_tests::ProgramFixture {
 protected:
  // The demo bag's remote controller used: its window opens.
  void OpenRemoteController() {
    UseDemoBagItem(testkit::kDemoRemoteSlot, mkdata::kDemoRemoteId);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return fight::AutoPlayWindow() && fight::AutoPlayWindow()->Visible; }));
  }
  // Automatic play started again by a new login: 23/76 names the remote
  // controller's slot, then the state code and the first Start's settings.
  void ExpectTheSecondStartAfterTheRemoteSlot() {
    const std::vector<size_t> starts = AutoPlayStartsSent();
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_GE(starts[1], 2u);
    const auto& frames = server_->Frames();
    EXPECT_EQ(frames[starts[1] - 2].Body, ItemBody(76) + char(testkit::kDemoRemoteSlot));
    EXPECT_EQ(frames[starts[1] - 1].Body, (std::string{char(net::MsgPlayerState), 18, 6}));
    EXPECT_EQ(frames[starts[1]].Body, frames[starts[0]].Body) << "the same settings";
  }
};

// The automatic-play panel and the location line as the program's fonts
// draw them over a cleared screen, while remote play runs with the panel's
// setting on: two golden images.
TEST_F(ProgramAutoPlay, TheAutoPlayPanelAndTheLocationLineAsTheProgramDrawsThem) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.SceneNo != 0; }));
  me.MapX = 400, me.MapY = 300;
  me.RemotePlay.Bytes[0] = 1;
  player::TAutoPlaySettings& s = me.AutoPlaySettings;
  s.Bytes[1] = s.Bytes[3] = s.Bytes[5] = s.Bytes[11] = 1;
  s.Ints = {60, 40, 50, 30, 5, 3, 1, 0};
  platform::Surface& back = form_->Loop().BackBuffer();
  back.Clear();
  me.DrawStatusTexts();
  const auto crop = [&back](int32_t left, int32_t top, int32_t w, int32_t h) {
    std::vector<uint16_t> out(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) out[static_cast<size_t>(y * w + x)] = back.Pixel(left + x, top + y);
    return out;
  };
  EXPECT_EQ(testkit::CompareWithGolden("auto_play_panel", crop(0, 196, 240, 264).data(), 240, 264), "");
  EXPECT_EQ(testkit::CompareWithGolden("location_line", crop(400, 520, 400, 20).data(), 400, 20), "");
}

// The remote controller of the sample bag as a newcomer meets it: using it
// opens the automatic-play window; Start sends the state code and the 18-byte
// settings and writes both settings files into the user folder; in the fight
// that follows the role commands itself once a round, with no input, and
// rises out at the end; Stop sends 23/79 and the stop code.
TEST_F(ProgramAutoPlay, TheRemoteControllerStartsAndStopsAutomaticPlay) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerAutoPlayStop(script);
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  testkit::DemoAutoFightSteps(script, ownId, testkit::kDemoThinkTimeMs);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  OpenRemoteController();
  ASSERT_FALSE(HasFatalFailure());
  fight::TVX_AutoPlayForm& window = *fight::AutoPlayWindow();
  const std::string start{char(net::MsgPlayerState), 18, 6}, stop{char(net::MsgPlayerState), 18, 7};
  // Option 1 (attack) on: Start's state code is 6.
  Click(*window.Boxes[1]);
  ASSERT_EQ(window.Options[1], 1);
  Click(*window.StartButton);
  ASSERT_TRUE(RunUntil([&] { return SentCount(start) == 1 && AutoPlayStartsSent().size() == 1; }))
      << server_->TranscriptHex();
  EXPECT_EQ(me.RemotePlay.Bytes[0], 1) << "automatic play runs";
  // A new role's settings: the percentages at 50, three deaths each, no time
  // limit, bag slots 1..50; only option 1 on.
  std::optional<testkit::AutoPlayStartBody> sent;
  for (const auto& frame : server_->Frames())
    if (!sent) sent = testkit::DecodeAutoPlayStart(frame.Body);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(*sent, (testkit::AutoPlayStartBody{1, 50 * 100000 + 50, 50 * 100000 + 50, 3, 3, 0, 1, 50}));
  const auto adv = files_.ReadAll(fight::AdvFileName(me.Id));
  const auto sd = files_.ReadAll(fight::SdFileName(me.Id));
  ASSERT_TRUE(adv.has_value());
  ASSERT_TRUE(sd.has_value());
  EXPECT_EQ(adv->size(), 750u);
  EXPECT_EQ(sd->size(), 352u);
  ASSERT_TRUE(RunUntil([&] { return !window.Visible; }));

  // The fight: each round's command is the role's own, sent with no input.
  fight::TFightManage* fights = fight::FightManage();
  ASSERT_TRUE(RunUntil([&] { return fights->Field() != nullptr; }, 400)) << server_->TranscriptHex();
  const BodyPattern own = testkit::DemoAutoCommandPattern();
  const auto commands = [&] {
    std::vector<uint32_t> ticks;
    for (const auto& frame : server_->Frames())
      if (own.Mismatch(frame.Body).empty()) ticks.push_back(frame.Tick);
    return ticks;
  };
  const uint32_t rounds = testkit::kDemoAutoFightRounds;
  ASSERT_TRUE(RunUntil([&] { return commands().size() == rounds; }, 4000)) << server_->TranscriptHex();
  const std::vector<uint32_t> ticks = commands();
  EXPECT_GE(ticks[1] - ticks[0], testkit::kDemoRoundPlayMs) << "one command per round";
  EXPECT_LT(ticks[1] - ticks[0], testkit::kDemoThinkTimeMs) << "not the think time running out";
  ASSERT_TRUE(RunUntil([&] { return me.FightState == 0 && fights->Field() == nullptr; }, 4000))
      << "he rises out and the map returns\n"
      << server_->TranscriptHex();
  EXPECT_EQ(commands().size(), rounds) << "nothing re-sent";
  EXPECT_EQ(me.RemotePlay.Bytes[0], 1) << "automatic play goes on after the fight";

  // The controller's icon over the input bar opens the window again for Stop;
  // the demo's battle bonus and clover stand right of it.
  widgets::TQo_GrBasic* icon = ControllerIcon();
  ASSERT_NE(icon, nullptr) << "the icon stands while automatic play runs";
  EXPECT_EQ(icon->GetScreenRect(), (TRect{650, 480, 699, 529}));
  Click(*icon);
  ASSERT_TRUE(RunUntil([&] { return window.Visible; }));
  Click(*window.StopButton);
  ASSERT_TRUE(RunUntil([&] { return SentCount(ItemBody(79)) == 1 && SentCount(stop) == 1; }))
      << server_->TranscriptHex();
  EXPECT_EQ(me.RemotePlay.Bytes[0], 0);
  ASSERT_TRUE(RunUntil([&] { return ControllerIcon() == nullptr; }, 3)) << "the icon goes with automatic play";
}

// With option 3 (supplies) confirmed, a player fallen below half his HP
// drinks the demo bag's potion by himself: the automatic item use (23/82),
// once until a fight clears it.
TEST_F(ProgramAutoPlay, ConfirmedSuppliesHealThePlayerFromTheBag) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  OpenRemoteController();
  ASSERT_FALSE(HasFatalFailure());
  fight::TVX_AutoPlayForm& window = *fight::AutoPlayWindow();
  ASSERT_GT(me.MaxHp, 2);
  me.Hp = 1;
  Click(*window.Boxes[3]);
  ASSERT_EQ(window.Options[3], 1);
  Click(*window.StartButton);
  const std::string drink = ItemBody(82) + char(testkit::kDemoPotionSlot) + '\1' + '\0' + '\0';
  ASSERT_TRUE(RunUntil([&] { return SentCount(drink) == 1; }, 30)) << server_->TranscriptHex();
  Frames(10);
  EXPECT_EQ(SentCount(drink), 1) << "one use per need";
}

// What Start saved comes back at the next login: the program is started
// again on the same user folder, and the scene entry reads the sd file (the
// options and values) and the adv file (the per-role plans). The
// auto-reconnect box writes the connection file from the chosen server and
// slot, with the account and password lines empty; Start saves the switch in
// the settings file, and the next run's scene entry reads it back.
// While automatic play runs the remote controller is in use: used from the
// bag again it is refused as locked, and nothing goes to the server.
TEST_F(ProgramAutoPlay, TheRemoteControllerInUseIsNotUsedAgain) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  OpenRemoteController();
  ASSERT_FALSE(HasFatalFailure());
  fight::TVX_AutoPlayForm& window = *fight::AutoPlayWindow();
  Click(*window.StartButton);
  ASSERT_TRUE(RunUntil([&] { return AutoPlayStartsSent().size() == 1; })) << server_->TranscriptHex();
  ASSERT_FALSE(window.Visible);
  const size_t uses = SentCount(ItemBody(76) + char(testkit::kDemoRemoteSlot));
  UseDemoBagItem(testkit::kDemoRemoteSlot, mkdata::kDemoRemoteId);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(NoticeShown("物品鎖定中,無法執行操作"));
  Frames(5);
  EXPECT_EQ(SentCount(ItemBody(76) + char(testkit::kDemoRemoteSlot)), uses);
  EXPECT_FALSE(window.Visible);
}

TEST_F(ProgramAutoPlay, AutomaticPlaySettingsComeBackAtTheNextLogin) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer* me = &Me();
  OpenRemoteController();
  ASSERT_FALSE(HasFatalFailure());
  fight::TVX_AutoPlayForm* window = fight::AutoPlayWindow();
  Click(*window->Boxes[1]);
  Click(*window->Boxes[4]);  // needs option 3, which comes on with it
  window->Editors[5]->SetText("7");
  window->Editors[9]->SetText("30");
  Click(*window->ReconnectBox);
  const auto connect = files_.ReadAll(hud::ConnectFileName(me->Id));
  ASSERT_TRUE(connect.has_value()) << "the box writes the connection file";
  EXPECT_EQ(std::string(connect->begin(), connect->end()), "0\r\n0\r\n\r\n\r\n2\r\n")
      << "group and row of the one sample server, no account or password, role slot 2";
  fight::TAutoSlgPlayForm* plans = fight::AutoSlgPlayForm();
  ASSERT_NE(plans, nullptr);
  plans->Records[0].Options[1] = 1;
  plans->Records[0].DefaultAction[1] = testkit::kDemoBasicAttack;
  plans->Records[0].StandMode = 2;
  Click(*window->StartButton);
  ASSERT_TRUE(RunUntil([&] { return !window->Visible; }));
  const player::TAutoPlaySettings saved = me->AutoPlaySettings;
  ASSERT_EQ(saved.Values()[5], 7);
  ASSERT_EQ(me->AutoFightSet.StandMode, 2);
  // A right click on the controller's icon stops automatic play.
  ASSERT_TRUE(RunUntil([&] { return ControllerIcon() != nullptr; }, 3));
  RightClick(*ControllerIcon());
  ASSERT_TRUE(RunUntil([&] {
    return Sent(ItemBody(79)) && Sent(std::string{char(net::MsgPlayerState), 18, 7});
  })) << server_->TranscriptHex();
  EXPECT_EQ(me->RemotePlay.Bytes[0], 0);

  form_.reset();
  server_.reset();
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  me = &Me();
  window = fight::AutoPlayWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return me->AutoFightSet.StandMode == 2; })) << "the adv file is read";
  EXPECT_EQ(me->AutoFightSet.Options[1], 1);
  EXPECT_EQ(me->AutoFightSet.DefaultAction[1], testkit::kDemoBasicAttack);
  for (int n : {1, 3, 4}) {
    EXPECT_EQ(me->AutoPlaySettings.Bytes[static_cast<size_t>(n)], 1) << "option " << n;
    EXPECT_EQ(window->Options[static_cast<size_t>(n)], 1) << "option " << n;
  }
  EXPECT_EQ(me->AutoPlaySettings.Bytes[2], 0);
  EXPECT_EQ(me->AutoPlaySettings.Values(), saved.Values());
  EXPECT_EQ(me->AutoPlaySettings.BagLast, 30);
  EXPECT_EQ(window->Editors[5]->Text, "7");
  EXPECT_EQ(me->RemotePlay.Bytes[0], 0) << "play itself does not come back by a login";
  EXPECT_TRUE(form_->AutoReconnect) << "the auto-reconnect switch is read back from the settings file";
  window->Show();
  EXPECT_EQ(window->ReconnectBox->PicIndex, form_->Pictures().GetPicIndex("btn_Check_1"));
}

// An automatic re-login goes on with automatic play: when the partner list
// of the new login comes, the remote controller's remembered slot is named
// in 23/76, then Start sends the state and the same settings again.
TEST_F(ProgramAutoPlay, AReloginSendsTheRemoteSlotThenStartsAgain) {
  LoopbackScript script = testkit::DemoLoginScript();
  // The new login's partner list, a little after the first Start; the server
  // reads on until the second Start.
  const BodyPattern start = BodyPattern(net::MsgItem, 78).Size(20);
  script.Await(start).Wait(2000).Send(testkit::DemoPartnerList()).Await(start);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  OpenRemoteController();
  ASSERT_FALSE(HasFatalFailure());
  fight::TVX_AutoPlayForm& window = *fight::AutoPlayWindow();
  Click(*window.Boxes[1]);
  Click(*window.StartButton);
  ASSERT_TRUE(RunUntil([&] { return AutoPlayStartsSent().size() == 1; })) << server_->TranscriptHex();
  // The connection dropped while play ran: the window kept the slot; the new
  // login knows no remote controller yet and asks to go on.
  window.RememberSlotForReconnect();
  items::CurrentItems()->Things.RemoteSlot = 0;
  shell::IDPassored()->ReconnectRequest = true;
  ASSERT_TRUE(RunUntil([&] { return AutoPlayStartsSent().size() == 2; }, 400)) << server_->TranscriptHex();
  ExpectTheSecondStartAfterTheRemoteSlot();
  EXPECT_EQ(items::CurrentItems()->Things.RemoteSlot, testkit::kDemoRemoteSlot);
  EXPECT_EQ(me.RemotePlay.Bytes[0], 1);
}

// The connection drops while automatic play runs, with the controller's
// auto-reconnect box ticked: the exit window goes back by itself, the server
// list connects to the server of the reconnection file, the login and the
// role's entry run by themselves, and when the partner list comes 23/76
// names the controller's slot, then Start sends the state and the same
// settings again; the demo's fight 2 follows with the role commanding itself.
TEST_F(ProgramAutoPlay, ALostConnectionReconnectsAndAutomaticPlayGoesOn) {
  const BodyPattern settingsPattern = BodyPattern(net::MsgItem, 78).Size(20);
  // The reconnection finds the role made before the drop.
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  LoopbackScript script = testkit::DemoLoginScript(role);
  script.Await(settingsPattern).Wait(500).Close();
  testkit::DemoReconnectSteps(script, {}, role);
  EnterDemoWorld(std::move(script), {.Name = "Hero"});
  ASSERT_FALSE(HasFatalFailure());
  OpenRemoteController();
  ASSERT_FALSE(HasFatalFailure());
  fight::TVX_AutoPlayForm& window = *fight::AutoPlayWindow();
  Click(*window.Boxes[1]);
  ASSERT_EQ(window.Options[1], 1);
  Click(*window.ReconnectBox);
  ASSERT_TRUE(form_->AutoReconnect);
  Click(*window.StartButton);
  ASSERT_TRUE(RunUntil([&] { return AutoPlayStartsSent().size() == 1; })) << server_->TranscriptHex();

  // The drop: the exit window never stays on screen, and the road into the
  // world runs by itself.
  int shownFrames = 0, longestShown = 0;
  ASSERT_TRUE(RunUntil([&] { return AutoPlayStartsSent().size() == 2; }, 6000,
                       [&] {
                         shownFrames = shell::WillCloseForm()->Visible ? shownFrames + 1 : 0;
                         longestShown = std::max(longestShown, shownFrames);
                       }))
      << server_->TranscriptHex();
  EXPECT_LE(longestShown, 1) << "gone at the first frame that draws it";
  ExpectTheSecondStartAfterTheRemoteSlot();
  player::TPlayer& me = Me();
  EXPECT_EQ(me.RemotePlay.Bytes[0], 1) << "automatic play runs again";
  EXPECT_FALSE(shell::IDPassored()->ReconnectRequest) << "the reconnection is over";
  EXPECT_FALSE(shell::IDPassored()->LoginPending) << "the role list answered the login";
  EXPECT_EQ(me.Name, "Hero") << "the role made before the drop entered again";

  // Fight 2 of the new connection: the role commands itself every round.
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 8000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

}  // namespace
