#include "actors/colour_tables.h"

#include <algorithm>
#include <cstring>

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

std::size_t FreeWays(const uint64_t* ways, std::size_t n) {
  return static_cast<std::size_t>(std::count(ways, ways + n, uint64_t{0}));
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
  std::vector<THashes> oldHashes = std::move(hashes_);
  std::vector<TColourKey> oldKeys = std::move(keys_);
  std::vector<TLineTable> oldTables = std::move(tables_);
  const std::size_t count = oldHashes.empty() ? kFirstBuckets : 2 * oldHashes.size();
  hashes_.assign(count, THashes{});
  keys_.assign(count * kWays, TColourKey{});
  tables_.assign(count * kWays, TLineTable{});
  victims_.assign(count, 0);
  for (std::size_t b = 0; b < oldHashes.size(); ++b) {
    for (std::size_t w = 0; w < kWays; ++w) {
      const uint64_t hash = oldHashes[b].Way[w];
      if (hash == 0) continue;
      const std::size_t at = Place(hash);
      hashes_[at / kWays].Way[at % kWays] = hash;
      keys_[at] = oldKeys[b * kWays + w];
      tables_[at] = oldTables[b * kWays + w];
    }
  }
}

// A free way of the emptier of the hash's buckets, growing first while the
// bound allows; at the bound, the first bucket's ways are replaced in turn.
std::size_t TColourTables::Place(uint64_t hash) {
  for (;;) {
    if (hashes_.empty()) Grow();
    const std::size_t b1 = FirstBucket(hash), b2 = SecondBucket(hash);
    const std::size_t free1 = FreeWays(hashes_[b1].Way, kWays), free2 = FreeWays(hashes_[b2].Way, kWays);
    if (free1 != 0 || free2 != 0) {
      const std::size_t b = free2 > free1 ? b2 : b1;
      const uint64_t* ways = hashes_[b].Way;
      return b * kWays + static_cast<std::size_t>(std::find(ways, ways + kWays, uint64_t{0}) - ways);
    }
    if (hashes_.size() >= kMaxBuckets) {
      const uint8_t way = victims_[b1];
      victims_[b1] = static_cast<uint8_t>((way + 1) % kWays);
      return b1 * kWays + way;
    }
    Grow();
  }
}

std::size_t TColourTables::Lookup(uint64_t hash, const TColourKey& key) const {
  if (hashes_.empty()) return kNone;
  for (const std::size_t b : {FirstBucket(hash), SecondBucket(hash)}) {
    const uint64_t* ways = hashes_[b].Way;
    for (std::size_t w = 0; w < kWays; ++w) {
      if (ways[w] == hash && SameKey(keys_[b * kWays + w], key)) return b * kWays + w;
    }
  }
  return kNone;
}

std::size_t TColourTables::PrefetchMatch(uint64_t hash) const {
  if (hashes_.empty()) return kNone;
  for (const std::size_t b : {FirstBucket(hash), SecondBucket(hash)}) {
    const uint64_t* ways = hashes_[b].Way;
    for (std::size_t w = 0; w < kWays; ++w) {
      if (ways[w] != hash) continue;
      const auto* key = reinterpret_cast<const char*>(&keys_[b * kWays + w]);
      __builtin_prefetch(key);
      __builtin_prefetch(key + sizeof(TColourKey) - 1);
      const auto* table = reinterpret_cast<const char*>(tables_[b * kWays + w].Table.data());
      for (std::size_t at = 0; at < sizeof(TColourTable); at += 64) __builtin_prefetch(table + at);
      return b * kWays + w;
    }
  }
  return kNone;
}

const TColourTable& TColourTables::Find(const TColourKey& key, uint64_t hash, std::span<const uint8_t> palette,
                                        std::size_t likelyWay) {
  if (likelyWay < tables_.size() && hashes_[likelyWay / kWays].Way[likelyWay % kWays] == hash &&
      SameKey(keys_[likelyWay], key)) {
    return tables_[likelyWay].Table;
  }
  if (const std::size_t at = Lookup(hash, key); at != kNone) return tables_[at].Table;
  const std::size_t at = Place(hash);
  TJmaPalette dyed{};
  std::memcpy(dyed.data(), palette.data(), std::min(palette.size(), dyed.size()));
  DyePalette(dyed, key.Dye);
  PaletteToTable(dyed, tables_[at].Table, key.Is555);
  hashes_[at / kWays].Way[at % kWays] = hash;
  keys_[at] = key;
  ++made_;
  return tables_[at].Table;
}

}  // namespace actors
