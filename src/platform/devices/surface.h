#pragma once
// The RGB565 back buffer most drawing goes into. Its memory is allocated once
// with room for 1024 x 768 pixels and kept; the drawing size within it is 800 x
// 600, or 1024 x 748 after the screen-size switch. Rows are Width() pixels apart.
#include <cstdint>
#include <span>

#include "platform/system/zeroed_pages.h"

namespace platform {

class Surface {
 public:
  static constexpr int32_t kMaxWidth = 1024;
  static constexpr int32_t kMaxHeight = 768;
  static constexpr size_t kBufferBytes = size_t{kMaxWidth} * kMaxHeight * 2;  // 1,572,864

  // Throws std::invalid_argument for a size outside 1..1024 x 1..768.
  explicit Surface(int32_t width = 800, int32_t height = 600);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Pitch() const { return width_ * 2; }  // bytes
  uint16_t* Pixels() { return pixels_; }
  const uint16_t* Pixels() const { return pixels_; }
  // The drawing area, Width() * Height() pixels.
  std::span<uint16_t> Span() { return {pixels_, static_cast<size_t>(width_) * height_}; }
  std::span<const uint16_t> Span() const { return {pixels_, static_cast<size_t>(width_) * height_}; }
  uint16_t Pixel(int32_t x, int32_t y) const;  // 0 outside

  // Changes the drawing size; false (and nothing changes) outside 1..1024 x 1..768.
  bool Resize(int32_t width, int32_t height);
  void Clear();
  // The drawing area will be written: its pages are made now, at once (a
  // screen's back buffer is written whole from its first frame).
  void Prefault() { memory_.Prefault(static_cast<size_t>(width_) * height_ * 2); }

  static bool IsValidSize(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= kMaxWidth && height <= kMaxHeight;
  }

 private:
  int32_t width_;
  int32_t height_;
  // Touched only where something is drawn: a surface nothing draws into
  // (the still buffer until a transition) costs no memory.
  ZeroedPages memory_;
  uint16_t* pixels_ = nullptr;
};

}  // namespace platform
