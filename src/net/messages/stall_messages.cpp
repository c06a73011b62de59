/*
 * Builds the bodies the client sends about stalls and decodes the stall-opening one.
 * RegisterStallMessages ties sub-codes to senders that fetch their content from the trade or shop
 * service at the moment of sending, so it must be prepared there before a send is asked for.
 */
#include "net/messages/stall_messages.h"

#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/item_messages.h"
#include "net/protocol.h"
#include "seams/shops.h"
#include "seams/trade.h"

namespace net {

namespace {

seams::Trade& Stalls() { return base::Service<seams::Trade>(); }

}  // namespace

// The name's length moves everything behind it: a 5-byte name puts the style byte at 8 and the
// first goods at 9. A goods record cut at the end is dropped without a fault.
StallOpening StallOpening::Decode(const BodyReader& body) {
  StallOpening stall;
  stall.Sub = body.Sub();
  stall.Name = body.LenText(2);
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

void RegisterStallMessages(TFConnect& connect) {
  for (int sub : {30, 60, 65}) {
    connect.RegisterSender(MsgItem, sub, [](const SendCall& call) {
      StallOpening stall = Stalls().StallOpening(call.Sub());
      // One handler serves three sub-codes, so the call's own sub-code is written over whatever
      // the service left in the record.
      stall.Sub = call.Sub();
      call.Queue(stall.Encode());
    });
  }
  for (int sub : {32, 62, 67}) {
    connect.RegisterSender(MsgItem, sub, [](const SendCall& call) {
      BodyWriter body = call.NewBody();
      body.U32(Stalls().BrowseOwner());
      call.Queue(body);
    });
  }
  // The marked slots, one byte each, as the windows prepared them.
  for (int sub : {34, 35}) {
    connect.RegisterSender(MsgItem, sub,
                           [](const SendCall& call) { QueueTail(call, base::Service<seams::Shops>().WareRequest()); });
  }
  for (int sub : {40, 41}) {
    connect.RegisterSender(MsgItem, sub, [](const SendCall& call) { QueueTail(call, Stalls().SaleRequest()); });
  }
  connect.RegisterSender(MsgItem, 43, [](const SendCall& call) { QueueTail(call, Stalls().SaleNetRequest()); });
}

}  // namespace net
