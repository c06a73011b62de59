#pragma once
// The exits table of the sample data (Data\RelateSceneDoor.dat): every door
// between scenes, one line per scene that holds doors; and the second door
// file (Data\RelateSceneDoor2.dat). The client reads them in navigation; the
// demo server and the tests read the first here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct SceneDoor {
  uint16_t FromScene = 0;
  uint16_t NearTag = 0;  // written and read back, used by nobody
  int32_t DoorX = 0, DoorY = 0;
  uint16_t ToScene = 0;  // 0: the door leads nowhere
  int32_t ArriveX = 0, ArriveY = 0;
  bool operator==(const SceneDoor&) const = default;
};

inline constexpr const char* kSceneDoorsFile = "RelateSceneDoor.dat";
inline constexpr const char* kSceneDoorsFile2 = "RelateSceneDoor2.dat";
// A walk that ends this close to a door point (map pixels, each way) passes
// the door.
inline constexpr int32_t kDoorReach = 40;

// One line per scene, in first-seen order: "scene,count,(tag,x,y|to,ax,ay)...".
std::string SceneDoorsText(const std::vector<SceneDoor>& doors);
// The second file: a header line, then "scene,x,y,to|" per door (no tag, no
// arrival point).
std::string SceneDoors2Text(const std::vector<SceneDoor>& doors);
// The doors of the text. A group with an empty number is dropped; a number
// that is not one ends the reading (the doors read so far stay).
std::vector<SceneDoor> ParseSceneDoors(std::string_view text);
// The doors of DIR/Data; none when the file is missing or unreadable.
std::vector<SceneDoor> LoadSceneDoors(const std::filesystem::path& dataDir);
// The door of `scene` whose reach holds (x, y) and that leads somewhere.
const SceneDoor* DoorAt(const std::vector<SceneDoor>& doors, uint16_t scene, int32_t x, int32_t y);

}  // namespace testkit
