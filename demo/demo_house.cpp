#include "demo/demo_house.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "base/big5_text.h"
#include "demo/demo_house_goods.h"
#include "housing/fish_tank/fish_tank.h"
#include "mkdata/sample_cabins.h"
#include "mkdata/sample_crafting.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_house_goods.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/items/bag_messages.h"
#include "platform/system/clock.h"
#include "testkit/fish_tank_bodies.h"
#include "testkit/furniture_rows.h"

namespace testkit {

std::vector<std::pair<uint16_t, FurnitureBytes>> DemoHousePieces() {
  auto at = [](uint16_t item, int32_t x, int32_t y, int32_t z = 1, uint8_t turned = 0, uint16_t attached = 0) {
    FurnitureBytes b;
    b.ItemId = item;
    b.X = x;
    b.Y = y;
    b.Z = z;
    b.Turned = turned;
    b.AttachedTo = attached;
    return b;
  };
  FurnitureBytes lamp;
  lamp.ItemId = mkdata::kHouseLamp;
  lamp.Z = 0;
  lamp.Stored = 1;
  return {{1, at(mkdata::kHouseCarrier, 31, 46)},
          {2, at(mkdata::kHouseVase, 31, 46, 2)},
          {3, at(mkdata::kHouseFixture, 34, 39)},
          {4, at(mkdata::kHouseSeat, 37, 44)},
          {5, at(mkdata::kHouseGate, 30, 40)},
          {6, at(mkdata::kHouseWardrobe, 43, 41)},
          {7, at(mkdata::kHouseBed, 40, 47, 1, 1)},
          {8, at(mkdata::kHouseLamp, 37, 44, 2, 0, 4)},
          {kDemoPiggyUtensil, at(mkdata::kHousePiggy, 43, 45)},
          {kDemoRecyclerUtensil, at(mkdata::kHouseRecycler, kDemoRecyclerX, kDemoRecyclerY)},
          {kDemoWorkbenchUtensil, at(mkdata::kDemoWorkbenchId, 34, 47)},
          {kDemoMaidUtensil, at(mkdata::kHouseMaid, kDemoMaidX, kDemoMaidY)},
          {kDemoStoredUtensil, lamp}};
}

std::set<uint16_t> DemoStoredPieceIds() {
  std::set<uint16_t> ids;
  for (const auto& [id, record] : DemoHousePieces())
    if (record.Stored == 1) ids.insert(id);
  return ids;
}

std::vector<std::string> DemoHouseBodies(uint32_t ownId) {
  // Pillars along the back row 38 of the room: bit-map bytes 53 and 54 of zone 0.
  const std::string pillars{65, 11, 0, 2, 2, 53, char(0xFF), 54, char(0xFF)};
  // The season dress for the maid comes with every entry.
  const net::BagItemGained dress{{kDemoMaidDressSlot, mkdata::kMaidSeasonDress, 1, {}}};
  const net::BagItemGained kit{{kDemoCabinKitSlot, mkdata::kCabinStyleKit, 1, {}}};
  return {UtensilBodies::House(ownId, DemoHousePieces()),
          UtensilBodies::Covering(14, mkdata::kHouseFloor, 0),
          UtensilBodies::Covering(15, mkdata::kHouseWall, 0),
          pillars,
          UtensilBodies::ZoneKind(1, 0),
          dress.Encode(),
          kit.Encode()};
}

std::string DemoMakingJobBody() {
  return net::BodyWriter(net::MsgMakeThing, 1)
      .U8(kDemoMakingJob)
      .U16(mkdata::kDemoBraceletId)
      .U16(mkdata::kDemoWorkbenchId)
      .I32(kDemoMakingDoneMs)
      .U8(1)
      .Take();
}

namespace {

constexpr double kDemoMsPerDay = 86400000.0;

// The role's production job as the demo runs it: what is left of it, counted
// down while it runs (a pause stops the count).
struct DemoMakingJobClock {
  int64_t LeftMs = int64_t{mkdata::kDemoBraceletMinutes} * 60000 - kDemoMakingDoneMs;
  std::optional<double> RunningSince;

  int64_t Left(double now) const {
    const double ran = RunningSince ? (now - *RunningSince) * kDemoMsPerDay : 0.0;
    return std::max<int64_t>(LeftMs - static_cast<int64_t>(ran), 0);
  }
  void Stop(double now) {
    LeftMs = Left(now);
    RunningSince.reset();
  }
  // The points the client's question asks: one a minute, a part minute whole.
  int32_t FinishPoints(double now) const {
    const int64_t seconds = Left(now) / 1000;
    return static_cast<int32_t>(seconds / 60 + (seconds % 60 != 0 ? 1 : 0));
  }
};

}  // namespace

LoopbackScript& AnswerMakingJobs(LoopbackScript& script, DemoRoleMemory role) {
  auto job = std::make_shared<DemoMakingJobClock>();
  const auto now = [] { return platform::GetClock().Now(); };
  // 64/2 carries the job after the utensil's word, 64/3 right after the sub.
  script.AnswerWith(BodyPattern(net::MsgMakeThing, 2), [job, now](const std::string& body) {
    if (body.size() < 5) return std::vector<std::string>{};
    if (!job->RunningSince) job->RunningSince = now();
    return std::vector<std::string>{std::string{char(net::MsgMakeThing), 2, body[4]}};
  });
  script.AnswerWith(BodyPattern(net::MsgMakeThing, 3), [job, now](const std::string& body) {
    if (body.size() < 3) return std::vector<std::string>{};
    job->Stop(now());
    return std::vector<std::string>{body.substr(0, 3)};
  });
  // Given up: the materials are gone and the job with them. The pause first
  // stops the bench, which the give-up alone leaves turning.
  script.AnswerWith(BodyPattern(net::MsgMakeThing, 4).Size(3), [job](const std::string& body) {
    *job = DemoMakingJobClock{};
    return std::vector<std::string>{std::string{char(net::MsgMakeThing), 3, body[2]},
                                    std::string{char(net::MsgMakeThing), 5, body[2]}};
  });
  // Finished now, for what is left of it; without the points it goes on.
  script.AnswerWith(BodyPattern(net::MsgItem, 148).Size(3), [job, now, role](const std::string& body) {
    const int32_t points = job->FinishPoints(now());
    if (role->Points < points) return std::vector<std::string>{};
    role->Points -= points;
    *job = DemoMakingJobClock{};
    return std::vector<std::string>{std::string{char(net::MsgMakeThing), 4, body[2]}};
  });
  // A new making request is answered (the client holds the map until then);
  // the demo starts no new job.
  script.Answer(BodyPattern(net::MsgMakeThing, 1), {std::string{char(net::MsgMakeThing), 11}});
  return script;
}

LoopbackScript& AnswerHouse(LoopbackScript& script, std::shared_ptr<std::set<uint16_t>> stored, DemoRoleMemory role) {
  if (!stored) stored = std::make_shared<std::set<uint16_t>>(DemoStoredPieceIds());
  // A stored piece put on the floor comes out of store with its zone (62/17);
  // the plain move answer only moves a piece already standing.
  script.AnswerWith(BodyPattern(net::MsgUtensil, 3), [stored](const std::string& body) {
    if (body.size() < 17) return std::vector<std::string>{};
    const net::BodyReader move(body);
    const uint16_t id = move.U16(2);
    if (stored->erase(id) == 0) return std::vector<std::string>{body.substr(0, 17)};
    return std::vector<std::string>{
        UtensilBodies::MovedWithContents(id, move.I32(4), move.I32(8), move.I32(12), move.U8(16), 0)};
  });
  script.AnswerWith(BodyPattern(net::MsgUtensil, 2), [](const std::string& body) {
    return body.size() >= 4 ? std::vector<std::string>{body.substr(0, 4)} : std::vector<std::string>{};
  });
  // A bag item given to the recycling machine (62/5: cell, count, machine)
  // leaves the bag; none of the demo bag's items is one that recycling makes
  // into material (level 2 or more with a recycle word), so nothing comes back.
  script.AnswerWith(BodyPattern(net::MsgUtensil, 5).Size(6), [](const std::string& body) {
    const net::UtensilTake take = net::UtensilTake::Decode(net::BodyReader(body));
    return std::vector<std::string>{net::BagSlotChange{9, take.Target, take.Count, 0}.Encode()};
  });
  // The car case opens unrestricted; the platform opens beside it.
  script.Answer(BodyPattern(net::MsgUtensil, 51), {std::string{char(net::MsgUtensil), 51, 0}});
  script.Answer(BodyPattern(net::MsgUtensil, 55), {std::string{char(net::MsgUtensil), 54, 0}});
  // The music centre's track comes back as the track the house plays.
  script.AnswerWith(BodyPattern(net::MsgUtensil, 61), [](const std::string& body) {
    return body.size() >= 6 ? std::vector<std::string>{UtensilBodies::MusicTrack(
                                  net::MusicTrack::Decode(net::BodyReader(body)).Track, body.substr(6))}
                            : std::vector<std::string>{};
  });
  // The fish tank opens with its money, food and fish and lets the owner
  // feed; each feeding takes one food; its buttons open the buy and the
  // remove window. The tank's fish and money stay between requests.
  struct Tank {
    std::array<uint8_t, 8> Kinds = kDemoFishKinds;
    uint8_t Money = kDemoFishMoney, Food = kDemoFishFood;
  };
  const auto tank = std::make_shared<Tank>();
  script.AnswerWith(BodyPattern(net::MsgUtensil, 56), [tank](const std::string&) {
    return std::vector<std::string>{FishTankBodies::Opened(tank->Money, tank->Food),
                                    FishTankBodies::FishList(tank->Kinds), FishTankBodies::FeedingOn()};
  });
  script.AnswerWith(BodyPattern(net::MsgItem, 97), [tank](const std::string&) {
    if (tank->Food > 0) --tank->Food;
    return std::vector<std::string>{FishTankBodies::FoodDropped(tank->Food)};
  });
  script.Answer(BodyPattern(net::MsgItem, 98).U8(2, 3), {FishTankBodies::OpenBuy()});
  // A purchase (23/98 action 2) pays the kind's price from the tank's money
  // and takes the first free place; a full tank refuses it. The tank's
  // replies have no refusal for money: the money stands as it was, and the
  // chat says why.
  script.AnswerWith(BodyPattern(net::MsgItem, 98).U8(2, 2).Size(4), [tank](const std::string& body) {
    const auto kind = static_cast<uint8_t>(body[3]);
    if (kind >= housing::kFishPrices.size() || housing::kFishPrices[kind] == 0) return std::vector<std::string>{};
    if (tank->Money < housing::kFishPrices[kind])
      return std::vector<std::string>{FishTankBodies::Money(tank->Money),
                                      net::ChatReminder{base::Big5Text(kDemoFishMoneyShortUtf8)}.Encode()};
    const auto free = std::find(tank->Kinds.begin(), tank->Kinds.end(), uint8_t{0});
    if (free == tank->Kinds.end()) return std::vector<std::string>{FishTankBodies::TankFull()};
    *free = kind;
    tank->Money = static_cast<uint8_t>(tank->Money - housing::kFishPrices[kind]);
    return std::vector<std::string>{FishTankBodies::FishBought(kind, tank->Money)};
  });
  script.Answer(BodyPattern(net::MsgItem, 98).U8(2, 4), {FishTankBodies::OpenRemove()});
  // A removal (action 5) lets one fish of the kind go and lists the tank anew.
  script.AnswerWith(BodyPattern(net::MsgItem, 98).U8(2, 5).Size(4), [tank](const std::string& body) {
    const auto gone = std::find(tank->Kinds.begin(), tank->Kinds.end(), static_cast<uint8_t>(body[3]));
    if (gone == tank->Kinds.end() || *gone == 0) return std::vector<std::string>{};
    std::copy(gone + 1, tank->Kinds.end(), gone);
    tank->Kinds.back() = 0;
    return std::vector<std::string>{FishTankBodies::FishList(tank->Kinds)};
  });
  for (uint8_t sub : {uint8_t{3}, uint8_t{4}})
    script.AnswerWith(BodyPattern(net::MsgCamp, sub), [sub](const std::string&) {
      return std::vector<std::string>{UtensilBodies::OpenState(sub == 3 ? 0 : 1, 1)};
    });
  for (uint8_t sub : {uint8_t{1}, uint8_t{2}, uint8_t{250}})
    script.AnswerWith(BodyPattern(net::MsgMaid, sub), [sub, role](const std::string&) {
      std::vector<std::string> bodies;
      if (sub == 1 && role) bodies = DemoBankListBodies(*role);
      bodies.push_back(std::string{char(net::MsgMaid), char(sub)});
      return bodies;
    });
  script.AnswerWith(BodyPattern(net::MsgMaid, 3), [](const std::string& body) {
    if (body.size() < 5) return std::vector<std::string>{};
    const uint8_t choice = static_cast<uint8_t>(body[3]);
    const uint16_t item = choice == 0   ? mkdata::kHouseMaidSummer
                          : choice == 2 ? mkdata::kHouseMaidRabbit
                                        : mkdata::kHouseMaid;
    return std::vector<std::string>{net::MaidCostume{static_cast<uint8_t>(body[2]), item}.Encode()};
  });
  return script;
}

}  // namespace testkit
