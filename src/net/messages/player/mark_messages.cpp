/*
 * Converts mark records and the skill setting to and from message bodies, and queues the outgoing
 * ones on the connection. Payload fields start at offset 2, after the group and sub bytes, and an
 * encoder must append them in the order its decoder reads them. The Send functions queue at once,
 * while the bare requests and the notice depend on RegisterMarkMessages having been run on the
 * connection.
 */
#include "net/messages/player/mark_messages.h"

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/widgets.h"

namespace net {

namespace {

constexpr std::size_t kMarkRecord = 4;

void SendBare(const SendCall& call) { call.Queue(call.NewBody().Take()); }

}  // namespace

void SendMarkChange(const MarkChange& change) { FConnect().QueueDirect(change.Encode()); }

void SendMarkChange(uint8_t sub, const std::string& idText, const std::string& countText) {
  const int32_t id = base::StrToInt(idText);
  const int32_t count = base::StrToInt(countText);
  // Both texts are parsed before this point, so a fault in either leaves the queue untouched.
  // Numbers too wide for their field wrap: id 65537 goes out as 1 and count 300 as 44.
  SendMarkChange(MarkChange{sub, static_cast<uint16_t>(id), static_cast<uint8_t>(count & 0xFF)});
}

void SendSkillSetting(const SkillSettingReport& setting) { FConnect().QueueDirect(setting.Encode()); }

MarkChange MarkChange::Decode(const BodyReader& body) { return {body.Sub(), body.U16(2), body.U8(4)}; }
std::string MarkChange::Encode() const { return BodyWriter(MsgMark, Sub).U16(MarkId).U8(Count).Take(); }

MarkDelete MarkDelete::Decode(const BodyReader& body) { return {body.U16(2)}; }
std::string MarkDelete::Encode() const { return BodyWriter(MsgMark, 4).U16(MarkId).Take(); }

MarkList MarkList::Decode(const BodyReader& body) {
  MarkList list;
  // A 9-byte body yields one record, from offset 2; a second would need bytes 6 to 9, so the three
  // left over are dropped.
  for (std::size_t pos = 2; pos + kMarkRecord <= body.Size(); pos += kMarkRecord) {
    const Record record{body.U8(pos), body.U16(pos + 1), body.U8(pos + 3)};
    // The offending record is not stored, and Encode writes nothing for BadEntry, so encoding the
    // list again gives a shorter body.
    if (record.Entry > kLastEntry) {
      list.BadEntry = true;
      break;
    }
    list.Records.push_back(record);
  }
  return list;
}

std::string MarkList::Encode() const {
  BodyWriter body(MsgMark, 6);
  for (const Record& r : Records) body.U8(r.Entry).U16(r.MarkId).U8(r.Count);
  return body.Take();
}

MarkDigits MarkDigits::Decode(const BodyReader& body) {
  MarkDigits digits;
  for (std::size_t pos = 2; pos + 1 < body.Size(); pos += 2) digits.Pairs.emplace_back(body.U8(pos), body.U8(pos + 1));
  return digits;
}

std::string MarkDigits::Encode() const {
  BodyWriter body(MsgMark, 7);
  for (const auto& [index, value] : Pairs) body.U8(index).U8(value);
  return body.Take();
}

SkillSettingReport SkillSettingReport::Decode(const BodyReader& body) { return {body.U16(2), body.U8(4)}; }
std::string SkillSettingReport::Encode() const { return BodyWriter(MsgSkillConfig, 1).U16(SkillId).U8(Setting).Take(); }

void RegisterMarkMessages(TFConnect& connect) {
  for (int sub : {4, 5}) connect.RegisterSender(MsgMark, sub, SendBare);
  connect.RegisterSender(MsgSkillConfig, 2, SendBare);
  connect.RegisterReceiver(MsgMark, 3, [](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(base::Big5Text("任務容量已滿.."), 2000);
  });
}

}  // namespace net
