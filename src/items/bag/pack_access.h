#pragma once
// Whether items may go into the item pack and move inside it (1), or only
// come out of it (0: the server keeps it as a withdrawal area). Open until
// the server closes it.
#include <cstdint>

namespace items {

uint8_t PackOpen();
void SetPackOpen(uint8_t open);

}  // namespace items
