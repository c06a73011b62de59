#pragma once
// What the main form's developer panel asks of the fight: the first fighter's
// squash level and the fight result window.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class FightDeveloper {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~FightDeveloper() = default;
  // "壓扁" +1 (at most 10), "膨脹" -1 (at least 0).
  virtual void ChangeFirstFighterSquash(int32_t /*delta*/) {}
  // "勝敗": hides the fight result window (TFightForm1) when it is shown.
  virtual void HideFightResult() {}
};

}  // namespace seams
