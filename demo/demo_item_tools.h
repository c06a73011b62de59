#pragma once
// The demo server's item-use tools: after the forage item, the bag gains the
// charm magnet, a worn motorbike, the sewing kit with two hats, a hair dye,
// the collection book and a blueprint, and the book's two monsters are
// collected (53/10). A repair of the bike (23/95) takes its points off the
// account (35/4) and succeeds with the wear back at 0 (23/81 kind 2), or is
// refused with kind 4 when the points are short; a sewing (23/105) gives the
// target the look source's item; a pull (23/90 kind 1) goes ahead (23/80
// kind 2) and nobody answers (23/80 kind 3, code 19).
#include <cstdint>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint8_t kDemoMagnetSlot = 43, kDemoBikeSlot = 44, kDemoSewingKitSlot = 45, kDemoFlowerHatSlot = 46,
                         kDemoStrawHatSlot = 47, kDemoHairDyeSlot = 48, kDemoCollectionBookSlot = 49,
                         kDemoBlueprintSlot = 50, kDemoMedalSlot = 29;
inline constexpr int32_t kDemoBikeWear = 3600;
// What the bike's repair costs, as the repair window names it.
inline constexpr int32_t kDemoBikeRepairPoints = 4;

LoopbackScript& DemoItemToolSteps(LoopbackScript& script, const DemoRoleMemory& role);

}  // namespace testkit
