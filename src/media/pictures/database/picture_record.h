#pragma once
// The record the picture database keeps for each BMP picture, its pixel block,
// and the seam through which pixel blocks report to the program's memory-in-use
// figure (kept by the game rules, which free scene pictures when it grows).
#include <cstdint>
#include <string>

#include "base/db_link_list.h"

namespace media {

// Receiver of the memory-in-use reports. Operation 0 adds the byte count,
// operation 1 subtracts it.
class MemoryUseTracker {
 public:
  virtual ~MemoryUseTracker() = default;
  virtual void TrackMemoryUse(int32_t Operation, uint32_t Bytes) = 0;
};

constexpr int32_t kMemoryAdd = 0;
constexpr int32_t kMemorySubtract = 1;

// Installs the receiver; nullptr restores the default, which ignores reports.
// The receiver must outlive every pixel block allocated while it is installed.
void SetMemoryUseTracker(MemoryUseTracker* tracker);
void TrackMemoryUse(int32_t Operation, uint32_t Bytes);

// Largest picture side and pixel count any decoder accepts.
constexpr int32_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 24;

// Width x Height 16-bit pixels, rows top-down without padding, followed by 16
// spare bytes. The block reports its Width x Height x 2 + 16 bytes once when it
// is allocated and once when it is released, whichever path does either.
class PixelBlock {
 public:
  PixelBlock() = default;
  // Zero-filled. RangeFault for a side below 1 or beyond the decoder limits.
  PixelBlock(int32_t Width, int32_t Height);
  ~PixelBlock() { reset(); }
  PixelBlock(PixelBlock&& other) noexcept;
  PixelBlock& operator=(PixelBlock&& other) noexcept;
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  uint16_t* get() const { return pixels_; }
  explicit operator bool() const { return pixels_ != nullptr; }
  // The counted size, 0 when empty.
  uint32_t Bytes() const { return bytes_; }
  void reset();

 private:
  uint16_t* pixels_ = nullptr;
  uint32_t bytes_ = 0;
};

uint32_t PixelBlockBytes(int32_t Width, int32_t Height);

// One registered BMP picture. The database never removes a record; freeing a
// picture clears Available and Pixels and keeps the rest.
struct Tqo_BmpMem {
  PixelBlock Pixels;         // empty while the picture has no pixels in memory
  int32_t SurfaceSlot = -1;  // slot in the surface cache, -1 for none
  int32_t Height = 0;
  int32_t Width = 0;
  uint8_t Resident = 0;  // 1: decoded at registration and kept; 0: on demand
  // A resident picture registered from its file's head: decoded from Folder
  // at its first use instead, and kept from then on.
  bool DecodeAtFirstUse = false;
  uint8_t Available = 0;                         // 1 while registered
  std::string Name;                              // as registered, without extension
  base::IntfPtr<base::IDbListIterator> LruLink;  // node in the on-demand list, or empty
  std::string Folder;                            // folder the file is read again from; empty: the archives
  int32_t Tint = 0;                              // added at decode: blue low byte, then green, then red
  // Counts the database's changes of Pixels (decode, reload, release), so a
  // reader that found something out about them can tell when to look again.
  uint32_t PixelChanges = 0;
};

}  // namespace media
