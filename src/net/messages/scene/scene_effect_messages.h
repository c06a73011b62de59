#pragma once
// Group 100 (the partner classes' affinity values, whole to the player) and
// group 101 (a scene transition; its body is not read). The client sends
// neither.
#include <cstdint>

#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

// 100/1 `TPlayer.RevAffinityTable`, 100/2 `TPlayer.RevAffinityChange`.
using AffinityBody = HandedBody;

// Where 101 finds the player and the program.
struct SceneEffectPlace {
  int32_t X = 0;  // the player's position in pixels
  int32_t Y = 0;
  int32_t MapWidth = 0;  // the current map in pixels
  int32_t MapHeight = 0;
  bool SceneListed = false;  // listed for the effect, or scene 11099
  uint8_t ControlState = 0;  // the control block's state byte
};

// The margin the player keeps from every edge of the map.
inline constexpr int32_t kSceneEffectMargin = 200;
inline constexpr uint16_t kSceneEffectExtraScene = 11099;
inline constexpr uint8_t kSceneEffectTransition = 17;

// Whether 101 starts its transition: the player at least 200 px inside every
// edge, a listed scene, and the control block's state not 2.
constexpr bool SceneEffectStarts(const SceneEffectPlace& place) {
  return place.X >= kSceneEffectMargin && place.X <= place.MapWidth - kSceneEffectMargin &&
         place.Y >= kSceneEffectMargin && place.Y <= place.MapHeight - kSceneEffectMargin && place.SceneListed &&
         place.ControlState != 2;
}

}  // namespace net
