// Placing, deleting and repairing under the client's checks: each refusal in
// its order with nothing sent, the free walking route, the gate supports and
// their cascade, the costs and the job timing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city_fixture.h"

namespace city {
namespace {

std::string Placed(uint16_t kind, uint8_t x, uint8_t y, uint8_t orientation = 0) {
  return Body(3).U16(kind).U8(x).U8(y).U8(orientation).Take();
}

// The first refusal that holds wins; each case sets up only its own cause on
// a city where the house at (30, 40) would otherwise be built.
TEST(BuildClick, RefusesInItsOrderAndSendsNothing) {
  struct Case {
    const char* what;
    std::function<void(CityFixture&)> setUp;
    const char* notice;
    int32_t ms = 1000;
  };
  const auto fullRecords = [](CityFixture& f) {
    for (int32_t r = 1; r <= kMaxSlots; ++r) f.grid.Records[static_cast<size_t>(r)].SetKind(kPost);
  };
  const std::vector<Case> cases = {
      {"under attack, and at war as well",
       [](CityFixture& f) { f.player_.Player().CityUnderAttack = true, f.m.Defending = 1; }, "城正遭受攻擊無法建設"},
      {"at war, and short of ore as well", [](CityFixture& f) { f.m.Defending = 1, f.m.Ore = 0; },
       "交戰狀態中,無法進行其他工作", 2000},
      {"a wall while a wall upgrade runs",
       [](CityFixture& f) {
         const uint8_t r = f.Place(kWall, 35, 44, kStateUpgrading);
         f.m.JobSlots[1].Bytes = {static_cast<uint8_t>(kWall), 0, r};
         f.m.PlaceRecord.SetKind(kWall);
       },
       "此建築物升級中，無法建築"},
      {"ore before gold", [](CityFixture& f) { f.m.Ore = 49, f.m.Gold = 0; }, "礦量不足"},
      {"gold", [](CityFixture& f) { f.m.Gold = 99; }, "黃金不足"},
      {"food held back by sorties of 1, 2 and 3 (900 leaves 300)",
       [](CityFixture& f) {
         f.m.Food = 900;
         for (uint8_t slot = 1; slot <= 3; ++slot) f.Marches().Slots[slot] = {.InUse = 1, .Troops = slot};
       },
       "穀量不足"},
      {"population", [](CityFixture& f) { f.m.Population = 4; }, "人口不足"},
      {"a twenty-first soldier unit",
       [](CityFixture& f) {
         for (uint8_t i = 0; i < 20; ++i) f.Place(kFirstUnit, static_cast<uint8_t>(24 + i), 33);
         f.m.PlaceRecord.SetKind(kFirstUnit);
       },
       "達到士兵數最大上限，無法建設"},
      {"every job slot busy",
       [](CityFixture& f) {
         for (int32_t s = 1; s <= kMaxJobs; ++s) f.m.JobSlots[static_cast<size_t>(s)].Bytes[0] = kPost;
       },
       "工作排程已滿，請稍候建築"},
      {"the kind's limit of three",
       [](CityFixture& f) {
         for (uint8_t x : {24, 27, 36}) f.Place(kHouse, x, 34);
       },
       "民房建築數已達上限"},
      {"a hundred records", fullRecords, "建築物已達上限"},
      {"an occupied cell", [](CityFixture& f) { f.Place(kPost, 31, 39); }, "此處無法建設"},
      {"the last route closed",
       [](CityFixture& f) {
         // A line of posts from the top of the zone to row 38 and from row
         // 41 to the bottom; the house fills rows 39 and 40.
         for (uint8_t y = 32; y <= 46; ++y)
           if (y < 39 || y > 40) f.Place(kPost, 30, y);
       },
       "請保留可行走的通道"},
  };
  for (const Case& c : cases) {
    CityFixture f;
    f.m.PlacingMode = 1;
    f.m.PlaceRecord.SetKind(kHouse);
    c.setUp(f);
    f.sent.clear();
    f.m.BuildClick({30, 40});
    EXPECT_EQ(f.TakeNotices(), (std::vector<std::pair<std::string, int32_t>>{{B5(c.notice), c.ms}})) << c.what;
    EXPECT_TRUE(f.sent.empty()) << c.what;
    EXPECT_EQ(f.m.PlacingMode, 1) << c.what;
  }
}

TEST(BuildClick, SendsThePlacementAndLeavesTheModeUnlessTheKindKeepsIt) {
  CityFixture f;
  f.m.PlacingMode = 1;
  f.m.PlaceRecord.SetKind(kHouse);
  f.m.BuildClick({30, 40});
  EXPECT_EQ(f.sent, std::vector<std::string>{Placed(kHouse, 30, 40)});
  EXPECT_EQ(f.m.PlacingMode, 0);

  // Walls stay in the mode and are sent at the wall level; the request
  // carries no level, the server uses its own.
  f.sent.clear();
  f.m.PlacingMode = 1;
  f.m.PlaceRecord.SetKind(kWall);
  f.m.WallLevel = 3;
  f.m.BuildClick({33, 44});
  EXPECT_EQ(f.sent, std::vector<std::string>{Placed(kWall, 33, 44)});
  EXPECT_EQ(f.m.PlacingMode, 1);
  EXPECT_TRUE(f.Notices().empty());
}

TEST(BuildClick, TheFirstProducerIsFreeTheSecondIsNot) {
  CityFixture f;
  f.m.Gold = f.m.Ore = f.m.Food = f.m.Population = 0;
  f.m.PlacingMode = 1;
  f.m.PlaceRecord.SetKind(kProducerGold);
  f.m.BuildClick({30, 40});
  EXPECT_EQ(f.sent, std::vector<std::string>{Placed(kProducerGold, 30, 40)});
  f.Place(kProducerGold, 30, 40);
  f.sent.clear();
  f.m.BuildClick({34, 40});
  EXPECT_TRUE(f.sent.empty());
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("黃金不足")});
}

// A soldier unit dropped on the barracks goes back into it even with every
// job slot busy; without room for it the drop only sounds.
TEST(BuildClick, AUnitDroppedOnTheBarracksReturnsIntoIt) {
  CityFixture f;
  f.Place(kBarracks, 30, 40);
  for (int32_t s = 1; s <= kMaxJobs; ++s) f.m.JobSlots[static_cast<size_t>(s)].Bytes[0] = kPost;
  f.m.PlacingMode = 1;
  f.m.PlaceRecord.SetKind(kFirstUnit);
  f.m.BuildClick({31, 39});
  EXPECT_EQ(f.sent, std::vector<std::string>{Body(14).U8(1).Take()});
  EXPECT_EQ(f.m.PlacingMode, 0);
  EXPECT_EQ(f.m.SelectedSlot, f.m.SlotOfRecord(f.m.BuildingAt({31, 39}))) << "the barracks is the one shown";
  f.sent.clear();
  f.m.Training[0] = 9;
  f.m.ReserveSoldiers = 1;
  f.m.BuildClick({31, 39});
  EXPECT_TRUE(f.sent.empty());
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("超過最大容納數:") + "10"});
}

// The gate: three cells wide, passable, and with orientation 0 it leans on a
// soldier unit on each side.
TEST(CheckGatesAndPath, GatesNeedUnitsBesideThemAndNeverCloseTheRoute) {
  CityFixture f;
  for (uint8_t y = 33; y <= 46; ++y) f.Place(kPost, 30, y);
  housing::RecBuilding gate;
  gate.SetKind(kGate);
  gate.SetCell(30, 32);
  gate.SetOrientation(1);
  housing::RecBuilding post = gate;
  post.SetKind(kPost);
  EXPECT_FALSE(f.m.PathStaysOpen(post)) << "a post on the last open cell of the column";
  EXPECT_TRUE(f.m.CheckGatesAndPath(gate)) << "orientation 1 needs no supports";

  struct Case {
    const char* what;
    uint16_t left, right;
    bool ok;
  };
  for (const Case& c :
       {Case{"units on both sides", kFirstUnit, kFirstUnit, true},
        Case{"a house on the left", kHouse, kFirstUnit, false}, Case{"nothing on the right", kFirstUnit, 0, false}}) {
    CityFixture g;
    if (c.left) g.Place(c.left, c.left == kHouse ? 33 : 34, 40);
    if (c.right) g.Place(c.right, 38, 40);
    housing::RecBuilding straight;
    straight.SetKind(kGate);
    straight.SetCell(35, 40);
    EXPECT_EQ(g.m.CheckGatesAndPath(straight), c.ok) << c.what;
    EXPECT_EQ(g.Notices().empty(), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_EQ(g.Notices(), std::vector<std::string>{B5("直行門的兩邊必需要有依靠性建築")}) << c.what;
    }
  }
}

// Deleting a wall that a gate leans on, which a second gate leans on: both
// gates go first, a gate with a running job has it cancelled before.
TEST(DeleteWithGates, SendsTheGateCascadeBeforeTheBuilding) {
  CityFixture f;
  const uint8_t wall = f.Place(kWall, 30, 40);
  const uint8_t first = f.Place(kGate, 31, 40, kStateBuilding);
  const uint8_t second = f.Place(kGate, 34, 40);
  f.Place(kFirstUnit, 37, 40);
  EXPECT_EQ(f.m.GateSupportedBy(wall), first);
  f.m.ClickedSlot = f.m.SlotOfRecord(wall);
  f.m.DeleteWithGates();
  const auto del = [](uint8_t r, uint16_t kind) { return Body(4).U8(r).U16(kind).Take(); };
  EXPECT_EQ(f.sent, (std::vector<std::string>{Body(7).U8(first).U16(kGate).Take(), del(first, kGate),
                                              del(second, kGate), del(wall, kWall)}));

  // Outside the own city nothing is sent.
  f.sent.clear();
  f.m.CityOwnerId = 1;
  f.m.DeleteWithGates();
  f.m.DeleteBuilding();
  EXPECT_TRUE(f.sent.empty());
  EXPECT_EQ(f.Notices(),
            (std::vector<std::string>{B5("不在自己城，不能執行此功能"), B5("不在自己城，不能執行此功能")}));
}

TEST(DeleteBuilding, TheHandcartResetsTheCityOtherKindsAreDeleted) {
  CityFixture f;
  const uint8_t cart = f.Place(kHandcart, 21, 40);
  const uint8_t house = f.Place(kHouse, 30, 40);
  f.m.ClickedSlot = f.m.SlotOfRecord(cart);
  f.m.DeleteBuilding();
  f.m.ClickedSlot = f.m.SlotOfRecord(house);
  f.m.DeleteBuilding();
  f.player_.Player().CityUnderAttack = true;
  f.m.DeleteBuilding();
  EXPECT_EQ(f.sent, (std::vector<std::string>{Body(42).Take(), Body(4).U8(house).U16(kHouse).Take()}));
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("城正遭受攻擊無法刪除")});
}

TEST(Costs, RepairCostsThirtyPercentAtNoHitPointsAndNothingWhenWhole) {
  CityFixture f;
  f.m.Gold = 29;
  EXPECT_FALSE(f.m.CanAffordRepair(kHouse, 1, true, 0)) << "30 % of 100 gold is 30";
  f.m.Gold = 30;
  f.m.Ore = 15;
  f.m.Food = 120;
  EXPECT_TRUE(f.m.CanAffordRepair(kHouse, 1, true, 0));
  f.m.Gold = f.m.Ore = f.m.Food = 0;
  EXPECT_TRUE(f.m.CanAffordRepair(kHouse, 1, true, 100));
  EXPECT_FALSE(f.m.CanAffordRepair(kHouse, 0, true, 100)) << "level 0";
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("黃金不足")});
}

// The repair yard needs a house of level 2 and a barracks: one notice names
// every kind missing, then every kind below its level, joined by CR.
TEST(Costs, PrerequisitesNameWhatIsMissingAndWhatIsTooLow) {
  CityFixture f;
  EXPECT_TRUE(f.m.CheckPrerequisites(kHouse, true, 0)) << "no prerequisites";
  EXPECT_FALSE(f.m.CheckPrerequisites(kRepairYard, true, 0));
  f.Place(kHouse, 30, 40);
  f.Place(kBarracks, 34, 40, kStateBuilding);
  EXPECT_FALSE(f.m.CheckPrerequisites(kRepairYard, true, 0)) << "a barracks under construction is not there";
  f.grid.Records[1].SetLevel(2);
  EXPECT_FALSE(f.m.CheckPrerequisites(kRepairYard, false, 0));
  f.grid.Records[2].SetState(kStateNormal);
  EXPECT_TRUE(f.m.CheckPrerequisites(kRepairYard, true, 0));
  EXPECT_EQ(f.Notices(), (std::vector<std::string>{B5("請先建設 民房") + "\r" + B5("請先建設 兵營"),
                                                   B5("請先建設 兵營") + "\r" + B5("請將民房的等級提昇")}));
}

TEST(Costs, LevelTwoNeedsTheFlagAndTheSecondOrThirdGround) {
  CityFixture f;
  EXPECT_FALSE(f.m.CheckLevelTwo(true));
  f.m.LevelTwo = 1;
  EXPECT_TRUE(f.m.CheckLevelTwo(true));
  f.m.ZoneKind = 1;
  EXPECT_FALSE(f.m.CheckLevelTwo(false));
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("你的要塞等級尚未到二級")});
}

// Job timing from date-time doubles: seconds since the report rounded up,
// progress 0..47; a search always takes five minutes.
TEST(JobTiming, ElapsedTotalAndProgress) {
  CityFixture f;
  const uint8_t house = f.Place(kHouse, 30, 40, kStateBuilding);
  const uint8_t post = f.Place(kPost, 34, 40, kStateSearching);
  f.Receive(testkit::JobListBody({{1, kHouse, house}, {2, kPost, post}}));
  f.Receive(Body(5).U8(2).U8(1).U32(2).U8(2).U32(0).Take());
  f.clock_.Advance(1500);  // 1.5 s: rounded up to 2
  EXPECT_EQ(f.m.JobTiming(1, 1), 122);
  EXPECT_EQ(f.m.JobTiming(1, 2), 600);
  EXPECT_EQ(f.m.JobTiming(1, 0), 122 * 47 / 600);
  EXPECT_EQ(f.m.JobTiming(2, 2), 300);
  f.clock_.Advance(600000);
  EXPECT_EQ(f.m.JobTiming(1, 0), 47);
  EXPECT_EQ(f.m.BuildingJobProgress(kHouse, house), 94);
  EXPECT_EQ(f.m.JobTiming(11, 0), 0);
}

}  // namespace
}  // namespace city
