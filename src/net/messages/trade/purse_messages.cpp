/*
 * Encodes and decodes the item-group bodies that move gold and silver coins, and queues the ones
 * the player sends. Some bodies change length with their kind byte, so the kind is read before the
 * optional field after it. The purse request is made in two steps: Payload writes the fields
 * without a head, and SendPurseRequest adds group and sub-code 140.
 */
#include "net/messages/trade/purse_messages.h"

#include "net/message_groups.h"
#include "net/messages/trade/money_messages.h"
#include "net/protocol.h"

namespace net {

PiggyRequest PiggyRequest::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.I32(4)}; }
std::string PiggyRequest::Encode() const { return BodyWriter(MsgItem, 133).U8(Op).U8(Utensil).I32(Coins).Take(); }

std::string PurseRequest::Payload() const { return BodyWriter().U8(Op).U8(Store).I32(Coins).Take(); }

ExchangeDone ExchangeDone::Decode(const BodyReader& body) { return {body.I32(2), body.I32(6)}; }
std::string ExchangeDone::Encode() const { return BodyWriter(MsgItem, 201).I32(Gold).I32(Gained).Take(); }

AtmFeeNotice AtmFeeNotice::Decode(const BodyReader& body) {
  AtmFeeNotice notice{body.U8(2), body.U32(3), std::nullopt};
  // Other kinds leave Value empty, which keeps it distinct from a value of 0.
  if (notice.Kind == 3 || notice.Kind == 4) notice.Value = body.I32(7);
  return notice;
}

std::string AtmFeeNotice::Encode() const {
  BodyWriter body(MsgItem, 202);
  body.U8(Kind).U32(PlayerId);
  // Depends on Value being set, not on Kind, so whoever builds a notice of kind 3 or 4 must fill
  // it in.
  if (Value) body.I32(*Value);
  return body.Take();
}

PiggyContent PiggyContent::Decode(const BodyReader& body) { return {body.U8(2), body.I32(3)}; }
std::string PiggyContent::Encode() const { return BodyWriter(MsgItem, 240).U8(Unread).I32(Coins).Take(); }

CardPurchase CardPurchase::Decode(const BodyReader& body) {
  CardPurchase purchase{body.U8(2), 0};
  // For other kinds ItemId stays 0 and Encode leaves it out.
  if (purchase.Kind == 3) purchase.ItemId = body.U16(3);
  return purchase;
}

std::string CardPurchase::Encode() const {
  BodyWriter body(MsgItem, 139);
  body.U8(Kind);
  if (Kind == 3) body.U16(ItemId);
  return body.Take();
}

void SendDropMoney(int32_t amount) {
  // 9 sends nothing and 10 is sent; zero and negative amounts stop here as well.
  if (amount >= kLeastGoldDrop) FConnect().QueueDirect(MoneyAmount{MsgItem, 16, amount}.Encode());
}

void SendPiggyRequest(const PiggyRequest& request) { FConnect().QueueDirect(request.Encode()); }

void SendPurseRequest(std::string_view prepared) {
  FConnect().QueueDirect(BodyWriter(MsgItem, 140).Bytes(prepared).Take());
}

}  // namespace net
