/*
 * Turns group 23 records into message bodies and back, and registers the senders that fill
 * requests from the game's services. Field offsets start at 2, after the group and sub-code bytes,
 * and an Encode writes its fields in the order the matching Decode reads them, so the two must
 * change together. A sender keeps no state: it asks a service for the current values when it runs,
 * then queues the encoded body. Bad counts are treated in two ways: the partner row and the
 * shortcut list throw, while the offered skills are cut to what fits.
 */
#include "net/messages/feature_messages.h"

#include <algorithm>

#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/item_messages.h"
#include "net/protocol.h"
#include "seams/city.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "seams/player.h"

namespace net {

namespace {

seams::LocalPlayer& Player() { return base::Service<seams::LocalPlayer>(); }

// The guide book's destination, with the guide-book item's slot before it for 23/134.
void SendGuide(const SendCall& call) {
  const auto [target, slot] = base::Service<seams::Events>().GuideChoice();
  // One function serves 129, 134 and 137, so the sub-code of the call picks the layout. The choice
  // arrives as target then slot, but 134 sends the slot first.
  if (call.Sub() == 134) {
    QueueBytes(call, std::array<uint8_t, 2>{slot, target});
  } else {
    QueueBytes(call, std::array<uint8_t, 1>{target});
  }
}

}  // namespace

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
  // Rows 0 to 10 pass; row 11 throws before the value byte is read, so no record with a bad row
  // leaves here.
  if (row > 10) throw RangeFault("partner row " + std::to_string(row));
  return {row, body.U8(3)};
}

std::string PartnerRowByte::Encode() const { return BodyWriter(MsgItem, 66).U8(Row).U8(Value).Take(); }

// The body is twenty bytes: options at 2, the two 32-bit percent fields at 4 and 8, three limits
// from 12, and the bag range at 18 and 19.
AutoPlayStart AutoPlayStart::Decode(const BodyReader& body) {
  return {body.U16(2), body.U32(4), body.U32(8), {body.U16(12), body.U16(14), body.U16(16)}, body.U8(18), body.U8(19)};
}

std::string AutoPlayStart::Encode() const {
  BodyWriter body(MsgItem, 78);
  body.U16(Options).U32(HpPercents).U32(SpPercents);
  // Limits are signed in the record but 16-bit on the wire. Without the clamp a negative limit
  // such as -1 would go out as a large number; here it becomes 0, and one above kLimitCap becomes
  // the cap.
  for (int32_t limit : Limits) body.U16(static_cast<uint32_t>(std::clamp(limit, 0, kLimitCap)));
  return body.U8(BagFirst).U8(BagLast).Take();
}

ExperienceGained ExperienceGained::Decode(const BodyReader& body) {
  ExperienceGained gained{body.U32(2), std::nullopt, 0};
  // Six bytes are the head and the actor id alone. Such a body leaves Member empty, which tells it
  // apart from member 0, the player.
  if (body.Size() > 6) {
    gained.Member = body.U8(6);
    gained.Amount = body.U32(7);
  }
  return gained;
}

std::string ExperienceGained::Encode() const {
  BodyWriter body(MsgItem, 135);
  body.U32(ActorId);
  // Member decides whether the tail is written at all: an Amount set without a Member is not sent.
  if (Member) body.U8(*Member).U32(Amount);
  return body.Take();
}

ActorShow ActorShow::Decode(const BodyReader& body) {
  // The rest is copied into a string of its own, so the record does not depend on the body's
  // lifetime.
  return {body.Size() > 2 ? body.U8(2) : uint8_t{0}, body.U32(3), std::string(body.Rest(7))};
}

std::string ActorShow::Encode() const { return BodyWriter(MsgItem, 235).U8(Lead).U32(ActorId).Bytes(Rest).Take(); }

ShortcutList ShortcutList::Decode(const BodyReader& body) {
  const uint8_t count = body.U8(2);
  // The count is checked before any value is read: 10 passes, 11 throws and no partial list is
  // returned.
  if (count > kMost) throw RangeFault("shortcut count " + std::to_string(count));
  ShortcutList list;
  // Values are two bytes wide after the count at 2, so the third one (i = 2) is read at offset 7.
  for (std::size_t i = 0; i < count; ++i) list.Values.push_back(body.U16(3 + 2 * i));
  return list;
}

std::string ShortcutList::Encode() const {
  BodyWriter body(MsgItem, 241);
  // The count is a single byte, and Decode refuses more than kMost values, so callers must keep
  // the list within that to have it read back.
  body.U8(static_cast<uint32_t>(Values.size()));
  for (uint16_t value : Values) body.U16(value);
  return body.Take();
}

void RegisterFeatureMessages(TFConnect& connect) {
  // Nothing before Start has built the settings.
  connect.RegisterSender(MsgItem, 78, [](const SendCall& call) {
    if (const auto settings = base::Service<seams::Fight>().AutoPlaySettings()) call.Queue(settings->Encode());
  });
  connect.RegisterSender(MsgItem, 106,
                         [](const SendCall& call) { QueueBytes(call, base::Service<seams::Fight>().FightOutcome()); });
  // The skill windows' requests; nothing while the window asks for nothing.
  connect.RegisterSender(MsgItem, 139, [](const SendCall& call) {
    const SkillLearnRequest request = base::Service<seams::Fight>().SkillTreeRequest();
    // Learner 0 is the mark of an empty request, so the id must be set for anything to be queued.
    // The two study senders below keep the same rule.
    if (request.Learner != 0) call.Queue(request.Encode());
  });
  connect.RegisterSender(MsgItem, 146, [](const SendCall& call) {
    SkillStudyRequest request = base::Service<seams::Fight>().StudyRequest();
    // The same record type goes out as 146 and 149, and Encode depends on its Sub. It is set here,
    // whatever the window left in it.
    request.Sub = 146;
    if (request.Learner != 0) call.Queue(request.Encode());
  });
  connect.RegisterSender(MsgItem, 149, [](const SendCall& call) {
    SkillStudyRequest request = base::Service<seams::Fight>().NpcStudyRequest();
    request.Sub = 149;
    if (request.Learner != 0) call.Queue(request.Encode());
  });
  connect.RegisterSender(
      MsgItem, 147, [](const SendCall& call) { QueueTail(call, base::Service<seams::City>().StructInfoRequest()); });
  connect.RegisterSender(
      MsgItem, 151, [](const SendCall& call) { QueueTail(call, base::Service<seams::City>().StructChgRequest()); });
  connect.RegisterSender(MsgItem, 121, [](const SendCall& call) { QueueBytes(call, Player().RobotStyle()); });
  // SendGuide is shared by the three guide requests and tells them apart through the call's
  // sub-code.
  for (uint8_t sub : {129, 134, 137}) connect.RegisterSender(MsgItem, sub, SendGuide);
  connect.RegisterSender(MsgItem, 132,
                         [](const SendCall& call) { QueueBytes(call, std::array<uint8_t, 1>{Player().MechLook()}); });
  connect.RegisterSender(
      MsgItem, 136, [](const SendCall& call) { QueueBytes(call, std::array<uint8_t, 1>{Player().FightItemSlot()}); });
  connect.RegisterSender(MsgItem, 138,
                         [](const SendCall& call) { call.Queue(Player().PartnerClassRequest().Encode()); });
  connect.RegisterSender(MsgItem, 144, [](const SendCall& call) { call.Queue(Player().MapItemUse().Encode()); });
}

RecoveryReport RecoveryReport::Decode(const BodyReader& body) {
  return {body.U32(2), body.U32(6), body.U16(10), body.U16(12)};
}

std::string RecoveryReport::Encode() const {
  return BodyWriter(MsgItem, 37).U32(HealerId).U32(TargetId).U16(Hp).U16(Sp).Take();
}

// Seven bytes in all. The receiver is named by a member byte here, where the recovery report above
// uses two 32-bit ids.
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
  // The body has no count: the array's size alone fixes how many patterns are read and written, so
  // changing it changes the message length. The third pattern stands at 2 + 4 * 2 = 10.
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
  // Counts the whole 16-bit values after the three-byte head. The inner min keeps the unsigned
  // subtraction from wrapping on a shorter body. With 8 bytes, (8 - 3) / 2 gives 2 and the odd
  // byte is dropped.
  const std::size_t held = (body.Size() - std::min<std::size_t>(body.Size(), 3)) / 2;
  // The smallest of the sent count, kMost and the values present wins, so a count of 5 over two
  // values yields two skills and no invented zeros.
  const std::size_t count = std::min<std::size_t>({body.U8(2), kMost, held});
  for (std::size_t i = 0; i < count; ++i) offered.Skills.push_back(body.U16(3 + 2 * i));
  return offered;
}

std::string OfferedSkills::Encode() const {
  BodyWriter body(MsgItem, Sub);
  // Writes the number of skills kept, which can be lower than the count Decode was given.
  body.U8(static_cast<uint32_t>(Skills.size()));
  for (uint16_t skill : Skills) body.U16(skill);
  return body.Take();
}

}  // namespace net
