#pragma once
// The client's control block: where the player is (with a role, in the world,
// disconnected) and the state of the game connection below the message bodies.
// It carries the protocol's control fields, so the message handlers and the
// connection share one receive hold.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/services.h"

namespace shell {

// The built-in stream key of the game connection; the server uses the same.
constexpr uint8_t kStreamKey = 0x6E;

class TFCtrl : public net::ControlFields {
 public:
  // Stamps LastSendTick with the current tick, so the first frame can go out
  // one send interval later.
  TFCtrl();

  uint8_t Disconnected = 0;
  // Received bytes, already unscrambled, not yet cut into frames.
  std::string RecvBuffer;
  // Tick of the last send attempt.
  uint32_t LastSendTick = 0;

  // Both answer `data` with every byte XORed with `key`; a key of 0 means the
  // built-in stream key. One operation, named for each direction.
  static std::string UnscrambleReceived(std::string_view data, uint8_t key);
  static std::string ScrambleForSend(std::string_view data, uint8_t key);
};

}  // namespace shell
