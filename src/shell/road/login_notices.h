#pragma once
// Group 1 from the login and relay servers: a human gone offline, the role
// creation's start, refused logins, locked roles and accounts, the login gate
// and the phone lock.
namespace net {
class TFConnect;
}

namespace shell {

void RegisterLoginNotices(net::TFConnect& connect);

}  // namespace shell
