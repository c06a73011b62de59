#include "actors/colour_tables.h"

#include <algorithm>
#include <cstring>

namespace actors {
namespace {

constexpr std::size_t kFirstBuckets = 4;

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

}  // namespace

uint64_t TColourTables::Hash(const TColourKey& key) {
  uint64_t h = 0xCBF29CE484222325ull;
  h = Mix(h, static_cast<uint32_t>(key.ShapeRow));
  h = Mix(h, key.Dye.Steps | key.Dye.Tint << 8 | uint32_t{key.Is555} << 16);
  // Eight digits at a time: the hash is taken on every draw.
  const TLookPattern& p = key.Dye.Pattern;
  for (std::size_t at = 0; at < p.size(); at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, p.data() + at, std::min<std::size_t>(8, p.size() - at));
    h = Mix(h, word);
  }
  // The multiplications carry low bits upwards only: fold the high ones down.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h | uint64_t{1} << 63;  // never the free mark; the bucket takes the low bits
}

void TColourTables::Grow() {
  std::vector<TWays> oldBuckets = std::move(buckets_);
  std::vector<TColourTable> oldTables = std::move(tables_);
  const std::size_t count = oldBuckets.empty() ? kFirstBuckets : 2 * oldBuckets.size();
  buckets_.assign(count, TWays{});
  tables_.assign(count * kWays, TColourTable{});
  victims_.assign(count, 0);
  for (std::size_t b = 0; b < oldBuckets.size(); ++b) {
    for (std::size_t w = 0; w < kWays; ++w) {
      const uint64_t hash = oldBuckets[b].Hash[w];
      if (hash == 0) continue;
      const std::size_t at = Place(hash);
      buckets_[at / kWays].Hash[at % kWays] = hash;
      buckets_[at / kWays].Key[at % kWays] = oldBuckets[b].Key[w];
      tables_[at] = oldTables[b * kWays + w];
    }
  }
}

// A free way of the hash's bucket, growing first while the bound allows; at
// the bound, the bucket's ways are replaced in turn.
std::size_t TColourTables::Place(uint64_t hash) {
  for (;;) {
    if (buckets_.empty()) Grow();
    const std::size_t b = BucketOf(hash);
    const uint64_t* ways = buckets_[b].Hash;
    const uint64_t* free = std::find(ways, ways + kWays, uint64_t{0});
    if (free != ways + kWays) return b * kWays + static_cast<std::size_t>(free - ways);
    if (buckets_.size() >= kMaxBuckets) {
      const uint8_t way = victims_[b];
      victims_[b] = static_cast<uint8_t>((way + 1) % kWays);
      return b * kWays + way;
    }
    Grow();
  }
}

const TColourTable& TColourTables::Find(const TColourKey& key, std::span<const uint8_t> palette) {
  const uint64_t hash = Hash(key);
  if (!buckets_.empty()) {
    const std::size_t b = BucketOf(hash);
    const TWays& ways = buckets_[b];
    for (std::size_t w = 0; w < kWays; ++w) {
      if (ways.Hash[w] == hash && ways.Key[w] == key) return tables_[b * kWays + w];
    }
  }
  const std::size_t at = Place(hash);
  TJmaPalette dyed{};
  std::memcpy(dyed.data(), palette.data(), std::min(palette.size(), dyed.size()));
  DyePalette(dyed, key.Dye);
  PaletteToTable(dyed, tables_[at], key.Is555);
  buckets_[at / kWays].Hash[at % kWays] = hash;
  buckets_[at / kWays].Key[at % kWays] = key;
  ++made_;
  return tables_[at];
}

}  // namespace actors
