#include "actors/colour_tables.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <emmintrin.h>

namespace actors {
namespace {

constexpr std::size_t kFirstBuckets = 4;
constexpr std::size_t kNone = TColourTables::kNoWay;

uint64_t Word(const uint8_t* p, std::size_t n) {
  uint64_t word = 0;
  std::memcpy(&word, p, n);
  return word;
}

// Byte compares of a fixed size, so that they inline rather than call memcmp.
bool SameKey(const TColourKey& a, const TColourKey& b) {
  return std::memcmp(&a, &b, sizeof(TColourKey)) == 0;
}

// A bit per way whose tag is the given one: the sixteen compared at once,
// without a branch per way.
template <typename Tags>
uint32_t WaysTagged(const Tags& bucket, uint16_t tag) {
  static_assert(sizeof bucket.Way == 32);
  const __m128i t = _mm_set1_epi16(static_cast<short>(tag));
  const auto* at = reinterpret_cast<const __m128i*>(bucket.Way);
  return static_cast<uint32_t>(_mm_movemask_epi8(
      _mm_packs_epi16(_mm_cmpeq_epi16(_mm_load_si128(at), t), _mm_cmpeq_epi16(_mm_load_si128(at + 1), t))));
}

}  // namespace

uint64_t TColourTables::Hash(const TColourKey& key) {
  // The hash is taken on every draw: each word has its own multiplier, so the
  // products do not wait on each other.
  static constexpr uint64_t kOdd[] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                      0xD6E8FEB86659FD93ull, 0xFF51AFD7ED558CCDull, 0xC4CEB9FE1A85EC53ull,
                                      0x94D049BB133111EBull, 0xBF58476D1CE4E5B9ull};
  const TLookPattern& p = key.Dye.Pattern;
  uint64_t h = (uint64_t{static_cast<uint32_t>(key.ShapeRow)} << 32 |
                (key.Dye.Steps | key.Dye.Tint << 8 | uint32_t{key.Is555} << 16)) *
               kOdd[0];
  // Five whole words and the last five bytes, each with its own multiplier;
  // written out so that every read has a fixed size. The last five are read
  // as a word and a byte: a five-byte copy goes through the stack, and its
  // read back stalls until the copy's three writes are done.
  static_assert(kLookPatternSize == 45 && 6 < std::size(kOdd));
  const uint8_t* d = p.data();
  h += (Word(d, 8) ^ 1) * kOdd[1] + (Word(d + 8, 8) ^ 2) * kOdd[2] + (Word(d + 16, 8) ^ 3) * kOdd[3] +
       (Word(d + 24, 8) ^ 4) * kOdd[4] + (Word(d + 32, 8) ^ 5) * kOdd[5] +
       ((Word(d + 40, 4) | uint64_t{d[44]} << 32) ^ 6) * kOdd[6];
  // The multiplications carry low bits upwards only: fold the high ones down.
  h ^= h >> 31;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h | uint64_t{1} << 63;  // never the free mark; the buckets take lower bits
}

void TColourTables::Grow() {
  std::vector<TEntry> oldEntries = std::move(entries_);
  std::vector<TLineTable> oldTables = std::move(tables_);
  const std::size_t count = tags_.empty() ? kFirstBuckets : 2 * tags_.size();
  tags_.assign(count, TTags{});
  entries_.assign(count * kWays, TEntry{});
  tables_.assign(count * kWays, TLineTable{});
  victims_.assign(count, 0);
  for (std::size_t old = 0; old < oldEntries.size(); ++old) {
    const uint64_t hash = oldEntries[old].Hash;
    if (hash == 0) continue;
    const std::size_t at = Place(hash);
    tags_[at / kWays].Way[at % kWays] = TagOf(hash);
    entries_[at] = oldEntries[old];
    tables_[at] = oldTables[old];
  }
}

// A free way of the hash's first bucket, else of its second, growing first
// while the bound allows; at the bound, the first bucket's ways are replaced
// in turn. Ways are freed only by growing, which places every key again: a
// key is in its second bucket only while its first is full.
std::size_t TColourTables::Place(uint64_t hash) {
  for (;;) {
    if (tags_.empty()) Grow();
    const std::size_t b1 = FirstBucket(hash), b2 = SecondBucket(hash);
    if (const uint32_t free = WaysTagged(tags_[b1], 0); free != 0) return b1 * kWays + std::countr_zero(free);
    if (const uint32_t free = WaysTagged(tags_[b2], 0); free != 0) return b2 * kWays + std::countr_zero(free);
    if (tags_.size() >= kMaxBuckets) {
      const uint8_t way = victims_[b1];
      victims_[b1] = static_cast<uint8_t>((way + 1) % kWays);
      return b1 * kWays + way;
    }
    Grow();
  }
}

std::size_t TColourTables::Lookup(uint64_t hash, const TColourKey& key) const {
  if (tags_.empty()) return kNone;
  const uint16_t tag = TagOf(hash);
  for (const std::size_t b : {FirstBucket(hash), SecondBucket(hash)}) {
    for (uint32_t ways = WaysTagged(tags_[b], tag); ways != 0; ways &= ways - 1) {
      const std::size_t at = b * kWays + std::countr_zero(ways);
      if (entries_[at].Hash == hash && SameKey(entries_[at].Key, key)) return at;
    }
    if (WaysTagged(tags_[b], 0) != 0) break;  // not full: the key was never placed further
  }
  return kNone;
}

std::size_t TColourTables::PrefetchMatch(uint64_t hash) const {
  if (tags_.empty()) return kNone;
  const uint16_t tag = TagOf(hash);
  for (const std::size_t b : {FirstBucket(hash), SecondBucket(hash)}) {
    if (const uint32_t ways = WaysTagged(tags_[b], tag); ways != 0) {
      const std::size_t at = b * kWays + std::countr_zero(ways);
      __builtin_prefetch(&entries_[at]);
      const auto* table = reinterpret_cast<const char*>(tables_[at].Table.data());
      for (std::size_t line = 0; line < sizeof(TColourTable); line += 64) __builtin_prefetch(table + line);
      return at;
    }
    if (WaysTagged(tags_[b], 0) != 0) break;
  }
  return kNone;
}

const TColourTable& TColourTables::Find(const TColourKey& key, uint64_t hash, std::span<const uint8_t> palette,
                                        std::size_t likelyWay) {
  if (likelyWay < entries_.size() && entries_[likelyWay].Hash == hash && SameKey(entries_[likelyWay].Key, key)) {
    return tables_[likelyWay].Table;
  }
  if (const std::size_t at = Lookup(hash, key); at != kNone) return tables_[at].Table;
  const std::size_t at = Place(hash);
  TJmaPalette dyed{};
  std::memcpy(dyed.data(), palette.data(), std::min(palette.size(), dyed.size()));
  DyePalette(dyed, key.Dye);
  PaletteToTable(dyed, tables_[at].Table, key.Is555);
  tags_[at / kWays].Way[at % kWays] = TagOf(hash);
  entries_[at] = {hash, key};
  ++made_;
  return tables_[at].Table;
}

}  // namespace actors
