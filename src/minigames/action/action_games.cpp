#include "minigames/action/action_games.h"

#include "minigames/action/hit_mouse_game.h"
#include "minigames/action/memory_game.h"

namespace minigames {

void RegisterActionGames(TSportManage& manager) {
  hitmouse::Register(manager);
  memory::Register(manager);
}

}  // namespace minigames
