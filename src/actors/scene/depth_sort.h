#pragma once
// The stable depth order of the scene lists: entries 1..count ascending by
// Depth, equal depths in collection order, as the lists' exchange sorts give
// it, without allocating (scratch holds the merge's other half).
#include <algorithm>
#include <cstdint>
#include <utility>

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

}  // namespace actors
