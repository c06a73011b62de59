#pragma once
// Automatic play as the lower subsystems reach it: the remote controller's
// window stopped or told the server stopped, and the per-role plans loaded
// again when the partner list comes.
#include <string_view>

#include "base/service.h"

namespace seams {

class FightAutoPlay {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~FightAutoPlay() = default;
  // TVX_AutoPlayForm.StopAutoPlay: the remote controller right-clicked, taken
  // or lost while automatic play runs (23/79 and 5/18 with 7 are sent).
  virtual void StopRemotePlay() {}
  // TVX_AutoPlayForm.LoadSettings: the per-role plans from the adv file, so
  // that the partner blocks find their rows once the partner list is in.
  virtual void LoadAutoBattlePlans() {}
};

using FightAutoPlaySeams = base::ServiceList<FightAutoPlay>;

}  // namespace seams
