#include "media/raster/display_convert.h"

#include <cstring>

#include "media/raster/blit_clip.h"
#include "media/raster/row_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MEDIA_CONVERT_X86 1
#else
#define MEDIA_CONVERT_X86 0
#endif

namespace media {

using detail::ClippedBlock;
using detail::ClipToDestination;
using detail::ForEachRow;
using detail::PixelAt;

namespace {

// The 8-bit channels of an RGB565 pixel, low bits left zero.
inline uint8_t Blue8(uint16_t p) { return static_cast<uint8_t>((p & 0x1F) << 3); }
inline uint8_t Green8(uint16_t p) { return static_cast<uint8_t>(((p >> 5) & 63) << 2); }
inline uint8_t Red8(uint16_t p) { return static_cast<uint8_t>((p >> 11) << 3); }

void Row15(unsigned char* d, const uint16_t* s, int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    const uint16_t v = static_cast<uint16_t>((s[i] & 0x1F) | ((s[i] >> 6) << 5));
    std::memcpy(d + 2 * i, &v, 2);
  }
}

void Row16(unsigned char* d, const uint16_t* s, int64_t n) { std::memcpy(d, s, static_cast<size_t>(n) * 2); }

void Row24(unsigned char* d, const uint16_t* s, int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    d[3 * i] = Blue8(s[i]);
    d[3 * i + 1] = Green8(s[i]);
    d[3 * i + 2] = Red8(s[i]);
  }
}

void Row32(unsigned char* d, const uint16_t* s, int64_t n) {
  for (int64_t i = 0; i < n; ++i) {
    const uint32_t v = (uint32_t{Red8(s[i])} << 16) | (uint32_t{Green8(s[i])} << 8) | Blue8(s[i]);
    std::memcpy(d + 4 * i, &v, 4);
  }
}

#if MEDIA_CONVERT_X86
// The 32-bit rows are the present of every frame on a 32-bit display; the
// wide rows work on 16-bit lanes (blue and green in the low half of each
// output pixel, red in the high half) and interleave the halves at the store.
void Row32Sse2(unsigned char* d, const uint16_t* s, int64_t n) {
  const __m128i low5 = _mm_set1_epi16(0xF8), high6 = _mm_set1_epi16(static_cast<int16_t>(0xFC00));
  int64_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i gb =
        _mm_or_si128(_mm_and_si128(_mm_slli_epi16(p, 3), low5), _mm_and_si128(_mm_slli_epi16(p, 5), high6));
    const __m128i r = _mm_and_si128(_mm_srli_epi16(p, 8), low5);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), _mm_unpacklo_epi16(gb, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i + 16), _mm_unpackhi_epi16(gb, r));
  }
  Row32(d + 4 * i, s + i, n - i);
}

// Reads as fast as the AVX-512 forms would: the rows are bound by the stores.
__attribute__((target("avx2"))) void Row32Avx2(unsigned char* d, const uint16_t* s, int64_t n) {
  const __m256i low5 = _mm256_set1_epi16(0xF8), high6 = _mm256_set1_epi16(static_cast<int16_t>(0xFC00));
  int64_t i = 0;
  for (; i + 16 <= n; i += 16) {
    // Quarters 0 2 1 3: the in-lane interleaves then give pixels 0-7 and 8-15.
    const __m256i p = _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), 0xD8);
    const __m256i gb = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(p, 3), low5),
                                       _mm256_and_si256(_mm256_slli_epi16(p, 5), high6));
    const __m256i r = _mm256_and_si256(_mm256_srli_epi16(p, 8), low5);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * i), _mm256_unpacklo_epi16(gb, r));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * i + 32), _mm256_unpackhi_epi16(gb, r));
  }
  Row32Sse2(d + 4 * i, s + i, n - i);
}
#endif

using RowConverter = void (*)(unsigned char*, const uint16_t*, int64_t);

RowConverter Row32ForPath() {
#if MEDIA_CONVERT_X86
  switch (ActiveRasterPath()) {
    case RasterPath::Sse2:
      return Row32Sse2;
    case RasterPath::Avx2:
    case RasterPath::Avx512:
      return Row32Avx2;
    case RasterPath::Scalar:
      break;
  }
#endif
  return Row32;
}

struct DisplayFormat {
  RowConverter Convert = nullptr;  // null: a bit count with no format
  int BytesPerPixel = 0;
};

DisplayFormat FormatFor(int32_t bits) {
  switch (bits) {
    case 15:
      return {Row15, 2};
    case 16:
      return {Row16, 2};
    case 24:
      return {Row24, 3};
    case 32:
      return {Row32ForPath(), 4};
    default:
      return {};
  }
}

void ConvertBlock(unsigned char* dst, int64_t dstPitch, const uint16_t* src, int64_t srcPitch, int64_t width,
                  int64_t height, RowConverter convert) {
  ForEachRow(dst, dstPitch, src, srcPitch, height, [&](unsigned char* d, const uint16_t* s) { convert(d, s, width); });
}

}  // namespace

void ConvertFrame16(int32_t DstW, int32_t DstH, void* Dst, const uint16_t* Src, int32_t DstBits, int32_t DstPitch,
                    int32_t SrcPitch, int32_t X, int32_t Y, int32_t SrcW, int32_t SrcH) {
  const DisplayFormat format = FormatFor(DstBits);
  if (!format.Convert) return;
  const ClippedBlock b = ClipToDestination(DstW, DstH, X, Y, TRect{0, 0, SrcW, SrcH});
  if (b.Empty()) return;
  unsigned char* dst = static_cast<unsigned char*>(Dst) + b.DstY * DstPitch + b.DstX * format.BytesPerPixel;
  ConvertBlock(dst, DstPitch, PixelAt(Src, SrcPitch, b.SrcLeft, b.SrcTop), SrcPitch, b.Width, b.Height, format.Convert);
}

void ConvertPixels16(int32_t W, int32_t H, void* Dst, const uint16_t* Src, int32_t DstBits, int32_t DstPitch,
                     int32_t SrcPitch) {
  const DisplayFormat format = FormatFor(DstBits);
  // Whole groups of four only: a row's last W mod 4 pixels are not converted.
  const int64_t width = W / 4 * 4;
  if (!format.Convert || width <= 0 || H <= 0) return;
  ConvertBlock(static_cast<unsigned char*>(Dst), DstPitch, Src, SrcPitch, width, H, format.Convert);
}

void RasterShutdown16() {}

}  // namespace media
