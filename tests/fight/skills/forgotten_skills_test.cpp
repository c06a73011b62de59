// 67/5: the forgotten skills named from the skill table in one notice.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/skills/forgotten_skills.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/protocol.h"
#include "seams/widgets.h"
#include "tables_world.h"
#include "testkit/little_endian.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace fight {
namespace {

namespace SkillOff = gamedb::SkillOffset;

// Feeds 67/5 bodies through a connection that has the handler registered and compares the notice
// that comes out. The constructor writes a two-skill table to temporary roots and points the
// sprite world at it, so names are looked up in real table data. Notices reach Lines through the
// notice scope, and every case clears Lines before it sends, so it judges its own notice alone.
struct Shown final {
  void ShowText(const std::string& big5, int32_t ms) { Lines.emplace_back(big5, ms); }
  std::vector<std::pair<std::string, int32_t>> Lines;
};

class ForgottenSkillsTest : public ::testing::Test {
 protected:
  ForgottenSkillsTest() {
    std::vector<testkit::TableRow> rows;
    for (const auto& [id, name] : std::vector<std::pair<uint16_t, const char*>>{{301, "火球"}, {302, "冰箭"}})
      rows.push_back(
          testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, id}}).Text(SkillOff::Name, base::Big5Text(name)));
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&world);
    RegisterForgottenSkills(connect);
  }
  // The sprite world pointer outlives the fixture, so it is reset while the world member it points
  // to still exists.
  ~ForgottenSkillsTest() override { actors::SetSpriteWorld(nullptr); }
  // 67/5 announcing `count` ids and holding `ids`.
  ::testing::AssertionResult Receive(uint16_t count, const std::vector<uint16_t>& ids) {
    // Count and ids are written separately so that they can disagree. Count 2 with 301 and 302
    // gives the bytes 67 5 2 0 45 1 46 1.
    std::vector<uint8_t> body{67, 5};
    testkit::PutLe16(body, count);
    for (uint16_t id : ids) testkit::PutLe16(body, id);
    return testkit::Receive(connect, std::string(body.begin(), body.end()));
  }

  testkit::TempRoots roots;
  fight_tests::TablesWorld world;
  net::TFConnect connect;
  Shown shown;
  // Binds to shown, so it must be declared after it.
  testkit::NoticeBoxes useNotices{shown};
};

// Ids the table does not hold are skipped; a count above the ids the body
// holds reads the missing ones as 0, which names no skill.
TEST_F(ForgottenSkillsTest, TheKnownSkillsAreNamedOnePerLine) {
  const std::string head = base::Big5Text("以下技能已經被遺忘: \r");
  struct Case {
    const char* what;
    uint16_t count;
    std::vector<uint16_t> ids;
    std::string text;  // empty: no notice
  };
  // The heading ends in its own line break and a break stands only between names, so the last name
  // has none and a skipped id leaves no blank line.
  const Case cases[] = {
      {"none", 0, {}, ""},
      {"two known", 2, {301, 302}, head + base::Big5Text("火球") + "\r" + base::Big5Text("冰箭")},
      {"one unknown", 2, {999, 302}, head + base::Big5Text("冰箭")},
      {"only unknown", 1, {999}, ""},
      {"count above the ids", 5, {301}, head + base::Big5Text("火球")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.Lines.clear();
    ASSERT_TRUE(Receive(c.count, c.ids));
    if (c.text.empty()) {
      EXPECT_TRUE(shown.Lines.empty());
    } else {
      ASSERT_EQ(shown.Lines.size(), 1u);
      EXPECT_EQ(shown.Lines[0], std::make_pair(c.text, int32_t{3000}));
    }
  }
}

}  // namespace
}  // namespace fight
