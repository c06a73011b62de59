#include "demo/demo_crowd.h"

#include <algorithm>
#include <array>

#include "base/big5_text.h"
#include "demo/demo_city.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_world.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/scene/move_messages.h"

namespace testkit {

namespace {

constexpr int32_t kStepX = 50, kStepY = 40;
constexpr TPoint kEntry{400, 300};
constexpr int32_t kLookCode = 444444444;
// The map's places nobody stands on: the pond, the maze corner, the hot
// spring, the tree, the entry point and the second player's place.
constexpr TRect kKeptClear[] = {{480, 400, 920, 740}, {600, 0, 860, 240},   {980, 220, 1180, 380},
                                {130, 320, 230, 440}, {360, 260, 440, 340}, {440, 300, 520, 380}};
// The sample items a member wears, one set chosen by its number: coats,
// armour, sword and shield, in turns.
constexpr std::array<std::array<uint16_t, 3>, 4> kOutfits = {{
    {mkdata::kDemoCoatId, mkdata::kDemoSwordId, 0},
    {mkdata::kDemoRedCoatId, mkdata::kDemoShieldId, 0},
    {mkdata::kDemoArmourId, mkdata::kDemoSwordId, mkdata::kDemoShieldId},
    {mkdata::kDemoRedCoatId, mkdata::kDemoSwordId, mkdata::kDemoShieldId},
}};
constexpr const char* kGreetingsUtf8[] = {"大家好", "一起去冒險吧", "今天天氣真好", "有人組隊嗎"};

bool Clear(TPoint p) {
  for (const TRect& r : kKeptClear)
    if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return false;
  return true;
}

// The far end of member n's route: beside its place, on the side that is clear.
TPoint RouteEnd(TPoint home) {
  const TPoint right{home.X + kDemoCrowdRouteDx, home.Y}, left{home.X - kDemoCrowdRouteDx, home.Y};
  return Clear(right) && right.X < mkdata::kSampleMapWidth ? right : left;
}

uint32_t IdOf(size_t n) { return kDemoCrowdFirstId + static_cast<uint32_t>(n); }

}  // namespace

std::vector<TPoint> DemoCrowdPlaces(size_t count) {
  std::vector<TPoint> places;
  for (int32_t y = kStepY * 2; y < mkdata::kSampleMapHeight - kStepY; y += kStepY)
    for (int32_t x = kStepX * 2; x < mkdata::kSampleMapWidth - kStepX * 2; x += kStepX)
      if (Clear({x, y})) places.push_back({x, y});
  const auto distance = [](TPoint p) {
    return (p.X - kEntry.X) * (p.X - kEntry.X) + (p.Y - kEntry.Y) * (p.Y - kEntry.Y);
  };
  std::stable_sort(places.begin(), places.end(), [&](TPoint a, TPoint b) { return distance(a) < distance(b); });
  // More members than places stand again from the nearest on.
  std::vector<TPoint> chosen;
  for (size_t n = 0; n < count && !places.empty(); ++n) chosen.push_back(places[n % places.size()]);
  return chosen;
}

std::string DemoCrowdRecord(size_t n, TPoint at) {
  const std::array<uint16_t, 3>& outfit = kOutfits[n % kOutfits.size()];
  const uint8_t items = static_cast<uint8_t>(std::count_if(outfit.begin(), outfit.end(), [](uint16_t i) { return i; }));
  net::BodyWriter w(net::MsgHumanAppear);
  w.U32(IdOf(n)).U8(n % 2 == 0 ? 3 : 4).U8(0).U8(static_cast<uint8_t>(1 + n % 30));  // body kind, attribute, level
  w.U16(mkdata::kFirstSceneId).U16(static_cast<uint16_t>(at.X)).U16(static_cast<uint16_t>(at.Y));
  w.U8(0).U8(0).U8(static_cast<uint8_t>(1 + n % 2)).U32(kLookCode).U32(kLookCode);  // looks
  w.U8(items);
  for (uint16_t item : outfit)
    if (item) w.U16(item);
  w.U8(0);                                 // no extra equipment
  w.U16(0).U8(0).U8(0).U8(1).U8(0).U8(0);  // contest score and rank, state, wins + 1, rebirths, record byte
  w.LenText(base::Big5Text("路人") + std::to_string(n + 1)).LenText("");
  w.U32(0).U32(0).U8(0);  // pet and ridden pet looks, the dispatcher's byte
  return w.Take();
}

DemoCrowd::DemoCrowd(uint16_t count, std::shared_ptr<DemoWhereabouts> where)
    : where_(std::move(where)), places_(DemoCrowdPlaces(std::min(count, kDemoMaxCrowd))) {}

// Each member where its last walk took it (its place before the first),
// riders on their partners.
void DemoCrowd::Place(Reply& reply) const {
  const uint64_t members = places_.size();
  for (size_t n = 0; n < places_.size(); ++n) {
    const uint64_t legs = walks_ / members + (n < walks_ % members ? 1 : 0);
    reply.Bodies.push_back(DemoCrowdRecord(n, legs % 2 == 1 ? RouteEnd(places_[n]) : places_[n]));
    if (n % kDemoCrowdRideEvery != 0) continue;
    const uint16_t npc = (n / kDemoCrowdRideEvery) % 2 == 0 ? mkdata::kDemoPartnerId : mkdata::kDemoPartner2Id;
    reply.Bodies.push_back(net::PartnerGear{1, IdOf(n), npc, 0}.Encode());
  }
}

LoopbackTalk::Reply DemoCrowd::Hear(const std::vector<std::string>& frames, uint32_t tick) {
  Reply reply;
  if (places_.empty()) return reply;
  if (!placed_) {
    placed_ = true;
    start_ = tick;
    Place(reply);
    return reply;
  }
  // The scene's change leaves the client without the people of the old one.
  const std::string ready{char(net::MsgSceneChange), 1};
  for (const std::string& body : frames)
    if (body == ready && where_ && where_->Scene == mkdata::kFirstSceneId) Place(reply);
  const uint32_t since = tick - start_;
  if (since < kDemoCrowdFirstWalkMs) return reply;
  const uint64_t elapsed = since - kDemoCrowdFirstWalkMs, members = places_.size();
  // Walk k is member k mod n's leg k div n: out on the even legs, home on the odd.
  for (; walks_ * kDemoCrowdWalkMs / members <= elapsed; ++walks_) {
    const size_t n = static_cast<size_t>(walks_ % members);
    const TPoint to = (walks_ / members) % 2 == 0 ? RouteEnd(places_[n]) : places_[n];
    reply.Bodies.push_back(
        net::OtherWalk{IdOf(n), 0, static_cast<uint16_t>(to.X), static_cast<uint16_t>(to.Y)}.Encode());
  }
  for (; greetings_ * kDemoCrowdGreetMs <= elapsed; ++greetings_) {
    const size_t n = static_cast<size_t>(greetings_ * 7 % members);
    const char* line = kGreetingsUtf8[greetings_ % std::size(kGreetingsUtf8)];
    reply.Bodies.push_back(net::ChatLine{1, IdOf(n), base::Big5Text(line)}.Encode());
  }
  return reply;
}

}  // namespace testkit
