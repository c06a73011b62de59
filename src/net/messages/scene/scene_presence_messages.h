#pragma once
// Groups 3, 4 and 7: people placed in the scene. None has a sub-code; the
// server's bodies begin with a 32-bit human id at offset 1.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/road/road_records.h"

namespace net {

// Group 3 when the id is the local player's own.
struct OwnSceneRecord {
  struct PlacedItem {
    uint16_t ItemId = 0;
    uint8_t Position = 0;
    bool operator==(const PlacedItem&) const = default;
  };
  uint32_t Id = 0;
  uint8_t BodyKind = 0;
  uint16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  uint8_t LookA = 0;
  uint8_t LookB = 0;
  uint8_t LookC = 0;
  uint32_t LookCode1 = 0;
  uint32_t LookCode2 = 0;
  std::vector<uint16_t> Equipment;
  std::vector<PlacedItem> SecondSet;
  uint16_t WorldValue = 0;
  uint8_t WorldByteA = 0;
  uint8_t WorldByteB = 0;
  std::string Name;
  std::string Profile;
  std::array<uint8_t, 4> Settings{};
  // A body cut short keeps the list entries it held whole; the fields after
  // the lists are then left at their defaults.
  bool Truncated = false;

  // A body that ends inside the fixed head (offsets 1..22) is a RangeFault.
  static OwnSceneRecord Decode(const BodyReader& body);
  std::string Encode() const;
};

// Groups 3 and 4 of another player: what the dispatcher reads itself; the
// whole record goes to the world-player cache.
struct OtherSceneRecord {
  uint32_t Id = 0;
  uint16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  uint8_t ProfileByte = 0;  // the last byte of the body
  static OtherSceneRecord Decode(const BodyReader& body);
};

// Group 7, server to client.
struct TeleportPlacement {
  uint32_t Id = 0;
  uint16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  std::optional<uint8_t> HouseMode;  // read only for a home scene
  static TeleportPlacement Decode(const BodyReader& body);
  std::string Encode() const;
};

// Group 7, client to server.
struct TeleportRequest {
  uint16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  static TeleportRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 5: the developer teleport panel's scene and map point.
void SendTeleportRequest(const TeleportTarget& target);

}  // namespace net
