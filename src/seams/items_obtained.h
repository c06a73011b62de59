#pragma once
// Items and equipment: the withdrawal area's request (TObtItemForm).
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class ItemsObtained {
 public:
  static constexpr std::string_view kOwner = "items";
  virtual ~ItemsObtained() = default;
  // 80/21 sent: place, item id (little-endian), count of the chosen line.
  virtual std::string ObtainedRequest() { return {}; }
};

using ItemsObtainedSeams = base::ServiceList<ItemsObtained>;

}  // namespace seams
