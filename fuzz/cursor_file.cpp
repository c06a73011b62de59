// Animated pointer files from untrusted bytes: the RIFF form, its tables and
// every icon image, and a lone icon file.
#include <cstdint>
#include <span>

#include "widgets/pointer/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (const auto shape = widgets::DecodeCursorFile(file)) {
    // Every step names a frame and every frame holds its pixels.
    for (const platform::PointerStep& step : shape->Steps)
      if (step.Frame < 0 || static_cast<size_t>(step.Frame) >= shape->Frames.size()) __builtin_trap();
    for (const platform::PointerFrame& frame : shape->Frames)
      if (frame.Pixels.size() != static_cast<size_t>(frame.Width) * static_cast<size_t>(frame.Height)) __builtin_trap();
  }
  widgets::DecodeIconImage(file);
  return 0;
}
