// The NPC table's Key and GrowKey maps, their limits and the accessors'
// answers for rows and for ids without one.
#include <gtest/gtest.h>

#include <vector>

#include "base/fault.h"
#include "gamedb/scenes/npc_table.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace {

using gamedb::kNpcFormat;
using gamedb_test::B5;
using testkit::TableRow;

// Byte offsets in a record. kSkills is the first of six words, two bytes apart, ending before byte
// 70.
constexpr uint16_t kNpcTableName = 0, kNpcTableKind = 11, kNpcTableId = 12, kFigure = 14, kCapture = 34, kByte35 = 35,
                   kByte37 = 37, kByte56 = 56, kElement = 57, kSkills = 58, kByte80 = 80, kByte89 = 89, kKey = 96,
                   kGrowKey = 105, kByte109 = 109, kWord116 = 116, kInt132 = 132, kInt136 = 136;

TableRow Npc(uint16_t id) { return TableRow(kNpcFormat).Set(kNpcTableId, id); }

class NpcTableTest : public ::testing::Test {
 protected:
  // Does not check the messages, because some tests load a file that must produce one.
  void Load(const std::vector<TableRow>& rows) {
    dir_.Write("Data/Npc.Dat", testkit::TableFile(kNpcFormat, rows));
    npcs_.LoadFromFile(dir_.Files());
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  gamedb::TFNpc npcs_;
};

// 3500 and 50 are the highest values allowed. Past them the look-ups differ: IndexOfKey(3501)
// faults, while IdOfGrowKey(51) answers 0. NPC 501 has no GrowKey set, yet looking up 0 does not
// find it.
TEST_F(NpcTableTest, KeysAndGrowKeysMapToIndexAndId) {
  Load({Npc(500).Set(kKey, 3500).Set(kGrowKey, 50), Npc(0).Set(kKey, 7).Set(kGrowKey, 7), Npc(501).Set(kKey, 1)});
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(npcs_.IndexOfKey(3500), 1);
  EXPECT_EQ(npcs_.IndexOfKey(1), 3);
  EXPECT_EQ(npcs_.IndexOfKey(7), 0) << "a row without an id is skipped whole";
  EXPECT_EQ(npcs_.IdOfGrowKey(50), 500) << "an id, not an index";
  EXPECT_EQ(npcs_.IdOfGrowKey(7), 0);
  EXPECT_EQ(npcs_.IdOfGrowKey(0), 0);
  EXPECT_EQ(npcs_.IdOfGrowKey(51), 0);
  EXPECT_THROW(npcs_.IndexOfKey(3501), RangeFault);
}

// A row enters the id map first, then the Key map, then the GrowKey map, and the load stops at the
// first clash. A Key clash in row 2 thus keeps its id but loses its GrowKey 9. A GrowKey clash
// keeps both id and Key, and the GrowKey stays with its first owner. Row 3 is not reached in
// either case.
TEST_F(NpcTableTest, DuplicateKeyAndGrowKeyStopWithTheirMessage) {
  Load({Npc(1).Set(kKey, 5), Npc(2).Set(kKey, 5).Set(kGrowKey, 9), Npc(3)});
  EXPECT_EQ(messages_.Messages(),
            std::vector<std::string>{B5("讀Npc.Dat檔失敗，發現有重複的Key，於2行，請立刻修正!!!")});
  EXPECT_EQ(npcs_.IndexOf(2), 2) << "the clashing row is already in the id map";
  EXPECT_EQ(npcs_.IdOfGrowKey(9), 0);
  EXPECT_EQ(npcs_.IndexOf(3), 0);

  messages_.Clear();
  Load({Npc(1).Set(kGrowKey, 4), Npc(2).Set(kKey, 6).Set(kGrowKey, 4), Npc(3)});
  EXPECT_EQ(messages_.Messages(),
            std::vector<std::string>{B5("讀Npc.Dat檔失敗，發現有重複的GrowKey，於2行，請立刻修正!!!")});
  EXPECT_EQ(npcs_.IndexOfKey(6), 2);
  EXPECT_EQ(npcs_.IdOfGrowKey(4), 1);
  EXPECT_EQ(npcs_.IndexOf(3), 0);
}

// A Key or GrowKey above its limit stops start-up: the fault leaves the load
// and no map keeps anything.
TEST_F(NpcTableTest, AKeyAboveItsLimitRaisesOutOfTheLoad) {
  for (const auto& [offset, value] : {std::pair<uint16_t, int>{kKey, 3501}, {kGrowKey, 51}}) {
    // Row 1 is valid and comes first, so finding neither its id nor its Key afterwards shows that
    // the fault discards what was already mapped, unlike a duplicate, which keeps it.
    dir_.Write("Data/Npc.Dat", testkit::TableFile(kNpcFormat, {Npc(1).Set(kKey, 2), Npc(5).Set(offset, value)}));
    EXPECT_THROW(npcs_.LoadFromFile(dir_.Files()), RangeFault) << offset;
    EXPECT_EQ(npcs_.IndexOf(1), 0);
    EXPECT_EQ(npcs_.IndexOfKey(2), 0);
  }
  EXPECT_TRUE(messages_.Messages().empty());
}

// Byte 109 is set to 0 on purpose: an id without a row answers 1, so the 0 can come only from the
// row. Int132 takes 255, the top of a byte.
TEST_F(NpcTableTest, AccessorsAndTheirDefaults) {
  Load({Npc(10)
            .Text(kNpcTableName, B5("野狼"))
            .Set(kNpcTableKind, 9)
            .Set(kByte35, 35)
            .Set(kByte37, 86)
            .Set(kByte56, 56)
            .Set(kElement, 5)
            .Set(kByte80, 3)
            .Set(kByte109, 0)
            .Set(kWord116, 1160)
            .Set(kInt132, 255)
            .Set(kInt136, 256)});
  EXPECT_EQ(npcs_.NameOf(10), B5("野狼"));
  EXPECT_EQ(npcs_.KindOf(10), 9);
  EXPECT_EQ(npcs_.Byte35Of(10), 35);
  EXPECT_EQ(npcs_.Byte37Of(10), 86);
  EXPECT_EQ(npcs_.Byte56Of(10), 56);
  EXPECT_EQ(npcs_.Byte57Of(10), 5);
  EXPECT_EQ(npcs_.Byte80Of(10), 3);
  EXPECT_EQ(npcs_.Byte109Of(10), 0);
  EXPECT_EQ(npcs_.Word116Of(10), 1160);
  EXPECT_EQ(npcs_.Int132Of(10), 255);
  EXPECT_EQ(npcs_.Int136Of(10), 0) << "256 is outside a byte";

  // 65536 + 10 would become the loaded id 10 if cut to sixteen bits. The accessors answer their
  // default for a negative id, whereas IndexOf itself faults on one.
  for (int32_t missing : {0, 11, 65536 + 10, -5}) {
    EXPECT_EQ(npcs_.KindOf(missing), 0) << missing;
    EXPECT_EQ(npcs_.Byte109Of(missing), 1) << missing;
    EXPECT_EQ(npcs_.Int132Of(missing), 0) << missing;
    EXPECT_EQ(npcs_.NameOf(missing), "");
    EXPECT_FALSE(npcs_.IsKind9(missing));
    EXPECT_FALSE(npcs_.IsCapturable(missing));
  }
  EXPECT_EQ(npcs_.IndexOf(65536 + 10), 0);
  EXPECT_THROW(npcs_.IndexOf(-1), RangeFault);
}

// The two fields treat a value outside 0 to 255 differently: Int132Of faults, Int136Of answers 0.
TEST_F(NpcTableTest, Int132FaultsOutsideAByte) {
  Load({Npc(1).Set(kInt132, 256), Npc(2).Set(kInt132, -1), Npc(3).Set(kInt136, -1)});
  EXPECT_THROW(npcs_.Int132Of(1), RangeFault);
  EXPECT_THROW(npcs_.Int132Of(2), RangeFault);
  EXPECT_EQ(npcs_.Int136Of(3), 0);
}

// Slots count from 1 and 0 means not found. 10000 fills slot 1 but is not above the limit, so it
// is not found. 10001 is in slots 2 and 4, and the first wins.
TEST_F(NpcTableTest, SkillSlotIsTheFirstMatchAboveTenThousand) {
  TableRow row = Npc(1);
  const uint16_t skills[6] = {10000, 10001, 20002, 10001, 0, 30000};
  for (int i = 0; i < 6; ++i) row.Set(static_cast<uint16_t>(kSkills + 2 * i), skills[i]);
  Load({row});
  EXPECT_EQ(npcs_.SkillSlotOf(1, 10000), 0);
  EXPECT_EQ(npcs_.SkillSlotOf(1, 10001), 2);
  EXPECT_EQ(npcs_.SkillSlotOf(1, 30000), 6);
  EXPECT_EQ(npcs_.SkillSlotOf(1, 40000), 0);
  EXPECT_EQ(npcs_.SkillSlotOf(2, 10001), 0);
}

TEST_F(NpcTableTest, Predicates) {
  // None of these rows sets Key or GrowKey, and all of them still load, so an unset key does not
  // count as a duplicate. The figures sit on both edges of each range: 2000 and 2999 are inside,
  // 3000 is outside; 9500 and 9999 are inside, 10000 is outside.
  Load({Npc(1).Set(kNpcTableKind, 2).Set(kCapture, 1), Npc(2).Set(kNpcTableKind, 6), Npc(3).Set(kNpcTableKind, 10),
        Npc(4).Set(kNpcTableKind, 11), Npc(5).Set(kNpcTableKind, 23).Set(kFigure, 2000),
        Npc(6).Set(kFigure, 2999).Set(kByte89, 8), Npc(7).Set(kFigure, 3000).Set(kByte89, 1), Npc(8).Set(kFigure, 9500),
        Npc(9).Set(kFigure, 9999), Npc(10).Set(kFigure, 10000)});
  EXPECT_TRUE(npcs_.IsKind2(1));
  EXPECT_FALSE(npcs_.IsKind2(65536 + 1));
  EXPECT_TRUE(npcs_.IsKind6Or9Or10(2));
  EXPECT_TRUE(npcs_.IsKind6Or9Or10(3));
  EXPECT_FALSE(npcs_.IsKind6Or9Or10(4));
  EXPECT_TRUE(npcs_.IsKind11(4));
  EXPECT_TRUE(npcs_.IsKind23(5));
  // Either condition is enough: NPC 4 passes by kind 11 with no figure set, NPC 5 by figure 2000
  // although its kind is 23.
  EXPECT_TRUE(npcs_.IsKind11OrFigure2000To2999(4));
  EXPECT_TRUE(npcs_.IsKind11OrFigure2000To2999(5));
  EXPECT_TRUE(npcs_.IsKind11OrFigure2000To2999(6));
  EXPECT_FALSE(npcs_.IsKind11OrFigure2000To2999(7));
  EXPECT_TRUE(npcs_.IsFigure9500To9999(8));
  EXPECT_TRUE(npcs_.IsFigure9500To9999(9));
  EXPECT_FALSE(npcs_.IsFigure9500To9999(10));
  // A capture byte of 1 forbids capture; NPC 2 leaves it unset and can be captured.
  EXPECT_FALSE(npcs_.IsCapturable(1));
  EXPECT_TRUE(npcs_.IsCapturable(2));
  EXPECT_FALSE(npcs_.Byte89NotZeroOr8(6));
  EXPECT_TRUE(npcs_.Byte89NotZeroOr8(7));
  EXPECT_FALSE(npcs_.Byte89NotZeroOr8(8));
}

}  // namespace
