#include "gamedb/unanswered_lookups.h"

namespace gamedb {

bool IsGatheringTool(uint16_t /*ItemId*/, uint16_t /*NpcId*/) { return false; }

std::optional<uint32_t> ItemDatFileSize() { return std::nullopt; }

int32_t SceneIndexOf(uint16_t /*Scene*/) { return 0; }

std::string SceneName(int32_t /*Index*/) { return {}; }

}  // namespace gamedb
