/*
 * Answers the scene effect message by gathering the player's position, the map's size, the scene
 * and the control state, and letting net::SceneEffectStarts decide on them. If it agrees, the
 * receive hold is set and the transition started. The message body is not read.
 */
#include "world/scene_effect.h"

#include "base/service.h"
#include "base/types.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/scene/scene_effect_messages.h"
#include "net/protocol.h"
#include "seams/crafting.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace world {

void RevSceneEffect(TWorld& world) {
  const TMap* map = world.Map();
  // Without a map there is no size to test against, so the message is dropped.
  if (!map) return;
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  net::ControlFields& control = net::Control();
  const TPoint at = playerScene.MapPosition();
  const uint16_t scene = values.Scene();
  net::SceneEffectPlace place;
  place.X = at.X;
  place.Y = at.Y;
  place.MapWidth = map->Width;
  place.MapHeight = map->Height;
  // The extra scene passes even when the scene table does not list it.
  place.SceneListed = gamedb::IsListedSceneUsable(scene, false, false) || scene == net::kSceneEffectExtraScene;
  place.ControlState = control.SceneState;
  if (!net::SceneEffectStarts(place)) return;
  // Set before the transition starts, so that whatever ends the transition finds a hold to
  // release.
  control.RecvHold = 1;
  try {
    base::Service<seams::Crafting>().StopScreenEffect();
    base::Service<seams::RoadShell>().StartTransition(net::kSceneEffectTransition);
  } catch (...) {
    // No transition runs to release the hold: release it here.
    control.RecvHold = 0;
    throw;
  }
}

void RegisterSceneEffect(net::TFConnect& connect, TWorld& world) {
  // The handler keeps a reference, so the world must outlive its registration.
  connect.RegisterReceiver(net::MsgSceneEffect, [&world](const net::BodyReader&) { RevSceneEffect(world); });
}

}  // namespace world
