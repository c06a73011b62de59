/*
 * Both directions share one XOR pass, which undoes itself: under 0x6E the byte 0xF4 becomes 0x9A,
 * and a second pass turns 0x9A back into 0xF4.
 */
#include "shell/control_block.h"

#include "platform/clock.h"

namespace shell {

namespace {

std::string Xor(std::string_view data, uint8_t key) {
  if (key == 0) key = kStreamKey;
  std::string out(data);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return out;
}

}  // namespace

TFCtrl::TFCtrl() : LastSendTick(platform::GetClock().TickCount()) {}

std::string TFCtrl::UnscrambleReceived(std::string_view data, uint8_t key) { return Xor(data, key); }

std::string TFCtrl::ScrambleForSend(std::string_view data, uint8_t key) { return Xor(data, key); }

}  // namespace shell
