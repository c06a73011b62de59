/*
 * Decodes and encodes attribute changes for the player and for partners, and handles the world
 * entry and playground team refusal messages. Both attribute forms share one pair of helpers,
 * which differ only in where the attribute starts and which body size means a flag is present. The
 * handlers act through the player and notice services, and entering the world also sends the
 * fishing stop through the connection.
 */
#include "net/messages/player_state_messages.h"

#include "base/big5_text.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "base/service.h"
#include "seams/player.h"
#include "seams/widgets.h"

namespace net {

namespace {

constexpr uint8_t kEnteredWorld = 4;
constexpr uint8_t kFishingStop = 54;  // in the item group
constexpr uint8_t kNegative = 2;
// Bodies of exactly these sizes after the group byte carry the flag.
constexpr std::size_t kPlayerFlagSize = 12;
constexpr std::size_t kPartnerFlagSize = 15;

// An attribute takes 10 bytes from pos, with the optional flag right after them. For the player,
// pos is 2, so the flag sits at 12 and the whole body is 13 bytes; less the group byte that is 12,
// the flagSize. For a partner, pos is 5 and the flag sits at 15.
AttributeValue DecodeAttribute(const BodyReader& body, std::size_t pos, std::size_t flagSize) {
  AttributeValue value{body.U8(pos), body.U8(pos + 1), body.U32(pos + 2), body.I32(pos + 6), std::nullopt};
  if (body.Size() - 1 == flagSize) value.Flag = body.Bool(pos + 10);
  return value;
}

void EncodeAttribute(const AttributeValue& value, BodyWriter& body) {
  body.U8(value.Code).U8(value.Sign).U32(value.Value).I32(value.Extra);
  // An unset flag adds no byte, so the shorter body decodes without a flag again.
  if (value.Flag) body.Bool(*value.Flag);
}

void RevEnteredWorld(TFConnect& connect) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  player.StopFishing();
  // Uses the same group and sub as the bare sender registered at the end of this file.
  connect.SendMsg(MsgItem, kFishingStop, 0);
  player.EnteredWorld();
}

void RevPlaygroundTeamRefusal(const BodyReader& body) {
  // The refusal names a player; one for anybody else shows nothing here.
  if (PlaygroundTeamRefusal::Decode(body).PlayerId != base::Service<seams::LocalPlayer>().Id()) return;
  base::Service<seams::Notices>().ShowText(base::Big5Text("使用傳送功能進入遊樂場者無法組隊"), 4000);
}

}  // namespace

AttributeValue AttributeValue::Decode(const BodyReader& body) { return DecodeAttribute(body, 2, kPlayerFlagSize); }

std::string AttributeValue::Encode() const {
  BodyWriter body(MsgAttribute, 1);
  EncodeAttribute(*this, body);
  return body.Take();
}

// Only Sign 2 negates: Value 5 becomes -5. Widening to 64 bits comes first, as negating an
// unsigned 32-bit value would wrap.
int64_t AttributeValue::Signed() const { return Sign == kNegative ? -int64_t(Value) : int64_t(Value); }

PartnerAttributeValue PartnerAttributeValue::Decode(const BodyReader& body) {
  PartnerAttributeValue value{body.U8(2), body.U16(3), {}};
  value.Attr = DecodeAttribute(body, 5, kPartnerFlagSize);
  return value;
}

std::string PartnerAttributeValue::Encode() const {
  BodyWriter body(MsgAttribute, 2);
  body.U8(Kind).U16(Index);
  EncodeAttribute(Attr, body);
  return body.Take();
}

PlaygroundTeamRefusal PlaygroundTeamRefusal::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2)}; }
std::string PlaygroundTeamRefusal::Encode() const { return BodyWriter(MsgPlayerState, Sub).U32(PlayerId).Take(); }

void RegisterPlayerStateMessages(TFConnect& connect) {
  // The handler holds a reference to connect, which must therefore outlive it.
  connect.RegisterReceiver(MsgPlayerState, kEnteredWorld, [&connect](const BodyReader&) { RevEnteredWorld(connect); });
  connect.RegisterReceiver(MsgPlayerState, 26, RevPlaygroundTeamRefusal);
  connect.RegisterReceiver(MsgPlayerState, 27, RevPlaygroundTeamRefusal);
  connect.RegisterSender(MsgItem, kFishingStop, [](const SendCall& call) { call.Queue(call.NewBody().Take()); });
}

}  // namespace net
