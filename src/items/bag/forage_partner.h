#pragma once
// The partner the foraging window picked for a search or sent out on one (0:
// none). The windows that dismiss, trade, sell or send a partner by express
// refuse it ("找尋物品中的夥伴，...").
#include <cstdint>

namespace items {

uint32_t ForagingPartnerId();
void SetForagingPartnerId(uint32_t npcId);

}  // namespace items
