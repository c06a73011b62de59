#pragma once
// The player and the tables the crafting windows work on: those of the
// installed items owner; nullptr while there is none.
#include "gamedb/game_tables.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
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

// Carried-bag slot 1..50 while it holds an item; nullptr otherwise.
inline const actors::TThing* CraftingBagItem(int32_t slot) {
  const player::TPlayer* me = CraftingPlayer();
  if (!me || slot < 1 || slot > items::kBagSlots) return nullptr;
  const actors::TThing& thing = me->Bag[static_cast<size_t>(slot)];
  return thing.Count != 0 && thing.ItemId != 0 ? &thing : nullptr;
}

// The role window's widget of bag slot 1..50, which carries the marks;
// nullptr without the window.
inline items::TNB_EquipImage* CraftingBagWidget(int32_t slot) {
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  return role && slot >= 1 && slot <= items::kBagSlots ? role->Slots[static_cast<size_t>(slot)] : nullptr;
}

}  // namespace crafting
