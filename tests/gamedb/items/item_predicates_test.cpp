// The item classification predicates and rule codes: their no-row answers,
// the order of their tests, and the id lists that override fields.
#include <gtest/gtest.h>

#include <vector>

#include "gamedb/characters/robot_table.h"
#include "gamedb/items/item_table.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace {

using gamedb::kItemFormat;
using testkit::TableRow;

constexpr uint16_t kClass = 15, kItemPredicatesId = 16, kValue20 = 20, kLink = 22, kEffectKind1 = 30,
                   kEffectValue1 = 36, kLevel = 45, kItemPredicatesKind = 46, kType = 47, kByte112 = 112, kFlags = 123,
                   kMainMaterial = 136, kMaking1 = 401, kMaking2 = 402, kMaking3 = 403, kWidth = 406, kHeight = 407,
                   kMakingWord1 = 409, kMakingWord2 = 411, kGradeMode = 415, kItemPredicatesStyle = 418,
                   kKindWord = 421, kDuration = 423, kWord425 = 425, kWord429 = 429;

// A one-cell item; the tests set what they look at.
TableRow ItemPredicatesItem(uint16_t id) {
  // Both sides are set to 1 because a side left at 0 counts as multi-cell, which could change the
  // answers of the placing, sale and making codes.
  return TableRow(kItemFormat).Set(kItemPredicatesId, id).Set(kWidth, 1).Set(kHeight, 1);
}

class ItemPredicatesTest : public ::testing::Test {
 protected:
  // Replaces the table's contents with the given rows. ASSERT returns from Load alone, so after a
  // refused file the test body still runs on.
  void Load(const std::vector<TableRow>& rows) {
    dir_.Write("Data/Item.Dat", testkit::TableFile(kItemFormat, rows));
    items_.LoadFromFile(dir_.Files());
    ASSERT_TRUE(messages_.Messages().empty());
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  gamedb::TFItem items_;
};

TEST_F(ItemPredicatesTest, FieldTestsAndTheirRanges) {
  // The rows sit at or near the edges of the kind ranges: 6 ends 1 to 6, 7 lies just past it, 11
  // and 17 bound the middle range, and 18 stands alone.
  Load({ItemPredicatesItem(1).Set(kItemPredicatesKind, 6).Set(kClass, 39).Set(kType, 100),
        ItemPredicatesItem(2).Set(kItemPredicatesKind, 11).Set(kClass, 54),
        ItemPredicatesItem(3).Set(kItemPredicatesKind, 18).Set(kClass, 24),
        ItemPredicatesItem(4).Set(kItemPredicatesKind, 17).Set(kClass, 30),
        ItemPredicatesItem(5).Set(kItemPredicatesKind, 7)});
  EXPECT_TRUE(items_.IsKindIn1To6(1));
  EXPECT_FALSE(items_.IsKindIn1To6(5));
  EXPECT_TRUE(items_.IsEquipment(2));
  EXPECT_TRUE(items_.IsEquipment(3));
  EXPECT_FALSE(items_.IsKindIn11To17(3));
  EXPECT_TRUE(items_.IsKindIn11To17(4));
  EXPECT_TRUE(items_.IsKind18(3));
  EXPECT_TRUE(items_.IsClass39(1));
  EXPECT_TRUE(items_.IsClass52Or54(2));
  EXPECT_TRUE(items_.IsClass24(3));
  EXPECT_TRUE(items_.IsClass29Or30(4));
  EXPECT_TRUE(items_.IsType100(1));
  // None of these ids has a row. IsMultiCell has to look for the row before it looks at the sides,
  // since a missing item is not multi-cell while a stored 0 by 0 item is; IsId39050 refuses even
  // its own id.
  for (uint16_t missing : {0, 6, 39050}) {
    EXPECT_FALSE(items_.IsKindIn1To6(missing));
    EXPECT_FALSE(items_.IsClass39(missing));
    EXPECT_FALSE(items_.IsMultiCell(missing));
    EXPECT_FALSE(items_.IsId39050(missing));
  }
}

TEST_F(ItemPredicatesTest, MultiCellIsAnySideOtherThanOne) {
  Load({ItemPredicatesItem(1), ItemPredicatesItem(2).Set(kWidth, 0).Set(kHeight, 0),
        ItemPredicatesItem(3).Set(kHeight, 2)});
  EXPECT_FALSE(items_.IsMultiCell(1));
  EXPECT_TRUE(items_.IsMultiCell(2));
  EXPECT_TRUE(items_.IsMultiCell(3));
}

// Tests called on items_ need the item's row as well as a matching id; the static ones compare the
// id alone.
TEST_F(ItemPredicatesTest, IdTestsNeedARowUnlessPlain) {
  Load({ItemPredicatesItem(39050), ItemPredicatesItem(39083), ItemPredicatesItem(30064), ItemPredicatesItem(34206)});
  EXPECT_TRUE(items_.IsId39050(39050));
  EXPECT_FALSE(items_.IsId39050(39051));
  EXPECT_TRUE(items_.IsId39052Or39083(39083));
  EXPECT_FALSE(items_.IsId39052Or39083(39052)) << "no row";
  EXPECT_TRUE(items_.IsId30045Group(30064));
  EXPECT_TRUE(items_.IsId34206Group(34206));
  EXPECT_TRUE(gamedb::TFItem::IsId39057(39057)) << "plain tests need no row";
  EXPECT_TRUE(gamedb::TFItem::IsId19043Or19009(19009));
  // Membership is by listed id: 19001 and 19039 are in, yet 19007 between them is not.
  EXPECT_TRUE(gamedb::TFItem::IsInSlotTable(19039));
  EXPECT_TRUE(gamedb::TFItem::IsInSlotTable(19001));
  EXPECT_FALSE(gamedb::TFItem::IsInSlotTable(19007));
}

TEST_F(ItemPredicatesTest, IdToCode) {
  Load({ItemPredicatesItem(39045), ItemPredicatesItem(39127), ItemPredicatesItem(34139), ItemPredicatesItem(34273),
        ItemPredicatesItem(30275), ItemPredicatesItem(48018), ItemPredicatesItem(30066), ItemPredicatesItem(39096)});
  EXPECT_EQ(gamedb::TFItem::SpecialIdCode(34266), 3);
  EXPECT_EQ(gamedb::TFItem::SpecialIdCode(39071), 0);
  EXPECT_EQ(items_.IsId39053Group(39045), 4);
  EXPECT_EQ(items_.IsId39053Group(39053), 0) << "no row";
  // Answers with the id itself, not a code; ItemOf39107Code goes from code 3 back to that id and
  // gives 0 for code 4.
  EXPECT_EQ(items_.IdIfIn39107Group(39127), 39127);
  EXPECT_EQ(gamedb::TFItem::ItemOf39107Code(3), 39127);
  EXPECT_EQ(gamedb::TFItem::ItemOf39107Code(4), 0);
  EXPECT_EQ(items_.CodeOfId39066Group(39096), 2);
  EXPECT_EQ(items_.CodeOfId34089Group(34139), 101);
  EXPECT_EQ(items_.CodeOfId34245Group(34273), 2);
  EXPECT_EQ(items_.CodeOfId30275Group(30275), 2);
  EXPECT_EQ(items_.FuelIndexOf(48018), 3);
  EXPECT_EQ(items_.MapTo48000Item(30066), 48007);
  EXPECT_EQ(items_.MapTo48000Item(30064), 0) << "no row";
  EXPECT_EQ(gamedb::TFItem::Item58001For34004(34004), 58001);
  EXPECT_EQ(gamedb::TFItem::ValueOfId34206Group(34232), 20000);
  // Classes 31 and 37 give 1 and 7, the class less 30; the neighbours 30 and 38 give 0.
  EXPECT_EQ(gamedb::TFItem::CategoryOfClass(31), 1);
  EXPECT_EQ(gamedb::TFItem::CategoryOfClass(37), 7);
  EXPECT_EQ(gamedb::TFItem::CategoryOfClass(38), 0);
  EXPECT_EQ(gamedb::TFItem::CategoryOfClass(30), 0);
}

TEST_F(ItemPredicatesTest, LevelByTypeWithIdOverrides) {
  // The first two rows both store level 9, so the 5 and the 0 expected for them can only come from
  // the id overrides. Row 39019 even has the matching type 109.
  Load({ItemPredicatesItem(39018).Set(kType, 1).Set(kLevel, 9),
        ItemPredicatesItem(39019).Set(kType, 109).Set(kLevel, 9),
        ItemPredicatesItem(500).Set(kType, 109).Set(kLevel, 6), ItemPredicatesItem(501).Set(kType, 108).Set(kLevel, 6),
        ItemPredicatesItem(39073).Set(kLevel, 4), ItemPredicatesItem(502).Set(kType, 141).Set(kLevel, 3)});
  EXPECT_EQ(items_.LevelIfType109(39018), 5) << "the override whatever the type";
  EXPECT_EQ(items_.LevelIfType109(39019), 0);
  EXPECT_EQ(items_.LevelIfType109(500), 6);
  EXPECT_EQ(items_.LevelIfType109(501), 0);
  EXPECT_EQ(items_.LevelIfType108(501), 6);
  EXPECT_EQ(items_.LevelIfType108(39009), 0) << "no row";
  EXPECT_EQ(items_.LevelIfId39073(39073), 4);
  EXPECT_EQ(items_.LevelIfType141(502), 3);
}

TEST_F(ItemPredicatesTest, FieldValues) {
  Load({ItemPredicatesItem(1)
            .Set(kItemPredicatesKind, 7)
            .Set(kKindWord, 70)
            .Set(kClass, 17)
            .Set(kWord425, 425)
            .Set(kWord429, 429),
        ItemPredicatesItem(2).Set(kItemPredicatesKind, 8).Set(kKindWord, 70),
        ItemPredicatesItem(3).Set(kItemPredicatesKind, 18).Set(kItemPredicatesStyle, 1),
        ItemPredicatesItem(4).Set(kItemPredicatesKind, 10),
        ItemPredicatesItem(5).Set(kItemPredicatesKind, 2).Set(kType, 138),
        ItemPredicatesItem(6).Set(kType, 154).Set(kEffectKind1, 26).Set(kEffectValue1, 130),
        ItemPredicatesItem(7).Set(kType, 154).Set(kEffectKind1, 27).Set(kEffectValue1, 130),
        ItemPredicatesItem(8).Set(kDuration, 1)});
  EXPECT_EQ(items_.KindWordOf(1), 70);
  EXPECT_EQ(items_.KindWordOf(2), 0);
  EXPECT_EQ(items_.Word425IfClass17(1), 425);
  EXPECT_EQ(items_.Word425IfClass17(2), 0);
  EXPECT_EQ(items_.Word425Of(1), 425);
  EXPECT_EQ(items_.Word429Of(1), 429);
  EXPECT_EQ(items_.EquipByte418Of(3), 1);
  // 255 marks no answer, for kind 10 and for a missing row alike.
  EXPECT_EQ(items_.EquipByte418Of(4), 255);
  EXPECT_EQ(items_.EquipByte418Of(99), 255);
  EXPECT_EQ(items_.Type138Code(5), 4);
  // Effect kind 26 makes this bottle kind 2, and the stored 130 loses 100 to give 30. With effect
  // kind 27 both answers are 0, though the stored value is the same.
  EXPECT_EQ(items_.BottleKindOf(6), 2);
  EXPECT_EQ(items_.BottleValueOf(6), 30);
  EXPECT_EQ(items_.BottleKindOf(7), 0);
  EXPECT_EQ(items_.BottleValueOf(7), 0);
  EXPECT_TRUE(items_.HasDuration(8));
  EXPECT_FALSE(items_.HasDuration(1));
}

TEST_F(ItemPredicatesTest, HasDurationWithoutARowReadsTheHeader) {
  auto file = testkit::TableFile(kItemFormat, {ItemPredicatesItem(1)});
  // An id without a row resolves to record 0, which is the file header, so the header byte at the
  // duration offset decides the answer. The file is patched before it is written, which is why
  // Load is not used.
  file[kDuration] = 3;
  dir_.Write("Data/Item.Dat", file);
  items_.LoadFromFile(dir_.Files());
  EXPECT_TRUE(items_.HasDuration(77));
}

TEST_F(ItemPredicatesTest, Flag512Equipment) {
  // Item 1 meets three conditions: value 1001, bit 0x0200 and kind 1. Each later row breaks one of
  // them: 1000 is not enough, 0x0100 is another bit, and kind 7 is out of range.
  Load({ItemPredicatesItem(1).Set(kValue20, 1001).Set(kFlags, 0x0200).Set(kItemPredicatesKind, 1),
        ItemPredicatesItem(2).Set(kValue20, 1000).Set(kFlags, 0x0200).Set(kItemPredicatesKind, 1),
        ItemPredicatesItem(3).Set(kValue20, 1001).Set(kFlags, 0x0100).Set(kItemPredicatesKind, 1),
        ItemPredicatesItem(4).Set(kValue20, 1001).Set(kFlags, 0x0200).Set(kItemPredicatesKind, 7)});
  EXPECT_TRUE(items_.IsFlag512Equipment(1));
  EXPECT_FALSE(items_.IsFlag512Equipment(2));
  EXPECT_FALSE(items_.IsFlag512Equipment(3));
  EXPECT_FALSE(items_.IsFlag512Equipment(4));
}

TEST_F(ItemPredicatesTest, CanBePlacedRefusals) {
  // Apart from 1 and 11, each row carries one ground for refusal, so a dropped rule shows up under
  // its own id. The rows 34106, 34160 and 34253 are plain one-cell items, refused by id; 12 has no
  // row. Item 11 shows that kind 8 with type 134 passes, while type 135 on item 8 does not.
  Load({ItemPredicatesItem(1), ItemPredicatesItem(2).Set(kItemPredicatesKind, 3), ItemPredicatesItem(3).Set(kClass, 39),
        ItemPredicatesItem(4).Set(kWidth, 2), ItemPredicatesItem(5).Set(kItemPredicatesKind, 9),
        ItemPredicatesItem(34106), ItemPredicatesItem(6).Set(kItemPredicatesKind, 7).Set(kKindWord, 1),
        ItemPredicatesItem(7).Set(kType, 154).Set(kEffectKind1, 25), ItemPredicatesItem(8).Set(kType, 135),
        ItemPredicatesItem(34160), ItemPredicatesItem(9).Set(kItemPredicatesKind, 18),
        ItemPredicatesItem(10).Set(kItemPredicatesKind, 12), ItemPredicatesItem(34253),
        ItemPredicatesItem(11).Set(kItemPredicatesKind, 8).Set(kType, 134)});
  EXPECT_TRUE(items_.CanBePlaced(1));
  EXPECT_TRUE(items_.CanBePlaced(11));
  for (uint16_t refused : {2, 3, 4, 5, 34106, 6, 7, 8, 34160, 9, 10, 34253, 12})
    EXPECT_FALSE(items_.CanBePlaced(refused)) << refused;
}

TEST_F(ItemPredicatesTest, MakeCode) {
  // Fills all three making fields. They matter together: item 9 sets two of them and gets 255,
  // where item 8 with all three gets 0.
  const auto made = [](TableRow row) { return row.Set(kMaking1, 1).Set(kMaking2, 1).Set(kMaking3, 1); };
  Load({ItemPredicatesItem(1).Set(kClass, 5), ItemPredicatesItem(2).Set(kClass, 30).Set(kType, 152),
        made(ItemPredicatesItem(3).Set(kClass, 30)), ItemPredicatesItem(4).Set(kClass, 29),
        made(ItemPredicatesItem(5).Set(kClass, 29).Set(kMakingWord2, 1)),
        ItemPredicatesItem(6).Set(kClass, 29).Set(kMakingWord1, 1), ItemPredicatesItem(7).Set(kClass, 28),
        made(ItemPredicatesItem(8).Set(kClass, 28).Set(kWidth, 2)),
        ItemPredicatesItem(9).Set(kClass, 28).Set(kWidth, 2).Set(kMaking1, 1).Set(kMaking2, 1)});
  struct Case {
    uint16_t Id;
    uint8_t Code;
  };
  // For class 29, a row with no making data gives 2, a complete one gives 0, and one with only the
  // first making word gives 255. Class 28 gives 3 at one cell by one, but at width 2 it is judged
  // by its making fields.
  for (const Case& c : {Case{1, 1}, Case{2, 255}, Case{3, 0}, Case{4, 2}, Case{5, 0}, Case{6, 255}, Case{7, 3},
                        Case{8, 0}, Case{9, 255}, Case{99, 255}})
    EXPECT_EQ(items_.MakeCode(c.Id), c.Code) << c.Id;
}

TEST_F(ItemPredicatesTest, SaleAndTradeCodesTestInOrder) {
  // Items 4 and 7 are both class 39, but 7 also has flag 0x0002 and its stall code is 1 instead of
  // 255, so that flag must be tested before the class.
  Load({ItemPredicatesItem(1).Set(kFlags, 0x0010).Set(kItemPredicatesKind, 1),
        ItemPredicatesItem(2).Set(kItemPredicatesKind, 1), ItemPredicatesItem(3).Set(kClass, 29).Set(kWidth, 2),
        ItemPredicatesItem(4).Set(kClass, 39), ItemPredicatesItem(5).Set(kClass, 28).Set(kHeight, 3),
        ItemPredicatesItem(6).Set(kClass, 28), ItemPredicatesItem(7).Set(kFlags, 0x0002).Set(kClass, 39),
        ItemPredicatesItem(8).Set(kClass, 53)});
  struct Case {
    uint16_t Id;
    uint8_t Equip, Npc, Stall;
  };
  for (const Case& c :
       {Case{1, 1, 1, 0}, Case{2, 0, 255, 0}, Case{3, 255, 255, 255}, Case{4, 255, 255, 255}, Case{5, 255, 255, 255},
        Case{6, 255, 0, 0}, Case{7, 255, 255, 1}, Case{8, 255, 0, 255}, Case{99, 255, 255, 255}}) {
    EXPECT_EQ(items_.EquipSaleCode(c.Id), c.Equip) << c.Id;
    EXPECT_EQ(items_.NpcSaleCode(c.Id), c.Npc) << c.Id;
    EXPECT_EQ(items_.StallCode(c.Id), c.Stall) << c.Id;
  }
}

TEST_F(ItemPredicatesTest, VendingAndCompoundCodes) {
  // For vending, bit 0x0004 alone passes (item 5) and so does 0x0001 alone (item 2), but 0x0004
  // together with 0x0001 or 0x0080 is refused with 255.
  Load({ItemPredicatesItem(1).Set(kByte112, 1).Set(kFlags, 0x0004), ItemPredicatesItem(2).Set(kFlags, 0x0001),
        ItemPredicatesItem(3).Set(kFlags, 0x0005), ItemPredicatesItem(4).Set(kFlags, 0x0084),
        ItemPredicatesItem(5).Set(kFlags, 0x0004), ItemPredicatesItem(6).Set(kClass, 39).Set(kWidth, 2),
        ItemPredicatesItem(7).Set(kClass, 39).Set(kMainMaterial, 3), ItemPredicatesItem(8),
        ItemPredicatesItem(9).Set(kType, 142), ItemPredicatesItem(10).Set(kMainMaterial, 3)});
  struct Case {
    uint16_t Id;
    uint8_t Vending, Compound;
  };
  // The compound code is 1 once bit 0x0004 is set, unless byte 112 refuses first as on item 1.
  // Main material 3 gives 3 on class 39 but 0 on item 10, which has no class.
  for (const Case& c :
       {Case{1, 255, 255}, Case{2, 0, 4}, Case{3, 255, 1}, Case{4, 255, 1}, Case{5, 0, 1}, Case{6, 0, 2}, Case{7, 0, 3},
        Case{8, 0, 4}, Case{9, 0, 0}, Case{10, 0, 0}, Case{99, 255, 255}}) {
    EXPECT_EQ(items_.VendingCode(c.Id), c.Vending) << c.Id;
    EXPECT_EQ(items_.CompoundCode(c.Id), c.Compound) << c.Id;
  }
}

TEST_F(ItemPredicatesTest, ReverseGradeNeedsGradeModeFour) {
  // In grade mode 4 the answer is 5 less the third making field: 1 gives 4, 4 gives 1 and 5 gives
  // 0. Mode 3 gives 0 even with that field at 1.
  Load({ItemPredicatesItem(1).Set(kGradeMode, 4).Set(kMaking3, 1),
        ItemPredicatesItem(2).Set(kGradeMode, 4).Set(kMaking3, 4),
        ItemPredicatesItem(3).Set(kGradeMode, 4).Set(kMaking3, 5),
        ItemPredicatesItem(4).Set(kGradeMode, 3).Set(kMaking3, 1),
        ItemPredicatesItem(39218).Set(kGradeMode, 4).Set(kMaking3, 4), ItemPredicatesItem(39227).Set(kGradeMode, 3),
        ItemPredicatesItem(39053).Set(kGradeMode, 4).Set(kMaking3, 1)});
  struct Case {
    uint16_t Id;
    uint8_t Grade;
  };
  for (const Case& c :
       {Case{1, 4}, Case{2, 1}, Case{3, 0}, Case{4, 0}, Case{39218, 1}, Case{39227, 0}, Case{39053, 4}, Case{99, 0}})
    EXPECT_EQ(items_.ReverseGradeOf(c.Id), c.Grade) << c.Id;
}

// Stands in for the colour window and keeps the last arguments with a call count, so a refused
// item can be shown to make no call at all.
class ColorWindow final : public gamedb::TColorChangeWindow {
 public:
  void SetColorChange(uint8_t Mode, bool SpecialItem) override {
    mode = Mode;
    special = SpecialItem;
    ++calls;
  }
  int mode = 0, calls = 0;
  bool special = false;
};

TEST_F(ItemPredicatesTest, ColorChangeItemsSetTheWindow) {
  Load({ItemPredicatesItem(1).Set(kType, 57), ItemPredicatesItem(34258).Set(kType, 56), ItemPredicatesItem(34257),
        ItemPredicatesItem(2).Set(kType, 58)});
  ColorWindow window;
  EXPECT_TRUE(items_.IsColorChangeItem(1, window));
  EXPECT_EQ(window.mode, 2);
  EXPECT_FALSE(window.special);
  EXPECT_TRUE(items_.IsColorChangeItem(34258, window));
  EXPECT_EQ(window.mode, 1);
  EXPECT_TRUE(window.special);
  EXPECT_TRUE(items_.IsColorChangeItem(34257, window));
  EXPECT_EQ(window.mode, 3);
  // The window still holds the last accepted item's mode, so the count and not the mode proves the
  // two refusals silent.
  window.calls = 0;
  EXPECT_FALSE(items_.IsColorChangeItem(2, window));
  EXPECT_FALSE(items_.IsColorChangeItem(34259, window)) << "no row";
  EXPECT_EQ(window.calls, 0);
}

// The mecha item's link names a robot; its word at 37 must match the key.
TEST_F(ItemPredicatesTest, RobotFits) {
  // Items 1 to 3 differ in the link: robot 300 holds word 8, robot 301 holds 0 and 999 names no
  // robot. Item 4 has the link of item 1 but class 54, so it is refused.
  Load({ItemPredicatesItem(1).Set(kClass, 55).Set(kLink, 300), ItemPredicatesItem(2).Set(kClass, 55).Set(kLink, 301),
        ItemPredicatesItem(3).Set(kClass, 55).Set(kLink, 999), ItemPredicatesItem(4).Set(kClass, 54).Set(kLink, 300)});
  dir_.Write("Data/Robot.Dat",
             testkit::TableFile(gamedb::kRobotFormat, {TableRow(gamedb::kRobotFormat).Set(16, 300).Set(37, 8),
                                                       TableRow(gamedb::kRobotFormat).Set(16, 301)}));
  gamedb::TFRobot robots;
  robots.LoadFromFile(dir_.Files());
  // An unknown robot accepts any key, so the robot table must be proved loaded before the fits
  // below mean anything.
  ASSERT_EQ(robots.Word37Of(300), 8);
  struct Case {
    uint16_t Key, Item;
    bool Fits;
  };
  // A restriction applies only when both the key and the robot's word are nonzero: key 9 fails on
  // word 8, but key 0 passes there and key 9 passes on word 0. A missing item or id 0 is refused.
  for (const Case& c : {Case{8, 1, true}, Case{9, 1, false}, Case{0, 1, true}, Case{9, 2, true}, Case{9, 3, true},
                        Case{8, 4, false}, Case{8, 0, false}, Case{8, 77, false}})
    EXPECT_EQ(items_.RobotFits(c.Key, c.Item, robots), c.Fits) << "key " << c.Key << " item " << c.Item;
}

}  // namespace
