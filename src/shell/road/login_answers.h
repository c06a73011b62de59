#pragma once
// Group 63 from the server: the role list, the account number, and the test
// account's answers.
namespace net {
class TFConnect;
}

namespace shell {

void RegisterLoginAnswers(net::TFConnect& connect);

}  // namespace shell
