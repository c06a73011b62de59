#pragma once
// The placement grid over the house (TWY_DrawFurniture): the zone's cells,
// the whole furniture grid and a wire box around every placed piece, drawn
// with pen lines after the room.
#include <cstdint>

#include "base/types.h"
#include "media/pictures/database/surface_cache.h"

namespace gamedb {
class TFItem;
}

namespace housing {

class TWY_FurnitureMng;
class TArchitectureMng;

class TWY_DrawFurniture {
 public:
  explicit TWY_DrawFurniture(const gamedb::TFItem* items) : items_(items) {}

  // "\Pic\Grid.bmp" found: the overlay's own full-grid step runs.
  void LoadGridPicture(bool found) { gridPicture_ = found; }
  bool GridPictureLoaded() const { return gridPicture_; }
  void SetGrid(const TWY_FurnitureMng* grid) { grid_ = grid; }
  // The city's building grid is handed over too; the overlays draw only the
  // house's furniture grid.
  void SetBuildingGrid(const TArchitectureMng* grid) { buildings_ = grid; }
  const TArchitectureMng* BuildingGrid() const { return buildings_; }
  void SetView(int32_t x, int32_t y) { view_ = {x, y}; }
  void SetItemTable(const gamedb::TFItem* items) { items_ = items; }

  // The frame's overlays by their flags, on the target; an overlay that
  // faults is logged once and left out of the frame (a message box here
  // would come back every frame and stop the arranging it is meant to show).
  void Show(TPoint view, const media::TDrawTarget& target);
  // The frame routine's part: Show, then the full grid once more when its
  // flag is on (so with the grid picture it is drawn twice, on the same
  // pixels).
  void Frame(TPoint view, const media::TDrawTarget& target);
  void DrawZoneGrid();  // also known as DrawGrid
  void DrawFullGrid();  // also known as DrawPlain
  void DrawFurnitureBoxes();

  uint8_t FullGrid = 0, ZoneGrid = 0, Boxes = 0, BoxEdges = 0;

 private:
  TPoint P(int32_t col, int32_t row, int32_t layer = 1) const;
  void Line(TPoint from, TPoint to, TColor colour, int32_t width);
  template <class F>
  void Guarded(const char* what, F draw);

  const gamedb::TFItem* items_;
  const TWY_FurnitureMng* grid_ = nullptr;
  const TArchitectureMng* buildings_ = nullptr;
  media::TDrawTarget target_;
  TPoint view_;
  bool gridPicture_ = false;
  bool faultLogged_ = false;
};

}  // namespace housing
