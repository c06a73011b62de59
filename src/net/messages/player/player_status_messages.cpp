/*
 * Decodes and encodes the local player's full status, the per-player figure and flag lists, and
 * the chat ban. The lists share RecordCount, which turns the body length into a number of whole
 * records. The status is mostly fixed offsets up to the skill table, after which positions depend
 * on the announced skill count. Nothing is queued or stored elsewhere: Decode returns a plain
 * value and Encode returns the bytes.
 */
#include "net/messages/player/player_status_messages.h"

#include <algorithm>

#include "base/fault.h"
#include "net/message_groups.h"

namespace net {
namespace {

constexpr std::size_t kLivesAt = 58;
constexpr std::size_t kFigureSize = 6, kFlagSize = 5;
constexpr std::size_t kRecordsAt = 2;

// Whole records of the given size from offset 2.
std::size_t RecordCount(const BodyReader& body, std::size_t size) {
  // The size test keeps the unsigned subtraction from wrapping on a body shorter than two bytes.
  // With 6-byte records, a 15-byte body has 13 bytes after the head and so gives 2.
  return body.Size() > kRecordsAt ? (body.Size() - kRecordsAt) / size : 0;
}

}  // namespace

OwnStatus OwnStatus::Decode(const BodyReader& body) {
  OwnStatus s;
  const auto byte = [&](std::size_t at) -> uint8_t {
    if (at < body.Size()) return body.U8(at);
    // Taking the minimum keeps the first missing offset, while later missing bytes still read as 0
    // and decoding carries on.
    s.CutAt = std::min(s.CutAt, at);
    return 0;
  };
  s.PatronKind = byte(2);
  s.Hp = body.U16(3), s.Sp = body.U16(5);
  s.Attr2 = body.U16(7), s.Attr3 = body.U16(9), s.Attr1 = body.U16(11), s.Attr5 = body.U16(13), s.Attr4 = body.U16(15);
  s.Level = byte(17);
  s.Exp = body.U32(18);
  s.Attr37 = body.U16(22), s.Attr38 = body.U16(24), s.MaxHp = body.U16(26), s.MaxSp = body.U16(28);
  s.AttackBonus = body.I32(30), s.DefenseBonus = body.I32(34), s.MagicAttackBonus = body.I32(38);
  s.DexterityBonus = body.I32(42), s.MaxHpBonus = body.I32(46), s.MaxSpBonus = body.I32(50);
  s.StatusByte = byte(54);
  s.Attr67 = byte(55);
  s.Attr66 = body.U16(56);
  s.Lives = byte(kLivesAt);
  s.Value59 = body.U32(59);
  s.OrganId = body.I32(63);
  s.SkillCount = body.U16(67);
  // The position after the skill table comes from the announced count, not from the records
  // actually read: 3 skills give 69 + 7 * 3 = 90, so the bonus words are at 90 and 92 and the tail
  // at 94.
  const std::size_t p = kSkillsAt + kSkillSize * s.SkillCount;
  for (std::size_t pos = kSkillsAt; pos < p && pos + kSkillSize <= body.Size(); pos += kSkillSize) {
    Skill skill{body.U16(pos), {}};
    for (std::size_t i = 0; i < skill.Bytes.size(); ++i) skill.Bytes[i] = body.U8(pos + 2 + i);
    s.Skills.push_back(skill);
  }
  s.HpBonus = body.U16(p), s.SpBonus = body.U16(p + 2);
  // When the tail is absent, byte(p + 4) is called just to note the cut. With no skills p is 69,
  // so a complete 73-byte body without a tail ends with CutAt 73.
  if (body.Size() > p + 4)
    s.Ending = Tail{byte(p + 4), byte(p + 5), byte(p + 6), body.U16(p + 7), body.U32(p + 9)};
  else
    byte(p + 4);
  return s;
}

std::string OwnStatus::Encode() const {
  BodyWriter body(MsgPlayerState, 3);
  body.U8(PatronKind).U16(Hp).U16(Sp).U16(Attr2).U16(Attr3).U16(Attr1).U16(Attr5).U16(Attr4).U8(Level).U32(Exp);
  body.U16(Attr37).U16(Attr38).U16(MaxHp).U16(MaxSp);
  body.I32(AttackBonus).I32(DefenseBonus).I32(MagicAttackBonus).I32(DexterityBonus).I32(MaxHpBonus).I32(MaxSpBonus);
  // SkillCount is written as stored, so it must equal Skills.size(). With a count of 3 but two
  // records, the bonus words would be written at 83 and looked for at 90.
  body.U8(StatusByte).U8(Attr67).U16(Attr66).U8(Lives).U32(Value59).I32(OrganId).U16(SkillCount);
  for (const Skill& skill : Skills) {
    body.U16(skill.Index);
    for (uint8_t b : skill.Bytes) body.U8(b);
  }
  body.U16(HpBonus).U16(SpBonus);
  if (Ending)
    body.U8(Ending->SecondLevel).U8(Ending->Career).U8(Ending->StatusByte).U16(Ending->Word).U32(Ending->Value);
  return body.Take();
}

NpcFigures NpcFigures::Decode(const BodyReader& body) {
  NpcFigures figures;
  const std::size_t count = RecordCount(body, kFigureSize);
  for (std::size_t i = 0, pos = kRecordsAt; i < count; ++i, pos += kFigureSize)
    figures.Records.push_back({body.U32(pos), body.U16(pos + 4)});
  return figures;
}

std::string NpcFigures::Encode() const {
  BodyWriter body(MsgPlayerState, 5);
  for (const Record& r : Records) body.U32(r.PlayerId).U16(r.NpcId);
  return body.Take();
}

PlayerFlags PlayerFlags::Decode(const BodyReader& body) {
  PlayerFlags flags;
  // The sub is kept so that one type can serve both messages and Encode writes back the one it
  // came from.
  flags.Sub = body.Sub();
  const std::size_t count = RecordCount(body, kFlagSize);
  for (std::size_t i = 0, pos = kRecordsAt; i < count; ++i, pos += kFlagSize)
    flags.Records.push_back({body.U32(pos), body.U8(pos + 4)});
  return flags;
}

std::string PlayerFlags::Encode() const {
  BodyWriter body(MsgPlayerState, Sub);
  for (const Record& r : Records) body.U32(r.PlayerId).U8(r.Flag);
  return body.Take();
}

ChatBan ChatBan::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.I32(4)}; }

std::string ChatBan::Encode() const { return BodyWriter(MsgGameMaster, 7).U8(Mode).U8(Channels).I32(Minutes).Take(); }

}  // namespace net
