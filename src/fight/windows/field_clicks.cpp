// The field's double click and the watcher's click: a fighter double-clicked
// becomes the whisper target, and a watcher in the wider siege set opens the
// retreat buttons of a siege device.
#include "base/service.h"
#include "chat/chat_calls.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/retreat_buttons.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr uint8_t kWatching = 4;

bool IsPlayerKind(uint8_t kind) { return kind == 1 || kind == 2; }

// The fighter on the cell under the pointer with no structure standing there.
TFightHum* PointedFighter(TFightField& field, bool withoutStructure) {
  // Cells outside the fight grid are dropped before any lookup by coordinates, and slot 0 means
  // nobody stands there.
  const TPoint cell = field.PointerCell();
  if (!world::InFightGridPt(cell)) return nullptr;
  const uint8_t slot = field.FighterAtCell(cell.X, cell.Y);
  TFightHum* f = slot ? field.Fighter(slot) : nullptr;
  if (!f || !f->Used) return nullptr;
  if (withoutStructure && field.StructureAtCell(cell.X, cell.Y, false) != 0) return nullptr;
  return f;
}

}  // namespace

// With PendingUsed set, the click is settled from the pending slots alone and the cell under the
// pointer is not looked at; the early return holds even when no fighter could be offered.
void TFightManage::FieldDoubleClick() {
  if (!field_) return;
  TFightField& field = *field_;
  SetPendingSlot2(0);
  if (PendingUsed) {
    SetPendingSlot2(PendingSlot);
    TFightHum* f = Pending2Used && Pending2Kind != 0 ? field.Fighter(Pending2Slot) : nullptr;
    if (f && f->Used) f->OfferWhisperTarget();
    return;
  }
  // The id must be above 0 because it is cast to unsigned next: -1 would turn into 4294967295.
  if (const TFightHum* f = PointedFighter(field, false); f && f->Id > 0) {
    const uint32_t id = static_cast<uint32_t>(f->Id);
    // With no current slot, neither kind nor side is asked. Otherwise the target must be of kind 1
    // or 2 and on the side of the local player's own fighter.
    if (field.CurrentSlot <= 0) chat::SetWhisperTarget(id);
    const actors::THuman* local = LocalPlayer();
    const int32_t mySlot = local ? field.FindHumanSlot(local->Id) : 0;
    const TFightHum* mine = mySlot != 0 ? field.Fighter(mySlot) : nullptr;
    if (IsPlayerKind(f->Kind) && mine && mine->Used && mine->Side == f->Side) chat::SetWhisperTarget(id);
  }
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->WhisperTeammateHead();
}

void TFightManage::SpectatorClick() {
  if (!field_) return;
  if (const TFightHum* f = PointedFighter(*field_, true)) field_->OpenRetreatButtons(*f);
}

// Returns true only after OpenFor has run. The device must belong to the local player and not be
// of kind 1.
bool TFightField::OpenRetreatButtons(const TFightHum& f) {
  const actors::THuman* local = manager_.LocalPlayer();
  if (!local || !IsSiegeDevice(f.Slot)) return false;
  const uint32_t me = static_cast<uint32_t>(local->Id);
  if (f.OwnerId != me || f.Kind == 1) return false;
  const bool watching = local->FightState == kWatching;
  bool opens = false;
  // A watcher may open the buttons only while the device's side has the turn. Anyone else needs
  // either no current fighter or one with no skill or item chosen and no move range shown.
  if (watching) {
    opens = f.Side == TurnSide;
  } else {
    const TFightHum* current = CurrentFighter();
    opens = !current || (current->ChosenSkill == 0 && current->ChosenItem == 0 && !current->MoveRangeShown);
  }
  THJ_SoldierRetreatBtnAry* buttons = RetreatButtons();
  if (!opens || !buttons) return false;
  buttons->OpenFor(f.Slot);
  return true;
}

}  // namespace fight
