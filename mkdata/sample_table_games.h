#pragma once
// The pictures, sounds, figures and scenes of the games the server paces
// and of the table games: the gomoku hall and board, the quiz and
// watermelon contests, the dodge and bird games, the dice, lotto and board
// game tables.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/types.h"
#include "testkit/eve_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

// The contests' scenes: meadows of their own.
inline constexpr uint16_t kQuizSceneId = 10079, kMelonSceneId = 10095;
// The bird the bird-shooting game draws for every bird.
inline constexpr uint16_t kShootBirdNpc = 17043;

// The table-game corner of the first scene, south of the pond and out of the
// view the role enters with: the dealers of the big-or-small and three-dice
// tables, the lotto seller and the lotto's draw host, each with a click event
// of its own (event NPC and event indexes 40..43, apart from the town's).
inline constexpr uint16_t kDiceDealerId = 20221, kThreeDiceDealerId = 20222, kLottoSellerId = 20223,
                          kLottoHostId = 20224;
inline constexpr uint16_t kDiceDealerIndex = 40, kThreeDiceDealerIndex = 41, kLottoSellerIndex = 42,
                          kLottoHostIndex = 43;
// The slots the client gives them (their places among the scene's NPCs),
// which the demo's answers name.
inline constexpr uint16_t kDiceDealerSlot = 6, kThreeDiceDealerSlot = 7, kLottoSellerSlot = 8, kLottoHostSlot = 9;
inline constexpr TPoint kDiceDealerAt{900, 1060}, kThreeDiceDealerAt{1000, 1060}, kLottoSellerAt{1100, 1060},
    kLottoHostAt{1000, 1140};
void AddTableGameCorner(testkit::EveMember& scene);

int WriteTableGamePictures(const std::filesystem::path& dataDir);
std::vector<testkit::TableRow> TableGameNpcRows();
std::vector<testkit::TableRow> TableGameSceneRows();

}  // namespace mkdata
