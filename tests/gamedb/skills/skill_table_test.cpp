// The skill table's corrections, Key map, costs and the fixed-sound list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "gamedb/skills/skill_table.h"
#include "table_test_support.h"
#include "testkit/client_files_writer.h"
#include "testkit/table_writer.h"

namespace {

using gamedb::kSkillFormat;
using gamedb_test::B5;
using testkit::TableRow;

// Offsets count from 0 within the 148-byte record, and the number in a name such as kByte52 is
// that offset. kInt128 is thus a 32-bit integer at offset 128, not a 128-bit one.
constexpr uint16_t kName = 0, kByte21 = 21, kId = 22, kFixedCost = 24, kCategory = 29, kByte52 = 52, kWord56 = 56,
                   kKey = 97, kTargetKind = 99, kWord102 = 102, kByte104 = 104, kByte114 = 114, kByte115 = 115,
                   kByte116 = 116, kCostPercent = 117, kWord122 = 122, kInt128 = 128;

// Everything but the id stays zero, so a test states just the fields it depends on.
TableRow Skill(uint16_t id) { return TableRow(kSkillFormat).Set(kId, id); }

// One line of the sound list by its columns.
std::string SoundLine(const char* skill, const char* wave, const char* value, const char* byte) {
  return testkit::SkillSoundLine(skill, wave, value, byte);
}

class SkillTableTest : public ::testing::Test {
 protected:
  // The load's result is left unread, because some tests load a table that must stop part of the
  // way and then look at what remains.
  void Load(const std::vector<TableRow>& rows) {
    dir_.Write("Data/Skill.Dat", testkit::TableFile(kSkillFormat, rows));
    skills_.LoadFromFile(dir_.Files());
  }
  // Must run before Load, since the sound list is read during the table's load. The heading line
  // takes no entry number.
  void WriteSounds(const std::vector<std::string>& lines) {
    std::string text = "heading line\r\n";
    for (const auto& line : lines) text += line + "\r\n";
    dir_.Write("Data/FixSkillSound.txt", text);
  }

  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  gamedb::TFSkill skills_;
};

TEST_F(SkillTableTest, FixedCorrections) {
  // Byte 115 is raised to at least 1, while the 4 in row 2 stays. Byte 114 becomes 1 when it is 0
  // and byte 116 is 2, as in row 2; row 3 keeps its 5. Category 3 turns into 14 for skill 10050
  // but not for 10051.
  Load({Skill(1), Skill(2).Set(kByte115, 4).Set(kByte116, 2), Skill(3).Set(kByte116, 2).Set(kByte114, 5),
        Skill(10050).Set(kCategory, 3), Skill(10051).Set(kCategory, 3)});
  const auto& rows = skills_.Rows();
  for (uint16_t i = 1; i <= rows.Count(); ++i) EXPECT_GE(rows.U8(i, kByte115), 1) << i;
  EXPECT_EQ(rows.U8(2, kByte115), 4);
  EXPECT_EQ(rows.U8(2, kByte114), 1);
  EXPECT_EQ(rows.U8(3, kByte114), 5);
  EXPECT_EQ(rows.U8(1, kByte114), 0) << "byte 116 is not 2";
  EXPECT_EQ(skills_.Byte29Of(10050), 14);
  EXPECT_EQ(skills_.Byte29Of(10051), 3);
}

TEST_F(SkillTableTest, KeyMapHoldsIdsUpToFiveHundred) {
  Load({Skill(700).Set(kKey, 500), Skill(701).Set(kKey, 3)});
  // The map answers with the skill's id, not its row number, which would be 1 here. A lookup above
  // 500 gives 0, whereas such a key in a row makes the load fault.
  EXPECT_EQ(skills_.MappedIndexOf(500), 700);
  EXPECT_EQ(skills_.MappedIndexOf(3), 701);
  EXPECT_EQ(skills_.MappedIndexOf(501), 0);
  EXPECT_EQ(skills_.MappedIndexOf(4), 0);
  EXPECT_EQ(skills_.Word97Of(701), 3);
}

TEST_F(SkillTableTest, AKeyAboveFiveHundredRaisesOutOfTheLoad) {
  dir_.Write("Data/Skill.Dat", testkit::TableFile(kSkillFormat, {Skill(700).Set(kKey, 2), Skill(701).Set(kKey, 501)}));
  EXPECT_THROW(skills_.LoadFromFile(dir_.Files()), RangeFault);
  // Row 700 was valid, yet neither it nor its key can be found after the fault: a load that throws
  // leaves nothing usable behind.
  EXPECT_EQ(skills_.IndexOf(700), 0);
  EXPECT_EQ(skills_.MappedIndexOf(2), 0);
}

TEST_F(SkillTableTest, DuplicatesEndTheLoadBeforeTheSoundList) {
  dir_.Write("Sound/w0151ab.WAV", "RIFF");
  WriteSounds({SoundLine("700", "w0151ab", "0", "0")});
  // A repeated Key ends the load late enough that the rows stay, so 701 is still found as row 2
  // below. Just the steps after the Key map are lost.
  Load({Skill(700).Set(kKey, 5), Skill(701).Set(kKey, 5)});
  EXPECT_EQ(messages_.Messages(),
            std::vector<std::string>{B5("讀Skill.Dat檔失敗，發現有重複的Key，於2行，請立刻修正!!!")});
  EXPECT_EQ(skills_.SoundEntryOf(700), 0);
  EXPECT_EQ(skills_.IndexOf(701), 2);

  Load({Skill(700).Set(kKey, 5), Skill(700).Set(kKey, 6)});
  EXPECT_EQ(skills_.MappedIndexOf(5), 0) << "a duplicate id ends the load before the Key map";
  EXPECT_EQ(skills_.SoundEntryOf(700), 0);

  // The sound list on disk has not changed since the first load. Entry 1 appears now because this
  // load runs to its end.
  Load({Skill(700).Set(kKey, 5)});
  EXPECT_EQ(skills_.SoundEntryOf(700), 1);
}

// Without a readable table the load goes on with no rows: the sound list is
// read all the same.
TEST_F(SkillTableTest, AMissingOrOldTableStillReadsTheSoundList) {
  dir_.Write("Sound/w0151ab.WAV", "RIFF");
  WriteSounds({SoundLine("700", "w0151ab", "0", "0")});
  skills_.LoadFromFile(dir_.Files());
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{B5("Skill.Dat檔不存在")});
  EXPECT_EQ(skills_.SoundEntryOf(700), 1);
  std::vector<uint8_t> old = testkit::TableFile(kSkillFormat, {Skill(700)});
  // This edit makes the loader refuse the table, so row 700 is not found, but the sound list still
  // gives its entry.
  old[21] = 10;
  dir_.Write("Data/Skill.Dat", old);
  skills_.LoadFromFile(dir_.Files());
  EXPECT_EQ(skills_.IndexOf(700), 0);
  EXPECT_EQ(skills_.SoundEntryOf(700), 1);
}

TEST_F(SkillTableTest, SoundListReadsColumnsAndSkipsBadLines) {
  // The loader looks for the wave under the listed name with .WAV added. Four bytes of content are
  // enough here.
  for (const char* wave : {"w0151ab", "w0152ab", "w0000ab", "w0153ab"})
    dir_.Write(std::string("Sound/") + wave + ".WAV", "RIFF");
  WriteSounds({
      SoundLine("701", "wMISSIN", "1", "1"),  // no wave file: skipped, uses no entry number
      SoundLine("701", "w0151ab", "-1234", "255"),
      SoundLine("701", "w0152ab", "5", "5"),    // the skill already has a sound
      SoundLine("702", "w0000ab", "5", "5"),    // sound number 0
      SoundLine("703", "w0152ab", "5", "256"),  // byte out of range
      SoundLine("704", "w0152ab", "x", "1"),    // not a number
      "705",                                    // too short
      SoundLine("706", "w0153ab", "7", "9"),
  });
  Load({Skill(701)});
  // Entry numbers count accepted lines, not lines of the file: 701 gets 1, and 706 gets 2 although
  // it stands on the last line. The sound number comes from the digits of the wave name, so
  // w0151ab gives 151.
  ASSERT_EQ(skills_.SoundEntryCount(), 2);
  EXPECT_EQ(skills_.SoundEntryOf(701), 1);
  const gamedb::TSkillSound& first = skills_.SoundEntry(1);
  EXPECT_EQ(first.SoundNumber, 151);
  EXPECT_EQ(first.Value, -1234);
  EXPECT_EQ(first.Byte, 255);
  for (uint16_t skill : {702, 703, 704, 705}) EXPECT_EQ(skills_.SoundEntryOf(skill), 0) << skill;
  EXPECT_EQ(skills_.SoundEntryOf(706), 2) << "sounds need no skill row";
  EXPECT_EQ(skills_.SoundEntry(2).SoundNumber, 153);
  // Entries are numbered from 1. SoundEntryOf answers 0 for a skill without a sound, and passing
  // that 0 on to SoundEntry faults, so a caller has to test it first.
  EXPECT_THROW(skills_.SoundEntry(0), RangeFault);
  EXPECT_THROW(skills_.SoundEntry(3), RangeFault);
}

TEST_F(SkillTableTest, CostOf) {
  Load({Skill(1).Set(kCostPercent, 50).Set(kFixedCost, 40), Skill(2).Set(kFixedCost, 40)});
  // Half of 3 is 1.5, cut down to 1. In the same way half of 65535 gives 32767, and the product
  // 65535 * 50 on the way needs more than 16 bits. With a second argument of 0, or a percentage of
  // 0, the fixed cost 40 applies. A skill without a row costs 65535, so it is not mistaken for a
  // free one.
  EXPECT_EQ(skills_.CostOf(1, 3), 1);
  EXPECT_EQ(skills_.CostOf(1, 0), 40);
  EXPECT_EQ(skills_.CostOf(1, 65535), 32767);
  EXPECT_EQ(skills_.CostOf(2, 100), 40);
  EXPECT_EQ(skills_.CostOf(3, 100), 65535);
}

TEST_F(SkillTableTest, ScaledValueFaultsOnOverflow) {
  // INT32_MAX / 200 is 10737418. Times 200 that makes 2147483600, which just fits; times 255 it
  // makes 2738041590, which does not, so the call faults instead of wrapping.
  Load({Skill(1).Set(kInt128, -7), Skill(2).Set(kInt128, INT32_MAX / 200)});
  EXPECT_EQ(skills_.ScaledValueOf(1, 3), -21);
  EXPECT_EQ(skills_.ScaledValueOf(5, 3), 0);
  EXPECT_NO_THROW(skills_.ScaledValueOf(2, 200));
  EXPECT_THROW(skills_.ScaledValueOf(2, 255), RangeFault);
}

TEST_F(SkillTableTest, AccessorsAndPredicates) {
  // Word 56, word 102 and byte 104 hold their own offsets as values, so a read from a wrong place
  // shows as a different number. The nonzero keys 9 and 1 differ, as a repeated key would end the
  // load.
  Load({Skill(60001)
            .Text(kName, B5("火球"))
            .Set(kByte21, 7)
            .Set(kKey, 9)
            .Set(kTargetKind, 3)
            .Set(kWord56, 56)
            .Set(kWord102, 102)
            .Set(kByte104, 104)
            .Set(kWord122, 1),
        Skill(10008).Set(kTargetKind, 3), Skill(20).Set(kByte52, 1), Skill(21).Set(kByte52, 1).Set(kTargetKind, 1),
        Skill(22).Set(kByte21, 8).Set(kKey, 1), Skill(23).Set(kByte21, 1)});
  EXPECT_EQ(skills_.NameOf(60001), B5("火球"));
  EXPECT_EQ(skills_.NameOf(60002), "");
  EXPECT_EQ(skills_.Byte21Of(60001), 7);
  EXPECT_EQ(skills_.Word56Of(60001), 56);
  EXPECT_EQ(skills_.TargetKindOf(60001), 3);
  EXPECT_EQ(skills_.Word102Of(60001), 102);
  EXPECT_EQ(skills_.Byte104Of(60001), 104);
  EXPECT_TRUE(skills_.IsTargetKind3(60001));
  EXPECT_TRUE(skills_.HasWord122(60001));
  EXPECT_FALSE(skills_.HasWord122(20));
  EXPECT_TRUE(skills_.IsSkill60001Or60002Or60047(60001));
  EXPECT_FALSE(skills_.IsSkill60001Or60002Or60047(60002)) << "no row";
  // Skill 10008 passes by its id despite target kind 3. Skill 20 passes because byte 52 is set and
  // its target kind is 0, and 21 fails on target kind 1.
  EXPECT_TRUE(skills_.IsSkill10008OrUntargetedByte52(10008));
  EXPECT_TRUE(skills_.IsSkill10008OrUntargetedByte52(20));
  EXPECT_FALSE(skills_.IsSkill10008OrUntargetedByte52(21));
  EXPECT_TRUE(skills_.HasKeyAndByte21In1To7(60001));
  // Row 22 has a key, but its byte 21 is 8, one above the range. Row 23 has byte 21 in range but
  // key 0.
  EXPECT_FALSE(skills_.HasKeyAndByte21In1To7(22));
  EXPECT_FALSE(skills_.HasKeyAndByte21In1To7(23));
}

}  // namespace
