/*
 * Builds the mount table from the NPC rows on first use.
 */
#include "player/mounts_seam.h"

#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"

namespace player {

const KP_TRidePet& TMountsSeam::Table() {
  if (built_) return *table_;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // built_ stays false here, so the next call tries again.
  if (!tables || tables->Npc.Count() == 0) return *table_;
  table_->Build(tables->Npc);
  if (files_) table_->LoadOffsets(*files_);
  built_ = true;
  return *table_;
}

}  // namespace player
