/*
 * Converts the inn's bodies to and from structs, queues the partner choices and registers the
 * handlers for the rest's start and two refusal notices. The same sub-code can mean different
 * things by direction: 31/2 is a partner list when sent and a price when received, so a body must
 * be decoded with the type for its direction. The limit of ten entries is applied in the Send
 * functions, not in Encode or Decode. The lodged partner list reports a bad record through a flag,
 * while a bad 31/11 index throws.
 */
#include "net/messages/housing/inn_messages.h"

#include <algorithm>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/housing_goods.h"
#include "seams/widgets.h"

namespace net {

namespace {

constexpr uint8_t kRestStarts = 10;
constexpr int kPriceWidth = 6;

std::vector<uint8_t> InnMessagesBytes(const BodyReader& body, std::size_t from) {
  const std::string_view rest = body.Rest(from);
  return {rest.begin(), rest.end()};
}

// Works on its own copy, so the caller's list stays whole; thirteen entries become the first ten
// in their order.
std::vector<uint8_t> FirstTen(std::vector<uint8_t> entries) {
  if (entries.size() > InnPartnerList::kMaxEntries) entries.resize(InnPartnerList::kMaxEntries);
  return entries;
}

void InnMessagesSendBare(const SendCall& call) { call.Queue(call.NewBody().Take()); }

void RevRestStarts(const BodyReader&) {
  // A hold that no screen change will release would stop the receive queue for good.
  if (base::Service<seams::HousingGoods>().StartInnRest()) Control().RecvHold = kInnRestHold;
}

// The text is converted to Big5 once, at registration, and the handler owns the result, so it does
// not depend on the utf8 pointer later.
void RegisterNotice(TFConnect& connect, uint8_t sub, const char* utf8) {
  connect.RegisterReceiver(MsgInn, sub, [text = base::Big5Text(utf8)](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(text, 2000);
  });
}

// Leaves pos just behind the list, which is how InnExchange::Decode finds the second one: from pos
// 2, a count of 2 takes bytes 3 and 4 and leaves pos at 5.
std::vector<uint8_t> CountedList(const BodyReader& body, std::size_t& pos) {
  const uint8_t n = body.U8(pos++);
  std::vector<uint8_t> list;
  for (uint8_t i = 0; i < n; ++i) list.push_back(body.U8(pos++));
  return list;
}

}  // namespace

InnPartnerList InnPartnerList::Decode(const BodyReader& body) { return {body.Sub(), InnMessagesBytes(body, 2)}; }
// No count is written; the entries run to the end of the body, which is how Decode reads them.
std::string InnPartnerList::Encode() const {
  return BodyWriter(MsgInn, Sub).Bytes(std::string(Entries.begin(), Entries.end())).Take();
}

InnExchange InnExchange::Decode(const BodyReader& body) {
  std::size_t pos = 2;
  InnExchange exchange;
  exchange.Lodge = CountedList(body, pos);
  exchange.TakeBack = CountedList(body, pos);
  return exchange;
}

std::string InnExchange::Encode() const {
  BodyWriter body(MsgInn, 4);
  // The count has one byte. SendInnExchange has already cut both lists to ten, so it fits there;
  // another caller must keep to 255.
  body.U8(static_cast<uint32_t>(Lodge.size())).Bytes(std::string(Lodge.begin(), Lodge.end()));
  body.U8(static_cast<uint32_t>(TakeBack.size())).Bytes(std::string(TakeBack.begin(), TakeBack.end()));
  return body.Take();
}

InnAnswer InnAnswer::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string InnAnswer::Encode() const { return BodyWriter(MsgInn, 1).U8(Answer).Take(); }

InnRestPrice InnRestPrice::Decode(const BodyReader& body) { return {body.I32(2)}; }
std::string InnRestPrice::Encode() const { return BodyWriter(MsgInn, 2).I32(Price).Take(); }

std::optional<std::string> InnRestPrice::Question() const {
  const std::string tail = ", " + base::Big5Text("要住宿嗎? ");
  if (Price == 0) return base::Big5Text("你目前住宿免費") + tail;
  if (Price < 0) return std::nullopt;
  std::string price = std::to_string(Price);
  // Pads on the left to six characters: 50 gets four spaces in front, and a price of seven digits
  // is shown in full.
  if (price.size() < kPriceWidth) price.insert(0, kPriceWidth - price.size(), ' ');
  return base::Big5Text("您休息需要 ") + price + base::Big5Text("金") + tail;
}

InnPair InnPair::Decode(const BodyReader& body) {
  InnPair pair{body.Sub(), body.U8(2), body.U8(3)};
  // Index 10 passes and 11 throws; the other sub-codes are not checked here.
  if (pair.Sub == 11 && pair.First > kLastIndex) throw RangeFault("inn record index above 10");
  return pair;
}
std::string InnPair::Encode() const { return BodyWriter(MsgInn, Sub).U8(First).U8(Second).Take(); }

InnEntryCleared InnEntryCleared::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string InnEntryCleared::Encode() const { return BodyWriter(MsgInn, 4).U8(Entry).Take(); }

LodgedPartners LodgedPartners::Decode(const BodyReader& body) {
  LodgedPartners list;
  const std::string_view bytes = body.Bytes();
  std::size_t pos = 2;
  while (pos < bytes.size()) {
    Record r;
    r.Entry = static_cast<uint8_t>(bytes[pos]);
    // With pos 2 the name's length byte is at 37. A 5-byte name then fills 38 to 42, the tail 43
    // to 109, and the next record starts at 110.
    const std::size_t nameAt = pos + 1 + kHeadBytes;
    if (r.Entry > kLastEntry || nameAt >= bytes.size()) {
      list.Bad = true;
      break;
    }
    // The cast to unsigned matters where char is signed: a length of 128 or more would otherwise
    // turn into a huge size.
    const std::size_t nameBytes = static_cast<uint8_t>(bytes[nameAt]);
    const std::size_t end = nameAt + 1 + nameBytes + kTailBytes;
    // Nothing is copied until the whole record is known to fit; end equal to the size is a
    // complete last record.
    if (end > bytes.size()) {
      list.Bad = true;
      break;
    }
    r.Head = std::string(bytes.substr(pos + 1, kHeadBytes));
    r.Name = std::string(bytes.substr(nameAt + 1, nameBytes));
    r.Tail = std::string(bytes.substr(nameAt + 1 + nameBytes, kTailBytes));
    list.Records.push_back(std::move(r));
    pos = end;
  }
  return list;
}

// Head and Tail go out without lengths, so they must be exactly 34 and 67 bytes, or Decode would
// misread what follows.
std::string LodgedPartners::Encode() const {
  BodyWriter body(MsgInn, 6);
  for (const Record& r : Records) body.U8(r.Entry).Bytes(r.Head).LenBytes(r.Name).Bytes(r.Tail);
  return body.Take();
}

// An empty choice is still queued, as a body without entries.
void SendInnPartnerList(const InnPartnerList& list) {
  FConnect().QueueDirect(InnPartnerList{list.Sub, FirstTen(list.Entries)}.Encode());
}

void SendInnExchange(const InnExchange& exchange) {
  FConnect().QueueDirect(InnExchange{FirstTen(exchange.Lodge), FirstTen(exchange.TakeBack)}.Encode());
}

void RegisterInnMessages(TFConnect& connect) {
  connect.RegisterSender(MsgInn, 1, InnMessagesSendBare);
  connect.RegisterReceiver(MsgInn, kRestStarts, RevRestStarts);
  RegisterNotice(connect, 13, "在夥伴寄存員裡已經有一位相同的夥伴");
  RegisterNotice(connect, 14, "小木屋中的床上已有相同的夥伴了");
}

}  // namespace net
