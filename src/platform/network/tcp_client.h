#pragma once
// A non-blocking TCP client driven from the main thread. Nothing here blocks:
// numeric addresses connect at once, host names are resolved on a helper
// thread, and the main thread collects every outcome (connected, failed, data,
// closed by the peer, error) by polling once a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TcpEventKind : uint8_t { Connected, ConnectFailed, Data, Closed, Error };

struct TcpEvent {
  TcpEventKind Kind = TcpEventKind::Data;
  std::string Data;   // Data: the bytes read since the last poll
  int ErrorCode = 0;  // ConnectFailed, Error: errno, or a getaddrinfo code for a failed look-up
};

class TcpClient {
 public:
  enum class State : uint8_t { Closed, Resolving, Connecting, Connected };

  TcpClient();
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Starts connecting to host:port (IPv4 or IPv6), closing any socket first.
  // The outcome comes from Poll as Connected or ConnectFailed.
  void Open(const std::string& host, uint16_t port);
  // Offers bytes to the socket and answers how many it took: 0 when it is not
  // connected or would block, -1 on a socket error (Poll then reports Error).
  int64_t Send(std::string_view bytes);
  // Closes at once; reports nothing.
  void Close();
  // Advances a pending connect and reads what arrived, at most `readLimit`
  // bytes (a caller that is backed up reads less and lets the peer wait);
  // answers the events in the order they happened.
  std::vector<TcpEvent> Poll(size_t readLimit = kMaxReadPerPoll);

  State GetState() const { return state_; }
  bool IsConnected() const { return state_ == State::Connected; }
  // Numeric addresses of the two ends; empty when not known.
  std::string PeerAddress() const;
  std::string LocalAddress() const;

  static constexpr size_t kMaxReadPerPoll = 1u << 20;

 private:
  struct Lookup;

  void StartResolve(const std::string& host, uint16_t port);
  void TryNextAddress(std::vector<TcpEvent>& events);
  void AdvanceConnect(std::vector<TcpEvent>& events);
  void ReadAvailable(std::vector<TcpEvent>& events, size_t limit);
  void Fail(std::vector<TcpEvent>& events, TcpEventKind kind, int error);
  void CloseSocket();

  State state_ = State::Closed;
  int fd_ = -1;
  std::shared_ptr<Lookup> lookup_;
  std::vector<std::string> addresses_;  // sockaddr bytes still to try, in order
  int lastError_ = 0;
  int pendingError_ = 0;  // a send error waiting to be reported by Poll
};

// The dotted text of an IPv4 address of this host (the last one its name
// resolves to), or empty when the name does not resolve. May wait on the
// resolver; call it only where a short wait is acceptable.
std::string LocalHostAddress();

}  // namespace platform
