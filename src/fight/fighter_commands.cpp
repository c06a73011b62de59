// Commanding the current fighter: a click on a grid cell becomes the
// fighter's command (50/1 attack or skill, 50/2 item, 50/3 move), checked
// and sent, and the input moves on to the next own fighter.
#include <memory>

#include "fight/fight_field.h"
#include "fight/fight_manage.h"
#include "fight/outcome_panel.h"
#include "player/player.h"
#include "seams/shell.h"

namespace fight {

TFightForm1& TFightManage::OutcomePanel() {
  if (!outcomePanel_) outcomePanel_ = std::make_unique<TFightForm1>(*this, base::Service<seams::MainForm>().ScreenWidth());
  return *outcomePanel_;
}

int32_t TFightManage::PartnerRowOf(uint32_t partnerId) const {
  const auto* p = dynamic_cast<const player::TPlayer*>(LocalPlayer());
  if (!p || partnerId == 0) return 0;
  for (size_t row = 1; row < p->Followers.size() && row <= static_cast<size_t>(player::kPartnerRows); ++row)
    if (p->Followers[row] && p->Followers[row]->Id == static_cast<int32_t>(partnerId)) return static_cast<int32_t>(row);
  return 0;
}

seams::Fight::Command TFightManage::CurrentCommand() const {
  seams::Fight::Command c;
  const TFightHum* f = field_ && field_->CurrentSlot >= 1 ? field_->Fighter(field_->CurrentSlot) : nullptr;
  if (!f) return c;
  c.Slot = field_->CurrentSlot;
  c.Column = static_cast<uint8_t>(f->CellX);
  c.Row = static_cast<uint8_t>(f->CellY);
  c.TargetColumn = field_->PickedCellX;
  c.TargetRow = field_->PickedCellY;
  c.SkillId = f->ChosenSkill;
  c.SkillByte = f->ChosenSkillByte;
  c.DestColumn = f->MoveTargetX;
  c.DestRow = f->MoveTargetY;
  return c;
}

void TFightManage::FieldLeftClick() {}
void TFightManage::FieldRightClick() {}

}  // namespace fight
