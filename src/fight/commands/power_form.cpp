// The power-form command of the battle bar: no target, the fighter is done.
#include "fight/field/fight_field.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace fight {

void TFightField::PowerFormCommand(int32_t slot) {
  TFightHum* f = slot >= 1 && slot < kFighterSlots ? Fighter(slot) : nullptr;
  if (!f || !f->Used) return;
  f->Commanded = 1;
  net::FConnect().SendMsg(net::MsgFightAction, 5, 0);
  AdvanceToNextFighter(false);
}

}  // namespace fight
