// The fighters' overhead HP bars: every shown fighter on the field, save the
// ones the field keeps bare while it acts or while their kill flash runs.
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"

namespace fight {

namespace {

constexpr uint16_t kEnteringAction = 38;
constexpr uint8_t kBarelessNpcKind = 23;

bool IsPersonKind(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24; }

}  // namespace

bool TFightField::HidesFighterBars(int32_t slot) const {
  if (slot < 1 || slot >= kFighterSlots) return true;
  const TFightHum& f = *Fighters[slot];
  // No state of ours sets a fighter aside, so only the last two rules apply.
  const bool flashing = f.KilledFlash && f.Hp == 0 && f.KillLight && !f.KillLight->IsFinished();
  const bool idleWhileActing = CommandsSent && !f.Acting && !f.HitFlag;
  return flashing || idleWhileActing;
}

void TFightField::DrawFighterBars() {
  if (Ground() && !GroundReady()) return;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[slot];
    if (!f.Used || !f.Shown || !f.BarsShown || f.WaitingForRound) continue;
    const uint8_t performerSlot = f.PerformerSlot != 0 ? f.PerformerSlot : static_cast<uint8_t>(slot);
    const TAttack* performer = performerSlot < kFighterSlots ? Attacks[performerSlot].get() : nullptr;
    if (performer && performer->ActionCode == kEnteringAction) continue;
    if (!IsPersonKind(f.Kind) && (f.NpcKind == kBarelessNpcKind || f.IsKind23Monster())) continue;
    // The fighter's screen point already holds the view, so no offset is added.
    if (!HidesFighterBars(slot)) f.DrawFightHpBar(0, 0);
  }
}

}  // namespace fight
