#include "shell/frame/frame_stats.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/process_stats.h"
#include "shell/frame/main_form.h"

namespace shell {

namespace {

constexpr const char* kGroupNames[kFrameGroups] = {"input", "receive queue", "world",   "actors",
                                                   "fight", "windows",       "present", "other"};

struct CallGroup {
  TFrameCall Call;
  TFrameGroup Group;
};
using C = TFrameCall;
using FrameStatsG = TFrameGroup;
// Steps not named here count as world steps.
constexpr CallGroup kCallGroups[] = {
    {C::SendQueue, FrameStatsG::Receive},
    {C::ReceiveQueue, FrameStatsG::Receive},
    {C::UpdatePersons, FrameStatsG::Actors},
    {C::HoldToWalk, FrameStatsG::Actors},
    {C::KeyboardWalk, FrameStatsG::Actors},
    {C::ClearActorTarget, FrameStatsG::Actors},
    {C::IdleEmotion, FrameStatsG::Actors},
    {C::PlayerTimedEffect, FrameStatsG::Actors},
    {C::PlayerChecks, FrameStatsG::Actors},
    {C::PlayerLight, FrameStatsG::Actors},
    {C::PlayerOverlayStep, FrameStatsG::Actors},
    {C::PlayerPeriodicSteps, FrameStatsG::Actors},
    {C::PlayerStatusOverlay, FrameStatsG::Actors},
    {C::RobotStyleStep, FrameStatsG::Actors},
    {C::SleepingMark, FrameStatsG::Actors},
    {C::MouseArrowPlay, FrameStatsG::Actors},
    {C::FightStillFrame, FrameStatsG::Fight},
    {C::FightFieldUpdate, FrameStatsG::Fight},
    {C::FightFieldStep2, FrameStatsG::Fight},
    {C::FightFieldDraw, FrameStatsG::Fight},
    {C::FightDimming, FrameStatsG::Fight},
    {C::BattleArrowPlay, FrameStatsG::Fight},
    {C::ClearFightTarget, FrameStatsG::Fight},
    {C::ClearPlayerFightFlag, FrameStatsG::Fight},
    {C::StartFightEndTransition, FrameStatsG::Fight},
    {C::TickWidgets, FrameStatsG::Windows},
    {C::DrawWidgets, FrameStatsG::Windows},
    {C::DrawSideWindow, FrameStatsG::Windows},
    {C::CursorUpdate, FrameStatsG::Windows},
    {C::DragItemPass, FrameStatsG::Windows},
    {C::CharacterInfoStep, FrameStatsG::Windows},
    {C::TaskViewRefresh, FrameStatsG::Windows},
    {C::Present, FrameStatsG::Present},
    {C::Flip, FrameStatsG::Present},
};

double Ms(uint64_t ns) { return static_cast<double>(ns) / 1e6; }

// The value below which `share` of the samples lie (nearest rank).
uint64_t Percentile(std::vector<uint64_t> samples, double share) {
  if (samples.empty()) return 0;
  const size_t rank = std::min(samples.size() - 1, static_cast<size_t>(share * static_cast<double>(samples.size())));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
  return samples[rank];
}

std::string Line(const char* name, const std::vector<uint64_t>& samples) {
  const uint64_t max = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
  char text[160];
  std::snprintf(text, sizeof text, "  %-14s median %8.3f  p95 %8.3f  max %8.3f ms\n", name,
                Ms(Percentile(samples, 0.5)), Ms(Percentile(samples, 0.95)), Ms(max));
  return text;
}

}  // namespace

const char* FrameGroupName(TFrameGroup group) { return kGroupNames[static_cast<size_t>(group)]; }

TFrameGroup FrameGroupOf(TFrameCall call) {
  for (const CallGroup& entry : kCallGroups)
    if (entry.Call == call) return entry.Group;
  return TFrameGroup::World;
}

void TFrameStats::Span::Open() {
  if (stats_->depth_++ == 0) start_ = platform::ThreadCpuNanos();
}

void TFrameStats::Span::Close() {
  if (--stats_->depth_ == 0) stats_->Add(group_, platform::ThreadCpuNanos() - start_);
}

void TFrameStats::Add(TFrameGroup group, uint64_t ns) { open_[static_cast<size_t>(group)] += ns; }

void TFrameStats::EndFrame() {
  const uint64_t now = platform::ThreadCpuNanos();
  if (!started_) {
    // The first close only starts the count: what came before is start-up.
    started_ = true;
    lastEnd_ = now;
    open_.fill(0);
    return;
  }
  AddFrame(now - lastEnd_, open_);
  lastEnd_ = now;
  open_.fill(0);
}

void TFrameStats::AddFrame(uint64_t frameNs, const Groups& groupNs) {
  uint64_t timed = 0;
  for (size_t g = 0; g < kFrameGroups; ++g) {
    if (g == static_cast<size_t>(TFrameGroup::Other)) continue;
    groups_[g].push_back(groupNs[g]);
    timed += groupNs[g];
  }
  // What no span timed: the loop, the timer, the steps between the spans.
  const size_t other = static_cast<size_t>(TFrameGroup::Other);
  groups_[other].push_back(groupNs[other] + (frameNs > timed ? frameNs - timed : 0));
  frames_.push_back(std::max(frameNs, timed));
}

std::string TFrameStats::Report(uint64_t peakResidentBytes) const {
  std::string text = "frame stats: " + std::to_string(frames_.size()) + " frames, main thread CPU time\n";
  text += Line("frame", frames_);
  for (size_t g = 0; g < kFrameGroups; ++g) text += Line(kGroupNames[g], groups_[g]);
  char memory[96];
  std::snprintf(memory, sizeof memory, "  peak resident memory %.1f MB\n",
                static_cast<double>(peakResidentBytes) / 1048576.0);
  return text + memory;
}

}  // namespace shell
