// The main form's answers to its window: focus changes and close requests,
// scripted through the headless window and run by the message loop.
#include <gtest/gtest.h>

#include <ostream>

#include "main_form_fixture.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "platform/devices/audio.h"

namespace shelltest {
namespace {

class MainFormWindowTest : public MainFormTest {
 protected:
  // A created form whose mixer the test can see.
  void CreateWithMixer(bool inWorld) {
    WriteFightTables();
    form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_);
    form_->AdoptSeams(app::InstallSeams(*form_));
    form_->SetServices(&services_);
    form_->OpenAudio = [this](platform::Mixer& mixer) {
      mixer_ = &mixer;
      return platform::CreateSilentAudio(mixer);
    };
    ASSERT_TRUE(form_->FormCreate());
    ASSERT_NE(mixer_, nullptr);
    form_->Ctrl().InWorld = inWorld ? 1 : 0;
    services_.Calls.clear();
  }
  void Push(platform::InputKind kind) {
    platform::InputEvent event;
    event.Kind = kind;
    backend_.Headless().PushInput(event);
  }
  void Key(uint16_t vk, bool down) {
    platform::InputEvent event;
    event.Kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
    event.Key = vk;
    backend_.Headless().PushInput(event);
  }
  // One pass of the loop: the window's events, then one frame.
  void Step() { loop_.RunStepped(1); }

  platform::Mixer* mixer_ = nullptr;
};

TEST_F(MainFormWindowTest, FocusFollowsTheWindowIntoMixerAndFrame) {
  CreateWithMixer(true);
  Push(platform::InputKind::FocusLost);
  Step();
  EXPECT_FALSE(form_->Active);
  EXPECT_FALSE(mixer_->Focused());
  EXPECT_TRUE(services_.Has("SoundFocusLost"));
  EXPECT_FALSE(services_.Has("SoundFocusStep"));

  services_.Calls.clear();
  Push(platform::InputKind::FocusGained);
  Step();
  EXPECT_TRUE(form_->Active);
  EXPECT_TRUE(mixer_->Focused());
  EXPECT_TRUE(services_.Has("SoundFocusStep"));
  EXPECT_FALSE(services_.Has("SoundFocusLost"));
}

// The side window taking the focus is no loss of it: the sound goes on.
TEST_F(MainFormWindowTest, TheSideWindowWithTheFocusKeepsTheSound) {
  CreateWithMixer(true);
  services_.Yes.insert(media::TFrameQuery::SideWindowActive);
  Push(platform::InputKind::FocusLost);
  Step();
  EXPECT_FALSE(form_->Active);
  EXPECT_TRUE(mixer_->Focused());
  EXPECT_TRUE(services_.Has("SoundFocusStep"));
  EXPECT_FALSE(services_.Has("SoundFocusLost"));
  services_.Yes.erase(media::TFrameQuery::SideWindowActive);
  services_.Calls.clear();
  Step();
  EXPECT_FALSE(mixer_->Focused()) << "another program's window has it";
  EXPECT_TRUE(services_.Has("SoundFocusLost"));
}

// The system window's levels are stepped down and up again, and the wave
// music stops with the focus and comes back with it, only in the world.
TEST_F(MainFormWindowTest, ActivationInTheWorldRestoresLevelsAndWaveMusic) {
  struct Case {
    bool inWorld;
    std::vector<std::string> levels;
  };
  const Case cases[] = {
      {true, {"Level1Down", "Level2Down", "Level1Up", "Level2Up"}},
      {false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inWorld ? "in the world" : "on the login screens");
    CreateWithMixer(c.inWorld);
    ASSERT_TRUE(media::SoundAvailable);
    ASSERT_TRUE(media::MediaPlayer2);
    media::MediaPlayer2->Enabled = true;
    const uint32_t before = platform::GetClock().TickCount();
    form_->FormDeactivate();
    EXPECT_EQ(media::MediaPlayer2->Enabled, !c.inWorld);
    form_->FormActivate();
    EXPECT_TRUE(media::MediaPlayer2->Enabled);
    // Activation waits 50 ms of the program's clock.
    EXPECT_GE(platform::GetClock().TickCount() - before, 50u);
    std::vector<std::string> levels;
    for (const std::string& call : services_.Calls)
      if (call.starts_with("Level")) levels.push_back(call);
    EXPECT_EQ(levels, c.levels);
    form_.reset();
  }
}

// Without sound no player is touched.
TEST_F(MainFormWindowTest, WithoutSoundDeactivationLeavesThePlayer) {
  CreateWithMixer(true);
  ASSERT_TRUE(media::MediaPlayer2);
  media::MediaPlayer2->Enabled = true;
  media::SoundAvailable = 0;
  form_->FormDeactivate();
  media::SoundAvailable = 1;
  EXPECT_TRUE(media::MediaPlayer2->Enabled);
}

// A fault in an activation step is logged; the loop goes on.
TEST_F(MainFormWindowTest, AFaultWhileActivatingIsContained) {
  CreateWithMixer(true);
  services_.FailOn = "Level2Down";
  Push(platform::InputKind::FocusGained);
  const uint64_t before = loop_.FrameCount();
  Step();
  EXPECT_TRUE(form_->Active);
  EXPECT_EQ(loop_.FrameCount() - before, 1u);
  EXPECT_FALSE(services_.Has("Level1Up"));
}

// The close box and the close message go through FormCloseQuery: refused
// only while Alt and F4 are both held, otherwise the loop ends normally and
// the shut-down follows when the form is freed.
struct CloseCase {
  const char* name;
  bool alt, f4, byMessage, closes;
};
// By name: gtest would print the raw bytes, padding and all.
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseQueryTest : public MainFormWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQueryTest, CloseRequestsPassTheCloseQuery) {
  const CloseCase& c = GetParam();
  CreateWithMixer(false);
  if (c.alt) Key(platform::VK_MENU, true);
  if (c.f4) Key(platform::VK_F4, true);
  Step();  // the keys are down now
  if (c.byMessage) {
    platform::Message close;
    close.Id = shell::kCloseAppMessage;
    loop_.Queue().Post(close);
  } else {
    backend_.Headless().RequestClose();
    // As the window's loop meets it: polled and handled before the next check.
    backend_.MainDisplay().PollEvents(loop_.Queue());
    loop_.Drain();
  }
  const uint64_t before = loop_.FrameCount();
  loop_.RunStepped(3);
  EXPECT_EQ(form_->CloseRequested, c.closes);
  EXPECT_EQ(backend_.MainDisplay().CloseRequested(), c.closes && !c.byMessage);
  // A passed close box ends the loop before its next frame; the message is
  // handled with the frame that was posted beside it.
  EXPECT_EQ(loop_.FrameCount() - before, c.closes ? (c.byMessage ? 1u : 0u) : 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseQueryTest,
                         ::testing::Values(CloseCase{"CloseBox", false, false, false, true},
                                           CloseCase{"CloseBoxWithAlt", true, false, false, true},
                                           CloseCase{"CloseBoxWithF4", false, true, false, true},
                                           CloseCase{"AltF4", true, true, false, false},
                                           CloseCase{"CloseMessage", false, false, true, true},
                                           CloseCase{"CloseMessageUnderAltF4", true, true, true, false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace shelltest
