// The own city's roads: the picture each piece takes from its neighbours and
// the joints beside a crossing, the road messages and their delayed retiles,
// the delete and repair requests, the walkers' count, start pieces and
// choices, and the fire engine.
#include "city/residents/road_manage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "city_fixture.h"
#include "platform/system/random.h"

namespace city {
namespace {

class RoadTables final : public actors::TSpriteWorld {
 public:
  RoadTables() {
    using testkit::BuildingSpec;
    std::vector<testkit::TableRow> rows;
    for (const BuildingSpec& spec :
         {BuildingSpec{.Id = kRoad, .NameUtf8 = "道路", .Hp = 100, .Element = 2024},
          BuildingSpec{.Id = kFireStation, .NameUtf8 = "消防局"}, BuildingSpec{.Id = kHouse, .NameUtf8 = "民房"}})
      rows.push_back(testkit::BuildingRow(spec));
    roots_.Write(gamedb::kBuildingFormat.Path, testkit::TableFile(gamedb::kBuildingFormat, rows));
    tables_.Building.LoadFromFile(roots_.Files());
    // Two looks on the bodies 9500..9999 (the edges), the others below and above.
    std::vector<testkit::TableRow> npcs;
    for (const auto& [id, figure] : {std::pair{14037, 9500}, std::pair{14038, 9999}, std::pair{14039, 9499},
                                     std::pair{14005, 10000}, std::pair{13522, 9600}, std::pair{13518, 1002}})
      npcs.push_back(
          testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, id}, {gamedb::NpcOffset::Figure, figure}}));
    roots_.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, npcs));
    tables_.Npc.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  ~RoadTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables_; }

 private:
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
};

class Roads : public ::testing::Test {
 protected:
  Roads() {
    f.grid.SetFootprintSource(
        [](uint16_t kind, uint8_t, uint8_t) -> std::optional<housing::TArchitectureMng::Footprint> {
          if (kind == 0) return std::nullopt;
          if (kind == kRoad) return housing::TArchitectureMng::Footprint{1, 1};
          return housing::TArchitectureMng::Footprint{2, 2};
        });
    roads.ElementExists = [](int32_t) { return true; };
    roads.FrameClock = [this] { return now; };
    roads.OnChatLine = [this](const std::string& line) { chat.push_back(line); };
  }
  // Pieces in slot order at the cells given.
  void Lay(const std::vector<TPoint>& cells) {
    int32_t slot = 0;
    for (const TPoint& c : cells)
      ASSERT_TRUE(roads.AddPiece(++slot, static_cast<uint8_t>(c.X), static_cast<uint8_t>(c.Y), 100))
          << c.X << "," << c.Y;
    roads.FullRetile();
  }
  int32_t PictureAt(int32_t x, int32_t y) const {
    return roads.PictureNumbers[static_cast<size_t>(roads.PieceAt(x, y))];
  }
  void Receive(const std::string& body) {
    const net::BodyReader reader(body);
    switch (reader.Sub()) {
      case 12:
        return roads.RevAddRoad(reader);
      case 13:
        return roads.RevRoadList(reader);
      case 14:
        return roads.RevRemoveRoad(reader);
      default:
        return roads.RevRoadDurability(reader);
    }
  }

  CityFixture f;
  RoadTables tables;
  TRoadManage roads{f.m};
  double now = 10000;
  std::vector<std::string> chat;
};

TEST_F(Roads, EveryNeighbourSetHasItsPicture) {
  constexpr uint8_t L = 1, D = 2, U = 4, R = 8;
  struct Case {
    uint8_t sides;
    int32_t picture;
  };
  const Case cases[] = {{0, 20241},         {R, 20270},         {L, 20281},         {D, 20271},
                        {U, 20280},         {L | R, 20240},     {U | D, 20241},     {R | U, 20290},
                        {D | L, 20291},     {R | D, 20292},     {L | U, 20293},     {L | R | U, 20300},
                        {L | D | R, 20300}, {L | U | D, 20300}, {R | U | D, 20300}, {L | R | U | D, 20300}};
  for (const Case& c : cases) {
    roads.Clear();
    f.grid.ClearGrid();
    std::vector<TPoint> cells{{30, 40}};
    if (c.sides & L) cells.push_back({29, 40});
    if (c.sides & D) cells.push_back({30, 41});
    if (c.sides & U) cells.push_back({30, 39});
    if (c.sides & R) cells.push_back({31, 40});
    Lay(cells);
    EXPECT_EQ(PictureAt(30, 40), c.picture) << int(c.sides);
  }
}

TEST_F(Roads, JointsStandBesideACrossingButNotBetweenTwo) {
  Lay({{30, 40}, {29, 40}, {31, 40}, {30, 39}, {30, 41}});
  EXPECT_EQ(PictureAt(30, 40), 20300);
  EXPECT_EQ(PictureAt(29, 40), 20261) << "the crossing on its right";
  EXPECT_EQ(PictureAt(31, 40), 20250) << "on its left";
  EXPECT_EQ(PictureAt(30, 39), 20260) << "below it";
  EXPECT_EQ(PictureAt(30, 41), 20251) << "above it";
  // Two crossings with one piece between: it stays a straight.
  roads.Clear();
  f.grid.ClearGrid();
  Lay({{30, 40}, {30, 39}, {30, 41}, {29, 40}, {31, 40}, {32, 40}, {32, 39}, {32, 41}, {33, 40}});
  EXPECT_EQ(PictureAt(30, 40), 20300);
  EXPECT_EQ(PictureAt(32, 40), 20300);
  EXPECT_EQ(PictureAt(31, 40), 20240);
}

TEST_F(Roads, MessagesRetileAfterTheirDelays) {
  Receive(Body(12).U8(1).U8(30).U8(40).Take());
  Receive(Body(12).U8(2).U8(31).U8(40).Take());
  EXPECT_EQ(PictureAt(30, 40), 20270) << "the neighbours retile at once";
  EXPECT_EQ(roads.Pieces[2].Durability, 100) << "added at full durability";
  ASSERT_TRUE(roads.RetilePending);
  roads.Revalidate = false;
  now += 3000;
  roads.CheckRetile();
  EXPECT_TRUE(roads.RetilePending) << "not yet at 3000 ms";
  now += 1;
  roads.CheckRetile();
  EXPECT_FALSE(roads.RetilePending);
  EXPECT_TRUE(roads.Revalidate) << "a full retile makes the walkers look again";

  Receive(Body(14).U8(2).Take());
  EXPECT_EQ(roads.PieceAt(31, 40), 0);
  EXPECT_EQ(roads.Count, 1);
  now += 2001;
  roads.CheckRetile();
  EXPECT_FALSE(roads.RetilePending) << "the removal retiles after 2000 ms";
  EXPECT_EQ(PictureAt(30, 40), 20241);

  Receive(Body(15).U8(1).U16(40).Take());
  EXPECT_EQ(roads.Pieces[1].Durability, 40);
  Receive(Body(15).U8(7).U16(40).Take());
  EXPECT_TRUE(roads.Pieces[7].Empty()) << "an empty slot takes nothing";
}

// A loss list names buildings and then road pieces: both go, each with its
// ruin, and the whole road retiles at once, with no delay.
TEST_F(Roads, ALossListTakesItsRoadPiecesToo) {
  SetRoadManage(&roads);
  Lay({{30, 40}, {31, 40}, {32, 40}});
  const uint8_t house = f.Place(kHouse, 36, 40);
  roads.RetilePending = false;
  roads.Revalidate = false;
  f.Receive(Body(16).U8(1).U8(house).U8(3).U8(2).U8(0).U8(101).Take());
  SetRoadManage(nullptr);
  EXPECT_EQ(f.m.SlotOfRecord(house), 0);
  EXPECT_EQ(roads.PieceAt(31, 40), 0);
  EXPECT_EQ(roads.Count, 2) << "slots 0 and 101 name no piece";
  EXPECT_TRUE(f.m.RuinMarks[1].InUse && f.m.RuinMarks[2].InUse);
  EXPECT_FALSE(roads.RetilePending);
  EXPECT_TRUE(roads.Revalidate) << "retiled whole";
}

// Laying a road piece: a free cell asks for it, a worn piece at the cell is
// repaired and laid again, a whole one or a building refuses, and a full
// road refuses before anything else.
TEST_F(Roads, LayingAPieceAsksForItRepairsAWornOneOrRefuses) {
  SetRoadManage(&roads);
  Lay({{30, 40}, {31, 40}});
  roads.Pieces[2].Durability = 40;
  f.Place(kHouse, 36, 40);
  struct Case {
    TPoint cell;
    std::vector<std::string> sent;
    const char* notice;
  };
  const Case cases[] = {
      {{33, 40}, {Body(12).U8(33).U8(40).Take()}, nullptr},
      {{31, 40}, {Body(15).U8(2).Take(), Body(12).U8(31).U8(40).Take()}, nullptr},
      {{30, 40}, {}, "此處無法建設"},
      {{36, 40}, {}, "此處無法建設"},
  };
  for (const Case& c : cases) {
    f.sent.clear();
    f.TakeNotices();
    f.m.PlacingMode = 1;
    f.m.PlaceRecord.SetKind(kRoad);
    f.m.BuildClick(c.cell);
    EXPECT_EQ(f.sent, c.sent) << c.cell.X;
    EXPECT_EQ(f.Notices(), c.notice ? std::vector<std::string>{B5(c.notice)} : std::vector<std::string>{}) << c.cell.X;
    EXPECT_EQ(f.m.PlacingMode, 1) << "roads stay in the mode";
  }
  for (int32_t slot = 3; slot <= TRoadManage::kPieces; ++slot)
    roads.Pieces[static_cast<size_t>(slot)].X = roads.Pieces[static_cast<size_t>(slot)].Y = 1;
  f.sent.clear();
  f.TakeNotices();
  f.m.BuildClick({33, 40});
  SetRoadManage(nullptr);
  EXPECT_TRUE(f.sent.empty());
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("馬路數已達上限")});
}

TEST_F(Roads, ListsAddOnlyWhatIsFreeAndKeepWhatACutListRead) {
  const std::string list =
      Body(13).U8(3).U8(1).U8(30).U8(40).U16(80).U8(2).U8(31).U8(40).U16(90).U8(3).U8(32).U8(40).U16(70).Take();
  Receive(list);
  EXPECT_EQ(roads.Count, 3);
  EXPECT_EQ(PictureAt(31, 40), 20240);
  // The same list again: nothing changes but the retile.
  roads.Revalidate = false;
  roads.PictureNumbers[2] = 0;
  Receive(list);
  EXPECT_EQ(roads.Count, 3);
  EXPECT_EQ(roads.Pieces[2].Durability, 90);
  EXPECT_EQ(PictureAt(31, 40), 20240);
  EXPECT_TRUE(roads.Revalidate);

  struct Case {
    const char* what;
    std::string body;
  };
  const Case ignored[] = {
      {"slot 0", Body(12).U8(0).U8(33).U8(40).Take()},      {"slot 101", Body(12).U8(101).U8(33).U8(40).Take()},
      {"a used slot", Body(12).U8(1).U8(33).U8(40).Take()}, {"a taken cell", Body(12).U8(9).U8(30).U8(40).Take()},
      {"a cut add", Body(12).U8(9).U8(33).Take()},
  };
  for (const Case& c : ignored) {
    Receive(c.body);
    EXPECT_EQ(roads.Count, 3) << c.what;
    EXPECT_EQ(roads.PieceAt(33, 40), 0) << c.what;
  }
  // A cut list keeps its whole entries and still retiles.
  roads.Clear();
  f.grid.ClearGrid();
  Receive(Body(13).U8(2).U8(1).U8(30).U8(40).U16(80).U8(2).U8(31).Take());
  EXPECT_EQ(roads.Count, 1);
  EXPECT_EQ(PictureAt(30, 40), 20241);
}

TEST_F(Roads, DeleteAndRepairAskTheServerUnlessUnderAttack) {
  Lay({{30, 40}, {31, 40}});
  roads.RequestDelete({31, 40});
  roads.RequestRepair({30, 40});
  roads.RequestDelete({35, 40});
  EXPECT_EQ(f.sent, (std::vector<std::string>{{92, 13, 2}, {92, 15, 1}}));
  EXPECT_EQ(roads.Count, 2) << "the server answers the removal";
  f.sent.clear();
  f.player_.Player().CityUnderAttack = 1;
  roads.RequestDelete({31, 40});
  roads.RequestRepair({30, 40});
  EXPECT_TRUE(f.sent.empty());
  EXPECT_EQ(f.Notices(), (std::vector<std::string>{B5("城正遭受攻擊無法刪除"), B5("城正遭受攻擊無法刪除")}));
}

TEST_F(Roads, WalkersFollowThePopulationAndStartOnEndsCornersAndCrossings) {
  struct Case {
    float population;
    int32_t walkers;
  };
  for (const Case& c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{199, 19}, Case{200, 20}, Case{5000, 20}}) {
    f.m.Population = c.population;
    EXPECT_EQ(roads.WalkerCount(), c.walkers) << c.population;
  }
  // A closed loop of straights offers no start.
  Lay({{30, 40}, {31, 40}});
  roads.PictureNumbers[1] = roads.PictureNumbers[2] = 20240;
  EXPECT_EQ(roads.RandomStartPiece(), 0);
  // An end, a straight and a corner: the first candidate is kept while the
  // draws stay at 50 or below.
  roads.Clear();
  f.grid.ClearGrid();
  Lay({{30, 40}, {31, 40}, {32, 40}, {32, 41}});
  platform::ScriptRandom({50, 51});
  EXPECT_EQ(roads.RandomStartPiece(), 3) << "the corner, the straight passed over";
  platform::ScriptRandom({51});
  EXPECT_EQ(roads.RandomStartPiece(), 1) << "a draw above 50 stops at the choice held";
}

TEST_F(Roads, AWalkerRefusesToTurnBackOnceThenTurns) {
  Lay({{30, 40}, {31, 40}});
  TRoadHum& w = *roads.Walkers[1];
  w.Piece = 2;
  w.Previous = 1;
  w.Back = 1;
  roads.ChooseNextPiece(w);
  EXPECT_EQ(w.Piece, 2) << "the dead end refuses the way back once";
  EXPECT_EQ(w.Refusals, 1);
  EXPECT_EQ((TPoint{w.TargetX, w.TargetY}), (TPoint{0, 0})) << "the last pass noted nothing: no new target";
  roads.ChooseNextPiece(w);
  EXPECT_EQ(w.Piece, 1);
  EXPECT_EQ(w.Previous, 2);
  EXPECT_EQ(w.Back, 4);
}

// Called out, the fire engine starts on the road piece at its start cell
// (the middle of a straight road, where no random start would put it) and
// leaves it on the walkers' first pass.
TEST_F(Roads, TheFireEngineStartsOnThePieceAtItsStartCell) {
  Lay({{30, 40}, {31, 40}, {32, 40}});
  f.m.FireEngineOut = true;
  roads.FireEngineStart = {31, 40};
  roads.ResetSpecialWalkers();
  const auto engine =
      std::find_if(roads.Walkers.begin(), roads.Walkers.end(), [](const auto& w) { return w && w->Id == 13522; });
  ASSERT_NE(engine, roads.Walkers.end());
  EXPECT_EQ((*engine)->Previous, roads.PieceAt(31, 40));
  EXPECT_EQ((*engine)->Previous, 2);
}

TEST_F(Roads, TheFireEngineWaitsFiveSecondsAndReportsOnce) {
  Lay({{30, 40}});
  const uint8_t house = f.Place(kHouse, 31, 40);
  f.grid.Records[house].Bytes[kFireByte] = kFireWaitingEngine;
  f.m.FireEngineOut = true;
  TRoadHum& engine = *roads.Walkers[21];
  engine.Id = 13522;
  engine.Piece = 1;
  EXPECT_TRUE(roads.FightFire(engine, 30, 40));
  EXPECT_EQ(f.grid.Records[house].Bytes[kFireByte], kFireEngineThere);
  f.clock_.Advance(4999);
  EXPECT_TRUE(roads.FightFire(engine, 30, 40));
  EXPECT_TRUE(chat.empty());
  f.clock_.Advance(1);
  EXPECT_TRUE(roads.FightFire(engine, 30, 40));
  EXPECT_EQ(f.grid.Records[house].Bytes[kFireByte], 0);
  EXPECT_EQ(chat, std::vector<std::string>{B5("民房") + B5("的火勢已經被消防車控制住了")});
  EXPECT_FALSE(roads.FightFire(engine, 30, 40)) << "nothing more burns beside it";
  EXPECT_EQ(chat.size(), 1u);
}

// A fire station finished or removed brings its walker onto the roads or
// takes it off at once, as a new load would.
TEST_F(Roads, AFireStationsWalkerFollowsItsBuilding) {
  SetRoadManage(&roads);
  Lay({{30, 40}, {31, 40}});
  const uint8_t station = f.Place(kFireStation, 34, 40, kStateBuilding);
  const TRoadHum& walker = *roads.Walkers[TRoadManage::kOrdinary + 1];
  EXPECT_EQ(walker.Id, 0);
  f.Receive(Body(6).U8(station).U16(kFireStation).U8(kStateNormal).U16(100).U8(0).U8(0).Take());
  EXPECT_EQ(walker.Id, 13522) << "the construction ended";
  f.Receive(Body(9).U8(station).U16(kFireStation).Take());
  SetRoadManage(nullptr);
  EXPECT_EQ(walker.Id, 0) << "the station is gone";
}

TEST_F(Roads, WalkersOnTheBodies9500To9999TakeModeByteZero) {
  roads.TickWalkers();
  struct Case {
    int32_t walker;
    uint8_t mode;
  };
  // Rows 1..4 of the looks: bodies 9500, 9999, 9499, 10000; row 5 has no NPC row.
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 6}, Case{4, 6}, Case{5, 6}})
    EXPECT_EQ(roads.Walkers[static_cast<size_t>(c.walker)]->RoomByte, c.mode) << "walker " << c.walker;
  // The special walkers by the rule too; cleared ones go back to 6.
  const uint8_t station = f.Place(kFireStation, 40, 40);
  roads.ResetSpecialWalkers();
  ASSERT_EQ(roads.Walkers[21]->Id, 13522);
  EXPECT_EQ(roads.Walkers[21]->RoomByte, 0);
  ASSERT_TRUE(f.m.RemoveBuilding(station, false));
  roads.ResetSpecialWalkers();
  EXPECT_EQ(roads.Walkers[21]->Id, 0);
  EXPECT_EQ(roads.Walkers[21]->RoomByte, TRoadHum::kModeByte);
}

}  // namespace
}  // namespace city
