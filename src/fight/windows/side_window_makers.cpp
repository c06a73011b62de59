/*
 * Creates the fight's side windows and returns each as a plain widget. The two duty pop-ups need
 * the line-up window, so MakeBattleOrganForm has to run before them; otherwise they yield a hidden
 * blank widget.
 */
#include "fight/windows/side_window_makers.h"

#include "actors/sprite_world.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/side_windows.h"
#include "gamedb/game_tables.h"

namespace fight {
namespace {

// Stands in for a pop-up whose line-up window was not made.
widgets::TQo_GrBasic* Hidden() {
  auto* w = new widgets::TQo_GrBasic();
  w->Visible = 0;
  return w;
}

}  // namespace

widgets::TQo_GrBasic* MakeBattleOrganForm() { return new TBattleOrganForm(); }

widgets::TQo_GrBasic* MakeBattlePetStatusForm() {
  TBattleOrganForm* organ = BattleOrganForm();
  if (!organ) return Hidden();
  // The line-up window keeps the pointer as well, so it can reach its pop-up.
  organ->PetStatus = new TBattlePetStatusForm(*organ);
  return organ->PetStatus;
}

widgets::TQo_GrBasic* MakeBattleHelpStatusForm() {
  TBattleOrganForm* organ = BattleOrganForm();
  if (!organ) return Hidden();
  organ->HelpStatus = new TBattleHelpStatusForm(*organ);
  return organ->HelpStatus;
}

widgets::TQo_GrBasic* MakeStrategyForm() {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // Null is allowed: the form then has an empty mark list.
  return new THJ_StrategyForm(tables ? &tables->Mark : nullptr);
}

widgets::TQo_GrBasic* MakeGalaxyRankForm() { return new TWY_GalaxyRankForm(); }

}  // namespace fight
