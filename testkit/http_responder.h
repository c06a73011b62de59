#pragma once
// A web server on the loopback address for the tests of the web-service
// calls: it answers every request with one canned answer, or holds the
// connection without answering, and remembers what it was sent.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

class HttpResponder {
 public:
  // Status 0: accept and never answer (a server that hangs). Port 0: any
  // free port; DelayMs: each answer waits that long (real time).
  HttpResponder(int Status, std::string Body, uint16_t Port = 0, uint32_t DelayMs = 0);
  ~HttpResponder();
  HttpResponder(const HttpResponder&) = delete;
  HttpResponder& operator=(const HttpResponder&) = delete;

  uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port>" + Path.
  std::string Url(const std::string& Path = "/") const;
  // Each request as received: request line, headers and body.
  std::vector<std::string> Requests() const;

 private:
  void Serve();
  void Answer(int client);

  int status_;
  std::string body_;
  uint32_t delayMs_ = 0;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace testkit
