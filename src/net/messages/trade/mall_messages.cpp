/*
 * Translates the trade bodies of the mall, calculator, point store and egg groups between structs
 * and bytes, queues the outgoing ones and picks the notice for a refusal. Field offsets in the
 * decoders count from the start of the body, so fields normally begin at 2, after group and
 * sub-code. Each Encode must write its fields in the order its Decode reads them.
 * RegisterMallMessages connects the simple senders and the egg notices to the connection.
 */
#include "net/messages/trade/mall_messages.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "net/messages/notice_lines.h"
#include "net/protocol.h"
#include "seams/shell.h"

namespace net {

MallCart MallCart::Decode(const BodyReader& body) {
  MallCart cart{body.Sub(), body.U8(2), {}};
  // The body's length ends this loop, not the count byte: a 13-byte body gives records at 3 and 8,
  // and a tail shorter than 5 bytes is left out.
  for (std::size_t pos = 3; pos + 5 <= body.Size(); pos += 5)
    cart.Entries.push_back({body.U16(pos), body.U8(pos + 2), body.U8(pos + 3), body.U8(pos + 4)});
  return cart;
}

std::string MallCart::Encode() const {
  BodyWriter body(MsgMall, Sub);
  body.U8(Count);
  // Count has already been written as it stands, so it must equal the number of entries that pass
  // this test; SendMallCart ensures that by filtering first.
  for (const Entry& entry : Entries)
    if (entry.Quantity != 0) body.U16(entry.ItemId).U8(entry.First).U8(entry.Quantity).U8(entry.Second);
  return body.Take();
}

MallGift MallGift::Decode(const BodyReader& body) {
  // Offsets 6 and 10 are skipped because Encode puts its constant 1 bytes there.
  return {body.Sub(), body.U32(2), body.U16(7), body.U8(9), body.U8(11)};
}

std::string MallGift::Encode() const {
  return BodyWriter(MsgMall, Sub).U32(Receiver).U8(1).U16(ItemId).U8(First).U8(1).U8(Second).Take();
}

std::string ComputerRequest::Encode() const {
  // With no sub byte the first double starts at offset 1, the second at 9 and the operator at 17,
  // as ComputerRequest::Decode expects.
  return BodyWriter(MsgComputer).Double(Accumulator).Double(Operand).U32(Operator).Take();
}

EightTwelveCart EightTwelveCart::Decode(const BodyReader& body) {
  EightTwelveCart cart;
  const std::size_t count = body.U8(2);
  // Pairs start after the count byte: pair 0 is at 3 and 4, pair 2 at 7 and 8.
  for (std::size_t i = 0; i < count; ++i) cart.Pairs.emplace_back(body.U8(3 + 2 * i), body.U8(4 + 2 * i));
  return cart;
}

std::string EightTwelveCart::Encode() const {
  BodyWriter body(MsgEightTwelve, 1);
  body.U8(static_cast<uint32_t>(Pairs.size()));
  for (const auto& [row, quantity] : Pairs) body.U8(row).U8(quantity);
  return body.Take();
}

std::optional<TimedNotice> EightTwelveNotice(uint8_t sub) {
  switch (sub) {
    case 2:
      return TimedNotice{"擁有點數不足，無法交易", 1500};
    case 7:
      return TimedNotice{"擁有點數不足", 1500};
    case 8:
      return TimedNotice{"伺服器忙碌中", 1500};
    default:
      return std::nullopt;
  }
}

std::optional<TimedNotice> EggNotice(uint8_t sub) {
  static constexpr std::string_view kTexts[] = {
      "身上夥伴欄位不足，無法開啟夥伴蛋",     "身上已有相同的夥伴", "帳棚已有相同夥伴", "夥伴寄存員已有相同夥伴",
      "身上夥伴欄位不足，無法使用夥伴兌換卷",
  };
  // Sub-codes start at 1 and the table at 0, so 0 must be turned away before the subtraction
  // below; sub 5 takes the last text, index 4.
  if (sub < 1 || sub > std::size(kTexts)) return std::nullopt;
  return TimedNotice{kTexts[sub - 1], 1500};
}

ObtainedList ObtainedList::Decode(const BodyReader& body) {
  ObtainedList list;
  const std::size_t n = body.Size() > 2 ? body.U8(2) : 0;
  // Three limits apply together: the count byte, kMost, and the bytes present. A count of 10 in an
  // 11-byte body yields two entries, at 3 and 7.
  for (std::size_t i = 0, at = 3; i < n && i < kMost && at + 4 <= body.Size(); ++i, at += 4)
    list.Entries.push_back({body.U8(at), body.U16(at + 1), body.U8(at + 3)});
  return list;
}

std::string ObtainedList::Encode() const {
  BodyWriter body(MsgEightTwelve, 21);
  body.U8(static_cast<uint32_t>(Entries.size()));
  for (const Entry& e : Entries) body.U8(e.Place).U16(e.ItemId).U8(e.Count);
  return body.Take();
}

std::string ObtainedEntry::Encode() const {
  // The place comes last here, whereas the records of ObtainedList begin with it.
  return BodyWriter(MsgEightTwelve, Sub).U16(ItemId).U8(Count).U8(Place).Take();
}

void SendMallCart(uint8_t sub, std::vector<MallCart::Entry> entries) {
  // Must run before the cart is built, since the count byte is taken from the size of what
  // remains.
  std::erase_if(entries, [](const MallCart::Entry& entry) { return entry.Quantity == 0; });
  if (entries.empty()) return;
  // Braced initializers are evaluated left to right, so the size is read before the vector is
  // moved from; Entries must stay after Count in MallCart.
  MallCart cart{sub, static_cast<uint8_t>(entries.size()), std::move(entries)};
  FConnect().QueueDirect(cart.Encode());
}

void SendMallByte(uint8_t sub, uint8_t value) { FConnect().QueueDirect(MallByte{MsgMall, sub, value}.Encode()); }
void SendMallGift(const MallGift& gift) { FConnect().QueueDirect(gift.Encode()); }
void SendMallItem(uint16_t itemId) { FConnect().QueueDirect(MallItem{MsgMall, 10, itemId}.Encode()); }
void SendComputerRequest(const ComputerRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendEightTwelveCart(const EightTwelveCart& cart) { FConnect().QueueDirect(cart.Encode()); }

void SendObtainedRequest(std::string_view request) {
  FConnect().QueueDirect(ShopBody{MsgEightTwelve, 21, std::string(request)}.Encode());
}

void RegisterMallMessages(TFConnect& connect) {
  connect.RegisterSender(MsgMall, 4, [](const SendCall& call) {
    call.Queue(MallByte{MsgMall, 4, static_cast<uint8_t>(call.Extra())}.Encode());
  });
  for (int sub : {2, 3})
    connect.RegisterSender(MsgEightTwelve, sub, [](const SendCall& call) {
      // The sub-code comes from the call, which lets one lambda without captures serve both
      // registrations.
      call.Queue(ShopSignal{MsgEightTwelve, call.Sub()}.Encode());
    });
  for (int sub = 1; sub <= 5; ++sub)
    connect.RegisterReceiver(MsgEgg, sub, [](const BodyReader& body) { ShowNotice(EggNotice(body.Sub())); });
}

}  // namespace net
