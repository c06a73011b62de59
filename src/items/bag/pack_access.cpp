/*
 * Keeps one flag for the whole process, stored as given.
 */
#include "items/bag/pack_access.h"

namespace items {
namespace {

uint8_t packOpen = 1;

}  // namespace

uint8_t PackOpen() { return packOpen; }
void SetPackOpen(uint8_t open) { packOpen = open; }

}  // namespace items
