// The frame measure: what it reports of known frames, where a frame step's
// CPU time counts, and that a measured form closes one frame per frame.
#include "shell/frame/frame_stats.h"

#include <gtest/gtest.h>

#include <string>

#include "main_form_fixture.h"
#include "media/frame/drawing_part.h"
#include "platform/system/process_stats.h"

namespace shelltest {
namespace {

using shell::TFrameGroup;
using shell::TFramePart;
using shell::TFrameRow;
using shell::TFrameStats;

constexpr uint64_t kMs = 1000000;

size_t Row(TFrameGroup g, TFramePart p = TFramePart::Logic) { return TFrameStats::Index(g, p); }

// The median of the report line that starts with `name`, in milliseconds.
double MedianOf(const std::string& report, const std::string& name) {
  const std::string key = "  " + name + std::string(16 - name.size(), ' ') + " median ";
  const size_t at = report.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no line " << name << " in\n" << report;
    return -1;
  }
  return std::stod(report.substr(at + key.size(), 8));
}
double MaxOf(const std::string& report, const std::string& name) {
  const std::string key = "  " + name + std::string(16 - name.size(), ' ') + " median ";
  const size_t at = report.find(key);
  const size_t max = report.find("max ", at);
  if (at == std::string::npos || max == std::string::npos) {
    ADD_FAILURE() << "no line " << name << " in\n" << report;
    return -1;
  }
  return std::stod(report.substr(max + 4, 8));
}

// Burns the thread's CPU for `ns`: the measure counts CPU, not the clock.
void Burn(uint64_t ns) {
  const uint64_t start = platform::ThreadCpuNanos();
  volatile uint64_t sink = 0;
  while (platform::ThreadCpuNanos() - start < ns) sink = sink + 1;
}

TEST(FrameStats, ReportsMedianP95AndMaximumOfFramesAndGroups) {
  TFrameStats stats;
  // Frames of 1..20 ms; the world's logic takes a quarter of each, its
  // drawing another quarter, the rest is untimed.
  for (uint64_t ms = 1; ms <= 20; ++ms) {
    TFrameStats::Groups groups{};
    groups[Row(TFrameGroup::World)] = ms * kMs / 4;
    groups[Row(TFrameGroup::World, TFramePart::Drawing)] = ms * kMs / 4;
    stats.AddFrame(ms * kMs, groups);
  }
  EXPECT_EQ(stats.Frames(), 20u);
  const std::string report = stats.Report(64u << 20);
  EXPECT_NE(report.find("frame stats: 20 frames"), std::string::npos) << report;
  EXPECT_NE(report.find("frame            median   11.000  p95   20.000  max   20.000 ms"), std::string::npos)
      << report;
  EXPECT_NE(report.find("world logic      median    2.750  p95    5.000  max    5.000 ms"), std::string::npos)
      << report;
  EXPECT_NE(report.find("world drawing    median    2.750  p95    5.000  max    5.000 ms"), std::string::npos)
      << report;
  EXPECT_NE(report.find("other            median    5.500  p95   10.000  max   10.000 ms"), std::string::npos)
      << "what no step timed counts as other\n"
      << report;
  for (const char* line : {"actors logic", "actors drawing", "fight logic", "fight drawing", "windows logic",
                           "windows drawing", "input", "receive queue", "present"})
    EXPECT_EQ(MedianOf(report, line), 0.0) << line;
  EXPECT_NE(report.find("peak resident memory 64.0 MB"), std::string::npos) << report;
}

TEST(FrameStats, EachFrameStepCountsInItsGroupAndPart) {
  using shell::TFrameCall;
  constexpr TFramePart D = TFramePart::Drawing;
  const struct {
    TFrameCall Call;
    TFrameRow Row;
  } cases[] = {
      {TFrameCall::ReceiveQueue, {TFrameGroup::Receive}},      {TFrameCall::UpdatePersons, {TFrameGroup::Actors}},
      {TFrameCall::DrawScene, {TFrameGroup::Actors, D}},       {TFrameCall::SceneOverlay, {TFrameGroup::Actors, D}},
      {TFrameCall::FightFieldUpdate, {TFrameGroup::Fight}},    {TFrameCall::FightFieldDraw, {TFrameGroup::Fight, D}},
      {TFrameCall::TickWidgets, {TFrameGroup::Windows}},       {TFrameCall::RefreshMapFrames, {TFrameGroup::Windows}},
      {TFrameCall::DrawWidgets, {TFrameGroup::Windows, D}},    {TFrameCall::DrawBackground, {TFrameGroup::World, D}},
      {TFrameCall::DrawWeather, {TFrameGroup::World, D}},      {TFrameCall::EventUpdate, {TFrameGroup::World}},
      {TFrameCall::EffectLightsStep, {TFrameGroup::World, D}}, {TFrameCall::Present, {TFrameGroup::Present}},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::FrameRowOf(c.Call), c.Row) << shell::FrameCallName(c.Call);
}

// A span inside another counts once, in the outer's group.
TEST(FrameStats, ASpanInsideASpanCountsInTheOuterGroup) {
  TFrameStats stats;
  stats.EndFrame();
  {
    const TFrameStats::Span outer(&stats, TFrameGroup::World);
    Burn(kMs);
    const TFrameStats::Span inner(&stats, TFrameGroup::Fight);
    Burn(kMs);
  }
  stats.EndFrame();
  const std::string report = stats.Report(0);
  EXPECT_GE(MedianOf(report, "world logic"), 2.0) << report;
  EXPECT_EQ(MedianOf(report, "fight logic"), 0.0) << report;
}

// A step that works out and draws in one call (the weather's run, which
// moves the drops and tints the screen) counts its drawing stretches in its
// group's drawing and the rest in its logic; a stretch inside a drawing step
// stays drawing, and one outside any step counts nowhere.
TEST(FrameStats, DrawingStretchesOfALogicStepCountAsItsGroupsDrawing) {
  TFrameStats stats;
  stats.EndFrame();
  {
    const media::TDrawingPart outside;
    Burn(3 * kMs);
  }
  {
    const TFrameStats::Span step(&stats, TFrameGroup::World);
    Burn(kMs);
    {
      const media::TDrawingPart drawing;
      Burn(2 * kMs);
      const media::TDrawingPart inner;
      Burn(2 * kMs);
    }
    Burn(kMs);
  }
  {
    const TFrameStats::Span step(&stats, TFrameGroup::Windows, TFramePart::Drawing);
    const media::TDrawingPart drawing;
    Burn(kMs);
  }
  stats.EndFrame();
  EXPECT_EQ(media::DrawingPartWatch, nullptr) << "no measure listens between the steps";
  const std::string report = stats.Report(0);
  EXPECT_GE(MedianOf(report, "world drawing"), 4.0) << report;
  EXPECT_LT(MedianOf(report, "world drawing"), 5.0) << report;
  EXPECT_GE(MedianOf(report, "world logic"), 2.0) << report;
  EXPECT_LT(MedianOf(report, "world logic"), 3.0) << report;
  EXPECT_GE(MedianOf(report, "windows drawing"), 1.0) << report;
  EXPECT_EQ(MedianOf(report, "windows logic"), 0.0) << report;
}

// A frame is the frame handler's run and the input handled before it; what
// runs between frames outside the program (a demo server stepped in the
// same thread) counts nowhere.
TEST(FrameStats, TimeBetweenFramesOutsideInputCountsNowhere) {
  TFrameStats stats;
  stats.StartFrame();
  stats.EndFrame();
  for (int i = 0; i < 3; ++i) {
    Burn(10 * kMs);  // not the program's
    {
      const TFrameStats::Span input(&stats, TFrameGroup::Input);
      Burn(kMs);
    }
    stats.StartFrame();
    Burn(kMs);
    stats.EndFrame();
  }
  const std::string report = stats.Report(0);
  EXPECT_GE(MedianOf(report, "frame"), 2.0) << report;
  EXPECT_LT(MaxOf(report, "frame"), 10.0) << report;
  EXPECT_GE(MedianOf(report, "input"), 1.0) << report;
  EXPECT_LT(MaxOf(report, "other"), 10.0) << report;
}

// A measured world frame: the first close only starts the count; each step's
// CPU time shows in its group and part, the window passes' too, and the
// time between the frames in none.
TEST_F(MainFormTest, AMeasuredFormTimesEachStepInItsGroupAndPart) {
  CreateInWorld();
  TFrameStats stats;
  form_->FrameStats = &stats;
  services_.OnRun = [&](shell::TFrameCall call) {
    using shell::TFrameCall;
    if (call == TFrameCall::UpdatePersons || call == TFrameCall::DrawScene || call == TFrameCall::TickWidgets ||
        call == TFrameCall::DrawWidgets)
      Burn(2 * kMs);
  };
  for (int i = 0; i < 4; ++i) {
    Frame();
    Burn(20 * kMs);  // the server's step, run between the frames
  }
  form_->FrameStats = nullptr;
  EXPECT_EQ(stats.Frames(), 3u) << "the first frame starts the count";
  const std::string report = stats.Report(0);
  for (const char* line : {"actors logic", "actors drawing", "windows logic", "windows drawing"})
    EXPECT_GE(MedianOf(report, line), 2.0) << line << "\n" << report;
  EXPECT_LT(MaxOf(report, "other"), 20.0) << report;
  EXPECT_LT(MaxOf(report, "frame"), 28.0) << report;
}

}  // namespace
}  // namespace shelltest
