/*
 * Turns a mount's record into a speed change and an animation period. MountSpeedBonus finds the
 * rider, RiderBonus checks that a partner is being ridden, HorseRecord reads the partner's record
 * and HorseSpeedBonus judges the values. Nothing is kept between calls, and a missing link in that
 * chain gives a bonus of 0.
 */
#include "actors/persons/mount_speed.h"

#include <algorithm>
#include <initializer_list>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/fault.h"
#include "gamedb/table_files/table_format.h"

namespace actors {
namespace {

constexpr double kSlowMount = -0.02, kSlowerMount = -0.08, kFastFigure = 0.02;
constexpr int32_t kTunedFigure = 1010;
constexpr uint8_t kRidingPartner = 1;

bool In(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool MountSpeedBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The classes that slow a mount a little (and animate at 200 ms) and those
// that slow it more (300 ms).
bool LightClass(uint8_t c) {
  return In(c, {1, 2, 10, 20}) || MountSpeedBetween(c, 4, 8) || MountSpeedBetween(c, 15, 17);
}
// Together with LightClass this covers 1 to 20 without overlap; class 0 and classes above 20
// belong to neither.
bool HeavyClass(uint8_t c) { return In(c, {3, 9, 18, 19}) || MountSpeedBetween(c, 11, 14); }

// The fast figures, counted from 1000 (the mount figures) or from 0 (the
// follower figures).
bool FastFigure(int32_t f) {
  return MountSpeedBetween(f, 91, 94) || In(f, {102, 118, 128, 129}) || MountSpeedBetween(f, 122, 124) ||
         MountSpeedBetween(f, 131, 133);
}

struct THorseRecord {
  int32_t Figure = 0;
  uint8_t Class = 0, Byte37 = 0;
};

// The ridden partner's Npc.Dat values; none without a record.
bool HorseRecord(int32_t npcId, THorseRecord& out) {
  const std::span<const uint8_t> r = SpriteWorld().NpcRecord(npcId);
  // This one size check also covers the Figure and Kind reads, so their offsets must not lie
  // beyond Byte37. On false, out is left untouched.
  if (r.size() <= gamedb::NpcOffset::Byte37) return false;
  out.Figure = r[gamedb::NpcOffset::Figure] | r[gamedb::NpcOffset::Figure + 1] << 8;
  out.Class = r[gamedb::NpcOffset::Kind];
  out.Byte37 = r[gamedb::NpcOffset::Byte37];
  return true;
}

// The bonus of the partner a rider sits on outside a fight.
double RiderBonus(const THuman& rider) {
  if (rider.RidePartner != kRidingPartner || rider.FightState != 0 || !rider.Partner) return 0;
  THorseRecord horse;
  if (!HorseRecord(rider.Partner->Id, horse)) return 0;
  return HorseSpeedBonus(horse.Figure, horse.Class, horse.Byte37);
}

}  // namespace

double HorseSpeedBonus(int32_t figure, uint8_t classByte, uint8_t byte37) {
  // The class decides first; the figure counts only for class 0.
  if (LightClass(classByte)) return kSlowMount;
  if (HeavyClass(classByte)) return kSlowerMount;
  if (classByte != 0) return 0;
  // A byte of 5 gives 0.04, 10 gives 0.0435 and 0 gives 0.0365.
  if (figure == kTunedFigure) return (int32_t(byte37) - 5) * 0.0007 + 0.04;
  // Figure 1102 is tested as 102 and is fast; a figure below 1000 turns negative and matches
  // nothing.
  return FastFigure(figure - 1000) ? kFastFigure : 0;
}

int32_t FollowerFrameTime(int32_t figure, uint8_t figureClass) {
  if (figure == 0) return 100;
  if (figure == 10) return 50;
  // Figures are tested before classes, so figure 91 runs at 40 ms even with a heavy class.
  if (FastFigure(figure)) return 40;
  if (HeavyClass(figureClass)) return 300;
  if (LightClass(figureClass)) return 200;
  return 100;
}

// A follower takes the bonus of its owner's mount, so both speeds change by the same amount. Owner
// slot 0 stands for the local player. A RangeFault on the way counts as no bonus, while other
// exceptions pass through.
double THuman::MountSpeedBonus() const {
  try {
    const auto* follower = AsFollower(this);
    if (Kind != kFollowerKind || !follower) return RiderBonus(*this);
    THumManage* manager = HumManage();
    if (!manager) return 0;
    const THuman* owner = follower->OwnerSlot == 0 ? &manager->LocalPlayer() : manager->Player(follower->OwnerSlot);
    return owner ? RiderBonus(*owner) : 0;
  } catch (const RangeFault&) {
    return 0;
  }
}

}  // namespace actors
