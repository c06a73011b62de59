/*
 * Charges the main thread's CPU time to rows of a group and a part, frame by frame, and turns the
 * samples into a text report. Only the outermost span reads the clock; the drawing callbacks share
 * its mark and cut its time where a drawing stretch begins or ends. The pieces gather in open
 * counters until EndFrame passes them to AddFrame and zeroes them. AddFrame appends one sample to
 * each row, so the same index means the same frame in every vector, which Report relies on.
 * Nothing here locks, so spans, callbacks and frame calls belong on one thread.
 */
#include "shell/frame/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/system/process_stats.h"
#include "shell/frame/main_form.h"

namespace shell {

namespace {

// Indexed by the value of TFrameGroup, so the order must follow the enum. A group added without a
// name would leave a null pointer here, which Report would turn into a string.
constexpr const char* kGroupNames[kFrameGroups] = {"input", "receive queue", "world",   "actors",
                                                   "fight", "windows",       "present", "other"};

using C = TFrameCall;
using FrameStatsG = TFrameGroup;
constexpr TFramePart kFrameStatsDraws = TFramePart::Drawing;
struct FrameStatsCallRow {
  TFrameCall Call;
  // An entry that gives only a group keeps TFrameRow's default part, Logic.
  TFrameRow Row;
};
// Steps not named here count as world logic.
constexpr FrameStatsCallRow kFrameStatsCallRows[] = {
    {C::SendQueue, {FrameStatsG::Receive}},
    {C::ReceiveQueue, {FrameStatsG::Receive}},
    {C::ClearBackBuffer, {FrameStatsG::World, kFrameStatsDraws}},
    {C::DrawLoadingProgress, {FrameStatsG::World, kFrameStatsDraws}},
    {C::DrawGround, {FrameStatsG::World, kFrameStatsDraws}},
    {C::DrawWebStrip, {FrameStatsG::World, kFrameStatsDraws}},
    {C::Transition, {FrameStatsG::World, kFrameStatsDraws}},
    {C::RestoreStillBuffer, {FrameStatsG::World, kFrameStatsDraws}},
    {C::ZoomStill, {FrameStatsG::World, kFrameStatsDraws}},
    {C::CopyBufToStillBuf, {FrameStatsG::World, kFrameStatsDraws}},
    {C::DrawBackground, {FrameStatsG::World, kFrameStatsDraws}},
    {C::DrawDoors, {FrameStatsG::World, kFrameStatsDraws}},
    {C::EventSceneDraw, {FrameStatsG::World, kFrameStatsDraws}},
    {C::DrawClouds, {FrameStatsG::World, kFrameStatsDraws}},
    {C::DrawWeather, {FrameStatsG::World, kFrameStatsDraws}},
    {C::EventLights, {FrameStatsG::World, kFrameStatsDraws}},
    {C::EffectLightsStep, {FrameStatsG::World, kFrameStatsDraws}},
    {C::WaymarkPaint, {FrameStatsG::World, kFrameStatsDraws}},
    {C::MiniGameDraw, {FrameStatsG::World, kFrameStatsDraws}},
    {C::GuideBookOverlay, {FrameStatsG::World, kFrameStatsDraws}},
    {C::FurnitureDraw, {FrameStatsG::World, kFrameStatsDraws}},
    {C::TalkCaption, {FrameStatsG::World, kFrameStatsDraws}},
    {C::AboutTest, {FrameStatsG::World, kFrameStatsDraws}},
    {C::GroundItemsDraw, {FrameStatsG::World, kFrameStatsDraws}},
    {C::RoleIntroPage, {FrameStatsG::Windows, kFrameStatsDraws}},
    {C::HeartIndicator, {FrameStatsG::World, kFrameStatsDraws}},
    {C::CutSceneDraw, {FrameStatsG::World, kFrameStatsDraws}},
    {C::UpdatePersons, {FrameStatsG::Actors}},
    {C::BuildSceneList, {FrameStatsG::Actors}},
    {C::HoldToWalk, {FrameStatsG::Actors}},
    {C::KeyboardWalk, {FrameStatsG::Actors}},
    {C::ClearActorTarget, {FrameStatsG::Actors}},
    {C::IdleEmotion, {FrameStatsG::Actors}},
    {C::PlayerTimedEffect, {FrameStatsG::Actors}},
    {C::PlayerChecks, {FrameStatsG::Actors}},
    {C::PlayerPeriodicSteps, {FrameStatsG::Actors}},
    {C::RobotStyleStep, {FrameStatsG::Actors}},
    {C::DrawScene, {FrameStatsG::Actors, kFrameStatsDraws}},
    {C::PlayerOverlayStep, {FrameStatsG::Actors, kFrameStatsDraws}},
    {C::SceneOverlay, {FrameStatsG::Actors, kFrameStatsDraws}},
    {C::PlayerStatusOverlay, {FrameStatsG::Actors, kFrameStatsDraws}},
    {C::PlayerLight, {FrameStatsG::Actors, kFrameStatsDraws}},
    {C::SleepingMark, {FrameStatsG::Actors, kFrameStatsDraws}},
    {C::MouseArrowPlay, {FrameStatsG::Actors, kFrameStatsDraws}},
    {C::FightFieldUpdate, {FrameStatsG::Fight}},
    {C::FightFieldStep2, {FrameStatsG::Fight}},
    {C::ClearFightTarget, {FrameStatsG::Fight}},
    {C::ClearPlayerFightFlag, {FrameStatsG::Fight}},
    {C::StartFightEndTransition, {FrameStatsG::Fight}},
    {C::FightStillFrame, {FrameStatsG::Fight, kFrameStatsDraws}},
    {C::FightFieldDraw, {FrameStatsG::Fight, kFrameStatsDraws}},
    {C::FightDimming, {FrameStatsG::Fight, kFrameStatsDraws}},
    {C::BattleArrowPlay, {FrameStatsG::Fight, kFrameStatsDraws}},
    {C::TickWidgets, {FrameStatsG::Windows}},
    {C::HideMiniMaps, {FrameStatsG::Windows}},
    {C::MiniMapRules, {FrameStatsG::Windows}},
    {C::FightMiniMaps, {FrameStatsG::Windows}},
    {C::RefreshSmallMaps, {FrameStatsG::Windows}},
    {C::RefreshMapFrames, {FrameStatsG::Windows}},
    {C::TaskViewRefresh, {FrameStatsG::Windows}},
    {C::DrawWidgets, {FrameStatsG::Windows, kFrameStatsDraws}},
    {C::DrawSideWindow, {FrameStatsG::Windows, kFrameStatsDraws}},
    {C::CursorUpdate, {FrameStatsG::Windows, kFrameStatsDraws}},
    {C::DragItemPass, {FrameStatsG::Windows, kFrameStatsDraws}},
    {C::Present, {FrameStatsG::Present}},
    {C::Flip, {FrameStatsG::Present}},
};

// The groups whose report shows logic and drawing apart.
bool FrameStatsSplits(size_t group) {
  const auto g = static_cast<TFrameGroup>(group);
  // A group left out here still has its drawing time reported: Report adds both parts into one
  // line.
  return g == TFrameGroup::World || g == TFrameGroup::Actors || g == TFrameGroup::Fight || g == TFrameGroup::Windows;
}

double Ms(uint64_t ns) { return static_cast<double>(ns) / 1e6; }

// The value below which `share` of the samples lie (nearest rank).
uint64_t Percentile(std::vector<uint64_t> samples, double share) {
  // A run without recorded frames reports zeros; past this check, size() - 1 cannot wrap.
  if (samples.empty()) return 0;
  // The product is cut to a whole index: 4 samples at 0.5 give index 2, the third smallest, and 10
  // at 0.95 give index 9. The min keeps a share of 1.0 inside the vector.
  const size_t rank = std::min(samples.size() - 1, static_cast<size_t>(share * static_cast<double>(samples.size())));
  // This reorders the samples, which is why they are taken by value: the caller's vector must stay
  // in frame order.
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
  return samples[rank];
}

std::string Line(const std::string& name, const std::vector<uint64_t>& samples) {
  const uint64_t max = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
  char text[160];
  // The width pads short names to 16 characters but does not cut longer ones, which would push the
  // columns out of line.
  std::snprintf(text, sizeof text, "  %-16s median %8.3f  p95 %8.3f  max %8.3f ms\n", name.c_str(),
                Ms(Percentile(samples, 0.5)), Ms(Percentile(samples, 0.95)), Ms(max));
  return text;
}

}  // namespace

const char* FrameGroupName(TFrameGroup group) { return kGroupNames[static_cast<size_t>(group)]; }

TFrameRow FrameRowOf(TFrameCall call) {
  // The first matching entry wins, so a second entry for the same call would have no effect.
  for (const FrameStatsCallRow& entry : kFrameStatsCallRows)
    if (entry.Call == call) return entry.Row;
  return {TFrameGroup::World, TFramePart::Logic};
}

void TFrameStats::Span::Open() {
  TFrameStats& s = *stats_;
  // A nested span only raises the depth and its own row is ignored: a Fight span inside a World
  // span adds to World.
  if (s.depth_++ != 0) return;
  s.openRow_ = row_;
  s.drawDepth_ = 0;
  s.drawingMoved_ = false;
  s.outerWatch_ = media::DrawingPartWatch;
  media::DrawingPartWatch = &s;
  // Read last, so that the set-up above is not charged to the span.
  s.mark_ = platform::ThreadCpuNanos();
}

void TFrameStats::Span::Close() {
  TFrameStats& s = *stats_;
  if (--s.depth_ != 0) return;
  // Uses openRow_, not the span's row_, because a drawing stretch may have changed the part. If
  // one is still open here, the remaining time counts as drawing.
  s.Add(s.openRow_, platform::ThreadCpuNanos() - s.mark_);
  media::DrawingPartWatch = s.outerWatch_;
}

void TFrameStats::DrawingBegins() {
  // The order of the tests matters: inside a span the stretch is counted even when the row already
  // draws, so that DrawingEnds stays balanced, but only the outermost stretch of a logic row moves
  // the time.
  if (depth_ == 0 || drawDepth_++ != 0 || openRow_.Part != TFramePart::Logic) return;
  const uint64_t now = platform::ThreadCpuNanos();
  Add(openRow_, now - mark_);
  mark_ = now;
  openRow_.Part = TFramePart::Drawing;
  drawingMoved_ = true;
}

void TFrameStats::DrawingEnds() {
  // An end without a counted begin, such as one for a stretch begun before the span, is ignored.
  // With a logic span opened at 100, drawing from 130 to 170 and a close at 200, logic gets 60 and
  // drawing 40.
  if (depth_ == 0 || drawDepth_ == 0 || --drawDepth_ != 0 || !drawingMoved_) return;
  const uint64_t now = platform::ThreadCpuNanos();
  Add(openRow_, now - mark_);
  mark_ = now;
  openRow_.Part = TFramePart::Logic;
  drawingMoved_ = false;
}

void TFrameStats::Add(TFrameRow row, uint64_t ns) {
  open_[Index(row.Group, row.Part)] += ns;
  // The flag is read when time is added, not when the span opened. Time added between frames is
  // also summed here because the handler's own clock difference does not cover it.
  if (!inFrame_) outside_ += ns;
}

void TFrameStats::StartFrame() {
  // The open counters and outside_ are left alone: they hold the input timed since the last close,
  // which belongs to this frame.
  inFrame_ = true;
  handlerStart_ = platform::ThreadCpuNanos();
}

void TFrameStats::EndFrame() {
  // One reading both ends this frame and starts the next, so no time falls between them. A handler
  // run from 1000 to 5000 with 300 timed outside makes a frame of 4300.
  const uint64_t now = platform::ThreadCpuNanos();
  // Without a StartFrame the frame runs from the last close.
  const uint64_t frame = inFrame_ ? now - handlerStart_ + outside_ : now - lastEnd_;
  // What came before the first close is start-up.
  if (std::exchange(started_, true)) AddFrame(frame, open_);
  // The reset also runs on the first close, so start-up time is dropped and not carried into the
  // first recorded frame.
  inFrame_ = false;
  lastEnd_ = now;
  outside_ = 0;
  open_.fill(0);
}

void TFrameStats::AddFrame(uint64_t frameNs, const Groups& groupNs) {
  uint64_t timed = 0;
  const size_t other = Index(TFrameGroup::Other, TFramePart::Logic);
  for (size_t i = 0; i < groupNs.size(); ++i) {
    if (i == other) continue;
    groups_[i].push_back(groupNs[i]);
    timed += groupNs[i];
  }
  // What no span timed: the frame handler's own work, the steps between the spans.
  groups_[other].push_back(groupNs[other] + (frameNs > timed ? frameNs - timed : 0));
  // The spans can exceed the frame, as when one opened before StartFrame closes inside the
  // handler; the larger figure is kept.
  frames_.push_back(std::max(frameNs, timed));
}

std::string TFrameStats::Report(uint64_t peakResidentBytes) const {
  std::string text = "frame stats: " + std::to_string(frames_.size()) + " frames, main thread CPU time\n";
  text += Line("frame", frames_);
  for (size_t g = 0; g < kFrameGroups; ++g) {
    const auto group = static_cast<TFrameGroup>(g);
    const std::vector<uint64_t>& logic = groups_[Index(group, TFramePart::Logic)];
    const std::vector<uint64_t>& drawing = groups_[Index(group, TFramePart::Drawing)];
    if (FrameStatsSplits(g)) {
      text += Line(std::string(kGroupNames[g]) + " logic", logic);
      text += Line(std::string(kGroupNames[g]) + " drawing", drawing);
      continue;
    }
    std::vector<uint64_t> both = logic;
    // The parts are added frame by frame before the percentiles are taken, since the median of a
    // sum is not the sum of the medians.
    for (size_t i = 0; i < both.size() && i < drawing.size(); ++i) both[i] += drawing[i];
    text += Line(kGroupNames[g], both);
  }
  char memory[96];
  std::snprintf(memory, sizeof memory, "  peak resident memory %.1f MB\n",
                static_cast<double>(peakResidentBytes) / 1048576.0);
  return text + memory;
}

}  // namespace shell
