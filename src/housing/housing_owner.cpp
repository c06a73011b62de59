/*
 * Keeps the program's installed housing object and answers what the house needs to know about the
 * local player, the map and the zone kinds. Readers that have a link ask it first and go to the
 * program-wide owner just when the link is unset. RenewFurnitureGrid has to run before the
 * furniture half of GridPath, PlaceFurnitureGrid or LocalCell gives anything but an empty result,
 * since it builds the grid they share. That grid asks the house for zone kinds, home zone and
 * player point through callbacks, so it sees their present values.
 */
#include "housing/housing_owner.h"

#include "actors/hum_manage.h"
#include "crafting/crafting_entry.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "housing/furniture/furniture_arrange.h"
#include "items/items.h"
#include "player/local_player_seam.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace housing {
namespace {

// A plain pointer that owns nothing; the housing's lifetime is managed elsewhere.
THousing* installed = nullptr;

}  // namespace

THousing* Housing() { return installed; }
void SetHousing(THousing* housing) { installed = housing; }

// The managers are declared before links_, so they are built while links_ does not exist yet.
// Their constructors may keep the reference but must not ask the house anything that reads a link.
THousing::THousing(THousingLinks links)
    : Utensils(*this), Pillars(*this), Jobs(*this), Inn(*this), Maid(*this), links_(std::move(links)) {
  // These callbacks capture this, which holds because the class cannot be copied and so stays at
  // one address.
  Utensils.OnPillarsCleared = [this] { Pillars.ClearAll(); };
  Utensils.RotateSelected = [this] { ArrangePanelAfter(RotateSelected(*this)); };
  Utensils.GatherSelected = [this] { ArrangePanelAfter(GatherSelected(*this)); };
}
THousing::~THousing() {
  // Destroying a housing that is not the installed one must leave the installed one reachable.
  if (installed == this) installed = nullptr;
}

void THousing::RenewFurnitureGrid(const seams::TFurnitureGridPlan& plan) {
  // The plan is kept because PlaceFurnitureGrid reads its two points later.
  plan_ = plan;
  // The former grid is destroyed here, so a pointer got earlier from Furniture() must be fetched
  // again afterwards.
  furniture_ = std::make_unique<TWY_FurnitureMng>(TWY_FurnitureMng::Neighbours{
      [this](int32_t zone) { return ZoneKind(zone); }, [this] { return static_cast<int32_t>(HomeZone()); },
      [this] {
        const actors::THuman* p = LocalPlayer();
        return p ? TPoint{p->MapX, p->MapY} : TPoint{};
      }});
  furniture_->InitGrid(plan.CellWidth, plan.CellHeight, plan.AreaWidth, plan.AreaHeight);
  for (const auto& [zone, kind] : plan.Zones) furniture_->SetZoneRect(FurnitureZoneRect(kind), zone);
  // The corner is saved before the origin moves. Later placements start from it and do not add up:
  // with a corner at 100, an offset of 20 gives 120, and a later point of 50 gives 150, not 170.
  corner_ = furniture_->Geometry.Origin;
  furniture_->SetOrigin(corner_.X + plan.Origin.X, corner_.Y + plan.Origin.Y);
  furniture_->SetMode(plan.Mode);
  furniture_->SetItemTable(Items());
  furniture_->OnHomeEffectPiece = [this] { RecountHomeEffects(); };
}

void THousing::RecountHomeEffects() {
  player::TPlayer* me = Player();
  if (!me) return;
  // The mark is dropped before the bits are asked for, so the count is made anew, and the making
  // information is refreshed last to show the result.
  me->FurnitureBitsCached = false;
  crafting::HomeFurnitureBits(*me);
  crafting::RefreshMakingInformation();
}

void THousing::PlaceFurnitureGrid(bool second) {
  if (!furniture_) return;
  const TPoint point = second ? plan_.SecondPoint : plan_.FirstPoint;
  furniture_->SetOrigin(corner_.X + point.X, corner_.Y + point.Y);
}

// Both grids search in coordinates relative to their origin, so the ends are shifted before the
// search. The cells found are then turned into screen points in place, in the first n entries of
// path.
int32_t THousing::GridPath(bool buildings, TPoint from, TPoint to, std::span<TPoint> path) {
  if (buildings) {
    if (!buildings_) return 0;
    const TPoint o = buildings_->Geometry.Origin;
    const int32_t n =
        buildings_->FindPath({from.X - o.X, from.Y - o.Y}, {to.X - o.X, to.Y - o.Y}, 1, {}, path, buildings_->WalkZone);
    buildings_->CellsToScreen(path.first(static_cast<size_t>(n)));
    return n;
  }
  if (!furniture_) return 0;
  const TPoint view = ViewOrigin();
  // The furniture search is given the visible part of the map; 800 by 600 stands in when no map is
  // loaded.
  TRect area{view.X, view.Y, view.X + 800, view.Y + 600};
  if (world::TWorld* w = world::CurrentWorld(); w && w->Map())
    area = {view.X, view.Y, view.X + w->Map()->ScreenWidth(), view.Y + w->Map()->ScreenHeight()};
  const actors::THuman* p = LocalPlayer();
  const uint16_t using_ = p ? p->UtensilNo : 0;
  const TPoint o = furniture_->Geometry.Origin;
  const int32_t n =
      furniture_->FindPath({from.X - o.X, from.Y - o.Y}, {to.X - o.X, to.Y - o.Y}, 1, area, path, HomeZone(), using_);
  furniture_->CellsToScreen(path.first(static_cast<size_t>(n)));
  return n;
}

uint16_t ItemWord(const gamedb::TFItem* items, uint16_t id, uint16_t offset) {
  // Row 0 means not found, so a missing table, item id 0 and an unknown id give the same 0 as a
  // field that holds 0.
  const uint16_t row = items && id ? items->IndexOf(id) : 0;
  return row ? items->Rows().U16(row, offset) : 0;
}

uint8_t ItemByte(const gamedb::TFItem* items, uint16_t id, uint16_t offset) {
  const uint16_t row = items && id ? items->IndexOf(id) : 0;
  return row ? items->Rows().U8(row, offset) : 0;
}

player::TPlayer* THousing::Player() const {
  // A link that is set has the last word: if it returns null, the items owner is not asked.
  if (links_.Player) return links_.Player();
  items::TItems* items = items::CurrentItems();
  return items ? items->Player() : nullptr;
}

const gamedb::TGameTables* THousing::Tables() const {
  if (links_.Tables) return links_.Tables();
  items::TItems* items = items::CurrentItems();
  return items ? items->Tables() : nullptr;
}

actors::THuman* THousing::LocalPlayer() const {
  actors::THumManage* people = actors::HumManage();
  return people ? &people->LocalPlayer() : nullptr;
}

uint32_t THousing::LocalId() const { return player::LocalPlayerId(); }

uint8_t THousing::HomeZone() const {
  if (links_.PlayerZone) return links_.PlayerZone();
  const actors::THuman* p = LocalPlayer();
  return p ? p->RoomByte : 0;
}

TPoint THousing::LocalPoint() const {
  if (links_.PlayerPoint) return links_.PlayerPoint();
  const actors::THuman* p = LocalPlayer();
  return p ? TPoint{p->MapX, p->MapY} : TPoint{};
}

RecFurnitureCell THousing::LocalCell() const {
  return furniture_ ? furniture_->ScreenToCell(LocalPoint()) : RecFurnitureCell{};
}

const items::TWY_ItemGrid* THousing::Bag() const {
  if (links_.Bag) return links_.Bag();
  items::TItems* items = items::CurrentItems();
  return items ? &items->BagGrid : nullptr;
}

uint16_t THousing::Scene() const { return links_.Scene ? links_.Scene() : player::LocalPlayerScene(); }

bool THousing::OnHouseFloor() const { return gamedb::IsHomeScene(Scene()) && gamedb::IsPlayerModeFree(HomeZone()); }

TPoint THousing::ViewOrigin() const {
  world::TWorld* w = world::CurrentWorld();
  const world::TMap* map = w ? w->Map() : nullptr;
  return map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
}

std::array<uint8_t, 7>& THousing::Kinds() const {
  // A set link may still return null, and then the housing's own array serves. It is mutable
  // because this const method hands out a writable reference.
  std::array<uint8_t, 7>* kept = links_.ZoneKinds ? links_.ZoneKinds() : nullptr;
  return kept ? *kept : ownKinds_;
}

int32_t THousing::BackgroundPicture() const {
  world::TWorld* w = world::CurrentWorld();
  const world::TMap* map = w ? w->Map() : nullptr;
  return map && map->BackgroundCount >= 1 ? map->BackgroundPics[1] : -1;
}

uint8_t THousing::ZoneKind(int32_t zone) const {
  // Zones run from 0 to 6. Outside that range reading gives kind 0 and SetZoneKind does nothing.
  return zone >= 0 && zone < 7 ? Kinds()[static_cast<size_t>(zone)] : 0;
}

void THousing::SetZoneKind(int32_t zone, uint8_t kind) {
  if (zone >= 0 && zone < 7) Kinds()[static_cast<size_t>(zone)] = kind;
}

}  // namespace housing
