#include "actors/sprites/colour_tables.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace actors {
namespace {

constexpr std::size_t kFirstBuckets = 4;
constexpr std::size_t kNone = TColourTables::kNoWay;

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
    const uint64_t hash = oldEntries[old].Hashed.Hash;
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

std::size_t TColourTables::Lookup(const THashedColourKey& key) const {
  if (ways_ == 0) return kNone;
  const uint16_t tag = TagOf(key.Hash);
  for (const std::size_t b : {FirstBucket(key.Hash), SecondBucket(key.Hash)}) {
    for (uint32_t ways = WaysTagged(tags_[b], tag); ways != 0; ways &= ways - 1) {
      const std::size_t at = b * kWays + std::countr_zero(ways);
      if (SameKey(entries_[at], key)) return at;
    }
    if (WaysTagged(tags_[b], 0) != 0) break;  // not full: the key was never placed further
  }
  return kNone;
}

std::size_t TColourTables::PrefetchSecond(uint64_t hash, std::size_t first) const {
  if (WaysTagged(tags_[first], 0) != 0) return kNone;  // not full: the key was never placed further
  const std::size_t second = SecondBucket(hash);
  if (const uint32_t ways = WaysTagged(tags_[second], TagOf(hash)); ways != 0) {
    return PrefetchWay(second * kWays + std::countr_zero(ways));
  }
  return kNone;
}

const TColourTable& TColourTables::FindOrMake(const THashedColourKey& key, std::span<const uint8_t> palette) {
  if (const std::size_t at = Lookup(key); at != kNone) return tables_[at].Table;
  const std::size_t at = Place(key.Hash);
  TJmaPalette dyed{};
  std::memcpy(dyed.data(), palette.data(), std::min(palette.size(), dyed.size()));
  DyePalette(dyed, key.Key.Dye);
  PaletteToTable(dyed, tables_[at].Table, key.Key.Is555);
  tags_[at / kWays].Way[at % kWays] = TagOf(key.Hash);
  entries_[at].Hashed = key;
  ++made_;
  return tables_[at].Table;
}

}  // namespace actors
