/*
 * Encodes and decodes the records of group 88, words the chat line of an instant purchase and
 * picks the group's modal notices. Typed senders queue values the caller holds;
 * RegisterActivityMessages adds builders for messages made from the sub-code and extra integer
 * alone, and receivers that pass the notices on to be shown. Strings written here are converted to
 * Big5 before they are joined, because the purchase name arrives in Big5 already.
 */
#include "net/messages/missions/activity_messages.h"

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/chat.h"
#include "seams/gamedb_tables.h"
#include "seams/player_values.h"

namespace net {

namespace {

// 65541 is written as 5.
std::string Low16(uint32_t value) { return std::to_string(value & 0xFFFF); }

std::string NamedPurchaseLine(const InstantPurchase& purchase, std::string_view name) {
  // The cuts are made in two stages and the points are added after the last one, so a long name
  // can cost some of the fixed wording but never the number.
  std::string line = base::CutForDisplay(std::string(name) + base::Big5Text("完成扣點成功"), 26);
  line = base::CutForDisplay(line + base::Big5Text("需花費點數"), 36);
  return line + Low16(purchase.Points) + base::Big5Text("點");
}

std::string ResourcesLine(const InstantPurchase& purchase) {
  std::string line = base::Big5Text("立即取得");
  const std::pair<uint32_t, std::string_view> resources[] = {
      {purchase.Ore, "礦"}, {purchase.Gold, "金"}, {purchase.Food, "糧"}, {purchase.Population, "人口"}};
  // A resource of 0 is left out with its word: ore 50, gold 0 and food 20 name only ore and food,
  // in the order of the table.
  for (const auto& [value, word] : resources)
    if (value != 0) line += base::Big5Text(word) + Low16(value) + base::Big5Text("個") + " ";
  if (purchase.Points != 0) line += base::Big5Text("花費商城點數") + Low16(purchase.Points) + base::Big5Text("點");
  return line;
}

// The sub-code comes from the call, so this one function serves every bare signal.
void SendSignal(const SendCall& call) { call.Queue(ActivitySignal{MsgActivity, call.Sub()}.Encode()); }

}  // namespace

std::string StageRecordBody::Encode() const {
  return BodyWriter(MsgActivity, 2).U32(Value).U16(First).U16(Second).Take();
}

NpcTalkOrder NpcTalkOrder::Decode(const BodyReader& body) {
  const uint8_t slot = body.U8(2);
  // Slot 100 still passes and 101 throws, so a decoded order always holds a slot in 0..100. Encode
  // makes no such check.
  if (slot > kMaxMapNpcSlot) throw RangeFault("map NPC slot " + std::to_string(slot));
  return {slot};
}

std::string NpcTalkOrder::Encode() const { return BodyWriter(MsgActivity, 1).U8(Slot).Take(); }
std::string GuideUpdate::Encode() const { return BodyWriter(MsgActivity, 5).U8(Kind).U16(NpcId).U16(Scene).Take(); }

InstantPurchase InstantPurchase::Decode(const BodyReader& body) {
  InstantPurchase purchase;
  purchase.Kind = body.U8(2);
  switch (purchase.Kind) {
    // Both kinds share a layout, the id at offset 3 and the points at 5. Kind 3 has no id, so its
    // points move up to 3 and the four resources follow at steps of 4.
    case 1:
    case 2:
      purchase.Id = body.U16(3);
      purchase.Points = body.U32(5);
      break;
    case 3:
      purchase.Points = body.U32(3);
      purchase.Ore = body.U32(7);
      purchase.Gold = body.U32(11);
      purchase.Food = body.U32(15);
      purchase.Population = body.U32(19);
      break;
    default:
      // The bytes of any other kind are kept as they came, so Encode can write them back behind
      // the kind.
      purchase.Rest = body.Text(3);
  }
  return purchase;
}

std::string InstantPurchase::Encode() const {
  BodyWriter body(MsgActivity, 30);
  body.U8(Kind);
  switch (Kind) {
    case 1:
    case 2:
      body.U16(Id).U32(Points);
      break;
    case 3:
      body.U32(Points).U32(Ore).U32(Gold).U32(Food).U32(Population);
      break;
    default:
      body.Bytes(Rest);
  }
  return body.Take();
}

std::optional<std::string> InstantPurchaseLine(const InstantPurchase& purchase, std::string_view big5Name) {
  switch (purchase.Kind) {
    case 1:
    case 2:
      return NamedPurchaseLine(purchase, big5Name);
    case 3:
      return ResourcesLine(purchase);
    default:
      return std::nullopt;
  }
}

std::optional<TimedNotice> ActivityNotice(uint8_t sub, uint8_t kind) {
  switch (sub) {
    case 26:
      // Only this sub-code chooses its text by kind; the others ignore the argument, which is why
      // the receiver may pass 0 for them.
      switch (kind) {
        case 1:
          return TimedNotice{"目前活動未開始", 2000};
        case 2:
          return TimedNotice{"參加活動需滿10級以上", 2000};
        case 3:
          return TimedNotice{"目前無活動進行", 2000};
        default:
          return std::nullopt;
      }
    case 27:
      return TimedNotice{"等級未滿十級無法使用都市系統", 2000};
    case 29:
      return TimedNotice{"扣點失敗", 2000};
    case 32:
      return TimedNotice{"本功能目前不開放", 2000};
    case 33:
      return TimedNotice{"累積熟練度不足，無法學習", 2000};
    default:
      return std::nullopt;
  }
}

void SendStageRecord(const StageRecordBody& record) { FConnect().QueueDirect(record.Encode()); }

void SendActivityByte(uint8_t sub, uint8_t value) {
  FConnect().QueueDirect(ActivityByte{MsgActivity, sub, value}.Encode());
}

void SendActivityWord(uint8_t sub, uint16_t value) {
  FConnect().QueueDirect(ActivityWord{MsgActivity, sub, value}.Encode());
}

void SendActivityBody(uint8_t sub, std::string data) {
  FConnect().QueueDirect(ActivityBody{MsgActivity, sub, std::move(data)}.Encode());
}

void RegisterActivityMessages(TFConnect& connect) {
  for (int sub : {1, 3, 4, 5, 6, 8, 21}) connect.RegisterSender(MsgActivity, sub, SendSignal);
  connect.RegisterSender(MsgActivity, 9, [](const SendCall& call) {
    // The extra integer is cut to its low byte: 258 goes out as 2.
    call.Queue(ActivityByte{MsgActivity, 9, static_cast<uint8_t>(call.Extra())}.Encode());
  });
  for (int sub : {10, 11, 16, 17, 18})
    connect.RegisterSender(MsgActivity, sub, [](const SendCall& call) {
      // The cast keeps the low 32 bits, so an extra integer of -1 is sent as 0xFFFFFFFF.
      call.Queue(ActivityValue{MsgActivity, call.Sub(), static_cast<uint32_t>(call.Extra())}.Encode());
    });
  // The kind must not be read for the bare messages, as U8 past the end of the body faults and the
  // notice would be lost.
  for (int sub : {26, 27, 29, 32, 33})
    connect.RegisterReceiver(MsgActivity, sub, [](const BodyReader& body) {
      // Only 26 reads a kind byte; the others carry none.
      ShowModalNotice(ActivityNotice(body.Sub(), body.Sub() == 26 ? body.U8(2) : 0));
    });
}

}  // namespace net
