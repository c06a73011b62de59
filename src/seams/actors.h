#pragma once
// The start-up sprite sets (Trole_show) as the game tables' sprite-set choice
// reads them.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

// What the choice needs of one shared sprite set.
class TRoleShowSet {
 public:
  virtual ~TRoleShowSet() = default;
  // 0 or less: none.
  virtual int32_t FirstShape() const = 0;
  // Trole_show.LoadFrameInfo: the frame information of a shape, action row
  // (or action variant) and frame.
  virtual void LoadFrameInfo(int32_t Shape, int32_t Action, int32_t Frame) = 0;
  // The set's name ("004c"), by which its owner finds it again; no other
  // name finds the same set.
  virtual std::string_view Name() const { return {}; }
};

// The process-wide start-up sets by name ("004c").
class SpriteSets {
 public:
  static constexpr std::string_view kOwner = "actors";
  virtual ~SpriteSets() = default;
  virtual TRoleShowSet* SetNamed(std::string_view /*name*/) { return nullptr; }
};

using ActorsSeams = base::ServiceList<SpriteSets>;

}  // namespace seams
