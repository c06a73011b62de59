/*
 * Collects the CPU time each frame spends in its groups of steps and reports median, 95th
 * percentile and maximum. Spans add their time to open_ while a frame runs; EndFrame hands those
 * sums to AddFrame, which appends them to the sample lists, and then clears them. The clock is the
 * calling thread's own CPU time, so sleeping does not count, and spans and EndFrame must run on
 * one thread for the differences to mean anything.
 */
#include "shell/frame_stats.h"

#include <algorithm>
#include <cstdio>

#include "platform/process_stats.h"
#include "shell/main_form.h"

namespace shell {

namespace {

// Indexed by the group's numeric value, so the order must follow TFrameGroup.
constexpr const char* kGroupNames[kFrameGroups] = {"input", "receive queue", "world",   "actors",
                                                   "fight", "windows",       "present", "other"};

struct CallGroup {
  TFrameCall Call;
  TFrameGroup Group;
};
using C = TFrameCall;
using G = TFrameGroup;
// Steps not named here count as world steps.
constexpr CallGroup kCallGroups[] = {
    {C::SendQueue, G::Receive},
    {C::ReceiveQueue, G::Receive},
    {C::UpdatePersons, G::Actors},
    {C::HoldToWalk, G::Actors},
    {C::KeyboardWalk, G::Actors},
    {C::ClearActorTarget, G::Actors},
    {C::IdleEmotion, G::Actors},
    {C::PlayerTimedEffect, G::Actors},
    {C::PlayerChecks, G::Actors},
    {C::PlayerLight, G::Actors},
    {C::PlayerOverlayStep, G::Actors},
    {C::PlayerPeriodicSteps, G::Actors},
    {C::PlayerStatusOverlay, G::Actors},
    {C::RobotStyleStep, G::Actors},
    {C::SleepingMark, G::Actors},
    {C::MouseArrowPlay, G::Actors},
    {C::FightStillFrame, G::Fight},
    {C::FightFieldUpdate, G::Fight},
    {C::FightFieldStep2, G::Fight},
    {C::FightFieldDraw, G::Fight},
    {C::FightDimming, G::Fight},
    {C::BattleArrowPlay, G::Fight},
    {C::ClearFightTarget, G::Fight},
    {C::ClearPlayerFightFlag, G::Fight},
    {C::StartFightEndTransition, G::Fight},
    {C::TickWidgets, G::Windows},
    {C::DrawWidgets, G::Windows},
    {C::DrawSideWindow, G::Windows},
    {C::CursorUpdate, G::Windows},
    {C::DragItemPass, G::Windows},
    {C::CharacterInfoStep, G::Windows},
    {C::TaskViewRefresh, G::Windows},
    {C::Present, G::Present},
    {C::Flip, G::Present},
};

double Ms(uint64_t ns) { return static_cast<double>(ns) / 1e6; }

// The value below which `share` of the samples lie (nearest rank).
uint64_t Percentile(std::vector<uint64_t> samples, double share) {
  // The samples come by value because nth_element reorders them; the caller's list keeps its frame
  // order.
  if (samples.empty()) return 0;
  // With 4 samples and share 0.5 the rank is 2, the third smallest. The minimum keeps a share of
  // 1.0 inside the list.
  const size_t rank = std::min(samples.size() - 1, static_cast<size_t>(share * static_cast<double>(samples.size())));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
  return samples[rank];
}

std::string Line(const char* name, const std::vector<uint64_t>& samples) {
  // An empty list has no largest element to read, so it prints as zero.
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
  // Only the outermost span reads the clock. A span opened inside another adds nothing to its own
  // group; its time goes to the outer one, so nothing is counted twice.
  if (stats_->depth_++ == 0) start_ = platform::ThreadCpuNanos();
}

void TFrameStats::Span::Close() {
  // Opens and closes must pair up, innermost first: start_ is set only in the span that took the
  // depth from 0 to 1, and that one has to bring it back.
  if (--stats_->depth_ == 0) stats_->Add(group_, platform::ThreadCpuNanos() - start_);
}

// Adds rather than sets, since a group can have several spans in one frame.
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
  // A frame runs from one close to the next, so time between the spans is included.
  AddFrame(now - lastEnd_, open_);
  lastEnd_ = now;
  open_.fill(0);
}

void TFrameStats::AddFrame(uint64_t frameNs, const Groups& groupNs) {
  uint64_t timed = 0;
  for (size_t g = 0; g < kFrameGroups; ++g) {
    // Other gets its sample after the loop, once the timed sum is known.
    if (g == static_cast<size_t>(TFrameGroup::Other)) continue;
    // A group that did nothing still gets a 0, so each list grows by one sample a frame and quiet
    // frames count in the percentiles.
    groups_[g].push_back(groupNs[g]);
    timed += groupNs[g];
  }
  // What no span timed: the loop, the timer, the steps between the spans.
  const size_t other = static_cast<size_t>(TFrameGroup::Other);
  groups_[other].push_back(groupNs[other] + (frameNs > timed ? frameNs - timed : 0));
  // A frame is never stored as shorter than its timed parts: 10 ms with 12 ms of spans is kept as
  // 12.
  frames_.push_back(std::max(frameNs, timed));
}

std::string TFrameStats::Report(uint64_t peakResidentBytes) const {
  std::string text = "frame stats: " + std::to_string(frames_.size()) + " frames, main thread CPU time\n";
  text += Line("frame", frames_);
  // Each line ranks its own samples, so the group medians need not add up to the frame median.
  for (size_t g = 0; g < kFrameGroups; ++g) text += Line(kGroupNames[g], groups_[g]);
  char memory[96];
  // A megabyte is 1048576 bytes here: 104857600 prints as 100.0.
  std::snprintf(memory, sizeof memory, "  peak resident memory %.1f MB\n",
                static_cast<double>(peakResidentBytes) / 1048576.0);
  return text + memory;
}

}  // namespace shell
