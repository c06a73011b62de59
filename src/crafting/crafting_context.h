#pragma once
// The player and the tables the crafting windows work on: those of the
// installed items owner; nullptr while there is none.
#include "gamedb/game_tables.h"
#include "items/items.h"
#include "player/player.h"

namespace crafting {

inline player::TPlayer* CraftingPlayer() {
  items::TItems* items = items::CurrentItems();
  return items ? items->Player() : nullptr;
}

inline const gamedb::TGameTables* CraftingTables() {
  items::TItems* items = items::CurrentItems();
  return items ? items->Tables() : nullptr;
}

}  // namespace crafting
