/*
 * Encodes and decodes the messages of a running fight and sends the player's commands and skill
 * uses. Outgoing commands pass through SendFightCommand, which fills in the random bytes before
 * encoding; skill uses are encoded as given. On the receiving side, most records choose their
 * layout by sub-code, so the switch in a Decode and the one in its Encode must stay in step. Lists
 * are walked by position from offset 2 and stop at the body's end; where a record has a Truncated
 * flag, it reports a cut while keeping what was read before it.
 */
#include "net/messages/fight/fight_action_messages.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "seams/widgets.h"

namespace net {

namespace {

// Two cell bytes, one code byte and a 32-bit value: 2 + 1 + 4.
constexpr std::size_t kSkillResult = 7;

FightGridCell ReadCell(const BodyReader& body, std::size_t pos) { return {body.U8(pos), body.U8(pos + 1)}; }
void WriteCell(const FightGridCell& cell, BodyWriter& body) { body.U8(cell.Column).U8(cell.Row); }

}  // namespace

uint8_t FightNoiseBound(bool addressesEqual) {
  // Both ranges fit the byte: the equal case ends at 200 + 55 = 255, the other at 219.
  return static_cast<uint8_t>(addressesEqual ? 200 + platform::Random(56) : platform::Random(220));
}

void SendFightCommand(const FightCommand& command) {
  // Drawn for every command, so the random source advances alike whatever the sub-code.
  const uint8_t bound = FightNoiseBound(Control().PeerAddress == Control().LocalAddress);
  // Works on a copy, so the caller's record keeps its own noise and random bytes.
  FightCommand sent = command;
  if (sent.Sub == 1 || sent.Sub == 2) {
    // The noise is drawn before the random byte; swapping the two draws would change both bytes
    // for the same random sequence.
    sent.Noise = static_cast<uint8_t>(platform::Random(bound));
    sent.Random = static_cast<uint8_t>(platform::Random(256));
  }
  FConnect().QueueDirect(sent.Encode());
}

void SendSkillUse(const SkillUseRequest& request) { FConnect().QueueDirect(request.Encode()); }

FightCommand FightCommand::Decode(const BodyReader& body) {
  FightCommand command{body.Sub(), {}, {}, 0, 0, 0, 0};
  // The layouts are prefixes of one another, and each return stops where its body ends: two bytes
  // for sub-code 4, four for 5, six for 3 and eleven for the full command. Fields past that point
  // stay zero.
  if (command.Sub == 4) return command;
  command.Fighter = ReadCell(body, 2);
  if (command.Sub == 5) return command;
  command.Target = ReadCell(body, 4);
  if (command.Sub == 3) return command;
  command.Id = body.U16(6);
  command.Noise = body.U8(8);
  command.Random = body.U8(9);
  command.Last = body.U8(10);
  return command;
}

std::string FightActionProbe::Encode() const {
  // Read back through FightCommand::Decode, the value lands in Id and the two random bytes in
  // Noise and Random.
  return BodyWriter(MsgFightAction, 1).U8(0).U8(2).U8(3).U8(2).U16(kValue).U8(RandomA).U8(RandomB).Take();
}

std::string FightCommand::Encode() const {
  BodyWriter body(MsgFightAction, Sub);
  // Stops at the same points as Decode, so a target set on sub-code 5, for example, is not sent.
  if (Sub == 4) return body.Take();
  WriteCell(Fighter, body);
  if (Sub == 5) return body.Take();
  WriteCell(Target, body);
  if (Sub == 3) return body.Take();
  body.U16(Id).U8(Noise).U8(Random).U8(Last);
  return body.Take();
}

SkillUseRequest SkillUseRequest::Decode(const BodyReader& body) {
  return {body.U8(2), body.U8(3), body.U32(4), body.U32(8), body.U16(12)};
}

std::string SkillUseRequest::Encode() const {
  return BodyWriter(MsgFightSkill, 1).U8(User).U8(TargetKind).U32(TargetId).U32(TargetOwnerId).U16(SkillId).Take();
}

ActionResults ActionResults::Decode(const BodyReader& body) {
  ActionResults results;
  std::size_t pos = 2;
  // A record needs its two length bytes: one stray byte after the last ends the list.
  while (pos + 1 < body.Size() && results.Records.size() < kMaxRecords) {
    const std::size_t n = body.U16(pos);
    // The length excludes its own two bytes. The lower check also protects the subtraction below,
    // which would wrap for n under 6; the upper one keeps the record inside the body. A record at
    // 2 with n = 10 needs a body of at least 14 bytes.
    if (n < kRecordHead || pos + 2 + n > body.Size()) {
      results.Truncated = true;
      break;
    }
    const std::size_t at = pos + 2;
    results.Records.push_back(
        {ReadCell(body, at), body.U16(at + 2), body.U8(at + 4), body.U8(at + 5), body.Text(at + 6, n - kRecordHead)});
    // Moves on by the stated length: with n = 10 at 2, four bytes of result are taken and the next
    // record starts at 14.
    pos = at + n;
  }
  // A 256th record is an overflow: the list ends there as truncated.
  if (results.Records.size() == kMaxRecords && pos + 1 < body.Size()) results.Truncated = true;
  return results;
}

std::string ActionResults::Encode() const {
  BodyWriter body(MsgFightAction, 1);
  for (const Record& r : Records) {
    // Mirrors Decode's length rule: a four-byte result is announced as 6 + 4 = 10.
    body.U16(static_cast<uint32_t>(kRecordHead + r.Result.size()));
    WriteCell(r.Actor, body);
    body.U16(r.SkillId).U8(r.A).U8(r.B).Bytes(r.Result);
  }
  return body.Take();
}

RoundReset RoundReset::Decode(const BodyReader& body) {
  RoundReset reset;
  std::size_t pos = 2;
  while (pos + 1 < body.Size()) {
    // The whole head must be present before its entry count at pos + 4 is read. Two to four bytes
    // left over count as a cut record, while a single one ends the loop quietly.
    if (reset.Count == ActionResults::kMaxRecords || pos + kRecordHead > body.Size()) {
      reset.Truncated = true;
      break;
    }
    // A record at 2 with three entries ends at 2 + 5 + 3 * 8 = 31. It is counted only if the body
    // reaches that far.
    const std::size_t end = pos + kRecordHead + kEntrySize * body.U8(pos + 4);
    if (end > body.Size()) {
      reset.Truncated = true;
      break;
    }
    ++reset.Count;
    pos = end;
  }
  return reset;
}

RoundValue RoundValue::Decode(const BodyReader& body) {
  RoundValue v;
  v.Sub = body.Sub();
  switch (v.Sub) {
    case 3:
      v.Cell = ReadCell(body, 2);
      v.Second = ReadCell(body, 4);
      v.SkillId = body.U16(6);
      v.Kind = body.U8(8);
      v.Marker = body.U8(9);
      v.ValueByte = body.U8(10);
      v.Value = body.U16(11);
      // The last field starts at 11 and takes two bytes, so a complete body has at least 13.
      v.Truncated = body.Size() < 13;
      break;
    case 4:
      v.Kind = body.U8(2);
      v.Cell = ReadCell(body, 3);
      // Read as signed 32 bits, unlike the other sub-codes, whose 16-bit values cannot come out
      // negative.
      v.Value = body.I32(5);
      v.Truncated = body.Size() < 9;
      break;
    case 5:
      v.Count = body.U8(2);
      // Count stays as sent while Slots holds only what the body contains: a count of 5 in a
      // six-byte body gives three slots. Readers should loop over Slots, not up to Count.
      for (std::size_t i = 0; i < v.Count && 3 + i < body.Size(); ++i) v.Slots.push_back(body.U8(3 + i));
      break;
    case 6:
      v.Cell = ReadCell(body, 2);
      v.Kind = body.U8(4);
      break;
    case 7:
      v.Count = body.U8(2);
      // Tests the cell's second byte, so a half cell is not added. A count of 3 in an eight-byte
      // body gives two cells.
      for (std::size_t i = 0; i < v.Count && 4 + 2 * i < body.Size(); ++i) v.Cells.push_back(ReadCell(body, 3 + 2 * i));
      break;
    case 8:
      v.Cell = ReadCell(body, 2);
      // Here the shown number comes before the value; sub-code 9 has the two the other way round.
      v.Shown = body.U16(4);
      v.Value = body.U16(6);
      v.Kind = body.U8(8);
      break;
    case 9:
      v.Cell = ReadCell(body, 2);
      v.Value = body.U16(4);
      v.Shown = body.U16(6);
      v.Kind = body.U8(8);
      break;
    case 10:
      v.Cell = ReadCell(body, 2);
      v.Kind = body.U8(4);
      v.SkillId = body.U16(5);
      break;
    default:
      break;
  }
  return v;
}

std::string RoundValue::Encode() const {
  BodyWriter body(MsgFightAction, Sub);
  switch (Sub) {
    case 3:
      WriteCell(Cell, body);
      WriteCell(Second, body);
      // Only the low 16 bits of Value go out here and for 8 and 9; sub-code 4 sends all 32.
      body.U16(SkillId).U8(Kind).U8(Marker).U8(ValueByte).U16(static_cast<uint16_t>(Value));
      break;
    case 4:
      body.U8(Kind);
      WriteCell(Cell, body);
      body.I32(Value);
      break;
    case 5:
      // Writes the stored Count rather than the list's size, so a decoded short list keeps its
      // original count. Code that builds such a record must set both.
      body.U8(Count);
      for (uint8_t slot : Slots) body.U8(slot);
      break;
    case 6:
      WriteCell(Cell, body);
      body.U8(Kind);
      break;
    case 7:
      body.U8(Count);
      for (const FightGridCell& cell : Cells) WriteCell(cell, body);
      break;
    case 8:
      WriteCell(Cell, body);
      body.U16(Shown).U16(static_cast<uint16_t>(Value)).U8(Kind);
      break;
    case 9:
      WriteCell(Cell, body);
      body.U16(static_cast<uint16_t>(Value)).U16(Shown).U8(Kind);
      break;
    case 10:
      WriteCell(Cell, body);
      body.U8(Kind).U16(SkillId);
      break;
    default:
      break;
  }
  return body.Take();
}

SkillUseResults SkillUseResults::Decode(const BodyReader& body) {
  SkillUseResults results;
  // Only whole records are taken. A 20-byte body gives records at 2 and 9; the next would need 23
  // bytes, so the last four are left.
  for (std::size_t pos = 2; pos + kSkillResult <= body.Size(); pos += kSkillResult)
    results.Records.push_back({ReadCell(body, pos), body.U8(pos + 2), body.U32(pos + 3)});
  return results;
}

std::string SkillUseResults::Encode() const {
  BodyWriter body(MsgFightSkill, 1);
  for (const Record& r : Records) {
    WriteCell(r.Cell, body);
    body.U8(r.Code).U32(r.Value);
  }
  return body.Take();
}

FightCount FightCount::Decode(const BodyReader& body) { return {body.U16(2)}; }
std::string FightCount::Encode() const { return BodyWriter(MsgFightCount, 1).U16(Count).Take(); }

HelpersJoin HelpersJoin::Decode(const BodyReader& body) {
  HelpersJoin join{body.Sub(), body.U8(2), body.I32(3), body.U32(7), body.U8(11), {}};
  // The cell follows the twelve bytes both sub-codes share. For 53/6 it stays (0, 0), which is not
  // a position that was sent.
  if (join.Sub == 14) join.Cell = ReadCell(body, 12);
  return join;
}

std::string HelpersJoin::Encode() const {
  BodyWriter body(MsgFightEvent, Sub);
  body.U8(Kind).I32(AllyId).U32(FigureId).U8(AllyKind);
  if (Sub == 14) WriteCell(Cell, body);
  return body.Take();
}

CollectionBits CollectionBits::Decode(const BodyReader& body) {
  CollectionBits bits;
  // A last byte without a partner is dropped.
  for (std::size_t pos = 2; pos + 1 < body.Size(); pos += 2) bits.Pairs.emplace_back(body.U8(pos), body.U8(pos + 1));
  return bits;
}

std::string CollectionBits::Encode() const {
  BodyWriter body(MsgFightEvent, 10);
  for (const auto& [group, set] : Pairs) body.U8(group).U8(set);
  return body.Take();
}

std::vector<int> CollectionBits::Keys(int* outOfRange) const {
  std::vector<int> keys;
  int skipped = 0;
  for (const auto& [group, set] : Pairs) {
    for (int j = 1; j <= 8; ++j) {
      if (!(set & (1 << (j - 1)))) continue;
      // Group 2 with bit 3 set gives (2 - 1) * 8 + 3 = 11. Group 0 gives -7 to 0, so its set bits
      // are counted as skipped. Keys follow the order of the pairs, and a repeated pair repeats
      // its keys.
      const int key = (group - 1) * 8 + j;
      if (key < 1 || key > kLastEntry)
        ++skipped;
      else
        keys.push_back(key);
    }
  }
  // The count is optional; callers that do not need it pass null.
  if (outOfRange) *outOfRange = skipped;
  return keys;
}

FightEvent FightEvent::Decode(const BodyReader& body) {
  FightEvent event{body.Sub(), {}, 0, 0, {}, std::nullopt};
  switch (event.Sub) {
    case 1:
      event.Cell = ReadCell(body, 2);
      event.Kind = body.U8(4);
      event.Value = body.U16(5);
      // Left empty when the body ends after the skill id, so an absent sub-slot is not mistaken
      // for slot 0.
      if (body.Size() > 7) event.SubSlot = body.U8(7);
      break;
    case 3:
    case 5:
    case 15:
      event.Cell = ReadCell(body, 2);
      break;
    case 4:
      event.Value = body.U16(2);
      event.Cell = ReadCell(body, 4);
      for (std::size_t pos = 6; pos + 1 < body.Size(); pos += 2) event.Cells.push_back(ReadCell(body, pos));
      break;
    case 7:
    case 12:
      event.Cell = ReadCell(body, 2);
      // The second cell goes into Cells, as its only element; Encode takes it from the front
      // again.
      event.Cells.push_back(ReadCell(body, 4));
      break;
    case 8:
      event.Value = body.U16(2);
      break;
    case 9:
      event.Value = body.U32(2);
      break;
    case 13:
      event.Value = body.Size() > 2 ? body.U8(2) : 0;
      break;
    case 16:
      // The id is 32 bits wide here, which puts the cell at 6; in 53/4 it is 16 bits and the cell
      // stands at 4.
      event.Value = body.U32(2);
      event.Cell = ReadCell(body, 6);
      break;
    default:
      break;
  }
  return event;
}

std::string FightEvent::Encode() const {
  BodyWriter body(MsgFightEvent, Sub);
  switch (Sub) {
    case 1:
      WriteCell(Cell, body);
      // Value is 32 bits in the record, but its width on the wire depends on the sub-code: 16 bits
      // for 1, 4 and 8, 32 for 9 and 16, one byte for 13.
      body.U8(Kind).U16(Value);
      if (SubSlot) body.U8(*SubSlot);
      break;
    case 3:
    case 5:
    case 15:
      WriteCell(Cell, body);
      break;
    case 4:
      body.U16(Value);
      WriteCell(Cell, body);
      for (const FightGridCell& cell : Cells) WriteCell(cell, body);
      break;
    case 7:
    case 12:
      WriteCell(Cell, body);
      // Without a second cell, (0, 0) is written so that the body keeps its six bytes.
      WriteCell(Cells.empty() ? FightGridCell{} : Cells.front(), body);
      break;
    case 8:
      body.U16(Value);
      break;
    case 9:
      body.U32(Value);
      break;
    case 13:
      // The byte is written even when it is 0, so a two-byte body that was decoded comes back as
      // three bytes.
      body.U8(Value);
      break;
    case 16:
      body.U32(Value);
      WriteCell(Cell, body);
      break;
    default:
      break;
  }
  return body.Take();
}

void RegisterFightActionMessages(TFConnect& connect) {
  // The body is not read: the arrival of the message is enough to show the notice.
  connect.RegisterReceiver(MsgFightEvent, 11, [](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(base::Big5Text("樁腳的效用使打飛的身體穩住了！"), 3000);
  });
}

}  // namespace net
