#pragma once
// One reading of the clock for a whole pass over the people: a crowd does not
// read the clock once per person, and every person of a pass sees one time.
#include <cstdint>

namespace actors {

// Opens a pass on this thread, unless one is open already.
class TPeoplePass {
 public:
  TPeoplePass();
  ~TPeoplePass();
  TPeoplePass(const TPeoplePass&) = delete;
  TPeoplePass& operator=(const TPeoplePass&) = delete;

 private:
  bool opened_;
};

// The pass's tick count and date-time, each read at its first use; the clock
// itself outside a pass.
uint32_t PassTickCount();
double PassNow();
// The open pass's number, a new one for each pass; 0 outside a pass. What a
// pass reads once for every person it keeps under this number.
uint64_t PeoplePassNumber();

}  // namespace actors
