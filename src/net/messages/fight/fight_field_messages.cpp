/*
 * Turns the bodies of the fight-field messages into plain structs and back. Decode reads at
 * absolute offsets that start at 2, behind the two message codes, and Encode writes the same
 * fields in sequence, so a layout change has to be made in both. Lists stop at the last whole
 * record the body holds, while a count byte, where the layout has one, is kept as received. No
 * Decode here compares the message codes with its struct, so the caller has to pick the matching
 * one.
 */
#include "net/messages/fight/fight_field_messages.h"

#include "base/text_cut.h"
#include "net/message_groups.h"

namespace net {

namespace {

constexpr std::size_t kConditionsAt = 4, kFacingsAt = 3, kFacingSize = 3;
constexpr std::size_t kNameLimit = 16;

// How many whole records of `size` the body holds from `pos`.
std::size_t HeldRecords(const BodyReader& body, std::size_t pos, std::size_t size) {
  // The comparison protects the unsigned subtraction, which would wrap to a huge count for a body
  // shorter than `pos`. With 40 bytes, `pos` 4 and size 13, 36 / 13 gives 2 records and 10 bytes
  // are left over.
  return body.Size() > pos ? (body.Size() - pos) / size : 0;
}

// Covers 13 bytes but skips the one at `pos + 7`, so Value starts at 8.
void ReadPlainPart(const BodyReader& body, std::size_t pos, JudgeConditions::Record& r) {
  r.Kind = body.U8(pos);
  r.SubKind = body.U16(pos + 1);
  r.Value1 = body.U16(pos + 3);
  r.Second = body.U16(pos + 5);
  r.Value = body.U32(pos + 8);
  r.GroupKey = body.U8(pos + 12);
}

// The zero byte fills the gap that ReadPlainPart skips; without it Value and GroupKey would land
// one byte early.
void WritePlainPart(const JudgeConditions::Record& r, BodyWriter& body) {
  body.U8(r.Kind).U16(r.SubKind).U16(r.Value1).U16(r.Second).U8(0).U32(r.Value).U8(r.GroupKey);
}

}  // namespace

// Byte 9 exists only from a size of 10 on; a shorter body gives Spare8 the value 0.
FightTalk FightTalk::Decode(const BodyReader& body) {
  return {body.U8(2), body.U16(3), body.U16(5), body.U16(7), body.Size() > 9 ? body.U8(9) : uint8_t{0}, body.U32(10)};
}

std::string FightTalk::Encode() const {
  return BodyWriter(MsgBattleOrgan, 1).U8(Flag).U16(Mode).U16(First).U16(Second).U8(Spare8).U32(Spare32).Take();
}

FightTalkReader FightTalkReader::Decode(const BodyReader& body) { return {body.U32(2)}; }
std::string FightTalkReader::Encode() const { return BodyWriter(MsgBattleOrgan, 2).U32(PlayerId).Take(); }

// These sizes must match what Decode and Encode step through: the zone form is the 13 plain bytes
// plus 4, the side form the same 13 plus 3.
std::size_t JudgeConditions::RecordSize(uint8_t form) {
  switch (form) {
    case kPlain:
      return 13;
    case kZone:
      return 17;
    case kSide:
      return 16;
    case kNpcZone:
      return 20;
    default:
      return 0;
  }
}

JudgeConditions JudgeConditions::Decode(const BodyReader& body) {
  JudgeConditions c;
  c.Form = body.U8(2);
  // Must come before the size lookup: this form has a switch at offset 3 instead of a count, and
  // RecordSize gives 0 for it.
  if (c.Form == kNotices) {
    c.NoticesOn = body.U8(3);
    return c;
  }
  const std::size_t size = RecordSize(c.Form);
  // Also keeps a zero size from reaching the division in HeldRecords.
  if (size == 0) return c;
  c.Count = body.U8(3);
  const std::size_t held = HeldRecords(body, kConditionsAt, size);
  // A zone body of 40 bytes that announces 5 records holds (40 - 4) / 17 = 2, so two are read and
  // Truncated is set. Count stays 5 and may therefore differ from Records.size().
  c.Truncated = held < c.Count;
  for (std::size_t i = 0; i < c.Count && i < held; ++i) {
    const std::size_t pos = kConditionsAt + i * size;
    Record r;
    // This form puts the NPC first and has its own order, so it can't share ReadPlainPart. Second
    // and Value keep their 0.
    if (c.Form == kNpcZone) {
      r.NpcId = body.U16(pos);
      r.SideWord = body.U8(pos + 2);
      r.Kind = body.U8(pos + 3);
      r.SubKind = body.U16(pos + 4);
      r.Value1 = body.U16(pos + 6);
      // The seven bytes from `pos + 8` to `pos + 14` are passed over.
      r.GroupKey = body.U8(pos + 15);
      r.ZoneX = body.U8(pos + 16), r.ZoneY = body.U8(pos + 17);
      r.ZoneRows = body.U8(pos + 18), r.ZoneCols = body.U8(pos + 19);
    } else {
      ReadPlainPart(body, pos, r);
      if (c.Form == kZone) {
        r.ZoneX = body.U8(pos + 13), r.ZoneY = body.U8(pos + 14);
        r.ZoneRows = body.U8(pos + 15), r.ZoneCols = body.U8(pos + 16);
      } else if (c.Form == kSide) {
        r.NpcId = body.U16(pos + 13);
        r.SideWord = body.U8(pos + 15);
      }
    }
    c.Records.push_back(r);
  }
  return c;
}

std::string JudgeConditions::Encode() const {
  BodyWriter body(MsgBattleOrgan, 3);
  body.U8(Form);
  if (Form == kNotices) return body.U8(NoticesOn).Take();
  if (RecordSize(Form) == 0) return body.Take();
  // Writes the stored Count, not Records.size(), so whoever fills Records by hand must set Count
  // too.
  body.U8(Count);
  for (const Record& r : Records) {
    if (Form == kNpcZone) {
      // The zeros after Value1 take 2 + 1 + 4 = 7 bytes, which puts GroupKey at offset 15 where
      // Decode expects it.
      body.U16(r.NpcId).U8(r.SideWord).U8(r.Kind).U16(r.SubKind).U16(r.Value1).U16(0).U8(0).U32(0).U8(r.GroupKey);
      body.U8(r.ZoneX).U8(r.ZoneY).U8(r.ZoneRows).U8(r.ZoneCols);
      continue;
    }
    WritePlainPart(r, body);
    if (Form == kZone) body.U8(r.ZoneX).U8(r.ZoneY).U8(r.ZoneRows).U8(r.ZoneCols);
    if (Form == kSide) body.U16(r.NpcId).U8(r.SideWord);
  }
  return body.Take();
}

NpcFacings NpcFacings::Decode(const BodyReader& body) {
  NpcFacings f;
  f.Count = body.U8(2);
  // There is no truncation flag here; a short body shows as Count above Records.size(). Ten bytes
  // with a count of 4 give (10 - 3) / 3 = 2 records.
  const std::size_t held = HeldRecords(body, kFacingsAt, kFacingSize);
  for (std::size_t i = 0; i < f.Count && i < held; ++i) {
    const std::size_t pos = kFacingsAt + i * kFacingSize;
    f.Records.push_back({body.U8(pos), body.U8(pos + 1), body.U8(pos + 2)});
  }
  return f;
}

std::string NpcFacings::Encode() const {
  BodyWriter body(MsgBattleOrgan, 4);
  body.U8(Count);
  for (const Record& r : Records) body.U8(r.Column).U8(r.Row).U8(r.Direction);
  return body.Take();
}

PartnerUpdate PartnerUpdate::Decode(const BodyReader& body) {
  PartnerUpdate u;
  u.Kind = body.U8(2);
  // Kind selects the layout; fields outside it keep their defaults, and an unknown kind returns
  // with nothing else filled.
  switch (u.Kind) {
    case 1:
    case 4: {
      // The count sits before the owner in these two kinds, which moves the owner to 4 and the
      // list to 10.
      u.Count = body.U8(3);
      u.OwnerId = body.U32(4);
      u.PartnerId = body.U16(8);
      const std::size_t size = u.Kind == 1 ? 3 : 2;
      // For kind 4, a 17-byte body holds (17 - 10) / 2 = 3 items and the last byte is ignored.
      const std::size_t held = HeldRecords(body, 10, size);
      for (std::size_t i = 0; i < u.Count && i < held; ++i) {
        const std::size_t pos = 10 + i * size;
        if (u.Kind == 1)
          u.Entries.emplace_back(body.U16(pos), body.U8(pos + 2));
        else
          u.Items.push_back(body.U16(pos));
      }
      break;
    }
    case 2:
    case 3:
    case 5:
    case 6:
    case 9:
      u.OwnerId = body.U32(3);
      u.PartnerId = body.U16(7);
      if (u.Kind == 2) u.ItemId = body.U16(9), u.Slot = body.U8(11);
      if (u.Kind == 3 || u.Kind == 6) u.Slot = body.U8(9);
      if (u.Kind == 5) u.ItemId = body.U16(9);
      if (u.Kind == 9) {
        const std::size_t length = body.U8(9);
        u.Name = base::CutForWire(body.Text(10, length), kNameLimit);
        // Uses the length as sent, not the size of the cut Name, so shortening the name doesn't
        // shift the later fields. A length of 20 puts StateA at 30, StateB at 31 and Look at 32.
        u.StateA = body.U8(10 + length);
        u.StateB = body.U8(11 + length);
        u.Look = body.U32(12 + length);
      }
      break;
    case 7:
    case 8:
      u.Column = body.U8(3);
      u.Row = body.U8(4);
      u.Word = body.U16(5);
      if (u.Kind == 7)
        u.Slot = body.U8(7);
      else
        u.ItemId = body.U16(7);
      break;
    default:
      break;
  }
  return u;
}

std::string PartnerUpdate::Encode() const {
  BodyWriter body(MsgFight, 14);
  body.U8(Kind);
  switch (Kind) {
    case 1:
    case 4:
      body.U8(Count).U32(OwnerId).U16(PartnerId);
      if (Kind == 1)
        for (const auto& [item, slot] : Entries) body.U16(item).U8(slot);
      else
        for (uint16_t item : Items) body.U16(item);
      break;
    case 2:
      body.U32(OwnerId).U16(PartnerId).U16(ItemId).U8(Slot);
      break;
    case 3:
    case 6:
      body.U32(OwnerId).U16(PartnerId).U8(Slot);
      break;
    case 5:
      body.U32(OwnerId).U16(PartnerId).U16(ItemId);
      break;
    case 7:
      body.U8(Column).U8(Row).U16(Word).U8(Slot);
      break;
    case 8:
      body.U8(Column).U8(Row).U16(Word).U16(ItemId);
      break;
    case 9:
      // The length is taken from the stored Name, so a name that Decode cut goes out with its new
      // length. It has to fit in one byte, at most 255.
      body.U32(OwnerId).U16(PartnerId).U8(static_cast<uint32_t>(Name.size())).Bytes(Name);
      body.U8(StateA).U8(StateB).U32(Look);
      break;
    default:
      break;
  }
  return body.Take();
}

NpcFightStates NpcFightStates::Decode(const BodyReader& body) {
  NpcFightStates s;
  // The body has no count, so its length decides: 44 bytes give (44 - 2) / 14 = 3 records.
  const std::size_t held = HeldRecords(body, 2, kRecordSize);
  for (std::size_t i = 0; i < held; ++i) {
    const std::size_t pos = 2 + i * kRecordSize;
    s.Records.push_back({body.U16(pos), body.U8(pos + 2), body.U8(pos + 3), body.U16(pos + 4), body.U16(pos + 6),
                         body.U8(pos + 8), body.U32(pos + 9), body.U8(pos + 13)});
  }
  return s;
}

std::string NpcFightStates::Encode() const {
  BodyWriter body(MsgNpcState, 4);
  // The widths written here must add up to kRecordSize, or Decode would split the records at the
  // wrong places.
  for (const Record& r : Records)
    body.U16(r.Slot).U8(r.Facing).U8(r.Spare).U16(r.X).U16(r.Y).U8(r.Flag).U32(r.DurationMs).U8(r.Pose);
  return body.Take();
}

}  // namespace net
