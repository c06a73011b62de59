#pragma once
// The fight's files of one role: the line-up's settings and the remote
// controller's plans.
#include <cstdint>

namespace fight {

// The files of the account's role in a slot (1 the first character, 2 the
// second), removed once the server has deleted the role: the account's
// number is its first character's id. Nothing for an account number not
// above 0.
void DeleteRoleFiles(int32_t accountNo, uint8_t slot);

}  // namespace fight
