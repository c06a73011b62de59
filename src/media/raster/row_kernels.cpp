#include "media/raster/row_kernels.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "media/raster/blit_clip.h"
#include "media/raster/pixel_rules.h"
#include "platform/system/log.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MEDIA_RASTER_X86 1
#else
#define MEDIA_RASTER_X86 0
#endif

// Each wide set is compiled for its own target inside this file only, so no
// function outside it ever carries an instruction the processor may lack.
#define MEDIA_PRAGMA(x) _Pragma(#x)
#if defined(__clang__)
#define MEDIA_TARGET_BEGIN(t) MEDIA_PRAGMA(clang attribute push(__attribute__((target(t))), apply_to = function))
#define MEDIA_TARGET_END MEDIA_PRAGMA(clang attribute pop)
#else
#define MEDIA_TARGET_BEGIN(t) MEDIA_PRAGMA(GCC push_options) MEDIA_PRAGMA(GCC target(t))
#define MEDIA_TARGET_END MEDIA_PRAGMA(GCC pop_options)
#endif
// Sprite rows are a few groups long: an unrolled loop's set-up costs more
// than the loop's own steps.
#if defined(__clang__)
#define MEDIA_NO_UNROLL MEDIA_PRAGMA(clang loop unroll(disable))
#else
#define MEDIA_NO_UNROLL MEDIA_PRAGMA(GCC unroll 1)
#endif

namespace media {
namespace detail {
namespace {

// A palette look-up (Table) gives Table::N values a step: Look(s, put) calls
// put(k, v) with the values of indices s[k] onward, v holding Lanes::N of
// them. A table of N 0 leaves the palette rows to the pixel loop.
template <class V>
struct NoTable {
  static constexpr int N = 0;
  explicit NoTable(const uint16_t*) {}
  template <class Put>
  void Look(const uint8_t*, Put) const {}
  template <class Mask>
  V LookFirst(const uint8_t*, Mask) const {
    return V{};
  }
};

namespace scalar_path {
// No lanes: the kernels run the pixel rules alone. The operations only let
// the group code compile; it is never called.
struct Lanes {
  static constexpr int N = 0, PackN = 0, BmpN = 0;
  static constexpr const RowKernels* Narrower = nullptr;
  static void PackBgr565(const uint8_t*, uint16_t*) {}
  static void PackBmp24(const uint8_t*, uint16_t*) {}
  using V = int;
  using Table = NoTable<V>;
  static V Load(const uint16_t* p) { return *p; }
  static void Store(uint16_t* p, V v) { *p = static_cast<uint16_t>(v); }
  static V LoadBytes(const uint8_t* p) { return *p; }
  static V Splat(int v) { return v; }
  static V Add(V a, V b) { return a + b; }
  static V Sub(V a, V b) { return a - b; }
  static V Mul(V a, V b) { return a * b; }
  static V And(V a, V b) { return a & b; }
  static V Or(V a, V b) { return a | b; }
  static V Min(V a, V b) { return a < b ? a : b; }
  template <int n>
  static V Shr(V a) {
    return a >> n;
  }
  template <int n>
  static V Shl(V a) {
    return a << n;
  }
  static bool Eq(V a, V b) { return a == b; }
  static bool All(bool m) { return m; }
  static V Pick(bool keep, V old, V fresh) { return keep ? old : fresh; }
  static void StoreUnless(uint16_t* p, bool keep, V v) {
    if (!keep) Store(p, v);
  }
  // Only the widest set writes a row's end through masks (MaskedTail).
  static constexpr bool MaskedTail = false;
  using M = bool;
  static M FirstLanes(int64_t) { return false; }
  static V LoadFirst(const uint16_t*, M) { return 0; }
  template <class K>
  static void StoreFirstUnless(uint16_t*, M, K, V) {}
};
#include "media/raster/row_kernel_bodies.inc"
}  // namespace scalar_path

#if MEDIA_RASTER_X86

// The 16-bit lanes of an SSE2 register: the SSE2 set's, and those of the
// narrower sets that end the rows of the wider ones.
struct Sse2Ops {
  static constexpr int PackN = 0, BmpN = 0;
  static void PackBgr565(const uint8_t*, uint16_t*) {}
  static void PackBmp24(const uint8_t*, uint16_t*) {}
  using V = __m128i;
  // No gather: palette rows stay per pixel.
  using Table = NoTable<V>;
  static V Splat(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static V Add(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
  static V Mul(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V Min(V a, V b) { return _mm_min_epi16(a, b); }
  template <int n>
  static V Shr(V a) {
    return _mm_srli_epi16(a, n);
  }
  template <int n>
  static V Shl(V a) {
    return _mm_slli_epi16(a, n);
  }
  static V Eq(V a, V b) { return _mm_cmpeq_epi16(a, b); }
  // Lanes where keep is all ones take old, the others take fresh.
  static V Pick(V keep, V old, V fresh) {
    return _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, fresh));
  }
  static constexpr bool MaskedTail = false;
  using M = bool;
  static M FirstLanes(int64_t) { return false; }
  template <class K>
  static void StoreFirstUnless(uint16_t*, M, K, V) {}
};

// Eight pixels a register.
struct Sse2Lanes8 : Sse2Ops {
  static constexpr int N = 8;
  static V Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(uint16_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static V LoadBytes(const uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
  }
  static bool All(V m) { return _mm_movemask_epi8(m) == 0xFFFF; }
  // Stores v in the lanes where keep is clear.
  static void StoreUnless(uint16_t* p, V keep, V v) { Store(p, Pick(keep, Load(p), v)); }
  static V LoadFirst(const uint16_t* p, M) { return Load(p); }
};

// Four pixels in a register's low half, which alone is loaded and stored:
// the narrowest lanes, for the last pixels of short rows.
struct Sse2Lanes4 : Sse2Ops {
  static constexpr int N = 4;
  static constexpr const RowKernels* Narrower = nullptr;
  static V Load(const uint16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static void Store(uint16_t* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
  static V LoadBytes(const uint8_t* p) {
    int32_t four;
    std::memcpy(&four, p, sizeof four);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128());
  }
  static bool All(V m) { return (_mm_movemask_epi8(m) & 0xFF) == 0xFF; }
  static void StoreUnless(uint16_t* p, V keep, V v) { Store(p, Pick(keep, Load(p), v)); }
  static V LoadFirst(const uint16_t* p, M) { return Load(p); }
};

namespace sse2_path {
namespace quarter {
using Lanes = Sse2Lanes4;
#include "media/raster/row_kernel_bodies.inc"
}  // namespace quarter

// Without a byte shuffle the packing of three-byte pixels stays per pixel.
struct Lanes : Sse2Lanes8 {
  static constexpr int BmpN = 8;
  static constexpr const RowKernels* Narrower = &quarter::kRows;
  // Eight pixels by the picture files' rule, shifts standing in for a shuffle.
  static void PackBmp24(const uint8_t* bgr, uint16_t* d) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bgr + 16));
    const __m128i low = PackBmp4(Four(a));
    const __m128i high = PackBmp4(Four(_mm_or_si128(_mm_srli_si128(a, 12), _mm_slli_si128(b, 4))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packs_epi32(low, high));
  }
  // The four pixels in a's first 12 bytes, one 32-bit lane each.
  static __m128i Four(__m128i a) {
    const __m128i p01 = _mm_unpacklo_epi32(a, _mm_srli_si128(a, 3));
    const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(a, 6), _mm_srli_si128(a, 9));
    return _mm_and_si128(_mm_unpacklo_epi64(p01, p23), _mm_set1_epi32(0xFFFFFF));
  }
  // Each result sign-extended, so that the signed pack keeps it.
  static __m128i PackBmp4(__m128i c) {
    __m128i v = _mm_and_si128(_mm_srli_epi32(c, 8), _mm_set1_epi32(0xF800));
    v = _mm_or_si128(v, _mm_and_si128(_mm_srli_epi32(c, 5), _mm_set1_epi32(0x07E0)));
    v = _mm_or_si128(v, _mm_and_si128(_mm_srli_epi32(c, 3), _mm_set1_epi32(0x001F)));
    // A lifted colour differs from the plain packing only in blue's lowest bit.
    const __m128i lifted = _mm_cmpeq_epi32(_mm_and_si128(c, _mm_set1_epi32(0xF8F8F8)), _mm_setzero_si128());
    v = _mm_or_si128(v, _mm_and_si128(lifted, _mm_set1_epi32(1)));
    v = _mm_andnot_si128(_mm_cmpeq_epi32(c, _mm_set1_epi32(0x00FF00)), v);
    return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
  }
};
#include "media/raster/row_kernel_bodies.inc"
}  // namespace sse2_path

MEDIA_TARGET_BEGIN("avx2")
namespace avx2_pack {
// A byte shuffle for each 128-bit half: channel c of pixels 0..4 of a group
// of eight comes from the bytes 0..15 of the group (lo), that of pixels 5..7
// from its bytes 8..23 (hi), each into the low byte of a 16-bit lane.
__m256i Mask(int channel, bool fromHi) {
  alignas(32) int8_t m[32];
  for (int half = 0; half < 2; ++half)
    for (int i = 0; i < 8; ++i) {
      const bool mine = fromHi ? i >= 5 : i < 5;
      m[half * 16 + 2 * i] = static_cast<int8_t>(mine ? 3 * i + channel - (fromHi ? 8 : 0) : -128);
      m[half * 16 + 2 * i + 1] = -128;
    }
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(m));
}

// 16 bytes at a in the low half, 16 bytes at b in the high half.
inline __m256i TwoHalves(const uint8_t* a, const uint8_t* b) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), 1);
}

inline __m256i Channel(__m256i lo, __m256i hi, __m256i fromLo, __m256i fromHi) {
  return _mm256_or_si256(_mm256_shuffle_epi8(lo, fromLo), _mm256_shuffle_epi8(hi, fromHi));
}

// Sixteen pixels (48 bytes) to sixteen RGB565 words.
inline void Pack16(const uint8_t* bgr, uint16_t* d) {
  static const __m256i loB = Mask(0, false), hiB = Mask(0, true), loG = Mask(1, false), hiG = Mask(1, true),
                       loR = Mask(2, false), hiR = Mask(2, true);
  const __m256i lo = TwoHalves(bgr, bgr + 24), hi = TwoHalves(bgr + 8, bgr + 32);
  const __m256i b = Channel(lo, hi, loB, hiB), g = Channel(lo, hi, loG, hiG), r = Channel(lo, hi, loR, hiR);
  const __m256i packed =
      _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(r, _mm256_set1_epi16(0xF8)), 8),
                                      _mm256_slli_epi16(_mm256_and_si256(g, _mm256_set1_epi16(0xFC)), 3)),
                      _mm256_srli_epi16(b, 3));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), packed);
}

// Byte shuffles putting byte `low` of each pixel in a 16-bit lane's low byte
// and byte `high` (-1: none) in its high byte, split as Mask splits; made at
// compile time, so the loop reads them without a first-use check.
struct WordMask {
  alignas(32) int8_t m[32];
};
constexpr WordMask MakeWordMask(int low, int high, bool fromHi) {
  WordMask w{};
  for (int half = 0; half < 2; ++half)
    for (int i = 0; i < 8; ++i) {
      const bool mine = fromHi ? i >= 5 : i < 5;
      const int at = 3 * i - (fromHi ? 8 : 0);
      w.m[half * 16 + 2 * i] = static_cast<int8_t>(mine ? at + low : -128);
      w.m[half * 16 + 2 * i + 1] = static_cast<int8_t>(mine && high >= 0 ? at + high : -128);
    }
  return w;
}
constexpr WordMask kLoGB = MakeWordMask(0, 1, false), kHiGB = MakeWordMask(0, 1, true),
                   kLoR = MakeWordMask(2, -1, false), kHiR = MakeWordMask(2, -1, true);
inline __m256i Load(const WordMask& w) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(w.m)); }

// Sixteen pixels (48 bytes) by the picture files' rule.
inline void PackBmp16(const uint8_t* bgr, uint16_t* d) {
  const __m256i lo = TwoHalves(bgr, bgr + 24), hi = TwoHalves(bgr + 8, bgr + 32);
  const __m256i gb = Channel(lo, hi, Load(kLoGB), Load(kHiGB)), r = Channel(lo, hi, Load(kLoR), Load(kHiR));
  const __m256i zero = _mm256_setzero_si256();
  __m256i v = _mm256_or_si256(
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(r, 8), _mm256_set1_epi16(static_cast<short>(0xF800))),
                      _mm256_and_si256(_mm256_srli_epi16(gb, 5), _mm256_set1_epi16(0x07E0))),
      _mm256_and_si256(_mm256_srli_epi16(gb, 3), _mm256_set1_epi16(0x001F)));
  const __m256i dark = _mm256_cmpeq_epi16(_mm256_and_si256(_mm256_or_si256(gb, r), _mm256_set1_epi16(0xF8F8)), zero);
  v = _mm256_or_si256(v, _mm256_srli_epi16(dark, 15));
  const __m256i key =
      _mm256_cmpeq_epi16(_mm256_or_si256(_mm256_xor_si256(gb, _mm256_set1_epi16(static_cast<short>(0xFF00))), r), zero);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_andnot_si256(key, v));
}
}  // namespace avx2_pack

namespace avx2_path {
// A row's end: eight pixels in the 128-bit lanes, then four in their low half.
namespace quarter {
using Lanes = Sse2Lanes4;
#include "media/raster/row_kernel_bodies.inc"
}  // namespace quarter
namespace half {
struct Lanes : Sse2Lanes8 {
  static constexpr const RowKernels* Narrower = &quarter::kRows;
  static V Pick(V keep, V old, V fresh) { return _mm_blendv_epi8(fresh, old, keep); }
  static void StoreUnless(uint16_t* p, V keep, V v) { Store(p, Pick(keep, Load(p), v)); }
};
#include "media/raster/row_kernel_bodies.inc"
}  // namespace half

struct Lanes {
  static constexpr int N = 16, PackN = 16, BmpN = 16;
  static constexpr const RowKernels* Narrower = &half::kRows;
  static void PackBgr565(const uint8_t* bgr, uint16_t* d) { avx2_pack::Pack16(bgr, d); }
  static void PackBmp24(const uint8_t* bgr, uint16_t* d) { avx2_pack::PackBmp16(bgr, d); }
  using V = __m256i;
  // The palette widened to 32 bits, so a gather of four bytes per value never
  // reads past its last entry.
  struct Table {
    static constexpr int N = 16;
    explicit Table(const uint16_t* palette) {
      for (int i = 0; i < 256; i += 8)
        _mm256_store_si256(reinterpret_cast<__m256i*>(wide + i),
                           _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(palette + i))));
    }
    template <class Put>
    void Look(const uint8_t* s, Put put) const {
      const __m128i idx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
      const __m256i lo = _mm256_i32gather_epi32(wide, _mm256_cvtepu8_epi32(idx), 4);
      const __m256i hi = _mm256_i32gather_epi32(wide, _mm256_cvtepu8_epi32(_mm_srli_si128(idx, 8)), 4);
      // The pack interleaves the halves by 128-bit lane; the permute restores the order.
      put(0, _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8));
    }
    template <class Mask>
    V LookFirst(const uint8_t*, Mask) const {
      return _mm256_setzero_si256();
    }
    alignas(32) int wide[256];
  };
  // The same values by byte shuffles, for processors whose gathers run no
  // faster than a load per value: the palette's low and high bytes in sixteen
  // blocks of sixteen, each block in both 128-bit lanes. A shuffle gives a
  // block's entry at the index's low four bits, or 0 where the index's top
  // bit is set. In each half of the palette (the top bit dropped), step k
  // lowers the indices by 16 x k: those of the blocks below k turn negative
  // and give 0, the others give block k's entry. So step k keeps block k xor
  // block k - 1, and the xor of steps 0 to j gives an index of block j its
  // own entry. The index's top bit picks the half.
  struct ShuffleTable {
    static constexpr int N = 32;
    explicit ShuffleTable(const uint16_t* palette) {
      __m128i lastLow = _mm_setzero_si128(), lastHigh = lastLow;
      const __m128i byte = _mm_set1_epi16(0xFF);
      for (int b = 0; b < 16; ++b) {
        const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(palette + 16 * b));
        const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(palette + 16 * b + 8));
        const __m128i lowBytes = _mm_packus_epi16(_mm_and_si128(w0, byte), _mm_and_si128(w1, byte));
        const __m128i highBytes = _mm_packus_epi16(_mm_srli_epi16(w0, 8), _mm_srli_epi16(w1, 8));
        const bool first = b % 8 == 0;
        low[b] = _mm256_broadcastsi128_si256(first ? lowBytes : _mm_xor_si128(lowBytes, lastLow));
        high[b] = _mm256_broadcastsi128_si256(first ? highBytes : _mm_xor_si128(highBytes, lastHigh));
        lastLow = lowBytes;
        lastHigh = highBytes;
      }
    }
    // The low and high bytes of the values of the 32 indices in idx.
    void Bytes(__m256i idx, __m256i& lowOut, __m256i& highOut) const {
      const __m256i sixteen = _mm256_set1_epi8(16);
      __m256i x = idx, y = _mm256_xor_si256(idx, _mm256_set1_epi8(static_cast<char>(0x80)));
      __m256i lowA = _mm256_shuffle_epi8(low[0], x), highA = _mm256_shuffle_epi8(high[0], x);
      __m256i lowB = _mm256_shuffle_epi8(low[8], y), highB = _mm256_shuffle_epi8(high[8], y);
      for (int k = 1; k < 8; ++k) {
        x = _mm256_sub_epi8(x, sixteen);
        y = _mm256_sub_epi8(y, sixteen);
        lowA = _mm256_xor_si256(lowA, _mm256_shuffle_epi8(low[k], x));
        highA = _mm256_xor_si256(highA, _mm256_shuffle_epi8(high[k], x));
        lowB = _mm256_xor_si256(lowB, _mm256_shuffle_epi8(low[8 + k], y));
        highB = _mm256_xor_si256(highB, _mm256_shuffle_epi8(high[8 + k], y));
      }
      lowOut = _mm256_blendv_epi8(lowA, lowB, idx);
      highOut = _mm256_blendv_epi8(highA, highB, idx);
    }
    // Indices 0-7 and 16-23 in the low lane, 8-15 and 24-31 in the high one,
    // so that the in-lane interleave of the two bytes gives values in order.
    template <class Put>
    void Look(const uint8_t* s, Put put) const {
      __m256i lowBytes, highBytes;
      Bytes(_mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)), 0xD8), lowBytes,
            highBytes);
      put(0, _mm256_unpacklo_epi8(lowBytes, highBytes));
      put(16, _mm256_unpackhi_epi8(lowBytes, highBytes));
    }
    template <class Mask>
    V LookFirst(const uint8_t*, Mask) const {
      return _mm256_setzero_si256();
    }
    __m256i low[16], high[16];
  };
  static V Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(uint16_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static V LoadBytes(const uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  static V Splat(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Mul(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Min(V a, V b) { return _mm256_min_epi16(a, b); }
  template <int n>
  static V Shr(V a) {
    return _mm256_srli_epi16(a, n);
  }
  template <int n>
  static V Shl(V a) {
    return _mm256_slli_epi16(a, n);
  }
  static V Eq(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
  static bool All(V m) { return _mm256_movemask_epi8(m) == -1; }
  static V Pick(V keep, V old, V fresh) { return _mm256_blendv_epi8(fresh, old, keep); }
  static void StoreUnless(uint16_t* p, V keep, V v) { Store(p, Pick(keep, Load(p), v)); }
  static constexpr bool MaskedTail = false;
  using M = bool;
  static M FirstLanes(int64_t) { return false; }
  static V LoadFirst(const uint16_t* p, M) { return Load(p); }
  template <class K>
  static void StoreFirstUnless(uint16_t*, M, K, V) {}
};
#include "media/raster/row_kernel_bodies.inc"
constexpr RowKernels kShuffleRows = RowsWith<Lanes::ShuffleTable>();
}  // namespace avx2_path
MEDIA_TARGET_END

MEDIA_TARGET_BEGIN("avx512f,avx512bw,avx512vl")
namespace avx512_path {
struct Lanes {
  static constexpr int N = 32, PackN = 16, BmpN = 16;
  // Rows narrower than a group that the masked lanes do not end.
  static constexpr const RowKernels* Narrower = &avx2_path::kRows;
  static void PackBgr565(const uint8_t* bgr, uint16_t* d) { avx2_pack::Pack16(bgr, d); }
  static void PackBmp24(const uint8_t* bgr, uint16_t* d) { avx2_pack::PackBmp16(bgr, d); }
  using V = __m512i;
  // The whole palette in eight registers: four two-register word permutes
  // look up the low six bits, bits 6 and 7 pick among them.
  struct Table {
    static constexpr int N = 32;
    explicit Table(const uint16_t* palette) {
      for (int i = 0; i < 8; ++i) part[i] = _mm512_loadu_si512(palette + 32 * i);
    }
    template <class Put>
    void Look(const uint8_t* s, Put put) const {
      put(0, LookIndices(_mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)))));
    }
    V LookFirst(const uint8_t* s, __mmask32 m) const {
      return LookIndices(_mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(m, s)));
    }
    V LookIndices(__m512i idx) const {
      const __mmask32 bit6 = _mm512_test_epi16_mask(idx, _mm512_set1_epi16(64));
      const __mmask32 bit7 = _mm512_test_epi16_mask(idx, _mm512_set1_epi16(128));
      const __m512i low = _mm512_mask_blend_epi16(bit6, _mm512_permutex2var_epi16(part[0], idx, part[1]),
                                                  _mm512_permutex2var_epi16(part[2], idx, part[3]));
      const __m512i high = _mm512_mask_blend_epi16(bit6, _mm512_permutex2var_epi16(part[4], idx, part[5]),
                                                   _mm512_permutex2var_epi16(part[6], idx, part[7]));
      return _mm512_mask_blend_epi16(bit7, low, high);
    }
    __m512i part[8];
  };
  static V Load(const uint16_t* p) { return _mm512_loadu_si512(p); }
  static void Store(uint16_t* p, V v) { _mm512_storeu_si512(p, v); }
  static V LoadBytes(const uint8_t* p) {
    return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
  }
  static V Splat(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }
  static V Add(V a, V b) { return _mm512_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm512_sub_epi16(a, b); }
  static V Mul(V a, V b) { return _mm512_mullo_epi16(a, b); }
  static V And(V a, V b) { return _mm512_and_si512(a, b); }
  static V Or(V a, V b) { return _mm512_or_si512(a, b); }
  static V Min(V a, V b) { return _mm512_min_epi16(a, b); }
  template <int n>
  static V Shr(V a) {
    return _mm512_srli_epi16(a, n);
  }
  template <int n>
  static V Shl(V a) {
    return _mm512_slli_epi16(a, n);
  }
  static __mmask32 Eq(V a, V b) { return _mm512_cmpeq_epi16_mask(a, b); }
  static bool All(__mmask32 m) { return m == 0xFFFFFFFFu; }
  static V Pick(__mmask32 keep, V old, V fresh) { return _mm512_mask_blend_epi16(keep, fresh, old); }
  // A masked store: the kept lanes of the target are never read.
  static void StoreUnless(uint16_t* p, __mmask32 keep, V v) { _mm512_mask_storeu_epi16(p, ~keep, v); }
  // A row's last n < 32 pixels: masked loads and stores touch no lane past
  // them (a masked-off lane never faults).
  static constexpr bool MaskedTail = true;
  using M = __mmask32;
  static M FirstLanes(int64_t n) { return n >= 32 ? ~0u : (1u << n) - 1; }
  static V LoadFirst(const uint16_t* p, M m) { return _mm512_maskz_loadu_epi16(m, p); }
  static void StoreFirstUnless(uint16_t* p, M m, M keep, V v) { _mm512_mask_storeu_epi16(p, m & ~keep, v); }
};
#include "media/raster/row_kernel_bodies.inc"

// Keyed blocks whose rows go in 16-lane groups, past whole 32-lane ones in a
// row of 64 pixels or more: a masked store of a whole 32-lane register costs
// more than one or two of 16 lanes, while whole 32-lane groups cost less than
// twice as many of 16 once a row holds two of them (measured on sprite rows
// of 8 to 96 pixels and on screen-wide ones).
template <bool Wide>
void KeyedRowsInHalves(uint16_t* d, int64_t dPitch, const uint16_t* s, int64_t sPitch, int64_t n, int64_t rows,
                       uint16_t key) {
  const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
  const int64_t wide = Wide ? n & ~int64_t{31} : 0;
  const int64_t end = n & ~int64_t{15};
  const auto tail = static_cast<__mmask16>((1u << (n & 15)) - 1);
  for (int64_t y = 0; y < rows; ++y, d = ByteOffset(d, dPitch), s = ByteOffset(s, sPitch)) {
    if constexpr (Wide) {
      const __m512i k2 = _mm512_broadcast_i64x4(k);
      for (int64_t i = 0; i < wide; i += 32) {
        const __m512i v = _mm512_loadu_si512(s + i);
        _mm512_mask_storeu_epi16(d + i, _mm512_cmpneq_epi16_mask(v, k2), v);
      }
    }
    for (int64_t i = wide; i < end; i += 16) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      _mm256_mask_storeu_epi16(d + i, _mm256_cmpneq_epi16_mask(v, k), v);
    }
    if (tail != 0) {
      const __m256i v = _mm256_maskz_loadu_epi16(tail, s + end);
      _mm256_mask_storeu_epi16(d + end, _mm256_mask_cmpneq_epi16_mask(tail, v, k), v);
    }
  }
}

void KeyedBlockInHalves(uint16_t* d, int64_t dPitch, const uint16_t* s, int64_t sPitch, int64_t n, int64_t rows,
                        uint16_t key) {
  if (rows <= 0 || n <= 0) return;
  if (n < 64) return KeyedRowsInHalves<false>(d, dPitch, s, sPitch, n, rows, key);
  KeyedRowsInHalves<true>(d, dPitch, s, sPitch, n, rows, key);
}

constexpr RowKernels kRowsKeyedInHalves = [] {
  RowKernels rows = kRows;
  rows.KeyedBlock = KeyedBlockInHalves;
  return rows;
}();
}  // namespace avx512_path
MEDIA_TARGET_END

#endif  // MEDIA_RASTER_X86

bool Supported(RasterPath path) {
#if MEDIA_RASTER_X86
  switch (path) {
    case RasterPath::Scalar:
    case RasterPath::Sse2:
      return true;
    case RasterPath::Avx2:
      return __builtin_cpu_supports("avx2");
    case RasterPath::Avx512:
      // Every processor with the 512-bit word instructions also has their
      // 256-bit forms (VL), which the row ends use.
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vl");
  }
  return false;
#else
  return path == RasterPath::Scalar;
#endif
}

const RowKernels& KernelsOf(RasterPath path, PaletteLookup lookup) {
  switch (path) {
#if MEDIA_RASTER_X86
    case RasterPath::Sse2:
      return sse2_path::kRows;
    case RasterPath::Avx2:
      return lookup == PaletteLookup::Shuffle ? avx2_path::kShuffleRows : avx2_path::kRows;
    case RasterPath::Avx512:
      return avx512_path::kRowsKeyedInHalves;
#endif
    default:
      return scalar_path::kRows;
  }
}

constexpr RasterPath kPaths[] = {RasterPath::Scalar, RasterPath::Sse2, RasterPath::Avx2, RasterPath::Avx512};

RasterPath WidestPath() {
  RasterPath best = RasterPath::Scalar;
  for (RasterPath p : kPaths)
    if (Supported(p)) best = p;
  return best;
}

// The widest path, or the one GAME_RASTER_PATH names when the processor runs it.
RasterPath StartUpPath() {
  const RasterPath widest = WidestPath();
  const char* forced = std::getenv("GAME_RASTER_PATH");
  if (!forced || !*forced) return widest;
  for (RasterPath p : kPaths) {
    if (RasterPathName(p) != forced) continue;
    if (Supported(p)) return p;
    platform::LogWarning(std::string("GAME_RASTER_PATH: this processor lacks ") + forced + "; using " +
                         std::string(RasterPathName(widest)));
    return widest;
  }
  platform::LogWarning(std::string("GAME_RASTER_PATH: unknown path ") + forced + "; using " +
                       std::string(RasterPathName(widest)));
  return widest;
}

// Gathers run no faster than a load per value on the AMD processors this
// was measured on (bench_raster's palette rows); elsewhere they keep to them.
PaletteLookup StartUpLookup() {
  const char* forced = std::getenv("GAME_PALETTE_LOOKUP");
  if (forced && *forced) {
    if (std::string_view(forced) == "gather") return PaletteLookup::Gather;
    if (std::string_view(forced) == "shuffle") return PaletteLookup::Shuffle;
    platform::LogWarning(std::string("GAME_PALETTE_LOOKUP: unknown look-up ") + forced);
  }
#if MEDIA_RASTER_X86
  if (__builtin_cpu_is("amd")) return PaletteLookup::Shuffle;
#endif
  return PaletteLookup::Gather;
}

struct Active {
  RasterPath Path;
  PaletteLookup Lookup;
  const RowKernels* Rows;
};

Active& Chosen() {
  static Active active = [] {
    const RasterPath path = StartUpPath();
    const PaletteLookup lookup = StartUpLookup();
    return Active{path, lookup, &KernelsOf(path, lookup)};
  }();
  return active;
}

}  // namespace

const RowKernels& Rows() { return *Chosen().Rows; }

}  // namespace detail

std::string_view RasterPathName(RasterPath path) {
  switch (path) {
    case RasterPath::Scalar:
      return "scalar";
    case RasterPath::Sse2:
      return "sse2";
    case RasterPath::Avx2:
      return "avx2";
    case RasterPath::Avx512:
      return "avx512";
  }
  return "?";
}

std::vector<RasterPath> AvailableRasterPaths() {
  std::vector<RasterPath> paths;
  for (RasterPath p : detail::kPaths)
    if (detail::Supported(p)) paths.push_back(p);
  return paths;
}

RasterPath ActiveRasterPath() { return detail::Chosen().Path; }

bool UseRasterPath(RasterPath path) {
  if (!detail::Supported(path)) return false;
  detail::Active& active = detail::Chosen();
  active = {path, active.Lookup, &detail::KernelsOf(path, active.Lookup)};
  return true;
}

PaletteLookup ActivePaletteLookup() { return detail::Chosen().Lookup; }

void UsePaletteLookup(PaletteLookup lookup) {
  detail::Active& active = detail::Chosen();
  active = {active.Path, lookup, &detail::KernelsOf(active.Path, lookup)};
}

}  // namespace media
