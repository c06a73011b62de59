/*
 * Carries message bodies both ways between the game connection and the handlers registered for
 * them. Registration checks each pair against the route table and throws for one without a route.
 * SendMsg finds the route and its builder, and the builder queues finished bodies on the sink;
 * QueueDirect takes a body that is already finished. A received body goes through DispatchBody,
 * which runs the group's prologue, the receiver, the sub-code's epilogue and the group's epilogue
 * in that order. Handlers must be registered before traffic starts, since a routed pair without
 * one is just logged once and dropped.
 */
#include "net/protocol.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

#include "net/message_groups.h"
#include "platform/system/log.h"

namespace net {

// While this is false SendMsg and QueueDirect return without a word; receiving does not look at
// it.
bool ServerChosen = false;

namespace {

// Not owned: whoever installs the object must keep it alive until another one or null is set.
TFConnect* g_instance = nullptr;

// The route registered under exactly this sub-code (kNoSub and kAnySub
// included); a kAnySub route also stands for each single sub-code.
const Route* RegistrableRoute(Direction dir, int group, int sub) {
  // A negative group would become a huge number in the key below and spill over the direction
  // bits.
  if (group < 0 || group > 255) return nullptr;
  // The routes are sorted by direction, group and sub-code, so a group's
  // kAnySub route comes first; the start registers some nine hundred pairs,
  // each found by halving on one number rather than by a walk through its group.
  const auto key = [](Direction d, int g, int s) {
    // Direction sits from bit 32, the group from bit 16 and the sub-code below. Adding 0x8000
    // keeps negative codes in front of real ones: -1 becomes 0x7FFF, 0 becomes 0x8000. The order
    // must match the one the table is sorted by, or the halving misses routes.
    return uint64_t{static_cast<uint8_t>(d)} << 32 | uint64_t(g) << 16 | uint64_t(uint16_t(s + 0x8000));
  };
  const auto before = [&](const Route& r, uint64_t k) { return key(r.Dir, r.Group, r.Sub) < k; };
  const std::span<const Route> all = AllRoutes();
  const auto same = [&](auto it, int s) {
    // lower_bound may stop at the end or in the next group, so all three fields are compared
    // before the entry counts as found.
    return it != all.end() && it->Dir == dir && it->Group == group && it->Sub == s;
  };
  const auto first = std::lower_bound(all.begin(), all.end(), key(dir, group, kAnySub), before);
  if (sub >= 0 && sub <= 255 && same(first, kAnySub)) return &*first;
  // Nothing below kAnySub can match, and the second search relies on that: it starts at first,
  // where kAnySub would stand.
  if (sub < kAnySub || sub > 255) return nullptr;
  const auto it = std::lower_bound(first, all.end(), key(dir, group, sub), before);
  return same(it, sub) ? &*it : nullptr;
}

std::string PairText(Direction dir, int group, int sub) {
  std::string text = std::to_string(group);
  // kNoSub leaves out the slash and the number, so the group stands alone.
  if (sub != kNoSub) text += "/" + std::to_string(sub);
  text += dir == Direction::ToServer ? " to server" : " to client";
  return text;
}

// Looks a handler up under the pair, then under the group as a whole.
template <class Handler>
const Handler* FindHandler(const std::map<std::pair<int, int>, Handler>& handlers, int group, int sub) {
  auto it = handlers.find({group, sub});
  if (it == handlers.end()) it = handlers.find({group, kAnySub});
  // Points into the map, so registering the same pair again changes the handler behind it.
  return it == handlers.end() ? nullptr : &it->second;
}

}  // namespace

BodyWriter SendCall::NewBody() const {
  return route_.Sub == kNoSub ? BodyWriter(route_.Group) : BodyWriter(route_.Group, sub_);
}

void SendCall::Queue(std::string body) const {
  // Without a sink the body is dropped silently.
  if (sink_) sink_->NB_AddSedQueue(std::move(body));
}

void TFConnect::RegisterReceiver(uint8_t group, Receiver receiver) {
  if (!GroupRouted(Direction::ToClient, group))
    throw std::logic_error("no route for received group " + std::to_string(group));
  // Stored under kAnySub, where FindHandler looks when the exact pair has no receiver. Registering
  // again replaces the earlier one.
  receivers_[{group, kAnySub}] = std::move(receiver);
}

void TFConnect::RegisterReceiver(uint8_t group, int sub, Receiver receiver) {
  if (!RegistrableRoute(Direction::ToClient, group, sub))
    throw std::logic_error("no route for " + PairText(Direction::ToClient, group, sub));
  receivers_[{group, sub}] = std::move(receiver);
}

void TFConnect::RegisterSender(uint8_t group, int sub, SendBuilder builder) {
  if (!RegistrableRoute(Direction::ToServer, group, sub))
    throw std::logic_error("no route for " + PairText(Direction::ToServer, group, sub));
  // A group without a sub-code must be registered under kNoSub, because SendMsg looks it up by
  // that key.
  senders_[{group, sub}] = std::move(builder);
}

void TFConnect::RegisterGroupEpilogue(uint8_t group, std::function<void()> epilogue) {
  if (!GroupRouted(Direction::ToClient, group))
    throw std::logic_error("no route for received group " + std::to_string(group));
  epilogues_[group] = std::move(epilogue);
}

void TFConnect::RegisterEpilogue(uint8_t group, int sub, std::function<void()> epilogue) {
  if (!RegistrableRoute(Direction::ToClient, group, sub))
    throw std::logic_error("no route for " + PairText(Direction::ToClient, group, sub));
  // DispatchBody finds this by the exact pair; unlike receivers, there is no fallback to kAnySub.
  subEpilogues_[{group, sub}] = std::move(epilogue);
}

void TFConnect::RegisterGroupPrologue(uint8_t group, std::function<void()> prologue) {
  if (!GroupRouted(Direction::ToClient, group))
    throw std::logic_error("no route for received group " + std::to_string(group));
  prologues_[group] = std::move(prologue);
}

// Answers from the registrations alone, without asking the route table, so a true does not mean
// that SendMsg would send the pair.
bool TFConnect::HasSender(uint8_t group, int sub) const { return FindHandler(senders_, group, sub) != nullptr; }

bool TFConnect::HasReceiver(uint8_t group, int sub) const { return FindHandler(receivers_, group, sub) != nullptr; }

void TFConnect::SendMsg(uint8_t group, uint8_t sub, int32_t extra) {
  if (!ServerChosen || group > kLastGroup) return;
  const Route* route = FindRoute(Direction::ToServer, group, sub);
  // Silent pairs leave before the builder lookup, so they are not logged as not handled yet.
  if (!route || route->Class == LineClass::Silent) return;
  // For a group without a sub-code the caller's sub is ignored, whatever its value.
  const int key = route->Sub == kNoSub ? kNoSub : sub;
  const SendBuilder* builder = FindHandler(senders_, group, key);
  if (!builder) {
    NotHandledYet(Direction::ToServer, group, key);
    return;
  }
  (*builder)(SendCall(*route, sub, extra, sink_));
}

void TFConnect::QueueDirect(std::string body) {
  if (!ServerChosen || body.empty() || !sink_) return;
  // The cast matters where char is signed: byte 200 would otherwise read as -56 and match no
  // group.
  const int group = static_cast<uint8_t>(body[0]);
  // In a group without a sub-code the second byte is already data; FindRoute then returns the
  // group's single route whatever this number is.
  const int sub = body.size() >= 2 ? static_cast<uint8_t>(body[1]) : kNoSub;
  const Route* route = FindRoute(Direction::ToServer, group, sub);
  if (!route || route->Class == LineClass::Silent) return;
  // A body its line gives to a sender would leave unchecked: a caller's fault.
  if (route->Class != LineClass::Direct)
    return platform::LogWarning("not sent: " + std::to_string(group) + "/" + std::to_string(sub) +
                                " goes through its sender, not straight to the queue");
  sink_->NB_AddSedQueue(std::move(body));
}

bool TFConnect::DispatchMsg(std::string_view body) {
  if (body.empty()) return true;  // a frame of length 0: nothing to dispatch
  // Catches whatever a prologue, receiver or epilogue throws, so one bad body does not stop the
  // ones after it. The steps still due for that body are skipped: a prologue may have run without
  // its epilogue.
  try {
    DispatchBody(BodyReader(body));
    return true;
  } catch (...) {
    platform::LogError(ErrorLine(body));
    return false;
  }
}

void TFConnect::DispatchMsg(uint8_t group, std::string_view rest) {
  // The body and its reader last only for this call, so a receiver has to copy what it wants to
  // keep.
  std::string body(1, static_cast<char>(group));
  body.append(rest);
  DispatchBody(BodyReader(body));
}

void TFConnect::DispatchBody(const BodyReader& body) {
  const int group = body.Group();
  // Comes before the sub-code is read, so a short body of an unrouted group is ignored instead of
  // faulting.
  if (group > kLastGroup || !GroupRouted(Direction::ToClient, group)) return;
  // The sub-code is a single-byte read: a body that ends before it faults.
  const int sub = GroupHasSub(Direction::ToClient, group) ? body.Sub() : kNoSub;
  if (auto it = prologues_.find(group); it != prologues_.end()) it->second();
  // A sub-code without a route skips the receiver, but the group's prologue and epilogue still
  // run. MsgMove has 1 to 3 towards the client, so a 4 would take this way.
  if (FindRoute(Direction::ToClient, group, sub)) {
    if (const Receiver* receiver = FindHandler(receivers_, group, sub))
      (*receiver)(body);
    else
      NotHandledYet(Direction::ToClient, group, sub);
  }
  if (auto it = subEpilogues_.find({group, sub}); it != subEpilogues_.end()) it->second();
  if (auto it = epilogues_.find(group); it != epilogues_.end()) it->second();
}

void TFConnect::NotHandledYet(Direction dir, int group, int sub) {
  // insert reports false for a triple already in the set, which keeps a repeated message from
  // filling the log.
  if (!reported_.insert({dir, group, sub}).second) return;
  const Route* route = FindRoute(dir, group, sub);
  std::string line = "not handled yet: " + PairText(dir, group, sub);
  // Names the owner that has yet to register, as in "not handled yet: 23/54 to server (net)".
  if (route) line += " (" + std::string(OwnerFolder(route->Owns)) + ")";
  platform::LogInfo(line);
}

std::string ErrorLine(std::string_view body) {
  if (body.empty()) return "error: empty body";
  std::string line = "error: " + std::to_string(static_cast<uint8_t>(body[0])) + ",";
  // The group byte appears twice, in decimal before the comma and raw as the first byte of the
  // body.
  line.append(body.substr(0, kLoggedBodyBytes));
  // Gives the full size, not the part cut off: a body of 300 bytes shows 256 and then "...(300
  // bytes)".
  if (body.size() > kLoggedBodyBytes) line += "...(" + std::to_string(body.size()) + " bytes)";
  return line;
}

TFConnect& FConnect() {
  if (!g_instance) throw std::logic_error("no protocol object installed");
  return *g_instance;
}

// Setting null uninstalls the object, after which FConnect throws again.
void SetFConnect(TFConnect* instance) { g_instance = instance; }

}  // namespace net
