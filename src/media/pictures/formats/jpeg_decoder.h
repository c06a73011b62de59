#pragma once
// The JPEG decoder behind the grid pictures: holds one whole JPEG file in memory,
// reads its size once, and decodes any rectangle of it into blue-green-red rows
// or 16-bit RGB565 pixels. Colour (3-channel) and grey (1-channel) pictures are
// read; 4-channel pictures are refused at open.
//
// Decoded rows are kept privately in full-width bands of 64 rows, and the
// decompressor stays open between reads, so a tile near the bottom of a large
// picture costs one pass down to it once, not one pass per tile. A read across
// the picture's whole width keeps no band: its rows are converted as they are
// decoded.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace platform {
class FileSystem;
}

namespace media {

// What the decoder has done since it was opened; tests read it to see that
// rows already decoded are not decoded again.
struct JpegDecodeCounters {
  uint32_t Starts = 0;       // passes begun at the top of the picture
  uint64_t RowsDecoded = 0;  // rows decoded into bands
  uint64_t RowsSkipped = 0;  // rows passed over on the way to a band
};

// Result codes of the region reads: 0 success, negative failure. Codes from
// -1 to -999 are the JPEG library's message codes, negated.
constexpr int32_t kJpegBadRegion = -1001;  // empty rectangle or buffer too small

// One block of a read of several: the pixels from column Left on.
struct TJpegBlock {
  int32_t Left;
  std::span<uint16_t> Pixels;
};

// A target a read of blocks draws its rows onto as well, while they are in
// the cache: picture pixel (x, y) at (x + X, y + Y), rows Pitch bytes apart,
// clipped to Width x Height. A target that is not Usable is left alone.
struct TJpegMirror {
  uint16_t* Pixels = nullptr;
  int32_t Width = 0, Height = 0, Pitch = 0;
  int32_t X = 0, Y = 0;

  bool Usable() const {
    return Pixels && Width > 0 && Height > 0 && Pitch % 2 == 0 && int64_t{Pitch} >= int64_t{Width} * 2;
  }
};

class TIJL_JpgToBmp {
 public:
  TIJL_JpgToBmp();
  ~TIJL_JpgToBmp();
  TIJL_JpgToBmp(const TIJL_JpgToBmp&) = delete;
  TIJL_JpgToBmp& operator=(const TIJL_JpgToBmp&) = delete;

  // Both answer Valid(). A missing file leaves the decoder not valid with no
  // data. A failed open keeps Width, Height and Channels as they were.
  bool OpenFile(const platform::FileSystem& Files, std::string_view Path);
  bool OpenStream(std::span<const uint8_t> Stream);

  // Rect excludes Right and Bottom. Parts of it outside the picture come out as
  // 0. Nothing happens unless valid. A failure of the JPEG data logs ErrorText
  // and leaves the decoder not valid; an empty rectangle or a buffer too small
  // answers kJpegBadRegion and changes nothing.
  //
  // Rows of PaddedRowBytes(width, Channels()) bytes: blue, green, red per pixel
  // for colour pictures, one grey byte per pixel for grey ones.
  int32_t ReadRegionBgr(std::span<uint8_t> Buffer, const TRect& Rect);
  // Width x height values, rows top-down, each pixel through JpegBgrTo565.
  int32_t ReadRegion16(std::span<uint16_t> Destination, const TRect& Rect, int32_t Tint);
  // Result is replaced by width x height values (rows not reached after a
  // failure stay 0); left as it was when the decoder is not valid.
  int32_t ReadRegion16Banded(std::vector<uint16_t>& Result, const TRect& Rect, int32_t Tint);
  // The same pixels written over a block of exactly width x height values,
  // which need not be cleared first: every value is written (0 outside the
  // picture and in rows a failure does not reach). Left as it was when the
  // decoder is not valid or the rectangle or size is wrong.
  int32_t ReadRegion16Block(std::span<uint16_t> Block, const TRect& Rect, int32_t Tint);
  // Blocks side by side in rows Top to Bottom (excluding Bottom), each Width
  // columns from its own Left, read as ReadRegion16Block reads one: the rows
  // are decoded once for all of them. kJpegBadRegion, changing nothing, when
  // any block's rectangle or size is wrong. With Mirror, the picture's pixels
  // of the rows read, from the leftmost block's Left to the rightmost block's
  // right edge, are drawn onto it too (rows a failure does not reach are not).
  int32_t ReadRegion16Blocks(std::span<const TJpegBlock> Blocks, int32_t Top, int32_t Bottom, int32_t Width,
                             int32_t Tint, const TJpegMirror* Mirror = nullptr);

  // The library's text for a result code, then "(", the code, ")".
  static std::string ErrorText(int32_t Code);
  static int32_t PaddedRowBytes(int32_t Width, int32_t Channels);

  uint32_t DataSize() const { return static_cast<uint32_t>(data_.size()); }
  bool Valid() const { return valid_ != 0; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Channels() const { return channels_; }
  const std::string& FileName() const { return fileName_; }
  const JpegDecodeCounters& Counters() const { return counters_; }

 private:
  class Bands;

  bool Open();
  void Release();
  int32_t Fail(int32_t code);
  // Calls batchFn(rectRow, rows, rectColumn, count, bgr, stride) for the rows
  // of the rectangle inside the picture, top to bottom, a batch of rows at a
  // time (stride bytes apart), with the count pixels inside the picture from
  // rectColumn on.
  template <class BatchFn>
  int32_t ForEachBatch(const TRect& rect, BatchFn batchFn);

  std::string fileName_;
  std::vector<uint8_t> data_;
  uint8_t valid_ = 0;
  int32_t width_ = 0, height_ = 0, channels_ = 0;
  std::unique_ptr<Bands> bands_;
  JpegDecodeCounters counters_;
};

// One decoded pixel as RGB565: when any channel is 4 or more the tint is added
// (blue bits 0-7, green 8-15, red 16-23, each sum capped at 255); pixels darker
// than that in every channel come out as 0, the colour key.
uint16_t JpegBgrTo565(uint8_t B, uint8_t G, uint8_t R, int32_t Tint);

}  // namespace media
