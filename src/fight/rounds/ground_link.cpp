// What the field and the manager read and ask of the battle ground, and what
// the battle ground reads of the field.
#include "actors/sprite_world.h"
#include "fight/field/fight_entry.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/presentation/battle_ground.h"
#include "gamedb/game_tables.h"
#include "media/pictures/database/picture_database.h"
#include "world/map_object.h"

namespace fight {

KP_TBattleGround* TFightField::Ground() const { return manager_.Ground(); }

bool TFightField::GroundReady() const {
  const KP_TBattleGround* ground = Ground();
  return ground && ground->Loaded;
}

// With no ground the fallback is the view origin itself, so NumberView's subtraction and addition
// cancel and it yields the plain camera position.
TPoint TFightField::GroundOrigin() const {
  const KP_TBattleGround* ground = Ground();
  return ground ? TPoint{ground->ScrollX, ground->ScrollY} : TPoint{kViewOriginX, kViewOriginY};
}

int32_t TFightField::GroundMode() const {
  const KP_TBattleGround* ground = Ground();
  return ground ? ground->DrawMode : 0;
}

TFightField::TLimits TFightField::ScrollLimits() const {
  const KP_TBattleGround* ground = Ground();
  if (!ground) return {};
  const KP_TBattleGround::TViewLimits v = ground->ViewLimits(FixedLayout != 0);
  return {v.MaxX, v.MaxY, v.MinX, v.MinY};
}

void TFightField::DrawNoneChip(int32_t x, int32_t y) {
  if (Chips) Chips->DrawKind(x, y, 0, 0, 0);
}

void TFightManage::PrepareGround() {
  // The field is attached before the reset, so ResetForFight runs on a ground that already holds
  // its field.
  if (!ground_) return;
  ground_->AttachField(field_.get());
  ground_->ResetForFight();
}

void TFightManage::LoadFightScene(uint8_t scene, uint32_t entryId, uint8_t useSceneByte) {
  if (!field_) return;
  // Stored ahead of the table check, so the id is kept even when no tables are loaded; after a
  // load the entry's own id replaces it.
  field_->EntryId = entryId;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return;
  TFightEntry entry;
  entry.ExitCells = field_->ExitCells;
  // The namespace qualifier is needed: inside this method the bare name would find the member and
  // not the free function. The exit cells travel in through the entry and are copied back below,
  // so the loader starts from the field's current ones.
  const int32_t row = fight::LoadFightScene(*tables, scene, entryId, useSceneByte, field_->FixedLayout != 0,
                                            field_->Grid, entry, ground_.get(), groundNames_);
  // Row 0 counts as no scene row, so the scenery is left untouched then, as it is without a ground
  // map.
  if (row != 0 && ground_ && ground_->GroundMap)
    field_->Scenery.LoadSceneChips(tables->FightScenes.Row(static_cast<uint32_t>(row)), *ground_->GroundMap);
  field_->EntryIndex = entry.EntryIndex;
  field_->EntryId = entry.EntryId;
  // Before any fighter is placed: each side enters facing the other's zone.
  field_->ComputeSideFacing();
  field_->ExitCells = entry.ExitCells;
  field_->DetectArenaSize();
}

void TFightManage::DrawGround() {
  if (ground_) ground_->DrawFrame();
}

void TFightManage::ReleaseGround() {
  // The order matters: the ground lets go of the field while it still exists, is then destroyed,
  // and only afterwards are the pictures it was loaded with released by name. Clearing the names
  // keeps a second call from releasing them again.
  if (ground_) ground_->AttachField(nullptr);
  ground_.reset();
  const TFieldContext field = context_.FieldContext ? context_.FieldContext() : TFieldContext{};
  if (field.Pictures) ReleaseGroundPictures(*field.Pictures, groundNames_);
  groundNames_ = {};
}

}  // namespace fight
