/*
 * Handles poses, emotions, option switches and the points notice, in both directions. Outgoing
 * single-byte messages share the OneByte record, queued either directly on the connection or
 * through the SendCall of a registered sender. Incoming refusals and points become short notices
 * through the Notices service. The same group and sub can have a different body each way: a points
 * request carries one byte, the answer a 16-bit number.
 */
#include "net/messages/player/pose_options_messages.h"

#include <array>

#include "base/big5_text.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/widgets.h"

namespace net {

namespace {

constexpr std::size_t kPoseRecord = 5;

// The order is part of the protocol: refusal code 1 is the first text and 9 the last, so inserting
// or moving an entry changes what the other codes show.
constexpr std::array<const char*, 9> kRefusals{
    "對方未開 PK 開關",      "對方未開參戰開關",      "北斗星君問答中無法觀戰", "特殊戰鬥不能參戰",
    "城門戰,不同盟不能參戰", "城門戰,不同團不能參戰", "該玩家目前在住宿中",     "對方忙碌中",
    "此戰鬥禁止參戰"};

void PoseOptionsMessagesQueue(const SendCall& call, uint8_t value) {
  call.Queue(OneByte{call.Group(), call.Sub(), value}.Encode());
}
void QueueByte(uint8_t group, uint8_t sub, uint8_t value) {
  FConnect().QueueDirect(OneByte{group, sub, value}.Encode());
}

void RevRefusal(const BodyReader& body) {
  const uint8_t refusal = OneByte::Decode(body).Value;
  // Code 0 would index before the array, so it is excluded along with codes above 9. Those show no
  // text, but the cursor is still reset below.
  if (refusal >= 1 && refusal <= kRefusals.size())
    base::Service<seams::Notices>().ShowText(base::Big5Text(kRefusals[refusal - 1]), 2000);
  base::Service<seams::Pointer>().SetCursor(0);
}

}  // namespace

void SendEmotion(uint8_t icon) { QueueByte(MsgPose, 1, icon); }
void SendPose(uint8_t pose) { QueueByte(MsgPose, 2, pose); }

void SendSwitch(uint8_t sub, uint8_t value) {
  // Subs outside 1 to 4 are ignored without a fault, and nothing is queued.
  if (sub >= 1 && sub <= 4) QueueByte(MsgOptions, sub, value);
}

OneByte OneByte::Decode(const BodyReader& body) { return {body.Group(), body.Sub(), body.U8(2)}; }
std::string OneByte::Encode() const { return BodyWriter(Group, Sub).U8(Value).Take(); }

EmotionShown EmotionShown::Decode(const BodyReader& body) { return {body.U32(2), body.U8(6)}; }
std::string EmotionShown::Encode() const { return BodyWriter(MsgPose, 1).U32(HumanId).U8(Icon).Take(); }

Poses Poses::Decode(const BodyReader& body) {
  Poses poses;
  std::size_t pos = 2;
  for (; pos + kPoseRecord <= body.Size(); pos += kPoseRecord)
    poses.Records.push_back({body.U32(pos), body.U8(pos + 4)});
  // Leftover bytes mean a partial record. A 13-byte body gives records at 2 and 7, stops at 12 and
  // sets Cut; a 12-byte one ends exactly there and does not.
  poses.Cut = pos < body.Size();
  return poses;
}

std::string Poses::Encode() const {
  BodyWriter body(MsgPose, 2);
  for (const Record& r : Records) body.U32(r.HumanId).U8(r.Pose);
  return body.Take();
}

Switches Switches::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.U8(4), body.U8(5)}; }
std::string Switches::Encode() const {
  return BodyWriter(MsgOptions, 2).U8(Fight).U8(JoinFight).U8(Trade).U8(Channels).Take();
}

PointsNotice PointsNotice::Decode(const BodyReader& body) { return {body.U16(2)}; }
std::string PointsNotice::Encode() const { return BodyWriter(MsgPoints, 1).U16(Points).Take(); }
std::string PointsNotice::Text() const {
  return base::Big5Text("您Orrinvale剩餘點數: ") + "\r" + std::to_string(Points) + base::Big5Text("點");
}

void RegisterPoseOptionsMessages(TFConnect& connect) {
  connect.RegisterSender(MsgPose, 3, [](const SendCall& call) { call.Queue(call.NewBody().Take()); });
  // Only the shopping cart passes 1; the body carries the low byte.
  connect.RegisterSender(MsgPoints, 1, [](const SendCall& call) {
    PoseOptionsMessagesQueue(call, static_cast<uint8_t>(call.Extra() & 0xFF));
  });
  // This sub is also one that SendSwitch can send: outgoing it carries a switch value, incoming a
  // refusal code.
  connect.RegisterReceiver(MsgOptions, 1, RevRefusal);
  connect.RegisterReceiver(MsgPoints, 1, [](const BodyReader& body) {
    base::Service<seams::Notices>().ShowText(PointsNotice::Decode(body).Text(), 2000);
  });
}

}  // namespace net
