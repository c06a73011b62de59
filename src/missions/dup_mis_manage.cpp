/*
 * Numbers dungeon kinds from 1 in the order they are added, and finds an instance scene's kind by
 * arithmetic on the scene number instead of a search.
 */
#include "missions/dup_mis_manage.h"

namespace missions {

void TDupMisManage::AddDungeon(uint16_t templateScene, uint32_t sceneIndex) {
  if (KindCount >= kMaxKinds) return;
  ++KindCount;
  TDupKind& kind = Kinds[KindCount];
  kind.TemplateScene = templateScene;
  kind.SceneIndex = sceneIndex;
  kind.Listed = 0;
  for (uint16_t k = 0; k < kScenesPerKind; ++k)
    kind.InstanceScenes[k] = static_cast<uint16_t>(kFirstScene + kScenesPerKind * (KindCount - 1) + k);
  SceneSpan = static_cast<uint16_t>(kScenesPerKind * KindCount);
}

bool TDupMisManage::IsDungeonScene(uint16_t scene) const {
  return scene >= kFirstScene && scene - kFirstScene < SceneSpan;
}

uint16_t TDupMisManage::DungeonIdOfScene(uint16_t scene) const {
  if (!IsDungeonScene(scene)) return 0;
  // Scene 63015 lies 14 past the first: 14 / 10 + 1 gives slot 2.
  return Kinds[(scene - kFirstScene) / kScenesPerKind + 1].TemplateScene;
}

}  // namespace missions
