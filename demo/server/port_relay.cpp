/*
 * Relays bytes between a client on a fixed loopback port and a scripted server run in the same
 * process. Each Pump takes a waiting client, carries the client's bytes to the server, steps it,
 * then carries its answers back. Start and End keep client_, upstream_ and server_ in step, so a
 * client_ of -1 means no conversation is running. dropped_ outlives a conversation, because the
 * next script depends on how the last one ended.
 */
#include "port_relay.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <stdexcept>

namespace demo {

namespace {

constexpr int kWriteWaitMs = 1000;
constexpr size_t kChunk = 65536;
// Conversations per port before the relay turns clients away.
constexpr uint32_t kMaxConversations = 100;

int Listen(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside
  address.sin_port = htons(port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int ConnectLocal(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

// Sends the whole block or returns false. The wait is counted over the whole call and progress
// does not reset it: at 10 a turn, the limit of 1000 is reached after 100 turns with a full
// socket.
bool SendAll(int fd, const char* data, size_t size) {
  size_t sent = 0;
  int waited = 0;
  while (sent < size) {
    ssize_t n = ::send(fd, data + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (waited >= kWriteWaitMs) return false;
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, 10);
    waited += 10;
  }
  return true;
}

// A mismatch is told without its bytes: a refused login carries the password
// the person typed.
std::string Told(const std::string& failure) {
  // Only the part before the first colon is kept: "login: got 01 02" becomes "the client's body at
  // login is not the demo's".
  if (failure.find(": got ") == std::string::npos) return failure;
  return "the client's body at " + failure.substr(0, failure.find(':')) + " is not the demo's";
}

}  // namespace

PortRelay::PortRelay(std::string name, uint16_t port, ScriptMaker makeScript, testkit::LoopbackServer::Options options)
    : name_(std::move(name)), makeScript_(std::move(makeScript)), options_(options), port_(port) {
  listener_ = Listen(port);
  if (listener_ < 0) throw std::runtime_error(name_ + ": cannot listen on 127.0.0.1:" + std::to_string(port));
}

PortRelay::~PortRelay() {
  End(nullptr);
  if (listener_ >= 0) ::close(listener_);
}

void PortRelay::Accept() {
  int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  // Tested before End, so a client turned away leaves the running conversation alone.
  if (conversations_ >= kMaxConversations) {
    ::close(fd);
    std::cerr << name_ << ": turned a client away after " << kMaxConversations << " conversations\n";
    return;
  }
  if (client_ >= 0) End("a new client came");
  Start(fd);
}

void PortRelay::Start(int client) {
  // makeScript_ must read dropped_ before the next line clears it.
  server_ = std::make_unique<testkit::LoopbackServer>(makeScript_(dropped_), options_);
  dropped_ = false;
  upstream_ = ConnectLocal(server_->Port());
  if (upstream_ < 0) {
    ::close(client);
    server_.reset();
    std::cerr << name_ << ": could not reach the conversation\n";
    return;
  }
  client_ = client;
  reported_ = false;
  ++conversations_;
  std::cerr << name_ << ": conversation " << conversations_ << " begins\n";
}

// Does nothing without a conversation, so the destructor may call it at any time; a null why ends
// one without a log line.
void PortRelay::End(const char* why) {
  if (client_ < 0) return;
  ::close(client_);
  ::close(upstream_);
  client_ = upstream_ = -1;
  server_.reset();
  if (why) std::cerr << name_ << ": conversation " << conversations_ << " ends: " << why << "\n";
}

// Reads until the socket is empty, which is the only true result. A close, a read error and a
// failed write all give false.
bool PortRelay::Pass(int from, int to) {
  char chunk[kChunk];
  for (;;) {
    ssize_t n = ::recv(from, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      if (!SendAll(to, chunk, static_cast<size_t>(n))) return false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

void PortRelay::Pump() {
  Accept();
  if (client_ < 0) return;
  if (!Pass(client_, upstream_)) return End("the client left");
  // Stepping between the two passes lets an answer leave in the same Pump that brought its
  // request.
  server_->Step();
  if (!Pass(upstream_, client_)) {
    dropped_ = true;
    return End("the script closed the connection");
  }
  // A script that passed keeps its connection open and goes on being pumped; reported_ keeps its
  // end from being logged again.
  if (!server_->Done() || reported_) return;
  reported_ = true;
  if (server_->Passed()) {
    std::cerr << name_ << ": conversation " << conversations_ << " ran to its end\n";
    return;
  }
  for (const std::string& failure : server_->Failures()) std::cerr << name_ << ": " << Told(failure) << "\n";
  End("off the demo's path");
}

}  // namespace demo
