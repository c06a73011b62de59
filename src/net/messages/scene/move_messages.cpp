/*
 * Turns the walk, stop and position bodies of group 6 into structs and back, and sends the local
 * player's own reports. A report passes the connection's memory of the last target, gets its
 * random and check bytes, is queued, and its target is then remembered. Field offsets start at 2,
 * behind the group and sub-code bytes.
 */
#include "net/messages/scene/move_messages.h"

#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/random.h"

namespace net {

void SendWalkReport(uint8_t sub, uint8_t walkFacing, MapPoint target, uint32_t playerId, uint8_t checkState) {
  TFConnect& connect = FConnect();
  WalkMemory* memory = connect.LastWalk.get();
  // The sub-code is not compared, so a stop at the remembered target is dropped too. Without a
  // memory, each report goes out.
  if (memory && memory->SameAsLast(target)) return;
  WalkReport report;
  report.Sub = sub;
  report.WalkFacing = walkFacing;
  report.X = static_cast<uint16_t>(target.X);
  report.Y = static_cast<uint16_t>(target.Y);
  report.Random = MoveRandomByte(Control().PeerAddress == Control().LocalAddress);
  report.Check = MoveCheckByte(playerId, checkState);
  connect.QueueDirect(report.Encode());
  if (memory) memory->Remember(target);
}

WalkReport WalkReport::Decode(const BodyReader& body) {
  return {body.Sub(), body.U8(2), body.U16(3), body.U16(5), body.U8(7), body.U8(8)};
}

std::string WalkReport::Encode() const {
  return BodyWriter(MsgMove, Sub).U8(WalkFacing).U16(X).U16(Y).U8(Check).U8(Random).Take();
}

uint8_t MoveCheckByte(uint32_t playerId, uint8_t state) {
  // With state 0, id 0x01020304 folds to 04 ^ 03 ^ 02 ^ 01 = 0x04.
  return static_cast<uint8_t>(playerId ^ (playerId >> 8) ^ (playerId >> 16) ^ (playerId >> 24) ^ state);
}

uint8_t MoveRandomByte(bool addressesEqual) {
  const int32_t drawn = platform::Random(128);
  // A draw of 5 gives 5 for equal addresses and 133 otherwise.
  return static_cast<uint8_t>(addressesEqual ? drawn : 128 + drawn);
}

OtherWalk OtherWalk::Decode(const BodyReader& body) { return {body.U32(2), body.U8(6), body.U16(7), body.U16(9)}; }

std::string OtherWalk::Encode() const { return BodyWriter(MsgMove, 1).U32(Id).U8(Facing).U16(X).U16(Y).Take(); }

HaltOrder HaltOrder::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string HaltOrder::Encode() const { return BodyWriter(MsgMove, 2).U8(Mode).Take(); }

PositionCorrection PositionCorrection::Decode(const BodyReader& body) {
  return {body.U32(2), body.U16(6), body.U16(8)};
}

std::string PositionCorrection::Encode() const { return BodyWriter(MsgMove, 3).U32(Id).U16(X).U16(Y).Take(); }

}  // namespace net
