#pragma once
// What the road reaches of the main form's own objects.
namespace gamedb {
class TFItem;
}
namespace world {
class TWorld;
}

namespace shell {

struct TRoadLinks {
  // The map the scene entry and the teleports centre the view on.
  world::TWorld* World = nullptr;
  // The item table the own record's equipment is sorted by.
  const gamedb::TFItem* Items = nullptr;
};

}  // namespace shell
