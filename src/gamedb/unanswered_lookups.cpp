#include "gamedb/unanswered_lookups.h"

namespace gamedb {

bool IsGatheringTool(uint16_t /*ItemId*/, uint16_t /*NpcId*/) { return false; }

}  // namespace gamedb
