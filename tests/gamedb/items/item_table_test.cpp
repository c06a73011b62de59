// The item table's own loading: stored form, fixed corrections, the
// item-to-skill pairs and their limit, the link map, and the basic accessors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedb/items/item_table.h"
#include "media/pictures/database/picture_database.h"
#include "seams/player_values.h"
#include "table_test_support.h"
#include "testkit/bmp_writer.h"
#include "testkit/table_writer.h"

namespace {

using gamedb::kItemFormat;
using gamedb_test::B5;
using testkit::TableRow;

// Field offsets as the record layout gives them.
constexpr uint16_t kName = 0, kItemTableClass = 15, kItemTableId = 16, kPicture = 18, kItemTableLink = 22,
                   kItemTableEffectKind1 = 30, kEffectKind2 = 32, kEffectByte1 = 34, kEffectByte2 = 35,
                   kItemTableEffectValue1 = 36, kEffectValue2 = 40, kItemTableLevel = 45, kItemTableKind = 46,
                   kItemTableType = 47, kItemTableByte112 = 112, kByte113 = 113, kInt118 = 118, kItemTableFlags = 123,
                   kSkill = 134, kItemTableMainMaterial = 136, kDescription = 146, kWord411 = 411, kWord421 = 421,
                   kAltPicture = 427;

TableRow ItemTableItem(uint16_t id) { return TableRow(kItemFormat).Set(kItemTableId, id); }

class ItemTableTest : public ::testing::Test {
 protected:
  // Leaves the messages unchecked, because the overflow test below expects one.
  void Load(const std::vector<TableRow>& rows) {
    dir_.Write("Data/Item.Dat", testkit::TableFile(kItemFormat, rows));
    items_.LoadFromFile(dir_.Files());
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  gamedb::TFItem items_;
};

TEST_F(ItemTableTest, TextsAreStoredReversedOverTheWholeCapacity) {
  // The name takes 15 bytes: a length at 0, then 14 for text, filled from the far end backwards.
  // So the first letter lands at 14, the second at 13, and byte 1 stays 0.
  const TableRow row = ItemTableItem(5).Text(kName, "ab");
  const auto stored = testkit::StoredRow(row);
  EXPECT_EQ(stored[kName], 2);
  EXPECT_EQ(stored[14], 'a');
  EXPECT_EQ(stored[13], 'b');
  EXPECT_EQ(stored[1], 0);

  Load({ItemTableItem(5).Text(kName, B5("長劍")).Text(kDescription, B5("一把長劍"))});
  EXPECT_EQ(items_.NameOf(5), B5("長劍"));
  EXPECT_EQ(items_.Rows().Text(1, kDescription), B5("一把長劍"));
  EXPECT_EQ(items_.NameOf(6), "");
}

TEST_F(ItemTableTest, AccessorsReadTheirFieldsAndAnswerZeroWithoutARow) {
  Load({ItemTableItem(9)
            .Set(kItemTableClass, 28)
            .Set(kItemTableKind, 3)
            .Set(kItemTableType, 117)
            .Set(kItemTableFlags, 0x0213)
            .Set(kSkill, 4001)
            .Set(kByte113, 77)});
  EXPECT_EQ(items_.ClassOf(9), 28);
  EXPECT_EQ(items_.KindOf(9), 3);
  EXPECT_EQ(items_.TypeOf(9), 117);
  EXPECT_EQ(items_.FlagsOf(9), 0x0213);
  EXPECT_EQ(items_.SkillOf(9), 4001);
  EXPECT_EQ(items_.Byte113Of(9), 77);
  // Neither 0 nor the largest 16-bit id may reach a record; like 8, they simply have no row.
  for (uint16_t missing : {0, 8, 65535}) {
    EXPECT_EQ(items_.ClassOf(missing), 0);
    EXPECT_EQ(items_.KindOf(missing), 0);
    EXPECT_EQ(items_.TypeOf(missing), 0);
    EXPECT_EQ(items_.FlagsOf(missing), 0);
    EXPECT_EQ(items_.SkillOf(missing), 0);
    EXPECT_EQ(items_.Byte113Of(missing), 0);
  }
}

TEST_F(ItemTableTest, EffectOfTakesARecordIndexAndRemovesTheStoredHundred) {
  // Effect values are stored 100 too high, so 450 stands for 350 and 80 for -20.
  Load({ItemTableItem(9)
            .Set(kItemTableEffectKind1, 25)
            .Set(kEffectByte1, 4)
            .Set(kItemTableEffectValue1, 100 + 350)
            .Set(kEffectKind2, 26)
            .Set(kEffectByte2, 5)
            .Set(kEffectValue2, 100 - 20)});
  gamedb::TItemEffect effect;
  // The first argument is the record's position, 1 here, and not the item id 9.
  items_.EffectOf(1, 1, effect);
  EXPECT_EQ(effect.Kind, 25);
  EXPECT_EQ(effect.Byte, 4);
  EXPECT_EQ(effect.Value, 350);
  items_.EffectOf(1, 2, effect);
  EXPECT_EQ(effect.Kind, 26);
  EXPECT_EQ(effect.Byte, 5);
  EXPECT_EQ(effect.Value, -20);
  // Slots other than 1 and 2 write nothing. The same effect object is reused so the -20 read from
  // slot 2 is still there to show it.
  for (uint8_t slot : {0, 3, 255}) {
    items_.EffectOf(1, slot, effect);
    EXPECT_EQ(effect.Value, -20) << "slot " << int(slot) << " leaves the result untouched";
  }
  // A record index past the table leaves the result alone too.
  items_.EffectOf(5001, 1, effect);
  EXPECT_EQ(effect.Kind, 26);
}

// Each fixed correction, on the row it names, and the rows it leaves alone.
TEST_F(ItemTableTest, FixedCorrections) {
  // Rows to be corrected start with values that differ from the corrected ones, so an unchanged
  // field cannot pass. Items 21207, 30068 and 501 resemble corrected rows but must keep what they
  // were given.
  Load({
      ItemTableItem(34132).Set(kWord421, 5),
      ItemTableItem(61039).Set(kItemTableClass, 28),
      ItemTableItem(60009).Text(kName, B5("可飲用水飲用")).Text(kDescription, B5("請飲用")),
      ItemTableItem(47009).Set(kItemTableFlags, 1),
      ItemTableItem(500).Set(kItemTableMainMaterial, 62).Set(kItemTableLevel, 9).Set(kInt118, 9),
      ItemTableItem(37247).Set(kItemTableMainMaterial, 62).Set(kInt118, 5),
      ItemTableItem(42074).Set(kItemTableFlags, 1),
      ItemTableItem(39019).Text(kName, B5("小箱子很小的")),
      ItemTableItem(39300).Set(kWord411, 1),
      ItemTableItem(21135).Set(kItemTableFlags, 0xFFF0),
      ItemTableItem(21205).Set(kItemTableFlags, 0xFFF0),
      ItemTableItem(21207).Set(kItemTableFlags, 0xFFF0),
      ItemTableItem(30066).Set(kItemTableKind, 1),
      ItemTableItem(30068).Set(kItemTableKind, 1),
      ItemTableItem(19043),
      ItemTableItem(501).Set(kItemTableMainMaterial, 61).Set(kItemTableLevel, 9),
  });
  ASSERT_TRUE(messages_.Messages().empty());
  const auto& rows = items_.Rows();
  EXPECT_EQ(rows.U16(items_.IndexOf(34132), kWord421), 0);
  EXPECT_EQ(items_.ClassOf(61039), 52);
  EXPECT_EQ(items_.NameOf(60009), B5("可煮沸水飲用")) << "only the first occurrence";
  EXPECT_EQ(rows.Text(items_.IndexOf(60009), kDescription), B5("請煮沸"));
  EXPECT_EQ(items_.FlagsOf(47009), 28);
  EXPECT_EQ(rows.U8(items_.IndexOf(500), kItemTableLevel), 2);
  EXPECT_EQ(rows.I32(items_.IndexOf(500), kInt118), 2);
  // Main material 62 first sets this field to 2, as on item 500, and the rule for this id then
  // makes it 0; the other order would leave 2.
  EXPECT_EQ(rows.I32(items_.IndexOf(37247), kInt118), 0) << "the id's correction comes after the material's";
  EXPECT_EQ(items_.FlagsOf(42074), 8);
  EXPECT_EQ(items_.NameOf(39019), B5("大櫥櫃"));
  EXPECT_EQ(rows.U16(items_.IndexOf(39300), kWord411), 9710);
  EXPECT_EQ(items_.FlagsOf(21135), 0);
  EXPECT_EQ(items_.FlagsOf(21205), 0);
  EXPECT_EQ(items_.FlagsOf(21207), 0xFFF0);
  EXPECT_EQ(items_.KindOf(30066), 8);
  EXPECT_EQ(items_.KindOf(30068), 1);
  EXPECT_EQ(rows.U8(items_.IndexOf(19043), kItemTableByte112), 1);
  EXPECT_EQ(rows.U8(items_.IndexOf(501), kItemTableLevel), 9);
}

TEST_F(ItemTableTest, TheDrinkCorrectionNeedsTheWordAtACharacterStart) {
  // "飲用" absent: the name stays; a byte pair spanning two characters that
  // happens to spell it is no match either.
  const std::string drink = B5("飲用");
  // The leading A4 pairs with the first byte of the word, so the word's bytes start at offset 1,
  // in the middle of a character. A plain byte search would match there and split characters; the
  // name must come back whole.
  const std::string straddling = std::string("\xA4") + drink + "\x40";  // two characters: A4 xx, xx 40
  Load({ItemTableItem(60009).Text(kName, B5("清水")), ItemTableItem(1).Text(kName, B5("飲用"))});
  EXPECT_EQ(items_.NameOf(60009), B5("清水"));
  EXPECT_EQ(items_.NameOf(1), drink);

  Load({ItemTableItem(60009).Text(kName, straddling)});
  EXPECT_EQ(items_.NameOf(60009), straddling);
}

TEST_F(ItemTableTest, SkillPairsKeepRowOrderAndTheEarlierItemWins) {
  // Skill 300 is on items 10 and 13. Both pairs are stored, giving four in all with item 11 left
  // out for having no skill, and the lookup answers with the first.
  Load({ItemTableItem(10).Set(kSkill, 300), ItemTableItem(11), ItemTableItem(12).Set(kSkill, 301),
        ItemTableItem(0).Set(kSkill, 302), ItemTableItem(13).Set(kSkill, 300)});
  EXPECT_EQ(items_.SkillPairCount(), 4);
  EXPECT_EQ(items_.ItemOfSkill(300), 10);
  EXPECT_EQ(items_.ItemOfSkill(301), 12);
  EXPECT_EQ(items_.ItemOfSkill(302), 0) << "a row without an id pairs its skill with item 0";
  EXPECT_EQ(items_.ItemOfSkill(999), 0);
  // Pairs count from 1: slot 0 stays empty, and the fourth pair is at index 4.
  EXPECT_EQ(items_.SkillPair(0).SkillId, 0);
  EXPECT_EQ(items_.SkillPair(4).ItemId, 13);
}

TEST_F(ItemTableTest, TheHundredAndFirstSkillPairEndsTheWalk) {
  std::vector<TableRow> rows;
  // Exactly 100 rows with a skill, 1001 to 1100, and one common link, so the limit is reached but
  // not passed.
  for (uint16_t n = 1; n <= 100; ++n) rows.push_back(ItemTableItem(n).Set(kSkill, 1000 + n).Set(kItemTableLink, 7));
  Load(rows);
  EXPECT_TRUE(messages_.Messages().empty()) << "exactly 100 pairs fit";
  EXPECT_EQ(items_.ItemOfSkill(1100), 100);

  // Item 101 would be pair 101, so the walk ends on it. Its id is indexed before the pair is tried
  // and its link would be recorded after, which is why link 8 finds nothing. Item 102 has no skill
  // yet is lost, since its row is never reached; what came earlier stays usable.
  rows.push_back(ItemTableItem(101).Set(kSkill, 2000).Set(kItemTableLink, 8));
  rows.push_back(ItemTableItem(102).Set(kItemTableLink, 9));
  Load(rows);
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{B5("Item.Dat超過最大Item_To_Skill陣列大小: 100")});
  EXPECT_EQ(items_.IndexOf(101), 101) << "the row that overflows is already indexed";
  EXPECT_EQ(items_.IndexOf(102), 0);
  EXPECT_EQ(items_.ItemOfSkill(2000), 0);
  EXPECT_EQ(items_.FirstItemOfLink(8), 0);
  EXPECT_EQ(items_.FirstItemOfLink(7), 1);
}

TEST_F(ItemTableTest, LinkMapAnswersTheEarliestRowWithAnId) {
  // The first row has link 40 but id 0, which would read as no answer, so the search passes on to
  // item 21.
  Load({ItemTableItem(0).Set(kItemTableLink, 40), ItemTableItem(21).Set(kItemTableLink, 40),
        ItemTableItem(22).Set(kItemTableLink, 40), ItemTableItem(23).Set(kItemTableLink, 41)});
  EXPECT_EQ(items_.FirstItemOfLink(40), 21);
  EXPECT_EQ(items_.FirstItemOfLink(41), 23);
  EXPECT_EQ(items_.FirstItemOfLink(42), 0);
}

TEST_F(ItemTableTest, AWrongVersionLeavesPairsAndLinksEmpty) {
  // The last argument of TableFile sets the file's version to 8 in place of the expected one.
  dir_.Write("Data/Item.Dat",
             testkit::TableFile(kItemFormat, {ItemTableItem(21).Set(kItemTableLink, 40).Set(kSkill, 5)}, 8));
  items_.LoadFromFile(dir_.Files());
  EXPECT_EQ(items_.FirstItemOfLink(40), 0);
  EXPECT_EQ(items_.ItemOfSkill(5), 0);
  EXPECT_EQ(items_.SkillPairCount(), 0);
}

// The login proves the measured size, so a load that fails still keeps it;
// only an absent file gives none.
TEST_F(ItemTableTest, TheLoadMeasuresTheFileEvenWhenItsRowsAreRefused) {
  items_.LoadFromFile(dir_.Files());
  EXPECT_EQ(items_.FileSize(), std::nullopt);
  const std::vector<uint8_t> good = testkit::TableFile(kItemFormat, {ItemTableItem(21)});
  dir_.Write("Data/Item.Dat", good);
  items_.LoadFromFile(dir_.Files());
  EXPECT_EQ(items_.FileSize(), good.size());
  // Three bytes cannot hold a table, yet the size becomes 3 while the earlier load's row is
  // dropped.
  dir_.Write("Data/Item.Dat", "cut");
  items_.LoadFromFile(dir_.Files());
  EXPECT_EQ(items_.FileSize(), 3u);
  EXPECT_EQ(items_.Count(), 0);
}

// Reports body kind 2, the value that makes IconOf take the alternative picture field.
class BodyKind2 final : public seams::PlayerValues {
 public:
  uint8_t BodyKind() override { return 2; }
};

TEST_F(ItemTableTest, IconOfFallsBackToPicture1000) {
  media::TQo_CachePicDB pictures(dir_.Files());
  const auto add = [&](const char* name) {
    // EXPECT is needed here because an ASSERT cannot be used in a lambda that returns a value.
    EXPECT_TRUE(pictures.AddFromStream(testkit::WriteBmp({1, 1, {{10, 20, 30}}}), name, "", 0, 1));
    return pictures.GetPicIndex(name);
  };
  const int32_t fallback = add("1000"), icon = add("4001"), alternative = add("4002");
  // Picture numbers are looked up by their decimal text: field value 4001 finds the picture named
  // 4001, while 4999 was never added and falls back.
  Load({ItemTableItem(1).Set(kPicture, 4001).Set(kAltPicture, 4002), ItemTableItem(2).Set(kPicture, 4999)});
  EXPECT_EQ(items_.IconOf(1, pictures), icon);
  EXPECT_EQ(items_.IconOf(2, pictures), fallback) << "no such picture";
  EXPECT_EQ(items_.IconOf(3, pictures), fallback) << "no row";

  BodyKind2 player;
  // The service is global and holds a pointer to a local object, so it has to be cleared before
  // the test ends; the checks above run first, with no player set.
  base::SetService<seams::PlayerValues>(&player);
  EXPECT_EQ(items_.IconOf(1, pictures), alternative) << "the local player's body picks the picture";
  base::SetService<seams::PlayerValues>(nullptr);
}

// The result is eight digits, padded with zeros. 6 is 00000110 with the high bit first, and low
// bit first turns it round to 01100000.
TEST(ItemByteToBits, DigitsAndFill) {
  struct Case {
    uint8_t Value;
    bool LowFirst;
    const char* Bits;
  };
  for (const Case& c : {Case{5, false, "00000101"}, Case{6, true, "01100000"}, Case{0, false, "00000000"},
                        Case{0, true, "00000000"}, Case{0x80, false, "10000000"}, Case{0x80, true, "00000001"},
                        Case{0x10, true, "00001000"}, Case{255, true, "11111111"}})
    EXPECT_EQ(gamedb::TFItem::ByteToBits(c.Value, c.LowFirst), c.Bits) << int(c.Value) << " " << c.LowFirst;
}

}  // namespace
