#pragma once
// Seams to the subsystems above the protocol. Each is a small interface with
// inert defaults; the subsystem that implements it installs it at start-up,
// and tests install recording fakes. The message groups add their own seams
// (groups/<group>_services.h) on the same pattern.
#include <cstdint>
#include <string>

namespace net {

// The installed implementation of a seam, or its inert default.
template <class S>
S*& ServiceSlot() {
  static S* slot = nullptr;
  return slot;
}

template <class S>
S& Service() {
  static S inert;
  S* installed = ServiceSlot<S>();
  return installed ? *installed : inert;
}

// nullptr restores the inert default. The caller keeps ownership.
template <class S>
void SetService(S* implementation) {
  ServiceSlot<S>() = implementation;
}

// Installs a seam for the life of a scope (tests, start-up).
template <class S>
class ScopedService {
 public:
  explicit ScopedService(S& implementation) : previous_(ServiceSlot<S>()) { SetService(&implementation); }
  ~ScopedService() { SetService(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  S* previous_;
};

// The main form's control fields that messages read and write. The shell's
// control object derives from this and installs itself; until then the inert
// instance holds them.
struct ControlFields {
  virtual ~ControlFields() = default;
  // While not 0 the per-frame receive pass dispatches nothing.
  uint8_t ReceiveHold = 0;
  uint8_t Connected = 0;
  uint8_t LoggedIn = 0;
  // 2 allows self-talk; 1, 3 and 4 are busy states.
  uint8_t State = 0;
  uint8_t InGame = 0;
  // The disconnect line the socket-close handling shows.
  std::string DisconnectText;
  // Dotted decimal addresses recorded when the game connection opened; empty
  // when they could not be read.
  std::string ServerAddress;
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
