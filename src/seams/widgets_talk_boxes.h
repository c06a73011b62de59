#pragma once
// The widget framework's two talk boxes, as the scene entry resets them.
#include <string_view>

#include "base/service.h"

namespace seams {

class TalkBoxes {
 public:
  static constexpr std::string_view kOwner = "widgets";
  virtual ~TalkBoxes() = default;
  virtual void ResetTalkBoxes() {}
};

}  // namespace seams
