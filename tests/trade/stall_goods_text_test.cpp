// The goods row's name suffix and description: the Part's table of cases
// (effects with refine, enhancement and inlay bonuses, the adjustment
// nibbles, wear, uses, time left) and the faults of a bad record.
#include "trade/stall_goods_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "testkit/item_rows.h"
#include "testkit/test_roots.h"

namespace trade {
namespace {

// Builds a small item table, runs goods records through StallGoodsText and compares the suffix and
// description as Big5 text. The rows from Items are written to a temporary root and loaded in the
// fixture's constructor, so each test starts with a filled table. The cases vary the record alone,
// and the current time is passed in as a plain number, which keeps the time texts the same on any
// day.
enum : uint16_t {
  kStallGoodsTextSword = 20001,   // kind 1, ATK +20
  kStallGoodsTextArmour = 20002,  // kind 2, ATK +20, DEF +10
  kBow = 20003,                   // kind 1, resist-shot 95
  kStallGoodsTextPotion = 30001,  // 3 uses, level limit 12
  kGun = 30002,                   // class 11, 2 uses
  kCharm = 20004,                 // kind 1, 72 hours
  kGem = 52001,                   // class 52, level 5
  kAmulet = 20005,                // kind 1, HP +3, SP 0
  kPlain = 30003,                 // class 20: only its description
};

// The case names below speak of stored values 100 above the effects given here: the bow's -5 is
// their 95, the amulet's 3 their 103, and 0 their 100, an effect shown by its name only.
std::vector<testkit::ItemSpec> Items() {
  return {
      {.Id = kStallGoodsTextSword, .NameUtf8 = "劍", .Kind = 1, .Effect1 = 210, .EffectValue1 = 20},
      {.Id = kStallGoodsTextArmour,
       .NameUtf8 = "甲",
       .Kind = 2,
       .Effect1 = 210,
       .Effect2 = 211,
       .EffectValue1 = 20,
       .EffectValue2 = 10},
      {.Id = kBow, .NameUtf8 = "弓", .Kind = 1, .Effect1 = 100, .Effect2 = 210, .EffectValue1 = -5, .EffectValue2 = 0},
      {.Id = kStallGoodsTextPotion, .NameUtf8 = "藥", .LevelLimit = 12, .Uses = 3, .DescriptionUtf8 = "補血"},
      {.Id = kGun, .NameUtf8 = "槍", .Class = 11, .Uses = 2},
      {.Id = kCharm, .NameUtf8 = "符", .Kind = 1, .DurationHours = 72},
      {.Id = kGem, .NameUtf8 = "寶石", .Class = 52, .Level = 5},
      {.Id = kAmulet,
       .NameUtf8 = "護符",
       .Kind = 1,
       .Effect1 = 25,
       .Effect2 = 26,
       .EffectValue1 = 3,
       .EffectValue2 = 0},
      {.Id = kPlain, .NameUtf8 = "信", .Class = 20, .LevelLimit = 3, .DescriptionUtf8 = "一封信"},
  };
}

class StallGoodsTextTest : public ::testing::Test {
 protected:
  StallGoodsTextTest() {
    roots_.Write(gamedb::kItemFormat.Path, testkit::ItemTableFile(Items()));
    items_.LoadFromFile(roots_.Files());
  }
  testkit::TempRoots roots_;
  gamedb::TFItem items_;
};

TEST_F(StallGoodsTextTest, TheTableOfCases) {
  // Times are in days, so hours are divided by 24. ExpireTime is the stamp the duration runs from,
  // not its end: 30 hours after it, 72 - 30 = 42 hours are left, shown as 1 day 18 hours; 96 hours
  // after it, the charm is spent.
  constexpr double kNow = 46000.0;
  struct Case {
    const char* Name;
    net::StallGoods::Goods Goods;
    const char* Suffix;
    const char* Description;
  };
  // Refine 3 adds 3 to each of two effects but 6 to a single one; the level 5 gem adds 2 x 5 = 10
  // to a single one. In Adjust the high nibble belongs to the first effect and the low one to the
  // second, with 8 as the minus sign: 0x12 gives 20 + 1 and 10 + 2, 0x9A gives 20 - 1 and 10 - 2.
  // An effect brought to 0 this way still prints +0. Wear 199 and 200 stand on either side of a
  // change of wording.
  const Case cases[] = {
      {"refine 3, one qualifying effect", {.ItemId = kStallGoodsTextSword, .Refine = 3}, "+3", "ATK:+20+6 狀況:完好"},
      {"enhancement 8, two qualifying effects",
       {.ItemId = kStallGoodsTextArmour, .PlusLevel = 8, .Refine = 3},
       "+3+強8",
       "ATK:+20+3+9, DEF:+10+3+9 狀況:完好"},
      {"wear 250 hides the enhancement",
       {.ItemId = kStallGoodsTextArmour, .Wear = 250, .PlusLevel = 8},
       "",
       "ATK:+20, DEF:+10 狀況:毀壞"},
      {"wear 150 and 200", {.ItemId = kStallGoodsTextSword, .Wear = 199}, "", "ATK:+20 狀況:堪用"},
      {"worn", {.ItemId = kStallGoodsTextSword, .Wear = 200}, "", "ATK:+20 狀況:耗損"},
      {"value 100 names only, 95 reads -5 with a percent", {.ItemId = kBow}, "", "抗射擊力:-5%, ATK 狀況:完好"},
      {"nibbles 0x12", {.ItemId = kStallGoodsTextArmour, .Adjust = 0x12}, "", "ATK:+21, DEF:+12 狀況:完好"},
      {"nibbles 0x9A", {.ItemId = kStallGoodsTextArmour, .Adjust = 0x9A}, "", "ATK:+19, DEF:+8 狀況:完好"},
      {"nibble 8 is 0", {.ItemId = kStallGoodsTextArmour, .Adjust = 0x88}, "", "ATK:+20, DEF:+10 狀況:完好"},
      {"103 with -3 reads +0", {.ItemId = kAmulet, .Adjust = 0xB0}, "", "Hp:+0, Sp 狀況:完好"},
      {"inlay of a gem: twice its level for one effect",
       {.ItemId = kStallGoodsTextSword, .InlaidId = kGem},
       "",
       "ATK:+20+10 狀況:完好 鑲入:寶石"},
      {"uses 3, intact", {.ItemId = kStallGoodsTextPotion}, "", "(次數: 3次) 限等12 補血"},
      {"uses 3, wear 125", {.ItemId = kStallGoodsTextPotion, .Wear = 125}, "", "(次數: 2次) 限等12 補血"},
      {"a gun counts shots", {.ItemId = kGun, .Wear = 125}, "", "(彈數:1次)"},
      {"30 hours gone of 72", {.ItemId = kCharm, .ExpireTime = kNow - 30.0 / 24}, "", "(時效:1天18小時) 狀況:完好"},
      {"stamp ahead: the duration alone", {.ItemId = kCharm, .ExpireTime = kNow + 1}, "", "(時效:3天) 狀況:完好"},
      {"past its time", {.ItemId = kCharm, .ExpireTime = kNow - 4}, "", "(時效:已損壞) 狀況:完好"},
      {"under an hour left", {.ItemId = kCharm, .ExpireTime = kNow - 71.5 / 24}, "", "(時效:1小時內) 狀況:完好"},
      {"class 20 shows its description alone", {.ItemId = kPlain}, "", "一封信"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto texts = StallGoodsText(items_, c.Goods, kNow);
    // A missing text ends the test here, since the lines below read through the optional.
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->Suffix, base::Big5Text(c.Suffix));
    EXPECT_EQ(texts->Description, base::Big5Text(c.Description));
  }
}

TEST_F(StallGoodsTextTest, BadRecordsGiveNoTextOrFault) {
  EXPECT_FALSE(StallGoodsText(items_, {.ItemId = 12345}, 0).has_value()) << "not in the table";
  // Level 10 is the last one accepted for a sword and 11 faults, while the potion, which has no
  // kind, passes even with 200.
  EXPECT_THROW(StallGoodsText(items_, {.ItemId = kStallGoodsTextSword, .PlusLevel = 11}, 0), RangeFault);
  EXPECT_NO_THROW(StallGoodsText(items_, {.ItemId = kStallGoodsTextSword, .PlusLevel = 10}, 0));
  EXPECT_NO_THROW(StallGoodsText(items_, {.ItemId = kStallGoodsTextPotion, .PlusLevel = 200}, 0)) << "not equipment";
}

}  // namespace
}  // namespace trade
