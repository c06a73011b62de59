#include "demo/demo_server_games.h"

#include "demo/demo_minigames.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_table_games.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/scene/scene_change_messages.h"
#include "testkit/server_game_bodies.h"

namespace testkit {

namespace {

uint32_t OwnId() { return static_cast<uint32_t>(DemoAccount().AccountNo); }

std::string IntoScene(uint16_t scene) {
  return net::SceneChange{OwnId(), scene, kDemoContestX, kDemoContestY, 0, {}, false}.Encode();
}

LoopbackScript& Start(LoopbackScript& script, uint8_t id) { return script.Send(DemoMiniGameStart(id)); }

}  // namespace

bool DemoServerGame(uint8_t id) { return id == 18 || id == 27 || id == 28 || id == kDemoQuizId || id == kDemoMelonId; }

LoopbackScript& DemoServerGameSteps(LoopbackScript& script, uint8_t id) {
  switch (id) {
    case 28:
      BirdPathSteps(script);
      return Start(script, id);
    case kDemoQuizId:
      return script.Send(IntoScene(mkdata::kQuizSceneId)).Alongside(QuizRound(OwnId(), kDemoSecondPlayerId));
    case kDemoMelonId:
      return script.Send(IntoScene(mkdata::kMelonSceneId)).Alongside(MelonRound(OwnId(), kDemoSecondPlayerId));
    default:
      return Start(script, id);
  }
}

std::vector<std::string> DemoTableGameBodies() {
  const uint32_t other = kDemoSecondPlayerId;
  return {
      DiceResult(3, 5, 6, 1, 200),
      ThreeDicePhase(2),
      ThreeDiceThrow(4, 4, 2, 2),
      ThreeDicePhase(1),
      ThreeDiceThrow(3, 3, 1, 1),
      ThreeDiceResult(2),
      BoardBody(4, {1}),
      // The player in seat 1, the second player in seat 2 with 8000 gold.
      BoardBody(1, {11, 1, 2, static_cast<uint8_t>(other), static_cast<uint8_t>(other >> 8),
                    static_cast<uint8_t>(other >> 16), static_cast<uint8_t>(other >> 24), 0x40, 0x1F, 0, 0}),
      BoardBody(3, {1, 1}),
      LottoPool(123400),
      LottoTicket(1, 1, {5, 12, 23, 34, 41}),
      LottoTicket(1, 1, {2, 9, 17, 28, 40}),
      LottoTicket(7, 1, {5, 12, 23, 34, 41}),
      LottoDrawn({5, 9, 23, 30, 41, 12}),
      LottoPrize(3, 2, 50000),
      net::BodyWriter(net::MsgLotto, 4).Take(),
  };
}

}  // namespace testkit
