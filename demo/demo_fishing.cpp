#include "demo/demo_fishing.h"

#include "base/big5_text.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/simple_records.h"

namespace testkit {
namespace {

constexpr uint8_t kCast = 53, kStop = 54, kEnds = 122, kStarts = 123;

bool Heard(const std::string& body, uint8_t group, uint8_t sub) {
  return body.size() >= 2 && static_cast<uint8_t>(body[0]) == group && static_cast<uint8_t>(body[1]) == sub;
}

std::string FishingLine(const char* utf8) { return net::ChatReminder{base::Big5Text(utf8)}.Encode(); }

}  // namespace

LoopbackTalk::Reply DemoFishing::Hear(const std::vector<std::string>& frames, uint32_t tick) {
  Reply reply;
  for (const std::string& body : frames) {
    if (Heard(body, net::MsgItem, kCast) && body.size() >= 4) {
      const auto rodCell = static_cast<uint8_t>(body[2]);
      const auto bait = static_cast<uint8_t>(body[3]);
      // A cast with a rod the bag does not hold there is called off, which
      // takes the client's rod mark and pose back.
      if (!role_ || !role_->Bag.Holds(rodCell, mkdata::kDemoRodId)) {
        fishing_ = false;
        reply.Bodies.push_back(net::IdBody{net::MsgItem, kEnds, ownId_}.Encode());
        continue;
      }
      fishing_ = true;
      bitten_ = false;
      since_ = tick;
      reply.Bodies.push_back(net::IdByteBody{net::MsgItem, kStarts, ownId_, bait}.Encode());
    } else if (Heard(body, net::MsgItem, kStop) || Heard(body, net::MsgMove, 1)) {
      // The client has put the rod away on its side already.
      fishing_ = false;
    }
  }
  if (!fishing_) return reply;
  if (!bitten_ && tick - since_ >= kDemoBiteMs) {
    bitten_ = true;
    ++bites_;
    reply.Bodies.push_back(FishingLine(kDemoBiteUtf8));
  }
  if (bitten_ && tick - since_ >= kDemoBiteMs + kDemoLandMs) {
    bitten_ = false;
    since_ = tick;
    const uint32_t held = role_->Bag.CountOf(mkdata::kDemoFishId);
    // A bag without room for it lets the fish go as well.
    if (bites_ % 2 == 1) role_->Bag.Gain(mkdata::kDemoFishId, 1);
    if (role_->Bag.CountOf(mkdata::kDemoFishId) > held) {
      reply.Bodies.push_back(net::ItemGained{6, mkdata::kDemoFishId, 1, {}}.Encode());
    } else {
      reply.Bodies.push_back(FishingLine(kDemoFishGoneUtf8));
    }
  }
  return reply;
}

}  // namespace testkit
