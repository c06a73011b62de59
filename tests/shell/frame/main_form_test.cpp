#include "shell/frame/main_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/install_seams.h"
#include "base/big5_text.h"
#include "fight/presentation/presentation_tables.h"
#include "fight/presentation/skill_motion.h"
#include "main_form_fixture.h"
#include "media/pictures/views/frame_state.h"
#include "net/message_groups.h"
#include "platform/devices/audio.h"
#include "seams/shell.h"
#include "testkit/jpeg_writer.h"
#include "testkit/loopback_server.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/pixel_mask_writer.h"
#include "testkit/wave_writer.h"
#include "widgets/component.h"

namespace shelltest {
namespace {

std::string FaultText(const char* mark) { return base::Big5Text("Tevrun開啟失敗:") + mark; }

TEST_F(MainFormTest, CreationRunsToTheEndAndStartsTheFrameTimer) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  EXPECT_EQ(form_->ProgressMark, "e12");
  EXPECT_TRUE(form_->FrameTimerStarted);
  EXPECT_EQ(form_->WindowsLoaded, 1);
  EXPECT_EQ(form_->ServerListShown, 0);
  EXPECT_EQ(form_->Transitions().EffectRect, (TRect{0, 0, 800, 600}));
  // The managers come in the table's order: the tables before the fight
  // manager, the protocol object after the map, the timed effects last but two.
  auto at = [&](const std::string& name) {
    return std::find(services_.Calls.begin(), services_.Calls.end(), "Create:" + name) - services_.Calls.begin();
  };
  EXPECT_LT(at("TDupMisManage"), at("TDrawFont"));
  EXPECT_LT(at("TFSkill"), at("KP_TMotionSkill"));
  EXPECT_LT(at("KP_TMotionSkill"), at("TFSceneData"));
  EXPECT_LT(at("TFightEnterInfo"), at("TFightManage"));
  EXPECT_LT(at("TMap"), at("TFConnect"));
  EXPECT_LT(at("TZK_EffectManage"), at("TAvgManage"));
  EXPECT_LT(at("TEffectLight"), at("TMp3Player"));
  EXPECT_TRUE(boxes_.Shown.size() > 0);  // the sample tables are missing: each says so
}

// A fault in one stage shows the last mark reached, and no frame timer starts.
TEST_F(MainFormTest, AFaultShowsTheLastMarkReachedAndStartsNoTimer) {
  struct Case {
    const char* failing;
    const char* mark;
  };
  const Case cases[] = {
      {"Create:TSound", "e4"},
      {"Create:EmblemColours", "e5"},
      {"Create:LoginMusic", "e6"},
      {"Create:TDupMisManage", "e6"},
      {"Create:TFTalk", "e7"},
      {"Create:TNB_OrganManage", "e7"},
      {"Create:TCastleManage", "e8"},
      {"Create:TWV_EffectManage", "e8"},
      {"Create:TMap", "e9"},
      {"Create:TGround", "e9"},
      {"Create:TThingManage", "e10"},
      {"Create:TUtensilManage", "e10-1"},
      {"Create:TZK_MaidManager", "e10-18"},
      {"Create:TZK_EffectManage", "e10-19"},
      {"Create:TAvgManage", "e11"},
      {"Create:TEffectLight", "e11"},
      {"Create:TMp3Player", "e12"},
  };
  WriteFightTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    boxes_.Shown.clear();
    services_.Calls.clear();
    services_.FailOn = c.failing;
    const bool created = Create();
    if (std::string(c.failing) == "Create:TMp3Player") {
      // The last step comes after the timer started: the mark is shown all the same.
      EXPECT_FALSE(created);
      ASSERT_FALSE(boxes_.Shown.empty());
      EXPECT_EQ(boxes_.Shown.back(), FaultText(c.mark));
      continue;
    }
    EXPECT_FALSE(created);
    ASSERT_FALSE(boxes_.Shown.empty());
    EXPECT_EQ(boxes_.Shown.back(), FaultText(c.mark));
    EXPECT_FALSE(form_->FrameTimerStarted);
    EXPECT_FALSE(static_cast<bool>(loop_.FrameHandler()));
    EXPECT_EQ(form_->ServerListShown, 0);
    form_.reset();
  }
}

TEST_F(MainFormTest, FaultsOfTheFontAndTheDoorRelationsAreSwallowed) {
  WriteFightTables();
  for (const char* failing : {"Create:TDrawFont", "Create:TRelateTblMng"}) {
    SCOPED_TRACE(failing);
    services_.FailOn = failing;
    EXPECT_TRUE(Create());
    EXPECT_TRUE(form_->FrameTimerStarted);
    form_.reset();
  }
}

TEST_F(MainFormTest, AMissingTableIsShownAndStartUpGoesOn) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  EXPECT_NE(std::find(boxes_.Shown.begin(), boxes_.Shown.end(), "Item.Dat" + base::Big5Text("檔不存在")),
            boxes_.Shown.end());
}

TEST_F(MainFormTest, AMissingFightEntryTableStopsCreationAtE7) {
  roots_.Write("Data\\Chip.dat", std::string_view());
  EXPECT_FALSE(Create());
  ASSERT_FALSE(boxes_.Shown.empty());
  EXPECT_EQ(boxes_.Shown.back(), FaultText("e7"));
  EXPECT_FALSE(form_->FrameTimerStarted);
}

TEST_F(MainFormTest, AMissingSkillMotionPackStopsCreationAtE7) {
  roots_.Write("Data\\Enter.dat", std::string_view());
  roots_.Write("Data\\Chip.dat", std::string_view());
  EXPECT_FALSE(Create());
  ASSERT_GE(boxes_.Shown.size(), 2u);
  EXPECT_EQ(boxes_.Shown[boxes_.Shown.size() - 2], base::Big5Text("SkillData.MBTM檔不存在"));
  EXPECT_EQ(boxes_.Shown.back(), FaultText("e7"));
  EXPECT_FALSE(form_->FrameTimerStarted);
  EXPECT_EQ(fight::MotionSkill(), nullptr);
}

TEST_F(MainFormTest, TheSkillMotionPackIsLoadedAtStartUp) {
  WriteFightTables();
  roots_.Write("Data\\SkillData.MBTM",
               testkit::MotionPack(std::vector<testkit::MotionDesc>{testkit::StraightMotion(1001, 3)}));
  ASSERT_TRUE(Create());
  ASSERT_NE(fight::MotionSkill(), nullptr);
  EXPECT_EQ(fight::MotionSkill()->IndexOfMotion(1001), 1);
  EXPECT_EQ(fight::SkillMotionIndex(1001), 1);
  EXPECT_NE(fight::SkillSoundNames(), nullptr);
  form_.reset();
  EXPECT_EQ(fight::MotionSkill(), nullptr);
}

// The water view draws through the masks the form loaded at start-up and
// the buffers it makes at its first draw (the form holds none before): a
// mask row copying the view one to one onto the top screen row shows the
// picture there as the plain draw does.
TEST_F(MainFormTest, TheUnderwaterViewDrawsThroughBuffersMadeAtItsFirstDraw) {
  WriteFightTables();
  // Row 600 of the scene, from pixel 300 where the view starts, 800 pixels on.
  const uint32_t copy = testkit::MaskWord({5, 5, 5, 5, 5, 5, 5, 5});
  std::vector<uint32_t> words(1792 / 16, 0);
  words[18] = testkit::MaskWord({0, 0, 0, 0, 0, 0, 5, 5});
  std::fill(words.begin() + 19, words.begin() + 68, copy);
  words[68] = testkit::MaskWord({5, 5, 5, 5, 5, 5, 0, 0});
  roots_.Write("Data\\pxlbits.dat", testkit::WritePixelMasks(1792, 800, {{600, 0, words}}));
  ASSERT_TRUE(Create());
  media::TQo_CachePicDB& pictures = form_->Pictures();
  pictures.AddJpgGridFromStream(testkit::WriteJpeg(testkit::PatternImage(128, 128)), "sea");
  const int32_t grid = pictures.IndexOfJpg("sea");
  ASSERT_GE(grid, 0);
  uint16_t* top = loop_.BackBuffer().Pixels();
  pictures.DrawJpgGrid(grid, 0, 0, 0);
  const std::vector<uint16_t> plain(top, top + 128);
  std::fill_n(top, 800, uint16_t{0x1234});
  struct Swimming : media::FrameState {
    bool PlayerSwimming() const override { return true; }
    TPoint PlayerMapPosition() const override { return {5, 5}; }
  } swimming;
  media::SetFrameState(&swimming);
  EXPECT_EQ(pictures.UnderwaterView.OwnBufferBytes(), 0u);
  pictures.DrawJpgGridUnderwater(grid, 0, 0, 0);
  media::SetFrameState(nullptr);
  EXPECT_GT(pictures.UnderwaterView.OwnBufferBytes(), 0u);
  EXPECT_EQ(std::vector<uint16_t>(top, top + 128), plain);
}

TEST_F(MainFormTest, AFaultInTheWindowSetUpIsShownAndNoFrameRuns) {
  WriteFightTables();
  form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_);
  form_->AdoptSeams(app::InstallSeams(*form_));
  form_->SetServices(&services_);
  form_->LoadMenu = [](shell::TForm1&) { throw std::runtime_error("window set-up"); };
  EXPECT_FALSE(form_->FormCreate());
  ASSERT_FALSE(boxes_.Shown.empty());
  EXPECT_EQ(boxes_.Shown.back(), FaultText("e12"));
  EXPECT_FALSE(form_->FrameTimerStarted);
  EXPECT_EQ(form_->WindowsLoaded, 0);
}

TEST_F(MainFormTest, ModesComeFromTheParametersOrSinfo) {
  WriteFightTables();
  roots_.Write("Sinfo.txt", "WindowScreen\r\nSimplified\r\nShortMemory\r\n");
  ASSERT_TRUE(Create());
  EXPECT_EQ(form_->Modes, (shell::TMainFormModes{2, 0, 2}));
  EXPECT_FALSE(backend_.Headless().IsFullScreen());
  form_.reset();
  ASSERT_TRUE(Create({"1", "0", "0"}));  // three parameters win over the file
  EXPECT_EQ(form_->Modes, (shell::TMainFormModes{1, 1, 0}));
  EXPECT_TRUE(backend_.Headless().IsFullScreen());
}

TEST_F(MainFormTest, CreationRemovesObsoleteSkinsAndMakesTheUserFolders) {
  WriteFightTables();
  roots_.Write("Menu\\Skins\\default\\Form_Team_2.bmp", "old");
  roots_.Write("Menu\\Skins\\default\\Kept.bmp", "new");
  ASSERT_TRUE(Create());
  EXPECT_FALSE(roots_.Files().Exists("Menu\\Skins\\default\\Form_Team_2.bmp"));
  EXPECT_TRUE(roots_.Files().Exists("Menu\\Skins\\default\\Kept.bmp"));
  for (const char* folder : {"Photo", "User", "Mp3s"}) EXPECT_TRUE(roots_.Files().DirExists(folder)) << folder;
}

TEST_F(MainFormTest, InputIsIgnoredUntilTheWindowsAreLoaded) {
  WriteFightTables();
  form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_);
  form_->AdoptSeams(app::InstallSeams(*form_));
  form_->SetServices(&services_);
  form_->LoadMenu = [](shell::TForm1&) {};  // the windows never finish loading
  ASSERT_TRUE(form_->FormCreate());
  platform::InputEvent move;
  move.Kind = platform::InputKind::MouseMove;
  move.X = 120;
  move.Y = 80;
  form_->RouteInput(move);
  EXPECT_EQ(form_->InputDevice().MouseX, 0);
  form_->WindowsLoaded = 1;
  form_->RouteInput(move);
  EXPECT_EQ(form_->InputDevice().MouseX, 120);
}

TEST_F(MainFormTest, TheCloseMessageEndsTheMessageLoop) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  platform::Message close;
  close.Id = shell::kCloseAppMessage;
  loop_.Queue().Post(close);
  const uint64_t before = loop_.FrameCount();
  loop_.RunStepped(5);
  EXPECT_TRUE(form_->CloseRequested);
  EXPECT_EQ(loop_.FrameCount() - before, 1u);
}

// Shut-down hands both leaving notices to the sender and sends what is queued
// at once, before the socket closes, instead of leaving it for a frame that
// never comes.
TEST_F(MainFormTest, ShutDownSendsWhatIsQueuedBeforeClosing) {
  WriteFightTables();
  testkit::LoopbackServer server(testkit::LoopbackScript()
                                     .Expect(testkit::BodyPattern(net::MsgControl))
                                     .Expect(testkit::BodyPattern(net::MsgControl))
                                     .Expect(testkit::BodyPattern(net::MsgControl))
                                     .Expect(testkit::BodyPattern::Exact(std::string{char(net::MsgItem), char(52)}))
                                     .Expect(testkit::BodyPattern::Exact(std::string{char(net::MsgItem), char(54)})));
  form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_, shell::TParams{},
                                          shell::Endpoint{server.Host(), server.Port()});
  form_->AdoptSeams(app::InstallSeams(*form_));
  form_->SetServices(&services_);
  ASSERT_TRUE(form_->FormCreate());
  // Frames until the greeting has gone out.
  for (int i = 0; i < 400 && !form_->Connection().SendQueue().empty(); ++i) {
    server.Step();
    loop_.RunStepped(1);
  }
  ASSERT_TRUE(form_->Connection().IsConnected());
  ASSERT_TRUE(form_->Connection().SendQueue().empty());
  // Two bodies the pacing would hold back for two more frames.
  form_->Protocol().SendMsg(net::MsgControl, 0, 0);
  form_->Protocol().SendMsg(net::MsgControl, 0, 0);
  form_.reset();
  for (int i = 0; i < 400 && !server.Done(); ++i) server.Step();
  for (const std::string& failure : server.Failures()) ADD_FAILURE() << failure;
  // Both leaving notices went out, 52 before 54.
  EXPECT_TRUE(server.Passed());
}

// A chat line and a fight start from the server reach the handlers their
// owners register (recording ones here), through the program's own wiring.
TEST_F(MainFormTest, AChatLineAndAFightStartReachTheirOwners) {
  WriteFightTables();
  const std::string chat = std::string{char(net::MsgChat), char(1), char(0x88), char(0x13), 0, 0} + "hi";
  std::string start = {char(net::MsgFight), char(250), 1, 2};
  start.append(11, '\0');
  testkit::LoopbackServer server(
      testkit::LoopbackScript().Expect(testkit::BodyPattern(net::MsgControl)).Send(chat).Send(start));
  form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_, shell::TParams{},
                                          shell::Endpoint{server.Host(), server.Port()});
  form_->AdoptSeams(app::InstallSeams(*form_));
  form_->SetServices(&services_);
  std::vector<std::string> received;
  for (const auto& [group, sub] : {std::pair{net::MsgChat, 1}, std::pair{net::MsgFight, 250}})
    form_->Protocol().RegisterReceiver(static_cast<uint8_t>(group), sub,
                                       [&](const net::BodyReader& body) { received.emplace_back(body.Bytes()); });
  ASSERT_TRUE(form_->FormCreate());
  for (int i = 0; i < 2000 && received.size() < 2; ++i) {
    server.Step();
    loop_.RunStepped(1);
  }
  EXPECT_EQ(received, (std::vector<std::string>{chat, start}));
}

// Entering the world is answered with the one fishing stop, through the
// program's own wiring of the messages.
TEST_F(MainFormTest, EnteringTheWorldIsAnsweredWithTheFishingStop) {
  WriteFightTables();
  testkit::LoopbackServer server(testkit::LoopbackScript()
                                     .Expect(testkit::BodyPattern(net::MsgControl))
                                     .Send(std::string{char(net::MsgPlayerState), char(4)})
                                     .Expect(testkit::BodyPattern::Exact(std::string{char(net::MsgItem), char(54)})));
  form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_, shell::TParams{},
                                          shell::Endpoint{server.Host(), server.Port()});
  form_->AdoptSeams(app::InstallSeams(*form_));
  form_->SetServices(&services_);
  ASSERT_TRUE(form_->FormCreate());
  for (int i = 0; i < 2000 && !server.Done(); ++i) {
    server.Step();
    loop_.RunStepped(1);
  }
  for (const std::string& failure : server.Failures()) ADD_FAILURE() << failure;
  EXPECT_TRUE(server.Passed()) << server.TranscriptHex();
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// The program's installers leave no seam of a built owner to its inert
// default once the main form and its windows exist.
TEST_F(MainFormTest, EveryBuiltSeamIsInstalledOnceTheFormIsCreated) {
  WriteFightTables();
  ASSERT_TRUE(Create({"2", "2", "1"}));  // window, traditional, half memory
  EXPECT_EQ(app::MissingBuiltSeams(), std::vector<std::string>{});
  EXPECT_EQ(base::Service<seams::MainForm>().MemoryMode(), 1) << "the memory budget reads the start-up mode";
}

// A widget's sound, as a button press plays it, reaches the main form's
// audio backend.
TEST_F(MainFormTest, AWidgetSoundIsHeardOnTheFormsAudioBackend) {
  WriteFightTables();
  std::vector<int16_t> ramp;
  for (int i = 1; i <= 400; ++i) ramp.push_back(static_cast<int16_t>(40 * i));
  roots_.Write("sound\\wav0151.wav", testkit::WritePcmWave(1, platform::kMixRate, 16, testkit::Pcm16Bytes(ramp)));
  platform::CaptureAudio* capture = nullptr;
  form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_);
  form_->AdoptSeams(app::InstallSeams(*form_));
  form_->SetServices(&services_);
  form_->OpenAudio = [&capture](platform::Mixer& mixer) {
    auto output = std::make_unique<platform::CaptureAudio>(mixer);
    capture = output.get();
    return output;
  };
  ASSERT_TRUE(form_->FormCreate());
  ASSERT_NE(capture, nullptr);
  capture->Pull(4096);  // whatever the start-up plays
  widgets::PlayClickSound("sound\\wav0151.wav");
  const std::vector<int16_t> heard = capture->Pull(400);
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](int16_t s) { return s != 0; }));
}

}  // namespace
}  // namespace shelltest
