/*
 * Stamps the fighter's slot on new sets 1 and 2; other set numbers ignore it.
 */
#include "fight/presentation/presentation_set.h"

namespace fight {

TPresentationSet::TPresentationSet(int32_t set, uint8_t slot) {
  if (set == kActionSet || set == kReactionSet) Motion.FighterSlot = slot;
  if (set == kActionSet)
    for (KP_TLight& light : Lights) light.OwnerSlot = slot;
}

}  // namespace fight
