/*
 * Listens on a loopback socket and serves it from one background thread, one client at a time.
 * Serve accepts a connection, Answer reads the request, records it and replies, and Serve then
 * closes it. Waits are cut into short polls so that stop_ is noticed soon after the destructor
 * sets it. The mutex guards the recorded requests, which the test's thread reads while the server
 * runs.
 */
#include "testkit/http_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace testkit {

namespace {

constexpr int kPollMs = 20;

// The header block and as much body as Content-Length announces.
bool RequestComplete(const std::string& in) {
  const size_t end = in.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  // Without a Content-Length the body counts as empty. The name must lie before the blank line, so
  // the same text in a body is ignored. With the blank line at 40 and a length of 12, the request
  // is complete at 56 bytes.
  size_t length = 0;
  const size_t at = in.find("Content-Length:");
  if (at != std::string::npos && at < end) length = std::strtoul(in.c_str() + at + 15, nullptr, 10);
  return in.size() >= end + 4 + length;
}

}  // namespace

HttpResponder::HttpResponder(int Status, std::string Body, uint16_t Port, uint32_t DelayMs)
    : status_(Status), body_(std::move(Body)), delayMs_(DelayMs) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("no socket for the web responder");
  const int reuse = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(Port);
  socklen_t len = sizeof addr;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listener_);
    throw std::runtime_error("the web responder could not listen");
  }
  // Read back from the socket, since binding port 0 lets the system choose. The thread starts
  // last, when the listener is ready.
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

HttpResponder::~HttpResponder() {
  stop_ = true;
  // The listener is closed only after the join, so Serve never polls a closed descriptor.
  thread_.join();
  ::close(listener_);
}

std::string HttpResponder::Url(const std::string& Path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + Path;
}

std::vector<std::string> HttpResponder::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void HttpResponder::Serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    ::close(client);
  }
}

void HttpResponder::Answer(int client) {
  std::string in;
  char buffer[4096];
  while (!stop_ && !RequestComplete(in)) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    in.append(buffer, static_cast<size_t>(n));
  }
  {
    // Recorded before the reply goes out, so a test that has its answer also finds the request in
    // Requests.
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(in);
  }
  // This also keeps Serve from accepting further clients until the responder is destroyed.
  if (status_ == 0) {
    while (!stop_) ::poll(nullptr, 0, kPollMs);  // hold the connection unanswered
    return;
  }
  // The delay is rounded up to whole polls: 50 ms waits three times 20.
  for (uint32_t waited = 0; waited < delayMs_ && !stop_; waited += kPollMs) ::poll(nullptr, 0, kPollMs);
  const std::string out = "HTTP/1.1 " + std::to_string(status_) +
                          " X\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body_.size()) +
                          "\r\nConnection: close\r\n\r\n" + body_;
  // send may take only part of the answer; MSG_NOSIGNAL turns a client that hung up into an error
  // return instead of SIGPIPE.
  for (size_t sent = 0; sent < out.size();) {
    const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace testkit
