/*
 * Converts money, shop and bank bodies to and from structs, works out ATM balances and shows the
 * notices for shop results and full purses. Senders encode a struct, or take bytes prepared by a
 * window, and queue the result; received bodies are decoded at fixed offsets from 2 on.
 * RegisterMoneyMessages ties the fixed notices and both shop results to the connection. Amounts
 * are signed on the wire but balances are unsigned, so the ATM functions check the sign before
 * they convert.
 */
#include "net/messages/trade/money_messages.h"

#include <algorithm>
#include <array>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/widgets.h"

namespace net {

namespace {

// Indexed by result minus 1, as is kSaleTexts; ShopResult::Notice checks its range against this
// table alone, so both must keep the same length.
constexpr std::array<const char*, 5> kPurchaseTexts{"抱歉，你的金錢不夠喔！", "抱歉，你的物品欄已經滿了！",
                                                    "抱歉，你買的數量物品欄放不下喔！", "抱歉，交易失敗",
                                                    "身上空間不足"};
constexpr std::array<const char*, 5> kSaleTexts{"抱歉，你的金錢已經滿了！", "抱歉，你的物品欄沒這物品喔！",
                                                "抱歉，你所賣的物品沒有這麼多喔！", "抱歉，交易失敗", "身上空間不足"};

std::string SlotBytes(const std::vector<uint8_t>& slots) { return {slots.begin(), slots.end()}; }

void RegisterNotice(TFConnect& connect, uint8_t group, uint8_t sub, const char* utf8) {
  // The text is converted once, at registration, and the handler keeps the result. The body is not
  // read: group and sub-code alone choose the notice.
  connect.RegisterReceiver(group, sub, [text = base::Big5Text(utf8)](const BodyReader&) {
    base::Service<seams::Notices>().ShowText(text, 2000);
  });
}

// Serves purchases and sales alike, because the decoded sub-code selects the table of texts.
void RevShopResult(const BodyReader& body) {
  if (const std::optional<std::string> text = ShopResult::Decode(body).Notice())
    base::Service<seams::Notices>().ShowText(*text, 2000);
}

}  // namespace

MoneyAmount MoneyAmount::Decode(const BodyReader& body) { return {body.Group(), body.Sub(), body.I32(2)}; }
std::string MoneyAmount::Encode() const { return BodyWriter(Group, Sub).I32(Amount).Take(); }

AtmTransfer AtmTransfer::Decode(const BodyReader& body) { return {body.Sub(), body.I32(2), body.U32(6)}; }
std::string AtmTransfer::Encode() const { return BodyWriter(MsgMoney, Sub).I32(Amount).U32(OtherId).Take(); }

// Works in 64 bits so that neither the sum nor the difference can wrap before it is limited. Every
// Sub other than 9 takes the adding path.
uint32_t AtmTransfer::Applied(uint32_t balance) const {
  if (Sub == 9) {
    const int64_t left = int64_t(balance) - Amount;
    // Taking 250 from a balance of 100 gives -150, which becomes 0.
    return static_cast<uint32_t>(std::clamp<int64_t>(left, 0, UINT32_MAX));
  }
  const int64_t sum = int64_t(balance) + Amount;
  // The fault has to come before the cast, which would turn a small negative sum into a huge
  // balance: 100 with an amount of -250 throws.
  if (sum < 0) throw RangeFault("ATM balance below 0");
  // 399,999,000 plus 5,000 is held at 400,000,000. A balance already above the limit is also
  // brought down to it.
  return static_cast<uint32_t>(std::min<int64_t>(sum, kAtmLimit));
}

uint32_t AtmBalance(const BodyReader& body) {
  const int32_t value = body.I32(2);
  if (value < 0) throw RangeFault("ATM balance below 0");
  return static_cast<uint32_t>(value);
}

AtmTransferRequest AtmTransferRequest::Decode(const BodyReader& body) { return {body.U32(2), body.I32(6)}; }
std::string AtmTransferRequest::Encode() const { return BodyWriter(MsgAtm, 5).U32(ReceiverId).I32(Amount).Take(); }

// No count is written: the slots follow the head directly, and the buyer is the last byte of the
// body.
std::string ShopSale::Encode() const {
  BodyWriter body(MsgNpcShop, 2);
  for (uint8_t slot : Slots) body.U8(slot);
  return body.U8(Buyer).Take();
}

ShopResult ShopResult::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2)}; }
std::string ShopResult::Encode() const { return BodyWriter(MsgNpcShop, Sub).U8(Result).Take(); }

// Results above 5 show nothing rather than an empty notice.
std::optional<std::string> ShopResult::Notice() const {
  // Zero must be excluded too, since Result - 1 would then index outside the table.
  if (Result < 1 || Result > kPurchaseTexts.size()) return std::nullopt;
  return base::Big5Text((Sub == 2 ? kSaleTexts : kPurchaseTexts)[Result - 1]);
}

// Reads 26 bytes from at, the last field being the two at offset 24. The caller makes sure that a
// whole record fits, and Encode must keep the same order and widths.
BankItem BankItem::Decode(const BodyReader& body, std::size_t at) {
  BankItem item;
  item.ItemId = body.U16(at);
  item.A = body.U8(at + 2);
  item.B = body.U8(at + 3);
  item.C = body.U8(at + 4);
  item.D = body.U8(at + 5);
  item.E = body.U16(at + 6);
  item.Time = body.Double(at + 8);
  item.F = body.U8(at + 16);
  item.G = body.U8(at + 17);
  item.H = body.U16(at + 18);
  item.I = body.U32(at + 20);
  item.Look = body.U16(at + 24);
  return item;
}

void BankItem::Encode(BodyWriter& body) const {
  body.U16(ItemId).U8(A).U8(B).U8(C).U8(D).U16(E).Double(Time).U8(F).U8(G).U16(H).U32(I).U16(Look);
}

BankSlotItems BankSlotItems::Decode(const BodyReader& body) {
  BankSlotItems list{body.Sub(), {}};
  // Each record is the slot byte and then the item at at + 1. A 60-byte body gives records at 2
  // and 29; the last 4 bytes are too few for another.
  for (std::size_t at = 2; at + kEntryBytes <= body.Size(); at += kEntryBytes)
    list.Entries.emplace_back(body.U8(at), BankItem::Decode(body, at + 1));
  return list;
}

std::string BankSlotItems::Encode() const {
  BodyWriter body(MsgBankItem, Sub);
  for (const auto& [slot, item] : Entries) {
    body.U8(slot);
    item.Encode(body);
  }
  return body.Take();
}

BankSlotChoice BankSlotChoice::Decode(const BodyReader& body) {
  // Everything after the head is slots, one per byte, so a body with nothing there gives an empty
  // choice.
  const std::string_view rest = body.Rest(2);
  return {body.Sub(), std::vector<uint8_t>(rest.begin(), rest.end())};
}
std::string BankSlotChoice::Encode() const { return BodyWriter(MsgBankItem, Sub).Bytes(SlotBytes(Slots)).Take(); }

void SendMoneyAmount(const MoneyAmount& amount) { FConnect().QueueDirect(amount.Encode()); }
void SendAtmTransferRequest(const AtmTransferRequest& request) { FConnect().QueueDirect(request.Encode()); }
void SendShopPurchase(std::string_view list) { FConnect().QueueDirect(BodyWriter(MsgNpcShop, 1).Bytes(list).Take()); }

void SendShopSale(std::string body) {
  // This body is queued as it is, so it must already hold group and sub-code, unlike the list
  // given to SendShopPurchase.
  if (!body.empty()) FConnect().QueueDirect(std::move(body));
}

void SendBankSlotChoice(const BankSlotChoice& choice) { FConnect().QueueDirect(choice.Encode()); }

void RegisterMoneyMessages(TFConnect& connect) {
  RegisterNotice(connect, MsgMoney, 3, "身上金錢已達上限..");
  RegisterNotice(connect, MsgMoney, 11, "對方已超過ATM的存款額度");
  RegisterNotice(connect, MsgAtm, 3, "錢莊容量不足..");
  connect.RegisterReceiver(MsgNpcShop, 1, RevShopResult);
  connect.RegisterReceiver(MsgNpcShop, 2, RevShopResult);
}

}  // namespace net
