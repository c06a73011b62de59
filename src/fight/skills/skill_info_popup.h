#pragma once
// The lines of the skill boxes beside a hovered skill-tree button or
// tree-view icon: the skill of the tree record its Tag names, the player's
// level in it and what the next level needs (or that it is at its maximum).
#include <cstdint>
#include <string>
#include <vector>

namespace player {
class TPlayer;
}

namespace fight {

// The lines above the description; empty for a Tag outside 1..38 or a record
// without a skill. A level-step skill raises a stored proficiency below
// step x level to it, as the pop-up does.
std::vector<std::string> TreeSkillInfoLines(player::TPlayer& p, int32_t tag);

}  // namespace fight
