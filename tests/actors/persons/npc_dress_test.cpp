// Filling a person from its NPC record: identity, figure words, lifts, the
// name-plate rules with the castle figures, the default dress by kind and
// class, the special partners' extra items, and the fight row arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "sprite_support.h"
#include "testkit/table_writer.h"

namespace actors {
namespace {

namespace NpcOff = gamedb::NpcOffset;
namespace ItemOff = gamedb::ItemOffset;
using testkit::TableRow;

constexpr uint16_t kFigure = 1001;  // row 1 of set "001": canvas 80 high, image top 10, 3 rows drawn
constexpr uint32_t kLookCode = 444975200;

struct NpcRow {
  uint16_t Id;
  uint8_t Kind = 3;
  uint8_t RuleA = 0, RuleB = 0;
  int32_t ClassNo = 0;
};

TableRow Npc(const NpcRow& n) {
  return TableRow(gamedb::kNpcFormat, {{NpcOff::Id, n.Id},
                                       {NpcOff::Kind, n.Kind},
                                       {NpcOff::Figure, kFigure},
                                       {NpcOff::Value16, 2345},
                                       {NpcOff::Int18, kLookCode},
                                       {NpcOff::Byte56, n.RuleA},
                                       {NpcOff::Element, 2},
                                       {NpcOff::Word90, 4321},
                                       {NpcOff::Byte93, n.RuleB},
                                       {NpcOff::Word118, 777},
                                       {NpcOff::Int136, n.ClassNo}})
      .Text(NpcOff::Name, base::Big5Text("守門人"));
}

TableRow Item(uint16_t id, uint8_t kind) {
  return TableRow(gamedb::kItemFormat, {{ItemOff::Id, id}, {ItemOff::Kind, kind}});
}

class NpcDress : public test::SpriteTest {
 protected:
  void SetUp() override {
    testkit::SpriteShape other = test::OneRowShape();
    testkit::SpriteShape figure;
    figure.Frames.push_back(test::AsymmetricFrame(20, 80, 3, 10));
    figure.RowCounts[0] = 1;
    Open("001", {other, figure});
    const std::vector<TableRow> npcs = {
        Npc({20159, 3, 0, 1, 1}), Npc({20158, 3, 0, 1}), Npc({12083, 3, 0, 1}),    Npc({30001, 3, 0, 0}),
        Npc({30002, 3, 0, 1}),    Npc({30003, 3, 1, 0}), Npc({30004, 3, 2, 0}),    Npc({30005, 1, 0, 0, 1}),
        Npc({30006, 4, 0, 0, 1}), Npc({12002, 3, 0, 0}), Npc({12004, 3, 0, 0, 2}),
    };
    roots.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, npcs));
    roots.Write("Data\\Item.Dat",
                testkit::TableFile(gamedb::kItemFormat, {Item(21000, 2), Item(24000, 4), Item(23003, 3), Item(21080, 2),
                                                         Item(23070, 3), Item(24074, 4), Item(19010, 11),
                                                         Item(20502, 17), Item(19011, 18), Item(10500, 17)}));
    tables.Npc.LoadFromFile(roots.Files());
    tables.Item.LoadFromFile(roots.Files());
    world.GameTables = &tables;
  }

  gamedb::TGameTables tables;
};

TEST_F(NpcDress, AnNpcTakesItsRecordFigureLiftsAndDefaultDress) {
  THuman p;
  p.Kind = 3;
  p.PlateLift = 9;
  p.SecondLookNo = 5;
  p.SetNpcData(20159);
  EXPECT_EQ(p.NpcData, 1);
  EXPECT_EQ(p.Id, 20159);
  EXPECT_EQ(p.NpcRecordNo, tables.Npc.IndexOf(20159));
  EXPECT_EQ(p.Name, base::Big5Text("守門人"));
  EXPECT_EQ(p.NpcKind, 3);
  EXPECT_EQ(p.ExtraLookNo, 345);
  EXPECT_EQ(p.SecondLookNo, 0);
  EXPECT_EQ(p.LookNo, 1);
  EXPECT_EQ(p.Element, 2);
  EXPECT_EQ(p.NpcWord1, 777);
  EXPECT_EQ(p.NpcWord2, 4321);
  EXPECT_EQ(p.PlateLift, 0);
  EXPECT_EQ(p.MountLift, 80 - 10 - 32);
  EXPECT_EQ(p.NamePlateHeight, 126);  // the castle figure, whatever its top
  // Part 1 of the look from the code at 18, parts 2..4 from the zero codes
  // at 22, 26 and 30; the bytes no part writes stay 4.
  const TLookPattern expected = {4, 4, 4, 9, 7, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  EXPECT_EQ(p.LookPattern, expected);
  // Class 1: garment, shoes and hat by their kinds; the back item by default.
  EXPECT_EQ(p.MainEquip[2].ItemId, 21000);
  EXPECT_EQ(p.MainEquip[4].ItemId, 24000);
  EXPECT_EQ(p.MainEquip[3].ItemId, 23003);
  EXPECT_EQ(p.ExtraEquip[12].ItemId, 19014);
}

TEST_F(NpcDress, NamePlateHeightFollowsTheTwoRuleBytes) {
  struct Case {
    uint32_t id;
    uint16_t height;
  };
  // Image top 10, frame height 3; a rule value outside the table keeps 55.
  const Case cases[] = {{30001, 106 - 10}, {30002, 166 - 10}, {20158, 96}, {12083, 146}, {30003, 2 * 3}, {30004, 55}};
  // The fight-field plate follows the same rules, but only for a figure
  // whose frame carries the second-plate flag; otherwise it keeps 44.
  for (const bool secondPlate : {false, true}) {
    testkit::SpriteShape figure;
    figure.Frames.push_back(test::AsymmetricFrame(20, 80, 3, 10));
    figure.Frames[0].SecondPlate = secondPlate;
    figure.RowCounts[0] = 1;
    Open("001", {test::OneRowShape(), figure});
    for (const Case& c : cases) {
      THuman p;
      p.Kind = 3;
      p.NamePlateHeight = 55;
      p.PlateOffset = 44;
      p.SetNpcData(c.id);
      EXPECT_EQ(p.NamePlateHeight, c.height) << c.id;
      EXPECT_EQ(p.PlateOffset, secondPlate && c.id != 30004 ? c.height : 44) << c.id << " second plate " << secondPlate;
    }
  }
}

TEST_F(NpcDress, PlayersAndFollowersKeepTheirDressButTakeTheLook) {
  for (uint8_t kind : {uint8_t{1}, uint8_t{4}}) {
    THuman p;
    p.Kind = kind;
    p.SetNpcData(kind == 1 ? 30005 : 30006);
    for (const TEquip& slot : p.MainEquip) EXPECT_EQ(slot.ItemId, 0) << int(kind);
    EXPECT_EQ(p.ExtraEquip[12].ItemId, 0) << int(kind);
    EXPECT_EQ(p.LookPattern[3], 9) << int(kind);
  }
}

TEST_F(NpcDress, SpecialPartnersWearTheirExtraItems) {
  THuman p;
  p.Kind = 3;
  p.SetNpcData(12002);                       // class 0: no back item by default
  EXPECT_EQ(p.ExtraEquip[1].ItemId, 19010);  // kind 11
  EXPECT_EQ(p.ExtraEquip[0].ItemId, 20502);  // kind 17: the first empty slot from 0
  EXPECT_EQ(p.ExtraEquip[12].ItemId, 0);

  THuman q;
  q.Kind = 3;
  q.ExtraEquip[0].ItemId = 1;
  q.SetNpcData(12004);  // class 2 and its own back item (kind 18) in slot 12
  EXPECT_EQ(q.MainEquip[2].ItemId, 21080);
  EXPECT_EQ(q.ExtraEquip[12].ItemId, 19011);
  EXPECT_EQ(q.ExtraEquip[1].ItemId, 10500);
}

TEST_F(NpcDress, AnUnknownNpcLeavesThePersonAsItWas) {
  THuman p;
  p.Kind = 3;
  p.Id = 5;
  p.Name = "x";
  p.LookPattern.fill(1);
  for (uint32_t id : {40000u, 70000u, 0x80000000u}) p.SetNpcData(id);
  EXPECT_EQ(p.Id, 5);
  EXPECT_EQ(p.Name, "x");
  EXPECT_EQ(p.NpcData, 0);
  EXPECT_EQ(p.LookPattern[0], 1);
}

TEST(FightRows, AddDirection8TakesTheFacingOfPlainGroupsOfEight) {
  struct Case {
    uint8_t base, code, row;
  };
  const Case cases[] = {{40, 87, 47}, {40, 88, 40}, {40, 255, 40}, {0, 9, 1}, {8, 0, 8}};
  for (const Case& c : cases) EXPECT_EQ(AddDirection8(c.base, c.code), c.row) << int(c.base) << " " << int(c.code);
  EXPECT_EQ(AddActionOffset(200, 55), 255);
  EXPECT_THROW(AddActionOffset(200, 56), RangeFault);
  EXPECT_THROW(AddDirection8(250, 7), RangeFault);
}

}  // namespace
}  // namespace actors
