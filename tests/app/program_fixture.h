#pragma once
// The whole program on the sample data, headless, with its own seams, talking
// to the loopback server as --server makes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/install_seams.h"
#include "media/frame/frame_loop.h"
#include "media/sound/sound_system.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "sample_dir.h"
#include "shell/login_form.h"
#include "shell/main_form.h"
#include "shell/role_create_form.h"
#include "shell/role_select_form.h"
#include "testkit/login_scripts.h"
#include "testkit/loopback_server.h"
#include "widgets/widget_base.h"

namespace app_tests {

class ProgramFixture : public ::testing::Test {
 protected:
  // The whole program under the sanitizers on a busy machine is slow: the
  // bounds only stop a run that hangs.
  static constexpr uint32_t kRealMsBound = 600000;

  static void SetUpTestSuite() {
    root_ = new std::filesystem::path(std::filesystem::path(::testing::TempDir()) /
                                      ("program_" + std::to_string(::getpid())));
    std::filesystem::remove_all(*root_);
    sample_ = new SampleDir("program_data");
  }
  static void TearDownTestSuite() {
    delete sample_;
    std::filesystem::remove_all(*root_);
    delete root_;
  }

  ProgramFixture() { std::filesystem::create_directories(user_); }
  ~ProgramFixture() override {
    form_.reset();
    std::filesystem::remove_all(user_);
  }

  // The program connects to the loopback server at start-up and runs until
  // the login window has opened.
  void Start(testkit::LoopbackScript script, testkit::LoopbackServer::Options options = {}) {
    options.MaxRealMs = kRealMsBound;
    server_ = std::make_unique<testkit::LoopbackServer>(std::move(script), options);
    form_ = std::make_unique<shell::TForm1>(files_, loop_, shell::TParams{},
                                            shell::Endpoint{server_->Host(), server_->Port()});
    form_->AdoptSeams(app::InstallSeams(*form_));
    if (HearEffects) {
      form_->OpenAudio = [this](platform::Mixer& mixer) {
        auto output = std::make_unique<platform::CaptureAudio>(mixer);
        capture_ = output.get();
        return output;
      };
    }
    ASSERT_TRUE(form_->FormCreate());
    ASSERT_TRUE(RunUntil([] { return shell::IDPassored() && shell::IDPassored()->Shown; })) << server_->TranscriptHex();
  }

  // Without a server: the program stops on the server list. With Capture,
  // what the program plays is mixed into it.
  void StartOffline(platform::CaptureAudio** Capture = nullptr) {
    form_ = std::make_unique<shell::TForm1>(files_, loop_);
    form_->AdoptSeams(app::InstallSeams(*form_));
    if (Capture) {
      form_->OpenAudio = [Capture](platform::Mixer& mixer) {
        auto output = std::make_unique<platform::CaptureAudio>(mixer);
        *Capture = output.get();
        return output;
      };
    }
    ASSERT_TRUE(form_->FormCreate());
    loop_.RunStepped(2);
  }

  // One server step and one program frame per round.
  bool RunUntil(const std::function<bool()>& until, uint32_t maxRounds = 2000,
                const std::function<void()>& afterFrame = {}) {
    return testkit::PumpUntil(
        [&] {
          if (server_) server_->Step();
          loop_.RunStepped(1);
          Listen();
          if (afterFrame) afterFrame();
        },
        until, maxRounds, kRealMsBound);
  }
  // A left click at a screen point: move, press and release, a frame each.
  void ClickAt(int32_t x, int32_t y) {
    platform::InputEvent click;
    click.X = x, click.Y = y;
    for (platform::InputKind kind :
         {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
      click.Kind = kind;
      backend_.Headless().PushInput(click);
      Frames(1);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (server_) server_->Step();
      loop_.RunStepped(1);
      Listen();
    }
  }
  // The effects heard since EffectsHeard was emptied whose names end in tail.
  int EffectCount(const std::string& tail) {
    Listen(0);
    int n = 0;
    for (const std::string& p : EffectsHeard) n += p.ends_with(tail);
    return n;
  }
  void Push(platform::InputEvent event, std::initializer_list<platform::InputKind> kinds) {
    for (platform::InputKind kind : kinds) {
      event.Kind = kind;
      backend_.Headless().PushInput(event);
      Frames(1);
    }
  }
  // A left click on the middle of the widget.
  void Click(const widgets::TQo_GrBasic& widget) {
    const TRect r = widget.GetScreenRect();
    ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void Key(uint16_t key, uint8_t shift = 0) {
    platform::InputEvent event;
    event.Key = key;
    event.Shift = shift;
    Push(event, {platform::InputKind::KeyDown, platform::InputKind::KeyUp});
  }
  void Type(const std::string& text) {
    platform::InputEvent event;
    event.Kind = platform::InputKind::Text;
    event.Text = text;
    backend_.Headless().PushInput(event);
  }
  // Logs in, makes the role of slot 2 and enters the world with it.
  void EnterWorld(testkit::LoopbackScript script) {
    Start(std::move(script));
    const testkit::LoginAccount account = testkit::DemoAccount();
    Type(account.Account);
    Key(platform::VK_RETURN);
    Type(account.Password);
    Key(platform::VK_RETURN);
    shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
    ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; })) << server_->TranscriptHex();
    Frames(1);
    Click(*select.CreateButtons[2]);
    shell::TWY_CreateCharacter& create = *shell::CreateCharacter();
    ASSERT_TRUE(RunUntil([&] { return create.Visible && create.DoorsDone; })) << server_->TranscriptHex();
    Click(*create.NextButton);
    ASSERT_TRUE(RunUntil([&] { return create.IntroDone != 0; }));
    Type("Hero");
    Click(*create.NextButton);
    ASSERT_TRUE(RunUntil([&] { return create.CreatePage == 3; })) << server_->TranscriptHex();
    while (create.PointsLeft > 0) Click(*create.PointArrows[2]);
    Click(*create.NextButton);
    Click(*create.NextButton);
    ASSERT_EQ(create.CreatePage, 5);
    Click(*create.OkButton);
    ASSERT_TRUE(RunUntil([this] { return form_->Ctrl().InWorld != 0; })) << server_->TranscriptHex();
  }
  bool Sent(const std::string& body) const {
    for (const auto& frame : server_->Frames())
      if (frame.Body == body) return true;
    return false;
  }
  // The window alone, as its own frame pass draws it on a cleared screen.
  std::vector<uint16_t> Drawn(widgets::TQo_GrBasic& window) {
    platform::Surface& back = form_->Loop().BackBuffer();
    back.Clear();
    window.FramePass(form_->InputDevice());
    const TRect r = window.GetScreenRect();
    std::vector<uint16_t> out;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) out.push_back(back.Pixel(x, y));
    return out;
  }

  // With HearEffects set before Start, the program's audio is captured and
  // moves on by a frame's worth per frame; each sound effect that starts is
  // noted in EffectsHeard and stopped, so that every start counts once.
  bool HearEffects = false;
  std::vector<std::string> EffectsHeard;
  void Listen(uint32_t frames = platform::kMixRate * 30 / 1000) {
    if (!capture_ || !media::SoundSystem) return;
    for (int32_t i = media::FirstEffectStream; i <= media::LastEffectStream; ++i) {
      media::Tyk_AudioFileStream& stream = *media::SoundSystem->Stream(i);
      if (!stream.Playing()) continue;
      EffectsHeard.push_back(stream.FileName());
      stream.Stop();
    }
    if (frames) capture_->Pull(frames);
  }
  platform::CaptureAudio* capture_ = nullptr;

  platform::TestClock clock_{5000};
  platform::ScopedClock clockScope_{clock_};
  std::filesystem::path user_ =
      *root_ / ("user_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  platform::FileSystem files_{sample_->Path(), user_};
  platform::HeadlessBackend backend_{800, 600};
  media::FrameLoop loop_{backend_.MainDisplay()};
  std::unique_ptr<testkit::LoopbackServer> server_;
  std::unique_ptr<shell::TForm1> form_;

  static inline std::filesystem::path* root_ = nullptr;
  static inline SampleDir* sample_ = nullptr;
};

}  // namespace app_tests
