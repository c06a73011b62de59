/*
 * Gives the icon picture name of an army rank from one constant table, with the rank itself as the
 * index.
 */
#pragma once
// The army ranks 1..9 a player can hold (attribute 67), by their icon
// pictures; rank 0 has none.
#include <array>

namespace player {

// The ten entries cover ranks 0..9, so a caller must keep the rank below 10. Rank 3, for example,
// gives Icon_Army_PFC, and rank 0 gives an empty name.
inline constexpr std::array<const char*, 10> kArmyRankIcons = {"",
                                                               "Icon_Army_rookie",
                                                               "Icon_Army_Private",
                                                               "Icon_Army_PFC",
                                                               "Icon_Army_Corp",
                                                               "Icon_Army_Sgt",
                                                               "Icon_Army_1stSgt",
                                                               "Icon_Army_2ndLt",
                                                               "Icon_Army_1stLt",
                                                               "Icon_Army_Capt"};

}  // namespace player
