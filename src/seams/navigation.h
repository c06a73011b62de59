#pragma once
// The mini-maps, the map frames, the waymark and the teleporter.
#include <cstdint>
#include <string_view>

#include "base/service.h"
#include "net/messages/crafting_messages.h"

namespace seams {

class Navigation {
 public:
  static constexpr std::string_view kOwner = "navigation";
  virtual ~Navigation() = default;
  // The map item's destination, bag slot and use byte (23/89).
  virtual net::MapTeleport MapTeleportRequest() { return {}; }
  // Teleporter window.
  virtual int32_t TeleporterFuelKind() { return 0; }
  virtual void SetTeleporterUsed() {}
  // Small map.
  virtual void LoadSmallMap() {}
  // Shown, then hidden.
  virtual void RefreshWaymark() {}
  virtual void ClearMapFrame() {}
  // Loads the map into the small-map frame and shows it.
  virtual void ShowSmallMap() {}
  // Clears and hides the second map frame.
  virtual void ClearSecondMapFrame() {}
  // When it exists.
  virtual void HideWorldMiniMap() {}
  // The two mini-map windows.
  virtual void HideMiniMaps() {}
  // When it is visible.
  virtual void HideMapFrame() {}
};

}  // namespace seams
