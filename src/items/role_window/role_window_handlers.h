#pragma once
// The role window's answers from the server: the express delivery of a
// partner (25/20 its state, 25/22 a refusal, 25/23 an item delivered), and
// the item the server has used (88/10).
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace items {

void RevExpressState(const net::BodyReader& body);
void RevExpressCancel(const net::BodyReader& body);
void RevExpressDone(const net::BodyReader& body);
void RegisterRoleWindowHandlers(net::TFConnect& connect);

}  // namespace items
