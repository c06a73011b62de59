/*
 * Runs one TCP connection as a state machine that moves forward only when Poll is called. Open
 * either fills addresses_ from a numeric host or hands the name to a detached thread, whose result
 * Poll picks up through the shared Lookup. Addresses are then tried one at a time until a socket
 * connects, after which Poll reads and Send writes. Failures found while polling go through Fail,
 * which closes the client before it queues the event; a Send error is parked in pendingError_
 * until the next Poll.
 */
#include "platform/network/tcp_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

// Shared with the resolver thread, which may outlive the client (a look-up
// cannot be cancelled); the client only ever reads it under the mutex.
struct TcpClient::Lookup {
  std::mutex Mutex;
  bool Done = false;
  int Error = 0;
  std::vector<std::string> Addresses;
};

namespace {

// Each entry is the raw bytes of one sockaddr, so IPv4 and IPv6 addresses share a list and the
// string's size later serves as the address length for connect.
std::vector<std::string> Resolve(const std::string& host, uint16_t port, int flags, int& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* list = nullptr;
  std::string service = std::to_string(port);
  error = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
  std::vector<std::string> out;
  if (error != 0) return out;
  for (addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
    out.emplace_back(reinterpret_cast<const char*>(a->ai_addr), a->ai_addrlen);
  }
  ::freeaddrinfo(list);
  // A look-up can succeed yet yield no usable family. Setting a code here keeps the rule that an
  // empty list comes with a non-zero error, which Poll passes on in ConnectFailed.
  if (out.empty()) error = EAI_NONAME;
  return out;
}

std::string NumericText(const sockaddr_storage& address, socklen_t length) {
  char host[NI_MAXHOST];
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, nullptr, 0,
                    NI_NUMERICHOST) != 0) {
    return {};
  }
  std::string text = host;
  // An IPv4 peer seen through an IPv6 socket reads as its dotted form.
  if (text.rfind("::ffff:", 0) == 0 && text.find('.') != std::string::npos) text.erase(0, 7);
  return text;
}

// Reading SO_ERROR also clears it on the socket, so the value must be kept from this one call.
int SocketError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

}  // namespace

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() { Close(); }

void TcpClient::Open(const std::string& host, uint16_t port) {
  Close();
  lastError_ = 0;
  int error = 0;
  // AI_NUMERICHOST makes getaddrinfo reject a name without asking a name server, so this call does
  // not wait on the network. An empty result is therefore taken as a host name to resolve.
  addresses_ = Resolve(host, port, AI_NUMERICHOST, error);
  if (!addresses_.empty()) {
    state_ = State::Connecting;  // the first Poll starts the connect
    return;
  }
  StartResolve(host, port);
}

void TcpClient::StartResolve(const std::string& host, uint16_t port) {
  // Each look-up gets its own object. A thread left over from an earlier Open writes into the old
  // one and cannot mix its addresses into the new attempt.
  lookup_ = std::make_shared<Lookup>();
  state_ = State::Resolving;
  // The thread holds copies of the pointer, host and port and never captures this, because Close
  // or the destructor may run while it is still resolving.
  std::thread([lookup = lookup_, host, port] {
    int error = 0;
    auto addresses = Resolve(host, port, AI_ADDRCONFIG, error);
    std::lock_guard lock(lookup->Mutex);
    lookup->Addresses = std::move(addresses);
    lookup->Error = error;
    lookup->Done = true;
  }).detach();
}

void TcpClient::Close() {
  CloseSocket();
  lookup_.reset();
  addresses_.clear();
  pendingError_ = 0;
  state_ = State::Closed;
}

void TcpClient::CloseSocket() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void TcpClient::Fail(std::vector<TcpEvent>& events, TcpEventKind kind, int error) {
  // Close comes first, so the state is already Closed when the caller sees the event. It also
  // zeroes pendingError_, which is why the code arrives here by value.
  Close();
  TcpEvent event;
  event.Kind = kind;
  event.ErrorCode = error;
  events.push_back(std::move(event));
}

// Starts a connect to the next address; an address that fails at once is
// skipped. Reports ConnectFailed when none is left.
void TcpClient::TryNextAddress(std::vector<TcpEvent>& events) {
  CloseSocket();
  while (!addresses_.empty()) {
    std::string address = std::move(addresses_.front());
    // Taken off the list before it is tried, so each failure leads to the next address and the
    // loop must end.
    addresses_.erase(addresses_.begin());
    auto* sa = reinterpret_cast<const sockaddr*>(address.data());
    fd_ = ::socket(sa->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
      lastError_ = errno;
      continue;
    }
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // frames are paced already
    // A non-blocking connect normally answers EINPROGRESS. Immediate success takes the same path,
    // and AdvanceConnect confirms both by polling the socket.
    if (::connect(fd_, sa, static_cast<socklen_t>(address.size())) == 0 || errno == EINPROGRESS) {
      state_ = State::Connecting;
      return;
    }
    lastError_ = errno;
    CloseSocket();
  }
  Fail(events, TcpEventKind::ConnectFailed, lastError_ ? lastError_ : ECONNREFUSED);
}

void TcpClient::AdvanceConnect(std::vector<TcpEvent>& events) {
  // No socket exists yet on the first pass after Open or a finished look-up. If there is still
  // none after the call, Fail has already queued ConnectFailed.
  if (fd_ < 0) {
    TryNextAddress(events);
    if (fd_ < 0) return;
  }
  pollfd p{fd_, POLLOUT, 0};
  if (::poll(&p, 1, 0) <= 0) return;  // still in progress
  // A socket turns writable when its connect fails as well as when it succeeds; only the socket's
  // error tells the two apart.
  int error = SocketError(fd_);
  if (error != 0) {
    lastError_ = error;
    TryNextAddress(events);
    return;
  }
  state_ = State::Connected;
  addresses_.clear();
  events.push_back(TcpEvent{TcpEventKind::Connected, {}, 0});
}

void TcpClient::ReadAvailable(std::vector<TcpEvent>& events, size_t limit) {
  std::string data;
  char chunk[65536];
  bool closed = false;
  int error = 0;
  limit = std::min(limit, kMaxReadPerPoll);
  while (data.size() < limit) {
    // With a limit of 100000, the first call asks for 65536 bytes and, if it gets them all, the
    // second asks for 34464. A limit of 0 skips the loop, so a close by the peer is not noticed in
    // that poll either.
    size_t want = std::min(sizeof chunk, limit - data.size());
    ssize_t n = ::recv(fd_, chunk, want, MSG_DONTWAIT);
    if (n > 0) {
      data.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) {
      closed = true;
    } else if (errno == EINTR) {
      continue;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
      error = errno;
    }
    break;
  }
  // Queued ahead of Closed or Error, so the caller receives the last bytes before it learns that
  // the connection ended.
  if (!data.empty()) events.push_back(TcpEvent{TcpEventKind::Data, std::move(data), 0});
  if (error != 0) {
    Fail(events, TcpEventKind::Error, error);
  } else if (closed) {
    Fail(events, TcpEventKind::Closed, 0);
  }
}

std::vector<TcpEvent> TcpClient::Poll(size_t readLimit) {
  std::vector<TcpEvent> events;
  if (state_ == State::Resolving) {
    std::shared_ptr<Lookup> lookup = lookup_;  // outlives the lock below
    std::unique_lock lock(lookup->Mutex);
    if (!lookup->Done) return events;
    addresses_ = std::move(lookup->Addresses);
    int error = lookup->Error;
    lock.unlock();
    lookup_.reset();
    if (addresses_.empty()) {
      Fail(events, TcpEventKind::ConnectFailed, error);
      return events;
    }
    state_ = State::Connecting;
  }
  if (state_ == State::Connecting) AdvanceConnect(events);
  // Tested separately rather than as an else, so a connect that completes in this poll can also
  // deliver its first data, right after the Connected event.
  if (state_ == State::Connected) {
    if (pendingError_ != 0) {
      Fail(events, TcpEventKind::Error, pendingError_);
    } else {
      ReadAvailable(events, readLimit);
    }
  }
  return events;
}

int64_t TcpClient::Send(std::string_view bytes) {
  if (state_ != State::Connected || pendingError_ != 0 || bytes.empty()) return 0;
  for (;;) {
    // The count may be smaller than the bytes offered, and the caller must offer the rest again.
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a SIGPIPE that would
    // end the process.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    // The socket stays open here; further sends answer 0 until Poll reports the error and closes
    // it.
    pendingError_ = errno;
    return -1;
  }
}

std::string TcpClient::PeerAddress() const {
  if (fd_ < 0 || state_ != State::Connected) return {};
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return NumericText(address, length);
}

std::string TcpClient::LocalAddress() const {
  if (fd_ < 0 || state_ != State::Connected) return {};
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  return NumericText(address, length);
}

std::string LocalHostAddress() {
  char name[65] = {};
  // One byte less than the buffer is offered, so the zeroed last byte still ends a name that was
  // cut off.
  if (::gethostname(name, 64) != 0) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &list) != 0) return {};
  std::string last;
  for (addrinfo* a = list; a; a = a->ai_next) {
    char text[INET_ADDRSTRLEN];
    auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) last = text;
  }
  ::freeaddrinfo(list);
  return last;
}

}  // namespace platform
