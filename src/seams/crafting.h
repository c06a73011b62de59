#pragma once
// Item use and crafting: the compound window and the screen effect. (The
// bag tools' members are in crafting_tools.h.)
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class Crafting {
 public:
  static constexpr std::string_view kOwner = "crafting";
  virtual ~Crafting() = default;
  // ---- the screen effect: a picture played full-screen, centred; the value's
  // low byte is its alpha.
  virtual void PlayScreenEffect(const std::string& /*picture*/, int32_t /*value*/) {}
  virtual void StopScreenEffect() {}
  // The role window's compound button (TWy_CompoundForm.Toggle).
  virtual void ToggleCompoundWindow() {}
};

using CraftingSeams = base::ServiceList<Crafting>;

}  // namespace seams
