#pragma once
// The mini-maps, the map frames, the waymark and the teleporter.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class Navigation {
 public:
  static constexpr std::string_view kOwner = "navigation";
  virtual ~Navigation() = default;
  // TRelateTblMng.FindRoute: the doors from one scene to another, at most
  // 100 entries of the scene, and the door's map point in it; false when no
  // route is known (to the same scene: true with no entries).
  struct DoorStep {
    uint16_t Scene = 0;
    int32_t X = 0, Y = 0;
  };
  virtual bool FindDoorRoute(uint16_t /*fromScene*/, uint16_t /*toScene*/, std::vector<DoorStep>& /*steps*/) {
    return false;
  }
  // The mini-map frame's walk target (Tqo_MapFrame), which a walk-to-point
  // order sets and the long walk reads; (0, 0) before any.
  virtual void SetMapFrameWalkTarget(int32_t /*x*/, int32_t /*y*/) {}
  virtual TPoint MapFrameWalkTarget() { return {}; }
  // TGPSForm.OpenTeleportTab: the navigator item (34006) opens the
  // destination tab on its first page.
  virtual void OpenDestinationTab() {}
  // TMagicMap.UseItem: item 34163 with kind 1, 34169 with kind 2.
  virtual void UseMagicMap(uint8_t /*bagSlot*/, uint8_t /*kind*/) {}
  // TZK_WorldMapForm.OpenFromItem; the two map-position windows hidden.
  virtual void OpenWorldMapFromItem(uint8_t /*bagSlot*/) {}
  virtual void HideMapPositionWindows() {}
  // The GPS window and its points window, where shown.
  virtual void HideGpsWindows() {}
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
  // A mini-game's start and end: each of the two hidden when visible, or
  // shown when invisible, only on its own kind of scene.
  virtual void HideGameMiniMaps() {}
  virtual void ShowGameMiniMaps() {}
  // When it is visible.
  virtual void HideMapFrame() {}
  // When it exists and is hidden; its own Show refuses in a fight.
  virtual void ShowWorldMapFrame() {}

  // ---- the waymark window (TWaymarkForm) in home scenes: the pointer, a click
  virtual void WaymarkMouseMove(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void WaymarkClickAt(int32_t /*x*/, int32_t /*y*/) {}
  // ---- the two map frames (Tqo_MapFrame: 0 the world's, 1 the battle's),
  // as the screen-size switch moves them; none while a frame does not exist
  virtual std::optional<TRect> MapFrameBounds(int /*frame*/) { return std::nullopt; }
  virtual void MoveMapFrame(int /*frame*/, int32_t /*x*/, int32_t /*y*/) {}
  // The transmission window (TKX_TransmiForm) takes a fuel index and opens.
  virtual void OpenTransmission(uint8_t /*fuelIndex*/) {}
  // The transmission window's chosen destination (its choice + 1), and its
  // sent flag as the warp effect reads and clears it (SetTeleporterUsed sets it).
  virtual uint8_t TransmissionDestination() { return 0; }
  virtual bool TeleporterUsed() { return false; }
  virtual void ClearTeleporterUsed() {}
  // The local player left the fight: the battle map frame, when it exists,
  // drops its marked index (-1) and hides.
  virtual void LeaveBattleMapFrame() {}
  // The battle map frame exists and is shown (the fight's hover portrait
  // shows only with it).
  virtual bool BattleMapFrameShown() { return false; }
  // ---- the mini-map frame's activity and forum buttons: each starts
  // flashing unless it already flashes; nothing while the frame lacks them
  virtual void FlashActivityButton() {}
  virtual bool ActivityButtonFlashing() { return false; }
  virtual void FlashForumButton() {}
};

using NavigationSeams = base::ServiceList<Navigation>;

}  // namespace seams
