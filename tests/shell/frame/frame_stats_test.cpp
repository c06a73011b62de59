// The frame measure: what it reports of known frames, where a frame step's
// CPU time counts, and that a measured form closes one frame per frame.
#include "shell/frame/frame_stats.h"

#include <gtest/gtest.h>

#include <string>

#include "main_form_fixture.h"
#include "platform/system/process_stats.h"

namespace shelltest {
namespace {

using shell::TFrameGroup;
using shell::TFrameStats;

constexpr uint64_t kMs = 1000000;

size_t Group(TFrameGroup g) { return static_cast<size_t>(g); }

// Burns the thread's CPU for `ns`: the measure counts CPU, not the clock.
void Burn(uint64_t ns) {
  const uint64_t start = platform::ThreadCpuNanos();
  volatile uint64_t sink = 0;
  while (platform::ThreadCpuNanos() - start < ns) sink = sink + 1;
}

TEST(FrameStats, ReportsMedianP95AndMaximumOfFramesAndGroups) {
  TFrameStats stats;
  // Frames of 1..20 ms; the world steps take half of each, the rest is untimed.
  for (uint64_t ms = 1; ms <= 20; ++ms) {
    TFrameStats::Groups groups{};
    groups[Group(TFrameGroup::World)] = ms * kMs / 2;
    stats.AddFrame(ms * kMs, groups);
  }
  EXPECT_EQ(stats.Frames(), 20u);
  const std::string report = stats.Report(64u << 20);
  EXPECT_NE(report.find("frame stats: 20 frames"), std::string::npos) << report;
  EXPECT_NE(report.find("frame          median   11.000  p95   20.000  max   20.000 ms"), std::string::npos) << report;
  EXPECT_NE(report.find("world          median    5.500  p95   10.000  max   10.000 ms"), std::string::npos) << report;
  EXPECT_NE(report.find("other          median    5.500  p95   10.000  max   10.000 ms"), std::string::npos)
      << "what no step timed counts as other\n"
      << report;
  EXPECT_NE(report.find("fight          median    0.000  p95    0.000  max    0.000 ms"), std::string::npos) << report;
  EXPECT_NE(report.find("peak resident memory 64.0 MB"), std::string::npos) << report;
}

TEST(FrameStats, EachFrameStepCountsInItsGroup) {
  using shell::TFrameCall;
  const struct {
    TFrameCall Call;
    TFrameGroup Group;
  } cases[] = {
      {TFrameCall::ReceiveQueue, TFrameGroup::Receive}, {TFrameCall::UpdatePersons, TFrameGroup::Actors},
      {TFrameCall::FightFieldDraw, TFrameGroup::Fight}, {TFrameCall::DrawWidgets, TFrameGroup::Windows},
      {TFrameCall::Present, TFrameGroup::Present},      {TFrameCall::DrawScene, TFrameGroup::World},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::FrameGroupOf(c.Call), c.Group) << shell::FrameCallName(c.Call);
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
  const size_t world = report.find("world          median    ");
  ASSERT_NE(world, std::string::npos) << report;
  EXPECT_GE(std::stod(report.substr(world + 25, 8)), 2.0) << report;
  EXPECT_NE(report.find("fight          median    0.000"), std::string::npos) << report;
}

// A measured world frame: the first close only starts the count; a step that
// runs 2 ms of CPU shows in the world group.
TEST_F(MainFormTest, AMeasuredFormClosesEachFrameAndTimesItsSteps) {
  CreateInWorld();
  TFrameStats stats;
  form_->FrameStats = &stats;
  services_.OnRun = [&](shell::TFrameCall call) {
    if (call != shell::TFrameCall::DrawScene) return;
    Burn(2 * kMs);
  };
  for (int i = 0; i < 4; ++i) Frame();
  form_->FrameStats = nullptr;
  EXPECT_EQ(stats.Frames(), 3u) << "the first frame starts the count";
  const std::string report = stats.Report(0);
  const size_t world = report.find("world          median    ");
  ASSERT_NE(world, std::string::npos) << report;
  EXPECT_GE(std::stod(report.substr(world + 25, 8)), 2.0) << report;
}

}  // namespace
}  // namespace shelltest
