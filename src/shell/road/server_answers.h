#pragma once
// The servers' own answers: the server-load records (group 54) for the
// server list, and the cross-server move's result (46/1), a notice only.
namespace net {
class TFConnect;
}

namespace shell {

void RegisterServerAnswers(net::TFConnect& connect);

}  // namespace shell
