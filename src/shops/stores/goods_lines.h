#pragma once
// The one-line description of a store's goods row, shared by the NPC store
// and the point store: the item's two stat changes, the level limit of
// equipment where the store shows it, else the item's own description.
#include <cstdint>
#include <string>

namespace gamedb {
class TFItem;
}

namespace shops {

// Big5. `levelLimit`: equipment of kinds 1..6 adds "限制等級: " and its limit.
std::string GoodsStatLine(const gamedb::TFItem& items, uint16_t itemId, bool levelLimit);

}  // namespace shops
