#pragma once
// Commanding the current fighter on the field.

namespace fight {

// The in-fight player and enemy menus, which a field click and the field's
// end put away.
void HideFighterMenus();

}  // namespace fight
