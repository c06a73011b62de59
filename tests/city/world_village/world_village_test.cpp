// The world village's tables on the server's group-90 bodies, written field
// by field: through the loopback server, the game connection and the real
// dispatcher to the city's handlers; what each list clears and keeps, what
// faults (one "error: " line, the next body handled) and what the strategic
// map is asked to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../shell/connection/connection_fixture.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "city/city_seams.h"
#include "city/strategic_map/strategic_map.h"
#include "city/world_village/world_village_manage.h"
#include "demo/world_village_bodies.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "seams/widgets.h"
#include "testkit/little_endian.h"
#include "testkit/local_player_maker.h"
#include "testkit/named_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"

namespace city {
namespace {

using testkit::CityListBody;
using testkit::NpcBaseListBody;
using testkit::VillageCityEntry;
using Manage = TWorldVillageManage;

constexpr uint32_t kWorldVillageOwnId = 7000;

// A short body of the world village: the sub-code and raw fields.
class Body {
 public:
  explicit Body(uint8_t sub) : bytes_{net::MsgWorldVillage, sub} {}
  Body& U8(uint8_t v) { return bytes_.push_back(v), *this; }
  Body& U16(uint16_t v) { return testkit::PutLe16(bytes_, v), *this; }
  Body& U32(uint32_t v) { return testkit::PutLe32(bytes_, v), *this; }
  Body& LenText(const std::string& text) {
    U8(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  std::string Take() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::vector<uint8_t> bytes_;
};

// 90/2 (or 100): a new city.
std::string NewCity(uint8_t sub, uint16_t city, uint32_t owner, uint16_t x, uint16_t y, const std::string& name = "n") {
  return Body(sub).U16(city).U32(owner).U16(x).U16(y).U16(4).LenText(name).Take();
}

// What the strategic map was asked, in order.
struct MapCalls : TVillageMapView {
  std::vector<std::string> Calls;
  void PlaceAllCities() override { Calls.push_back("all"); }
  void PlaceCity(uint16_t city) override { Calls.push_back("city " + std::to_string(city)); }
  void PlaceNpcBase(uint8_t base, std::string_view picture, uint8_t x, uint8_t y) override {
    Calls.push_back("base " + std::to_string(base) + " " + std::string(picture) + " " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  void SetBaseAttacked(uint8_t base, uint8_t on) override {
    Calls.push_back("attacked " + std::to_string(base) + " " + std::to_string(on));
  }
  void StopCityWaves(uint16_t city) override { Calls.push_back("waves " + std::to_string(city)); }
  void EndWave(uint16_t city, uint8_t wave) override {
    Calls.push_back("end " + std::to_string(city) + " wave " + std::to_string(wave));
  }
  void OwnCityFounded() override { Calls.push_back("founded"); }
  void ClearAttackSlot(uint8_t slot) override { Calls.push_back("cleared " + std::to_string(slot)); }
  void SetCityAttacked(uint16_t city, uint8_t on) override {
    Calls.push_back("marked " + std::to_string(city) + " " + std::to_string(on));
  }
  void BeginCityMarch(uint16_t own, uint16_t target, uint8_t troops, uint8_t kind, uint8_t slot) override {
    Calls.push_back("march " + std::to_string(own) + ">" + std::to_string(target) + " troops " +
                    std::to_string(troops) + " kind " + std::to_string(kind) + " slot " + std::to_string(slot));
  }
  void BeginBaseMarch(uint16_t own, uint16_t target, uint8_t troops, uint8_t kind, uint8_t slot) override {
    Calls.push_back("base march " + std::to_string(own) + ">" + std::to_string(target) + " troops " +
                    std::to_string(troops) + " kind " + std::to_string(kind) + " slot " + std::to_string(slot));
  }
  void StartCityWave(uint16_t source, uint16_t target, bool toBase, uint8_t kind, uint8_t wave) override {
    Calls.push_back("wave " + std::to_string(source) + ">" + std::to_string(target) + (toBase ? " base" : " city") +
                    " kind " + std::to_string(kind) + " wave " + std::to_string(wave));
  }
  void StartBaseWave(uint8_t base, uint16_t target) override {
    Calls.push_back("base wave " + std::to_string(base) + ">" + std::to_string(target));
  }
  void ResumeCityWave(uint16_t source, uint16_t target, bool toBase, uint8_t troops, uint8_t wave, int32_t y,
                      int32_t x) override {
    Calls.push_back("resume " + std::to_string(source) + ">" + std::to_string(target) + (toBase ? " base" : " city") +
                    " troops " + std::to_string(troops) + " wave " + std::to_string(wave) + " at " + std::to_string(x) +
                    "," + std::to_string(y));
  }
  void ResumeBaseWave(uint8_t base, uint16_t target, uint8_t wave, int32_t y, int32_t x) override {
    Calls.push_back("base resume " + std::to_string(base) + ">" + std::to_string(target) + " wave " +
                    std::to_string(wave) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  void LeaveSiteChoosing() override { Calls.push_back("sites left"); }
  void StopBaseWaves(uint8_t base) override { Calls.push_back("base waves " + std::to_string(base)); }
};

struct WorldVillageNotices {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

VillageCityEntry City(uint16_t number, uint32_t owner, uint16_t x, uint16_t y, const std::string& name = "c") {
  return {number, owner, x, y, static_cast<uint16_t>(number + 1), 100, name, "org", 77, 50, 1};
}

class WorldVillageTest : public shell::ConnectionFixture {
 protected:
  WorldVillageTest() {
    player_.Player().Id = static_cast<int32_t>(kWorldVillageOwnId);
    village_.Map = &map_;
    RegisterVillageMessages(protocol_, village_);
  }

  // The bodies, sent by the loopback server in one write, handled in order.
  void Deliver(const std::vector<std::string>& bodies) {
    handledBefore_ = handled_.size();
    std::vector<std::string> frames = bodies;
    frames.push_back(Marker());
    Start(testkit::LoopbackScript().SendFrames(frames));
    ASSERT_TRUE(RunFrames([&] { return handled_.size() > handledBefore_; })) << Transcript();
  }
  // A body of the fixture's recording group, handled after everything before it.
  static std::string Marker() { return shell::Body(1); }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(protocol_, body); }
  std::size_t Owned() const { return village_.OwnedCityCount; }
  bool Cell(int x, int y) const { return village_.CityCells[x][y] != 0; }
  std::size_t CellsTaken() const {
    std::size_t n = 0;
    for (const auto& column : village_.CityCells)
      n += static_cast<std::size_t>(std::count(column.begin(), column.end(), 1));
    return n;
  }
  std::vector<std::string> TakeCalls() { return std::exchange(map_.Calls, {}); }

  Manage village_;
  MapCalls map_;
  testkit::LocalPlayerMaker player_;
  WorldVillageNotices notices_;
  // The NPCs of the bases' army kinds 1 and 9.
  testkit::NamedTables tables_{{}, {{14048, "npc14048"}, {14056, "npc14056"}}};
  testkit::NoticeBoxes noticeScope_{notices_};
  std::size_t handledBefore_ = 0;
};

// The player's own march (90/4), granted a siege entry (90/17), is the attack
// the entry question names; a slot released (90/22) takes its army off the map.
TEST_F(WorldVillageTest, AGrantedMarchIsTheOneTheEntryQuestionNamesAndItsReleaseTakesItOffTheMap) {
  testkit::TalkBoxes boxes;
  village_.Cities[31].Owner = 5005;
  ASSERT_TRUE(Receive(Body(4).U16(12).U16(31).U8(9).U8(2).U8(30).Take()));
  ASSERT_TRUE(Receive(Body(17).U8(1).U8(2).U8(9).U8(30).U8(0).Take()));
  ASSERT_TRUE(Receive(Body(18).U8(2).U8(0).U8(5).U8(2).U8(5).Take()));
  EXPECT_EQ(boxes.Ask.Text().rfind(base::Big5Text("攻擊目標:") + "5005" + base::Big5Text("的城市"), 0), 0u)
      << boxes.Ask.Text();
  TakeCalls();
  ASSERT_TRUE(Receive(Body(22).U8(2).Take()));
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"cleared 2"});
  EXPECT_EQ(village_.SiegeSlots[2].Target, 0);
}

// Every line of the manager, sent by the loopback server, reaches its
// handler; 100 and 101 are answered by the handlers of 2 and 3. The other
// world-village lines, structures and city messages stay unhandled, noted once.
TEST_F(WorldVillageTest, EachLineOverTheWireReachesItsHandler) {
  Deliver({CityListBody({City(5, 5001, 10, 20, base::Big5Text("阿明")), City(6, 0, 3, 3)}),
           NewCity(2, 7, 5002, 11, 12),
           NewCity(100, 8, kWorldVillageOwnId, 13, 14),
           Body(3).U16(7).Take(),
           Body(101).U16(8).Take(),
           NpcBaseListBody({{1, 2, 30, 31, 0, 0xAA}, {3, 5, 40, 41, 0, 0xBB}}),
           Body(11).U8(3).U8(1).Take(),
           Body(14).U8(1).U16(1).Take(),
           Body(19).U32(5001).Take(),
           Body(99).U32(1).U32(6).Take(),
           Body(12).U16(5).U8(3).Take(),
           Body(102).U16(5).U16(8).U8(9).U8(1).Take(),
           Body(103).U16(5).U16(8).U8(28).U8(2).Take(),
           Body(102).U16(5).U16(8).U8(3).U8(3).Take(),
           Body(4).U16(12).U16(31).U8(9).U8(2).U8(3).Take(),
           Body(15).U16(12).U16(1).U8(28).U8(1).U8(4).Take(),
           Body(6).U16(1).Take(),
           Body(109).U8(2).U8(1).Take(),
           Body(109).U8(2).U8(2).Take(),
           std::string{char(89), char(3)},
           std::string{char(92), char(5)}});
  EXPECT_EQ(ErrorLines(), 0u);
  const Manage& v = village_;
  EXPECT_EQ(v.Cities[5].Owner, 5001u);
  EXPECT_EQ(v.Cities[5].Name, base::Big5Text("阿明"));
  EXPECT_EQ(v.Cities[5].Fortified, 1);
  EXPECT_TRUE(Cell(10, 20));
  EXPECT_FALSE(Cell(11, 12)) << "90/3 took the city of 90/2 away";
  EXPECT_FALSE(Cell(13, 14)) << "90/101 took the city of 90/100 away";
  EXPECT_FALSE(Cell(3, 3)) << "90/99 removed city 6";
  EXPECT_EQ(v.Cities[8].Owner, 0u);
  EXPECT_EQ(Owned(), 1u);
  EXPECT_EQ(v.BaseCount, 2);
  EXPECT_EQ(v.Bases[1][Manage::kBaseArmyKind], 2);
  EXPECT_EQ(v.Bases[1][100], 0xAA) << "the bytes nobody reads are kept as received";
  EXPECT_TRUE(v.BaseDestroyed(3));
  EXPECT_EQ(map_.Calls, (std::vector<std::string>{
                            "all", "city 7", "city 8", "founded", "waves 7", "waves 8", "base 1 Icon_NpcTownBase 30,31",
                            "base 3 Icon_NpcTownBase 40,41", "base 3 Icon_NpcBaseBroken 40,41", "attacked 1 1",
                            "city 5", "waves 6", "marked 5 1", "wave 5>8 city kind 9 wave 1",
                            "wave 5>8 city kind 28 wave 2", "wave 5>8 city kind 3 wave 3",
                            "march 12>31 troops 3 kind 9 slot 2", "base march 12>1 troops 4 kind 28 slot 1"}));
  // The warning comes with 102 of kinds 9 and 28 only.
  EXPECT_EQ(notices_.Shown,
            (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("開始升級要塞，建立新城市成功"), 2000},
                                                          {base::Big5Text("城市被摧毀了...."), 2000},
                                                          {base::Big5Text("城市將會遭受攻擊"), 2000},
                                                          {base::Big5Text("進攻對方城市中"), 2000}}));
  const auto noted = [&](const std::string& line) { return std::count(log_.begin(), log_.end(), line); };
  EXPECT_EQ(noted("not handled yet: 90/6 to client (city)"), 0) << "it changes nothing the player sees";
  EXPECT_EQ(noted("not handled yet: 90/109 to client (city)"), 0) << "the ransom line reaches its handler";
  EXPECT_FALSE(v.RansomPending);
  EXPECT_EQ(noted("not handled yet: 89/3 to client (city)"), 1);
  EXPECT_EQ(noted("not handled yet: 92/5 to client (city)"), 1);
}

// A peer's name keeps its whole characters only: control bytes go, and so
// does a lead byte the name ends on.
TEST_F(WorldVillageTest, PeerNamesLoseControlBytesAndACutCharacter) {
  Deliver(
      {CityListBody({City(5, 5001, 10, 20, base::Big5Text("阿") + "\x01\x1B" + base::Big5Text("明") + "\x7F\xA4")})});
  EXPECT_EQ(village_.Cities[5].Name, base::Big5Text("阿明"));
}

// A second list clears only the cells, owners and values: a city it leaves
// out keeps its name, organisation, prosperity, strength and fortified flag.
// The same 700 owned cities twice count 700.
TEST_F(WorldVillageTest, ASecondListClearsOnlyCellsOwnersAndValues) {
  Deliver({CityListBody({City(1, 5001, 1, 1, base::Big5Text("阿明")), City(2, 5002, 50, 50)}),
           CityListBody({City(2, 5002, 49, 50), City(3, 0, 7, 7)})});
  const Manage::City& left = village_.Cities[1];
  EXPECT_EQ(std::tie(left.Owner, left.X, left.Y, left.Value),
            std::make_tuple(0u, uint16_t{0}, uint16_t{0}, uint16_t{0}));
  EXPECT_EQ(std::tie(left.Name, left.OrgName, left.OrgId, left.Prosperity, left.Military, left.Fortified),
            std::make_tuple(base::Big5Text("阿明"), std::string("org"), 77u, uint16_t{100}, uint16_t{50}, uint8_t{1}));
  EXPECT_EQ(CellsTaken(), 2u);
  EXPECT_TRUE(Cell(49, 50));
  EXPECT_TRUE(Cell(7, 7)) << "an owner-less entry marks its cell but is not counted";
  EXPECT_EQ(Owned(), 1u);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"all", "all"}));

  std::vector<VillageCityEntry> many;
  for (uint16_t n = 1; n <= 700; ++n) many.push_back(City(n, 9000u + n, n % 50 + 1, n / 50 + 1));
  EXPECT_TRUE(Receive(CityListBody(many)));
  EXPECT_TRUE(Receive(CityListBody(many)));
  EXPECT_EQ(Owned(), 700u);
  // A name ending on a lead byte keeps the characters before it.
  EXPECT_TRUE(Receive(CityListBody({City(4, 1, 2, 2, base::Big5Text("阿明") + "\xA4")})));
  EXPECT_EQ(village_.Cities[4].Name, base::Big5Text("阿明"));
  EXPECT_EQ(ErrorLines(), 0u);
}

// A bad entry, a cut body or a count above the entries held ends the list
// with one "error: " line: the entries before stay, the markers are not
// placed, and the next body is handled.
TEST_F(WorldVillageTest, ABadEntryEndsTheListWithOneErrorLine) {
  Deliver({CityListBody({City(1, 5001, 5, 5), City(2, 5002, 51, 9)}), Body(11).U8(1).U8(1).Take()});
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"base 1 Icon_NpcBaseBroken 0,0"})
      << "no markers placed for the list; the body after it handled";

  struct Case {
    const char* what;
    VillageCityEntry second;
    uint16_t count;
    bool secondStored;  // its fields but the fortified flag
    bool secondWhole;   // stored, marked and counted
  } cases[] = {
      {"cell x 51", City(2, 5002, 51, 9), 2, true, false},
      {"cell y 51", City(2, 5002, 9, 51), 2, true, false},
      {"city 2001", City(2001, 5002, 9, 9), 2, false, false},
      {"a count above the entries held", City(2, 5002, 9, 9), 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    village_ = {};
    village_.Map = &map_;
    TakeCalls();
    const std::size_t errors = ErrorLines();
    EXPECT_FALSE(Receive(CityListBody({City(1, 5001, 5, 5), c.second}, c.count)));
    EXPECT_EQ(ErrorLines() - errors, 1u);
    EXPECT_TRUE(TakeCalls().empty()) << "no markers placed";
    EXPECT_EQ(village_.Cities[1].Owner, 5001u);
    EXPECT_TRUE(Cell(5, 5));
    EXPECT_EQ(Owned(), c.secondWhole ? 2u : 1u);
    EXPECT_EQ(CellsTaken(), c.secondWhole ? 2u : 1u);
    if (c.second.Number <= 2000) {
      const Manage::City& second = village_.Cities[c.second.Number];
      EXPECT_EQ(second.Owner, c.secondStored ? 5002u : 0u);
      EXPECT_EQ(second.Military, c.secondStored ? 50 : 0);
      EXPECT_EQ(second.Fortified, c.secondWhole ? 1 : 0);
    }
    EXPECT_TRUE(Receive(Body(11).U8(1).U8(1).Take()));
    EXPECT_TRUE(village_.BaseDestroyed(1)) << "the next body is handled";
  }

  // Cut at every byte: up to the count it reads 0 and lists nothing; inside
  // an entry it keeps the whole entries before and faults once.
  const std::string whole = CityListBody({City(1, 5001, 5, 5, base::Big5Text("阿明")), City(2, 5002, 6, 6)});
  const std::size_t firstEnd = 4 + testkit::VillageCityBytes(City(1, 5001, 5, 5, base::Big5Text("阿明"))).size();
  for (std::size_t size = 2; size < whole.size(); ++size) {
    SCOPED_TRACE("cut to " + std::to_string(size));
    village_ = {};
    village_.Map = &map_;
    TakeCalls();
    const std::size_t errors = ErrorLines();
    const bool listsNothing = size < 4;
    EXPECT_EQ(Receive(whole.substr(0, size)), listsNothing);
    EXPECT_EQ(ErrorLines() - errors, listsNothing ? 0u : 1u);
    EXPECT_EQ(TakeCalls(), listsNothing ? std::vector<std::string>{"all"} : std::vector<std::string>{});
    EXPECT_EQ(Owned(), size >= firstEnd ? 1u : 0u);
    EXPECT_TRUE(Receive(Body(11).U8(1).U8(1).Take()));
    EXPECT_TRUE(village_.BaseDestroyed(1)) << "the next body is handled";
  }
}

// The bases are cleared first; a count outside 1..10 stops there, a base
// number outside 1..10 stops quietly keeping the bases before, and a body
// that does not hold its count faults once; only a whole list sets the count.
TEST_F(WorldVillageTest, TheBaseListClearsFirstAndSetsItsCountOnlyWhenWhole) {
  const std::string whole = NpcBaseListBody({{2, 1, 10, 11, 0, 0x11}, {5, 9, 20, 21, 1, 0x22}});
  struct Case {
    const char* what;
    std::string body;
    bool faults;
    uint8_t count;
    std::vector<std::string> calls;
  } cases[] = {
      {"two bases", whole, false, 2, {"base 2 Icon_NpcTownBase 10,11", "base 5 Icon_NpcBaseBroken 20,21"}},
      {"count 0", NpcBaseListBody({}, 0), false, 0, {}},
      {"count 11", NpcBaseListBody({{2, 1, 10, 11, 0, 0}}, 11), false, 0, {}},
      {"second base numbered 12",
       NpcBaseListBody({{2, 1, 10, 11, 0, 0}, {12, 1, 1, 1, 0, 0}, {3, 1, 1, 1, 0, 0}}),
       false,
       0,
       {"base 2 Icon_NpcTownBase 10,11"}},
      {"a count above the entries held",
       NpcBaseListBody({{2, 1, 10, 11, 0, 0}, {5, 9, 20, 21, 1, 0}}, 3),
       true,
       0,
       {"base 2 Icon_NpcTownBase 10,11", "base 5 Icon_NpcBaseBroken 20,21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    village_.Bases[7].fill(0x55);  // left by an earlier list
    village_.BaseCount = 7;
    TakeCalls();
    const std::size_t errors = ErrorLines();
    EXPECT_EQ(Receive(c.body), !c.faults);
    EXPECT_EQ(ErrorLines() - errors, c.faults ? 1u : 0u);
    EXPECT_EQ(village_.BaseCount, c.count);
    EXPECT_EQ(village_.Bases[7][0], 0) << "cleared first";
    EXPECT_EQ(TakeCalls(), c.calls);
  }
  EXPECT_EQ(village_.BaseName(2), "npc14048" + base::Big5Text("軍基地"));
  EXPECT_EQ(village_.BaseName(5), "npc14056" + base::Big5Text("軍基地"));

  // Cut at every byte: the count byte missing or any entry not whole faults
  // once; the bases before the cut stay and the count stays 0.
  for (std::size_t size = 2; size < whole.size(); ++size) {
    SCOPED_TRACE("cut to " + std::to_string(size));
    village_ = {};
    const std::size_t errors = ErrorLines();
    EXPECT_FALSE(Receive(whole.substr(0, size)));
    EXPECT_EQ(ErrorLines() - errors, 1u);
    EXPECT_EQ(village_.BaseCount, 0);
    EXPECT_EQ(village_.Bases[2][Manage::kBaseX], size >= 3 + 521 ? 10 : 0);
    EXPECT_TRUE(Receive(Body(11).U8(5).U8(1).Take()));
    EXPECT_TRUE(village_.BaseDestroyed(5)) << "the next body is handled";
  }
}

// 90/11 sets a base's destroyed flag (1 only) and its marker; 90/14 hands
// the under-attack flag to the map, faulting above a byte. Numbers outside
// 1..10 change nothing.
TEST_F(WorldVillageTest, BaseStateAndBattleFlags) {
  EXPECT_TRUE(Receive(NpcBaseListBody({{4, 3, 8, 9, 0, 0}})));
  TakeCalls();
  struct Case {
    const char* what;
    std::string body;
    bool faults;
    bool destroyed;
    std::vector<std::string> calls;
  } cases[] = {
      {"destroyed", Body(11).U8(4).U8(1).Take(), false, true, {"base 4 Icon_NpcBaseBroken 8,9"}},
      {"any other byte stands", Body(11).U8(4).U8(7).Take(), false, false, {"base 4 Icon_NpcTownBase 8,9"}},
      {"base 0", Body(11).U8(0).U8(1).Take(), false, false, {}},
      {"base 11", Body(11).U8(11).U8(1).Take(), false, false, {}},
      {"no destroyed byte", Body(11).U8(4).Take(), true, false, {}},
      {"under attack", Body(14).U8(4).U16(1).Take(), false, false, {"attacked 4 1"}},
      {"attack over", Body(14).U8(4).U16(0).Take(), false, false, {"attacked 4 0"}},
      {"a cut flag reads 0", Body(14).U8(4).U8(1).Take(), false, false, {"attacked 4 0"}},
      {"flag 255", Body(14).U8(10).U16(255).Take(), false, false, {"attacked 10 255"}},
      {"flag 256", Body(14).U8(4).U16(256).Take(), true, false, {}},
      {"battle at base 0", Body(14).U8(0).U16(1).Take(), false, false, {}},
      {"no base byte", Body(14).Take(), true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t errors = ErrorLines();
    EXPECT_EQ(Receive(c.body), !c.faults);
    EXPECT_EQ(ErrorLines() - errors, c.faults ? 1u : 0u);
    EXPECT_EQ(village_.BaseDestroyed(4), c.destroyed);
    EXPECT_EQ(TakeCalls(), c.calls);
  }
}

// A city's wave markers reset (90/9), and the lists of cities and bases
// under attack (90/105, 90/106), which set marks and never clear one.
TEST_F(WorldVillageTest, MarkerResetsAndBattleMarkListsReachTheMap) {
  struct Case {
    const char* what;
    std::string body;
    bool faults;
    std::vector<std::string> calls;
  } cases[] = {
      {"markers of city 7", Body(9).U16(7).Take(), false, {"waves 7"}},
      {"city 0", Body(9).U16(0).Take(), false, {}},
      {"city past the table", Body(9).U16(2001).Take(), true, {}},
      {"no city", Body(9).Take(), true, {}},
      {"two cities", Body(105).U16(2).U16(5).U16(2000).Take(), false, {"marked 5 1", "marked 2000 1"}},
      {"none", Body(105).U16(0).Take(), false, {}},
      {"a city past the table ends the list", Body(105).U16(2).U16(5).U16(2001).Take(), true, {"marked 5 1"}},
      {"a cut list keeps what came", Body(105).U16(3).U16(5).Take(), true, {"marked 5 1"}},
      {"bases, one out of range",
       Body(106).U16(3).U16(1).U16(11).U16(10).Take(),
       false,
       {"attacked 1 1", "attacked 10 1"}},
      {"a cut base list", Body(106).U16(2).U16(4).Take(), true, {"attacked 4 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t errors = ErrorLines();
    EXPECT_EQ(Receive(c.body), !c.faults);
    EXPECT_EQ(ErrorLines() - errors, c.faults ? 1u : 0u);
    EXPECT_EQ(TakeCalls(), c.calls);
  }
}

// An attack's end (90/13): the player's own siege slot forgets its target,
// kind and entry but keeps its reservation and force; the map ends the wave
// either way.
TEST_F(WorldVillageTest, AnAttacksEndFreesTheOwnSlotButItsReservation) {
  village_.Cities[3].Owner = kWorldVillageOwnId;
  village_.Cities[4].Owner = 5001;
  Manage::SiegeSlot& slot = village_.SiegeSlots[2];
  slot = {.Target = 9, .Reserved = true, .Entered = true, .NpcTarget = true, .Kind = 28, .Force = 4};
  const Manage::SiegeSlot before = slot;
  EXPECT_TRUE(Receive(Body(13).U16(4).U8(2).Take()));
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"end 4 wave 2"});
  EXPECT_TRUE(slot.Entered) << "another city's wave leaves the own slot alone";
  EXPECT_TRUE(Receive(Body(13).U16(3).U8(2).Take()));
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"end 3 wave 2"});
  EXPECT_EQ(std::tuple(slot.Target, slot.Entered, slot.NpcTarget, slot.Kind), std::tuple(0, false, false, 0));
  EXPECT_EQ(std::tuple(slot.Reserved, slot.Force), std::tuple(before.Reserved, before.Force));
  EXPECT_TRUE(Receive(Body(13).U16(0).U8(2).Take()));
  EXPECT_TRUE(TakeCalls().empty()) << "city 0";
  const std::size_t errors = ErrorLines();
  EXPECT_FALSE(Receive(Body(13).U16(2001).U8(1).Take()));
  EXPECT_FALSE(Receive(Body(13).U16(3).Take()));
  EXPECT_EQ(ErrorLines() - errors, 2u);
  EXPECT_TRUE(TakeCalls().empty());
}

// The waves already on their way (90/104 on cities, 90/107 on bases, 90/110
// from bases) hand the map each entry's position with y before x; a new NPC
// wave (90/108) needs its two unread bytes; a city's wave on a base (90/16)
// has kind 0; 90/111 stands destroyed bases up again. A cut entry, a number
// past its table or a point past the map ends the list there.
TEST_F(WorldVillageTest, WavesOnTheirWayAndNpcWavesReachTheMap) {
  using testkit::VillageWaveEntry;
  using testkit::WavesUnderwayBody;
  const VillageWaveEntry a{5, 8, 300, 200, 2, 4}, b{6, 9, 4000, 3200, 3, 0};
  EXPECT_TRUE(Receive(NpcBaseListBody({{3, 2, 8, 9, 1, 0}, {4, 3, 10, 11, 1, 0}})));
  TakeCalls();
  struct Case {
    const char* what;
    std::string body;
    bool faults;
    std::vector<std::string> calls;
  } cases[] = {
      {"cities on cities",
       WavesUnderwayBody(104, {a, b}),
       false,
       {"resume 5>8 city troops 4 wave 2 at 300,200", "resume 6>9 city troops 0 wave 3 at 4000,3200"}},
      {"cities on bases",
       WavesUnderwayBody(107, {{5, 10, 1, 2, 1, 7}}),
       false,
       {"resume 5>10 base troops 7 wave 1 at 1,2"}},
      {"bases on cities", WavesUnderwayBody(110, {{10, 8, 30, 40, 2, 9}}), false, {"base resume 10>8 wave 2 at 30,40"}},
      {"none", WavesUnderwayBody(104, {}), false, {}},
      {"a count past the entries",
       WavesUnderwayBody(104, {a}, 2),
       true,
       {"resume 5>8 city troops 4 wave 2 at 300,200"}},
      {"attacker 2001",
       WavesUnderwayBody(104, {a, {2001, 8, 1, 1, 1, 1}}),
       true,
       {"resume 5>8 city troops 4 wave 2 at 300,200"}},
      {"base 11 as target", WavesUnderwayBody(107, {{5, 11, 1, 1, 1, 1}}), true, {}},
      {"base 11 as attacker", WavesUnderwayBody(110, {{11, 8, 1, 1, 1, 1}}), true, {}},
      {"x past the map", WavesUnderwayBody(104, {{5, 8, 4001, 1, 1, 1}}), true, {}},
      {"y past the map", WavesUnderwayBody(110, {{1, 8, 1, 0xFFFFFFFF, 1, 1}}), true, {}},
      {"a new NPC wave", Body(108).U16(3).U16(8).U8(0).U8(0).Take(), false, {"base wave 3>8"}},
      {"its unread bytes missing", Body(108).U16(3).U16(8).U8(0).Take(), true, {}},
      {"from base 11", Body(108).U16(11).U16(8).U8(0).U8(0).Take(), false, {}},
      {"a city's wave on a base", Body(16).U16(5).U16(3).U8(2).Take(), false, {"wave 5>3 base kind 0 wave 2"}},
      {"bases restored",
       Body(111).U8(3).U8(0).U8(11).U8(4).Take(),
       false,
       {"base 3 Icon_NpcTownBase 8,9", "base 4 Icon_NpcTownBase 10,11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t errors = ErrorLines();
    EXPECT_EQ(Receive(c.body), !c.faults);
    EXPECT_EQ(ErrorLines() - errors, c.faults ? 1u : 0u);
    EXPECT_EQ(TakeCalls(), c.calls);
  }
  EXPECT_FALSE(village_.BaseDestroyed(3));
  EXPECT_FALSE(village_.BaseDestroyed(4));
}

// 90/2 and 90/100 place a new city; 90/3 and 90/101 take it away. The
// player's own city has its notices and window change; a second removal does
// not lower the count; a number above 2000 or a cell past the map faults
// and stores nothing.
TEST_F(WorldVillageTest, NewAndRemovedCitiesShareTheirHandlers) {
  for (uint8_t sub : {2, 100}) {
    SCOPED_TRACE(int(sub));
    village_ = {};
    village_.Map = &map_;
    notices_.Shown.clear();
    village_.Cities[9].Fortified = 1;
    EXPECT_TRUE(Receive(NewCity(sub, 9, 5001, 30, 40, base::Big5Text("阿明"))));
    EXPECT_TRUE(Receive(NewCity(sub, 10, kWorldVillageOwnId, 31, 41)));
    EXPECT_EQ(village_.Cities[9].Owner, 5001u);
    EXPECT_EQ(village_.Cities[9].Value, 4);
    EXPECT_EQ(village_.Cities[9].Name, base::Big5Text("阿明"));
    EXPECT_EQ(village_.Cities[9].Fortified, 0);
    EXPECT_TRUE(Cell(30, 40));
    EXPECT_EQ(Owned(), 2u);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"city 9", "city 10", "founded"}));
    ASSERT_EQ(notices_.Shown.size(), 1u);
    EXPECT_EQ(notices_.Shown[0].first, base::Big5Text("開始升級要塞，建立新城市成功"));
    for (const std::string& bad : {NewCity(sub, 2001, 5001, 1, 1), NewCity(sub, 11, 5001, 51, 1),
                                   NewCity(sub, 11, 5001, 1, 51), Body(sub).U16(11).U32(5001).U16(1).U16(1).Take()}) {
      const std::size_t errors = ErrorLines();
      EXPECT_FALSE(Receive(bad));
      EXPECT_EQ(ErrorLines() - errors, 1u);
      EXPECT_EQ(village_.Cities[11].Owner, 0u);
      EXPECT_EQ(Owned(), 2u);
    }
  }
  for (uint8_t sub : {3, 101}) {
    SCOPED_TRACE(int(sub));
    EXPECT_TRUE(Receive(NewCity(2, 9, 5001, 30, 40)));
    EXPECT_TRUE(Receive(NewCity(2, 10, kWorldVillageOwnId, 31, 41)));
    notices_.Shown.clear();
    const uint32_t owned = village_.OwnedCityCount;
    TakeCalls();
    EXPECT_TRUE(Receive(Body(sub).U16(9).Take()));
    EXPECT_TRUE(Receive(Body(sub).U16(9).Take()));
    EXPECT_EQ(Owned(), owned - 1) << "a second removal does not lower the count";
    EXPECT_FALSE(Cell(30, 40));
    EXPECT_TRUE(notices_.Shown.empty()) << "another player's city";
    EXPECT_TRUE(Receive(Body(sub).U16(10).Take()));
    EXPECT_EQ(notices_.Shown,
              (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text("城市被摧毀了...."), 2000}}));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"waves 9", "waves 9", "waves 10"}));
    EXPECT_FALSE(Receive(Body(sub).U16(2001).Take()));
  }
}

// 90/99 clears each listed city, counting down only those with an owner; a
// number above 2000, or one the body does not hold whole, ends the list
// after the cities before it with one "error: " line.
TEST_F(WorldVillageTest, RemovedCitiesEndAtABadNumber) {
  const auto fill = [this] {
    village_ = {};
    village_.Map = &map_;
    ASSERT_TRUE(Receive(CityListBody({City(1, 5001, 1, 1), City(2, 0, 2, 2), City(3, 5003, 3, 3)})));
    TakeCalls();
  };
  struct Case {
    const char* what;
    std::string body;
    bool faults;
    uint32_t owned;
    std::vector<std::string> calls;
  } cases[] = {
      {"one with and one without owner", Body(99).U32(2).U32(1).U32(2).Take(), false, 1, {"waves 1", "waves 2"}},
      {"a number above 2000", Body(99).U32(3).U32(1).U32(2001).U32(3).Take(), true, 1, {"waves 1"}},
      {"a count above the numbers held", Body(99).U32(900000000).U32(3).Take(), true, 1, {"waves 3"}},
      {"a number cut short", Body(99).U32(2).U32(3).U16(1).Take(), true, 1, {"waves 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill();
    const std::size_t errors = ErrorLines();
    EXPECT_EQ(Receive(c.body), !c.faults);
    EXPECT_EQ(ErrorLines() - errors, c.faults ? 1u : 0u);
    EXPECT_EQ(Owned(), c.owned);
    EXPECT_EQ(TakeCalls(), c.calls);
  }
  fill();
  ASSERT_TRUE(Receive(Body(99).U32(1).U32(2).Take()));
  EXPECT_FALSE(Cell(2, 2));
  EXPECT_EQ(village_.Cities[2].Name, "") << "the owner-less record is still cleared";
  EXPECT_EQ(village_.Cities[2].Prosperity, 100) << "prosperity, strength and the flag stay";

  // A city a faulty list left on a cell past the map is still removed.
  EXPECT_FALSE(Receive(CityListBody({City(1, 5001, 1, 1), City(2, 5002, 51, 2)})));
  for (const std::string& removal : {Body(99).U32(1).U32(2).Take(), Body(3).U16(2).Take()}) {
    village_.Cities[2].Owner = 5002;
    village_.Cities[2].X = 51;
    const std::size_t errors = ErrorLines();
    EXPECT_TRUE(Receive(removal));
    EXPECT_EQ(ErrorLines(), errors);
    EXPECT_EQ(village_.Cities[2].Owner, 0u);
    EXPECT_TRUE(Cell(1, 1));
  }
}

// 90/19 sets the fortified flag of the owner's lowest city and places it
// again; an owner without a city changes nothing. The queries read the tables.
TEST_F(WorldVillageTest, TheOwnersCityIsMarkedAndTheQueriesReadTheTables) {
  ASSERT_TRUE(Receive(CityListBody({City(4, 5001, 1, 2), City(6, 5001, 3, 4), City(8, 5002, 50, 50)})));
  for (Manage::City& city : village_.Cities) city.Fortified = 0;
  TakeCalls();
  EXPECT_TRUE(Receive(Body(19).U32(5001).Take()));
  EXPECT_TRUE(Receive(Body(19).U32(4242).Take()));
  EXPECT_EQ(village_.Cities[4].Fortified, 1);
  EXPECT_EQ(village_.Cities[6].Fortified, 0);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"city 4"});

  EXPECT_EQ(village_.OwnerOf(6), 5001u);
  EXPECT_EQ(village_.OwnerOf(0), 0u);
  EXPECT_EQ(village_.OwnerOf(2001), 0u);
  const std::tuple<uint16_t, uint16_t, uint8_t> cells[] = {{1, 2, 1}, {2, 1, 0}, {50, 50, 1}, {0, 5, 1}, {5, 51, 1}};
  for (const auto& [x, y, taken] : cells) EXPECT_EQ(village_.IsCityAt(x, y), taken) << x << "," << y;
}

// The world-village requests carry the manager's outgoing text behind the
// two head bytes; 90/1 and 90/10 go bare.
TEST_F(WorldVillageTest, TheRequestsCarryTheOutgoingText) {
  TCityServices services;
  protocol_.SetOutgoingSink(&conn_);
  net::RegisterCityMessages(protocol_);
  net::SetFConnect(&protocol_);
  net::ServerChosen = true;
  services.Village.OutBody = std::string("\x02\x00\x07", 3);
  Start(testkit::LoopbackScript()
            .Expect(testkit::BodyPattern::Exact(std::string("\x5A\x09\x02\x00\x07", 5)))
            .Expect(testkit::BodyPattern::Exact(std::string("\x5A\x01", 2)))
            .Expect(testkit::BodyPattern::Exact(std::string("\x5A\x0A", 2))));
  net::SendPreparedCityBody(net::MsgWorldVillage, 9, services.Village.OutBody);
  protocol_.SendMsg(net::MsgWorldVillage, 1, 0);
  protocol_.SendMsg(net::MsgWorldVillage, 10, 0);
  const bool done = RunFrames([&] { return server_->Done(); });
  net::ServerChosen = false;
  net::SetFConnect(nullptr);
  ASSERT_TRUE(done) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

// The city's installed send paths: the structure switches (92/32 with an
// extra byte) and the fight's whole retreat (90/14) leave through their
// senders; a body handed straight to the queue whose line has a sender is not
// sent.
TEST(CitySendPaths, TheSwitchesAndTheWholeRetreatReachTheWire) {
  struct Sink final : net::OutgoingSink {
    void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
    std::vector<std::string> Bodies;
  } sink;
  net::TFConnect connect;
  connect.SetOutgoingSink(&sink);
  net::RegisterCityMessages(connect);
  net::ServerChosen = true;
  base::ServiceSet seams;
  TCityServices& services = InstallCitySeams(seams, connect);
  services.Struct.Send(net::CityByte{net::MsgCity, 32, 3}.Encode());
  services.Struct.Send(net::CityByte{net::MsgCity, 32, 4}.Encode());
  TVillageStrategicMap map(services.Village, nullptr);
  map.SendFightRetreat();
  connect.QueueDirect(net::CityByte{net::MsgCity, 32, 3}.Encode());
  net::ServerChosen = false;
  EXPECT_EQ(sink.Bodies,
            (std::vector<std::string>{std::string{92, 32, 3}, std::string{92, 32, 4}, std::string{90, 14}}));
}

}  // namespace
}  // namespace city
