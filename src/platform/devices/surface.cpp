#include "platform/devices/surface.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Surface::Surface(int32_t width, int32_t height) : width_(width), height_(height) {
  if (!IsValidSize(width, height)) throw std::invalid_argument("back buffer size out of range");
  // Small pages: an 800 x 600 screen writes 0.9 MB of its room, where a
  // large page would hold 2 MB for it.
  memory_ = ZeroedPages(kBufferBytes, ZeroedPages::TUse::Sparse);
  pixels_ = reinterpret_cast<uint16_t*>(memory_.Data());
}

uint16_t Surface::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

bool Surface::Resize(int32_t width, int32_t height) {
  if (!IsValidSize(width, height)) return false;
  width_ = width;
  height_ = height;
  return true;
}

void Surface::Clear() { std::fill(Span().begin(), Span().end(), uint16_t{0}); }

}  // namespace platform
