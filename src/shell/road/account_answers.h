#pragma once
// Group 35 from the server: the answers to the password change and the role
// deletion, the account's points, referrals and the mall bonus.
namespace net {
class TFConnect;
}

namespace shell {

void RegisterAccountAnswers(net::TFConnect& connect);

}  // namespace shell
