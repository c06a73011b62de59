#pragma once
// The strategic map's two data files: the tiled terrain picture, streamed
// from a colour per map pixel (the overview pixel takes the colour of the
// top-left map pixel it stands for), and the obstacle grid from a set of
// cells.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace testkit {

using TerrainColour = std::function<uint16_t(int32_t mapX, int32_t mapY)>;
// The whole file, or its first cutAfter bytes.
std::vector<uint8_t> TerrainFileBytes(const TerrainColour& colour, std::optional<std::size_t> cutAfter = {});
// Written under the program's terrain file name, streamed (the file is
// never whole in memory); false when the path is refused.
bool WriteTerrainFile(const std::filesystem::path& path, const TerrainColour& colour,
                      std::optional<std::size_t> cutAfter = {});
// The 2500 bytes (or the first `length`), 1 on the listed cells (x, y).
std::vector<uint8_t> ObstacleFileBytes(const std::vector<std::pair<uint8_t, uint8_t>>& cells,
                                       std::size_t length = 2500);

}  // namespace testkit
