/*
 * Reads and writes the bodies that place people in a scene: the local player's full record, the
 * few fields needed of another player's, and teleports in both directions. The full record has a
 * fixed head, two counted lists and a tail with two length-prefixed texts, so each later offset
 * depends on the counts before it. Decoding checks the remaining size at each step and returns
 * what it has when the body is cut.
 */
#include "net/messages/scene/scene_presence_messages.h"

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

OwnSceneRecord OwnSceneRecord::Decode(const BodyReader& body) {
  OwnSceneRecord rec;
  rec.Id = body.U32(1);
  rec.BodyKind = body.U8(5);
  rec.Scene = body.U16(6);
  rec.X = body.U16(8);
  rec.Y = body.U16(10);
  rec.LookA = body.U8(12);
  rec.LookB = body.U8(13);
  rec.LookC = body.U8(14);
  rec.LookCode1 = body.U32(15);
  rec.LookCode2 = body.U32(19);
  const std::size_t size = body.Size();
  auto holds = [size](std::size_t pos, std::size_t width) { return pos + width <= size; };
  // Returns a copy of the record as filled so far, so entries already pushed to the lists survive
  // the cut.
  auto cut = [&rec]() {
    rec.Truncated = true;
    return rec;
  };

  std::size_t pos = 23;
  if (!holds(pos, 1)) return cut();
  const int equipCount = body.U8(pos++);
  for (int i = 0; i < equipCount; ++i, pos += 2) {
    if (!holds(pos, 2)) return cut();
    rec.Equipment.push_back(body.U16(pos));
  }
  if (!holds(pos, 1)) return cut();
  const int placedCount = body.U8(pos++);
  for (int i = 0; i < placedCount; ++i, pos += 3) {
    if (!holds(pos, 3)) return cut();
    rec.SecondSet.push_back({body.U16(pos), body.U8(pos + 2)});
  }

  // The fields after the lists count only as a whole.
  const std::size_t q = pos;
  // Five bytes are the world value, its two single bytes and the name length. With two equipment
  // entries and one placed item, q is 32; a 4-byte name puts r at 41, an empty profile puts s at
  // 42, and the body needs 46 bytes.
  if (!holds(q, 5)) return cut();
  const std::size_t nameLen = body.U8(q + 4);
  const std::size_t r = q + 5 + nameLen;
  if (!holds(r, 1)) return cut();
  const std::size_t profileLen = body.U8(r);
  const std::size_t s = r + 1 + profileLen;
  if (!holds(s, 4)) return cut();
  // Nothing of the tail is stored until its last byte is known to be there, which is why the
  // lengths are walked first.
  rec.WorldValue = body.U16(q);
  rec.WorldByteA = body.U8(q + 2);
  rec.WorldByteB = body.U8(q + 3);
  rec.Name = body.LenText(q + 4);
  rec.Profile = body.LenText(r);
  for (std::size_t i = 0; i < rec.Settings.size(); ++i) rec.Settings[i] = body.U8(s + i);
  return rec;
}

std::string OwnSceneRecord::Encode() const {
  BodyWriter body(MsgSceneEnter);
  body.U32(Id).U8(BodyKind).U16(Scene).U16(X).U16(Y).U8(LookA).U8(LookB).U8(LookC).U32(LookCode1).U32(LookCode2);
  body.U8(static_cast<uint32_t>(Equipment.size()));
  for (uint16_t item : Equipment) body.U16(item);
  body.U8(static_cast<uint32_t>(SecondSet.size()));
  for (const PlacedItem& placed : SecondSet) body.U16(placed.ItemId).U8(placed.Position);
  body.U16(WorldValue).U8(WorldByteA).U8(WorldByteB).LenText(Name).LenText(Profile);
  for (uint8_t value : Settings) body.U8(value);
  return body.Take();
}

OtherSceneRecord OtherSceneRecord::Decode(const BodyReader& body) {
  // The scene stands at offset 8 here, not at 6 as in the local player's record.
  OtherSceneRecord rec{body.U32(1), body.U16(8), body.U16(10), body.U16(12)};
  if (body.Size() < 2) throw RangeFault("scene record without its last byte");
  rec.ProfileByte = body.U8(body.Size() - 1);
  return rec;
}

TeleportPlacement TeleportPlacement::Decode(const BodyReader& body) {
  TeleportPlacement place;
  place.Id = body.U32(1);
  place.Scene = body.U16(5);
  place.X = body.U16(7);
  place.Y = body.U16(9);
  // An 11-byte body leaves the mode empty, which differs from a mode of 0; Encode keeps that
  // difference by omitting the byte.
  if (body.Size() > 11) place.HouseMode = body.U8(11);
  return place;
}

std::string TeleportPlacement::Encode() const {
  BodyWriter body(MsgTeleport);
  body.U32(Id).U16(Scene).U16(X).U16(Y);
  if (HouseMode) body.U8(*HouseMode);
  return body.Take();
}

void SendTeleportRequest(const TeleportTarget& target) {
  FConnect().QueueDirect(TeleportRequest{target.Scene, target.X, target.Y}.Encode());
}

// The request carries no id, so the scene already starts at offset 1. Both directions share the
// group number, and the direction decides which layout applies.
TeleportRequest TeleportRequest::Decode(const BodyReader& body) { return {body.U16(1), body.U16(3), body.U16(5)}; }

std::string TeleportRequest::Encode() const { return BodyWriter(MsgTeleport).U16(Scene).U16(X).U16(Y).Take(); }

}  // namespace net
