#pragma once
// What lies on the ground of each scene as the demo server keeps it, by the
// table index the client knows each thing by. A thing told alone (23/3,
// 23/18) takes the client's first free index from 1; a scene's list (23/4),
// sent on arriving there, carries its indexes. The client clears its ground
// on every scene change, so each scene (and the house's special floor, a
// zone of its own) keeps its own table.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "net/messages/items/bag_messages.h"

namespace testkit {

class DemoGround {
 public:
  static constexpr uint16_t kIndexes = 256;  // index 0 is never used, as in the client
  struct Place {
    uint16_t Scene = 0;
    uint8_t Zone = 0;
    auto operator<=>(const Place&) const = default;
  };
  static constexpr uint8_t kItem = 1, kGold = 2;
  struct Thing {
    uint8_t Kind = kItem;
    uint32_t ItemOrGold = 0;  // the item id, or the amount of gold
    uint16_t X = 0, Y = 0;    // its map point
  };

  // The first scene's at the world entry: the gold, then the herb, near the
  // entry point (indexes 1 and 2).
  static DemoGround Entry();

  // The thing laid down there: its index, 0 when all 255 are taken.
  uint16_t Lay(Place at, Thing thing);
  // The thing at that index, null when none lies there.
  const Thing* At(Place at, uint16_t index) const;
  // The thing at that index, taken off the ground.
  std::optional<Thing> Take(Place at, uint16_t index);
  // How many indexes there are still free.
  uint16_t Room(Place at) const;
  // The scene's list as it is sent on arriving there.
  net::GroundList List(Place at) const;

 private:
  using Table = std::array<std::optional<Thing>, kIndexes>;
  std::map<Place, Table> scenes_;
};

}  // namespace testkit
