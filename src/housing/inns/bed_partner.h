#pragma once
// A partner resting in a bed: the 784-byte partner block the bed's messages
// carry, as the bed window and its partner panels read it and as it goes
// back into a carried partner row. The block's layout is the bed's own: the
// NPC id at 0, the name behind its length byte at 2 (16 bytes), then the
// values in the order of the inn's lodged records (experience at 19, level
// 23, HP and SP 24 and 26, the five attribute words 28..37 as intelligence,
// strength, constitution, agility, wisdom, then values B, friendliness,
// lodging flag, value A, lives, merit rank, power and merit points 38..50,
// the six skill blocks 51..80 and value C at 81), the six worn items in
// 34-byte entries at 71 + 34 k and the twelve extra items at 313 + 34 k,
// each entry's first word its item id.
#include <cstdint>

#include "housing/inns/stored_partner.h"
#include "housing/utensils/utensil_manage.h"

namespace housing {

class THousing;

inline constexpr size_t kBedBlockBytes = 784;

// The block as a stored record (what the partner panels draw).
TStoredPartnerBytes BedPartnerAsStored(const TUtensilManage::TBedRecord& record);
// 62/44: the block into the player's partner row 1..10 (a fault for
// another), its items put on, its values recomputed.
void TakeBedPartner(THousing& house, const TUtensilManage::TBedRecord& record, uint8_t row);

}  // namespace housing
