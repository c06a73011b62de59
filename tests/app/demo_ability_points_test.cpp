// The demo's ability points heard without a network: the role enters with
// points to spend and maxima its formulas agree with; a spend puts them on
// the abilities and tells the new values, the raised maxima and the points
// left, and a spend it cannot make tells only the points left.
#include "demo/demo_ability_points.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/player_status_messages.h"

namespace {

using Told = std::vector<std::pair<int, int>>;

// Each test gets a fresh role. The script's answers and the tests share it through role_, so a
// spend made through the script can be read back with DemoOwnStatus, and spends within one test
// add up.
class DemoAbilityPointsTest : public ::testing::Test {
 protected:
  DemoAbilityPointsTest() { testkit::AnswerAbilityPoints(script_, role_); }
  // Encodes the request, runs it through each rule that matches it, and returns the answers as
  // code and value pairs in the order told. No answer at all gives an empty list, which differs
  // from a refusal: that still tells code 38.
  Told Spend(uint8_t character, std::vector<net::AbilityPoints::Record> records) {
    net::AbilityPoints asked;
    asked.Records = std::move(records);
    std::string body = asked.Encode();
    // Byte 2 of the body, after group and sub, names the character. It is overwritten here so that
    // a case can ask for another one.
    body[2] = static_cast<char>(character);
    Told told;
    for (const testkit::LoopbackScript::Rule& rule : script_.Rules()) {
      if (!rule.Pattern.Mismatch(body).empty() || !rule.Make) continue;
      for (const std::string& b : rule.Make(body)) {
        const net::BodyReader reader(b);
        EXPECT_EQ(reader.U8(0), net::MsgAttribute);
        EXPECT_EQ(reader.U8(1), 1);
        const net::AttributeValue value = net::AttributeValue::Decode(reader);
        told.emplace_back(value.Code, static_cast<int>(value.Signed()));
      }
    }
    return told;
  }

  testkit::LoopbackScript script_;
  testkit::DemoRoleMemory role_ = testkit::NewDemoRoleMemory();
};

TEST_F(DemoAbilityPointsTest, TheRoleEntersWithPointsAndMaximaItsFormulasGive) {
  const net::OwnStatus s = testkit::DemoOwnStatus(*role_);
  EXPECT_EQ(s.Attr38, testkit::kDemoFreePoints);
  EXPECT_EQ(s.MaxHp, testkit::kDemoMaxHp);
  EXPECT_EQ(s.MaxSp, testkit::kDemoMaxSp);
  // The bonus must fill exactly the gap between the formula and the shown maximum. Otherwise the
  // first spend would make the maximum jump by more than the ability is worth.
  EXPECT_EQ(mkdata::SampleMaxHp(testkit::kDemoLevel, s.Attr3) + s.MaxHpBonus, s.MaxHp) << "constitution";
  EXPECT_EQ(mkdata::SampleMaxSp(testkit::kDemoLevel, s.Attr5) + s.MaxSpBonus, s.MaxSp) << "wisdom";
}

TEST_F(DemoAbilityPointsTest, ASpendRaisesTheAbilitiesAndIsTold) {
  // Strength 11, constitution 10, wisdom 8 before; four points to spend.
  struct Case {
    const char* what;
    uint8_t character;
    std::vector<net::AbilityPoints::Record> records;
    Told told;
  };
  // The cases run in order on one role, so the points go from 4 to 3 to 0 and the third case finds
  // none. Abilities are told in the order asked, each followed by the maximum it raises: 33 goes
  // from 8 to 10 with 206 at 82, then 28 from 11 to 12 with no maximum.
  const Case cases[] = {
      {"a point of constitution", 0, {{29, 1}}, {{29, 11}, {205, 202}, {38, 3}}},
      {"wisdom and strength", 0, {{33, 2}, {28, 1}}, {{33, 10}, {206, 82}, {28, 12}, {38, 0}}},
      {"none left", 0, {{30, 1}}, {{38, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Spend(c.character, c.records), c.told);
  }
  const net::OwnStatus s = testkit::DemoOwnStatus(*role_);
  EXPECT_EQ(s.Attr3, 11);
  EXPECT_EQ(s.Attr5, 10);
  EXPECT_EQ(s.Attr38, 0);
  EXPECT_EQ(s.MaxHp, 202) << "the status after a reconnection keeps the spend";
  EXPECT_EQ(mkdata::SampleMaxHp(testkit::kDemoLevel, s.Attr3) + s.MaxHpBonus, s.MaxHp);
}

TEST_F(DemoAbilityPointsTest, ASpendItCannotMakeTellsOnlyThePointsLeft) {
  struct Case {
    const char* what;
    uint8_t character;
    std::vector<net::AbilityPoints::Record> records;
  };
  // The first case asks for 3 + 2 = 5 of the 4 points and is refused whole, although its first
  // record alone would fit. As no case spends anything, each must still find all the free points.
  const Case cases[] = {
      {"more than are left", 0, {{29, 3}, {28, 2}}},
      {"another character", 1, {{29, 1}}},
      {"no ability's code", 0, {{31, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Spend(c.character, c.records), (Told{{38, testkit::kDemoFreePoints}}));
  }
  EXPECT_EQ(testkit::DemoOwnStatus(*role_).Attr3, 10);
}

}  // namespace
