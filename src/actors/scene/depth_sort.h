#pragma once
// The stable depth order of the scene lists: entries 1..count ascending by
// Depth, equal depths in collection order, as the lists' exchange sorts give
// it, without allocating (scratch holds the merge's other half).
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace actors {

template <typename Items>
void SortByDepth(Items& items, int32_t count, Items& scratch) {
  // Runs of eight put in order in place first (an entry passes only deeper
  // ones), then merged bottom-up: the left run wins ties.
  constexpr int32_t kRun = 8;
  for (int32_t lo = 1; lo <= count; lo += kRun) {
    const int32_t hi = std::min(lo + kRun, count + 1);
    for (int32_t i = lo + 1; i < hi; ++i) {
      const auto entry = items[i];
      int32_t j = i;
      for (; j > lo && entry.Depth < items[j - 1].Depth; --j) items[j] = items[j - 1];
      items[j] = entry;
    }
  }
  Items* from = &items;
  Items* to = &scratch;
  for (int32_t width = kRun; width < count; width *= 2) {
    for (int32_t lo = 1; lo <= count; lo += 2 * width) {
      const int32_t mid = std::min(lo + width, count + 1), hi = std::min(lo + 2 * width, count + 1);
      int32_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) (*to)[k++] = (*from)[j].Depth < (*from)[i].Depth ? (*from)[j++] : (*from)[i++];
      while (i < mid) (*to)[k++] = (*from)[i++];
      while (j < hi) (*to)[k++] = (*from)[j++];
    }
    std::swap(from, to);
  }
  if (from != &items)
    for (int32_t k = 1; k <= count; ++k) items[k] = (*from)[k];
}

// The same order, worked out from the order the last sort gave: order holds
// the places, in the collection, of the entries it put first, second, and so
// on, and is left as this sort's. Depth and then place order the entries
// wholly, so any start gives the one answer; entries that moved little since
// the last sort need little more than one pass of insertions. A start far
// from the answer is sorted whole.
template <typename Items>
void SortByDepthFrom(Items& items, int32_t count, Items& scratch, std::vector<uint16_t>& order) {
  if (count <= 1) {
    order.assign(count == 1 ? 1 : 0, uint16_t{1});
    return;
  }
  const auto before = [&items](uint16_t a, uint16_t b) {
    return items[a].Depth < items[b].Depth || (items[a].Depth == items[b].Depth && a < b);
  };
  if (order.size() != std::size_t(count)) {
    order.resize(std::size_t(count));
    for (int32_t k = 0; k < count; ++k) order[std::size_t(k)] = static_cast<uint16_t>(k + 1);
  }
  const int64_t moveBound = 8 * int64_t(count) + 64;
  int64_t moves = 0;
  for (int32_t i = 1; i < count && moves <= moveBound; ++i) {
    const uint16_t entry = order[std::size_t(i)];
    int32_t j = i;
    for (; j > 0 && before(entry, order[std::size_t(j - 1)]); --j) order[std::size_t(j)] = order[std::size_t(j - 1)];
    order[std::size_t(j)] = entry;
    moves += i - j;
  }
  if (moves > moveBound) std::sort(order.begin(), order.end(), before);
  for (int32_t k = 0; k < count; ++k) scratch[k + 1] = items[order[std::size_t(k)]];
  for (int32_t k = 1; k <= count; ++k) items[k] = scratch[k];
}

}  // namespace actors
