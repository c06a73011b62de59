#pragma once
// The server's reports of the paid storage space (23/136: the item pack's
// and the inn's extra space, the contract's time, the pack's rows) and of a
// stored-value card bought (23/139).
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace shops {

void RevSpaceContract(const net::BodyReader& body);
void RevCardPurchase(const net::BodyReader& body);
void RegisterSpaceContractMessages(net::TFConnect& connect);

}  // namespace shops
