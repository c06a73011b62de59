// The power-form command of the battle bar: no target, the fighter is done.
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"

namespace fight {

void TFightField::PowerFormCommand(int32_t slot) {
  TFightHum* f = slot >= 1 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  if (!f || !f->Used) return;
  f->Commanded = 1;
  manager_.SendCurrentCommand(5);
  AdvanceToNextFighter(false);
}

}  // namespace fight
