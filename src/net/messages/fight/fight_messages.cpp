/*
 * Converts the fight group's bodies between bytes and structs, queues four kinds of client request
 * and registers the fight's bare senders and one notice. An outgoing request runs from its struct
 * through Encode to the connection's queue; an incoming body goes through the Decode its caller
 * chose. That choice matters because some sub-codes are shared by structs with different meanings,
 * and Decode doesn't check which one it was given. Where a struct has a Sub field, Decode copies
 * the sub-code into it and Encode writes it back.
 */
#include "net/messages/fight/fight_messages.h"

#include <cstdio>

#include "base/big5_text.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/widgets.h"

namespace net {

namespace {

// Must equal the widths FightStates reads and writes: 1 + 4 + 2 + 1.
constexpr std::size_t kStateRecord = 8;
// Must equal the array size in FieldItems::Added, since Decode pushes arrays of this length.
constexpr std::size_t kFieldItemRecord = 6;
constexpr uint8_t kAddItems = 1;
constexpr uint8_t kTakeItem = 2;

// The record from `pos`; `withSetup` false for the 36-byte records whose
// set-up byte the body gives once.
FighterRecord ReadFighter(const BodyReader& body, std::size_t pos, bool withSetup, uint8_t setup) {
  FighterRecord fighter;
  // Stepping `pos` past the set-up byte lets the offsets below count from Kind in both layouts.
  // The fields from there take 13 + 23 = 36 bytes, or 37 with the set-up byte.
  fighter.Setup = withSetup ? body.U8(pos++) : setup;
  fighter.Kind = body.U8(pos);
  fighter.Id = body.U32(pos + 1);
  fighter.Value16 = body.U16(pos + 5);
  fighter.Value32 = body.U32(pos + 7);
  fighter.Column = body.U8(pos + 11);
  fighter.Row = body.U8(pos + 12);
  // Copied as raw bytes; the values inside are not interpreted here.
  for (std::size_t i = 0; i < FighterRecord::kAttributeSize; ++i) fighter.Attributes[i] = body.U8(pos + 13 + i);
  return fighter;
}

// `withSetup` must be the same as in the matching ReadFighter call, otherwise the fields shift by
// one byte.
void WriteFighter(const FighterRecord& fighter, bool withSetup, BodyWriter& body) {
  if (withSetup) body.U8(fighter.Setup);
  body.U8(fighter.Kind).U32(fighter.Id).U16(fighter.Value16).U32(fighter.Value32).U8(fighter.Column).U8(fighter.Row);
  body.Bytes(std::string_view(reinterpret_cast<const char*>(fighter.Attributes.data()), fighter.Attributes.size()));
}

// Whole records of `size` bytes from `pos` to the end; a remainder is ignored.
std::size_t RecordCount(const BodyReader& body, std::size_t pos, std::size_t size) {
  // Tests the size first because the unsigned subtraction would wrap for a body that ends before
  // `pos`.
  return body.Size() > pos ? (body.Size() - pos) / size : 0;
}

// Adds no fields to the body the call starts, so one function can serve several sub-codes.
void SendBare(const SendCall& call) { call.Queue(call.NewBody().Take()); }

}  // namespace

// The struct's Sub picks the message for the first three of these calls, so it has to be set
// before sending; FightActionReport has no Sub and goes out as 7.
void SendFightOutcome(const FightOutcome& outcome) { FConnect().QueueDirect(outcome.Encode()); }
void SendFightRequest(const FightRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendFightTargetRequest(const FightTargetRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendFightActionReport(const FightActionReport& report) { FConnect().QueueDirect(report.Encode()); }

FightOutcome FightOutcome::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2)}; }
std::string FightOutcome::Encode() const { return BodyWriter(MsgFight, Sub).U8(Outcome).Take(); }

FightRequest FightRequest::Decode(const BodyReader& body) {
  FightRequest request{body.Sub(), body.U8(2), body.U32(3), 0};
  // The index is one byte wide for sub-code 8 and two bytes for the rest, so Sub has to be known
  // before it is read.
  request.TargetIndex = request.Sub == 8 ? body.U8(7) : body.U16(7);
  return request;
}

std::string FightRequest::Encode() const {
  BodyWriter body(MsgFight, Sub);
  body.U8(Kind).U32(TargetId);
  // An index above 255 loses its high byte in this form: 300 goes out as 44, and decoding gives
  // back 44.
  if (Sub == 8)
    body.U8(TargetIndex & 0xFF);
  else
    body.U16(TargetIndex);
  return body.Take();
}

// Without a kind byte the target id starts at 2, one byte earlier than in FightRequest.
FightTargetRequest FightTargetRequest::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2), body.U16(6)}; }
std::string FightTargetRequest::Encode() const {
  return BodyWriter(MsgFight, Sub).U32(TargetId).U16(TargetIndex).Take();
}

FightActionReport FightActionReport::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
std::string FightActionReport::Encode() const { return BodyWriter(MsgFight, 7).U8(Code).U8(Row).Take(); }

FightStart FightStart::Decode(const BodyReader& body) {
  FightStart start;
  start.Variant = body.U8(2);
  start.Setup = body.U8(3);
  start.EntryId = body.U32(4);
  start.KeepDefault = body.Bool(8);
  start.SetupFlag = body.Bool(9);
  start.SetupFlag2 = body.Bool(10);
  start.Kind = body.U8(11);
  start.LongTurn = body.Bool(12);
  start.Music = body.U16(13);
  // The fixed part ends with Music at 13 and 14, hence records from 15. A body of 89 bytes holds
  // (89 - 15) / 37 = 2 fighters.
  const std::size_t count = RecordCount(body, kFixedSize, FighterRecord::kSize);
  // The records carry their own set-up byte here, so the 0 passed as `setup` is not used.
  for (std::size_t i = 0; i < count; ++i)
    start.Fighters.push_back(ReadFighter(body, kFixedSize + i * FighterRecord::kSize, true, 0));
  return start;
}

std::string FightStart::Encode() const {
  BodyWriter body(MsgFight, 250);
  body.U8(Variant).U8(Setup).U32(EntryId).Bool(KeepDefault).Bool(SetupFlag).Bool(SetupFlag2).U8(Kind);
  body.Bool(LongTurn).U16(Music);
  for (const FighterRecord& fighter : Fighters) WriteFighter(fighter, true, body);
  return body.Take();
}

std::string FightStart::MusicFile() const {
  if (Music == 0) return {};
  char name[32];
  // Pads to at least four digits: 7 gives BGM0007, while 12345 keeps its five. The longest result,
  // for 65535, is 18 characters and fits the buffer with its terminator.
  std::snprintf(name, sizeof name, "Sound\\BGM%04u.wav", static_cast<unsigned>(Music));
  return name;
}

SupportFighters SupportFighters::Decode(const BodyReader& body) {
  SupportFighters support{body.U8(2), {}};
  const std::size_t count = RecordCount(body, 3, kRecordSize);
  // The set-up byte at 2 is given once and copied into the fighters read here, so they look like
  // those of a fight start.
  for (std::size_t i = 0; i < count; ++i)
    support.Fighters.push_back(ReadFighter(body, 3 + i * kRecordSize, false, support.Setup));
  return support;
}

std::string SupportFighters::Encode() const {
  BodyWriter body(MsgFight, 5);
  // Takes the set-up byte from this struct; the Setup of the individual fighters is not written.
  body.U8(Setup);
  for (const FighterRecord& fighter : Fighters) WriteFighter(fighter, false, body);
  return body.Take();
}

// Sub-code 0 also belongs to FightOutcome with another layout, so the direction of the message
// decides which struct applies.
FightLeave FightLeave::Decode(const BodyReader& body) { return {body.U32(2), body.U16(6)}; }
std::string FightLeave::Encode() const { return BodyWriter(MsgFight, 0).U32(FighterId).U16(Result).Take(); }

FightCell FightCell::Decode(const BodyReader& body) {
  FightCell cell{body.Sub(), body.U8(2), body.U8(3), 0};
  // Other sub-codes have no value after the cell, and Value stays 0 for them.
  if (cell.Sub == 18) cell.Value = body.U32(4);
  return cell;
}

std::string FightCell::Encode() const {
  BodyWriter body(MsgFight, Sub);
  body.U8(Column).U8(Row);
  if (Sub == 18) body.U32(Value);
  return body.Take();
}

FightCellEffect FightCellEffect::Decode(const BodyReader& body) {
  // Kind comes before the cell, so the column is at 3 and not at 2 as in FightCell.
  return {body.Sub(), body.U8(2), body.U8(3), body.U8(4)};
}
std::string FightCellEffect::Encode() const { return BodyWriter(MsgFight, Sub).U8(Kind).U8(Column).U8(Row).Take(); }

FightByte FightByte::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2)}; }
FightByte FightByte::DecodeOr(const BodyReader& body, uint8_t fallback) {
  // A size above 2 means the byte was sent. A sent 0 is kept as 0; the fallback replaces a missing
  // byte, not a zero one.
  return {body.Sub(), body.Size() > 2 ? body.U8(2) : fallback};
}
std::string FightByte::Encode() const { return BodyWriter(MsgFight, Sub).U8(Value).Take(); }

// The views point at string literals, so they stay valid after the call. An unknown reason gives
// an empty view that the caller can test for.
std::string_view JoinRefusalText(uint8_t reason) {
  switch (reason) {
    case 1:
      return "人數己滿無法參戰";
    case 2:
      return "沒有夥伴位置,夥伴暫時無法出戰";
    case 3:
      return "觀戰人數已滿";
    case 4:
      return "戰鬥己經結束";
    default:
      return {};
  }
}

FightStates FightStates::Decode(const BodyReader& body) {
  FightStates states;
  // The number of records follows from the length: 20 bytes give 18 / 8 = 2, with two bytes
  // ignored.
  const std::size_t count = RecordCount(body, 2, kStateRecord);
  for (std::size_t i = 0, pos = 2; i < count; ++i, pos += kStateRecord)
    states.Records.push_back({body.U8(pos), body.U32(pos + 1), body.U16(pos + 5), body.U8(pos + 7)});
  return states;
}

std::string FightStates::Encode() const {
  BodyWriter body(MsgFight, 4);
  for (const Record& r : Records) body.U8(r.Kind).U32(r.Id).U16(r.Value).U8(r.State);
  return body.Take();
}

FightId FightId::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2)}; }
std::string FightId::Encode() const { return BodyWriter(MsgFight, Sub).U32(Id).Take(); }

// Has the same sub-code and the same two-byte shape as FightActionReport, so the bytes alone can't
// tell the two apart.
FightHold FightHold::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
std::string FightHold::Encode() const { return BodyWriter(MsgFight, 7).U8(State).U8(Count).Take(); }

AutoHealCount AutoHealCount::Decode(const BodyReader& body) { return {body.U8(2), body.Bool(3)}; }
std::string AutoHealCount::Encode() const { return BodyWriter(MsgFight, 9).U8(Count).Bool(Show).Take(); }
std::string AutoHealCount::Notice() const {
  // The digits can be joined between the converted parts because ASCII digits are the same bytes
  // in Big5. Show is not consulted; the caller has to check it.
  return base::Big5Text("使用自動補血丸") + std::to_string(Count) + base::Big5Text("次");
}

FieldItems FieldItems::Decode(const BodyReader& body) {
  FieldItems items{body.U8(2), {}, false, 0, 0};
  if (items.Kind == kTakeItem) {
    items.TakeA = body.U16(3);
    items.TakeB = body.U16(5);
  }
  // Kinds other than adding have no list, so the byte at 3 must not be taken for a count.
  if (items.Kind != kAddItems) return items;
  const uint8_t count = body.U8(3);
  const std::size_t held = RecordCount(body, 4, kFieldItemRecord);
  // A count of 5 in an 18-byte body meets (18 - 4) / 6 = 2 whole records: two are kept and
  // Truncated is set. The announced count itself is not stored.
  items.Truncated = held < count;
  for (std::size_t i = 0; i < count && i < held; ++i) {
    std::array<uint8_t, kFieldItemRecord> record{};
    for (std::size_t j = 0; j < kFieldItemRecord; ++j) record[j] = body.U8(4 + i * kFieldItemRecord + j);
    items.Added.push_back(record);
  }
  return items;
}

std::string FieldItems::Encode() const {
  BodyWriter body(MsgFight, 13);
  body.U8(Kind);
  if (Kind == kTakeItem) body.U16(TakeA).U16(TakeB);
  if (Kind != kAddItems) return body.Take();
  // Written from the list's size, so a truncated list is encoded with the number of records it
  // really has. One byte limits it to 255.
  body.U8(static_cast<uint32_t>(Added.size()));
  for (const auto& record : Added) body.Bytes(std::string_view(reinterpret_cast<const char*>(record.data()), 6));
  return body.Take();
}

FighterList FighterList::Decode(const BodyReader& body) {
  FighterList list{body.U8(2), {}, false};
  const std::size_t held = RecordCount(body, 3, kRecordSize);
  // A count of 3 in 50 bytes meets (50 - 3) / 21 = 2 records, which marks the list truncated.
  // Count keeps the 3.
  list.Truncated = held < list.Count;
  for (std::size_t i = 0; i < list.Count && i < held; ++i) {
    std::array<uint8_t, kRecordSize> record{};
    for (std::size_t j = 0; j < kRecordSize; ++j) record[j] = body.U8(3 + i * kRecordSize + j);
    list.Entries.push_back(record);
  }
  return list;
}

std::string FighterList::Encode() const {
  BodyWriter body(MsgFight, 251);
  // Unlike FieldItems, this writes the stored Count, so code that changes Entries has to update
  // Count as well.
  body.U8(Count);
  for (const auto& record : Entries)
    body.Bytes(std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
  return body.Take();
}

FighterValue FighterValue::Decode(const BodyReader& body) {
  return {body.U32(2), body.U16(6), body.U32(8), body.U32(12)};
}
std::string FighterValue::Encode() const {
  return BodyWriter(MsgFight, 252).U32(Id).U16(Value).U32(First).U32(Second).Take();
}

FieldValue FieldValue::Decode(const BodyReader& body) { return {body.U8(2), body.U32(3), body.U8(7)}; }
std::string FieldValue::Encode() const { return BodyWriter(MsgFight, 253).U8(Lead).U32(Value).U8(Tail).Take(); }

void RegisterFightMessages(TFConnect& connect) {
  // These requests consist of their codes alone, so they share SendBare.
  for (int sub : {6, 9, 250}) connect.RegisterSender(MsgFight, sub, SendBare);
  // The body is ignored; receiving the message is enough to show the text. The notice service is
  // looked up when the message arrives, so it need not exist yet at registration.
  connect.RegisterReceiver(MsgFight, 247, [](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(base::Big5Text("都市系統戰超過回合上限"), 2000);
  });
}

}  // namespace net
