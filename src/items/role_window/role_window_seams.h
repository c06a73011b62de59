#pragma once
// The role window's seam (seams::RoleWindow) over the program's one window,
// and its reset before a new login.
#include <memory>

namespace seams {
class RoleWindow;
}

namespace items {

std::unique_ptr<seams::RoleWindow> NewRoleWindowSeam();
// TQo_EquipForm2.ResetWindow (the game state: marks, grid, depot flash) and
// the three extra bags emptied (TRW_Form.ResetAll).
void ResetRoleWindows();

}  // namespace items
