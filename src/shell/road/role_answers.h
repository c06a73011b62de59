#pragma once
// The role creation's name answer (9/3) and the profiles of other players
// (10/1 to 10/3).
namespace net {
class TFConnect;
}

namespace shell {

void RegisterRoleAnswers(net::TFConnect& connect);

}  // namespace shell
