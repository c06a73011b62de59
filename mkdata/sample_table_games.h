#pragma once
// The pictures, sounds, figures and scenes of the games the server paces
// and of the table games: the gomoku hall and board, the quiz and
// watermelon contests, the dodge and bird games, the dice, lotto and board
// game tables.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

// The contests' scenes: meadows of their own.
inline constexpr uint16_t kQuizSceneId = 10079, kMelonSceneId = 10095;
// The bird the bird-shooting game draws for every bird.
inline constexpr uint16_t kShootBirdNpc = 17043;

int WriteTableGamePictures(const std::filesystem::path& dataDir);
std::vector<testkit::TableRow> TableGameNpcRows();
std::vector<testkit::TableRow> TableGameSceneRows();

}  // namespace mkdata
