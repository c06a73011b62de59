#pragma once
// Seams to the subsystems above the protocol. Each is a small interface with
// inert defaults; the subsystem that implements it installs it at start-up,
// and tests install recording fakes. The message groups add their own seams
// (messages/road_services.h) on the same pattern.
#include <cstdint>
#include <string>

#include "base/service.h"

namespace net {

using base::ScopedService;
using base::Service;
using base::ServiceSlot;
using base::SetService;

// The control block's fields that messages read and write. The shell's
// control block derives from this and installs itself; until then the inert
// instance holds them.
struct ControlFields {
  virtual ~ControlFields() = default;
  // While not 0 the per-frame receive pass dispatches nothing.
  uint8_t RecvHold = 0;  // also known as the receive-hold byte, ReceiveHold
  // Set by 1/3 and the own first group-3 record; cleared when the game socket
  // closes. 1/5..1/7 act only while it is 0.
  uint8_t RoleEntered = 0;  // also known as the connected and the logged-in byte, Connected, LoggedIn
  // 0 free; 1, 3 and 4 busy (a cut-scene plays); 2 a cut-scene has ended.
  uint8_t SceneState = 0;  // also known as the state byte, State
  uint8_t InWorld = 0;     // also known as the in-game byte, InGame
  // The disconnect line the socket-close handling shows.
  std::string ExitReason;  // also known as DisconnectText
  // Dotted decimal addresses recorded when the game connection opened; empty
  // when they could not be read.
  std::string PeerAddress;  // also known as the server's address, ServerAddress
  std::string LocalAddress;
};

inline ControlFields& Control() { return Service<ControlFields>(); }

// The floating notice box.
class NoticeService {
 public:
  virtual ~NoticeService() = default;
  virtual void ShowText(const std::string& /*big5*/, int /*milliseconds*/) {}
};

// The chat output: one line in a channel (0 system reminders, 11 announcements).
class ChatService {
 public:
  virtual ~ChatService() = default;
  virtual void AddTalkLine(int32_t /*speakerId*/, const std::string& /*big5*/, int /*channelKind*/,
                           int /*colour*/) {}
};

}  // namespace net
