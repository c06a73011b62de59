/*
 * Tracks whether the role is digging from the frames heard, and uses the tick passed to each call
 * to decide when to announce the end.
 */
#include "demo/demo_dig.h"

#include "net/field_codec.h"
#include "net/message_groups.h"

namespace testkit {
namespace {

constexpr uint8_t kDigSub = 122, kDigStarts = 233, kDigEnds = 234;

std::string DiggersBody(uint8_t sub, uint32_t id) { return net::BodyWriter(net::MsgItem, sub).U32(id).Take(); }

bool Is(const std::string& body, uint8_t group, uint8_t sub) {
  return body.size() >= 2 && static_cast<uint8_t>(body[0]) == group && static_cast<uint8_t>(body[1]) == sub;
}

}  // namespace

LoopbackTalk::Reply DemoDig::Hear(const std::vector<std::string>& frames, uint32_t tick) {
  Reply reply;
  for (const std::string& body : frames) {
    // A repeated press while digging is ignored, so it does not restart the clock.
    if (!digging_ && body == std::string{char(net::MsgItem), char(kDigSub)}) {
      digging_ = true;
      since_ = tick;
      reply.Bodies.push_back(DiggersBody(kDigStarts, ownId_));
    } else if (digging_ && Is(body, net::MsgMove, 1)) {
      // A walk puts the spade away on the client's side already.
      digging_ = false;
    }
  }
  // Checked after the frames, so a walk heard in this same call still prevents the end message.
  // The unsigned difference stays right when the tick wraps.
  if (digging_ && tick - since_ >= kDemoDigMs) {
    digging_ = false;
    reply.Bodies.push_back(DiggersBody(kDigEnds, ownId_));
  }
  return reply;
}

}  // namespace testkit
