/*
 * Turns a stall opening into a body and back, and queues the requests of the stall, sale and
 * warehouse windows. The senders that take a sub-code check it against their own short list and
 * silently send nothing for another one.
 */
#include "net/messages/trade/stall_messages.h"

#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"

namespace net {

StallOpening StallOpening::Decode(const BodyReader& body) {
  StallOpening stall;
  stall.Sub = body.Sub();
  stall.Name = body.LenText(2);
  // The name's size moves all that follows: a 4-byte name puts this byte at 7 and the goods at 8,
  // so a 20-byte body yields records at 8 and 13.
  const std::size_t style = 3 + stall.Name.size();
  stall.StyleOrCount = body.U8(style);
  for (std::size_t at = style + 1; at + kGoodsBytes <= body.Size(); at += kGoodsBytes)
    stall.Offered.push_back({body.U8(at), body.U32(at + 1)});
  return stall;
}

std::string StallOpening::Encode() const {
  BodyWriter body(MsgItem, Sub);
  body.LenText(Name).U8(StyleOrCount);
  for (const Goods& goods : Offered) body.U8(goods.Slot).U32(goods.Price);
  return body.Take();
}

void SendStallOpening(const StallOpening& stall) {
  if (stall.Sub == 30 || stall.Sub == 60 || stall.Sub == 65) FConnect().QueueDirect(stall.Encode());
}

void SendStallBrowse(uint8_t sub, uint32_t ownerId) {
  if (sub == 32 || sub == 62 || sub == 67) FConnect().QueueDirect(BodyWriter(MsgItem, sub).U32(ownerId).Take());
}

void SendWareRequest(uint8_t sub, std::string_view marked) {
  if (sub == 34 || sub == 35) QueueItemTail(sub, marked);
}

void SendSaleRequest(uint8_t sub, std::string_view marked) {
  if (sub == 40 || sub == 41) QueueItemTail(sub, marked);
}

void SendSaleNetRequest(std::string_view prepared) { QueueItemTail(43, prepared); }

}  // namespace net
