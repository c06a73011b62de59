#pragma once
// Shops, money and storage.
#include <string_view>

#include "base/service.h"

namespace seams {

class Shops {
 public:
  static constexpr std::string_view kOwner = "shops";
  virtual ~Shops() = default;
  virtual void ResetEightTwelveCounter() {}
  // The item mall and its cart flag.
  virtual void ResetItemMall() {}
  // The 8/12 window's answers to group 20's sub-code 58.
  virtual void AskPointCost() {}
  virtual void AskPartnerPointCost() {}
  virtual void RevEventAnswer(std::string_view /*body*/) {}
};

}  // namespace seams
