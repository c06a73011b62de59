/*
 * Turns the bytes of a plain TCP stream into entries of the status table. Open starts a
 * connection, Poll passes the socket's events to the handlers, and the read handler stores the
 * complete records and then calls OnRead. The owner has to keep calling Poll for this to happen.
 */
#include "shell/login/status_feed.h"

#include "platform/system/clock.h"
#include "shell/login/server_list.h"

namespace shell {

void TStatusFeed::Open(const std::string& address) {
  if (IsOpen()) {
    socket_.Close();
    platform::GetClock().Sleep(50);
  }
  // Bytes left from the former connection would shift every record of the new one.
  tail_.clear();
  if (override_)
    socket_.Open(override_->Host, override_->Port);
  else
    socket_.Open(address, kStatusPort);
}

void TStatusFeed::Poll() {
  if (!IsOpen()) return;
  for (platform::TcpEvent& event : socket_.Poll()) {
    switch (event.Kind) {
      case platform::TcpEventKind::Connected:
        ClientSocket3Connect();
        break;
      case platform::TcpEventKind::Data:
        ClientSocket3Read(event.Data);
        break;
      case platform::TcpEventKind::ConnectFailed:
      case platform::TcpEventKind::Error:
        ClientSocket3Error(event.ErrorCode);
        break;
      case platform::TcpEventKind::Closed:
        // The status socket has no disconnect event; a closed peer just stops.
        socket_.Close();
        break;
    }
  }
}

void TStatusFeed::ClientSocket3Read(std::string_view bytes) {
  std::string data = tail_;
  data.append(bytes);
  size_t at = 0;
  // A tail of 1 byte and 6 new bytes give two records and a new tail of 1. The bytes 0x2C 0x01
  // 0x02 mean server 300 with status 2.
  for (; data.size() - at >= kStatusRecordSize; at += kStatusRecordSize) {
    const uint32_t number = static_cast<uint8_t>(data[at]) | static_cast<uint32_t>(static_cast<uint8_t>(data[at + 1]))
                                                                 << 8;
    StoreServerStatus(number, static_cast<uint8_t>(data[at + 2]));
  }
  tail_ = data.substr(at);
  if (OnRead) OnRead();
}

void TStatusFeed::ClientSocket3Error(int& errorCode) {
  socket_.Close();
  errorCode = 0;
}

}  // namespace shell
