/*
 * Plays the server side of the demo's city: the bodies sent on arrival, and the answers to orders
 * on buildings, roads, jobs, resources and the strategic map. The starting buildings and roads
 * come from two fixed lists, which feed both the arrival bodies and the DemoCityWorks that
 * AnswerCity creates, so record and slot numbers agree on both sides. Building, job and road
 * orders go through that one shared object, which changes its state and returns the bodies to
 * send; an empty result means the order is ignored. Scene changes go through
 * DemoWhereabouts::Move. The arrival bodies are built from the fixed lists each time, so they do
 * not show what later orders changed.
 */
#include "demo/demo_city.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>

#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_city.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/scene/scene_change_messages.h"

namespace testkit {

namespace {

// The fields not passed here, such as the state, level and orientation, keep the defaults of
// CityBuilding.
CityBuilding At(uint16_t kind, uint8_t x, uint8_t y, uint16_t hp, uint8_t fire = 0) {
  CityBuilding b;
  b.Kind = kind;
  b.X = x;
  b.Y = y;
  b.Hp = hp;
  b.Fire = fire;
  return b;
}

std::string F32Body(uint8_t sub, std::initializer_list<float> values) {
  net::BodyWriter w(net::MsgCity, sub);
  for (const float f : values) {
    uint32_t bits = 0;
    // Copies the bit pattern, not the value: 1.0f goes out as 0x3F800000, where a cast would send
    // 1.
    std::memcpy(&bits, &f, sizeof bits);
    w.U32(bits);
  }
  return w.Take();
}

// The city's town event: a caravan brought gold (event kind 2 and its figures).
std::string TownEventBody() {
  net::BodyWriter w(net::MsgCity, 61);
  w.Double(46000.5);
  w.U8(2).U16(mkdata::kCityMarket).U32(0).U16(120).U16(0).U16(0).U16(0);
  const std::string name = base::Big5Text("商隊");
  // The length counts encoded bytes, not characters; the two characters of this name take four
  // bytes in Big5.
  w.U8(static_cast<uint32_t>(name.size())).Bytes(name);
  return w.Take();
}

// A record's states: idle, and while one of its jobs runs.
constexpr uint8_t kDemoIdle = 1, kDemoBuilding = 2, kDemoRepairing = 5, kDemoUpgrading = 6, kDemoSearching = 10;

// The city's records and work schedule as the server keeps them: an order
// starts a job in the first free slot of the schedule, which the client
// shows with its progress; a cancel or a finish with points ends it.
class DemoCityWorks {
 public:
  DemoCityWorks() {
    for (const auto& [record, b] : DemoCityBuildings()) records_[record] = b;
    // The map is ordered by record, so its last key is the highest one and new buildings are
    // numbered from the next.
    nextRecord_ = static_cast<uint8_t>(records_.rbegin()->first + 1);
    uint8_t slot = 0;
    // Slots are counted from 1 in list order, the same way DemoRoadListBody numbers them for the
    // client. The 29 starting cells fill slots 1 to 29.
    for (const TPoint& cell : DemoRoadCells()) roads_[++slot] = cell;
  }

  // A building placed stands under construction in the next record.
  std::vector<std::string> Place(CityBuilding b) {
    const uint8_t slot = FreeSlot();
    // Both limits are tested before anything changes, so a refused order leaves no trace. Record
    // numbers are not reused, so removing a building does not make room under the record limit.
    if (slot == 0 || nextRecord_ > kMaxRecord) return {};
    b.State = kDemoBuilding;
    // The building keeps this single point until Finish gives it the full figure of its kind.
    b.Hp = 1;
    const uint8_t record = nextRecord_++;
    records_[record] = b;
    // The slot must be filled before JobSet below, which reads the job back from it.
    slots_[slot] = {b.Kind, record};
    return {net::BodyWriter(net::MsgCity, 2).U8(record).Bytes(BuildingRecordBytes(b)).Take(), JobSet(slot)};
  }

  // An idle record of that kind starts the job of the state.
  std::vector<std::string> Start(uint8_t record, uint16_t kind, uint8_t state) {
    CityBuilding* b = Find(record, kind);
    const uint8_t slot = FreeSlot();
    // Requiring an idle building keeps a record to one job at a time, which SlotOf relies on when
    // it returns the first match.
    if (!b || b->State != kDemoIdle || slot == 0) return {};
    b->State = state;
    slots_[slot] = {kind, record};
    return {net::BodyWriter(net::MsgCity, 34).U8(record).U8(state).Take(), JobSet(slot)};
  }

  // A cancelled construction takes its building away; any other job leaves
  // the building as it was.
  std::vector<std::string> Cancel(uint8_t record, uint16_t kind) {
    CityBuilding* b = Find(record, kind);
    const uint8_t slot = SlotOf(record);
    if (!b || slot == 0) return {};
    std::vector<std::string> bodies;
    if (b->State == kDemoBuilding) {
      // This frees the building b points to, so the body below is made from the record and kind
      // passed in.
      records_.erase(record);
      bodies.push_back(net::BodyWriter(net::MsgCity, 9).U8(record).U16(kind).Take());
    } else {
      // Start changed nothing but the state, so going back to idle restores the building. It is
      // set before Update, which sends the state.
      b->State = kDemoIdle;
      bodies.push_back(Update(record, *b, 0, true));
    }
    bodies.push_back(JobDone(kJobCleared, slot));
    return bodies;
  }

  // The job of the slot ends at once: an upgrade raises the level, a repair
  // or a construction makes the building whole, a search finds nothing.
  std::vector<std::string> Finish(uint8_t slot) {
    // The slot comes straight from the request, so its range is tested before it is used as an
    // index.
    if (slot < 1 || slot > kMaxSlot || slots_[slot].Kind == 0) return {};
    const uint8_t record = slots_[slot].Record;
    CityBuilding* b = Find(record, slots_[slot].Kind);
    if (!b) return {};
    // Kept because the tests below need the job's state after the building is set back to idle.
    const uint8_t state = b->State;
    b->State = kDemoIdle;
    uint8_t level = 0, done = 0;
    // Both assignments belong to the if, joined by the comma. The new level is sent only for an
    // upgrade: a building at level 1 sends 2, while other jobs send 0.
    if (state == kDemoUpgrading) level = ++b->Level, done = 2;
    if (state == kDemoBuilding || state == kDemoRepairing) b->Hp = mkdata::CityKindFullHp(b->Kind);
    if (state == kDemoBuilding) done = 1;
    if (state == kDemoRepairing) done = 3;
    if (state == kDemoSearching) done = 5;
    // JobDone empties the slot, so nothing after this line may read the job from it. The kinds
    // used are 1 for a construction, 2 for an upgrade, 3 for a repair and 5 for a search.
    std::vector<std::string> bodies{Update(record, *b, level, false), JobDone(done, slot)};
    if (state == kDemoSearching) bodies.push_back(net::BodyWriter(net::MsgCity, 27).U8(b->Kind & 0xFF).Take());
    return bodies;
  }

  // A road piece laid on a cell without one takes the first free slot.
  std::vector<std::string> LayRoad(uint8_t x, uint8_t y) {
    const TPoint cell{x, y};
    // An empty slot never equals a cell, so only laid pieces are compared.
    if (std::find(roads_.begin(), roads_.end(), cell) != roads_.end()) return {};
    // The search starts at index 1 because slot 0 is not a valid road slot; DeleteRoad and
    // RepairRoad both refuse it.
    const auto free = std::find(roads_.begin() + 1, roads_.end(), std::nullopt);
    if (free == roads_.end()) return {};
    // The distance from the start is the slot number: the first piece laid on the starting roads
    // gets 30, but after slot 5 is deleted the next piece gets 5.
    const auto slot = static_cast<uint8_t>(free - roads_.begin());
    *free = cell;
    return {net::BodyWriter(net::MsgCity, 12).U8(slot).U8(x).U8(y).Take()};
  }
  std::vector<std::string> DeleteRoad(uint8_t slot) {
    // The range test comes first, since a slot such as 200 would index past the array.
    if (slot < 1 || slot > kMaxRecord || !roads_[slot]) return {};
    roads_[slot].reset();
    return {net::BodyWriter(net::MsgCity, 14).U8(slot).Take()};
  }
  std::vector<std::string> RepairRoad(uint8_t slot) {
    if (slot < 1 || slot > kMaxRecord || !roads_[slot]) return {};
    // No wear is stored for road pieces, so the answer just states the full figure and nothing
    // changes here.
    return {net::BodyWriter(net::MsgCity, 15).U8(slot).U16(mkdata::CityKindFullHp(mkdata::kCityRoad)).Take()};
  }

  // A building deleted goes, and its job with it.
  std::vector<std::string> Remove(uint8_t record, uint16_t kind) {
    // The removal is confirmed even when no such building is kept, unlike the other building
    // orders, which then stay silent.
    std::vector<std::string> bodies{net::BodyWriter(net::MsgCity, 9).U8(record).U16(kind).Take()};
    if (!Find(record, kind)) return bodies;
    if (const uint8_t slot = SlotOf(record)) bodies.push_back(JobDone(kJobCleared, slot));
    records_.erase(record);
    return bodies;
  }

 private:
  // kMaxRecord also limits the road slots. The arrays have one element more than these limits so
  // that slot numbers index them directly.
  static constexpr uint8_t kMaxRecord = 100, kMaxSlot = 10;
  // The done kind that only clears the slot, without a notice.
  static constexpr uint8_t kJobCleared = 4;
  struct Job {
    // Kind 0 marks a free slot, which is how FreeSlot and Finish tell it from a running job.
    uint16_t Kind = 0;
    uint8_t Record = 0;
  };

  // The kind must match as well as the record, so an order naming another kind is treated as
  // unknown. The pointer stays good while other records come and go, until its own record is
  // erased.
  CityBuilding* Find(uint8_t record, uint16_t kind) {
    const auto it = records_.find(record);
    return it != records_.end() && it->second.Kind == kind ? &it->second : nullptr;
  }
  uint8_t FreeSlot() const {
    for (uint8_t slot = 1; slot <= kMaxSlot; ++slot)
      if (slots_[slot].Kind == 0) return slot;
    // 0 can stand for no free slot because the numbering starts at 1.
    return 0;
  }
  uint8_t SlotOf(uint8_t record) const {
    for (uint8_t slot = 1; slot <= kMaxSlot; ++slot)
      if (slots_[slot].Kind != 0 && slots_[slot].Record == record) return slot;
    return 0;
  }
  std::string JobSet(uint8_t slot) const {
    return net::BodyWriter(net::MsgCity, 4)
        .U8(slot)
        .Bytes(JobRecordBytes(slots_[slot].Kind, slots_[slot].Record))
        .Take();
  }
  std::string JobDone(uint8_t done, uint8_t slot) {
    // Clearing the slot is part of building the body, so a caller takes what it needs from the job
    // beforehand.
    slots_[slot] = {};
    return net::BodyWriter(net::MsgCity, 7).U8(done).U8(slot).Take();
  }
  // The level is passed apart from the building because it is 0 unless an upgrade has just ended.
  // The last byte is 1 only when Cancel stopped a job.
  static std::string Update(uint8_t record, const CityBuilding& b, uint8_t level, bool aborted) {
    return net::BodyWriter(net::MsgCity, 6)
        .U8(record)
        .U16(b.Kind)
        .U8(b.State)
        .U16(b.Hp)
        .U8(level)
        .U8(aborted ? 1 : 0)
        .Take();
  }

  std::map<uint8_t, CityBuilding> records_;
  std::array<Job, kMaxSlot + 1> slots_{};
  std::array<std::optional<TPoint>, kMaxRecord + 1> roads_{};  // by road slot 1..100
  uint8_t nextRecord_ = 1;
};

}  // namespace

std::vector<std::pair<uint8_t, CityBuilding>> DemoCityBuildings() {
  using namespace mkdata;
  // Record numbers must differ: DemoCityWorks stores the list by record, so a repeated one would
  // replace the earlier building. The named records share one range with the plain numbers here.
  return {{kDemoHandcartRecord, At(kCityHandcart, 23, 44, 100)},
          {kDemoFortressRecord, At(kCityFortress, 30, 44, 900)},
          {kDemoMarketRecord, At(kCityMarket, 26, 41, 300)},
          {kDemoBurningRecord, At(kCityHouse, 26, 46, 200, 1)},
          {kDemoBarracksRecord, At(kCityBarracks, 35, 46, 400)},
          {kDemoRepairYardRecord, At(kCityRepairYard, 35, 41, 300)},
          {7, At(kCityWall, 28, 36, 150)},
          {8, At(kCityWall, 29, 36, 150)},
          {9, At(kCityWall, 30, 36, 150)},
          {10, At(kCityWall, 28, 37, 150)},
          {kDemoGateRecord, At(kCityGate, 32, 36, 300)},
          {12, At(kCitySoldier, 31, 36, 80)},
          {13, At(kCitySoldier, 35, 36, 80)},
          // Two farm clusters: one shut in by six walls, one in the open.
          {14, At(kCityFarm, 35, 33, 50)},
          {15, At(kCityFarm, 36, 33, 50)},
          {16, At(kCityWall, 34, 33, 150)},
          {17, At(kCityWall, 37, 33, 150)},
          {18, At(kCityWall, 35, 32, 150)},
          {19, At(kCityWall, 36, 32, 150)},
          {20, At(kCityWall, 35, 34, 150)},
          {21, At(kCityWall, 36, 34, 150)},
          {22, At(kCityFarm, 27, 43, 50)},
          {23, At(kCityFarm, 28, 43, 50)},
          {24, At(kCityFarm, 27, 44, 50)},
          {kDemoSchoolRecord, At(kCitySchool, 25, 35, 250)},
          {kDemoAirportRecord, At(kCityAirport, 30, 34, 300)},
          {kDemoRadarRecord, At(kCityRadar, 28, 34, 200)}};
}

std::vector<TPoint> DemoRoadCells() {
  std::vector<TPoint> cells;
  // A street from a corner at (24, 38) to an end at (38, 38), crossed at
  // x 33 by a lane from (33, 37) down to (33, 46); a side lane down from the
  // corner to (24, 43).
  for (int32_t x = 24; x <= 38; ++x) cells.push_back({x, 38});
  // The lane leaves out (33, 38), which the street already holds. A repeated cell would take two
  // slots, and deleting one of them would still leave the cell occupied.
  cells.push_back({33, 37});
  for (int32_t y = 39; y <= 46; ++y) cells.push_back({33, y});
  for (int32_t y = 39; y <= 43; ++y) cells.push_back({24, y});
  return cells;
}

std::string DemoRoadListBody() {
  const std::vector<TPoint> cells = DemoRoadCells();
  net::BodyWriter w(net::MsgCity, 13);
  w.U8(static_cast<uint32_t>(cells.size()));
  uint8_t slot = 0;
  // Each piece is sent as slot, x, y and a 16-bit 100; the first is slot 1 at (24, 38) and the
  // sixteenth is (33, 37).
  for (const TPoint& c : cells) w.U8(++slot).U8(static_cast<uint32_t>(c.X)).U8(static_cast<uint32_t>(c.Y)).U16(100);
  return w.Take();
}

std::vector<std::string> DemoCityBodies(uint32_t ownId) {
  std::vector<std::string> bodies;
  bodies.push_back(CityLoadBody(ownId, DemoCityBuildings()));
  bodies.push_back(net::BodyWriter(net::MsgCity, 8).U8(kDemoCityZone).Take());
  bodies.push_back(F32Body(10, {kDemoCityGold, kDemoCityOre, kDemoCityFood, kDemoCityPopulation}));
  // Rates of gold, ore and food, the storage and population caps, the
  // prosperity, a spare figure and the military power.
  net::BodyWriter figures(net::MsgCity, 21);
  // The braces give the plain numbers the type of the named constants, since the list needs a
  // single element type. The order of the values is the order on the wire.
  for (const uint16_t v : {uint16_t{30}, uint16_t{12}, uint16_t{20}, kDemoCityStorageCap, uint16_t{200},
                           kDemoCityProsperity, uint16_t{0}, kDemoCityMilitary})
    figures.U16(v);
  bodies.push_back(figures.Take());
  bodies.push_back(net::BodyWriter(net::MsgCity, 5).U8(0).Take());
  bodies.push_back(net::BodyWriter(net::MsgCity, 51).U32(240).Take());
  bodies.push_back(TownEventBody());
  // The role's city stands: the main bar keeps its city button.
  bodies.push_back(net::BodyWriter(net::MsgCity, 53).Take());
  bodies.push_back(DemoRoadListBody());
  return bodies;
}

std::vector<std::string> DemoCityArrival(uint32_t ownId, bool questions, bool siegeOrders) {
  std::vector<std::string> bodies = DemoCityBodies(ownId);
  // The zone body made by DemoCityBodies is found by its two leading bytes and replaced where it
  // stands, so the order of the bodies is kept. The cast matters because char may be signed.
  if (siegeOrders)
    for (std::string& body : bodies)
      if (uint8_t(body[0]) == net::MsgCity && body[1] == 8) body = net::BodyWriter(net::MsgCity, 8).U8(2).Take();
  if (questions) bodies.push_back(net::BodyWriter(net::MsgWorldVillage, 40).U8(kDemoSiteX).U8(kDemoSiteY).Take());
  return bodies;
}

LoopbackScript& AnswerCity(LoopbackScript& script, const std::shared_ptr<DemoWhereabouts>& where, uint32_t ownId) {
  // The two flags are read once, while the answers are registered, so they must be set before this
  // call. The whereabouts must not be null here.
  const bool questions = where->CityQuestions;
  // The fortress answer of the strategic map: second level.
  if (where->SiegeOrders)
    script.AnswerWith(BodyPattern(net::MsgCity, 11).Size(2), [](const std::string&) {
      return std::vector<std::string>{net::BodyWriter(net::MsgCity, 11).U8(1).Take()};
    });
  // Only a request that carries the role's own id is answered with a move into the city.
  script.AnswerWith(BodyPattern(net::MsgCity, 1).U32(2, ownId).Size(6), [where, ownId](const std::string&) {
    where->CityEntered = true;
    return where->Move(ownId, kDemoCityScene, {kDemoCityArrivalX, kDemoCityArrivalY});
  });
  script.AnswerWith(BodyPattern(net::MsgCity, 2).Size(2), [where, ownId](const std::string&) {
    // Leaving counts only while the role stands in the city; elsewhere the request gets no answer
    // and the scene stays.
    if (where->Scene != kDemoCityScene) return std::vector<std::string>{};
    return where->Move(ownId, mkdata::kFirstSceneId, mkdata::kFirstSceneArrival);
  });
  // The orders on buildings and their jobs, against the city as the server keeps it.
  auto works = std::make_shared<DemoCityWorks>();
  // The client gives the kind, cell and orientation; Place sets the state and points itself.
  script.AnswerWith(BodyPattern(net::MsgCity, 3).Size(7), [works](const std::string& body) {
    net::BodyReader r(body);
    CityBuilding b;
    b.Kind = r.U16(2);
    b.X = r.U8(4);
    b.Y = r.U8(5);
    b.Orientation = r.U8(6);
    return works->Place(b);
  });
  script.AnswerWith(BodyPattern(net::MsgCity, 4).Size(5), [works](const std::string& body) {
    net::BodyReader r(body);
    return works->Remove(r.U8(2), r.U16(3));
  });
  // Pairs each order with the state it starts. The numbers cross: order 5 starts state 6 and order
  // 6 starts state 5, so neither can stand in for the other.
  for (const auto& order : {std::pair{uint8_t{5}, kDemoUpgrading}, std::pair{uint8_t{6}, kDemoRepairing},
                            std::pair{uint8_t{16}, kDemoSearching}})
    script.AnswerWith(BodyPattern(net::MsgCity, order.first).Size(5),
                      [works, state = order.second](const std::string& body) {
                        net::BodyReader r(body);
                        return works->Start(r.U8(2), r.U16(3), state);
                      });
  script.AnswerWith(BodyPattern(net::MsgCity, 7).Size(5), [works](const std::string& body) {
    net::BodyReader r(body);
    return works->Cancel(r.U8(2), r.U16(3));
  });
  script.AnswerWith(BodyPattern(net::MsgCity, 12).Size(4), [works](const std::string& body) {
    net::BodyReader r(body);
    return works->LayRoad(r.U8(2), r.U8(3));
  });
  script.AnswerWith(BodyPattern(net::MsgCity, 13).Size(3),
                    [works](const std::string& body) { return works->DeleteRoad(net::BodyReader(body).U8(2)); });
  script.AnswerWith(BodyPattern(net::MsgCity, 15).Size(3),
                    [works](const std::string& body) { return works->RepairRoad(net::BodyReader(body).U8(2)); });
  // Byte 2 must be 1 for this pattern, and byte 3 names the schedule slot to finish, not the
  // building's record.
  script.AnswerWith(BodyPattern(net::MsgItem, 147).U8(2, 1).Size(4),
                    [works](const std::string& body) { return works->Finish(net::BodyReader(body).U8(3)); });
  for (const uint8_t sub : {uint8_t{1}, uint8_t{2}})
    script.AnswerWith(BodyPattern(net::MsgResourceShop, sub).Size(10), [sub](const std::string& body) {
      net::BodyReader r(body);
      const uint32_t ore = r.U32(2), food = r.U32(6);
      // Sub 1 with 10 ore and 20 food gives 500 + 600 = 1100 gold. Sub 2 divides each amount on
      // its own and rounds down, so 100 of each gives 20 + 2 = 22, and 4 ore alone gives 0.
      const uint32_t gold = sub == 1 ? ore * 50 + food * 30 : ore / 5 + food / 50;
      return std::vector<std::string>{
          net::BodyWriter(net::MsgCity, 33).U8(sub == 1 ? 2 : 3).U32(gold).U32(ore).U32(food).Take()};
    });
  script.AnswerWith(BodyPattern(net::MsgWorldVillage, 5).Size(13), [ownId, questions](const std::string& body) {
    net::BodyReader r(body);
    const std::string name = base::Big5Text("新城");
    std::vector<std::string> bodies{net::BodyWriter(net::MsgWorldVillage, 2)
                                        .U16(kDemoFoundedCity)
                                        .U32(ownId)
                                        .U16(r.U16(2))
                                        .U16(r.U16(4))
                                        .U16(1)
                                        .U8(static_cast<uint32_t>(name.size()))
                                        .Bytes(name)
                                        .Take()};
    // The flag was captured at registration. The grant goes out before the question, and both name
    // the same wave slot.
    if (questions) {
      // Wave slot 1 is granted against the second player's city, then asked.
      bodies.push_back(net::BodyWriter(net::MsgWorldVillage, 20)
                           .U8(1)
                           .U8(kDemoWaveSlot)
                           .U8(9)
                           .U8(kDemoWaveForce)
                           .U16(31)
                           .U8(0)
                           .U8(0)
                           .Take());
      bodies.push_back(net::BodyWriter(net::MsgWorldVillage, 18).U8(1).U8(kDemoWaveSlot).U8(0).Take());
    }
    return bodies;
  });
  // A march ordered on the strategic map starts at once: 90/4 on a city
  // answers 90/4, 90/6 on an NPC base answers 90/15, with the soldiers sent.
  for (const auto& march : {std::pair{uint8_t{4}, uint8_t{4}}, std::pair{uint8_t{6}, uint8_t{15}}})
    script.AnswerWith(BodyPattern(net::MsgWorldVillage, march.first), [answer = march.second](const std::string& body) {
      // The pattern sets no size, so short bodies are dropped here before the fields up to offset
      // 8 are read.
      if (body.size() < 10) return std::vector<std::string>{};
      net::BodyReader r(body);
      return std::vector<std::string>{net::BodyWriter(net::MsgWorldVillage, answer)
                                          .U16(r.U16(2))
                                          .U16(r.U16(4))
                                          .U8(r.U8(6))
                                          .U8(r.U8(7))
                                          .U8(r.U8(8))
                                          .Take()};
    });
  return script;
}

std::vector<std::string> DemoWhereabouts::Move(uint32_t ownId, uint16_t scene, TPoint at, uint8_t zone) {
  // Coordinates go out as 16 bits, where 70000 would turn into 4464. The test comes before the
  // fields are set, so a refused move leaves the whereabouts as they were and sends nothing.
  if (at.X < 0 || at.X > 0xFFFF || at.Y < 0 || at.Y > 0xFFFF) return {};
  Scene = scene;
  Zone = zone;
  Arrival = at;
  const net::SceneChange change{ownId, scene, static_cast<uint16_t>(at.X), static_cast<uint16_t>(at.Y), zone,
                                {},    false};
  return {change.Encode()};
}

}  // namespace testkit
