#pragma once
// The table of scene element definitions, every member of Data\Swm.dat loaded
// once at start-up into slots 1..600 in directory order; slot 0 stays blank.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/scene_element.h"

namespace media {
class TNB_WmgData;
class TQo_CachePicDB;
}  // namespace media
namespace platform {
class FileSystem;
}

namespace world {

class TSwmData {
 public:
  static constexpr int32_t kSlots = 600;

  TSwmData();
  // Fills the table from the pack directory (also known as LoadNames). A
  // member that fails to load keeps its slot blank and its number listed.
  void LoadAll(const platform::FileSystem* files, const media::TNB_WmgData* pack, media::TQo_CachePicDB* pictures);
  // The slot of the number's decimal text; 0 when it is not listed.
  int32_t IndexOfNumber(int32_t number) const;

  std::array<std::unique_ptr<TSceElement>, kSlots + 1> Elements;
  std::vector<std::string> Numbers;
};

}  // namespace world
