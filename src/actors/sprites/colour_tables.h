#pragma once
// The 16-bit colour tables of one sprite set's recoloured palettes, kept by
// shape row and dye: a figure's look is recoloured once, not on every draw.
// The table grows by doubling to a fixed bound and then replaces within a
// bucket, so a crowd of looks costs a bounded amount and no allocation once
// it has grown. A key sits in its first bucket, or in its second when the
// first is full, so a crowd well under the bound is never recoloured again
// once drawn, and a look-up mostly reads one bucket line.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include <emmintrin.h>

#include "actors/sprites/sprite_palette.h"

namespace actors {

struct TColourKey {
  int32_t ShapeRow = 0;  // a row's palette never changes while its set is open
  TPaletteDye Dye;
  bool Is555 = false;
  bool operator==(const TColourKey&) const = default;
};
static_assert(std::has_unique_object_representations_v<TColourKey>, "keys compare as bytes");

struct THashedColourKey {
  TColourKey Key;
  uint64_t Hash = 0;
};
// The bytes between the key and its hash are padding, never compared.
static_assert(sizeof(TColourKey) == 52 && offsetof(THashedColourKey, Hash) == 56 && sizeof(THashedColourKey) == 64);

class TColourTables {
 public:
  static constexpr std::size_t kWays = 16;
  static constexpr std::size_t kMaxBuckets = 128;
  static constexpr std::size_t kNoWay = static_cast<std::size_t>(-1);

  // The table of the row's palette (its block's 1024 bytes) under the key's
  // dye, made on a miss.
  const TColourTable& Find(const TColourKey& key, std::span<const uint8_t> palette) {
    return Find(THashedColourKey{key, Hash(key)}, palette);
  }
  // The same with the key's hash taken before, and the way a PrefetchMatch
  // of that hash answered (tried first; any way or kNoWay is safe).
  // Inline for that way; the rest out of line, so that a draw's look-up
  // saves no registers for the rare making of a table.
  [[gnu::always_inline]] const TColourTable& Find(const THashedColourKey& key, std::span<const uint8_t> palette,
                                                  std::size_t likelyWay = kNoWay) {
    if (likelyWay < ways_ && SameKey(entries_[likelyWay], key)) return tables_[likelyWay].Table;
    return FindOrMake(key, palette);
  }
  const TColourTable& Find(const TColourKey& key, uint64_t hash, std::span<const uint8_t> palette,
                           std::size_t likelyWay = kNoWay) {
    return Find(THashedColourKey{key, hash}, palette, likelyWay);
  }
  // Taken on every draw, so inline: the key's bytes as seven words (the last
  // overlapping), each with its own multiplier so the products do not wait
  // on each other, then the high bits folded down, since the products carry
  // low bits upwards only. Never 0, the free mark.
  static uint64_t Hash(const TColourKey& key) {
    static_assert(sizeof(TColourKey) > 48 && sizeof(TColourKey) <= 56);
    // Below 2^31, so that each multiplies from an instruction's own bytes.
    static constexpr uint64_t kOdd[7] = {0x7F4A7C15, 0x27D4EB4F, 0x1E3779F9, 0x6659FD93,
                                         0x6D558CCD, 0x1A85EC53, 0x133111EB};
    const auto* bytes = reinterpret_cast<const unsigned char*>(&key);
    const auto word = [bytes](std::size_t at) {
      uint64_t w;
      std::memcpy(&w, bytes + at, 8);
      return w;
    };
    uint64_t h = word(0) * kOdd[0] + word(8) * kOdd[1] + word(16) * kOdd[2] + word(24) * kOdd[3] + word(32) * kOdd[4] +
                 word(40) * kOdd[5] + word(sizeof(TColourKey) - 8) * kOdd[6];
    h ^= h >> 31;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h | uint64_t{1} << 63;
  }
  // Starts reading the key's first bucket, waiting for nothing: the second
  // is read only when the first is full.
  void PrefetchBuckets(uint64_t hash) const {
    if (ways_ != 0) __builtin_prefetch(&tags_[FirstBucket(hash)]);
  }
  // Reads the buckets of the hash and starts reading the key and the table
  // of the way whose tag matches, so that a Find some work later does not
  // wait for them; that way, or kNoWay. Inline for a match in the first
  // bucket, which is where a key sits unless that bucket was full.
  [[gnu::always_inline]] std::size_t PrefetchMatch(uint64_t hash) const {
    if (ways_ == 0) return kNoWay;
    const std::size_t bucket = FirstBucket(hash);
    if (const uint32_t ways = WaysTagged(tags_[bucket], TagOf(hash)); ways != 0) {
      return PrefetchWay(bucket * kWays + std::countr_zero(ways));
    }
    return PrefetchSecond(hash, bucket);
  }
  // Tables made since creation.
  uint64_t Made() const { return made_; }
  std::size_t Capacity() const { return tables_.size(); }

 private:
  // A bucket's tags, two buckets to a cache line, apart from the keys: a
  // look-up reads its bucket's line and the key of a matching tag only, and
  // the tags of the whole table take few lines.
  struct alignas(32) TTags {
    uint16_t Way[kWays] = {};  // 0: the way is free
  };
  // A key and its whole hash on one line of their own, laid out as the
  // look-up's own key, so that the two compare in four 16-byte steps.
  struct alignas(64) TEntry {
    THashedColourKey Hashed;  // Hash 0: free
  };
  static uint16_t TagOf(uint64_t hash) { return static_cast<uint16_t>(hash >> 16 | 1u); }
  // The key's two buckets; the bucket count is a power of two.
  std::size_t FirstBucket(uint64_t hash) const { return static_cast<std::size_t>(hash) & bucketMask_; }
  std::size_t SecondBucket(uint64_t hash) const { return static_cast<std::size_t>(hash >> 32) & bucketMask_; }
  // A bit per way whose tag is the given one: the sixteen compared at once,
  // without a branch per way.
  static uint32_t WaysTagged(const TTags& bucket, uint16_t tag) {
    static_assert(sizeof bucket.Way == 32);
    const __m128i t = _mm_set1_epi16(static_cast<short>(tag));
    const auto* at = reinterpret_cast<const __m128i*>(bucket.Way);
    return static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm_cmpeq_epi16(_mm_load_si128(at), t), _mm_cmpeq_epi16(_mm_load_si128(at + 1), t))));
  }
  // Key and hash equal, the padding between them aside; a free entry's hash
  // 0 never equals a key's. In byte vectors throughout, which the compiler
  // keeps in registers where a mix of vector types may go through memory.
  static bool SameKey(const TEntry& entry, const THashedColourKey& key) {
    using TBytes = char __attribute__((vector_size(16), may_alias));
    const auto* e = reinterpret_cast<const TBytes*>(&entry.Hashed);  // on a line's bound
    const auto k = [&key](std::size_t at) {
      TBytes v;
      std::memcpy(&v, reinterpret_cast<const char*>(&key) + 16 * at, sizeof v);
      return v;
    };
    const TBytes padding = {0, 0, 0, 0, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};  // bytes 52..55
    const TBytes same = (e[0] == k(0)) & (e[1] == k(1)) & (e[2] == k(2)) & ((e[3] == k(3)) | padding);
    return __builtin_ia32_pmovmskb128(same) == 0xFFFF;
  }
  // Starts reading the key and the table of the way; the way.
  std::size_t PrefetchWay(std::size_t at) const {
    __builtin_prefetch(&entries_[at]);
    const auto* table = reinterpret_cast<const char*>(tables_[at].Table.data());
    for (std::size_t line = 0; line < sizeof(TColourTable); line += 64) __builtin_prefetch(table + line);
    return at;
  }
  // PrefetchMatch past a first bucket without the tag.
  [[gnu::noinline]] std::size_t PrefetchSecond(uint64_t hash, std::size_t first) const;
  [[gnu::noinline]] const TColourTable& FindOrMake(const THashedColourKey& key, std::span<const uint8_t> palette);
  // The way (bucket * kWays + way) holding the key, or kNoWay.
  std::size_t Lookup(const THashedColourKey& key) const;
  // The way (bucket * kWays + way) that takes the key.
  std::size_t Place(uint64_t hash);
  void Grow();

  std::vector<TTags> tags_;
  std::vector<TEntry> entries_;  // by bucket * kWays + way
  // On cache-line bounds, so that a blit reads each table in eight lines, not nine.
  struct alignas(64) TLineTable {
    TColourTable Table{};
  };
  std::vector<TLineTable> tables_;  // by bucket * kWays + way
  std::vector<uint8_t> victims_;    // per bucket: the way replaced next
  // Kept apart from the vectors' sizes, which a draw would otherwise work out each time.
  std::size_t ways_ = 0;        // 0 until the first growth
  std::size_t bucketMask_ = 0;  // the bucket count - 1
  uint64_t made_ = 0;
};

}  // namespace actors
