#pragma once
// TDupMisManage: the register of the dungeon kinds. The scene table registers
// every scene whose member limit is not 0 while it loads; kind n owns the ten
// instance scenes 63001 + 10 (n - 1) .. + 9. At most 19 kinds, although the
// table has a twentieth slot.
#include <array>
#include <cstdint>

namespace missions {

struct TDupKind {
  uint16_t TemplateScene = 0;
  uint32_t SceneIndex = 0;  // the template's record in the scene table
  std::array<uint16_t, 10> InstanceScenes{};
  uint8_t Listed = 0;  // set once the creation window lists the kind
};

class TDupMisManage {
 public:
  static constexpr uint16_t kMaxKinds = 19;
  static constexpr uint16_t kFirstScene = 63001, kScenesPerKind = 10;

  // Registers the next kind; nothing once 19 are registered.
  void AddDungeon(uint16_t templateScene, uint32_t sceneIndex);
  bool IsDungeonScene(uint16_t scene) const;
  // The kind's template scene; 0 for a scene that is not an instance scene.
  uint16_t DungeonIdOfScene(uint16_t scene) const;

  uint16_t KindCount = 0;
  uint16_t SceneSpan = 0;            // 10 x KindCount
  std::array<TDupKind, 21> Kinds{};  // slots 1..20; slot 0 unused
};

}  // namespace missions
