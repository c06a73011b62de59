/*
 * Draws frames under a private test clock and saves the result: Run keeps that clock in use until
 * it returns, and SavePng writes whatever the back buffer then holds.
 */
#include "testkit/headless_frame.h"

#include "media/pictures/formats/png_writer.h"

namespace testkit {

// loop_ takes its display from backend_, so backend_ must stay declared before it.
HeadlessFrame::HeadlessFrame(int32_t width, int32_t height, uint32_t startTick)
    : clock_(startTick), backend_(width, height), loop_(backend_.MainDisplay(), width, height) {}

const platform::Surface& HeadlessFrame::Run(uint64_t frames, const media::FrameLoop::DrawCallback& draw) {
  platform::ScopedClock useClock(clock_);
  loop_.SetDrawCallback(draw);
  loop_.RunStepped(frames);
  return loop_.BackBuffer();
}

bool HeadlessFrame::SavePng(const std::filesystem::path& file) const {
  const platform::Surface& frame = loop_.BackBuffer();
  return media::WritePng565(file, frame.Pixels(), frame.Width(), frame.Height(), frame.Pitch());
}

}  // namespace testkit
