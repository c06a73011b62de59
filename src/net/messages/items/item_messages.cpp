/*
 * Converts group 23 item messages between byte bodies and records, and registers the handlers that
 * need no window. An incoming body reaches a receiver, which decodes it and hands the result to a
 * service; outgoing bodies are built from a SendCall or queued directly through FConnect().
 * Offsets count from the start of the body, where two bytes hold the group and sub-code, so a
 * payload starts at 2. The server clock and the vote page are kept here between messages.
 * RegisterItemMessages looks for a 23/140 receiver already in place, so the items owner has to
 * register its own first.
 */
#include "net/messages/items/item_messages.h"

#include <array>
#include <utility>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/network/web_page.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/gamedb_tables.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/widgets.h"

namespace net {

double ServerClock = 0;

namespace {

// Holds the string in a function-local static, built at the first call. SetVotePage writes through
// the returned reference, so a reference taken earlier from VotePage() shows the new address too.
std::string& VotePageSetting() {
  static std::string page = "https://www.example.com/vote";
  return page;
}

void RevVotePage(const BodyReader&) {
  if (!platform::OpenWebPage(VotePage())) platform::LogInfo("vote page not opened: no browser started");
}

// Used twice: its entry in kBare registers the sender, and the 23/121 receiver sends it as the
// answer. Taking it out of kBare would leave that answer without the sender registered here.
constexpr uint8_t kLeftZone = 52;
// The bodies without a payload: the ground list, closing the item and partner
// stalls, the web-sale list and its management, the zone crossings, the chat
// layout restored, auto-play stopped or out of recovery items, digging.
constexpr std::array<uint8_t, 12> kBare{1, 31, 42, 44, 51, kLeftZone, 61, 66, 77, 79, 81, 122};
// The bodies that carry the extra integer's low byte: fight items, the home
// item, item 34210.
constexpr std::array<uint8_t, 3> kExtraByte{107, 108, 123};
constexpr uint8_t kZoneCleared = 121;

// One function serves the whole of kBare, because the sub-code comes with the call and nothing is
// added to the new body.
void ItemMessagesSendBare(const SendCall& call) { call.Queue(call.NewBody().Take()); }

void RevItemsDestroyed(const BodyReader& body) {
  const ItemsDestroyed destroyed = ItemsDestroyed::Decode(body);
  const std::string name = base::Service<seams::TableLookups>().ItemName(destroyed.ItemId);
  base::Service<seams::Notices>().ShowText(destroyed.Notice(name), 2000);
}

// The text is converted to Big5 once, at registration, and the receiver keeps its own copy, so the
// utf8 pointer need not outlive this call.
void ItemMessagesRegisterNotice(TFConnect& connect, uint8_t sub, const char* utf8, int32_t ms) {
  connect.RegisterReceiver(MsgItem, sub, [text = base::Big5Text(utf8), ms](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(text, ms);
  });
}

}  // namespace

void RevItemState(const BodyReader& body) {
  const ItemStateReport report = ItemStateReport::Decode(body);
  // The local date-time is the fallback for a clock report too short to hold a clock. Other kinds
  // leave ServerClock as it was.
  if (report.Kind == ItemStateReport::kClock) ServerClock = report.Clock.value_or(platform::GetClock().Now());
}

bool SetVotePage(std::string_view address) {
  if (!platform::IsWebAddress(address)) return false;
  VotePageSetting() = address;
  return true;
}

const std::string& VotePage() { return VotePageSetting(); }

ItemStateReport ItemStateReport::Decode(const BodyReader& body) {
  ItemStateReport report{body.U8(2), std::nullopt};
  // The double takes offsets 3 to 10, so the body needs at least 11 bytes; with 10 the clock stays
  // empty instead of being read from a cut field.
  if (report.Kind == kClock && body.Size() >= kClockEnd) report.Clock = body.Double(3);
  return report;
}

std::string ItemStateReport::Encode() const {
  BodyWriter body(MsgItem, 140);
  body.U8(Kind);
  if (Clock) body.Double(*Clock);
  return body.Take();
}

ItemExpiry ItemExpiry::Decode(const BodyReader& body) {
  ItemExpiry expiry{body.U8(3), body.U8(4), body.U8(5), body.U16(6), 0, {}};
  if (expiry.Place == 5 || expiry.Place == 6) expiry.ItemId = body.U16(8);
  // Offset 10 is where the name starts and the last byte is dropped, so a body of 11 bytes holds
  // only the closing byte and gives no name. With 14 bytes the rest is 4 long and the name takes
  // 3.
  if (expiry.Place == 5 && body.Size() > 11) {
    const std::string_view rest = body.Rest(10);
    expiry.Name = std::string(rest.substr(0, rest.size() - 1));
  }
  return expiry;
}

std::string ItemExpiry::Encode() const {
  BodyWriter body(MsgItem, 140);
  body.U8(ItemStateReport::kExpiry).U8(Place).U8(Slot).U8(Row).U16(Replacement);
  if (Place == 5 || Place == 6) body.U16(ItemId);
  // The name's last byte is not read; a zero closes it.
  if (Place == 5) body.Bytes(Name).U8(0);
  return body.Take();
}

ItemsDestroyed ItemsDestroyed::Decode(const BodyReader& body) { return {body.U16(2), body.U8(4)}; }
std::string ItemsDestroyed::Encode() const { return BodyWriter(MsgItem, 223).U16(ItemId).U8(Count).Take(); }

// The name is joined as it stands to Big5 text, so it must be Big5 as well. A count of 3 puts "3個
// 消滅了" after the name; counts of 0 and 1 give the form without a number, and that form alone goes
// through the cut to kNoticeBytes.
std::string ItemsDestroyed::Notice(const std::string& itemName) const {
  if (Count > 1) return itemName + std::to_string(Count) + base::Big5Text("個 消滅了");
  return base::CutForWire(itemName + base::Big5Text("消滅了"), kNoticeBytes);
}

// The hours sit at offset 4 for kind 5, behind the places byte, but at 3 for kind 7. Fields that a
// kind does not carry stay 0, and Encode must branch on the same kinds to write the same layout.
SpaceContract SpaceContract::Decode(const BodyReader& body) {
  SpaceContract contract;
  contract.Kind = body.U8(2);
  if (contract.Kind == 5) {
    contract.Places = body.U8(3);
    contract.Hours = body.U32(4);
  } else if (contract.Kind == 7) {
    contract.Hours = body.U32(3);
  } else if (contract.Kind == 11) {
    contract.PackSize = body.U8(3);
  }
  return contract;
}

std::string SpaceContract::Encode() const {
  BodyWriter body(MsgItem, 136);
  body.U8(Kind);
  if (Kind == 5) body.U8(Places).U32(Hours);
  if (Kind == 7) body.U32(Hours);
  if (Kind == 11) body.U8(PackSize);
  return body.Take();
}

// A part that is zero is left out: 48 hours give "2天" and 5 hours "5時". Only 0 hours leave both
// parts out and fall to the last text.
std::string SpaceContract::TimeText(uint32_t hours) {
  std::string text;
  if (hours / 24 > 0) text += std::to_string(hours / 24) + base::Big5Text("天");
  if (hours % 24 > 0) text += std::to_string(hours % 24) + base::Big5Text("時");
  return text.empty() ? base::Big5Text("1小時內") : text;
}

std::optional<std::string> SpaceContract::ChatLine() const {
  switch (Kind) {
    case 5: {
      std::string names;
      int left = Places;
      // The weights are subtracted from the largest down, so their order matters. Places 5 takes
      // the tent (1 left), passes over the inn, then takes the storekeeper (0 left); whatever
      // remains after the three is named as the garage.
      for (const auto& [weight, name] : {std::pair{4, "帳蓬"}, std::pair{2, "旅店"}, std::pair{1, "倉儲員"}}) {
        if (left < weight) continue;
        left -= weight;
        names += (names.empty() ? "" : ",") + base::Big5Text(name);
      }
      if (left != 0) names += (names.empty() ? "" : ",") + base::Big5Text("車庫");
      // No name was added only when Places is 0: the contract then opens no new space and the line
      // tells of the longer validity.
      if (names.empty()) return base::Big5Text("提高空間契約使用時效, 有效時間:") + TimeText(Hours);
      return base::Big5Text("額外空間: (") + names + ") " + base::Big5Text("已開啟") + base::Big5Text(", 有效時間:") +
             TimeText(Hours);
    }
    case 6:
      return base::Big5Text("加值空間使用期限已到,空間收回");
    case 7:
      return base::Big5Text("加值空間剩餘使用時間: ") + TimeText(Hours);
    case 10:
      return base::Big5Text("已達空間契約有效時間的上限,無法使用");
    default:
      return std::nullopt;
  }
}

UtensilUse UtensilUse::Decode(const BodyReader& body) {
  UtensilUse use{body.U32(2), body.U16(6), body.U8(8), 0};
  // The fixed fields end at offset 9 and the partner id adds 4 bytes, which makes 13. A body of
  // any other length leaves the partner at 0, while Encode writes the id even when it is 0.
  if (body.Size() == kWithPartner) use.PartnerId = body.U32(9);
  return use;
}

std::string UtensilUse::Encode() const {
  return BodyWriter(MsgItem, 73).U32(ActorId).U16(UtensilId).U8(Mode).U32(PartnerId).Take();
}

UtensilLeave UtensilLeave::Decode(const BodyReader& body) {
  UtensilLeave leave{body.U32(2), std::nullopt};
  // Mode stays empty when the byte did not travel, so Encode can give back the 6-byte form as well
  // as the 7-byte one.
  if (body.Size() == kWithMode) leave.Mode = body.U8(6);
  return leave;
}

std::string UtensilLeave::Encode() const {
  BodyWriter body(MsgItem, 74);
  body.U32(ActorId);
  if (Mode) body.U8(*Mode);
  return body.Take();
}

ActorList ActorList::Decode(const BodyReader& body) {
  ActorList list{body.Sub(), {}};
  // A body of 10 bytes gives ids at 2 and 6. With 7 bytes the single byte left at offset 6 starts
  // no id, but with 8 bytes a second, cut id is still added to the list.
  for (std::size_t at = 2; body.Size() > at + 1; at += 4) list.Ids.push_back(body.U32(at));
  return list;
}

std::string ActorList::Encode() const {
  BodyWriter body(MsgItem, Sub);
  for (uint32_t id : Ids) body.U32(id);
  return body.Take();
}

// The rest of the body is copied into a string, so the record can outlive the body it was read
// from.
SubBytes SubBytes::Decode(const BodyReader& body) { return {body.Sub(), std::string(body.Rest(2))}; }
std::string SubBytes::Encode() const { return BodyWriter(MsgItem, Sub).Bytes(Bytes).Take(); }

std::string CompoundRequest::Encode() const {
  BodyWriter body(MsgItem, Sub);
  // The material count travels in one byte, so the list must not pass 255. Two materials with the
  // helper in slot 9 start 2, 1, 9; without the helper the slot is written as 0 whatever
  // HelperSlot holds.
  body.U8(static_cast<uint32_t>(Materials.size())).U8(Helper ? 1 : 0).U8(Helper ? HelperSlot : 0);
  for (const Material& material : Materials) body.U8(material.Slot).U8(material.Count);
  return body.Take();
}

std::string ItemStallBuy::Encode() const {
  BodyWriter body(MsgItem, 33);
  body.U32(SellerId);
  // Each row takes 8 bytes and no row count is written, so the number of rows shows only in the
  // body's length. An echo of 0x12345678 goes out as 0x00005678.
  for (const Row& row : Rows) body.U8(row.Slot).U8(row.Count).U16(row.ItemId).U32(row.Echo & 0xFFFF);
  return body.Take();
}

std::string PartnerStallBuy::Encode() const {
  BodyWriter body(MsgItem, 63);
  body.U32(SellerId);
  for (uint8_t row : PartnerRows) body.U8(row);
  return body.Take();
}

std::string UtensilStallBuy::Encode() const {
  BodyWriter body(MsgItem, 68);
  body.U32(SellerId);
  for (const Pick& pick : Picks) body.U8(pick.SellerSlot).U8(pick.Count);
  return body.Take();
}

void QueueBytes(const SendCall& call, std::span<const uint8_t> bytes) {
  BodyWriter body = call.NewBody();
  for (uint8_t b : bytes) body.U8(b);
  call.Queue(body);
}

void QueueTail(const SendCall& call, std::string_view prepared) {
  BodyWriter body = call.NewBody();
  body.Bytes(prepared);
  call.Queue(body);
}

// Builds the body itself and queues it through FConnect(), so it needs no SendCall, unlike
// QueueBytes.
void QueueItemBytes(uint8_t sub, std::initializer_list<uint8_t> bytes) {
  BodyWriter body(MsgItem, sub);
  for (uint8_t b : bytes) body.U8(b);
  FConnect().QueueDirect(body.Take());
}

void QueueItemTail(uint8_t sub, std::string_view prepared) {
  FConnect().QueueDirect(BodyWriter(MsgItem, sub).Bytes(prepared).Take());
}

// Sent unchanged: rebuilding them would lose what the windows put in (the
// compound level's own sub-code).
void SendCompoundRequest(std::string prepared) {
  if (!prepared.empty()) FConnect().QueueDirect(std::move(prepared));
}

void SendStallBuyRequest(std::string prepared) {
  // The body must already start with its group and sub-code, since nothing is put before it here.
  if (!prepared.empty()) FConnect().QueueDirect(std::move(prepared));
}

void RegisterItemMessages(TFConnect& connect) {
  for (uint8_t sub : kBare) connect.RegisterSender(MsgItem, sub, ItemMessagesSendBare);
  for (uint8_t sub : kExtraByte) {
    connect.RegisterSender(MsgItem, sub, [](const SendCall& call) {
      BodyWriter body = call.NewBody();
      // Only the low byte of the extra integer travels: 300 goes out as 44.
      body.U8(static_cast<uint32_t>(call.Extra()) & 0xFF);
      call.Queue(body);
    });
  }
  // Leaving the zone is answered even when the player's zone flag was clear.
  connect.RegisterReceiver(MsgItem, kZoneCleared, [&connect](const BodyReader&) {
    base::Service<seams::PlayerScene>().LeaveHotSpring();
    connect.SendMsg(MsgItem, kLeftZone, 0);
  });
  // The items owner's 23/140, installed before the protocol starts, reads
  // the clock kind too: it is not replaced by the clock's alone.
  if (!connect.HasReceiver(MsgItem, 140)) connect.RegisterReceiver(MsgItem, 140, RevItemState);
  connect.RegisterReceiver(MsgItem, 145, RevVotePage);
  connect.RegisterReceiver(MsgItem, 223, RevItemsDestroyed);
  ItemMessagesRegisterNotice(connect, 25, "該物品暫時無法撿取", 1200);
  ItemMessagesRegisterNotice(connect, 59, "取消交易", 2000);
  connect.RegisterReceiver(MsgItem, 65,
                           [](const BodyReader&) { base::Service<seams::PlayerValues>().ClearWebSaleState(); });
  // The site's state byte: only 1 (not reached) is told. The request stays
  // pending either way; 65 alone frees the sale buttons.
  connect.RegisterReceiver(MsgItem, 67, [text = base::Big5Text("無法和網站取得連繫")](const BodyReader& body) {
    // The text was converted when the receiver was registered; other state bytes pass without a
    // notice.
    if (body.U8(2) == 1) base::Service<seams::Notices>().ShowText(text, 2000);
  });
  ItemMessagesRegisterNotice(connect, 141, "此小遊戲本週暫不開放！", 2000);
  ItemMessagesRegisterNotice(connect, 142, "暫不開放", 2000);
  ItemMessagesRegisterNotice(connect, 163, "遊樂場入場卷使用中", 1000);
}

}  // namespace net
