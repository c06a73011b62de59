/*
 * Converts the trade, express and courier records to and from bodies, picks the notice texts for
 * state and refusal codes, and queues what the trade windows send. Fields start at offset 2,
 * behind the group and sub-code, and each Encode writes them in the order its Decode reads them.
 * Lists mostly carry no count: they run to the end of the body, so record sizes decide where they
 * stop. RegisterTradeMessages ties the few sub-codes handled here to the connection; the other
 * records are decoded by whoever calls them.
 */
#include "net/messages/trade/trade_messages.h"

#include <array>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/items.h"
#include "seams/widgets.h"

namespace net {

namespace {

// The highest row of kStateTexts. The table's size and the bounds test in TradeState::Notice both
// come from it, so a new code needs this raised and a row added together.
constexpr uint8_t kLastCode = 14;

// State codes 0..14 by trade: items (25/2), partners (25/11), utensils (25/42).
// Code 3 of the item and partner trades depends on the window; nullptr has no text.
constexpr std::array<std::array<const char*, 3>, kLastCode + 1> kStateTexts{{
    {"系統忙碌中,請稍後交易", "系統忙碌中,請稍後交易", "系統忙碌中,請稍後交易"},
    {"對方斷線,無法交易", "對方斷線,無法交易", "對方斷線,無法交易"},
    {"對方忙碌中,無法交易", "對方忙碌中,無法交易", "對方忙碌中,無法交易"},
    {"對方取消交易", "對方取消交易", "對方取消交易"},
    {"雙方交易完成", "雙方交易完成", "雙方交易完成"},
    {"雙方不同場景,無法交易", "雙方不同場景,無法交易", "雙方不同場景,無法交易"},
    {"某方金錢不足,取消交易", "某方金錢不足,取消交易", "某方金錢不足,取消交易"},
    {"某方物品過多放置,取消交易", "自己或是對方身上有重覆的夥伴,取消交易", "取消交易"},
    {"戰鬥中無法交易", "戰鬥中無法交易", "戰鬥中無法交易"},
    {"對方關閉交易開關，無法交易", "夥伴資料比對有異,取消交易", "對方身上空間不足"},
    {"擺攤中，無法交易", "身上最多只能帶四個夥伴,取消交易", "身上空間不足"},
    {"無法同時作二筆以上的交易", "自己或對方已經有重覆的夥伴, 取消交易", "自己或對方已經有重覆的夥伴, 取消交易"},
    {nullptr, "夥伴生命為0不可交易", "夥伴生命為0不可交易"},
    {nullptr, "對方關閉交易開關，無法交易", "對方關閉交易開關，無法交易"},
    {"製作物品中的夥伴不可交易！", "製作物品中的夥伴不可交易！", "製作物品中的夥伴不可交易！"},
}};

// Express refusals 1..7; reason 1 follows the item's name.
constexpr std::array<const char*, 7> kExpressRefusals{
    "數量不足,取消快遞", "對方不在線上,取消快遞",   "對方物品空間不足,取消快遞", "對方在地牢中,取消快遞",
    "在地牢中,取消快遞", "比對資料有異常,取消快遞", "對方在小遊戲中,取消快遞"};

// Indexed by the value of 25/43 less one, so the order of the texts is part of the protocol.
constexpr std::array<const char*, 4> kRefusals{"有一方玩家Lv未滿10級！", "有一方玩家遊戲時間不足，無法交易！",
                                               "對方玩家上線不足，無法交易", "對方玩家等級未滿十級，無法交易"};

// Picks the column of kStateTexts; a sub-code other than 2 and 11 falls into the utensil column.
int TradeColumn(uint8_t sub) { return sub == 2 ? 0 : sub == 11 ? 1 : 2; }

// A money box as its window holds it: empty is 0, other text that is no
// number faults.
int32_t MoneyBox(std::string_view text) { return text.empty() ? 0 : base::StrToInt(std::string(text)); }

// Value 1 shows the first text and 4 the last; 0 and anything above 4 are ignored, which also
// keeps the index within the table.
void RevRefusal(const BodyReader& body) {
  const uint8_t value = TradeNote::Decode(body).Value;
  if (value < 1 || value > kRefusals.size()) return;
  base::Service<seams::Notices>().ShowText(base::Big5Text(kRefusals[value - 1]), 2000);
}

// 2 grants the permission and 1 withdraws it; another value leaves the present setting alone.
void RevPermission(const BodyReader& body) {
  const uint8_t value = TradeNote::Decode(body).Value;
  if (value == 1 || value == 2) base::Service<seams::Items>().SetTradePermission(value == 2);
}

// Reads one record at fixed distances from its start. The last field covers bytes 24 and 25, which
// makes up TradeItem::kBytes; the caller has checked that the whole record lies within the body.
TradeItem DecodeItem(const BodyReader& body, std::size_t at) {
  TradeItem item;
  item.ItemId = body.U16(at);
  item.A = body.U8(at + 2);
  item.B = body.U8(at + 3);
  item.C = body.U32(at + 4);
  item.D = body.U16(at + 8);
  item.E = body.U8(at + 10);
  item.F = body.U8(at + 11);
  item.G = body.U16(at + 12);
  item.Time = body.Double(at + 14);
  item.H = body.U8(at + 22);
  item.I = body.U8(at + 23);
  item.Look = body.U16(at + 24);
  return item;
}

}  // namespace

TradePlayer TradePlayer::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2)}; }
std::string TradePlayer::Encode() const { return BodyWriter(MsgTrade, Sub).U32(PlayerId).Take(); }

TradeOffer TradeOffer::Decode(const BodyReader& body) {
  // The slots have no count before them: whatever follows the four money bytes is taken, one slot
  // per byte.
  const std::string_view slots = body.Rest(6);
  return {body.I32(2), std::vector<uint8_t>(slots.begin(), slots.end())};
}

std::string TradeOffer::Encode() const {
  return BodyWriter(MsgTrade, 2).I32(Money).Bytes(std::string(BagSlots.begin(), BagSlots.end())).Take();
}

TradeDecision TradeDecision::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2)}; }
std::string TradeDecision::Encode() const { return BodyWriter(MsgTrade, Sub).U8(Decision).Take(); }

TradeState TradeState::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2)}; }
std::string TradeState::Encode() const { return BodyWriter(MsgTrade, Sub).U8(Code).Take(); }

// Looks the text up by code and trade. Code 12 has none for items (sub 2) and so gives the short
// system notice, while for partners (sub 11) the same code gives its own text for 3000 ms.
std::pair<std::string, int32_t> TradeState::Notice(bool windowShown) const {
  const int column = TradeColumn(Sub);
  const char* text = Code <= kLastCode ? kStateTexts[Code][column] : nullptr;
  if (!text) return {base::Big5Text("系統中斷交易"), 1000};
  // Without its window on screen, an item or partner trade gets the neutral wording instead of the
  // one naming the other side; utensil trades keep the table's text either way.
  if (Code == 3 && column < 2 && !windowShown) text = "取消交易";
  return {base::Big5Text(text), 3000};
}

TradeItems TradeItems::Decode(const BodyReader& body) {
  TradeItems offer{body.I32(2), {}};
  // A 60-byte body gives records at 6 and 32; a third would need bytes 58 to 83, so the last two
  // bytes are left.
  for (std::size_t at = 6; at + TradeItem::kBytes <= body.Size(); at += TradeItem::kBytes)
    offer.Items.push_back(DecodeItem(body, at));
  return offer;
}

std::string TradeItems::Encode() const {
  BodyWriter body(MsgTrade, 3);
  body.I32(Money);
  // The widths written here must add up to TradeItem::kBytes and follow the offsets in DecodeItem,
  // or later records shift.
  for (const TradeItem& i : Items)
    body.U16(i.ItemId).U8(i.A).U8(i.B).U32(i.C).U16(i.D).U8(i.E).U8(i.F).U16(i.G).Double(i.Time).U8(i.H).U8(i.I).U16(
        i.Look);
  return body.Take();
}

UtensilOffer UtensilOffer::Decode(const BodyReader& body) {
  UtensilOffer offer{body.I32(2), {}};
  for (std::size_t at = 6; at + kBytes <= body.Size(); at += kBytes)
    offer.Utensils.push_back({body.U16(at), body.I32(at + 2), body.U16(at + 6), body.U8(at + 8)});
  return offer;
}

// Writes the received layout of 25/41, with whole utensil records; the offer the player sends
// under the same sub-code is UtensilTradeOffer, which has slots only.
std::string UtensilOffer::Encode() const {
  BodyWriter body(MsgTrade, 41);
  body.I32(Money);
  for (const Utensil& u : Utensils) body.U16(u.ItemId).I32(u.ExtInt).U16(u.ExtWordA).U8(u.Wear);
  return body.Take();
}

// Fixed fields come first, up to the four values at 9, 11, 13 and 15; from the length byte at 17
// on, positions depend on what was read before.
PartnerOffer PartnerOffer::Decode(const BodyReader& body) {
  PartnerOffer offer;
  offer.Money = body.I32(2);
  offer.KindId = body.U16(6);
  offer.A = body.U8(8);
  for (std::size_t i = 0; i < offer.Values.size(); ++i) offer.Values[i] = body.U16(9 + 2 * i);
  offer.Skipped = body.LenText(17);
  // LenText can return fewer bytes than the length byte announces when the body ends early. The
  // offsets below are built on that size, so a short run is refused here.
  if (offer.Skipped.size() < body.U8(17)) throw RangeFault("partner offer cut inside its skipped bytes");
  // With 5 skipped bytes, B is at 23, the equipment count at 26 and the first equipment record at
  // 27.
  std::size_t at = 18 + offer.Skipped.size();
  offer.B = body.U8(at);
  offer.C = body.U8(at + 1);
  offer.Sublimations = body.U8(at + 2);
  const std::size_t count = body.U8(at + 3);
  at += 4;
  for (std::size_t i = 0; i < count; ++i, at += EquipRecord::kBytes) {
    // A missing or partial record ends the reading without a fault: the whole records so far are
    // kept, Cut is set and Rest stays empty.
    if (at + EquipRecord::kBytes > body.Size()) {
      offer.Cut = true;
      return offer;
    }
    offer.Equipment.push_back(EquipRecord::Decode(body, at));
  }
  offer.Rest = std::string(body.Rest(at));
  return offer;
}

std::string PartnerOffer::Encode() const {
  BodyWriter body(MsgTrade, 12);
  body.I32(Money).U16(KindId).U8(A);
  for (uint16_t v : Values) body.U16(v);
  // The count comes from the records held, and Cut is not written, so an offer that was cut
  // encodes as a complete one with fewer records.
  body.LenBytes(Skipped).U8(B).U8(C).U8(Sublimations).U8(static_cast<uint32_t>(Equipment.size()));
  for (const EquipRecord& e : Equipment) e.Encode(body);
  body.Bytes(Rest);
  return body.Take();
}

PartnerTradeOffer PartnerTradeOffer::Decode(const BodyReader& body) { return {body.I32(2), body.U8(6)}; }
std::string PartnerTradeOffer::Encode() const { return BodyWriter(MsgTrade, 11).I32(Money).U8(Slot).Take(); }

ExpressRequest ExpressRequest::Decode(const BodyReader& body) {
  ExpressRequest request{body.U32(2), body.U32(6), {}};
  // Takes as many pairs as the body holds; kMaxItems is not applied here.
  for (std::size_t at = 10; at + 2 <= body.Size(); at += 2) request.Items.emplace_back(body.U8(at), body.U8(at + 1));
  return request;
}

std::string ExpressRequest::Encode() const {
  BodyWriter body(MsgTrade, 20);
  body.U32(PartnerId).U32(ReceiverId);
  for (const auto& [slot, count] : Items) body.U8(slot).U8(count);
  return body.Take();
}

TradeIdState TradeIdState::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2), body.U8(6)}; }
std::string TradeIdState::Encode() const { return BodyWriter(MsgTrade, Sub).U32(Id).U8(State).Take(); }

ExpressRefused ExpressRefused::Decode(const BodyReader& body) { return {body.U8(2), body.U16(3)}; }
std::string ExpressRefused::Encode() const { return BodyWriter(MsgTrade, 22).U8(Reason).U16(ItemId).Take(); }

// Reason is checked before it serves as an index, so 0 and 8 give no notice. The item's name is
// used for reason 1 only and may be anything otherwise.
std::optional<std::string> ExpressRefused::Notice(const std::string& itemName) const {
  if (Reason < 1 || Reason > kExpressRefusals.size()) return std::nullopt;
  const std::string text = base::Big5Text(kExpressRefusals[Reason - 1]);
  return Reason == 1 ? itemName + text : text;
}

ExpressReceived ExpressReceived::Decode(const BodyReader& body) {
  return {body.U8(2), body.U32(3), body.U16(7), body.U8(9)};
}
std::string ExpressReceived::Encode() const {
  return BodyWriter(MsgTrade, 23).U8(Kind).U32(OtherId).U16(ItemId).U8(Count).Take();
}

HumanValues HumanValues::Decode(const BodyReader& body) {
  HumanValues values{body.Sub(), {}};
  // A 15-byte body yields records at 2 and 8; the byte left over is not read.
  for (std::size_t at = 2; at + kRecordBytes <= body.Size(); at += kRecordBytes)
    values.Values.emplace_back(body.U32(at), body.U16(at + 4));
  return values;
}

std::string HumanValues::Encode() const {
  BodyWriter body(MsgTrade, Sub);
  for (const auto& [id, value] : Values) body.U32(id).U16(value);
  return body.Take();
}

TradeNote TradeNote::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2)}; }
std::string TradeNote::Encode() const { return BodyWriter(MsgTrade, Sub).U8(Value).Take(); }

void SendTradePlayer(const TradePlayer& player) { FConnect().QueueDirect(player.Encode()); }

void SendTradeOffer(std::string_view money, std::vector<uint8_t> bagSlots) {
  // The list is the function's own copy, so cutting it leaves the caller's slots as they were; of
  // 23 slots the last three go.
  if (bagSlots.size() > TradeOffer::kOfferSlots) bagSlots.resize(TradeOffer::kOfferSlots);
  FConnect().QueueDirect(TradeOffer{MoneyBox(money), std::move(bagSlots)}.Encode());
}

void SendPartnerTradeOffer(std::string_view money, uint8_t slot) {
  FConnect().QueueDirect(PartnerTradeOffer{MoneyBox(money), slot}.Encode());
}

// The bytes go behind the sub-code unchecked, so they must already follow the layout of
// ExpressRequest: both ids, then the pairs.
void SendExpressRequest(std::string_view prepared) {
  if (!prepared.empty()) FConnect().QueueDirect(BodyWriter(MsgTrade, 20).Bytes(prepared).Take());
}

std::string UtensilTradeOffer::Encode() const {
  BodyWriter body(MsgTrade, 41);
  body.I32(Gold);
  for (uint8_t slot : Slots) body.U8(slot);
  return body.Take();
}

// Unlike the express bytes, this body must already begin with its group and sub-code, as
// UtensilTradeOffer::Encode produces it; nothing is put before it.
void SendUtensilTrade(std::string body) {
  if (!body.empty()) FConnect().QueueDirect(std::move(body));
}

void SendTradeDecision(const TradeDecision& decision) { FConnect().QueueDirect(decision.Encode()); }

void RegisterTradeMessages(TFConnect& connect) {
  connect.RegisterSender(MsgTrade, 21, [](const SendCall& call) { call.Queue(call.NewBody().Take()); });
  // Registered with an empty handler, so 25/24 is accepted and has no effect.
  connect.RegisterReceiver(MsgTrade, 24, [](const BodyReader&) {});
  connect.RegisterReceiver(MsgTrade, 43, RevRefusal);
  connect.RegisterReceiver(MsgTrade, 44, RevPermission);
}

}  // namespace net
