/*
 * Registers the group MsgItem messages that need little more than a bare reply, a clock update or
 * a notice. RegisterItemMessages ties sub-codes to the handlers; a received body is decoded into a
 * record, which then sets ServerClock or supplies the text shown through the Notices service. The
 * fixed notices ignore their body altogether.
 */
#include "net/messages/item_messages.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "seams/gamedb_tables.h"
#include "seams/widgets.h"

namespace net {

// Stays 0 until the first clock report and then holds the last value taken; nothing here advances
// it between reports.
double ServerClock = 0;

namespace {

constexpr uint8_t kLeftZone = 52;
constexpr uint8_t kCloseUtensilStall = 66;
constexpr uint8_t kZoneCleared = 121;

// Adds nothing to the body the call starts, so the same function can serve several sub-codes.
void SendBare(const SendCall& call) { call.Queue(call.NewBody().Take()); }

void RevItemState(const BodyReader& body) {
  const ItemStateReport report = ItemStateReport::Decode(body);
  // Kinds 1 and 2 (durability, use limits) are the item manager's; it adds
  // them to this handler when it lands.
  if (report.Kind == ItemStateReport::kClock) ServerClock = report.Clock.value_or(platform::GetClock().Now());
}

void RevItemsDestroyed(const BodyReader& body) {
  const ItemsDestroyed destroyed = ItemsDestroyed::Decode(body);
  const std::string name = base::Service<seams::TableLookups>().ItemName(destroyed.ItemId);
  base::Service<seams::Notices>().ShowText(destroyed.Notice(name), 2000);
}

void RegisterNotice(TFConnect& connect, uint8_t sub, const char* utf8, int32_t ms) {
  // The text is converted once, at registration, and the handler keeps the result for each later
  // showing.
  connect.RegisterReceiver(MsgItem, sub, [text = base::Big5Text(utf8), ms](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(text, ms);
  });
}

}  // namespace

ItemStateReport ItemStateReport::Decode(const BodyReader& body) {
  ItemStateReport report{body.U8(2), std::nullopt};
  // The clock fills offsets 3 to 10, so 11 bytes are just enough. A shorter body leaves Clock
  // empty instead of reading past the end, and Encode then writes the kind alone.
  if (report.Kind == kClock && body.Size() >= kClockEnd) report.Clock = body.Double(3);
  return report;
}

std::string ItemStateReport::Encode() const {
  BodyWriter body(MsgItem, 140);
  body.U8(Kind);
  if (Clock) body.Double(*Clock);
  return body.Take();
}

ItemsDestroyed ItemsDestroyed::Decode(const BodyReader& body) { return {body.U16(2), body.U8(4)}; }
std::string ItemsDestroyed::Encode() const { return BodyWriter(MsgItem, 223).U16(ItemId).U8(Count).Take(); }

std::string ItemsDestroyed::Notice(const std::string& itemName) const {
  // Counts 0 and 1 share the wording without a number; a count of 3 puts "3" between the name and
  // the ending.
  if (Count > 1) return itemName + std::to_string(Count) + base::Big5Text("個 消滅了");
  return base::CutForWire(itemName + base::Big5Text("消滅了"), kNoticeBytes);
}

// The receiver for kZoneCleared holds a reference to connect, so connect must outlive that
// registration.
void RegisterItemMessages(TFConnect& connect) {
  connect.RegisterSender(MsgItem, kLeftZone, SendBare);
  connect.RegisterSender(MsgItem, kCloseUtensilStall, SendBare);
  // Leaving the zone is answered even when the player's zone flag was clear.
  connect.RegisterReceiver(MsgItem, kZoneCleared,
                           [&connect](const BodyReader&) { connect.SendMsg(MsgItem, kLeftZone, 0); });
  connect.RegisterReceiver(MsgItem, 140, RevItemState);
  connect.RegisterReceiver(MsgItem, 223, RevItemsDestroyed);
  RegisterNotice(connect, 25, "該物品暫時無法撿取", 1200);
  RegisterNotice(connect, 59, "取消交易", 2000);
  RegisterNotice(connect, 141, "此小遊戲本週暫不開放！", 2000);
  RegisterNotice(connect, 142, "暫不開放", 2000);
  RegisterNotice(connect, 163, "遊樂場入場卷使用中", 1000);
}

}  // namespace net
