#pragma once
// The vehicle manager (KP_TTrafficManage): the vehicles standing on the map of
// the current scene, the player's vehicle requests, the server's vehicle
// messages and the two short-lived vehicle effects (the placing light and the
// broken-down vehicle left behind for a minute).
#include <array>
#include <cstdint>
#include <memory>

#include "player/traffic/traffic_tool.h"

namespace media {
class TLight;
class TQo_CachePicDB;
}  // namespace media
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace player {

inline constexpr int32_t kVehicleSlots = 50;       // slots 1..50
inline constexpr int32_t kWreckSlots = 5;          // slots 1..5
inline constexpr int32_t kFirstVehicleKey = 3399;  // PickKey of slot s: 3399 + s
inline constexpr uint32_t kLastOwnerId = 9000000;
inline constexpr uint32_t kWreckKeptMs = 60000;

// A broken-down vehicle: its picture shown by a light, then its bottom third
// kept on the ground until a minute after the start.
struct TWreck {
  std::unique_ptr<media::TLight> Light;
  bool LightRunning = false;
  uint32_t StartTick = 0;
  int32_t PicIndex = -1;
  uint16_t FigureId = 0;
  int32_t X = 0, Y = 0;
  bool InUse = false;
  uint32_t OwnerId = 0;  // cleared once the recall has been asked for
};

class KP_TTrafficManage {
 public:
  // Without a picture database no light is made.
  explicit KP_TTrafficManage(media::TQo_CachePicDB* pictures = nullptr);
  ~KP_TTrafficManage();

  // ---- look-ups
  bool HasVehicle(uint32_t ownerId, uint16_t itemId) const;
  // Placed or not; 0 when none or when the owner is outside 1..9000000.
  int32_t FindVehicle(uint32_t ownerId, uint16_t itemId) const;
  int32_t FreeSlot() const;
  int32_t FreeWreckSlot() const;
  KP_TTrafficTool* Slot(int32_t slot) const;

  bool PlaceVehicle(int32_t slot, uint32_t ownerId, bool withEffect, uint8_t bagSlot, int32_t x, int32_t y,
                    uint16_t itemId);
  void RemoveVehicle(uint32_t ownerId, uint16_t itemId);
  void Board(uint32_t ownerId, uint16_t itemId, uint8_t bagSlot);
  // Also known as ResetVehicles: the scene change is complete.
  void Reset();

  // ---- the player's actions
  void UseVehicleItem(int32_t bagSlot);
  void ClickVehicle(int32_t slot);
  void PutDownRidden();
  void BoardPlaced(int32_t slot);

  // ---- received
  void RevBoard(const net::BodyReader& body);              // 15/10, also known as RevVehiclePlaced of the riding list
  void RevGetOff(const net::BodyReader& body);             // 15/11
  void RevVehiclePlaced(const net::BodyReader& body);      // 15/12
  void RevRecalled(const net::BodyReader& body);           // 15/13
  void RevVehicleBroken(const net::BodyReader& body);      // 15/15, also known as RevVehicleList
  void RevVehiclePlacedHere(const net::BodyReader& body);  // 15/18
  void RevVehicleRemoved(const net::BodyReader& body);     // 15/22
  void RevPlacedVehicles(const net::BodyReader& body);     // 23/102
  void RevRiders(const net::BodyReader& body);             // 23/115

  // ---- per frame, from the scene draw
  void DrawPlacingEffects();
  void DrawWrecks();

  std::array<std::unique_ptr<KP_TTrafficTool>, kVehicleSlots + 1> Vehicles;  // slot 0 not used
  uint8_t PlacedCount = 0;
  // PlacingBagSlot and PlacingItemId are the local player's VehicleItemSlot
  // and VehicleItemRequested, which the senders of 15/8 and 15/9 read.
  uint8_t SelectedSlot = 0;
  uint32_t RecallOwnerId = 0;
  std::array<TWreck, kWreckSlots + 1> Wrecks;  // slot 0 not used

 private:
  void MakeSlots();
  // A placed copy and its bag item; false when the message is to be ignored.
  bool PlaceFromMessage(const net::BodyReader& body, int32_t& slot);
  int32_t WreckPicture(uint16_t figure);
  media::TQo_CachePicDB* Pictures() const;
  media::TQo_CachePicDB* pictures_;
};

// The one manager of the program (made by the player's seams; none before).
KP_TTrafficManage* TrafficManage();
void SetTrafficManage(KP_TTrafficManage* manager);

// 15/10..13, 15, 18, 22 and 23/102, 23/115.
void RegisterTrafficMessages(net::TFConnect& connect);

}  // namespace player
