/*
 * Registers the senders of the money requests and codes the piggy bank's body. Each sender fetches
 * its amount or prepared request from the shops service when it runs, so the window's values must
 * be in place before the send is triggered.
 */
#include "net/messages/purse_messages.h"

#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/item_messages.h"
#include "net/messages/money_messages.h"
#include "net/protocol.h"
#include "seams/shops.h"

namespace net {

PiggyRequest PiggyRequest::Decode(const BodyReader& body) { return {body.U8(2), body.U8(3), body.I32(4)}; }
std::string PiggyRequest::Encode() const { return BodyWriter(MsgItem, 133).U8(Op).U8(Utensil).I32(Coins).Take(); }

void RegisterPurseMessages(TFConnect& connect) {
  connect.RegisterSender(MsgItem, 16, [](const SendCall& call) {
    const int32_t amount = base::Service<seams::Shops>().DropMoneyAmount();
    // An amount of 9 queues nothing and one of 10 goes out; the caller gets no sign of the
    // difference from here.
    if (amount >= kLeastGoldDrop) call.Queue(MoneyAmount{MsgItem, 16, amount}.Encode());
  });
  connect.RegisterSender(MsgItem, 109, [](const SendCall& call) {
    call.Queue(MoneyAmount{MsgItem, 109, base::Service<seams::Shops>().ExchangeAmount()}.Encode());
  });
  connect.RegisterSender(MsgItem, 133, [](const SendCall& call) {
    call.Queue(base::Service<seams::Shops>().PiggyRequest().Encode());
  });
  connect.RegisterSender(MsgItem, 140, [](const SendCall& call) {
    QueueTail(call, base::Service<seams::Shops>().PurseRequest());
  });
}

}  // namespace net
