#pragma once
// 67/5: the skills the player has forgotten, named from the skill table in
// one notice.
namespace net {
class TFConnect;
}

namespace fight {

void RegisterForgottenSkills(net::TFConnect& connect);

}  // namespace fight
