#pragma once
// The persons' received messages: emotions over a person (32/1, 11/6) and the
// pose of an event NPC (22/9).
namespace net {
class TFConnect;
}

namespace actors {

void RegisterPersonMessages(net::TFConnect& connect);

}  // namespace actors
