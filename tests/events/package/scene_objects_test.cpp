// The scene's event objects and their conversion: what freeing a holder does
// to the manager's tables, and how the file's records become roles, events,
// doors and fights.
#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "base/service.h"
#include "events/package/event_convert.h"
#include "events/package/event_objects.h"
#include "seams/shell.h"
#include "testkit/test_roots.h"

namespace events::test {
namespace {

// Keeps each warning box's text in the order shown, so a test can check both that one appeared and
// that none did.
struct Messages : seams::MessageBox {
  void ShowMessage(std::string_view text) override { Shown.emplace_back(text); }
  std::vector<std::string> Shown;
};

class SceneObjectsTest : public ::testing::Test {
 protected:
  // A role listing the given event slots.
  TRole& RoleIn(int slot, std::initializer_list<uint8_t> events) {
    auto role = std::make_unique<TRole>();
    // The count is raised before it is used as the index, so slots start at 1: a list of {1} gives
    // EventCount 1 and EventNo[1] = 1, and EventNo[0] is left alone.
    for (uint8_t e : events) role->EventNo[++role->EventCount] = e;
    // Taken before the move empties the local pointer. The role itself stays where it is on the
    // heap, so the reference holds until the slot is freed or refilled.
    TRole& r = *role;
    tables_.Roles[static_cast<size_t>(slot)] = std::move(role);
    return r;
  }
  void EventIn(int slot) {
    tables_.Events[static_cast<size_t>(slot)] = std::make_unique<TEvent>();
    // The event count is kept here, but RoleIn does not touch RoleCount; a test that needs it sets
    // it itself.
    ++tables_.EventCount;
  }

  Messages messages_;
  // Declared after messages_, so it is destroyed first and the service never outlives the recorder
  // it refers to.
  base::ScopedService<seams::MessageBox> scope_{messages_};
  TEventTables tables_;
};

// Two roles list the same event. Freeing the first frees the event and takes the count from 1 to
// 0; freeing the second finds nothing left to lower, so it must warn and leave the count at 0.
TEST_F(SceneObjectsTest, FreeingHoldersLowersTheEventCountOnceAndWarnsOnTheSecond) {
  testkit::LogCapture log;
  // A reference rather than a copy, because the checks below rely on seeing lines logged after
  // this point.
  const std::vector<std::string>& logged = log.Lines();
  tables_.Scene = 11001;
  EventIn(1);
  RoleIn(1, {1});
  // The Id differs from the slot so that the log line can be checked for both numbers: role 2 is
  // the slot, NPC 2002 the Id.
  RoleIn(2, {1}).Id = 2002;
  RoleIn(3, {});
  tables_.RoleCount = 3;
  tables_.FreeRole(1);
  EXPECT_EQ(tables_.Events[1], nullptr);
  EXPECT_EQ(tables_.EventCount, 0);
  EXPECT_TRUE(messages_.Shown.empty());
  tables_.FreeRole(3);  // no events: nothing lowered, nothing shown
  EXPECT_TRUE(messages_.Shown.empty());
  EXPECT_TRUE(logged.empty());
  tables_.FreeRole(2);
  // Comparing the whole list also proves that the box was shown exactly once.
  EXPECT_EQ(messages_.Shown, std::vector<std::string>{base::Big5Text("事件個數錯誤")});
  EXPECT_EQ(tables_.EventCount, 0);
  // One line names the scene and the holder of the fault.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("scene 11001: role 2 (NPC 2002) lists 1 events"), std::string::npos) << logged[0];
}

// Freeing an event reaches the fight through its conditions and their results. The fight count
// drops by one per fight result, whether or not the named slot still holds a fight.
TEST_F(SceneObjectsTest, AFightResultTakesItsFightWithItAndAnEmptySlotStillCounts) {
  struct Case {
    const char* Name;
    bool FightThere;
  } cases[] = {{"fight present", true}, {"fight slot already empty", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TEventTables tables;
    // Starting from 2 tells a single lowering, which leaves 1, from a double lowering or a reset,
    // which would leave 0.
    tables.FightCount = 2;
    if (c.FightThere) tables.Fights[4] = std::make_unique<TFight>();
    auto event = std::make_unique<TEvent>();
    event->Conditions[1] = std::make_unique<TCondition>();
    auto result = std::make_unique<TResult>();
    result->Kind = kFightResult;
    // For a fight result this operand is the slot in Fights, here the one filled above in the
    // first case.
    result->OperandC = 4;
    event->Conditions[1]->Results[1] = std::move(result);
    tables.Events[1] = std::move(event);
    tables.EventCount = 1;
    tables.FreeEvent(1);
    EXPECT_EQ(tables.FightCount, 1);
    EXPECT_EQ(tables.Fights[4], nullptr);
  }
}

// Slot 0 is the place to look, since the numbered entries in these tests start at 1. Freeing what
// is there must not lower a count, or the counts would no longer be 0 afterwards.
TEST_F(SceneObjectsTest, ClearingAnEmptySceneFreesOnlyTheSparesAndLeavesEveryCountZero) {
  tables_.MakeSpares();
  tables_.FreeAll();
  EXPECT_EQ(tables_.Roles[0], nullptr);
  EXPECT_EQ(tables_.Events[0], nullptr);
  EXPECT_EQ(tables_.Fights[0], nullptr);
  for (int count : {tables_.RoleCount, int(tables_.EventCount), int(tables_.DoorCount), int(tables_.MineCount),
                    int(tables_.FightCount), int(tables_.SurfaceCount)})
    EXPECT_EQ(count, 0);
  EXPECT_TRUE(messages_.Shown.empty());
}

TEST(EventObjectArea, AnAreaNeedsBothHalfSizes) {
  struct Case {
    int32_t W, H;
    bool Area;
  } cases[] = {{0, 0, false}, {10, 0, false}, {0, 10, false}, {10, 12, true}};
  // The two mixed cases would catch a check that looks at only one half size or accepts either.
  for (const Case& c : cases) {
    TRole role;
    role.AreaHalfWidth = c.W;
    role.AreaHalfHeight = c.H;
    EXPECT_EQ(role.HasArea(), c.Area) << c.W << " x " << c.H;
  }
}

// The developer outlines: doors and mines framed 3 pixels wide in their own
// colours, moved by the player's screen point less his map point; a role's
// area tinted at half strength, moved by the given origin.
TEST(EventObjectArea, OutlinesAndAreasLandWhereTheZonesAre) {
  constexpr int32_t kW = 200, kH = 150;
  // One zeroed buffer serves all three drawings. They lie in separate rows (mine from 20, door
  // from 65, area from 99), so a coloured pixel can come from one of them only.
  std::vector<uint16_t> pixels(kW * kH);
  const auto at = [&](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * kW + x)]; };
  TDoor door;
  door.Left = 40, door.Top = 60, door.Width = 20, door.Height = 20;
  door.DrawFrame(pixels.data(), kW, kH, {10, 5}, TDoor::kFrameColour);
  // The corner is 40 + 10, 60 + 5. In 16 bits the top 0xAA shrinks to 21 in the low five bits and
  // the middle one to 42 in the next six: 42 * 32 + 21 = 0x0555.
  EXPECT_EQ(at(50, 65), 0x0555) << "0xAAAA00 at the shifted corner";
  EXPECT_EQ(at(52, 67), 0x0555) << "three pixels wide";
  // The frame takes columns 50 to 52 and rows 65 to 67 at this corner, so 53, 68 is the first
  // pixel inside.
  EXPECT_EQ(at(53, 68), 0) << "the inside stays";
  EXPECT_EQ(at(49, 65), 0);
  TMine mine;
  mine.Left = 100, mine.Top = 20, mine.Width = 40, mine.Height = 20;
  mine.DrawFrame(pixels.data(), kW, kH, {-10, 0}, TMine::kFrameColour);
  EXPECT_EQ(at(90, 20), 0xA815) << "0xAA00AA";
  TRole role;
  role.HomeX = 100, role.HomeY = 100, role.AreaHalfWidth = 10, role.AreaHalfHeight = 5;
  role.DrawArea(pixels.data(), kW, kH, {3, 4});
  // The centre is 100 + 3, 100 + 4. Less the half sizes 10 and 5, the area starts at 93, 99, so
  // column 92 and row 98 must stay empty.
  EXPECT_NE(at(103, 104), 0) << "the home point, moved by the origin, is tinted";
  EXPECT_NE(at(93, 99), 0) << "the area's corner";
  EXPECT_EQ(at(92, 104), 0);
  EXPECT_EQ(at(103, 98), 0);
}

// ---- conversion

TWy_Npc NpcRecord(uint8_t moveKind, std::vector<TEveNpcPoint> points) {
  TWy_Npc r;
  r.Index = 4;
  r.NpcId = 12001;
  r.X = 100;
  r.Y = 200;
  r.MoveKind = moveKind;
  r.PointCount = static_cast<uint8_t>(points.size());
  // The record's points count from 1, so the first one given lands in Points[1].
  for (size_t i = 0; i < points.size(); ++i) r.Points[i + 1] = points[i];
  return r;
}

TEST(EventConversion, NpcRecordsBecomeRoles) {
  struct Case {
    const char* Name;
    TWy_Npc Record;
    uint8_t MoveKind;
    // Their meaning depends on the movement. Wandering stores a rectangle: corner 100 + 10, 200 +
    // 0 and size 40 - 10, 30 - 0. The other two store the home point, then the first point still
    // as an offset from it.
    TPoint Path0, Path1;
    uint8_t PointCount;
    int32_t FirstPointValue, SecondValue;
  } cases[] = {
      {"wandering: the rectangle of the first two points",
       NpcRecord(3, {{10, 0, 7}, {40, 30, 0}}),
       3,
       {110, 200},
       {30, 30},
       0,
       7,
       0},
      {"patrol keeps every point's value", NpcRecord(2, {{10, 0, 7}, {40, 30, 9}}), 4, {100, 200}, {10, 0}, 2, 0, 9},
      {"standing keeps the first point's value", NpcRecord(1, {{10, 0, 700}}), 1, {100, 200}, {10, 0}, 1, 700, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRole role;
    ASSERT_TRUE(ConvertNpcData(c.Record, role));
    EXPECT_EQ(role.MoveKind, c.MoveKind);
    EXPECT_EQ(role.Path[0], c.Path0);
    EXPECT_EQ(role.Path[1], c.Path1);
    EXPECT_EQ(role.PointCount, c.PointCount);
    EXPECT_EQ(role.FirstPointValue, c.FirstPointValue);
    EXPECT_EQ(role.PointValue[2], c.SecondValue);
    EXPECT_EQ(role.HomeX, 100);
    EXPECT_EQ(role.Facing, 4);  // the record's facing 5
  }
}

// 0 and 11 are the nearest values outside the range. The converter also writes the corrected speed
// back into the record it is given, so callers see their record change.
TEST(EventConversion, SpeedsOutsideOneToTenBecomeTwoInRoleAndRecord) {
  for (uint8_t speed : {0, 11}) {
    TWy_Npc record = NpcRecord(1, {});
    record.Speed = speed;
    TRole role;
    ConvertNpcData(record, role);
    EXPECT_EQ(role.Speed, 2);
    EXPECT_EQ(record.Speed, 2);
  }
}

TEST(EventConversion, ValuesAbove65535StopTheRecordAtTheirField) {
  TWy_Npc npcId = NpcRecord(1, {});
  npcId.NpcId = 65536;
  TWy_Npc firstValue = NpcRecord(1, {{0, 0, 70000}});
  TWy_Npc area = NpcRecord(4, {});
  area.ParamA = 80000;
  area.ParamB = 5;
  TRole a, b, c;
  // A refused record leaves a partly filled role: fields set before the failing one keep their new
  // values and later ones their defaults. The Id is the failing field here, while in the next case
  // it is already set.
  EXPECT_FALSE(ConvertNpcData(npcId, a));
  EXPECT_EQ(a.Id, 0);
  EXPECT_FALSE(ConvertNpcData(firstValue, b));
  EXPECT_EQ(b.Id, 12001);
  EXPECT_EQ(b.Mode, 0);  // set after the point value: not reached
  EXPECT_FALSE(ConvertNpcData(area, c));
  EXPECT_EQ(c.AreaHalfWidth, 0);
  TWY_Door door;
  door.X = door.X2 = 3;
  door.Y = door.Y2 = 4;
  door.LightX = 65535;
  TDoor d;
  // 65535 is itself within the limit, but the light is moved by the door's position: 0 comes out
  // as 40 below, so 65535 ends above the limit.
  EXPECT_FALSE(ConvertDoor(door, d));
  door.LightX = 0;
  ASSERT_TRUE(ConvertDoor(door, d));
  // Cells are 20 pixels wide and count from 1: (3 - 1) * 20 = 40 and (4 - 1) * 20 = 60. Equal
  // corners still cover one whole cell, hence 20 by 20.
  EXPECT_EQ((TPoint{d.Left, d.Top}), (TPoint{40, 60}));
  EXPECT_EQ((TPoint{d.Width, d.Height}), (TPoint{20, 20}));
  EXPECT_EQ(d.LightX, 40);
}

TEST(EventConversion, LinkBytesGroupConditionsAndFlagsAllowTriggers) {
  struct Case {
    std::vector<uint8_t> Links;
    // A non-zero link opens a group named after its own condition's number, and zero links join
    // the group before them. With {1, 0, 0, 2, 0} the fourth condition opens group 4. Conditions
    // ahead of any link stay in group 0.
    std::vector<uint8_t> GroupIds;
  } cases[] = {{{1, 0, 0, 2, 0}, {1, 1, 1, 4, 4}}, {{0, 1}, {0, 2}}};
  for (const Case& c : cases) {
    TEveData record;
    record.Index = 9;
    record.EveFlags = 3;
    record.CdnCount = static_cast<uint8_t>(c.Links.size());
    for (size_t i = 0; i < c.Links.size(); ++i) {
      TCdnData cdn;
      cdn.Id = static_cast<uint8_t>(i + 1);
      cdn.Category = 1;
      cdn.Link = c.Links[i];
      record.Cdns.push_back(cdn);
    }
    TEvent event;
    ASSERT_TRUE(ConvertEveData(record, event));
    EXPECT_EQ(event.ClickTrigger, 1);
    EXPECT_EQ(event.ProximityTrigger, 1);
    EXPECT_EQ(event.Number, 9);
    for (size_t i = 0; i < c.Links.size(); ++i) {
      EXPECT_EQ(event.Conditions[i + 1]->GroupId, c.GroupIds[i]) << i;
      EXPECT_EQ(event.Conditions[i + 1]->Link, c.Links[i]) << i;
    }
  }
}

TEST(EventConversion, AFightResultNamesItsFightAndItsMode) {
  TEveData record;
  record.CdnCount = 1;
  TCdnData cdn;
  cdn.Id = 1;
  cdn.Category = 1;
  cdn.ResultCount = 1;
  TResultData fight;
  fight.Id = 1;
  // Category 4 with Kind 1 comes out as kFightResult. SubKind becomes OperandC, the fight slot
  // that freeing the event later relies on.
  fight.Category = 4;
  fight.Kind = 1;
  fight.SubKind = 6;
  fight.Value3 = 2;
  fight.Value1 = 33;
  cdn.Results.push_back(fight);
  record.Cdns.push_back(cdn);
  TEvent event;
  ASSERT_TRUE(ConvertEveData(record, event));
  const TResult& r = *event.Conditions[1]->Results[1];
  EXPECT_EQ(r.Kind, kFightResult);
  EXPECT_EQ(r.OperandC, 6);
  EXPECT_EQ(r.Mode, 2);
  EXPECT_EQ(r.OperandB, 33);
}

}  // namespace
}  // namespace events::test
