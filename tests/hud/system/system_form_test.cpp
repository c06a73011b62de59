// The system window: its switches and what they send, the sliders' limits,
// the refusals and switch states the server sends, the respawn's refusals and
// requests, the voice pick, the display switches, and the settings it reads
// as it shows and writes as it hides.
#include "hud/system/system_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "hud/system/connect_file.h"
#include "hud/system/system_settings.h"
#include "media/sound/sound_system.h"
#include "net/protocol.h"
#include "platform/devices/audio.h"
#include "platform/network/web_page.h"
#include "platform/system/random.h"
#include "player/player.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/bytes.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/settings_file_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace hud {
namespace {

using testkit::Bytes;

// Drives the system window and the display-switch window from outside: clicks, choices and raw
// server messages go in, and the tests read back the shared values, the files and the bodies sent.
// The fixture plays the shell, handing out a temporary file tree and noting notices, transitions
// and resets in Calls, while the sink collects what the connection would send. SystemValues() and
// ConnectMemory() outlive a single test. SetUp and TearDown reset the first; a test that fills the
// second has to clear it itself.
struct SystemFormSink final : net::OutgoingSink {
  // Bodies keeps the order of sending, so a test can compare whole sequences; a test with several
  // steps clears it in between.
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

class SystemFormTest : public testkit::WidgetFixture, public seams::RoadShell {
 protected:
  // The connection is in place and the values are fresh before the two windows are built, so
  // neither window starts from what an earlier test left in the globals.
  void SetUp() override {
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterSystemFormMessages(connect);
    SystemValues() = TSystemValues{};
    form = new TQo_SystemForm;
    huminfo = new TVX_HuminfoForm;
    h.UI.Register(form);
    h.UI.Register(huminfo);
  }
  // The global connection pointer aims at a member of this fixture and must be cleared before the
  // fixture dies. The sound is freed here too, while the mixer it was started with still exists.
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    media::FreeSound();
    SystemValues() = TSystemValues{};
    testkit::WidgetFixture::TearDown();
  }

 public:
  // Text arrives in Big5, so an expected entry has to be converted with Big5Text before comparing;
  // the entry reads "notice", the text, then the milliseconds.
  void ShowText(const std::string& big5, int32_t ms) { Calls.push_back("notice " + big5 + " " + std::to_string(ms)); }

 protected:
  platform::FileSystem* Files() override { return &roots.Files(); }
  void StartTransition(uint8_t kind) override { Calls.push_back("transition " + std::to_string(kind)); }
  void ResetSession() override { Calls.push_back("reset"); }
  // Feeds a body in as if the server had sent it; the first byte is the message number, 33 for the
  // switches. The result tells whether the message was taken.
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }

  // Members are built from top to bottom and destroyed in reverse: the player maker takes a
  // pointer to this file tree, and the connection is given the sink, so roots and sink have to
  // come before their users.
  testkit::TempRoots roots;
  SystemFormSink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player{&roots.Files()};
  testkit::NoticeBoxes notices{*this};
  base::ScopedService<seams::RoadShell> road{*this};
  platform::Mixer mixer;
  TQo_SystemForm* form = nullptr;
  TVX_HuminfoForm* huminfo = nullptr;
};

// Switch 1 goes from 1 to 2 and sends 33, 1, 2. The number sent is not always the tag: tag 6 goes
// out as 4. A state of 0 stays 0 under tags 1 and 6 but is still sent, and tags 4, 5, 7 and 9
// change without sending.
TEST_F(SystemFormTest, SwitchClicksStepTheStateAndSendIt) {
  struct Case {
    int32_t Tag;
    uint8_t Before, After;
    std::string Sent;  // empty: nothing
  };
  const Case cases[] = {
      {1, 1, 2, Bytes({33, 1, 2})},
      {1, 2, 1, Bytes({33, 1, 1})},
      {1, 0, 0, Bytes({33, 1, 0})},
      {2, 7, 1, Bytes({33, 2, 1})},
      {6, 1, 2, Bytes({33, 4, 2})},
      {6, 0, 0, Bytes({33, 4, 0})},
      {7, 1, 2, ""},
      {9, 2, 1, ""},
      {4, 5, 1, ""},
      {5, 3, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tag " << c.Tag << " from " << int(c.Before));
    sink.Bodies.clear();
    // The starting state is written straight into the shared values, so each row stands apart from
    // the row before and may start from odd values such as 7.
    SystemValues().Switches[static_cast<size_t>(c.Tag)] = c.Before;
    form->SwitchClick(c.Tag);
    EXPECT_EQ(SystemValues().Switches[static_cast<size_t>(c.Tag)], c.After);
    EXPECT_EQ(sink.Bodies, c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent});
  }
  // The table left switch 9 at 1, so this further click takes it to 2, which is off. Moving or
  // dropping that row would change what this click does.
  form->SwitchClick(9);
  EXPECT_FALSE(form->FightVoice) << "the voice switch off silences the fight's voices";
  // The battle switch: 1 (off) to 0 (on) and back; it sends nothing.
  sink.Bodies.clear();
  EXPECT_EQ(SystemValues().BattleSwitch, 1);
  form->SwitchClick(20);
  EXPECT_EQ(SystemValues().BattleSwitch, 0);
  form->SwitchClick(20);
  EXPECT_EQ(SystemValues().BattleSwitch, 1);
  EXPECT_TRUE(sink.Bodies.empty());
}

// The layers below read the window's switches through its seam: the trade
// switch clicked off refuses the trades.
TEST_F(SystemFormTest, TheSeamAnswersTheTradeAndPkSwitches) {
  base::ServiceSet seams;
  InstallSystemFormSeams(seams);
  // The reference is fetched once, before any click, so the later answers show that the seam reads
  // the current values instead of a copy made at installation.
  seams::HudSettings& settings = base::Service<seams::HudSettings>();
  SystemValues().Switches[6] = 1;
  form->SwitchClick(6);
  EXPECT_EQ(settings.TradeSwitch(), 2);
  form->SwitchClick(6);
  EXPECT_EQ(settings.TradeSwitch(), 1);
  SystemValues().Switches[1] = 2;
  EXPECT_EQ(settings.PkSwitch(), 2);
}

// The slider is (tag + 1) / 2, so tags 5 and 6 both move slider 3; the odd tag lowers and the even
// one raises. Sliders 1 and 2 are volumes and stop at 0 and 10, while the colours run from 1 to 10
// and wrap: tag 6 takes 10 to 1, tag 5 takes 1 to 10.
TEST_F(SystemFormTest, SlidersStopAtTheVolumeLimitsAndColoursWrap) {
  // These clicks must come before InitSound, because they check that without a sound system both a
  // volume and a colour stay at their starting values.
  form->SliderClick(1);
  EXPECT_EQ(SystemValues().Sliders[1], 5) << "no sound: nothing changes";
  form->SliderClick(6);
  EXPECT_EQ(SystemValues().Sliders[3], 9) << "the colours too";
  media::InitSound(&mixer, roots.Files());
  ASSERT_NE(media::SoundSystem, nullptr);
  struct Case {
    int32_t Tag;
    uint8_t Before, After;
  };
  const Case cases[] = {{1, 0, 0},  {1, 5, 4},  {2, 10, 10}, {2, 9, 10},  {3, 1, 0},  {4, 0, 1},
                        {5, 1, 10}, {6, 10, 1}, {6, 4, 5},   {14, 10, 1}, {13, 1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tag " << c.Tag << " from " << int(c.Before));
    const auto slider = static_cast<size_t>((c.Tag + 1) / 2);
    SystemValues().Sliders[slider] = c.Before;
    form->SliderClick(c.Tag);
    EXPECT_EQ(SystemValues().Sliders[slider], c.After);
  }
  SystemValues().Sliders[1] = 5;
  form->SliderClick(2);
  // The click raised the slider from 5 to 6, and each step is worth 300 above a floor of -3000, so
  // the music volume is -1200.
  EXPECT_EQ(media::SoundSystem->MusicVolume, 6 * 300 - 3000);
  // Slider 3 still holds the 5 from the table's row that went from 4 to 5, and slider 1 the 6 from
  // the click above. Out-of-range values are dropped, not clamped: 11 does not become 10.
  form->SetSlider(3, 0);
  EXPECT_EQ(SystemValues().Sliders[3], 5) << "0 is outside the colours";
  form->SetSlider(1, 11);
  EXPECT_EQ(SystemValues().Sliders[1], 6);
}

// The third, fourth and fifth bytes go to switches 1, 2 and 6. Each is judged by itself: in the
// first message the 3 is refused and switch 1 keeps its 2, yet switches 2 and 6 take their new
// states. Nothing is sent back, so a state from the server is not echoed to it.
TEST_F(SystemFormTest, TheServersSwitchStatesTakeOnlyOnAndOff) {
  SystemValues().Switches[1] = 2;
  EXPECT_TRUE(Receive(Bytes({33, 2, 3, 2, 1, 0x1F})));
  EXPECT_EQ(SystemValues().Switches[1], 2) << "PK state 3 is ignored";
  EXPECT_EQ(SystemValues().Switches[2], 2);
  EXPECT_EQ(SystemValues().Switches[6], 1);
  EXPECT_TRUE(Receive(Bytes({33, 2, 1, 1, 2, 0})));
  EXPECT_EQ(SystemValues().Switches[1], 1);
  EXPECT_EQ(SystemValues().Switches[6], 2);
  EXPECT_TRUE(sink.Bodies.empty());
}

// Most rows set two reasons at once, and the text shows which one is tested first: prison before
// fishing, the house before an event, digging before a trade, a trade before the scene's ban.
// Reordering the checks would change what the player reads.
TEST_F(SystemFormTest, RespawnRefusalsComeInTheirOrder) {
  struct Case {
    const char* Name;
    TRespawnState State;
    const char* Text;  // nullptr: allowed
    int32_t Ms;
  };
  TRespawnState prisonFishing;
  prisonFishing.Scene = 10004;
  prisonFishing.Fishing = true;
  TRespawnState homeEvent;
  homeEvent.HomeScene = true;
  homeEvent.EventRunning = true;
  TRespawnState tradeAndScene;
  tradeAndScene.Trading = tradeAndScene.SceneForbids = true;
  TRespawnState scene;
  scene.SceneForbids = true;
  TRespawnState digging;
  digging.Digging = digging.Trading = true;
  const Case cases[] = {
      {"free", {}, nullptr, 0},
      {"prison and fishing", prisonFishing, "在監牢中，無法回重生點", 1500},
      {"house and event", homeEvent, "在小木屋中，無法回重生點", 1500},
      {"trade and scene", tradeAndScene, "交易中，無法回重生點", 2000},
      {"scene", scene, "此場景不可回重生點", 2000},
      {"digging and trade", digging, "挖掘中，無法回重生點", 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRefusal r = RespawnRefusal(c.State);
    // EXPECT_STREQ counts two null pointers as equal, which lets the "free" row check for a null
    // text, meaning allowed, without a branch of its own.
    EXPECT_STREQ(r.Text, c.Text);
    EXPECT_EQ(r.Ms, c.Ms);
  }
}

// The site button opens the operator's site, a setting of ours, in the
// browser; without one it opens nothing.
TEST_F(SystemFormTest, TheSiteButtonOpensOnlyAWebAddressThatWasSet) {
  std::vector<std::vector<std::string>> started;
  // The replaced starter records the command line, so no real browser opens during the test.
  platform::SetProgramStarter([&started](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  form->ButtonClick(1);
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(SetOfficialSite("javascript:alert(1)"));
  EXPECT_FALSE(SetOfficialSite("ftp://site.example/"));
  ASSERT_TRUE(SetOfficialSite("https://site.example/"));
  form->ButtonClick(1);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].back(), "https://site.example/");
  EXPECT_TRUE(sink.Bodies.empty());
  SetOfficialSite("");
  // The starter holds a reference to the local vector, so it has to be removed before the test
  // returns; a later start would write into a dead object.
  platform::SetProgramStarter(nullptr);
}

// The leader's id goes out lowest byte first, 0x01020304 as 4, 3, 2, 1, and ahead of the respawn
// request. The last byte of the request is the choice plus one: choice 0 sends 1, choice 1 sends
// 2. With TeamState 0 the message to the leader is left out.
TEST_F(SystemFormTest, ARespawnTellsTheTeamLeaderFirst) {
  player::TPlayer& me = player.Player();
  me.TeamState = 2;
  me.LeaderId = 0x01020304;
  form->Show();
  form->RespawnChosen(0);
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({13, 4, 4, 3, 2, 1}), Bytes({5, 17, 1})}));
  EXPECT_FALSE(form->Visible);

  // A record point never saved: the notice, nothing sent, the choice kept at 2.
  sink.Bodies.clear();
  Calls.clear();
  me.TeamState = 0;
  form->RespawnChosen(1);
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(form->RespawnChoice, 2);
  EXPECT_EQ(Calls, std::vector<std::string>{"notice " + base::Big5Text("尚未儲存過記錄點") + " 2000"});
  me.RecordPointSaved = true;
  form->RespawnChosen(1);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({5, 17, 2})});
}

TEST_F(SystemFormTest, TheFirstOfTwoVoicesIsPickedTwiceAsOften) {
  EXPECT_EQ(PickVoiceCandidate(0), -1);
  // A fixed seed makes the 3000 picks repeat on every run. Two thirds is about 2000 firsts, and
  // the tolerance of 0.03 lets the count lie between roughly 1910 and 2090.
  platform::Randomize(7);
  int first = 0;
  constexpr int kRuns = 3000;
  for (int i = 0; i < kRuns; ++i) {
    const int32_t pick = PickVoiceCandidate(2);
    ASSERT_TRUE(pick == 0 || pick == 1);
    first += pick == 0;
  }
  EXPECT_NEAR(first / double(kRuns), 2.0 / 3.0, 0.03);
  EXPECT_EQ(PlayerVoicePrefix(11), "1000");
}

// Clicks change Pending, and Accept copies it into HumInfo and hides the window. Show fills
// Pending afresh from HumInfo, which is how the first round's ticks are lost.
TEST_F(SystemFormTest, DisplaySwitchesApplyOnlyThroughOk) {
  huminfo->Show();
  huminfo->CheckClick(3);
  huminfo->CheckClick(11);
  EXPECT_EQ(huminfo->Pending[3], 0);
  huminfo->Hide();
  EXPECT_EQ(SystemValues().HumInfo[3], 1) << "closing drops the pending changes";
  huminfo->Show();
  EXPECT_EQ(huminfo->Pending[3], 1);
  huminfo->CheckClick(3);
  huminfo->Accept();
  EXPECT_EQ(SystemValues().HumInfo[3], 0);
  // Switch 11 was clicked only in the round that was closed without OK, so it must still be 1
  // here.
  EXPECT_EQ(SystemValues().HumInfo[11], 1);
  EXPECT_FALSE(huminfo->Visible);
}

// Every read ends by showing what it gave in the open display-switch window:
// ticks not yet applied go, whether the read came from the window or from a
// scene entry, and whether the file was there or not.
TEST_F(SystemFormTest, EveryReadRefreshesTheOpenDisplaySwitches) {
  player.Player().Id = 4242;
  const uint32_t id = player::LocalPlayerId();
  for (const bool withFile : {true, false}) {
    SCOPED_TRACE(withFile ? "file" : "no file");
    // Hiding the system window at the end of the first pass saves the settings, so without this
    // delete the "no file" pass would find a file.
    roots.Files().Delete(base::TUserSettings::PathOf(id));
    if (withFile) {
      std::vector<std::string> lines = testkit::SystemSettingsLines(id);
      roots.Write(base::TUserSettings::PathOf(id), testkit::SettingsFileText(lines));
    }
    huminfo->Show();
    huminfo->CheckClick(3);
    ASSERT_EQ(huminfo->Pending[3], 0);
    ReloadSystemSettings(0);
    EXPECT_EQ(huminfo->Pending[3], 1);
    huminfo->CheckClick(3);
    form->Show();
    EXPECT_EQ(huminfo->Pending[3], 1);
    form->Hide();
    huminfo->Hide();
  }
}

TEST_F(SystemFormTest, ShowingReadsTheFileAndHidingWritesIt) {
  player.Player().Id = 4242;
  const uint32_t id = player::LocalPlayerId();
  std::vector<std::string> lines = testkit::SystemSettingsLines(id);
  // Relies on the order of SystemSettingsLines, where the third line is musicOn; if that order
  // changed, this would overwrite another key.
  lines[2] = "musicOn=2";
  roots.Write(base::TUserSettings::PathOf(id), testkit::SettingsFileText(lines));
  form->Show();
  EXPECT_EQ(SystemValues().Switches[7], 2);
  // Changed in memory after the read, so the 3 found in the file must come from Hide; the music
  // switch was not touched and shows that values read are written back.
  SystemValues().Sliders[3] = 3;
  form->Hide();
  base::TUserSettings saved;
  ASSERT_TRUE(saved.Load(roots.Files(), id));
  EXPECT_EQ(saved.Value("ChannelColor1"), "3");
  EXPECT_EQ(saved.Value("musicOn"), "2");
}

std::string ConnectText(testkit::TempRoots& roots, uint32_t id) {
  const auto bytes = roots.Files().ReadAll(ConnectFileName(static_cast<int32_t>(id)));
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// The reconnection file follows every successful read and every save, with
// automatic reconnection off, once the login gave an account, a password and
// a role slot; the password never reaches it.
TEST_F(SystemFormTest, TheReconnectionFileFollowsTheReadsAndSaves) {
  enum class Step { SceneEntry, Show, Hide };
  struct Case {
    const char* Name;
    int32_t Id;
    bool SettingsFile;
    const char* Account;
    const char* Password;
    int32_t Slot;
    Step Do;
    bool Written;
  };
  // Reading and saving differ for a new character: a scene entry without a settings file reads
  // nothing and writes no reconnection file, while hiding the window saves and so writes one.
  // Roles 100 and 101 get none even on hiding.
  const Case cases[] = {
      {"scene entry reads the file", 4242, true, "VZ5", "pw99", 2, Step::SceneEntry, true},
      {"scene entry, a new character", 4242, false, "VZ5", "pw99", 2, Step::SceneEntry, false},
      {"scene entry, a foreign file", 4243, true, "VZ5", "pw99", 2, Step::SceneEntry, false},
      {"the window shows", 4242, true, "VZ5", "pw99", 1, Step::Show, true},
      {"the window hides, a new character", 4242, false, "VZ5", "pw99", 2, Step::Hide, true},
      {"the window hides, staff role 100", 100, true, "VZ5", "pw99", 2, Step::Hide, false},
      {"the window hides, staff role 101", 101, false, "VZ5", "pw99", 2, Step::Hide, false},
      {"no password", 4242, true, "VZ5", "", 2, Step::SceneEntry, false},
      {"no account", 4242, true, "", "pw99", 2, Step::Hide, false},
      {"no role slot", 4242, true, "VZ5", "pw99", 0, Step::SceneEntry, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player.Player().Id = c.Id;
    const uint32_t id = player::LocalPlayerId();
    roots.Files().Delete(base::TUserSettings::PathOf(id));
    roots.Files().Delete(ConnectFileName(c.Id));
    // "a foreign file" belongs to the character before.
    if (c.SettingsFile)
      roots.Write(base::TUserSettings::PathOf(id),
                  testkit::SettingsFileText(testkit::SystemSettingsLines(c.Id == 4243 ? 4242 : id)));
    // Clearing comes first, since it would also wipe the place and login kept by the next two
    // calls.
    ConnectMemory() = {};
    KeepConnectPlace(3, 7);
    KeepConnectLogin(c.Account, c.Password);
    switch (c.Do) {
      case Step::SceneEntry:
        ReloadSystemSettings(c.Slot);
        break;
      case Step::Show:
        // Show and Hide take no slot, so it is put into memory beforehand; a scene entry passes it
        // as an argument.
        ConnectMemory().Slot = static_cast<uint8_t>(c.Slot);
        form->Show();
        break;
      case Step::Hide:
        ConnectMemory().Slot = static_cast<uint8_t>(c.Slot);
        form->Show();
        // Showing may already have written the file; deleting it here leaves Hide as the only
        // possible writer.
        roots.Files().Delete(ConnectFileName(c.Id));
        form->Hide();
        break;
    }
    EXPECT_FALSE(SystemValues().AutoReconnect);
    // For slot 2 the text is 3, 7, two empty lines and 2, each ended by CR LF; the account is not
    // in it either.
    EXPECT_EQ(ConnectText(roots, id), c.Written ? "3\r\n7\r\n\r\n\r\n" + std::to_string(c.Slot) + "\r\n" : "<none>");
  }
  ConnectMemory() = {};
}

// A password change rewrites an existing file from its own place and slot,
// the new password kept in memory only; no file or a damaged one stays so.
TEST_F(SystemFormTest, APasswordChangeRewritesOnlyAReadableFile) {
  player.Player().Id = 4242;
  struct Case {
    const char* Name;
    const char* File;  // nullptr: none
    const char* After;
    const char* Password;
    uint8_t Slot;
  };
  // The one good row has LF endings and comes back with CR LF, holding its own 1, 4 and 2. The
  // damaged rows must stay byte for byte as they were, and memory then keeps the old password and
  // slot 1.
  const Case cases[] = {
      {"no file", nullptr, "<none>", "old", 1},
      {"a file of an earlier login", "1\n4\n\n\n2\n", "1\r\n4\r\n\r\n\r\n2\r\n", "new77", 2},
      {"a group that is no number", "x\r\n4\r\n\r\n\r\n2\r\n", "x\r\n4\r\n\r\n\r\n2\r\n", "old", 1},
      {"a slot above a byte", "1\r\n4\r\n\r\n\r\n256\r\n", "1\r\n4\r\n\r\n\r\n256\r\n", "old", 1},
      {"cut short", "1\r\n4\r\n", "1\r\n4\r\n", "old", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    roots.Files().Delete(ConnectFileName(4242));
    if (c.File) roots.Write(ConnectFileName(4242), c.File);
    ConnectMemory() = {};
    // Place 3, 7 and slot 1 differ from every number in the good file, so the result shows whether
    // the file or the memory was the source.
    KeepConnectPlace(3, 7);
    KeepConnectLogin("VZ5", "old");
    ConnectMemory().Slot = 1;
    UpdateConnectPassword("new77");
    EXPECT_EQ(ConnectText(roots, 4242), c.After);
    EXPECT_EQ(ConnectMemory().Password, c.Password);
    EXPECT_EQ(ConnectMemory().Slot, c.Slot);
    EXPECT_EQ(ConnectMemory().Account, "VZ5");
  }
  // TearDown does not clear this memory, and a login left here could make a later test write a
  // reconnection file.
  ConnectMemory() = {};
}

}  // namespace
}  // namespace hud
