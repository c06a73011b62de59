#pragma once
// The world map of the scene the local player stands in, and the teleport
// holder.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "net/messages/road_records.h"

namespace seams {

class World {
 public:
  static constexpr std::string_view kOwner = "world";
  virtual ~World() = default;
  virtual bool MapExists() { return false; }  // TMap
  virtual void CenterView(int32_t /*x*/, int32_t /*y*/) {}
  // The holder the teleport list fills before asking for group 7.
  virtual net::TeleportTarget Twinkle() { return {}; }
  // Loads the map member named by the path's file name (scene entry).
  virtual void LoadMap(const std::string& /*path*/) {}
  virtual void SetViewOrigin(int32_t /*x*/, int32_t /*y*/) {}
  // The logout reset: the map is freed and a fresh one made.
  virtual void RenewMap() {}
  // ---- the main form's frame steps and keys
  virtual void DrawBackground() {}
  // True when DrawBackground, at the current view, covers a w x h screen with
  // opaque pixels, so clearing the screen before it changes nothing.
  virtual bool BackgroundCoversScreen(int32_t /*w*/, int32_t /*h*/) { return false; }
  virtual void DrawDoors() {}   // TNB_Door.Tick
  virtual void ScrollTick() {}  // the frame step MapScroll
  // The map's arrow-key scrolling (TMap.ArrowKeyDown, ArrowKeyUp).
  virtual void ScrollKeyDown(uint16_t /*key*/) {}
  virtual void ScrollKeyUp(uint16_t /*key*/) {}
  // ---- the developer controls (the debug panel's)
  // The main form's test drawing: the map overlays, while switched on and the
  // local player is a developer account.
  virtual void DrawDeveloperOverlays() {}
  // The button "障".
  virtual void ToggleDebugOverlay() {}
  // The teleport panel's "Go" over its scene, x and y boxes: true when the
  // panel hides. Its cancel only hides the panel.
  virtual bool TeleportPanelGo(const std::string& /*scene*/, const std::string& /*x*/, const std::string& /*y*/) {
    return false;
  }
  // ---- what the effects read of the current map
  // Its size in pixels (0 x 0 without a map) and the map pixel at the
  // screen's top-left corner.
  virtual int32_t MapWidth() { return 0; }
  virtual int32_t MapHeight() { return 0; }
  virtual TPoint ViewOrigin() { return {}; }
  // The walk-grid value (0 free, 2 water, 8 parking water) of the cell of a
  // map point; 0 without a map.
  virtual uint8_t WalkGridAt(int32_t /*x*/, int32_t /*y*/) { return 0; }
  // The walk-grid value of grid cell (i, j) in the grid's own numbering
  // (1..901); 0 outside it or without a map. The grid's centring offset.
  virtual uint8_t WalkCellAt(int32_t /*i*/, int32_t /*j*/) { return 0; }
  virtual TPoint GridOrigin() { return {}; }
  // The developer colour sliders (red, green, blue): any not 0 replaces the
  // scene's background colour.
  virtual void SetDebugTint(uint8_t /*red*/, uint8_t /*green*/, uint8_t /*blue*/) {}
};

using WorldSeams = base::ServiceList<World>;

}  // namespace seams
