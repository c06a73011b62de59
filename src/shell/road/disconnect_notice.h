#pragma once
// The server's disconnect notice (group 0): the reason's line in the exit
// window, the window's buttons, and the way back to the server list.
#include <cstdint>
#include <string>
#include <string_view>

namespace net {
class TFConnect;
}

namespace shell {

enum class DisconnectButtons { CloseOnly, BackAndExit, UpdateAndExit };

struct DisconnectReason {
  int Code = 255;
  std::string_view Text;  // UTF-8 source text
  bool TextShown = true;  // shown to every player, not only to ids 5..16
  DisconnectButtons Buttons = DisconnectButtons::CloseOnly;
};

// The row of a reason code; codes without a row (0, 39, above 75) give the
// default row, code 255.
DisconnectReason LookUpDisconnectReason(uint8_t code);
// The window line (Big5) for the local player's id.
std::string DisconnectLine(const DisconnectReason& reason, uint32_t playerId);

void RegisterDisconnectNotice(net::TFConnect& connect);

}  // namespace shell
