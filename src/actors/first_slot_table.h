#pragma once
// The first table slot of each player id, in one flat array: the people's
// steps ask it for several ids per person and frame, and a node-based map
// costs a cache miss or two per question. Open addressing with linear probing;
// an entry leaves by moving later entries of its run back, so no marker of a
// removed entry is left to lengthen the probes.
#include <array>
#include <cstddef>
#include <cstdint>

namespace actors {

class TFirstSlotTable {
 public:
  // The first slot of the id; 0 when it has none.
  int32_t Find(int32_t id) const {
    for (std::size_t at = Home(id);; at = Next(at)) {
      const TEntry& e = entries_[at];
      if (e.Slot == 0) return 0;
      if (e.Id == id) return e.Slot;
    }
  }
  // Gives the id its first slot (1 or more), replacing any it had.
  void Set(int32_t id, int32_t slot) {
    std::size_t at = Home(id);
    while (entries_[at].Slot != 0 && entries_[at].Id != id) at = Next(at);
    entries_[at] = {id, slot};
  }
  void Erase(int32_t id) {
    std::size_t hole = Home(id);
    while (entries_[hole].Slot != 0 && entries_[hole].Id != id) hole = Next(hole);
    if (entries_[hole].Slot == 0) return;
    // Each later entry of the run whose home does not lie between the hole
    // and itself moves into the hole, which moves on to where it stood.
    for (std::size_t at = Next(hole); entries_[at].Slot != 0; at = Next(at)) {
      const std::size_t home = Home(entries_[at].Id);
      const bool stays = hole < at ? (hole < home && home <= at) : (hole < home || home <= at);
      if (stays) continue;
      entries_[hole] = entries_[at];
      hole = at;
    }
    entries_[hole] = {};
  }
  void Clear() { entries_.fill({}); }

 private:
  // More than twice the 1500 slots, so that a run stays short.
  static constexpr std::size_t kSize = 4096;
  struct TEntry {
    int32_t Id = 0;
    int32_t Slot = 0;  // 0: free
  };
  static std::size_t Home(int32_t id) { return (static_cast<uint32_t>(id) * 0x9E3779B1u) >> 20; }
  static std::size_t Next(std::size_t at) { return (at + 1) & (kSize - 1); }

  std::array<TEntry, kSize> entries_{};
};

}  // namespace actors
