/*
 * Allocates zeroed pixel blocks, frees them and reports both to an optional tracker. A block
 * subtracts the byte count it added, and a move hands over memory and count without a report.
 */
#include "media/pictures/database/picture_record.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

#include "base/fault.h"

namespace media {

namespace {

// The loading thread and the main thread both allocate pictures at start-up.
std::atomic<MemoryUseTracker*> g_tracker{nullptr};

}  // namespace

// Null stops the reports. Blocks allocated before a tracker is set still report their release to
// it.
void SetMemoryUseTracker(MemoryUseTracker* tracker) { g_tracker.store(tracker); }

void TrackMemoryUse(int32_t Operation, uint32_t Bytes) {
  if (MemoryUseTracker* tracker = g_tracker.load()) tracker->TrackMemoryUse(Operation, Bytes);
}

// Two bytes per pixel plus 16 extra: 10 by 4 gives 96. The 64-bit product cannot wrap before the
// limit check.
uint32_t PixelBlockBytes(int32_t Width, int32_t Height) {
  if (Width < 1 || Height < 1 || Width > kMaxPictureSide || Height > kMaxPictureSide ||
      int64_t{Width} * Height > kMaxPicturePixels)
    throw RangeFault("picture size out of range");
  return static_cast<uint32_t>(Width) * static_cast<uint32_t>(Height) * 2u + 16u;
}

PixelBlock::PixelBlock(int32_t Width, int32_t Height) {
  const uint32_t bytes = PixelBlockBytes(Width, Height);
  // calloc skips its own clearing pass where the memory is fresh.
  pixels_ = static_cast<uint16_t*>(std::calloc(bytes / 2, sizeof(uint16_t)));
  // Thrown before the count is stored, so a failed allocation is never reported.
  if (!pixels_) throw std::bad_alloc();
  bytes_ = bytes;
  TrackMemoryUse(kMemoryAdd, bytes_);
}

PixelBlock::PixelBlock(PixelBlock&& other) noexcept
    : pixels_(std::exchange(other.pixels_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

PixelBlock& PixelBlock::operator=(PixelBlock&& other) noexcept {
  // Without this check a self-move would free its own pixels.
  if (this != &other) {
    reset();
    pixels_ = std::exchange(other.pixels_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

// An empty or moved-from block returns early, so nothing is subtracted twice.
void PixelBlock::reset() {
  if (!pixels_) return;
  std::free(pixels_);
  pixels_ = nullptr;
  TrackMemoryUse(kMemorySubtract, std::exchange(bytes_, 0));
}

}  // namespace media
