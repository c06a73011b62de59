#pragma once
// What the city scene's own draw list reads and calls of the city manager:
// the local player's buildings (TArchitectureMng, TStructManage), the one
// being placed, and the city's overlays. The residents are in
// city_residents.h.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class CityScene {
 public:
  static constexpr std::string_view kOwner = "city";
  virtual ~CityScene() = default;
  // The local player's placed building record 0..100: its current durability
  // and the building table's durability at its kind and level.
  virtual std::optional<std::pair<int32_t, int32_t>> BuildingDurability(int32_t /*record*/) { return std::nullopt; }

  // The depths of an element's slices 1..30; 0 is not listed.
  using SliceDepths = std::array<int32_t, 31>;
  // A building record 1..100 with a building id: its base point in map
  // pixels (GridCellToScreen of its first footprint cell), whether it is a
  // flat ground piece (buildings 122 and 140) and its element's slices.
  struct Building {
    uint16_t BuildingId = 0;
    TPoint Base{};
    bool Flat = false;
    SliceDepths Slices{};
  };
  virtual std::optional<Building> BuildingRecord(int32_t /*record*/) { return std::nullopt; }
  // The building being placed (modes 1, 3, 5): its preview point and slices.
  struct Placed {
    TPoint Point{};
    SliceDepths Slices{};
  };
  virtual std::optional<Placed> PlacingPreview() { return std::nullopt; }

  // ---- drawing
  // FadeMarks, ClearTranslucent, MarkPointerCell.
  virtual void FrameSteps() {}
  // TStructManage.SeeThroughAround the building cell of a map point.
  virtual void SeeThroughAround(TPoint /*mapPoint*/, int32_t /*radius*/) {}
  // A slice at a screen point: of a building record (its frame stamp sets
  // the element's frame), of the placing preview (which floats and lights
  // the door over building 133).
  virtual void DrawBuildingSlice(int32_t /*record*/, uint8_t /*slice*/, TPoint /*screen*/) {}
  virtual void DrawPreviewSlice(uint8_t /*slice*/, TPoint /*screen*/) {}
  virtual bool IsSelected(int32_t /*record*/) { return false; }
  // After the list: build progress, the selected building's bar at its
  // point, the target cursor, the view button at the point of building 99,
  // the mark lights and the typhoon.
  virtual void DrawOverlays(std::optional<TPoint> /*selected*/, std::optional<TPoint> /*viewButton*/) {}
};

using CitySceneSeams = base::ServiceList<CityScene>;

}  // namespace seams
