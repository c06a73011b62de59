#pragma once
// Scene entry: what the client does each time the server places the local
// player in a scene (TFCtrl::EnterScene, with ResetSceneWindows and
// HideMainPanels): the map, the scene-bound managers and windows, the per-user
// settings, and the messages that tell the server the client is ready. Every
// call into another subsystem goes through the seams of scene_services.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/types.h"
#include "seams/housing.h"

namespace shell {

extern const seams::TFurnitureGridPlan kHouseGridPlan;
extern const seams::TFurnitureGridPlan kCityGridPlan;
// The grid picture of the furniture drawing, on the main drawing surface.
extern const char* const kGridPicture;

// The scene's map into the current world, its view at the origin; dungeon
// scenes share the map of their dungeon kind.
void LoadSceneMap(int32_t scene);
// The scene's name from the scene table; empty without a table or a row.
std::string SceneNameOf(int32_t scene);
// The chat line greeting the player on the server of the connect answer.
std::string WelcomeLine(std::string_view serverText);

}  // namespace shell
