/*
 * Starts one mini-game by its id, in one of two ways. An id that DemoServerGame accepts is handed
 * over whole to that module's steps; for the others a single start message is built and sent.
 */
#include "demo/demo_minigames.h"

#include <utility>

#include "demo/demo_server_games.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/minigames/minigame_messages.h"

namespace testkit {

std::string DemoMiniGameStart(uint8_t id) {
  net::MiniGameStart start;
  start.GameId = id;
  // Which of the start's fields carries a value depends on the game: game 1 fills First and Third,
  // game 5 only Second. An id without a case is sent with the fields' defaults.
  switch (id) {
    case 1:
      start.First = kDemoThrowNpc;
      start.Third = kDemoThrowStage;
      break;
    case 3:
      start.First = kDemoMoleNpc;
      break;
    case 5:
      start.Second = kDemoDreamSet;
      break;
    case 13:
      start.First = kDemoDropperNpc;
      break;
    case 2:
      start.First = kDemoBrawlNpc;
      break;
    case 23:
      start.First = kDemoRobotStage;
      break;
    case 24:
      start.First = kDemoScopePicture;
      start.Second = kDemoScopeView;
      break;
    default:
      break;
  }
  return start.Encode();
}

LoopbackScript& DemoMiniGameSteps(LoopbackScript& script, uint8_t id, std::shared_ptr<DemoWhereabouts> where) {
  // The game hall's answers serve the game: its end, its plays.
  if (DemoServerGame(id)) return DemoServerGameSteps(script, id, std::move(where));
  // The whereabouts matter only to the branch above and go unused here, so null will do for these
  // games.
  return script.Send(DemoMiniGameStart(id));
}

}  // namespace testkit
