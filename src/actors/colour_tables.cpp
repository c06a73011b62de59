#include "actors/colour_tables.h"

#include <algorithm>
#include <cstring>

namespace actors {
namespace {

constexpr std::size_t kFirstBuckets = 4;

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

}  // namespace

std::size_t TColourTables::Bucket(const TColourKey& key) const {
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
  return static_cast<std::size_t>(h ^ h >> 29) % (entries_.size() / kWays);
}

void TColourTables::Grow() {
  std::vector<TEntry> old = std::move(entries_);
  const std::size_t buckets = old.empty() ? kFirstBuckets : 2 * old.size() / kWays;
  entries_.assign(buckets * kWays, TEntry{});
  victims_.assign(buckets, 0);
  for (TEntry& e : old) {
    if (!e.Used) continue;
    TEntry* at = Place(e.Key);
    *at = e;
  }
}

// An empty way of the key's bucket, growing first while the bound allows;
// at the bound, the bucket's ways are replaced in turn.
TColourTables::TEntry* TColourTables::Place(const TColourKey& key) {
  for (;;) {
    if (entries_.empty()) Grow();
    const std::size_t b = Bucket(key);
    TEntry* first = &entries_[b * kWays];
    TEntry* free = std::find_if(first, first + kWays, [](const TEntry& e) { return !e.Used; });
    if (free != first + kWays) return free;
    if (entries_.size() / kWays >= kMaxBuckets) {
      const uint8_t way = victims_[b];
      victims_[b] = static_cast<uint8_t>((way + 1) % kWays);
      return first + way;
    }
    Grow();
  }
}

const TColourTable& TColourTables::Find(const TColourKey& key, std::span<const uint8_t> palette) {
  if (!entries_.empty()) {
    TEntry* first = &entries_[Bucket(key) * kWays];
    for (TEntry* e = first; e != first + kWays; ++e) {
      if (e->Used && e->Key == key) return e->Table;
    }
  }
  TEntry* e = Place(key);
  TJmaPalette dyed{};
  std::memcpy(dyed.data(), palette.data(), std::min(palette.size(), dyed.size()));
  DyePalette(dyed, key.Dye);
  PaletteToTable(dyed, e->Table, key.Is555);
  e->Key = key;
  e->Used = true;
  ++made_;
  return e->Table;
}

}  // namespace actors
