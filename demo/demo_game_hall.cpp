#include "demo/demo_game_hall.h"

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "demo/demo_arcade.h"
#include "demo/demo_minigames.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_game_hall.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"
#include "testkit/server_game_bodies.h"

namespace testkit {

namespace {

const mkdata::GameHallPlace* HallPlaceAtSlot(uint16_t slot) {
  for (const mkdata::GameHallPlace& place : mkdata::kGameHallPlaces)
    if (place.Index == slot) return &place;
  return nullptr;
}

}  // namespace

std::vector<std::string> DemoBoardGameBodies() {
  const uint32_t other = kDemoSecondPlayerId;
  return {
      BoardBody(4, {1}),
      // The player in seat 1, the second player in seat 2 with 8000 gold.
      BoardBody(1, {11, 1, 2, static_cast<uint8_t>(other), static_cast<uint8_t>(other >> 8),
                    static_cast<uint8_t>(other >> 16), static_cast<uint8_t>(other >> 24), 0x40, 0x1F, 0, 0}),
      BoardBody(3, {1, 1}),
  };
}

LoopbackScript& AnswerGameHall(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where, uint32_t ownId,
                               DemoRoleMemory role) {
  script.AnswerWith(BodyPattern(net::MsgEvent, 1).Size(4), [where](const std::string& body) {
    if (!where || where->Scene != mkdata::kGameHallSceneId) return std::vector<std::string>{};
    const uint16_t slot = static_cast<uint16_t>(uint8_t(body[2]) | (uint8_t(body[3]) << 8));
    const mkdata::GameHallPlace* place = HallPlaceAtSlot(slot);
    // The event ends with the game's first body, as at the first scene's
    // tables: no step is left open for the game to finish.
    const std::string end = net::BareBody{net::MsgEvent, 8}.Encode();
    if (!place) return std::vector<std::string>{end};
    if (place->GameId == mkdata::kHallBoardGame) {
      std::vector<std::string> bodies{end};
      for (std::string& b : DemoBoardGameBodies()) bodies.push_back(std::move(b));
      return bodies;
    }
    return std::vector<std::string>{end, DemoMiniGameStart(place->GameId)};
  });
  // Every result, won, lost or left, ends the game; but the card-flip
  // machine left after its first pair, whose consolation comes first: the
  // game reports its result again once it has shown it.
  auto cards = std::make_shared<DemoCardPlay>();
  script.AnswerWith(BodyPattern(net::MsgMiniGame, 1).Size(3), [cards](const std::string&) {
    if (cards->LeftEarly()) return std::vector<std::string>{};
    return std::vector<std::string>{net::BodyWriter(net::MsgMiniGame, 2).Take()};
  });
  const DemoArcadeWallet wallet{std::move(role)};
  for (const mkdata::GameHallPlace& place : mkdata::kGameHallPlaces)
    DemoArcadeSteps(script, place.GameId, wallet, cards);
  // Gomoku's other table: the second player, as the world knows her.
  GobangPlayer second;
  second.Id = kDemoSecondPlayerId;
  second.Name = base::Big5Text(kDemoSecondPlayerNameUtf8);
  second.BodyKind = kDemoSecondPlayerBody;
  second.LookA = 1;
  // The empty look's digits 4: the colours as the figure is drawn.
  second.LookCode1 = second.LookCode5 = static_cast<int32_t>(actors::kEmptyLookNo);
  GobangTableSteps(script, ownId, second);
  return script;
}

}  // namespace testkit
