#pragma once
// TRelateTblMng: which door of which scene leads into which other scene, read
// from the two door files, and the search for a chain of doors between two
// scenes. One instance lives for the whole run; its tables are allocated
// once, each scene's doors as they are read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace navigation {

// One door relation and one route step (23 bytes packed in the system).
struct RecSceneDoor {
  uint16_t FromScene = 0;
  uint8_t Kind = 0;      // 1 for every door read from either file
  uint16_t NearTag = 0;  // stored, not read
  int32_t DoorX = 0, DoorY = 0;
  uint16_t ToScene = 0;              // 0: the door leads nowhere and the search skips it
  int32_t ArriveX = 0, ArriveY = 0;  // stored, not read
  bool operator==(const RecSceneDoor&) const = default;
};

class TRelateTblMng {
 public:
  static constexpr int kScenes = 800;      // scene-table indexes 1..800 hold doors
  static constexpr int kDoors = 400;       // doors of one scene
  static constexpr int kRouteSteps = 100;  // steps of one route
  static constexpr int kVisitLimit = 10000;
  static constexpr const char* kDoorFile = "Data\\RelateSceneDoor.dat";
  static constexpr const char* kDoorFile2 = "Data\\RelateSceneDoor2.dat";

  // The scene table's index of a scene number (TFSceneData.IndexOf); 0 for a
  // scene it does not hold.
  using SceneIndexFn = std::function<int32_t(uint16_t)>;

  explicit TRelateTblMng(SceneIndexFn indexOf);

  // Both files afresh, each in its own guard: a fault ends the reading of
  // that file only, the doors before it stay.
  void LoadTables(const platform::FileSystem& files);
  // The first format: "scene,count,(tag,x,y|to,ax,ay)..." per line.
  void ReadDoorFile(std::string_view text, uint8_t kind);
  // The second format: a header line, then "scene,x,y,to|..." per line.
  void ReadDoorFile2(std::string_view text);
  void AddStep(int32_t scene, const RecSceneDoor& door);
  // also known as FindDoorRoute: depth-first, up to three attempts over
  // doors not yet tried, keeping the shortest; Route slots 1..RouteLength.
  bool FindRoute(uint16_t from, uint16_t to);

  int32_t RouteLength = 0;
  int32_t VisitCount = 0;
  const RecSceneDoor& Route(int step) const { return route_[step]; }
  // The doors of scene-table index 1..800 (slots 1..DoorCount).
  int32_t DoorCount(int index) const { return doors_[index].Count; }
  const RecSceneDoor& Door(int index, int slot) const { return doors_[index].Slots[slot]; }

 private:
  // Slots 1..Count; a scene holds only the doors read for it (room for
  // every slot of every scene would be 9 MB).
  struct Entry {
    int32_t Count = 0;
    std::vector<RecSceneDoor> Slots;
  };
  bool SearchFrom(uint16_t scene, uint16_t target, int depth);
  void ClearDoors();

  SceneIndexFn indexOf_;
  std::unique_ptr<Entry[]> doors_;
  std::unique_ptr<RecSceneDoor[]> route_;
  std::unique_ptr<uint8_t[]> doorUsed_;  // (kScenes + 1) x (kDoors + 1)
  std::unique_ptr<uint8_t[]> sceneVisited_;
};

}  // namespace navigation
