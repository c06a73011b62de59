/*
 * Builds and reads the bodies for player state and attribute values, and queues the outgoing ones.
 * Most Send functions wrap their argument in a small record, encode it and pass the bytes to
 * FConnect().QueueDirect. Received bodies go the other way, through static Decode functions that
 * read at fixed offsets from 2 on. The local player's and the partner's attributes share one pair
 * of helpers, so a layout change there affects both messages. Bare requests become available once
 * RegisterPlayerStateMessages has registered their senders.
 */
#include "net/messages/player/player_state_messages.h"

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"

namespace net {

namespace {

constexpr uint8_t kFishingStop = 54;  // in the item group
constexpr uint8_t kNegative = 2;
// Bodies of exactly these sizes after the group byte carry the flag.
constexpr std::size_t kPlayerFlagSize = 12;
constexpr std::size_t kPartnerFlagSize = 15;

AttributeValue DecodeAttribute(const BodyReader& body, std::size_t pos, std::size_t flagSize) {
  AttributeValue value{body.U8(pos), body.U8(pos + 1), body.U32(pos + 2), body.I32(pos + 6), std::nullopt};
  // Size() includes the group byte and flagSize does not, hence the minus one. For the player the
  // attribute starts at 2, so a 13-byte body has its flag at 12, the last byte; for a partner it
  // starts at 5, and a 16-byte body has it at 15. With another length the flag stays empty, which
  // is different from false.
  if (body.Size() - 1 == flagSize) value.Flag = body.Bool(pos + 10);
  return value;
}

void EncodeAttribute(const AttributeValue& value, BodyWriter& body) {
  body.U8(value.Code).U8(value.Sign).U32(value.Value).I32(value.Extra);
  if (value.Flag) body.Bool(*value.Flag);
}

void QueueText(uint8_t group, uint8_t sub, std::string_view text) {
  FConnect().QueueDirect(HandedBody{group, sub, std::string(text)}.Encode());
}

}  // namespace

void SendOfficerRequest(std::string_view text) { QueueText(MsgPlayerState, 6, text); }
void SendFriendStatus(uint8_t status) { FConnect().QueueDirect(ByteBody{MsgPlayerState, 7, status}.Encode()); }

void SendReturnRequest() { FConnect().QueueDirect(BareBody{MsgPlayerState, 8}.Encode()); }

void SendBookText(uint8_t sub, std::string_view text) {
  // Any other sub is dropped silently, so the caller gets no sign that nothing was queued.
  if (sub >= 9 && sub <= 12) QueueText(MsgPlayerState, sub, text);
}

void SendSystemOption(uint8_t option) { FConnect().QueueDirect(ByteBody{MsgPlayerState, 17, option}.Encode()); }
void SendAutoPlayState(uint8_t code) { FConnect().QueueDirect(ByteBody{MsgPlayerState, 18, code}.Encode()); }
void SendSkillMemoryChange(const SkillMemoryChange& change) { FConnect().QueueDirect(change.Encode()); }

void SendAbilityPoints(const AbilityPoints& points) {
  // This must come before Encode, which writes the row count into one byte: 255 rows still fit,
  // 256 do not.
  if (points.Records.size() > 255) throw RangeFault("more ability rows than a count byte holds");
  FConnect().QueueDirect(points.Encode());
}

void SendDebugAttributeRecords(std::string_view records) { QueueText(MsgAttribute, 2, records); }

AbilityPoints AbilityPoints::Decode(const BodyReader& body) {
  AbilityPoints points;
  // The count sits at offset 3 because Encode puts a zero byte at 2, which is not checked here.
  const uint8_t count = body.U8(3);
  for (std::size_t i = 0, pos = 4; i < count; ++i, pos += 5) {
    // The announced count is not trusted beyond the body's end. With a count of 3 and 14 bytes,
    // the rows at 4 and 9 are kept, the third would end at 19, and Truncated is set.
    if (pos + 5 > body.Size()) {
      points.Truncated = true;
      break;
    }
    points.Records.push_back({body.U8(pos), body.U32(pos + 1)});
  }
  return points;
}

std::string AbilityPoints::Encode() const {
  BodyWriter body(MsgAttribute, 1);
  body.U8(0).U8(static_cast<uint32_t>(Records.size()));
  for (const Record& record : Records) body.U8(record.Code).U32(record.Points);
  return body.Take();
}

std::string DebugAttributeRecords::Payload() const {
  // The writer gets no group or sub here, since SendDebugAttributeRecords adds them when it queues
  // the text. Passing them here as well would put the head in twice.
  BodyWriter body;
  body.U8(Target).U8(static_cast<uint32_t>(Entries.size()));
  for (const Entry& entry : Entries) body.U8(entry.Code).I32(entry.Value);
  return body.Take();
}

AttributeValue AttributeValue::Decode(const BodyReader& body) { return DecodeAttribute(body, 2, kPlayerFlagSize); }

std::string AttributeValue::Encode() const {
  BodyWriter body(MsgAttribute, 1);
  EncodeAttribute(*this, body);
  return body.Take();
}

// Widening comes before the negation, so the full unsigned range survives: 4294967295 with sign 2
// gives -4294967295, which 32 bits could not hold. Signs other than 2 count as positive.
int64_t AttributeValue::Signed() const { return Sign == kNegative ? -int64_t(Value) : int64_t(Value); }

PartnerAttributeValue PartnerAttributeValue::Decode(const BodyReader& body) {
  PartnerAttributeValue value{body.U8(2), body.U16(3), {}};
  // The attribute follows the kind byte at 2 and the 16-bit index at 3, which is why it starts at
  // 5.
  value.Attr = DecodeAttribute(body, 5, kPartnerFlagSize);
  return value;
}

std::string PartnerAttributeValue::Encode() const {
  BodyWriter body(MsgAttribute, 2);
  body.U8(Kind).U16(Index);
  EncodeAttribute(Attr, body);
  return body.Take();
}

PlayerSkillMemory PlayerSkillMemory::Decode(const BodyReader& body) {
  PlayerSkillMemory m;
  m.Kind = body.U8(2);
  for (std::size_t i = 0; i < m.Skills.size(); ++i) m.Skills[i] = body.U16(3 + 2 * i);
  return m;
}
std::string PlayerSkillMemory::Encode() const {
  BodyWriter w(MsgPlayerState, 11);
  w.U8(Kind);
  for (uint16_t s : Skills) w.U16(s);
  return w.Take();
}

SkillMemoryChange SkillMemoryChange::Decode(const BodyReader& body) {
  SkillMemoryChange c{body.U8(2), body.U8(3), body.U32(4), 0, 0};
  // Only a swap carries the second pair, at offsets 8 and 9. For other codes it stays zero here
  // and Encode leaves it out, so values set there do not survive a round trip.
  if (c.Code == 3) {
    c.Position2 = body.U8(8);
    c.Skill2 = body.U32(9);
  }
  return c;
}
std::string SkillMemoryChange::Encode() const {
  BodyWriter w(MsgPlayerState, 18);
  w.U8(Code).U8(Position).U32(Skill);
  if (Code == 3) w.U8(Position2).U32(Skill2);
  return w.Take();
}

PlaygroundTeamRefusal PlaygroundTeamRefusal::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2)}; }
std::string PlaygroundTeamRefusal::Encode() const { return BodyWriter(MsgPlayerState, Sub).U32(PlayerId).Take(); }

PlayerMainItems PlayerMainItems::Decode(const BodyReader& body) {
  PlayerMainItems worn{body.U32(2), {}};
  // An 11-byte body gives two items, from offsets 6 and 8; a third would need byte 11.
  for (std::size_t at = 6; at + 2 <= body.Size(); at += 2) worn.Items.push_back(body.U16(at));
  return worn;
}
std::string PlayerMainItems::Encode() const {
  BodyWriter body(MsgPlayerState, 0);
  body.U32(PlayerId);
  for (uint16_t item : Items) body.U16(item);
  return body.Take();
}

PlayerExtraItems PlayerExtraItems::Decode(const BodyReader& body) {
  PlayerExtraItems worn{body.U32(2), {}};
  for (std::size_t at = 6; at + 3 <= body.Size(); at += 3) worn.Entries.push_back({body.U16(at), body.U8(at + 2)});
  return worn;
}
std::string PlayerExtraItems::Encode() const {
  BodyWriter body(MsgPlayerState, 31);
  body.U32(PlayerId);
  for (const Entry& e : Entries) body.U16(e.ItemId).U8(e.Slot);
  return body.Take();
}

void RegisterPlayerStateMessages(TFConnect& connect) {
  // One handler serves the four subs because it takes group and sub from the call instead of
  // fixing them.
  for (int sub : {8, 14, 15, 16})
    connect.RegisterSender(MsgPlayerState, sub, [](const SendCall& call) {
      call.Queue(BareBody{call.Group(), call.Sub()}.Encode());
    });
  connect.RegisterSender(MsgItem, kFishingStop, [](const SendCall& call) { call.Queue(call.NewBody().Take()); });
}

}  // namespace net
