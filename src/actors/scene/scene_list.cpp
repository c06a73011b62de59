// THumManage.BuildDrawList: everything of the world scene that stands on the
// ground, collected in category order and sorted by depth.
#include <algorithm>
#include <exception>

#include "actors/hum_manage.h"
#include "actors/persons/pass_clock.h"
#include "actors/scene/depth_sort.h"
#include "actors/sprite_world.h"
#include "base/fault.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "seams/events.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/items.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "world/map_object.h"

namespace actors {
namespace {

// Gathers what the scene has to draw from the actor tables, the map and the housing, vehicle,
// partner and item services into one list of kind, number and depth. Depths are screen rows, map y
// less the view's y where the source gives map y, so that different kinds can be compared. Entries
// go through TCollector straight into DrawItems and DrawCount, and the final sort keeps equal
// depths in the order they were collected. The helpers throw on data that does not fit, and
// BuildDrawList catches this and ends the build early.
constexpr int32_t kFlyingLift = 600;
constexpr int32_t kUtensilSlots = 130, kVehicleSlots = 50, kSceneListPartnerRows = 10, kCabinSlots = 300,
                  kGroundItemSlots = 255;
constexpr int32_t kFootprintAOffset = 401, kFootprintBOffset = 402;
constexpr int32_t kFloorLift = 31;
constexpr uint16_t kSwimHandItem = 25002;
constexpr uint16_t kWaterNpcIds[] = {12002, 12004, 12007, 12009, 12015, 12017};

bool IsWaterNpcId(uint16_t id) {
  for (uint16_t water : kWaterNpcIds)
    if (water == id) return true;
  return false;
}

// The footprint of an item along the house grid's two axes, in cells.
struct SceneListTFootprint {
  int32_t W = 0, D = 0;
};
SceneListTFootprint SceneListFootprintOf(uint16_t itemId) {
  const std::span<const uint8_t> record = SpriteWorld().ItemRecord(itemId);
  // Testing the higher offset covers both reads: a record needs at least 403 bytes.
  if (record.size() <= kFootprintBOffset) throw RangeFault("utensil item " + std::to_string(itemId) + " has no record");
  return {record[kFootprintAOffset], record[kFootprintBOffset]};
}

// Turns an empty slot into a fault, so one bad slot number ends the whole build rather than
// leaving out one utensil.
seams::HousingUtensils::UtensilPlace UtensilOf(int32_t slot) {
  const std::optional<seams::HousingUtensils::UtensilPlace> place =
      base::Service<seams::HousingUtensils>().Utensil(slot);
  if (!place) throw RangeFault("utensil slot " + std::to_string(slot) + " is empty");
  return *place;
}

int32_t UtensilDepth(int32_t slot, int32_t viewY) {
  const seams::HousingUtensils::UtensilPlace u = UtensilOf(slot);
  const SceneListTFootprint f = SceneListFootprintOf(u.ItemId);
  // The depth is the middle of the footprint. With MapY 1000, W 2, D 3 and viewY 700 it is 1000 +
  // 75 / 2 - 700 = 337, the half rounded down; on floor 2 the lift makes it 368.
  int32_t depth = u.MapY + (f.W * 15 + f.D * 15) / 2 - viewY;
  if (u.Floor > 1) depth += (u.Floor - 1) * kFloorLift;
  return depth;
}

// A person at a utensil stands just after it.
int32_t WorkingDepth(int32_t furnitureIndex, int32_t viewY) {
  // The argument is a furniture index, not a slot, and has to be translated before the utensil can
  // be looked up.
  const seams::HousingUtensils::UtensilPlace u =
      UtensilOf(base::Service<seams::HousingUtensils>().UtensilSlotOf(furnitureIndex));
  const SceneListTFootprint f = SceneListFootprintOf(u.ItemId);
  // Counts the full W side instead of half of it. The numbers used in UtensilDepth give 1000 + 30
  // + 22 - 700 + 1 = 353, after the 337 of the utensil itself on the ground floor.
  return u.MapY + f.W * 15 + (f.D * 15) / 2 - viewY + 1;
}

// The lift sorts riders of flying vehicles behind people on foot in the list, so they are drawn
// later: a rider at row 300 counts as 900.
int32_t PersonDepth(const THuman& p) { return p.ScreenY + (RidesFlyingVehicle(p) ? kFlyingLift : 0); }

int32_t LocalDepth(const THuman& p, int32_t viewY) {
  const uint16_t utensil = base::Service<seams::PlayerValues>().UtensilInUse();
  // Riding goes before utensil use, and utensil 0 means none is in use.
  if (p.VehicleState != 2 && utensil != 0) return WorkingDepth(utensil, viewY);
  return PersonDepth(p);
}

// Partners are left out while their owner swims in a tilted-water scene
// without the swimming item, unless they are water NPCs themselves.
bool PartnerHiddenInWater(const THuman& owner, uint16_t npcId, uint16_t scene) {
  return gamedb::IsListedSceneUsable(scene, false, false) && !IsWaterNpcId(npcId) && owner.IsSwimming() &&
         owner.MainEquip[6].ItemId != kSwimHandItem;
}

// The count of a category, ending the build when it passes its table.
int32_t Bounded(int32_t count, int32_t limit, const char* what) {
  // The limit itself is allowed: 130 utensils pass, 131 throw. A negative count passes through and
  // gives the caller an empty loop.
  if (count > limit) throw RangeFault(std::string(what) + " count " + std::to_string(count) + " passes its table");
  return count;
}

// Collects entries in order; stops the build when the list is full.
class TCollector {
 public:
  // The count is a reference to the caller's, so making a collector already empties the list.
  TCollector(TSceneDrawItems& items, uint16_t& count) : items_(items), count_(count) { count_ = 0; }
  void Add(uint8_t kind, int32_t ref, int32_t depth) {
    // Checked before the write. Entries are numbered from 1 and the array has one element more
    // than kMaxDrawItems, so 6163 is the last index used and entry 0 stays untouched.
    if (count_ >= kMaxDrawItems) throw RangeFault("scene draw list full");
    items_[++count_] = {ref, kind, depth};
  }

 private:
  TSceneDrawItems& items_;
  uint16_t& count_;
};

}  // namespace

bool IsFlyingVehicleKind(uint8_t kind) { return kind == 6 || kind == 8 || kind == 9 || kind == 13 || kind == 17; }

bool RidesFlyingVehicle(const THuman& p) {
  if (p.VehicleState != 2) return false;
  // The attached vehicle decides when there is one; the person's own VehicleKind field serves when
  // the pointer is null.
  return IsFlyingVehicleKind(p.Vehicle ? p.Vehicle->VehicleKind : p.VehicleKind);
}

bool IsStaffId(int32_t id) {
  const uint8_t kind = gamedb::StaffKindOf(id);
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

void SortDrawItems(TSceneDrawItems& items, int32_t count, TSceneDrawItems& scratch) {
  SortByDepth(items, count, scratch);
}

void SortDrawItemsFrom(TSceneDrawItems& items, int32_t count, TSceneDrawItems& scratch, std::vector<uint16_t>& order) {
  SortByDepthFrom(items, count, scratch, order);
}

void THumManage::BuildDrawList() {
  quiet_.clear();
  const uint16_t scene = base::Service<seams::PlayerValues>().Scene();
  // This return and the next come before the collector resets DrawCount, so the list keeps its
  // former contents while quiet_ is already empty.
  if (gamedb::IsHomeScene(scene) && gamedb::IsPlayerModeFree(base::Service<seams::PlayerValues>().HouseMode())) return;
  if (gamedb::IsScene61001Group(scene)) return;
  TCollector list(DrawItems, DrawCount);
  try {
    world::TMap* map = Map();
    const int32_t viewY = map ? map->ViewY : 0;
    THuman& local = LocalPlayer();
    // The depth is worked out before Add stores anything, so a fault in the utensil lookup leaves
    // an empty list.
    list.Add(kDrawLocalPlayer, local.SlotCode, LocalDepth(local, viewY));
    {
      const TPeoplePass people;   // the quiet test asks the scene once,
      const TOverheadPass lines;  // and the lines' world
      // Taken once, while both pass objects are alive, and used for each player below. The block
      // ends the passes before the other categories are collected.
      quietView_ = QuietViewOfPass();
      for (int32_t slot = 1; slot <= highSlot_; ++slot) {
        const THuman* p = slots_[slot].get();
        if (!p) continue;
        // A quiet player gets no list entry; its slot and screen position go to quiet_ instead, so
        // each filled slot lands in exactly one of the two.
        if (p->QuietOffView(quietView_))
          quiet_.push_back({slot, {p->ScreenX, p->ScreenY}});
        else
          list.Add(kDrawPlayer, slot, PersonDepth(*p));
      }
    }
    seams::Events& events = base::Service<seams::Events>();
    // A negative count is taken as zero, while one above the table ends the build before
    // eventNpcs_ is read out of range.
    const int32_t entries = Bounded(std::max(events.NpcCount(), 0), kEventNpcSlots, "event entry");
    for (int32_t k = 1; k <= entries; ++k) {
      const THuman* npc = eventNpcs_[k];
      if (!npc) continue;
      const std::span<const uint8_t> record = SpriteWorld().NpcRecord(npc->Id);
      // The size test guards the read of byte 11; an NPC with a shorter record is listed here.
      if (record.size() > 11 && record[11] == 10) continue;  // the kind-10 layer draws these
      list.Add(kDrawEventNpc, k, npc->ScreenY + events.EventDepthOffset(k));
    }
    if (map) {
      const int32_t objects = Bounded(map->ObjectCount, world::kMaxGroundObjects, "ground object");
      for (int32_t k = 1; k <= objects; ++k) {
        const world::TGroundObj& object = map->Object(k);
        if (object.Layer == 3) list.Add(kDrawGroundObject, k, object.MapY - viewY + object.DepthOffset);
      }
    }
    seams::HousingLeisure& cabins = base::Service<seams::HousingLeisure>();
    seams::HousingUtensils& placed = base::Service<seams::HousingUtensils>();
    const int32_t utensils = Bounded(placed.UtensilCount(), kUtensilSlots, "utensil");
    for (int32_t n = 1; n <= utensils; ++n) {
      const int32_t slot = placed.NthUtensilSlot(n);
      // Slot 0 is skipped before the lookup, which could throw on it. Utensils in state 100 and
      // above stay out of the list.
      if (slot != 0 && UtensilOf(slot).State < 100) list.Add(kDrawUtensil, slot, UtensilDepth(slot, viewY));
    }
    if (map) {
      const int32_t structures = Bounded(map->StructureCount, world::kMaxStructures, "structure");
      for (int32_t k = 1; k <= structures; ++k) {
        const world::TStructureEntry& e = map->Structures.at(static_cast<size_t>(k));
        // Row and Column index Tiles directly in the next line, so a cell beyond the side limit
        // must end the build first.
        if (e.Row > world::kMaxTileSide || e.Column > world::kMaxTileSide) throw RangeFault("structure cell");
        list.Add(kDrawStructure, k, map->Tiles[e.Row][e.Column].BaseY - viewY);
      }
    }
    seams::PlayerVehicles& vehicles = base::Service<seams::PlayerVehicles>();
    seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
    for (int32_t k = 1; k <= kVehicleSlots; ++k)
      if (const std::optional<int32_t> y = vehicles.PlacedVehicleY(k)) list.Add(kDrawVehicle, k, *y - viewY);
    for (int32_t row = 1; row <= kSceneListPartnerRows; ++row) {
      const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners.Partner(row);
      // Partners already give a screen row, so the view is not taken off again as it is for
      // vehicles.
      if (partner && !PartnerHiddenInWater(local, partner->NpcId, scene)) list.Add(kDrawPartner, row, partner->ScreenY);
    }
    // Another player's shown partner stands for its partner row 1; Ref is the
    // slot + 10.
    for (int32_t slot = 1; slot <= highSlot_; ++slot) {
      const THuman* owner = slots_[slot].get();
      if (!owner) continue;
      const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners.ShownPartnerOf(slot);
      // An NpcId of 0 counts as no partner. The water test looks at this owner's swimming and
      // equipment, not the local player's.
      if (partner && partner->NpcId != 0 && !PartnerHiddenInWater(*owner, partner->NpcId, scene))
        list.Add(kDrawPartner, slot + kSceneListPartnerRows, partner->ScreenY);
    }
    // Cabins and ground items are cut at their limits, 300 and 255, without a fault, unlike the
    // categories that go through Bounded.
    const int32_t cabinSlots = std::min(kCabinSlots, cabins.CabinSlotsInUse());
    for (int32_t k = 1; k <= cabinSlots; ++k)
      if (const std::optional<seams::HousingLeisure::CabinPlace> cabin = cabins.Cabin(k))
        list.Add(kDrawCabin, k, cabin->MapY - viewY);
    seams::Items& items = base::Service<seams::Items>();
    const int32_t groundSlots = std::min(kGroundItemSlots, items.GroundItemSlotsInUse());
    for (int32_t k = 1; k <= groundSlots; ++k)
      if (const std::optional<int32_t> y = items.GroundItemDepthY(k)) list.Add(kDrawGroundItem, k, *y - viewY);
  } catch (const std::exception&) {
    return;  // the entries stored so far stay, unsorted
  }
  // Reached only by a complete build; after a fault sortOrder_ keeps the order of the last sort,
  // from which the next one starts.
  SortDrawItemsFrom(DrawItems, DrawCount, sortScratch_, sortOrder_);
}

}  // namespace actors
