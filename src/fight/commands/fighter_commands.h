#pragma once
// Commanding the current fighter on the field.
#include <cstdint>

namespace fight {

class TFightHum;

// The in-fight player and enemy menus, which a field click and the field's
// end put away.
void HideFighterMenus();

// Whether an own fighter can pay for a skill: the player's own energy and
// SP, a partner's or mercenary's those of its row among the player's
// partners (the fighter's copies may lag behind).
enum class TSkillCost : uint8_t { Paid, NoEnergy, NoSp, NoRow };
TSkillCost OwnSkillCost(const TFightHum& fighter, uint16_t energy, uint16_t cost);

}  // namespace fight
