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

}  // namespace testkit
