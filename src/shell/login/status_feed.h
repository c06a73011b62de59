#pragma once
// The status connection: a bare, unscrambled stream of 3-byte load records
// (server number u16 little-endian, status byte) from port 6416 of one server
// of the chosen group. Records fill the process-wide status table; an
// incomplete record waits for the next read.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/network/tcp_client.h"
#include "shell/connection/game_connection.h"

namespace shell {

inline constexpr uint16_t kStatusPort = 6416;
inline constexpr size_t kStatusRecordSize = 3;

class TStatusFeed {
 public:
  // When set, every Open goes there instead (tests, a local server).
  void SetEndpointOverride(std::optional<Endpoint> endpoint) { override_ = std::move(endpoint); }

  // Closes an open socket (then waits 50 ms), empties the carried tail and
  // connects to the address's status port.
  void Open(const std::string& address);
  void Close() { socket_.Close(); }
  bool IsOpen() const { return socket_.GetState() != platform::TcpClient::State::Closed; }

  // Collects the socket's events and runs their handlers.
  void Poll();

  // Socket events (also known as ClientSocket3's).
  void ClientSocket3Read(std::string_view bytes);
  void ClientSocket3Connect() {}
  // Closes the socket; the error is consumed.
  void ClientSocket3Error(int& errorCode);

  const std::string& CarriedTail() const { return tail_; }
  // After every read, so the shown group can refresh its icons.
  std::function<void()> OnRead;

 private:
  platform::TcpClient socket_;  // also known as ClientSocket3
  std::optional<Endpoint> override_;
  std::string tail_;
};

}  // namespace shell
