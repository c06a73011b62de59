#pragma once
// The game-master console.
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class Tools {
 public:
  static constexpr std::string_view kOwner = "tools";
  virtual ~Tools() = default;
  // The console's stop-all button.
  virtual void PressStopAll() {}
  // The mark form's two input boxes as typed: the mark id and the count. The
  // task view fills them before it asks for a mark message.
  virtual std::string MarkIdText() { return {}; }
  virtual std::string CountText() { return {}; }
};

}  // namespace seams
