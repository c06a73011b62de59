/*
 * Runs a TcpClient against a real blocking listener on the loopback interface, with both ends
 * driven from one thread. A test opens the client and polls until it reports Connected before the
 * listener accepts, so the blocking accept finds a finished connection waiting in the backlog.
 * Bytes then go either way, and the checks look at the events Poll returns, the client's state and
 * the count Send gives back. The listener's accepted socket is what Write, Read and ClosePeer act
 * on, so Accept has to come before them.
 */
#include "platform/network/tcp_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// A plain blocking listener on the loopback address of one family.
class Listener {
 public:
  // The port stays zero in the cleared address, so the kernel picks a free one and parallel runs
  // do not collide. A failure is kept in ok_ rather than asserted, which lets a test skip a family
  // the machine lacks.
  explicit Listener(int family = AF_INET) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage address{};
    socklen_t length;
    if (family == AF_INET) {
      auto* in = reinterpret_cast<sockaddr_in*>(&address);
      in->sin_family = AF_INET;
      in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      length = sizeof(sockaddr_in);
    } else {
      auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
      in6->sin6_family = AF_INET6;
      in6->sin6_addr = in6addr_loopback;
      length = sizeof(sockaddr_in6);
    }
    // The chain stops at the first failing call. The final getsockname writes the chosen port back
    // into address; after a failure the port there is still zero.
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd_, 2) == 0 &&
          ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    port_ = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                                    : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  }
  ~Listener() {
    if (peer_ >= 0) ::close(peer_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ok() const { return ok_; }
  uint16_t Port() const { return port_; }
  // Blocks until a connection is pending, and gives -1 on failure.
  int Accept() { return peer_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); }
  // MSG_NOSIGNAL turns a send to a closed peer into an error the assertion can report; otherwise
  // SIGPIPE would end the whole test program.
  void Write(const std::string& bytes) {
    ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // TCP may bring the bytes in pieces, so this loops until `want` of them are in and never takes
  // more. A close or an error ends it early with a short string, which the caller's comparison
  // then shows.
  std::string Read(size_t want) {
    std::string out;
    char chunk[4096];
    while (out.size() < want) {
      ssize_t n = ::recv(peer_, chunk, std::min(sizeof chunk, want - out.size()), 0);
      if (n <= 0) break;
      out.append(chunk, static_cast<size_t>(n));
    }
    return out;
  }
  void ClosePeer(bool reset) {
    if (reset) {
      linger hard{1, 0};  // a reset instead of an orderly close
      ::setsockopt(peer_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    ::close(peer_);
    // Keeps the destructor from closing the same descriptor number a second time.
    peer_ = -1;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  uint16_t port_ = 0;
  bool ok_ = false;
};

// Polls until an event of `kind` arrives (bounded in real time); answers all
// events seen, the wanted one last.
std::vector<TcpEvent> PollFor(TcpClient& client, TcpEventKind kind, size_t readLimit = TcpClient::kMaxReadPerPoll) {
  std::vector<TcpEvent> seen;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // Events behind the wanted one in the same batch are not returned.
    for (TcpEvent& event : client.Poll(readLimit)) {
      bool wanted = event.Kind == kind;
      seen.push_back(std::move(event));
      if (wanted) return seen;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // This failure does not stop the test: the caller goes on with whatever was seen, possibly
  // nothing.
  ADD_FAILURE() << "no event of kind " << static_cast<int>(kind);
  return seen;
}

// The stream may be cut into Data events at any point, so tests compare the joined bytes rather
// than single events.
std::string Joined(const std::vector<TcpEvent>& events) {
  std::string data;
  for (const TcpEvent& event : events) {
    if (event.Kind == TcpEventKind::Data) data += event.Data;
  }
  return data;
}

TEST(TcpClient, ConnectsExchangesBytesAndSeesThePeerClose) {
  Listener server;
  ASSERT_TRUE(server.Ok());
  TcpClient client;
  EXPECT_EQ(client.Send("early"), 0);  // nothing to send on yet
  client.Open("127.0.0.1", server.Port());
  PollFor(client, TcpEventKind::Connected);
  ASSERT_TRUE(client.IsConnected());
  ASSERT_GE(server.Accept(), 0);
  EXPECT_EQ(client.PeerAddress(), "127.0.0.1");
  EXPECT_EQ(client.LocalAddress(), "127.0.0.1");

  // The explicit length is needed because the first byte is zero, which would otherwise end the
  // string at once.
  std::string binary("\x00\xF4\x44\xFF", 4);
  EXPECT_EQ(client.Send(binary), 4);
  EXPECT_EQ(server.Read(4), binary);

  server.Write(binary + "tail");
  server.ClosePeer(false);
  auto events = PollFor(client, TcpEventKind::Closed);
  EXPECT_EQ(Joined(events), binary + "tail");  // the data comes before the close
  EXPECT_EQ(client.GetState(), TcpClient::State::Closed);
  EXPECT_TRUE(client.Poll().empty());
}

TEST(TcpClient, ConnectsOverIpv6AndByName) {
  struct Case {
    int Family;
    const char* Host;
  };
  for (Case c : {Case{AF_INET, "localhost"}, Case{AF_INET6, "::1"}}) {
    SCOPED_TRACE(c.Host);
    Listener server(c.Family);
    // A skip leaves the whole test, not just this pass; the IPv4 case stands first so that it has
    // run by the time IPv6 turns out to be absent.
    if (!server.Ok()) GTEST_SKIP() << "no loopback for this family";
    TcpClient client;
    client.Open(c.Host, server.Port());
    auto events = PollFor(client, TcpEventKind::Connected);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().Kind, TcpEventKind::Connected);
  }
}

TEST(TcpClient, RefusedConnectIsReportedOnce) {
  // Declared outside the block so that the number outlives the listener, whose destructor closes
  // the socket.
  uint16_t port;
  {
    Listener closedAgain;  // a port that was free a moment ago and has no listener now
    port = closedAgain.Port();
  }
  TcpClient client;
  client.Open("127.0.0.1", port);
  auto events = PollFor(client, TcpEventKind::ConnectFailed);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].ErrorCode, ECONNREFUSED);
  EXPECT_EQ(client.GetState(), TcpClient::State::Closed);
  EXPECT_TRUE(client.Poll().empty());
}

TEST(TcpClient, ResetByThePeerIsAnError) {
  Listener server;
  ASSERT_TRUE(server.Ok());
  TcpClient client;
  client.Open("127.0.0.1", server.Port());
  PollFor(client, TcpEventKind::Connected);
  ASSERT_GE(server.Accept(), 0);
  server.ClosePeer(true);
  auto events = PollFor(client, TcpEventKind::Error);
  EXPECT_EQ(events.back().ErrorCode, ECONNRESET);
  EXPECT_EQ(client.Send("x"), 0);
  EXPECT_EQ(client.GetState(), TcpClient::State::Closed);
}

TEST(TcpClient, ReadLimitLeavesTheRestForLaterPolls) {
  Listener server;
  ASSERT_TRUE(server.Ok());
  TcpClient client;
  client.Open("127.0.0.1", server.Port());
  PollFor(client, TcpEventKind::Connected);
  ASSERT_GE(server.Accept(), 0);
  server.Write("abcdefgh");
  // With a limit of 3 the first poll hands over "abc" of the eight bytes; the other five wait in
  // the socket until a later poll has room.
  auto first = PollFor(client, TcpEventKind::Data, 3);
  EXPECT_EQ(first.back().Data, "abc");
  EXPECT_TRUE(client.Poll(0).empty());  // a caller that is full reads nothing
  EXPECT_EQ(Joined(PollFor(client, TcpEventKind::Data, 100)), "defgh");
}

TEST(TcpClient, SendReportsHowMuchTheSocketTook) {
  Listener server;
  ASSERT_TRUE(server.Ok());
  TcpClient client;
  client.Open("127.0.0.1", server.Port());
  PollFor(client, TcpEventKind::Connected);
  ASSERT_GE(server.Accept(), 0);
  // The server reads nothing, so the socket fills: a send takes part of the
  // block, then nothing at all.
  std::string block(1 << 20, 'x');
  int64_t taken = 0;
  bool partial = false;
  // Up to 256 blocks of 1 MiB are offered, so the loop ends even if the socket never fills.
  for (int i = 0; i < 256 && !partial; ++i) {
    taken = client.Send(block);
    partial = taken < static_cast<int64_t>(block.size());
  }
  ASSERT_TRUE(partial);
  EXPECT_GE(taken, 0);
  // After a partial send the kernel may still move bytes to the receiving side and free a little
  // room, so a few more tries are allowed before a send must take nothing.
  for (int i = 0; i < 8 && taken > 0; ++i) taken = client.Send(block);
  EXPECT_EQ(taken, 0);
  // A full socket is not an error: zero bytes taken leaves the connection up.
  EXPECT_TRUE(client.IsConnected());
}

TEST(TcpClient, OpenAgainAndCloseStartOver) {
  Listener first, second;
  ASSERT_TRUE(first.Ok() && second.Ok());
  TcpClient client;
  client.Open("127.0.0.1", first.Port());
  PollFor(client, TcpEventKind::Connected);
  client.Open("127.0.0.1", second.Port());  // drops the first connection
  EXPECT_EQ(client.GetState(), TcpClient::State::Connecting);
  PollFor(client, TcpEventKind::Connected);
  // Shows that the new connection reached the second listener, not the first.
  ASSERT_GE(second.Accept(), 0);
  client.Close();
  EXPECT_EQ(client.GetState(), TcpClient::State::Closed);
  EXPECT_EQ(client.Send("x"), 0);
  EXPECT_TRUE(client.Poll().empty());
  EXPECT_EQ(client.PeerAddress(), "");
}

}  // namespace
}  // namespace platform
