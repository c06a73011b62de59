/*
 * Joins the server-paced games to the manager. Three register themselves; the two contests get a
 * small route that passes messages on to a window living elsewhere.
 */
#include "minigames/table/table_games.h"

#include <memory>
#include <string>

#include "minigames/action/server_joined/dodge_missile_game.h"
#include "minigames/action/server_joined/shoot_bird_game.h"
#include "minigames/sport_manage.h"
#include "minigames/table/conundrum_game.h"
#include "minigames/table/gobang_game.h"
#include "minigames/table/water_melon_game.h"
#include "platform/system/log.h"

namespace minigames {

namespace {

// A contest's messages go to its window; without one they change nothing.
template <class Window, Window* (*Find)()>
class TContestRoute final : public TSportGame {
 public:
  void RevMove(const net::BodyReader& body) override {
    // Looked up for each message, since the window may come and go while the route stays
    // registered.
    if (Window* window = Find()) return window->RevMessage(body);
    // The kind byte is read only when the body is long enough; a shorter one is logged as kind 0.
    platform::LogWarning("mini-game message 57/" + std::to_string(body.Sub()) + " kind " +
                         std::to_string(body.Size() > 2 ? body.U8(2) : 0) + " dropped: its window does not exist");
  }
};

}  // namespace

void RegisterServerGames(TSportManage& manager) {
  gobang::Register(manager);
  dodge::Register(manager);
  birds::Register(manager);
  manager.SetSideGame(SideGame::Conundrum, std::make_unique<TContestRoute<TConundrumGame, &ConundrumGame>>());
  manager.SetSideGame(SideGame::WaterMelon, std::make_unique<TContestRoute<TWaterMelonGame, &WaterMelonGame>>());
}

}  // namespace minigames
