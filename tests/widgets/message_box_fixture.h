#pragma once
// A harness large enough for the boxes, one test clock that drives the frame
// clock, the date-time and the tick count together, and a recording fake of
// the talk seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "testkit/widget_harness.h"
#include "widgets/services.h"

namespace widgets_test {

class FakeTalk : public widgets::TTalkService {
 public:
  std::string Name, Holder = "Lions";
  uint8_t State = 0;
  bool Fight = false, CutTalk = false, GroundItems = false, Garment = false, SelfOk = false;
  int32_t FigW = 0, FigH = 0;
  widgets::TNpcTalkLook Look;
  std::vector<std::string> Voices;  // clips the archives hold
  std::vector<std::string> Calls;

  uint8_t ControlState() override { return State; }
  std::string PlayerName() override { return Name; }
  bool PlayerInFight() override { return Fight; }
  bool PlayerCanTalkToSelf() override { return SelfOk; }
  std::string CastleHolder() override { return Holder; }
  bool CutSceneTalk() override { return CutTalk; }
  void ClearCutSceneTalk() override { CutTalk = false; }
  bool IsGroundItem(const widgets::TQo_GrBasic&) override { return GroundItems; }
  bool WearsStartGarment(const widgets::TTalkPerson&) override { return Garment; }
  widgets::TNpcTalkLook NpcTalkLook(uint16_t) override { return Look; }
  int32_t FigureWidth(const widgets::TTalkPerson&) override { return FigW; }
  int32_t FigureHeight(const widgets::TTalkPerson&) override { return FigH; }
  void DrawFigure(const widgets::TTalkPerson& p, int32_t x, int32_t y) override {
    Calls.push_back("figure " + std::to_string(p.Id) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void DrawPortrait(const widgets::TTalkPerson& p, int32_t x, int32_t y, uint8_t face, uint8_t blink,
                    bool second) override {
    Calls.push_back("portrait " + std::to_string(p.Id) + " " + std::to_string(x) + "," + std::to_string(y) +
                    " face " + std::to_string(face) + " blink " + std::to_string(blink) + (second ? " second" : ""));
  }
  void StopVoices() override { Calls.push_back("stop voices"); }
  bool VoiceClipExists(const std::string& name) override {
    for (const std::string& v : Voices)
      if (v == name) return true;
    return false;
  }
  void PlayVoice(const std::string& name) override { Calls.push_back("voice " + name); }
};

class MessageBoxTest : public ::testing::Test {
 protected:
  MessageBoxTest() { widgets::SetFrameTime(clock.TickCount()); }
  ~MessageBoxTest() override { widgets::SetFrameTime(0); }
  void TearDown() override {
    std::string all;
    for (const std::string& f : h.Faults) all += f + "\n";
    EXPECT_TRUE(h.Faults.empty()) << all;
  }
  // Moves every clock on by Ms and runs one frame.
  void FrameAfter(uint32_t Ms) {
    clock.Advance(Ms);
    widgets::SetFrameTime(clock.TickCount());
    h.Frame();
  }
  // Frames 30 ms apart until Ms have passed.
  void FramesFor(uint32_t Ms) {
    for (uint32_t t = 0; t < Ms; t += 30) FrameAfter(30);
  }
  // The text outputs of the frames since the last call.
  std::vector<base::TTextOutCall> TakeTexts() {
    std::vector<base::TTextOutCall> t = std::move(h.Texts);
    h.Texts.clear();
    return t;
  }

  platform::TestClock clock{1000, 46000.0};
  platform::ScopedClock clockScope{clock};
  testkit::WidgetHarness h{400, 240};
  FakeTalk talk;
  widgets::ScopedService<widgets::TTalkService> talkScope{talk};
};

}  // namespace widgets_test
