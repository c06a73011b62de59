#pragma once
// The whole program on the sample data, headless, with its own seams, talking
// to the loopback server as --server makes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/install_seams.h"
#include "media/frame/frame_loop.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "sample_dir.h"
#include "shell/login_form.h"
#include "shell/main_form.h"
#include "testkit/loopback_server.h"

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
    ASSERT_TRUE(form_->FormCreate());
    ASSERT_TRUE(RunUntil([] { return shell::IDPassored() && shell::IDPassored()->Shown; }))
        << server_->TranscriptHex();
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
    }
  }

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
