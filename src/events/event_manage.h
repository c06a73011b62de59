#pragma once
// The event manager as far as the item messages reach it: the current event
// NPC (the map NPC whose event is in progress) and the treasure lights. The
// scene event tables, triggers and scripts fill the rest of the interface
// later; until then no event NPC becomes current in the running program.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/service.h"
#include "seams/events.h"

namespace actors {
class THuman;
class THumManage;
}  // namespace actors
namespace gamedb {
class TFItem;
}
namespace media {
class TLight;
class TQo_CachePicDB;
}  // namespace media

namespace events {

// A sparkle at a map point (kind 0) or an item's icon flying to the player
// (kind 1).
struct TEveTreasureLight {
  std::unique_ptr<media::TLight> Light;
  int32_t X = 0, Y = 0;  // map pixels
  uint8_t Kind = 0;
  bool Running() const;
};

// What the manager reads of its neighbours; each may answer null (before
// loading, in small tests).
struct TEventContext {
  std::function<media::TQo_CachePicDB*()> Pictures;
  std::function<const gamedb::TFItem*()> Items;
  std::function<actors::THumManage*()> People;
  std::function<actors::THuman*()> Player;
};

class TEventManage : public seams::Events {
 public:
  static constexpr int kTreasureLights = 7;  // slots 1..6 used

  explicit TEventManage(TEventContext context);
  ~TEventManage() override;

  // The role index of the NPC event in progress (0 none); its map NPC sits in
  // the same slot of the actor manager's map-NPC table.
  int32_t CurrentNpc = 0;
  std::array<TEveTreasureLight, kTreasureLights> TreasureLights;

  std::optional<EventNpcPlace> CurrentEventNpc() override;
  void ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId) override;
  // The running treasure lights, ticked and drawn once a frame on the map.
  void DrawTreasureLights();
  // ---- the scene change as the shell completes it. The scene tables are not
  // built: nothing is kept and no scene events load.
  virtual void ClearSceneValues() {}
  // Index 0..6, checked by the caller.
  virtual void SetSceneValue(int /*index*/, uint8_t /*value*/) {}
  // The mode byte of a row of the scene-mode table (rows 0..300).
  virtual uint8_t SceneModeOfRow(int /*row*/) { return 0; }
  virtual void StoreSceneEntry(const std::string& /*name*/, uint16_t /*scene*/, int32_t /*x*/, int32_t /*y*/,
                               uint8_t /*modeByte*/) {}
  virtual void LoadNewScene() {}

  // The scene's event state goes with the scene and at logout.
  void EnterScene() { ClearScene(); }
  void FreeSceneObjects() { ClearScene(); }  // the logout reset
  void ClearScene();

 private:
  TEveTreasureLight* FreeLight(media::TQo_CachePicDB& pictures);

  TEventContext context_;
};

// The event manager made last and still alive (the program makes one), for
// the folders above; nullptr while there is none.
TEventManage* EventManage();

// Makes the program's event manager and installs it as the events seam,
// with the script's answer to the windows a script step opened.
TEventManage& InstallEventsSeams(base::ServiceSet& seams, TEventContext context);

}  // namespace events
