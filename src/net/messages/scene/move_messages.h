#pragma once
// Group 6: the local player's walk and stop reports, other players' walks, the
// server's stop order and position corrections.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/field_codec.h"
#include "net/messages/road/road_records.h"

namespace net {

class TFConnect;

// The target of the last walk report sent. Forgotten whenever the server
// stops, corrects or moves the local player or changes its scene, so that the
// next report after it is never swallowed as a repeat.
class WalkMemory {
 public:
  bool SameAsLast(MapPoint target) const { return last_ && *last_ == target; }
  void Remember(MapPoint target) { last_ = target; }
  void Forget() { last_.reset(); }

 private:
  std::optional<MapPoint> last_;
};

// Client to server, 6/1 (walk) and 6/2 (stopped).
struct WalkReport {
  uint8_t Sub = 1;
  uint8_t WalkFacing = 0;  // where the reports are described also known as the action byte
  uint16_t X = 0;
  uint16_t Y = 0;
  uint8_t Check = 0;
  uint8_t Random = 0;
  static WalkReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// The plausibility bytes agreed with the server: the check byte folds the
// four bytes of the id with the state byte; the random byte is drawn from
// 0..127 when the connection's two addresses are equal, else from 128..255.
uint8_t MoveCheckByte(uint32_t playerId, uint8_t state);
uint8_t MoveRandomByte(bool addressesEqual);

// 6/1 (walk) or 6/2 (stopped) of the local player walking to `target`; a
// report of the same target as the last one sent is swallowed. The check
// byte folds the player's id with its check state, which the player keeps at
// 0; the random byte is drawn here.
void SendWalkReport(uint8_t sub, uint8_t walkFacing, MapPoint target, uint32_t playerId, uint8_t checkState = 0);

// Server to client, 6/1.
struct OtherWalk {
  uint32_t Id = 0;
  uint8_t Facing = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  static OtherWalk Decode(const BodyReader& body);
  std::string Encode() const;
};

// Server to client, 6/2.
struct HaltOrder {
  uint8_t Mode = 0;
  static HaltOrder Decode(const BodyReader& body);
  std::string Encode() const;
};

// Server to client, 6/3.
struct PositionCorrection {
  uint32_t Id = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  static PositionCorrection Decode(const BodyReader& body);
  std::string Encode() const;
};

}  // namespace net
