#pragma once
// The owner's rearranging of his house: turning or taking back the selected
// piece (the arrange panel and the put-away question share them) and the
// panel's decoration mode and counter.
#include <cstdint>

namespace housing {

class THousing;

// What the caller does with the arrange panel afterwards.
enum class TArrangeOutcome : uint8_t { KeepPanel, HidePanel };

// Turns the selected piece: 62/3 with the turned flag flipped (0 becomes 1,
// anything else 0), when the grid allows it.
TArrangeOutcome RotateSelected(THousing& house);
// Takes the selected piece back into the bag: 62/2, after the making, the
// passage, the things on top and the bag room are checked.
TArrangeOutcome GatherSelected(THousing& house);
// Hides the arrange panel when the outcome asks for it.
void ArrangePanelAfter(TArrangeOutcome outcome);
// Normal and decoration mode; decoration also starts moving pillars.
void ToggleDecorMode(THousing& house);
// The counter 1..4 after a step.
uint8_t CycleCounter(THousing& house);
// The cabin floor (TWY_FurAdjust.SetupCabinFloor): the player into house
// zone 5, that zone the kind-4 room and the map's ground its floor "10191".
void SetupCabinFloor(THousing& house);
// Removing or moving a cabin room opener leaves the rooms of zone kind k
// without a passage, while the player stands in a room of another kind.
bool PassageWouldClose(const THousing& house, int32_t kind);

}  // namespace housing
