/*
 * Keeps one program-wide partner id, stored and returned unchecked; it starts at 0.
 */
#include "items/bag/forage_partner.h"

namespace items {
namespace {

uint32_t foraging = 0;

}  // namespace

uint32_t ForagingPartnerId() { return foraging; }
void SetForagingPartnerId(uint32_t npcId) { foraging = npcId; }

}  // namespace items
