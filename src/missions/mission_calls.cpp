/*
 * Passes calls on to the dungeon manager and to the dungeon, activity and forum windows. Each is
 * looked up at the moment of the call, so callers hold no pointer that could outlive it.
 */
#include "missions/mission_calls.h"

#include "missions/activity_form.h"
#include "missions/dungeons.h"
#include "missions/dup_mis_form.h"
#include "missions/forum_form.h"

namespace missions {

uint8_t DungeonState() {
  const TDungeons* dungeons = Dungeons();
  return dungeons ? dungeons->DupState : 0;
}

void ForgetDungeonState() {
  if (TDungeons* dungeons = Dungeons()) dungeons->DupState = 0;
}

bool SceneIsDungeon(int32_t scene) {
  TDungeons* dungeons = Dungeons();
  // Without the manager the answer is false: the scene counts as an ordinary one.
  return dungeons && dungeons->IsDungeonScene(scene);
}

int32_t MapNumberOfScene(int32_t scene) {
  TDungeons* dungeons = Dungeons();
  // The scene also keeps its own number while there is no manager.
  return dungeons && dungeons->IsDungeonScene(scene) ? dungeons->DungeonIdOfScene(scene) : scene;
}

void RefreshDungeonWindow() {
  if (TDungeons* dungeons = Dungeons()) dungeons->RefreshDungeonWindow();
}

void DungeonEnterClick() {
  if (TDupMisForm* dungeon = DupMisForm()) dungeon->EnterClick();
}

void DungeonLeaveClick() {
  if (TDupMisForm* dungeon = DupMisForm()) dungeon->LeaveClick();
}

void ShowActivityWindow() {
  if (THJ_ActivityForm* form = ActivityForm()) form->Show();
}

void ShowForumWindow() {
  if (THJ_ForumForm* form = ForumForm()) form->Show();
}

}  // namespace missions
