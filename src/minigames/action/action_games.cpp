/*
 * Gives the manager its action games in one call, so that the code setting up the manager needs to
 * know only this function and not the separate game headers.
 */
#include "minigames/action/action_games.h"

#include "minigames/action/catching/clutch_sheep_game.h"
#include "minigames/action/catching/lucky_game.h"
#include "minigames/action/galleries/hunter_game.h"
#include "minigames/action/galleries/kboom_game.h"
#include "minigames/action/galleries/robot_game.h"
#include "minigames/action/ice_cream/ice_cream_game.h"
#include "minigames/action/puzzles/memory_game.h"
#include "minigames/action/puzzles/water_man_game.h"
#include "minigames/action/striking/hit_mouse_game.h"
#include "minigames/action/striking/scotd_game.h"
#include "minigames/action/striking/sheep_dream_game.h"
#include "minigames/action/telescope_view.h"
#include "minigames/action/throw_and_chop/pumpkin_game.h"
#include "minigames/action/throw_and_chop/throw_game.h"
#include "minigames/action/throw_and_chop/tree_game.h"

namespace minigames {

// Each game's namespace has its own Register. The sheep catching and lucky games, for example,
// store a maker under their game id, so no game object is built here; one is made when the manager
// runs the maker. A new game needs its header above and its Register call here.
void RegisterActionGames(TSportManage& manager) {
  throwing::Register(manager);
  hitmouse::Register(manager);
  sheepdream::Register(manager);
  lucky::Register(manager);
  memory::Register(manager);
  pumpkin::Register(manager);
  tree::Register(manager);
  waterman::Register(manager);
  icecream::Register(manager);
  robot::Register(manager);
  hunter::Register(manager);
  scotd::Register(manager);
  kboom::Register(manager);
  clutchsheep::Register(manager);
  telescope::Register(manager);
}

}  // namespace minigames
