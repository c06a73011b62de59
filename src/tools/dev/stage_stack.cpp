/*
 * Pushes and pops at the back of one vector, so a refused push or a pop from an empty stack leaves
 * the records as they were.
 */
#include "tools/dev/stage_stack.h"

namespace tools {

bool TPF_Stack::Push(uint32_t place, uint16_t x, uint16_t y) {
  if (records_.size() >= kMaxRecords) return false;
  records_.push_back({place, x, y});
  return true;
}

TPF_Record TPF_Stack::Pop() {
  if (records_.empty()) return {};
  const TPF_Record top = records_.back();
  records_.pop_back();
  return top;
}

}  // namespace tools
