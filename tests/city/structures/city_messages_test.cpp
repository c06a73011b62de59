// The city manager on group-92 bodies: loads, jobs, flags, stocks, the war
// view, disasters, income and the wall pieces; short bodies fault without
// writing past what they hold.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/fault.h"
#include "city/city_manage.h"
#include "city_fixture.h"
#include "seams/fight.h"
#include "testkit/town_log_writer.h"
#include "testkit/widget_harness.h"

namespace city {
namespace {

using testkit::CityBuilding;

// No scene is a siege scene, the castle scenes included: the castle siege
// never counts as running.
TEST(CitySiege, TheCastleSiegeRunsInNoScene) {
  for (uint16_t scene : {10065, 10066, 10068, 11128, 11129, 11130, 60002}) EXPECT_FALSE(CastleSiegeRunning(scene));
}

// The defend question is refused during a fight: a siege fight tells the
// player he is in the city already, any other fight that it is a fight.
TEST(CitySiege, DefendingIsRefusedInAFightBySiegeOrNot) {
  // The player stays in a fight for the whole test, so the only thing that differs between the two
  // passes is the answer of the fight service.
  CityFixture f;
  struct Siege final : seams::Fight {
    bool Siege = false;
    bool IsSiegeFight() override { return Siege; }
  } fight;
  base::ScopedService<seams::Fight> scope{fight};
  f.player_.Player().FightState = 1;
  for (const bool siege : {true, false}) {
    SCOPED_TRACE(siege);
    fight.Siege = siege;
    AskDefendOrEnterCity();
    // Each pass expects exactly one notice, so the list has to be drained here. With the notices
    // left in place, the second pass would see both texts.
    EXPECT_EQ(f.TakeNotices(), (std::vector<std::pair<std::string, int32_t>>{
                                   {base::Big5Text(siege ? "已進入城市中" : "戰鬥中,取消操作"), 1500}}));
  }
}

TEST(CityMessages, ALoadReplacesTheCityAndASecondNeverDuplicates) {
  CityFixture f;
  // The number before each building is its record. The four cover the states a load must tell
  // apart: a fortress sets HasFortress, a sortied unit has to be sent home, and a house under
  // construction still counts as a building.
  const std::string load =
      testkit::CityLoadBody(kOwnId, {{1, {.Kind = kHandcart, .X = 21, .Y = 40}},
                                     {2, {.Kind = kFortress, .X = 30, .Y = 40}},
                                     {3, {.Kind = kFirstUnit, .X = 35, .Y = 40, .State = kStateSortied}},
                                     {4, {.Kind = kHouse, .X = 38, .Y = 44, .State = kStateBuilding}}});
  f.Receive(load);
  // The same body again: both counts must stay at 4. A load that added to the old city instead of
  // replacing it would give 8.
  f.Receive(load);
  EXPECT_EQ(f.m.BuildingCount, 4);
  EXPECT_EQ(f.grid.Count, 4);
  EXPECT_EQ(f.m.CityOwnerId, kOwnId);
  EXPECT_EQ(f.m.HasFortress, 1);
  EXPECT_TRUE(f.m.PublicShown);
  EXPECT_EQ(f.m.SlotOfRecord(4), 4);
  EXPECT_EQ(f.m.Buildings[4].Kind, kHouse);
  // Each load sends the sortied units back: the count and their records.
  EXPECT_EQ(f.sent, (std::vector<std::string>(2, Body(33).U8(1).U8(3).Take())));

  // A load cut inside its second entry keeps the first and faults.
  std::string cut =
      testkit::CityLoadBody(kOwnId, {{1, {.Kind = kHouse, .X = 30, .Y = 40}}, {2, {.Kind = kHouse, .X = 34, .Y = 40}}});
  // One byte less cuts the last building's entry, so the first entry is whole and the second is
  // not.
  cut.resize(cut.size() - 1);
  EXPECT_THROW(f.Receive(cut), RangeFault);
  // The old city is already gone when the fault is raised. The count is 1 and not 4, and the
  // fortress flag of the earlier load is cleared, so a load that faults does not roll back.
  EXPECT_EQ(f.m.BuildingCount, 1);
  EXPECT_EQ(f.m.HasFortress, 0);
  // 92/200 empties it.
  f.Receive(Body(200).Take());
  EXPECT_EQ(f.m.BuildingCount, 0);
  EXPECT_EQ(f.grid.Count, 0);
}

// The city's zone kind is the zone its walks keep to: a kind-3 city is
// walked into its far east, which zone 1 does not reach.
TEST(CityMessages, TheZoneKindIsTheZoneTheWalksKeepTo) {
  CityFixture f;
  // Walks from column 22 towards column 52 on row 40 and returns the last cell reached. The zone
  // is read from the grid at each call, so the same lambda shows the effect of each 92/8 body.
  const auto walkEnd = [&f] {
    // FindPath is given positions relative to the grid's origin, while CellToScreen yields screen
    // positions, so the origin is taken off again.
    const auto rel = [&f](int32_t column, int32_t row) {
      const TPoint p = f.grid.CellToScreen(column, row);
      return TPoint{p.X - f.grid.Geometry.Origin.X, p.Y - f.grid.Geometry.Origin.Y + 25};
    };
    std::array<TPoint, 70> path{};
    const int32_t n = f.grid.FindPath(rel(22, 40), rel(52, 40), 1, {}, path, f.grid.WalkZone);
    // FindPath returns how many path entries it filled, so the end of the walk is entry n - 1.
    // Without a path there is no such entry, and a default point is returned instead of indexing
    // with -1.
    return n > 0 ? path[static_cast<size_t>(n - 1)] : TPoint{};
  };
  f.Receive(Body(8).U8(1).Take());
  EXPECT_LE(walkEnd().X, 40) << "zone 1 ends at column 40";
  // The path is given in cells although the ends go in as pixels, so the end can be compared with
  // column 52, row 40 directly.
  f.Receive(Body(8).U8(3).Take());
  EXPECT_EQ(f.m.ZoneKind, 3);
  EXPECT_EQ(walkEnd(), (TPoint{52, 40}));
}

// Takes the job slots through a whole list (testkit::JobListBody), a single stored job (92/4) and
// the end of a job (92/7). The steps build on each other: the count goes 0, 1, 2 and back to 0.
TEST(CityMessages, JobsAreClearedStoredAndFinished) {
  CityFixture f;
  // A leftover in a slot the empty list does not mention, so the check fails if a list only
  // overwrites the slots it names.
  f.m.JobSlots[5].Bytes[0] = 9;
  f.Receive(testkit::JobListBody({}));
  EXPECT_EQ(f.m.JobCount(), 0) << "n = 0 clears every job";
  f.Receive(testkit::JobListBody({{3, kHouse, 7}, {11, kHouse, 8}}));
  EXPECT_EQ(f.m.JobCount(), 1) << "slot 11 is skipped";
  f.Receive(Body(4).U8(4).Bytes(testkit::JobRecordBytes(kPost, 9)).Take());
  EXPECT_EQ(f.m.JobSlotOf(kPost, 9), 4);
  for (uint8_t slot : {0, 11}) f.Receive(Body(7).U8(1).U8(slot).Take());
  EXPECT_EQ(f.m.JobCount(), 2) << "92/7 with slot 0 or 11 changes nothing";
  EXPECT_TRUE(f.Notices().empty());
  // The body carries only the kind of ending and the slot, and no building was placed. The name of
  // the house in the notice can therefore come only from the stored job, which has to be read
  // before the slot is emptied.
  f.Receive(Body(7).U8(1).U8(3).Take());
  f.Receive(Body(7).U8(4).U8(4).Take());
  EXPECT_EQ(f.m.JobCount(), 0);
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("民房建設完成")}) << "kind 4 only clears the slot";
}

TEST(CityMessages, FlagsLevelsAndStocks) {
  CityFixture f;
  // Byte i of the list is the flag of the building table's record i, 1..100.
  std::string flags(100, '\x02');
  // The list starts at record 1, so byte i sets flag i + 1: byte 0 goes to KindFlags[1], byte 6 to
  // KindFlags[7] and byte 99 to KindFlags[100]. All other bytes are 2.
  flags[0] = 1;
  flags[6] = 0;
  flags[99] = 1;
  // Flags 7 and 8 both start at 1, so the two byte values can be told apart: the 0 for record 7
  // clears its flag, the 2 for record 8 does not touch it.
  f.m.KindFlags[7] = 1;
  f.m.KindFlags[8] = 1;
  f.Receive(Body(26).Bytes(flags).Take());
  EXPECT_EQ(f.m.KindFlags[0], 0) << "no record 0 is flagged";
  EXPECT_EQ(f.m.KindFlags[1], 1);
  EXPECT_EQ(f.m.KindFlags[7], 0);
  EXPECT_EQ(f.m.KindFlags[8], 1) << "byte 2 leaves the flag unchanged";
  EXPECT_EQ(f.m.KindFlags[100], 1) << "the last record's flag is the last byte";
  EXPECT_THROW(f.Receive(Body(26).Bytes(std::string(99, '\x01')).Take()), RangeFault);
  EXPECT_EQ(f.m.KindFlags[8], 1) << "a cut body writes nothing";

  // A wall level of 0 is raised to 1, so the level is at least 1 after this body; 3 below is
  // stored as it is.
  f.Receive(Body(32).U8(0).Take());
  EXPECT_EQ(f.m.WallLevel, 1);
  f.Receive(Body(32).U8(3).Take());
  EXPECT_EQ(f.m.WallLevel, 3);
  // Gold is the first of the four numbers and population the last. 1.5 has an exact float form, so
  // the plain comparison holds.
  f.Receive(testkit::ResourcesBody(1.5f, 2, 3, 4));
  EXPECT_EQ(f.m.Gold, 1.5f);
  EXPECT_EQ(f.m.Population, 4.0f);
  // The 5 sent here shows up in neither field. Both end at 1, so they hold a yes or no and not the
  // byte received.
  f.Receive(Body(38).U8(5).Take());
  f.Receive(Body(40).U8(1).Take());
  EXPECT_EQ(f.m.Defending, 1);
  EXPECT_EQ(f.m.Attacking, 1);
  // The value 2 does not switch the flag on, so this byte is not simply copied into LevelTwo
  // either.
  f.Receive(Body(11).U8(2).Take());
  EXPECT_EQ(f.m.LevelTwo, 0);

  // In the war view the city's own changes wait.
  f.Receive(Body(35).Take());
  // The same body is sent inside the war view and after 92/36 has closed it, so only the view
  // decides whether the 9 reaches the stock.
  f.Receive(testkit::ResourcesBody(9, 9, 9, 9));
  EXPECT_EQ(f.m.Gold, 1.5f);
  f.Receive(Body(36).Take());
  f.Receive(testkit::ResourcesBody(9, 9, 9, 9));
  EXPECT_EQ(f.m.Gold, 9.0f);
}

TEST(CityMessages, UpdatesFollowTheKindAndRemovalsLeaveRuins) {
  CityFixture f;
  const uint8_t house = f.Place(kHouse, 30, 40, kStateUpgrading);
  // After the message number the fields are record, kind, state, hit points, level and a last
  // byte. Here the kind does not match the record, so the whole body is ignored, the notice
  // included: the list further down holds just one.
  f.Receive(Body(6).U8(house).U16(kPost).U8(1).U16(5).U8(2).U8(1).Take());
  EXPECT_EQ(f.grid.Records[house].State(), kStateUpgrading) << "another kind changes nothing";
  f.Receive(Body(6).U8(house).U16(kHouse).U8(1).U16(55).U8(2).U8(1).Take());
  EXPECT_EQ(f.grid.Records[house].Level(), 2);
  EXPECT_EQ(f.grid.Records[house].HitPoints(), 55);
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("已中止升級民房")});

  f.Receive(Body(37).U8(house).U8(34).U8(44).Take());
  EXPECT_EQ(f.grid.Records[house].X(), 34);
  EXPECT_EQ(f.m.BuildingAt({30, 40}), 0);
  // A house covers two by two cells, and its own cell is the lower left one. Moved to (34, 44) it
  // fills columns 34 and 35 and rows 43 and 44, so (35, 43) finds it, while (30, 40) is free
  // again.
  EXPECT_EQ(f.m.BuildingAt({35, 43}), house);

  f.Receive(Body(9).U8(house).U16(kHouse).Take());
  EXPECT_EQ(f.m.BuildingCount, 0);
  EXPECT_TRUE(f.m.RuinMarks[1].InUse);
  // The ruin stands at column 34, where the house was moved to, and not at column 30, where it was
  // first placed.
  EXPECT_EQ(f.m.RuinMarks[1].X, 34);
}

// Only the fortress's upgrade that ends at level 2 hands the level-two flag
// to the world map's own city.
TEST(CityMessages, TheFortressAtLevelTwoMarksTheOwnCity) {
  // The list in marks holds the flags expected at the callback, in order; an empty list means that
  // it is not called at all.
  struct Case {
    const char* what;
    uint16_t kind;
    uint8_t oldState, oldLevel, newLevel, levelTwo;
    std::vector<uint8_t> marks;
  };
  for (const Case& c : {
           Case{"the fortress upgraded to 2", kFortress, kStateUpgrading, 1, 2, 1, {1}},
           Case{"the flag is passed as it stands", kFortress, kStateUpgrading, 1, 2, 0, {0}},
           Case{"upgraded to 3", kFortress, kStateUpgrading, 2, 3, 1, {}},
           Case{"an aborted upgrade keeps level 2", kFortress, kStateUpgrading, 2, 0, 1, {}},
           Case{"a repair at level 2", kFortress, kStateRepairing, 1, 2, 1, {}},
           Case{"a house upgraded to 2", kHouse, kStateUpgrading, 1, 2, 1, {}},
       }) {
    CityFixture f;
    std::vector<uint8_t> marks;
    f.m.MarkOwnCity = [&](uint8_t flag) { marks.push_back(flag); };
    f.m.LevelTwo = c.levelTwo;
    const uint8_t r = f.Place(c.kind, 30, 40, c.oldState);
    f.grid.Records[r].SetLevel(c.oldLevel);
    // The body reports a normal state in every case. What kind of job has ended is known only from
    // the record's old state, which the manager must look at before overwriting it: the repair
    // differs from the first case in nothing else. Level 0 means that the level stays, so a record
    // already at 2 must not be taken for a new level 2.
    f.Receive(Body(6).U8(r).U16(c.kind).U8(kStateNormal).U16(100).U8(c.newLevel).U8(0).Take());
    EXPECT_EQ(marks, c.marks) << c.what;
  }
}

TEST(CityMessages, WallPiecesFollowTheirNeighbours) {
  struct Near {
    uint16_t Kind;
    TPoint Cell;
    uint8_t Orientation = 0;
  };
  struct Case {
    const char* what;
    std::vector<Near> around;
    int32_t piece;
  };
  // Rows grow downwards, so (30, 41) is below the wall. A lone wall uses the same piece as a
  // vertical run, 20201; a horizontal run is 20200.
  for (const Case& c : {
           Case{"alone", {}, 20201},
           Case{"walls left and right", {{kWall, {29, 40}}, {kWall, {31, 40}}}, 20200},
           Case{"walls left and down", {{kWall, {29, 40}}, {kWall, {30, 41}}}, 20210},
           Case{"walls down and up", {{kWall, {30, 41}}, {kWall, {30, 39}}}, 20201},
           // A turned gate standing three cells tall above the wall wins over its neighbours.
           Case{"a gate above", {{kGate, {30, 39}, 1}, {kWall, {29, 40}}, {kWall, {31, 40}}}, 20191},
       }) {
    CityFixture f;
    const uint8_t wall = f.Place(kWall, 30, 40);
    for (const Near& n : c.around)
      f.Place(n.Kind, static_cast<uint8_t>(n.Cell.X), static_cast<uint8_t>(n.Cell.Y), kStateNormal, n.Orientation);
    EXPECT_EQ(f.m.ChooseWallPiece(wall), c.piece) << c.what;
    // The general element lookup has to give the same piece as the direct choice, so the neighbour
    // rules must hold on both ways in.
    EXPECT_EQ(f.m.ElementOf(wall), c.piece) << c.what;
  }
}

TEST(CityResources, SpoilsUpkeepAndPurchases) {
  CityFixture f;
  // Ore and gold are not zero here, yet nothing is shown: the food figure, the first of the three,
  // alone decides whether there is a notice.
  f.Receive(Body(39).U32(0).U32(5).U32(6).Take());
  EXPECT_TRUE(f.Notices().empty()) << "no food: silent";
  f.Receive(Body(39).U32(300).U32(5).U32(1234).Take());
  f.Receive(Body(28).U8(2).Take());
  f.Receive(Body(28).U8(6).Take());
  f.Receive(Body(23).U8(3).U8(1).Take());
  f.Receive(Body(23).U8(1).U8(1).Take());
  // Label and figure together make up the ten bytes. In Big5 the two characters of the food label
  // and a blank take five bytes, and 300 with two blanks takes the other five.
  EXPECT_EQ(f.TakeNotices(), (std::vector<std::pair<std::string, int32_t>>{
                                 // Each figure padded with blanks to ten bytes.
                                 {B5("摧毀敵方建築物獲得資源:") + "\r" + B5("糧食 ") + "300  \r" + B5("  礦 ") +
                                      "5    \r" + B5("黃金 ") + "1234 ",
                                  2000},
                                 {B5("已增加礦500單位"), 1500},
                                 {B5("儲備士兵數增加") + "3", 1500},
                                 {B5("儲備士兵數增加") + "0", 1500}}));
  // The time is given in minutes: 1500 is 1440 and 60, shown as one day and one hour.
  f.Receive(Body(33).U8(1).U8(1).U16(1500).U8(0).U8(1).Take());
  EXPECT_EQ(
      f.TakeNotices(),
      (std::vector<std::pair<std::string, int32_t>>{{B5("有效時間:") + " 1" + B5("天") + "1" + B5("小時"), 2000}}));
  EXPECT_EQ(f.m.Protected, 1);
}

// Feeds disasters, taxes and events in turn and compares the town log once at the end, so the
// order of the lines is checked too. Eleven bodies give nine lines; the fire waiting for its
// engine and the tax of 0 add none.
TEST(CityResources, DisastersAndEventsGoToTheTownLog) {
  CityFixture f;
  std::vector<std::string> log;
  f.m.OnTownLine = [&](const std::string& line, double) { log.push_back(line); };
  const uint8_t house = f.Place(kHouse, 30, 40);
  const auto fire = [&](uint8_t action, uint8_t value) {
    return Body(19).U8(1).U32(kOwnId).U8(house).U16(kHouse).U8(action).U8(value).Take();
  };
  f.Receive(fire(1, 1));
  EXPECT_EQ(f.grid.Records[house].Bytes[kFireByte], 1);
  // While the engine is out, the end of the fire is only marked in the record's fire byte. The
  // same body logs its line once the engine is no longer out.
  f.m.FireEngineOut = true;
  f.Receive(fire(0, 0));
  EXPECT_EQ(f.grid.Records[house].Bytes[kFireByte], kFireWaitingEngine) << "waits for the engine, logs nothing";
  f.m.FireEngineOut = false;
  f.Receive(fire(0, 0));
  f.Receive(fire(4, 0));
  f.Receive(Body(19).U8(6).U32(kOwnId).U8(house).U16(kHouse).U8(1).U8(1).Take());
  f.Receive(Body(51).U32(0).Take());
  f.Receive(Body(51).U32(250).Take());
  f.Receive(Body(52).U32(3).U32(40).Take());
  // An event is 15 bytes: byte 0 its type, byte 1 the building kind and byte 7 the low byte of the
  // gold spent. With 20 there the line names the cost, with 0 it says that the repair was free.
  std::string event(15, '\0');
  event[0] = 11;
  event[1] = static_cast<char>(kHouse);
  event[7] = 20;
  f.Receive(Body(61).Bytes(std::string(8, '\0')).Bytes(event).U8(0).Take());
  event[7] = 0;
  f.Receive(Body(61).Bytes(std::string(8, '\0')).Bytes(event).U8(0).Take());
  event[0] = 1;
  // The byte after the event is the length of the player's name that follows: two Big5 characters,
  // 4 bytes.
  f.Receive(Body(61).Bytes(std::string(8, '\0')).Bytes(event).U8(4).Bytes(B5("阿明")).Take());
  EXPECT_EQ(log, (std::vector<std::string>{
                     B5("民房一處發生火災"), B5("民房的火勢已經控制住了"), B5("民房一處因火災而燒毀"),
                     B5("暴民攻擊民房造成起火燃燒"), B5("獲得稅收250黃金"), B5("增加3人口,減少40糧食"),
                     B5("自動修護民房花費黃金20個"), B5("自動修護民房無需花費資源"), B5("城市被玩家[阿明]攻擊")}));
  EXPECT_THROW(f.Receive(Body(61).Bytes(std::string(8, '\0')).Take()), RangeFault);
}

// What the player sees at once of a disaster in his city: the flames of a
// fire or a mob's fire that starts (his buildings only), the earthquake's
// shake (in a city scene only).
TEST(CityResources, AFireThatStartsBurnsAtOnceAndAQuakeShakesTheCity) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint32_t owner;
    uint8_t action;
    uint16_t scene;
    bool flames, shake;
  };
  const Case cases[] = {
      {"own fire starts", 1, kOwnId, 1, kCityScene, true, false},
      {"own mob fire", 6, kOwnId, 1, kCityScene, true, false},
      {"another's fire", 1, kOwnId + 1, 1, kCityScene, false, false},
      {"fire kept burning", 1, kOwnId, 3, kCityScene, false, false},
      {"quake in the city", 3, kOwnId, 0, kCityScene, false, true},
      {"quake elsewhere", 3, kOwnId, 0, 1000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CityFixture f;
    testkit::WidgetHarness pictures;
    const uint8_t house = f.Place(kHouse, 30, 40);
    // The scene has to be set before the body arrives, since the shake is decided on receipt.
    f.player_.Player().SceneNo = c.scene;
    f.Receive(Body(19).U8(c.kind).U32(c.owner).U8(house).U16(kHouse).U8(c.action).U8(1).Take());
    const TGdStruct& b = f.m.Buildings[f.m.SlotOfRecord(house)];
    EXPECT_EQ(b.FireLights[0] != nullptr, c.flames);
    player::TPlayer& me = f.player_.Player();
    EXPECT_EQ(me.ShakeOn, c.shake);
    if (!c.shake) continue;
    // The shake runs for kShakeMs from the body's arrival, the end not included: one millisecond
    // before it still runs, at kShakeMs exactly it is over.
    f.clock_.Advance(player::TPlayer::kShakeMs - 1);
    EXPECT_TRUE(me.ShakeRunning());
    f.clock_.Advance(1);
    EXPECT_FALSE(me.ShakeRunning()) << "it stops by itself";
  }
}

// Every body the city reads, cut anywhere: handled, or dropped with the
// reader's fault; never a read past the body.
TEST(CityMessages, EveryBodyCutAnywhereIsHandledOrFaults) {
  // One city takes all the cuts in a row, so a body also meets whatever the earlier cuts left
  // behind, half-loaded cities among it.
  CityFixture f;
  const uint8_t house = f.Place(kHouse, 30, 40);
  const std::string record = testkit::BuildingRecordBytes({.Kind = kPost, .X = 33, .Y = 40});
  const std::string job = testkit::JobRecordBytes(kHouse, house);
  std::string event(15, '\0');
  // Type 1 is the event that carries a player's name, so the cuts of that body also fall on the
  // name's length and inside the name.
  event[0] = 1;
  const std::vector<std::string> bodies = {
      testkit::CityLoadBody(kOwnId, {{2, {.Kind = kPost, .X = 33, .Y = 40}}, {3, {.Kind = kPost, .X = 35, .Y = 40}}}),
      Body(2).U8(4).Bytes(record).Take(),
      testkit::JobListBody({{1, kHouse, house}, {2, kHouse, house}}),
      Body(4).U8(1).Bytes(job).Take(),
      Body(5).U8(2).U8(1).U32(3).U8(2).U32(4).Take(),
      Body(6).U8(house).U16(kHouse).U8(1).U16(90).U8(0).U8(1).Take(),
      Body(7).U8(1).U8(1).Take(),
      Body(8).U8(2).Take(),
      Body(10).U32(1).U32(2).U32(3).U32(4).Take(),
      Body(16).U8(1).U8(house).U8(1).U8(101).Take(),
      Body(17).U16(kHouse).U8(2).Take(),
      Body(18).U8(house).U16(kHouse).U8(3).Take(),
      Body(19).U8(1).U32(kOwnId).U8(house).U16(kHouse).U8(1).U8(1).Take(),
      Body(19).U8(2).U32(kOwnId).U32(0x01020304).U8(3).Take(),
      Body(21).U16(1).U16(2).U16(3).U16(4).U16(5).U16(6).U16(7).U16(8).Take(),
      Body(22).Bytes(std::string(9, '\1')).U32(5).Take(),
      Body(25).U32(kOwnId).U8(house).Bytes(std::string(8, '\0')).Take(),
      Body(26).Bytes(std::string(100, '\1')).Take(),
      Body(33).U8(1).U8(1).U16(60).U8(0).U8(1).Take(),
      Body(33).U8(2).U32(10).U32(1).U32(0).Take(),
      Body(34).U8(house).U8(2).Take(),
      Body(37).U8(house).U8(31).U8(41).Take(),
      Body(39).U32(1).U32(2).U32(3).Take(),
      Body(52).U32(3).U32(4).Take(),
      Body(54).U16(1).U16(2).U16(3).Take(),
      Body(61).Bytes(std::string(8, '\0')).Bytes(event).U8(4).Bytes(B5("阿明")).Take(),
      Body(9).U8(house).U16(kHouse).Take(),
  };
  for (const std::string& body : bodies)
    for (const std::string& cut : testkit::CutsOf(body)) {
      // Only the reader's range fault is accepted. Any other exception leaves the loop and fails
      // the test.
      try {
        f.Receive(cut);
      } catch (const RangeFault&) {
        // the receive loop logs it and goes on
      }
    }
  SUCCEED();
}

}  // namespace
}  // namespace city
