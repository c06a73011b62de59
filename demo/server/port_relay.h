#pragma once
// One fixed port on 127.0.0.1 that runs a fresh loopback conversation for each
// client: the loopback server listens on a free port of its own, so the relay
// passes the bytes between the client and it unchanged and steps it. One
// conversation at a time; a new client replaces the one before.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "testkit/loopback_server.h"

namespace demo {

class PortRelay {
 public:
  // Told whether the conversation before ended by its script closing the
  // connection (the client then comes back on its own).
  using ScriptMaker = std::function<testkit::LoopbackScript(bool afterDrop)>;

  // Throws std::runtime_error when the port cannot be had.
  PortRelay(std::string name, uint16_t port, ScriptMaker makeScript, testkit::LoopbackServer::Options options);
  ~PortRelay();
  PortRelay(const PortRelay&) = delete;
  PortRelay& operator=(const PortRelay&) = delete;

  uint16_t Port() const { return port_; }
  // Accepts, passes bytes both ways and steps the conversation; never blocks.
  void Pump();
  uint32_t Conversations() const { return conversations_; }

 private:
  void Accept();
  void Start(int client);
  void End(const char* why);
  // Moves what one side has to the other; false when the reading side closed.
  bool Pass(int from, int to);

  std::string name_;
  ScriptMaker makeScript_;
  testkit::LoopbackServer::Options options_;
  int listener_ = -1;
  uint16_t port_ = 0;
  int client_ = -1;
  int upstream_ = -1;
  std::unique_ptr<testkit::LoopbackServer> server_;
  bool reported_ = false;
  bool dropped_ = false;
  uint32_t conversations_ = 0;
};

}  // namespace demo
