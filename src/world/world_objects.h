#pragma once
// The world's long-lived objects the main form makes: the map, the door
// lights and the teleport holder. The map is made by its creation row and
// renewed by the logout reset; until then there is none.
#include <cstdint>
#include <memory>
#include <string>

#include "base/types.h"
#include "world/doors.h"
#include "world/map_object.h"
#include "world/swm_data.h"
#include "world/teleport_holder.h"

namespace platform {
class Surface;
}

namespace world {

class TWorld {
 public:
  explicit TWorld(const platform::Surface& surface);
  ~TWorld();
  TWorld(const TWorld&) = delete;
  TWorld& operator=(const TWorld&) = delete;

  // The creation rows "TMap" and "TNB_Door".
  void CreateMap(std::string basePath, const TMapResources& resources);
  void CreateDoors(media::TQo_CachePicDB* pictures) { doors_ = std::make_unique<TNB_Door>(pictures); }
  // The creation row "TSwmData": the table, filled from the element pack.
  void CreateElements(const platform::FileSystem* files, const media::TNB_WmgData* pack,
                      media::TQo_CachePicDB* pictures);
  // The logout reset's share: the map is freed and a fresh one made.
  void RenewMap();
  void Free();

  TMap* Map() { return map_.get(); }
  const TMap* Map() const { return map_.get(); }
  TNB_Door* Doors() { return doors_.get(); }
  TSwmData* Elements() { return elements_.get(); }
  TQD_Twinkle& Twinkle() { return twinkle_; }

  // Frame steps.
  void DrawBackground();
  // The map's DrawBackground(over): true when the blend went on with it
  // (false without a map).
  bool DrawBackground(uint32_t over);
  void DrawDoors();
  void MapScroll();
  // Keys of the main form, every one of them.
  void KeyDown(uint16_t key);
  void KeyUp(uint16_t key);

  // ---- the map's, each doing nothing or answering 0 without a map
  void CenterView(int32_t x, int32_t y);
  // The member named by the path's file name (the scene entry).
  void LoadMap(const std::string& path);
  // The ground-object and tile pictures of the map shown let go, with their
  // names, before another map is loaded (as TMap.ChangeMap does).
  void FreeMapPictures();
  bool MapMissing(const std::string& path) const;
  void SetViewOrigin(int32_t x, int32_t y);
  // The map pixel at the screen's top-left corner.
  TPoint ViewOrigin() const;
  int32_t MapWidth() const;
  int32_t MapHeight() const;
  // True when DrawBackground, at the current view, covers a w x h screen
  // with opaque pixels, so clearing the screen before it changes nothing.
  bool BackgroundCovers(int32_t w, int32_t h) const;
  // The walk-grid value (0 free, 2 water, 8 parking water) of the cell of a
  // map point.
  uint8_t GridAt(int32_t x, int32_t y) const;
  // The walk-grid value of grid cell (i, j) in the grid's own numbering
  // (1..901); 0 outside it too. The grid's centring offset.
  uint8_t WalkCellAt(int32_t i, int32_t j) const;
  TPoint GridOrigin() const;
  // ---- the developer controls (the debug panel's)
  // The map overlays, while switched on and the local player is a developer.
  void DrawDeveloperOverlays();
  void ToggleDebugOverlay();  // the button "障"
  // The colour sliders (red, green, blue): any not 0 replaces the scene's
  // background colour.
  void SetDebugTint(uint8_t red, uint8_t green, uint8_t blue);

 private:
  const platform::Surface& surface_;
  std::string basePath_;
  TMapResources resources_;
  std::unique_ptr<TMap> map_;
  std::unique_ptr<TNB_Door> doors_;
  std::unique_ptr<TSwmData> elements_;
  TQD_Twinkle twinkle_;
};

// "data\<number>.Map", the map of a scene or of a dungeon kind.
std::string SceneMapPath(int32_t mapNumber);

// The world made last and still alive (the main form makes one), for the
// folders above the world; nullptr while there is none.
TWorld* CurrentWorld();
// Its view origin; the origin while there is no world.
TPoint CurrentViewOrigin();

}  // namespace world
