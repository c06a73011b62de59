// What the field and the manager read and ask of the battle ground.
#include "fight/fight_field.h"
#include "fight/fight_manage.h"

namespace fight {

KP_TBattleGround* TFightField::Ground() const { return manager_.Ground(); }

bool TFightField::GroundReady() const { return Ground() != nullptr; }

TPoint TFightField::GroundOrigin() const { return {kViewOriginX, kViewOriginY}; }

int32_t TFightField::GroundMode() const { return 0; }

TFightField::TLimits TFightField::ScrollLimits() const { return {}; }

void TFightManage::PrepareGround() {}

void TFightManage::DrawGround() {
  if (field_) field_->KeyScroll();
}

void TFightManage::LoadFightScene(uint8_t scene, uint32_t entryId, uint8_t useSceneByte) {
  (void)scene;
  (void)useSceneByte;
  if (field_) field_->EntryId = entryId;
}

}  // namespace fight
