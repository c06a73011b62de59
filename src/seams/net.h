#pragma once
// The protocol subsystem's server probe.
#include <string_view>

#include "base/service.h"

namespace seams {

class ServerProbe {
 public:
  static constexpr std::string_view kOwner = "net";
  virtual ~ServerProbe() = default;
  virtual void CreateServerProbe() {}
};

}  // namespace seams
