#pragma once
// The skill pop-up beside a hovered skill-tree button or tree-view icon: the
// skill of the tree record its Tag names, the player's level in it, what the
// next level needs (or that the skill is at its maximum) and its description;
// the view's adds the skill's two range pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace player {
class TPlayer;
}
namespace widgets {
class TQo_GrBasic;
}

namespace fight {

// The lines above the description; empty for a Tag outside 1..38 or a record
// without a skill. A level-step skill raises a stored proficiency below
// step x level to it, as the pop-up does.
std::vector<std::string> TreeSkillInfoLines(player::TPlayer& p, int32_t tag);
// Draws the pop-up beside a hovered skill-tree button (View false) or
// tree-view icon (View true); nothing without a player or tables.
void ShowTreeSkillInfo(widgets::TQo_GrBasic& icon, bool view);

}  // namespace fight
