#pragma once
// The fixed id ranges reserved for staff characters: the staff kind of a person
// id, and whether that kind holds a numbered right. Callers compare kinds with
// the numbers below themselves, so the values are fixed.
#include <cstdint>

namespace gamedb {

// A second character's id is the first character's id plus this.
constexpr int32_t kSecondCharacterOffset = 4500000;

// Staff kinds.
constexpr uint8_t kStaffNone = 0;
constexpr uint8_t kStaffDeveloper = 2;
constexpr uint8_t kStaffMonitor = 8;
constexpr uint8_t kStaffGmFirst = 105;  // kinds 105..107 are game masters
constexpr uint8_t kStaffGmLast = 107;

// Ids 4,500,001..9,000,000 lose the second-character offset; every other id is
// answered unchanged. Also known as NormalizeSceneId.
int32_t BaseIdOf(int32_t Id);

// 1 for a first character, 2 for a second, 0 outside both ranges.
uint8_t RoleNumberOf(int32_t Id);

// Also known as SceneKindOf.
uint8_t StaffKindOf(int32_t Id);

// Also known as IsActionAllowed.
bool HasStaffRight(int32_t Id, uint8_t Right);

}  // namespace gamedb
