#include "minigames/action/action_games.h"

#include "minigames/action/clutch_sheep_game.h"
#include "minigames/action/hit_mouse_game.h"
#include "minigames/action/hunter_game.h"
#include "minigames/action/ice_cream_game.h"
#include "minigames/action/kboom_game.h"
#include "minigames/action/lucky_game.h"
#include "minigames/action/memory_game.h"
#include "minigames/action/pumpkin_game.h"
#include "minigames/action/robot_game.h"
#include "minigames/action/scotd_game.h"
#include "minigames/action/sheep_dream_game.h"
#include "minigames/action/telescope_view.h"
#include "minigames/action/throw_game.h"
#include "minigames/action/tree_game.h"
#include "minigames/action/water_man_game.h"

namespace minigames {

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
