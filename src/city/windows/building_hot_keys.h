#pragma once
// What the building hot-key bar asks of the city: the repair-all pricing of a
// repair yard and its request, and the lure window's soldier count and sally.
#include <cstdint>
#include <string>

#include "base/types.h"

namespace city {

class TStructManage;

// The lure window's count as typed: kept to 1..6, sent with the sally.
class TLureCount {
 public:
  static constexpr int32_t kMost = 6;
  explicit TLureCount(TStructManage& city) : city_(city) {}
  void Show() { Count = "1"; }
  // The per-frame pass over the typed count.
  void Normalize();
  void CountUp();
  void CountDown();
  void SallyClick();
  std::string Count = "1";

 private:
  TStructManage& city_;
};

// The text the tax line shows for the table's tax figure: half again with the
// tax building, 0 where the fortress and the prosperity disagree.
int64_t ShownTax(int32_t figure, bool taxBonus, bool hasFortress, uint16_t prosperity);

}  // namespace city
