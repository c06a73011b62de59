#pragma once
// Organisations and armies.
#include <string_view>

#include "base/service.h"

namespace seams {

class Guild {
 public:
  static constexpr std::string_view kOwner = "guild";
  virtual ~Guild() = default;
  virtual void ClearSceneValues() {}
};

}  // namespace seams
