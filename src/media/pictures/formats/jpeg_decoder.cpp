#include "media/pictures/formats/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "media/pictures/database/held_pictures.h"
#include "media/raster/row_kernels.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace media {

namespace {

constexpr int32_t kBandRows = 64;
// Enough full-width bands for the visible tile rows of a large background.
constexpr size_t kBandCacheBytes = size_t{24} << 20;
// The library's own working memory (a progressive picture buffers all of its
// coefficients); beyond it the picture fails instead of exhausting memory.
constexpr long kLibraryMemory = 256L << 20;
constexpr int32_t kMaxJpegSide = 32768;
constexpr int64_t kMaxJpegPixels = int64_t{1} << 28;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1); }
// Warnings about damaged data: the library goes on and fills what is missing.
void OnMessage(j_common_ptr, int) {}
void OnOutput(j_common_ptr) {}

// Runs library calls; a library error returns here as its negated message
// code. The calls in fn must leave no C++ object with a destructor between
// here and the library.
template <class Fn>
int32_t Guarded(ErrorManager& err, Fn&& fn) {
  if (setjmp(err.jump)) {
    const int code = err.pub.msg_code;
    return code > 0 && code < 1000 ? -code : -999;
  }
  fn();
  return 0;
}

struct Decompressor {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  bool created = false;
  bool started = false;  // a pass has begun: the next one needs a fresh decompressor

  Decompressor() {
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    err.pub.output_message = OnOutput;
  }
  ~Decompressor() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  int32_t ReadHeader(std::span<const uint8_t> data) {
    return Guarded(err, [&] {
      created = true;  // destroying a half-created decompressor is safe
      jpeg_create_decompress(&cinfo);
      cinfo.mem->max_memory_to_use = kLibraryMemory;
      jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
      jpeg_read_header(&cinfo, TRUE);
    });
  }
};

bool Readable(const jpeg_decompress_struct& c) {
  const bool colour = c.num_components == 3 && (c.jpeg_color_space == JCS_YCbCr || c.jpeg_color_space == JCS_RGB);
  const bool grey = c.num_components == 1 && c.jpeg_color_space == JCS_GRAYSCALE;
  return (colour || grey) && c.image_width <= kMaxJpegSide && c.image_height <= kMaxJpegSide &&
         int64_t{c.image_width} * c.image_height <= kMaxJpegPixels;
}

// The rectangle's size; false when it is empty or larger than any picture.
bool RegionSize(const TRect& r, int64_t& w, int64_t& h) {
  w = int64_t{r.Right} - r.Left;
  h = int64_t{r.Bottom} - r.Top;
  return w > 0 && h > 0 && w <= kMaxJpegSide && h <= kMaxJpegSide;
}

uint16_t Pack565(uint32_t b, uint32_t g, uint32_t r) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }

// JpegBgrTo565 over a row. Without a tint the dark pixels need no test: every
// channel below 4 packs to 0 by itself.
void ConvertRow(void (*pack)(const uint8_t*, uint16_t*, int64_t), const uint8_t* bgr, uint16_t* out, int32_t count,
                int32_t tint) {
  if ((tint & 0xFFFFFF) == 0) {
    pack(bgr, out, count);
    return;
  }
  for (int32_t i = 0; i < count; ++i, bgr += 3) out[i] = JpegBgrTo565(bgr[0], bgr[1], bgr[2], tint);
}

// A block row of the grid's 64 pixels is copied inline, not through a call.
inline void CopyPixels(uint16_t* d, const uint16_t* s, int64_t n) {
  constexpr int64_t kTileRow = 64;
  if (n == kTileRow)
    std::memcpy(d, s, kTileRow * 2);
  else
    std::memcpy(d, s, size_t(n) * 2);
}

}  // namespace

// Full-width bands of kBandRows decoded rows, three bytes (blue, green, red)
// per pixel, least recently used dropped first, and the decompressor left open
// where the last band ended so that the band below follows without a restart.
class TIJL_JpgToBmp::Bands {
 public:
  // `opened` has read the header: the first pass starts on it.
  Bands(std::span<const uint8_t> data, int32_t width, int32_t height, JpegDecodeCounters& counters,
        std::unique_ptr<Decompressor> opened)
      : data_(data), width_(width), height_(height), counters_(counters), live_(std::move(opened)) {}
  ~Bands() { NoteHeldPictures(THeldPictures::JpegRows, -int64_t(bytes_)); }
  Bands(const Bands&) = delete;
  Bands& operator=(const Bands&) = delete;

  // Hands the rows of band `index` to onRows(first row, count, rows) top to
  // bottom, from the cache or batch by batch as they are decoded, while they
  // are still in the processor's cache. A band decoded with `keep` is cached;
  // otherwise its rows pass through a small buffer and are decoded again if
  // asked for again. Answers 0 or the library's code.
  template <class OnRows>
  int32_t Visit(int32_t index, bool keep, OnRows onRows) {
    const int32_t first = index * kBandRows;
    for (Band& b : cache_)
      if (b.index == index) {
        b.lastUse = ++clock_;
        onRows(first, b.rows, b.bgr.get());
        return 0;
      }
    const int32_t rows = std::min(kBandRows, height_ - first);
    const size_t stride = size_t(width_) * 3;
    if (!keep) {
      if (!batch_) batch_ = std::make_unique<uint8_t[]>(size_t(kBatchRows) * stride);
      return Decode(first, rows, batch_.get(), kBatchRows, onRows);
    }
    const size_t size = size_t(rows) * stride;
    Band band{index, rows, ++clock_, TakeBuffer(size), size};
    if (const int32_t code = Decode(first, rows, band.bgr.get(), rows, onRows); code != 0) return code;
    bytes_ += band.size;
    NoteHeldPictures(THeldPictures::JpegRows, int64_t(band.size));
    cache_.push_back(std::move(band));
    Evict();
    return 0;
  }

 private:
  // Rows a pass without caching decodes at a time: its buffer stays small.
  static constexpr int32_t kBatchRows = 16;

  struct Band {
    int32_t index;
    int32_t rows;
    uint64_t lastUse;
    std::unique_ptr<uint8_t[]> bgr;
    size_t size;
  };

  int32_t Restart() {
    int32_t code = 0;
    if (!live_ || live_->started) {
      live_ = std::make_unique<Decompressor>();
      code = live_->ReadHeader(data_);
    }
    if (code == 0) {
      jpeg_decompress_struct& c = live_->cinfo;
      live_->started = true;
      code = Guarded(live_->err, [&] {
        c.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&c);
      });
    }
    ++counters_.Starts;
    return code;
  }

  // Decodes rows first .. first + rows into buffer, which holds bufferRows
  // rows: all of them (the band's own buffer) or one batch at a time.
  template <class OnRows>
  int32_t Decode(int32_t first, int32_t rows, uint8_t* buffer, int32_t bufferRows, OnRows onRows) {
    const JDIMENSION top = JDIMENSION(first), bottom = top + JDIMENSION(rows);
    if (!live_ || !live_->started || live_->cinfo.output_scanline > top) {
      if (const int32_t code = Restart(); code != 0) {
        live_.reset();
        return code;
      }
    }
    jpeg_decompress_struct& c = live_->cinfo;
    const size_t stride = size_t(width_) * 3;
    int32_t code = 0;
    if (c.output_scanline < top)
      code = Guarded(live_->err, [&] { counters_.RowsSkipped += jpeg_skip_scanlines(&c, top - c.output_scanline); });
    const bool whole = bufferRows >= rows;
    while (code == 0 && c.output_scanline < bottom) {
      const JDIMENSION done = c.output_scanline - top;
      const JDIMENSION ask = std::min<JDIMENSION>(bottom - c.output_scanline, JDIMENSION(bufferRows));
      uint8_t* base = whole ? buffer + done * stride : buffer;
      JSAMPROW pointers[kBandRows];
      for (JDIMENSION i = 0; i < ask; ++i) pointers[i] = base + i * stride;
      JDIMENSION n = 0;
      code = Guarded(live_->err, [&] { n = jpeg_read_scanlines(&c, pointers, ask); });
      if (code != 0 || n == 0) break;  // no rows cannot happen with data in memory
      counters_.RowsDecoded += n;
      onRows(first + int32_t(done), int32_t(n), base);
    }
    if (code != 0 || c.output_scanline < bottom) {
      live_.reset();
      return code != 0 ? code : -999;
    }
    return 0;
  }

  // The last evicted band's buffer serves the next band of the same size, so
  // that a pass down a large picture does not map fresh memory for every band.
  std::unique_ptr<uint8_t[]> TakeBuffer(size_t size) {
    if (spare_ && spareSize_ == size) return std::move(spare_);
    return std::unique_ptr<uint8_t[]>(new uint8_t[size]);
  }

  void Evict() {
    while (bytes_ > kBandCacheBytes && cache_.size() > 1) {
      auto oldest = std::min_element(cache_.begin(), cache_.end() - 1,
                                     [](const Band& a, const Band& b) { return a.lastUse < b.lastUse; });
      bytes_ -= oldest->size;
      NoteHeldPictures(THeldPictures::JpegRows, -int64_t(oldest->size));
      spare_ = std::move(oldest->bgr);
      spareSize_ = oldest->size;
      cache_.erase(oldest);
    }
  }

  std::span<const uint8_t> data_;
  int32_t width_, height_;
  JpegDecodeCounters& counters_;
  std::unique_ptr<Decompressor> live_;
  std::vector<Band> cache_;
  std::unique_ptr<uint8_t[]> spare_;
  std::unique_ptr<uint8_t[]> batch_;
  size_t spareSize_ = 0;
  uint64_t clock_ = 0;
  size_t bytes_ = 0;
};

TIJL_JpgToBmp::TIJL_JpgToBmp() = default;
TIJL_JpgToBmp::~TIJL_JpgToBmp() = default;

void TIJL_JpgToBmp::Release() {
  bands_.reset();
  valid_ = 0;
}

bool TIJL_JpgToBmp::OpenFile(const platform::FileSystem& Files, std::string_view Path) {
  Release();
  fileName_ = std::string(Path);
  std::optional<std::vector<uint8_t>> bytes = Files.ReadAll(Path);
  data_ = bytes ? std::move(*bytes) : std::vector<uint8_t>{};
  return Open();
}

bool TIJL_JpgToBmp::OpenStream(std::span<const uint8_t> Stream) {
  Release();
  fileName_.clear();
  data_.assign(Stream.begin(), Stream.end());
  return Open();
}

bool TIJL_JpgToBmp::Open() {
  if (data_.empty()) return false;
  auto d = std::make_unique<Decompressor>();
  if (d->ReadHeader(data_) != 0 || !Readable(d->cinfo)) return false;
  width_ = int32_t(d->cinfo.image_width);
  height_ = int32_t(d->cinfo.image_height);
  channels_ = d->cinfo.num_components;
  counters_ = {};
  bands_ = std::make_unique<Bands>(data_, width_, height_, counters_, std::move(d));
  valid_ = 1;
  return true;
}

int32_t TIJL_JpgToBmp::Fail(int32_t code) {
  platform::LogError(ErrorText(code));
  Release();
  return code;
}

template <class BatchFn>
int32_t TIJL_JpgToBmp::ForEachBatch(const TRect& rect, BatchFn batchFn) {
  const int32_t x0 = std::max(rect.Left, 0), x1 = std::min(rect.Right, width_);
  const int32_t y0 = std::max(rect.Top, 0), y1 = std::min(rect.Bottom, height_);
  // A read across the whole width leaves nothing of its rows to ask for later.
  const bool keep = x0 > 0 || x1 < width_;
  const size_t stride = size_t(width_) * 3;
  for (int32_t y = y0; y < y1 && x0 < x1;) {
    const int32_t index = y / kBandRows;
    const int32_t end = std::min(y1, (index + 1) * kBandRows);
    const int32_t code = bands_->Visit(index, keep, [&](int32_t first, int32_t count, const uint8_t* rows) {
      const int32_t from = std::max(first, y), to = std::min(first + count, end);
      if (from < to)
        batchFn(from - rect.Top, to - from, x0 - rect.Left, x1 - x0,
                rows + size_t(from - first) * stride + size_t(x0) * 3, stride);
    });
    if (code != 0) return Fail(code);
    y = end;
  }
  return 0;
}

int32_t TIJL_JpgToBmp::ReadRegionBgr(std::span<uint8_t> Buffer, const TRect& Rect) {
  if (!valid_) return 0;
  int64_t w, h;
  if (!RegionSize(Rect, w, h)) return kJpegBadRegion;
  const size_t padded = size_t(PaddedRowBytes(int32_t(w), channels_));
  if (Buffer.size() < padded * size_t(h)) return kJpegBadRegion;
  std::fill_n(Buffer.begin(), padded * size_t(h), uint8_t{0});
  const bool grey = channels_ == 1;
  return ForEachBatch(Rect,
                      [&](int32_t row, int32_t rows, int32_t col, int32_t count, const uint8_t* bgr, size_t stride) {
                        for (int32_t j = 0; j < rows; ++j, bgr += stride) {
                          uint8_t* dst = Buffer.data() + size_t(row + j) * padded + size_t(col) * channels_;
                          if (!grey) {
                            std::memcpy(dst, bgr, size_t(count) * 3);
                            continue;
                          }
                          for (int32_t i = 0; i < count; ++i) dst[i] = bgr[size_t(i) * 3];
                        }
                      });
}

int32_t TIJL_JpgToBmp::ReadRegion16(std::span<uint16_t> Destination, const TRect& Rect, int32_t Tint) {
  if (!valid_) return 0;
  int64_t w, h;
  if (!RegionSize(Rect, w, h) || Destination.size() < size_t(w * h)) return kJpegBadRegion;
  // Decoded apart first: a failure leaves the destination untouched.
  std::vector<uint16_t> work;
  const int32_t code = ReadRegion16Banded(work, Rect, Tint);
  if (code == 0) std::copy(work.begin(), work.end(), Destination.begin());
  return code;
}

int32_t TIJL_JpgToBmp::ReadRegion16Banded(std::vector<uint16_t>& Result, const TRect& Rect, int32_t Tint) {
  if (!valid_) return 0;
  int64_t w, h;
  if (!RegionSize(Rect, w, h)) return kJpegBadRegion;
  Result.resize(size_t(w * h));
  return ReadRegion16Block(Result, Rect, Tint);
}

int32_t TIJL_JpgToBmp::ReadRegion16Block(std::span<uint16_t> Block, const TRect& Rect, int32_t Tint) {
  if (!valid_) return 0;
  int64_t w, h;
  if (!RegionSize(Rect, w, h)) return kJpegBadRegion;
  const TJpegBlock block{Rect.Left, Block};
  return ReadRegion16Blocks({&block, 1}, Rect.Top, Rect.Bottom, int32_t(w), Tint);
}

int32_t TIJL_JpgToBmp::ReadRegion16Blocks(std::span<const TJpegBlock> Blocks, int32_t Top, int32_t Bottom,
                                          int32_t Width, int32_t Tint, const TJpegMirror* Mirror) {
  if (!valid_ || Blocks.empty()) return 0;
  int64_t left = INT64_MAX, right = INT64_MIN, w = 0, h = 0;
  for (const TJpegBlock& b : Blocks) {
    const TRect rect{b.Left, Top, int32_t(std::min<int64_t>(int64_t{b.Left} + Width, INT32_MAX)), Bottom};
    if (!RegionSize(rect, w, h) || w != Width || b.Pixels.size() != size_t(w * h)) return kJpegBadRegion;
    left = std::min<int64_t>(left, b.Left);
    right = std::max<int64_t>(right, rect.Right);
  }
  const TRect all{int32_t(left), Top, int32_t(right), Bottom};
  // Rows outside the picture are cleared here, columns outside it row by row
  // below: every value is written, and nothing twice.
  const bool across = left < width_ && right > 0;
  const int64_t y0 = across ? std::clamp<int64_t>(-int64_t{Top}, 0, h) : h;
  const int64_t y1 = across ? std::clamp<int64_t>(int64_t{height_} - Top, y0, h) : h;
  for (const TJpegBlock& b : Blocks) {
    std::fill_n(b.Pixels.begin(), size_t(y0 * w), uint16_t{0});
    std::fill(b.Pixels.begin() + std::ptrdiff_t(y1 * w), b.Pixels.end(), uint16_t{0});
  }
  const auto pack = detail::Rows().PackBgr565;
  if (Mirror && !Mirror->Usable()) Mirror = nullptr;
  int64_t written = y0;
  // Each decoded row is converted once, in one run, then handed out to the
  // blocks it crosses: columns x0 to x1 of a block come from the run at src.
  struct Span {
    uint16_t* pixels;
    int64_t x0, x1, src;
  };
  std::vector<Span> spans;
  std::vector<uint16_t> line;
  const int32_t code =
      ForEachBatch(all, [&](int32_t row, int32_t rows, int32_t col, int32_t n, const uint8_t* bgr, size_t stride) {
        const int64_t from = left + col, to = from + n;  // the picture's columns in these rows
        if (spans.empty()) {
          for (const TJpegBlock& b : Blocks) {
            const int64_t x0 = std::clamp<int64_t>(from - b.Left, 0, w), x1 = std::clamp<int64_t>(to - b.Left, x0, w);
            spans.push_back({b.Pixels.data(), x0, x1, b.Left + x0 - from});
          }
          if (spans.size() > 1 || Mirror) line.resize(size_t(n));
        }
        // The run's columns on the mirror, clipped to it.
        const int64_t mx = Mirror ? Mirror->X : 0;
        const int64_t m0 = Mirror ? std::clamp<int64_t>(from + mx, 0, Mirror->Width) : 0;
        const int64_t m1 = Mirror ? std::clamp<int64_t>(to + mx, m0, Mirror->Width) : 0;
        // One block takes its pixels straight from the decoded row.
        const bool direct = spans.size() == 1;
        for (int32_t j = 0; j < rows; ++j, bgr += stride) {
          uint16_t* shown = nullptr;  // the mirror's row, when the run reaches it
          if (m0 < m1) {
            const int64_t y = int64_t{Top} + row + j + Mirror->Y;
            if (y >= 0 && y < Mirror->Height)
              shown = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Mirror->Pixels) + y * Mirror->Pitch);
          }
          // The row converted once, where the blocks copy it from: straight onto
          // the mirror when the whole run lands there.
          const uint16_t* run = nullptr;
          if (shown && m0 == from + mx && m1 == to + mx) {
            ConvertRow(pack, bgr, shown + m0, n, Tint);
            run = shown + m0;
          } else if (!direct || shown) {
            ConvertRow(pack, bgr, line.data(), n, Tint);
            run = line.data();
            if (shown) std::memcpy(shown + m0, run + (m0 - mx - from), size_t(m1 - m0) * 2);
          }
          const int64_t offset = int64_t{row + j} * w;
          for (const Span& s : spans) {
            uint16_t* out = s.pixels + offset;
            if (s.x0 > 0) std::fill_n(out, s.x0, uint16_t{0});
            if (s.x0 < s.x1 && !run) ConvertRow(pack, bgr + s.src * 3, out + s.x0, int32_t(s.x1 - s.x0), Tint);
            if (s.x0 < s.x1 && run) CopyPixels(out + s.x0, run + s.src, s.x1 - s.x0);
            if (s.x1 < w) std::fill(out + s.x1, out + w, uint16_t{0});
          }
        }
        written = row + rows;
      });
  if (code != 0)
    for (const TJpegBlock& b : Blocks)
      std::fill(b.Pixels.begin() + std::ptrdiff_t(written * w), b.Pixels.end(), uint16_t{0});
  return code;
}

std::string TIJL_JpgToBmp::ErrorText(int32_t Code) {
  std::string text;
  if (Code == kJpegBadRegion) {
    text = "Region outside the decodable range";
  } else {
    jpeg_error_mgr mgr;
    jpeg_std_error(&mgr);
    jpeg_common_struct common;
    std::memset(&common, 0, sizeof common);
    common.err = &mgr;
    std::memset(&mgr.msg_parm, 0, sizeof mgr.msg_parm);
    mgr.msg_code = -Code;
    char buffer[JMSG_LENGTH_MAX];
    mgr.format_message(&common, buffer);
    text = buffer;
  }
  return text + "(" + std::to_string(Code) + ")";
}

int32_t TIJL_JpgToBmp::PaddedRowBytes(int32_t Width, int32_t Channels) { return (Channels * Width + 3) & ~3; }

uint16_t JpegBgrTo565(uint8_t B, uint8_t G, uint8_t R, int32_t Tint) {
  if ((B | G | R) < 4) return 0;
  const uint32_t t = uint32_t(Tint);
  B = uint8_t(std::min<uint32_t>(255, B + (t & 0xFF)));
  G = uint8_t(std::min<uint32_t>(255, G + (t >> 8 & 0xFF)));
  R = uint8_t(std::min<uint32_t>(255, R + (t >> 16 & 0xFF)));
  return Pack565(B, G, R);
}

}  // namespace media
