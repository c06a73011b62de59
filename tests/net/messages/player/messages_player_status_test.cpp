// The player state records: the status record's head, skills and tail, and
// the record lists that take only whole records.
#include <gtest/gtest.h>

#include "base/fault.h"
#include "net/messages/player/player_status_messages.h"

namespace net {
namespace {

template <class Record>
Record Dec(std::string_view body) {
  return Record::Decode(BodyReader(body));
}

OwnStatus Status(uint16_t skills) {
  OwnStatus s;
  s.PatronKind = 3, s.Hp = 500, s.Sp = 200, s.Attr2 = 12, s.Attr3 = 13, s.Attr1 = 11, s.Attr5 = 15, s.Attr4 = 14;
  s.Level = 40, s.Exp = 123456, s.Attr37 = 37, s.Attr38 = 38, s.MaxHp = 600, s.MaxSp = 300;
  s.AttackBonus = -5, s.DefenseBonus = 6, s.MagicAttackBonus = 7, s.DexterityBonus = 8, s.MaxHpBonus = 9;
  s.MaxSpBonus = 10, s.StatusByte = 1, s.Attr67 = 2, s.Attr66 = 150, s.Lives = 4, s.Value59 = 0xAABBCCDD;
  s.OrganId = -1, s.SkillCount = skills;
  for (uint16_t k = 0; k < skills; ++k) s.Skills.push_back({uint16_t(100 + k), {uint8_t(k + 1), 0x10, 0, 0, 0}});
  s.HpBonus = 21, s.SpBonus = 22;
  s.Ending = OwnStatus::Tail{1, 5, 9, 0x1234, 77};
  return s;
}

TEST(PlayerStatusRecords, TheStatusRecordRoundTripsWithItsTailAfterTheSkills) {
  for (uint16_t skills : {0, 2}) {
    const std::string body = Status(skills).Encode();
    ASSERT_EQ(body.size(), OwnStatus::kSkillsAt + 7u * skills + 13u);
    const OwnStatus s = Dec<OwnStatus>(body);
    EXPECT_EQ(s.Encode(), body);
    EXPECT_EQ(s.Skills, Status(skills).Skills);
    ASSERT_TRUE(s.Ending.has_value());
    EXPECT_EQ(*s.Ending, (OwnStatus::Tail{1, 5, 9, 0x1234, 77}));
  }
  // No skills: the HP word right after the count, at 69.
  const std::string body = Status(0).Encode();
  EXPECT_EQ(uint8_t(body[69]), 21);
  EXPECT_EQ(uint8_t(body[73]), 1);
}

// Cuts through the status record, from the end of the body.
TEST(PlayerStatusRecords, ACutStatusKeepsWhatCameAndLosesOnlyWholeParts) {
  const std::string whole = Status(2).Encode();  // 96 bytes: skills 69..82, p = 83
  struct Case {
    std::size_t Size;
    std::size_t Skills;
    bool Tail;
    uint16_t SpBonus;
    std::size_t CutAt;
  };
  constexpr std::size_t kWhole = SIZE_MAX;
  const Case cases[] = {
      {96, 2, true, 22, kWhole}, {90, 2, true, 22, kWhole},  // the word and value after p + 6 read 0
      {89, 2, true, 22, 89},     {87, 2, false, 22, 87},     // p + 6, then p + 4 missing
      {86, 2, false, 0, 87},     {82, 1, false, 0, 87},      // a cut SP word reads 0; a cut record is not read
      {69, 0, false, 0, 87},     {59, 0, false, 0, 73},      // a cut count reads 0: p = 69
      {58, 0, false, 0, 58},     {55, 0, false, 0, 55},      // the head's single bytes
      {40, 0, false, 0, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Size);
    const OwnStatus s = Dec<OwnStatus>(whole.substr(0, c.Size));
    EXPECT_EQ(s.Skills.size(), c.Skills);
    EXPECT_EQ(s.Ending.has_value(), c.Tail);
    EXPECT_EQ(s.SpBonus, c.SpBonus);
    EXPECT_EQ(s.CutAt, c.CutAt);
    EXPECT_EQ(s.Level, 40);
  }
  EXPECT_EQ(Dec<OwnStatus>(whole.substr(0, 90)).Ending->Value, 0u);
  EXPECT_EQ(Dec<OwnStatus>(whole.substr(0, 89)).Ending->Career, 5) << "p + 5 is kept";
  EXPECT_EQ(Dec<OwnStatus>(whole.substr(0, 59)).Lives, 4);
  EXPECT_EQ(Dec<OwnStatus>(whole.substr(0, 17)).CutAt, 17u);
  EXPECT_EQ(Dec<OwnStatus>(whole.substr(0, 2)).CutAt, 2u);

  // A count past the body: the records that fit, no tail read from them.
  OwnStatus big = Status(2);
  big.SkillCount = 60000;
  const OwnStatus s = Dec<OwnStatus>(big.Encode());
  EXPECT_EQ(s.Skills.size(), 3u) << "the tail's 13 bytes make one more whole record";
  EXPECT_FALSE(s.Ending.has_value());
}

TEST(PlayerStatusRecords, RecordListsTakeOnlyWholeRecords) {
  NpcFigures figures{{{7, 20159}, {8, 0}}};
  std::string body = figures.Encode();
  EXPECT_EQ(Dec<NpcFigures>(body).Records, figures.Records);
  EXPECT_EQ(Dec<NpcFigures>(body.substr(0, body.size() - 1)).Records.size(), 1u);
  EXPECT_TRUE(Dec<NpcFigures>(body.substr(0, 2)).Records.empty());

  for (uint8_t sub : {19, 20}) {
    PlayerFlags flags{sub, {{7, 1}, {9, 0}}};
    body = flags.Encode();
    EXPECT_EQ(Dec<PlayerFlags>(body).Sub, sub);
    EXPECT_EQ(Dec<PlayerFlags>(body).Records, flags.Records);
    EXPECT_EQ(Dec<PlayerFlags>(body + "x").Records.size(), 2u);
    EXPECT_EQ(Dec<PlayerFlags>(body.substr(0, 11)).Records.size(), 1u);
  }
}

TEST(PlayerStatusRecords, ChatBan) {
  const std::string ban = ChatBan{1, 5, 30}.Encode();
  EXPECT_EQ(ban, std::string("\x10\x07\x01\x05\x1e\x00\x00\x00", 8));
  EXPECT_EQ(Dec<ChatBan>(ban.substr(0, 5)).Minutes, 0) << "cut minutes read 0";
  EXPECT_THROW(Dec<ChatBan>(ban.substr(0, 3)), RangeFault);
}

}  // namespace
}  // namespace net
