#include "actors/colour_tables.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <emmintrin.h>

namespace actors {
namespace {

constexpr std::size_t kFirstBuckets = 4;
constexpr std::size_t kNone = TColourTables::kNoWay;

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

void TColourTables::Grow() {
  std::vector<TEntry> oldEntries = std::move(entries_);
  std::vector<TLineTable> oldTables = std::move(tables_);
  const std::size_t count = tags_.empty() ? kFirstBuckets : 2 * tags_.size();
  tags_.assign(count, TTags{});
  entries_.assign(count * kWays, TEntry{});
  tables_.assign(count * kWays, TLineTable{});
  victims_.assign(count, 0);
  ways_ = count * kWays;
  bucketMask_ = count - 1;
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
  if (ways_ == 0) return kNone;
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
  if (ways_ == 0) return kNone;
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

const TColourTable& TColourTables::FindOrMake(const TColourKey& key, uint64_t hash,
                                              std::span<const uint8_t> palette) {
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
