#pragma once
// The equip notice (THuman.ShowEquipNotice): the item put on or taken off,
// with one line for each equipment bonus that changed since the snapshot
// taken just before the request (EquipStatSnapshot).
#include <array>
#include <cstdint>
#include <string>

namespace actors {

class THuman;

// The seven equipment bonuses in the snapshot's order: magic attack, magic
// defence, attack, defence, dexterity, maximum HP, maximum SP.
using TEquipStats = std::array<int32_t, 7>;
TEquipStats EquipStatsOf(const THuman& person);

// The one snapshot, of the last request whatever person it was taken from.
TEquipStats& EquipStatSnapshot();
void TakeEquipSnapshot(const THuman& person);

// The notice's Big5 text (mode 1 "已裝備", 2 "已卸下"); empty for an item the
// table does not hold.
std::string EquipNoticeText(uint16_t itemId, uint8_t mode, const TEquipStats& now);
// The text in the floating notice box for 3000 ms.
void ShowEquipNotice(const THuman& person, uint16_t itemId, uint8_t mode);

}  // namespace actors
