#pragma once
// The role window's seam (seams::RoleWindow) over the program's one window.
#include <memory>

namespace seams {
class RoleWindow;
}

namespace items {

std::unique_ptr<seams::RoleWindow> NewRoleWindowSeam();

}  // namespace items
