#include "demo/demo_server_games.h"

#include "demo/demo_city.h"
#include "demo/demo_minigames.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_table_games.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "testkit/server_game_bodies.h"

namespace testkit {

namespace {

uint32_t OwnId() { return static_cast<uint32_t>(DemoAccount().AccountNo); }

// The move is made when it is sent, so that the answers that follow the role
// know the contest's scene.
LoopbackScript& IntoScene(LoopbackScript& script, const std::shared_ptr<DemoWhereabouts>& where, uint16_t scene) {
  return script.SendMade([where, scene] {
    DemoWhereabouts none;
    return (where ? *where : none).Move(OwnId(), scene, {kDemoContestX, kDemoContestY});
  });
}

LoopbackScript& Start(LoopbackScript& script, uint8_t id) { return script.Send(DemoMiniGameStart(id)); }

}  // namespace

bool DemoServerGame(uint8_t id) { return id == 18 || id == 27 || id == 28 || id == kDemoQuizId || id == kDemoMelonId; }

LoopbackScript& DemoServerGameSteps(LoopbackScript& script, uint8_t id, std::shared_ptr<DemoWhereabouts> where) {
  switch (id) {
    case 28:
      BirdPathSteps(script);
      return Start(script, id);
    case kDemoQuizId:
      return IntoScene(script, where, mkdata::kQuizSceneId).Alongside(QuizRound(OwnId(), kDemoSecondPlayerId));
    case kDemoMelonId: {
      // Its scene has no door: the event's end takes the role back to the town.
      auto home = [where] {
        DemoWhereabouts none;
        return (where ? *where : none).Move(OwnId(), mkdata::kFirstSceneId, {kDemoEntryX, kDemoEntryY});
      };
      return IntoScene(script, where, mkdata::kMelonSceneId).Alongside(MelonRound(OwnId(), kDemoSecondPlayerId, home));
    }
    default:
      return Start(script, id);
  }
}

}  // namespace testkit
