#pragma once
// The items the server puts on the local player's partners: 23/24 (a main
// item) and 23/207 (an extra item), worn by the follower of the record's row.
namespace net {
class TFConnect;
}

namespace player {

void RegisterPartnerEquipMessages(net::TFConnect& connect);

}  // namespace player
