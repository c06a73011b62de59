// The person record: its defaults, what it owns, and the action-code
// arithmetic every other person operation builds on.
#include "actors/persons/human.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/system/clock.h"

namespace actors {
namespace {

// Checks the person record on its own, with neither map nor manager. The first test covers the
// values a new record starts with; the next two cover the action row, which is an action base plus
// a facing part. ActionBase and ActionDirection split a row, ActionGroup tells which bases have
// eight facings, and FacedAction joins a new base to the present facing. The last test reads a
// record through THumanRolePerson.
TEST(Human, CreateSetsTheRecordsDefaults) {
  platform::TestClock clock(7777, 46100.5);
  // Must be in place before the record is built, because the constructor takes LastMoveTick,
  // FloatTick and GatherTime from the clock.
  platform::ScopedClock scoped(clock);
  const THuman h(-2);
  struct Field {
    const char* name;
    double value, expected;
  };
  // Everything is widened to double so that one loop can compare integer and floating fields
  // alike.
  const Field fields[] = {
      {"SlotCode", double(h.SlotCode), -2},
      {"Kind", double(h.Kind), 0},
      {"Speed", h.Speed, 0.16},
      {"DrawScale", double(h.DrawScale), 10},
      {"DrawScaleY", double(h.DrawScaleY), 10},
      {"Standing", double(h.Standing), 1},
      {"PosePhase", double(h.PosePhase), 255},
      {"Shown", double(h.Shown), 1},
      {"ShadowOn", double(h.ShadowOn), 1},
      {"BagRows", double(h.BagRows), 1},
      {"MoveOn", double(h.MoveOn), 0},
      {"CountdownValue", double(h.CountdownValue), 10},
      {"LastMoveTick", double(h.LastMoveTick), 7777},
      {"FloatTick", h.FloatTick, 7777},
      {"GatherTime", h.GatherTime, 46100.5},
      {"HpBarPic", double(h.HpBarPic), -1},
      {"Riding", double(h.Riding), 0},
      {"Action", double(h.Action), 0},
  };
  for (const Field& f : fields) EXPECT_EQ(f.value, f.expected) << f.name;
  for (uint8_t digit : h.ShapePattern) EXPECT_EQ(digit, 4);
  // Every equipment record exists, slot 0 included, and knows its number.
  for (size_t i = 0; i < h.MainEquip.size(); ++i) EXPECT_EQ(h.MainEquip[i].SlotNo, i);
  for (size_t i = 0; i < h.ExtraEquip.size(); ++i) EXPECT_EQ(h.ExtraEquip[i].SlotNo, i);
  EXPECT_EQ(h.ExtraEquip.size(), 13u);
  EXPECT_EQ(h.MainEquip[6].PicIndex, -1);
  EXPECT_FALSE(h.SideLightR);  // no picture database: no effect slots
}

TEST(Human, ActionRowsSplitIntoBaseAndFacingPart) {
  struct Case {
    uint8_t row, base, part;
  };
  // Row 61 is 54 + 7, the last of an eight-facing group, while 27 is 26 + 1 in a two-row group.
  // Rows 74, 98 and 200 belong to no group and give 0 for both parts; 99 is a base of its own.
  const Case cases[] = {{5, 0, 5},   {13, 8, 5},  {16, 16, 0}, {17, 16, 1}, {21, 18, 3}, {27, 26, 1},
                        {30, 30, 0}, {31, 30, 1}, {45, 44, 1}, {50, 46, 4}, {61, 54, 7}, {63, 62, 1},
                        {65, 64, 1}, {70, 66, 4}, {74, 0, 0},  {98, 0, 0},  {99, 99, 0}, {200, 0, 0}};
  const THuman h;
  for (const Case& c : cases) {
    EXPECT_EQ(h.ActionBase(c.row), c.base) << int(c.row);
    EXPECT_EQ(THuman::ActionDirection(c.row), c.part) << int(c.row);
  }
  // ActionGroup expects a base, not a row: 8 answers true, but 9 answers false although it is
  // facing 1 of action 8.
  for (int code = 0; code < 256; ++code) {
    const bool eight = code == 0 || code == 8 || code == 18 || code == 46 || code == 54 || code == 66;
    EXPECT_EQ(h.ActionGroup(uint8_t(code)), eight) << code;
  }
}

TEST(Human, FacedActionKeepsTheFacingUnlessAPoseHoldsTheRow) {
  THuman h;
  h.ActionRow = 21;  // riding, facing 3
  EXPECT_EQ(h.FacedAction(18), 21);
  // Facing 3 is carried over to the new action: 8 + 3 = 11. With PoseOn set, the same request
  // returns the present row 21.
  EXPECT_EQ(h.FacedAction(8), 11);
  h.PoseOn = 1;
  EXPECT_EQ(h.FacedAction(8), 21);
}

TEST(Human, TheSpriteSetChoiceReadsTheTransformationAsItsNpc) {
  THuman h;
  h.Id = 70001, h.ShapeId = 2031, h.BodyKind = 3, h.LookNo = 2, h.ActionRow = 12, h.FrameNo = 3;
  const THumanRolePerson role(h);
  EXPECT_EQ(role.Id(), 70001);
  EXPECT_EQ(role.TransformNpcId(), 2031);
  EXPECT_EQ(role.BodyKind(), 3);
  EXPECT_EQ(role.Look(), 2);
  EXPECT_EQ(role.ActionRow(), 12);
  EXPECT_EQ(role.Frame(), 3);
}

}  // namespace
}  // namespace actors
