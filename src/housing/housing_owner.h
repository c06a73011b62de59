#pragma once
// The housing's process-long state: the local player's two placement grids
// (replaced on every scene entry) and the utensil manager, with what they
// read of the rest of the program.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "base/types.h"
#include "housing/cabins/camp_manage.h"
#include "housing/furniture/architecture_grid.h"
#include "housing/furniture/furniture_drawing.h"
#include "housing/furniture/furniture_grid.h"
#include "housing/furniture/pillar_manage.h"
#include "housing/inns/inn_manage.h"
#include "housing/utensils/maid_manager.h"
#include "housing/utensils/making_jobs.h"
#include "housing/utensils/special_floor.h"
#include "housing/utensils/utensil_manage.h"
#include "seams/housing.h"

namespace gamedb {
class TFItem;
struct TGameTables;
}  // namespace gamedb
namespace player {
class TPlayer;
}
namespace media {
class TQo_CachePicDB;
}
namespace actors {
class THuman;
}
namespace items {
class TWY_ItemGrid;
}
namespace widgets {
class TQo_HInputDevice;
}

namespace housing {

struct THousingLinks {
  std::function<const gamedb::TFItem*()> Items;
  std::function<media::TQo_CachePicDB*()> Pictures;
  std::function<widgets::TQo_HInputDevice*()> Device;
  // The zone kinds the event manager keeps; unset, the housing keeps its own.
  std::function<std::array<uint8_t, 7>*()> ZoneKinds;
  // The local player's map point; unset, the actor manager's local player.
  std::function<TPoint()> PlayerPoint;
  // The local player's house zone; unset, his room byte.
  std::function<uint8_t()> PlayerZone;
  // The local player object and the game tables; unset, the items owner's.
  std::function<player::TPlayer*()> Player;
  std::function<const gamedb::TGameTables*()> Tables;
  // The carried bag's grid; unset, the items owner's.
  std::function<const items::TWY_ItemGrid*()> Bag;
  // The scene the local player is in; unset, the player object's.
  std::function<uint16_t()> Scene;
};

// A word or byte of an item's record; 0 for an unknown item.
uint16_t ItemWord(const gamedb::TFItem* items, uint16_t id, uint16_t offset);
uint8_t ItemByte(const gamedb::TFItem* items, uint16_t id, uint16_t offset);

class THousing {
 public:
  explicit THousing(THousingLinks links);
  ~THousing();
  THousing(const THousing&) = delete;
  THousing& operator=(const THousing&) = delete;

  // The local player's furniture grid (HomeFurniture) and building grid
  // (HomeArchitecture); none before the first scene entry.
  TWY_FurnitureMng* Furniture() { return furniture_.get(); }
  TArchitectureMng* Buildings() { return buildings_.get(); }
  void RenewFurnitureGrid(const seams::TFurnitureGridPlan& plan);
  // A piece that lends the making a bonus came or went: the player's cached
  // bonus bits are counted again and the making information shows them.
  void RecountHomeEffects();
  void SetBuildings(std::unique_ptr<TArchitectureMng> grid) { buildings_ = std::move(grid); }
  // The origin at the grid corner plus the first or the second point.
  void PlaceFurnitureGrid(bool second);
  // Map point to map point on the grid of the place; the count.
  int32_t GridPath(bool buildings, TPoint from, TPoint to, std::span<TPoint> path);

  const gamedb::TFItem* Items() const { return links_.Items ? links_.Items() : nullptr; }
  media::TQo_CachePicDB* Pictures() const { return links_.Pictures ? links_.Pictures() : nullptr; }
  widgets::TQo_HInputDevice* Device() const { return links_.Device ? links_.Device() : nullptr; }
  player::TPlayer* Player() const;
  const gamedb::TGameTables* Tables() const;
  const items::TWY_ItemGrid* Bag() const;

  // ---- the local player as the house reads him
  actors::THuman* LocalPlayer() const;
  uint32_t LocalId() const;
  uint8_t HomeZone() const;
  // The house cell under the local player (PlayerHouseCell).
  RecFurnitureCell LocalCell() const;
  TPoint LocalPoint() const;
  uint16_t Scene() const;
  // In a home scene, standing on a house floor (zone 0, 1, 5 or 6).
  bool OnHouseFloor() const;
  TPoint ViewOrigin() const;
  // The picture index of the map's background; -1 without a map.
  int32_t BackgroundPicture() const;
  uint8_t ZoneKind(int32_t zone) const;
  void SetZoneKind(int32_t zone, uint8_t kind);

  TUtensilManage Utensils;
  // The local player's music-centre track, last asked for or confirmed (0
  // stopped); SetMusicCentreTrack keeps the scene music's choice with it.
  int32_t MusicCentreTrack = 0;
  TPillarManage Pillars;
  TMakingJobs Jobs;
  TINNManage Inn;
  TZK_MaidManager Maid;
  // The special floors' item, made at the first game entry.
  std::unique_ptr<TGdThingInSpecFloor> SpecialFloor;
  // The grid overlay, made at the first scene entry.
  std::unique_ptr<TWY_DrawFurniture> Drawing;
  // The cabins pitched on the field map the player is in.
  TWy_CampManage Camps{*this};

 private:
  THousingLinks links_;
  std::unique_ptr<TWY_FurnitureMng> furniture_;
  std::unique_ptr<TArchitectureMng> buildings_;
  std::array<uint8_t, 7>& Kinds() const;

  seams::TFurnitureGridPlan plan_{};
  mutable std::array<uint8_t, 7> ownKinds_{};
  TPoint corner_;
};

// The one installed by InstallHousingSeams; nullptr before.
THousing* Housing();
void SetHousing(THousing* housing);

}  // namespace housing
