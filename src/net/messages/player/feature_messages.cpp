/*
 * Builds and reads the group 23 bodies of the player, partner and feature messages. The Send
 * functions take what a window decided and queue it, either as an encoded record or as a few loose
 * bytes through the item message helpers. Each Decode reads fields at fixed offsets from 2 on, and
 * its Encode writes the same fields in the same order, so a layout change must be made in both.
 * Results are built by position, which ties them to the member order in the header.
 */
#include "net/messages/player/feature_messages.h"

#include <algorithm>
#include <string_view>

#include "base/fault.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"

namespace net {

void SendAutoPlayStart(const AutoPlayStart& settings) { FConnect().QueueDirect(settings.Encode()); }
void SendMedalOutcome(uint8_t outcome, uint8_t medalSlot) { QueueItemBytes(106, {outcome, medalSlot}); }

void SendSkillLearnRequest(const SkillLearnRequest& request) {
  // A default-built request has learner 0, so one that was never filled in is dropped here without
  // an error.
  if (request.Learner != 0) FConnect().QueueDirect(request.Encode());
}

void SendSkillStudyRequest(const SkillStudyRequest& request) {
  if (request.Learner != 0) FConnect().QueueDirect(request.Encode());
}

void SendStructInfoRequest(std::string_view prepared) { QueueItemTail(147, prepared); }
void SendStructChgRequest(std::string_view prepared) { QueueItemTail(151, prepared); }
void SendRobotStyle(const std::array<uint8_t, 3>& style) { QueueItemBytes(121, {style[0], style[1], style[2]}); }
void SendMechLook(uint8_t look) { QueueItemBytes(132, {look}); }
void SendFightItemSlot(uint8_t slot) { QueueItemBytes(136, {slot}); }

void SendGuideChoice(uint8_t sub, uint8_t target, uint8_t itemSlot) {
  // Target 7 with item slot 3 goes out as 3, 7 under sub-code 134, but as 7 alone under any other,
  // where itemSlot is ignored.
  if (sub == 134)
    QueueItemBytes(sub, {itemSlot, target});
  else
    QueueItemBytes(sub, {target});
}

void SendPartnerClassRequest(const PartnerClassRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendMapItemUse(const MapItemUse& use) { FConnect().QueueDirect(use.Encode()); }

PartnerClassRequest PartnerClassRequest::Decode(const BodyReader& body) {
  return {body.U16(2), {body.U8(4), body.U8(5), body.U8(6)}};
}

std::string PartnerClassRequest::Encode() const {
  return BodyWriter(MsgItem, 138).U16(PartnerId).U8(Choice[0]).U8(Choice[1]).U8(Choice[2]).Take();
}

MapItemUse MapItemUse::Decode(const BodyReader& body) { return {body.U8(2), body.U16(3), body.U16(5)}; }
std::string MapItemUse::Encode() const { return BodyWriter(MsgItem, 144).U8(Slot).U16(X).U16(Y).Take(); }

PartnerRowByte PartnerRowByte::Decode(const BodyReader& body) {
  const uint8_t row = body.U8(2);
  // Row 10 passes and row 11 throws before the value byte is read. Encode makes no such check.
  if (row > 10) throw RangeFault("partner row " + std::to_string(row));
  return {row, body.U8(3)};
}

std::string PartnerRowByte::Encode() const { return BodyWriter(MsgItem, 66).U8(Row).U8(Value).Take(); }

AutoPlayStart AutoPlayStart::Decode(const BodyReader& body) {
  return {body.U16(2), body.U32(4), body.U32(8), {body.U16(12), body.U16(14), body.U16(16)}, body.U8(18), body.U8(19)};
}

std::string AutoPlayStart::Encode() const {
  BodyWriter body(MsgItem, 78);
  body.U16(Options).U32(HpPercents).U32(SpPercents);
  // Limits are held as signed 32-bit numbers but travel as 16-bit words. Clamping before the cast
  // sends -1 as 0 and 70000 as 65535; uncorrected, -1 would become a huge unsigned number.
  // Decoding therefore gives back the clamped value, not the original.
  for (int32_t limit : Limits) body.U16(static_cast<uint32_t>(std::clamp(limit, 0, kLimitCap)));
  return body.U8(BagFirst).U8(BagLast).Take();
}

ExperienceGained ExperienceGained::Decode(const BodyReader& body) {
  ExperienceGained gained{body.U32(2), std::nullopt, 0};
  // A body of 6 bytes or fewer has no member byte, so Member stays empty and Amount 0.
  if (body.Size() > 6) {
    gained.Member = body.U8(6);
    gained.Amount = body.U32(7);
  }
  return gained;
}

std::string ExperienceGained::Encode() const {
  BodyWriter body(MsgItem, 135);
  body.U32(ActorId);
  // Amount is written only along with a member; without one it is left out, whatever it holds.
  if (Member) body.U8(*Member).U32(Amount);
  return body.Take();
}

ActorShow ActorShow::Decode(const BodyReader& body) {
  // The std::string takes its own copy of the tail, so the record does not depend on the body's
  // lifetime.
  return {body.Size() > 2 ? body.U8(2) : uint8_t{0}, body.U32(3), std::string(body.Rest(7))};
}

std::string ActorShow::Encode() const { return BodyWriter(MsgItem, 235).U8(Lead).U32(ActorId).Bytes(Rest).Take(); }

ShortcutList ShortcutList::Decode(const BodyReader& body) {
  const uint8_t count = body.U8(2);
  // The count is checked before the loop, so a refused body yields no partial list. Value i sits
  // at 3 + 2 * i, which puts the tenth at offset 21.
  if (count > kMost) throw RangeFault("shortcut count " + std::to_string(count));
  ShortcutList list;
  for (std::size_t i = 0; i < count; ++i) list.Values.push_back(body.U16(3 + 2 * i));
  return list;
}

std::string ShortcutList::Encode() const {
  BodyWriter body(MsgItem, 241);
  body.U8(static_cast<uint32_t>(Values.size()));
  for (uint16_t value : Values) body.U16(value);
  return body.Take();
}

RecoveryReport RecoveryReport::Decode(const BodyReader& body) {
  return {body.U32(2), body.U32(6), body.U16(10), body.U16(12)};
}

std::string RecoveryReport::Encode() const {
  return BodyWriter(MsgItem, 37).U32(HealerId).U32(TargetId).U16(Hp).U16(Sp).Take();
}

MemberRecovery MemberRecovery::Decode(const BodyReader& body) { return {body.U8(2), body.U16(3), body.U16(5)}; }
std::string MemberRecovery::Encode() const { return BodyWriter(MsgItem, 40).U8(Member).U16(Hp).U16(Sp).Take(); }

RocketFirework RocketFirework::Decode(const BodyReader& body) { return {body.U32(2), body.U8(6), body.U8(7)}; }
std::string RocketFirework::Encode() const { return BodyWriter(MsgItem, 148).U32(PersonId).U8(Kind).U8(Burst).Take(); }

PetLook PetLook::Decode(const BodyReader& body) {
  return {body.U32(2), body.U32(6), body.U32(10), body.U8(14), body.U8(15), body.U8(16)};
}

std::string PetLook::Encode() const {
  return BodyWriter(MsgItem, 170).U32(HumanId).U32(Pattern).U32(ItemId).U8(Row).U8(LookA).U8(LookB).Take();
}

PetPatterns PetPatterns::Decode(const BodyReader& body) {
  PetPatterns pets;
  // There is no count on the wire: nine patterns are read at offsets 2 to 34, and a pattern's
  // place in the array is its only key.
  for (std::size_t i = 0; i < pets.Patterns.size(); ++i) pets.Patterns[i] = body.U32(2 + 4 * i);
  return pets;
}

std::string PetPatterns::Encode() const {
  BodyWriter body(MsgItem, 171);
  for (uint32_t pattern : Patterns) body.U32(pattern);
  return body.Take();
}

ThrowAt ThrowAt::Decode(const BodyReader& body) { return {body.U8(2), body.U32(3), body.U16(7), body.U16(9)}; }
std::string ThrowAt::Encode() const { return BodyWriter(MsgItem, 249).U8(Kind).U32(ThrowerId).U16(X).U16(Y).Take(); }

OfferedSkills OfferedSkills::Decode(const BodyReader& body) {
  OfferedSkills offered{body.Sub(), {}};
  // Taking away at most the body's own size stops the unsigned subtraction from wrapping when the
  // count byte is absent. An 8-byte body gives 5 / 2 = 2 skills.
  const std::size_t held = (body.Size() - std::min<std::size_t>(body.Size(), 3)) / 2;
  // The smallest of the three wins: a count of 4 with 2 skills held reads 2, and a count of 7 with
  // all 7 held reads 5.
  const std::size_t count = std::min<std::size_t>({body.U8(2), kMost, held});
  for (std::size_t i = 0; i < count; ++i) offered.Skills.push_back(body.U16(3 + 2 * i));
  return offered;
}

std::string OfferedSkills::Encode() const {
  // The sub-code comes from the record, so a decoded partner offer is written back as 252 and not
  // as the default 251.
  BodyWriter body(MsgItem, Sub);
  body.U8(static_cast<uint32_t>(Skills.size()));
  for (uint16_t skill : Skills) body.U16(skill);
  return body.Take();
}

}  // namespace net
