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
  // Bottom-up merge sort: the left run wins ties.
  Items* from = &items;
  Items* to = &scratch;
  for (int32_t width = 1; width < count; width *= 2) {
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
