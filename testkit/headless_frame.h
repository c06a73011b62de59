#pragma once
// Runs frames of a draw callback through the program's own frame loop on a
// headless display, with a stepped clock, and hands back the back buffer.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "media/frame/frame_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/clock.h"

namespace testkit {

class HeadlessFrame {
 public:
  explicit HeadlessFrame(int32_t width = 800, int32_t height = 600, uint32_t startTick = 0);

  // Runs `frames` frames, each drawing with `draw`; the clock moves one frame
  // interval per frame. Returns the back buffer as the last frame left it.
  const platform::Surface& Run(uint64_t frames, const media::FrameLoop::DrawCallback& draw);
  bool SavePng(const std::filesystem::path& file) const;

  const platform::Surface& BackBuffer() const { return loop_.BackBuffer(); }
  platform::HeadlessDisplay& Display() { return backend_.Headless(); }
  media::FrameLoop& Loop() { return loop_; }
  platform::TestClock& Clock() { return clock_; }

 private:
  platform::TestClock clock_;
  platform::HeadlessBackend backend_;
  media::FrameLoop loop_;
};

}  // namespace testkit
