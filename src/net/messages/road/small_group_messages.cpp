/*
 * Converts the bodies of several small groups to and from records, and registers the builders for
 * requests that carry little or no data. Lists are walked with a running byte position that is
 * checked against the body size before a list item is read. Fields start at byte 2 after group and
 * sub-code, except in the server load, which has no sub-code and starts at 1.
 */
#include "net/messages/road/small_group_messages.h"

#include "base/fault.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"

namespace net {

namespace {

constexpr std::size_t kHotKeyRecord = 5;
constexpr std::size_t kServerRecord = 3;

}  // namespace

ServerAddressReport ServerAddressReport::Decode(const BodyReader& body) { return {body.Text(2)}; }
std::string ServerAddressReport::Encode() const { return BodyWriter(MsgWorldPlayer, 1).Text(Address).Take(); }

HumanValue HumanValue::Decode(const BodyReader& body) {
  HumanValue value{body.Sub(), body.U32(2)};
  // The sub-code sets the width, so it has to be known before the value is read; Encode makes the
  // same choice.
  value.Value = value.Sub == 1 ? body.U16(6) : body.U8(6);
  return value;
}

std::string HumanValue::Encode() const {
  BodyWriter body(MsgWorldPlayer, Sub);
  body.U32(Id);
  if (Sub == 1)
    body.U16(Value);
  else
    body.U8(Value);
  return body.Take();
}

ArenaNotice ArenaNotice::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string ArenaNotice::Encode() const { return BodyWriter(MsgWorldPlayer, 3).U8(Code).Take(); }

ArenaRank ArenaRank::Decode(const BodyReader& body) {
  ArenaRank rank;
  std::size_t pos = 2;
  for (std::vector<uint32_t>& place : rank.Places) {
    const uint32_t count = body.U32(pos);
    pos += 4;
    for (uint32_t i = 0; i < count; ++i, pos += 4) {
      // The count comes from the body, so this check, not the count, bounds the reading. With a
      // count of 3 and 8 bytes left, two numbers are kept and the later places stay empty.
      if (pos + 4 > body.Size()) {
        rank.Truncated = true;
        return rank;
      }
      place.push_back(body.U32(pos));
    }
  }
  return rank;
}

std::string ArenaRank::Encode() const {
  BodyWriter body(MsgWorldPlayer, 5);
  for (const std::vector<uint32_t>& place : Places) {
    body.U32(static_cast<uint32_t>(place.size()));
    for (uint32_t group : place) body.U32(group);
  }
  return body.Take();
}

PlayerCounter PlayerCounter::Decode(const BodyReader& body) { return {body.I32(2)}; }
std::string PlayerCounter::Encode() const { return BodyWriter(MsgPlayerCounter, 1).I32(Value).Take(); }

HotKeyReport HotKeyReport::Decode(const BodyReader& body) {
  return {{body.U8(2), body.U16(3), body.U8(5), body.U8(6)}};
}

std::string HotKeyReport::Encode() const {
  return BodyWriter(MsgHotKey, 1).U8(Entry.Kind).U16(Entry.Id).U8(Entry.Page).U8(Entry.Slot).Take();
}

HotKeyList HotKeyList::Decode(const BodyReader& body) {
  HotKeyList list;
  // A 12-byte body holds two records, at 2 and 7. With 14 bytes the third would start at 12 and
  // need 17, so the list keeps two entries and is marked truncated.
  for (std::size_t pos = 2; pos < body.Size(); pos += kHotKeyRecord) {
    if (pos + kHotKeyRecord > body.Size()) {
      list.Truncated = true;
      break;
    }
    const HotKeyEntry entry{body.U8(pos), body.U16(pos + 1), body.U8(pos + 3), body.U8(pos + 4)};
    // The offending record is not stored and nothing after it is read, so Entries holds only pages
    // 0 to 3 and slots 0 to 8.
    if (entry.Page > kLastPage || entry.Slot > kLastSlot) {
      list.OutOfRange = true;
      break;
    }
    list.Entries.push_back(entry);
  }
  return list;
}

std::string HotKeyList::Encode() const {
  BodyWriter body(MsgHotKey, 1);
  for (const HotKeyEntry& e : Entries) body.U8(e.Kind).U16(e.Id).U8(e.Page).U8(e.Slot);
  return body.Take();
}

void SendHotKeyEntry(const HotKeyEntry& entry) { FConnect().QueueDirect(HotKeyReport{entry}.Encode()); }
void SendGroup41Report(uint8_t value) { FConnect().QueueDirect(BodyWriter(MsgGroup41, 1).U8(value).Take()); }

ServerLoad ServerLoad::Decode(const BodyReader& body) {
  ServerLoad load;
  // In an 8-byte body the records start at 1 and 4; the byte at 7 is left over and ignored.
  for (std::size_t pos = 1; pos + kServerRecord <= body.Size(); pos += kServerRecord)
    load.Records.push_back({body.U16(pos), body.U8(pos + 2)});
  return load;
}

std::string ServerLoad::Encode() const {
  BodyWriter body(MsgServerLoad);
  for (const Record& record : Records) body.U16(record.Number).U8(record.State);
  return body.Take();
}

void RegisterSmallGroupMessages(TFConnect& connect) {
  // The address is read when the builder runs, not at registration.
  connect.RegisterSender(MsgWorldPlayer, 1,
                         [](const SendCall& call) { call.Queue(ServerAddressReport{Control().PeerAddress}.Encode()); });
  connect.RegisterSender(MsgGroup41, 2, [](const SendCall& call) { call.Queue(BodyWriter(MsgGroup41, 2).Take()); });
  // The request is the bare group byte, the same bytes as an empty ServerLoad.
  connect.RegisterSender(MsgServerLoad, kNoSub,
                         [](const SendCall& call) { call.Queue(BodyWriter(MsgServerLoad).Take()); });
  // Received and ignored; the dispatcher has already read its sub-code.
  connect.RegisterReceiver(MsgGroup56, [](const BodyReader&) {});
}

}  // namespace net
