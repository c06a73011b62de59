#pragma once
// A main form on a headless window and a stepped clock, with recording fakes
// behind its services and the message box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/install_seams.h"
#include "media/frame/frame_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/clock.h"
#include "seams/shell.h"
#include "shell/frame/main_form.h"
#include "testkit/test_roots.h"

namespace shelltest {

using shell::TFrameCall;
using shell::TFrameQuery;

// Records every creation, freeing and frame step by name; throws at FailOn.
class RecordingServices : public shell::TMainFormServices {
 public:
  std::vector<std::string> Calls;
  std::set<TFrameQuery> Yes;
  std::string FailOn;
  std::function<void(TFrameCall)> OnRun;

  void Create(std::string_view name) override { Note("Create:" + std::string(name)); }
  void Free(std::string_view name) override { Note("Free:" + std::string(name)); }
  void Run(TFrameCall call) override {
    if (OnRun) OnRun(call);
    Note(shell::FrameCallName(call));
  }
  bool Ask(TFrameQuery query) override { return Yes.count(query) != 0; }
  void StartCutScene(const std::string& name) override { Note("StartCutScene:" + name); }
  void StepSystemLevel(uint8_t level, bool up) override {
    Note("Level" + std::to_string(level) + (up ? "Up" : "Down"));
  }

  // The calls from the first `from` on (everything when absent).
  std::vector<std::string> From(const std::string& from) const {
    auto at = std::find(Calls.begin(), Calls.end(), from);
    return {at, Calls.end()};
  }
  bool Has(const std::string& call) const { return std::find(Calls.begin(), Calls.end(), call) != Calls.end(); }

 private:
  void Note(std::string name) {
    Calls.push_back(name);
    if (name == FailOn) throw std::runtime_error("fault in " + name);
  }
};

class RecordingMessageBox : public seams::MessageBox {
 public:
  void ShowMessage(std::string_view text) override { Shown.emplace_back(text); }
  std::vector<std::string> Shown;
};

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() { base::SetService<seams::MessageBox>(&boxes_); }
  ~MainFormTest() override {
    form_.reset();
    base::SetService<seams::MessageBox>(nullptr);
  }

  // The fight files whose absence stops start-up (the two tables and the
  // skill motion pack, here with an empty directory); every other table may
  // be missing.
  void WriteFightTables() {
    roots_.Write("Data\\Enter.dat", std::string_view());
    roots_.Write("Data\\Chip.dat", std::string_view());
    roots_.Write("Data\\SkillData.MBTM", std::vector<uint8_t>{0, 0});
  }
  bool Create(shell::TParams params = {}) {
    form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_, std::move(params));
    form_->AdoptSeams(app::InstallSeams(*form_));
    form_->SetServices(&services_);
    return form_->FormCreate();
  }
  // A created form in the world with the calls so far forgotten.
  void CreateInWorld() {
    WriteFightTables();
    ASSERT_TRUE(Create());
    form_->Ctrl().InWorld = 1;
    services_.Calls.clear();
  }
  // One frame message handled as the loop handles it.
  void Frame() {
    platform::Message frame;
    frame.Id = platform::kFrameMessage;
    loop_.Dispatch(frame);
  }

  testkit::TempRoots roots_;
  platform::TestClock clock_;
  platform::ScopedClock useClock_{clock_};
  platform::HeadlessBackend backend_{800, 600};
  media::FrameLoop loop_{backend_.MainDisplay()};
  RecordingMessageBox boxes_;
  RecordingServices services_;
  std::unique_ptr<shell::TForm1> form_;
};

}  // namespace shelltest
