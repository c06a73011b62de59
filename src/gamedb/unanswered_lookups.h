#pragma once
// Look-ups of the game tables that no part answers yet: each gives its empty
// answer ("none") until the part named at it fills it in.
#include <cstdint>
#include <optional>
#include <string>

namespace gamedb {

// The hand item is a gathering tool for that gathering NPC: false until the
// gathering rules are built.
bool IsGatheringTool(uint16_t ItemId, uint16_t NpcId);

// The size of Data\Item.Dat as measured when the item table was loaded;
// nullopt (as for a missing file) while the item table keeps no size.
std::optional<uint32_t> ItemDatFileSize();

// The scene table's record index of a scene id (the caller checks the range)
// and the name of a record, as the scene change and the developer exit
// labels read them: 0 and empty until those callers are given the loaded
// scene table (TFSceneData::IndexOf and its name text).
int32_t SceneIndexOf(uint16_t Scene);
std::string SceneName(int32_t Index);

}  // namespace gamedb
