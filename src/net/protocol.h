#pragma once
// The protocol object: the codec, the sender every feature calls with a group,
// a sub-code and an extra integer, and the dispatcher of every received body.
// Bodies are built and read by the owners' builders and handlers, registered
// at start-up for the pairs of the route table.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "net/field_codec.h"
#include "net/routes.h"

namespace net {

// Where finished bodies go: the game connection frames and queues them.
// Queuing never fails and sends nothing itself.
class OutgoingSink {
 public:
  virtual ~OutgoingSink() = default;
  virtual void NB_AddSedQueue(std::string body) = 0;
};

// One call of the sender as a builder sees it.
class SendCall {
 public:
  SendCall(const Route& route, uint8_t sub, int32_t extra, OutgoingSink* sink)
      : route_(route), sub_(sub), extra_(extra), sink_(sink) {}

  uint8_t Group() const { return route_.Group; }
  uint8_t Sub() const { return sub_; }
  int32_t Extra() const { return extra_; }
  // A body begun with the group byte and, for groups that have one, the sub-code.
  BodyWriter NewBody() const;
  // Hands a finished body on; a call may queue none, one or several.
  void Queue(std::string body) const;
  void Queue(BodyWriter& body) const { Queue(body.Take()); }

 private:
  const Route& route_;
  uint8_t sub_;
  int32_t extra_;
  OutgoingSink* sink_;
};

class WalkMemory;

class TFConnect : public TBasicConnect {
 public:
  // Receives the whole body (offset 0 the group byte); only pairs of the route
  // table reach it. Faults propagate to the dispatcher's guard.
  using Receiver = std::function<void(const BodyReader& body)>;
  // Builds the bodies of one sender case; a refusal queues nothing.
  using SendBuilder = std::function<void(const SendCall& call)>;

  TFConnect() = default;
  TFConnect(const TFConnect&) = delete;
  TFConnect& operator=(const TFConnect&) = delete;

  // The target of the last walk report sent, kept with the move messages.
  std::shared_ptr<WalkMemory> LastWalk;

  void SetOutgoingSink(OutgoingSink* sink) { sink_ = sink; }

  // Registration by the owners at start-up. A pair (or group) without a route
  // in that direction is a programming error: std::logic_error.
  // A group receiver takes every routed sub-code of the group that has no
  // receiver of its own.
  void RegisterReceiver(uint8_t group, Receiver receiver);
  void RegisterReceiver(uint8_t group, int sub, Receiver receiver);
  // `sub` is kNoSub for the groups without a sub-code, kAnySub for a case
  // that takes every sub-code its route admits.
  void RegisterSender(uint8_t group, int sub, SendBuilder builder);
  // Runs after every received body of the group whose handling did not fault,
  // whatever its sub-code, routed or not.
  void RegisterGroupEpilogue(uint8_t group, std::function<void()> epilogue);
  // The same for one routed sub-code of the group; it runs before the
  // group's own epilogue.
  void RegisterEpilogue(uint8_t group, int sub, std::function<void()> epilogue);
  // Runs before every received body of the group, once its sub-code is read.
  void RegisterGroupPrologue(uint8_t group, std::function<void()> prologue);
  bool HasSender(uint8_t group, int sub) const;
  bool HasReceiver(uint8_t group, int sub) const;

  // Builds nothing until a server has been chosen, for groups above 200 and for
  // pairs without a route. A routed pair whose owner registered no builder yet
  // is logged once as not handled yet. Faults of a builder propagate; bodies it
  // queued before stay queued.
  void SendMsg(uint8_t group, uint8_t sub, int32_t extra);
  // A finished body of a Direct line, queued as it is (same framing and
  // pacing as the sender's); nothing before a server is chosen or for a body
  // whose pair is not a Direct line.
  void QueueDirect(std::string body);

  // One received body, guarded: an empty body is dropped; a fault while it is
  // handled writes one "error: <group>,<body>" line to the log. Answers false
  // after a fault.
  bool DispatchMsg(std::string_view body);
  // The same without the guard, for local callers that feed the dispatcher a
  // body of their own making: the group byte and the rest of the body.
  void DispatchMsg(uint8_t group, std::string_view rest);

 private:
  void DispatchBody(const BodyReader& body);
  void NotHandledYet(Direction dir, int group, int sub);

  OutgoingSink* sink_ = nullptr;
  std::map<std::pair<int, int>, Receiver> receivers_;                  // (group, sub or kAnySub)
  std::map<std::pair<int, int>, SendBuilder> senders_;                 // (group, sub, kNoSub or kAnySub)
  std::map<int, std::function<void()>> prologues_;                     // by group
  std::map<int, std::function<void()>> epilogues_;                     // by group
  std::map<std::pair<int, int>, std::function<void()>> subEpilogues_;  // by (group, sub)
  std::set<std::tuple<Direction, int, int>> reported_;                 // pairs logged as not handled yet
};

// The log line of a body whose handling faulted: "error: ", the group in
// decimal, a comma and the body as received, cut after kLoggedBodyBytes so a
// hostile body cannot flood the log (the log escapes the bytes).
constexpr std::size_t kLoggedBodyBytes = 256;
std::string ErrorLine(std::string_view body);

// Gates the sender: set when the player picks a server, never cleared.
extern bool ServerChosen;

// The one protocol object of the program, created by the main form at start-up.
// Throws std::logic_error when none is installed.
TFConnect& FConnect();
void SetFConnect(TFConnect* instance);

}  // namespace net
