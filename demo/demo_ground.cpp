/*
 * Keeps one table of 256 optional things per scene and zone, made by the first Lay there. Lay
 * fills the lowest free index, Take empties one, and At, Room and List only read. A place with no
 * table counts as wholly free, so everything but Lay looks it up with find, which adds no entry.
 */
#include "demo/demo_ground.h"

#include <algorithm>

#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"

namespace testkit {

DemoGround DemoGround::Entry() {
  DemoGround ground;
  const Place first{mkdata::kFirstSceneId, 0};
  ground.Lay(first, {kGold, kDemoGold, static_cast<uint16_t>(kDemoEntryX - kDemoHerbDx), kDemoEntryY});
  ground.Lay(first, {kItem, mkdata::kDemoHerbId, static_cast<uint16_t>(kDemoEntryX + kDemoHerbDx),
                     static_cast<uint16_t>(kDemoEntryY + kDemoHerbDy)});
  return ground;
}

uint16_t DemoGround::Lay(Place at, Thing thing) {
  Table& table = scenes_[at];
  // With 1 and 2 taken and 1 then emptied, the next thing gets 1, not 3.
  for (uint16_t index = 1; index < kIndexes; ++index) {
    if (table[index]) continue;
    table[index] = thing;
    return index;
  }
  return 0;
}

const DemoGround::Thing* DemoGround::At(Place at, uint16_t index) const {
  const auto scene = scenes_.find(at);
  if (scene == scenes_.end() || index == 0 || index >= kIndexes || !scene->second[index]) return nullptr;
  // Points into the table itself, so it must not be used after a Take of this index.
  return &*scene->second[index];
}

std::optional<DemoGround::Thing> DemoGround::Take(Place at, uint16_t index) {
  const auto scene = scenes_.find(at);
  if (scene == scenes_.end() || index == 0 || index >= kIndexes) return std::nullopt;
  return std::exchange(scene->second[index], std::nullopt);
}

uint16_t DemoGround::Room(Place at) const {
  const auto scene = scenes_.find(at);
  if (scene == scenes_.end()) return kIndexes - 1;
  // Slot 0 stays empty and would make a full table report one free index, so the count skips it.
  return static_cast<uint16_t>(std::count(scene->second.begin() + 1, scene->second.end(), std::nullopt));
}

net::GroundList DemoGround::List(Place at) const {
  net::GroundList list;
  const auto scene = scenes_.find(at);
  if (scene == scenes_.end()) return list;
  for (uint16_t index = 1; index < kIndexes; ++index)
    if (const std::optional<Thing>& t = scene->second[index])
      list.Entries.push_back({t->Kind, index, t->ItemOrGold, t->X, t->Y, 0});
  return list;
}

}  // namespace testkit
