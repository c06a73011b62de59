#pragma once
// The handlers of the partner service windows made by the window set-up.

namespace net {
class TFConnect;
}

namespace player {

// The handlers of the partner course, revival and rebirth windows.
void RegisterPartnerServiceMessages(net::TFConnect& connect);

}  // namespace player
