/*
 * Checks the scene table, which appends generated scenes to those read from SceneData.Dat. Scene
 * 10500 is copied to 61001-61501, each registered dungeon gets ten ids from 63001 on, and scene
 * 10000 is copied to 63501-65500. During a load the table hands each marked scene to the missions
 * service and makes rooms for the kinds that service kept, so a recorder must be installed before
 * loading. A failed load returns false with one message and, except after a duplicate id, leaves
 * no scene to be found.
 */
#include "gamedb/scenes/scene_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedb/table_files/table_format.h"
#include "seams/missions.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using gamedb_test::B5;
using testkit::TableRow;
namespace SceneOff = SceneOffset;

// Keeps the dungeon manager's rule: at most 19 kinds, in registration order.
class DungeonRecorder final : public seams::Missions {
 public:
  // Installs itself as the service; the destructor takes it out again so that no later test
  // reaches a destroyed object.
  DungeonRecorder() { base::SetService<seams::Missions>(this); }
  ~DungeonRecorder() override { base::SetService<seams::Missions>(nullptr); }
  void AddDungeon(uint16_t SceneId, int32_t RecordIndex) override {
    // Past 19 kinds the call is dropped without a sign, so the caller has to ask DungeonCount for
    // what was kept.
    if (kinds.size() < 19) kinds.emplace_back(SceneId, RecordIndex);
  }
  uint16_t DungeonCount() override { return static_cast<uint16_t>(kinds.size()); }
  // Kinds count from 1. A kind of 0 wraps to a huge unsigned index, which at() turns into an
  // exception.
  int32_t DungeonRecordIndex(uint16_t Kind) override { return kinds.at(Kind - 1u).second; }
  std::vector<std::pair<uint16_t, int32_t>> kinds;
};

TableRow Scene(uint16_t id, std::string_view name = "", uint8_t cls = 0, uint8_t flags = 0, uint8_t dungeon = 0) {
  TableRow row(
      kSceneFormat,
      {{SceneOff::Id, id}, {SceneOff::Class, cls}, {SceneOff::Flags, flags}, {SceneOff::DungeonMark, dungeon}});
  row.Text(SceneOff::Name, name);
  return row;
}

class SceneTableTest : public ::testing::Test {
 protected:
  bool Load(const std::vector<TableRow>& rows) {
    dir_.Write("Data/SceneData.Dat", testkit::TableFile(kSceneFormat, rows));
    return table_.LoadFromFile(dir_.Files());
  }

  // The order matters: table_ comes last, so it is built after the recorder is installed and
  // destroyed before it is removed.
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  DungeonRecorder dungeons_;
  TFSceneData table_;
};

TEST_F(SceneTableTest, GeneratesCityDungeonAndHomeScenes) {
  auto home = Scene(10000, "Home", 3, 0x15);
  home.Text(SceneOff::ShortText, "hs");
  auto city = Scene(10500, "City", 7, 0x40);
  city.Text(SceneOff::ShortText, "cty");
  auto dungeonA = Scene(20001, "CaveA", 5, 0x04, 1).Set(SceneOff::Word101, 11).Set(SceneOff::Word109, 99);
  auto dungeonB = Scene(20002, "CaveB", 6, 0x10, 2).Set(SceneOff::Byte97, 8);
  ASSERT_TRUE(Load({Scene(1, "One", 2, 9), home, dungeonA, city, dungeonB}));
  EXPECT_TRUE(messages_.Messages().empty());
  // The second number is the row in the file: 20001 is the third scene and 20002 the fifth.
  EXPECT_EQ(dungeons_.kinds, (std::vector<std::pair<uint16_t, int32_t>>{{20001, 3}, {20002, 5}}));
  EXPECT_EQ(table_.Count(), 5 + 501 + 20 + 2000);

  const auto& rows = table_.Rows();
  struct Expect {
    uint16_t id;
    const char* name;
    const char* shortText;
    uint8_t cls, flags, dungeon;
    uint16_t word101, word109;
  };
  const Expect cases[] = {
      {61001, "City", "cty", 7, 0, 0, 0, 0},  // city copies take no flags
      {61501, "City", "cty", 7, 0, 0, 0, 0},    {63001, "CaveA", "", 5, 0x04, 1, 11, 99},
      {63010, "CaveA", "", 5, 0x04, 1, 11, 99}, {63011, "CaveB", "", 6, 0x10, 2, 0, 0},
      {63020, "CaveB", "", 6, 0x10, 2, 0, 0},   {63501, "Home", "hs", 3, 0x15, 0, 0, 0},
      {65500, "Home", "hs", 3, 0x15, 0, 0, 0},
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.id);
    const uint16_t i = table_.IndexOf(c.id);
    ASSERT_NE(i, 0);
    EXPECT_EQ(rows.IdOf(i), c.id);
    EXPECT_EQ(rows.Text(i, SceneOff::Name), c.name);
    EXPECT_EQ(table_.NameOf(c.id), c.name);
    EXPECT_EQ(rows.Text(i, SceneOff::ShortText), c.shortText);
    EXPECT_EQ(table_.FlagByte23Of(c.id), c.cls);
    EXPECT_EQ(table_.FlagsOf(c.id), c.flags);
    EXPECT_EQ(rows.U8(i, SceneOff::DungeonMark), c.dungeon);
    EXPECT_EQ(rows.U16(i, SceneOff::Word101), c.word101);
    EXPECT_EQ(rows.U16(i, SceneOff::Word109), c.word109);
    // Scene 20002 has 8 here, so the 0 in its copies 63011 to 63020 shows that chosen fields are
    // copied, not the whole record.
    EXPECT_EQ(rows.U8(i, SceneOff::Byte97), 0) << "fields not named stay 0";
  }
  // These are the ids next to each generated block: 61001 to 61501 makes 501 scenes, 63501 to
  // 65500 makes 2000, and two dungeon kinds fill 63001 to 63020.
  for (uint16_t absent : {61000, 61502, 63021, 63500, 65501, 0}) EXPECT_EQ(table_.IndexOf(absent), 0) << absent;
  // Rows are appended in the order city copies, dungeon scenes, home copies.
  EXPECT_EQ(table_.IndexOf(63501), 5 + 501 + 20 + 1);
  EXPECT_EQ(table_.FlagByte23Of(1), 2);
  EXPECT_EQ(table_.FlagsOf(1), 9);
  EXPECT_EQ(table_.FlagsOf(4321), 0) << "an absent scene forbids nothing";
  EXPECT_EQ(table_.NameOf(4321), "");
  EXPECT_EQ(rows.U16(0, SceneOff::Id), 0) << "the header's version reads 0";
}

// A file without scene 10500 still loads, and its 501 copies are made from row 0. Scene 10000 is
// different: without it the load fails.
TEST_F(SceneTableTest, WithoutScene10500TheCopiesCarryTheHeader) {
  ASSERT_TRUE(Load({Scene(10000, "Home", 3)}));
  const uint16_t i = table_.IndexOf(61250);
  ASSERT_NE(i, 0);
  EXPECT_EQ(table_.Rows().Text(i, SceneOff::Name), "");
  EXPECT_EQ(table_.FlagByte23Of(61250), 0);
}

// The village number survives the file's scrambling; the homes copied from
// scene 10000 do not take it, and an absent scene has none.
TEST_F(SceneTableTest, TheVillageNumberOfAScene) {
  ASSERT_TRUE(Load({Scene(10000).Set(SceneOff::Village, 9), Scene(11034).Set(SceneOff::Village, 40001), Scene(11035)}));
  struct Case {
    uint16_t id;
    std::optional<uint16_t> village;
  };
  // A scene that exists without a number gives 0, while an absent one gives an empty optional.
  // 40001 would turn negative if read as a signed word.
  for (const Case& c : {Case{11034, 40001}, Case{11035, 0}, Case{10000, 9}, Case{63501, 0}, Case{11036, {}}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(table_.VillageOf(c.id), c.village);
  }
}

// The recorder refuses the twentieth kind, so 19 x 10 = 190 scenes are made and 63190 is the last.
// Its file row stays, which is why 21 file scenes are counted.
TEST_F(SceneTableTest, TheTwentiethDungeonKindGetsNoScenes) {
  std::vector<TableRow> rows{Scene(10000)};
  for (uint16_t k = 0; k < 20; ++k) rows.push_back(Scene(static_cast<uint16_t>(30000 + k), "", 0, 0, 1));
  ASSERT_TRUE(Load(rows));
  EXPECT_EQ(dungeons_.kinds.size(), 19u);
  EXPECT_NE(table_.IndexOf(63190), 0);
  EXPECT_EQ(table_.IndexOf(63191), 0);
  EXPECT_EQ(table_.Count(), 21 + 501 + 190 + 2000);
}

TEST_F(SceneTableTest, Failures) {
  const std::string fault = B5("發生錯誤!! TFSceneData.ReadFile()");
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::string message;
    bool write = true;
  };
  auto wrongVersion = testkit::TableFile(kSceneFormat, {Scene(10000)}, 5);
  auto belowConstant = testkit::TableFile(kSceneFormat, {Scene(10000), Scene(7)});
  testkit::PokeBelowConstant(belowConstant, kSceneFormat, 2, SceneOff::Word88);
  // 1300 file scenes leave room for the 2501 generated ones and no more.
  std::vector<TableRow> full{Scene(10000)};
  // With scene 10000 this makes 1301 file scenes, and 1301 + 2501 = 3802 is one more than the
  // table holds.
  for (uint16_t k = 1; k < 1301; ++k) full.push_back(Scene(static_cast<uint16_t>(k)));
  auto tooMany = testkit::TableFile(kSceneFormat, full);
  const Case cases[] = {
      {"missing", {}, B5("失敗!! 檔案不存在"), false},
      {"empty", {}, fault},
      {"wrong version", wrongVersion, fault},
      {"value below the constant", belowConstant, fault},
      {"no home template", testkit::TableFile(kSceneFormat, {Scene(10500), Scene(3)}), fault},
      {"more rows than the table holds", tooMany, fault},
      {"file scene on a generated id", testkit::TableFile(kSceneFormat, {Scene(10000), Scene(61001)}),
       B5("讀SceneData.Dat檔失敗，發現有重複的Id，於3行，請立刻修正!!!")},
  };
  // All cases load into the same table_, so each failure also has to clear what an earlier case
  // left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gamedb_test::DataDir dir;
    if (c.write) dir.Write("Data/SceneData.Dat", c.file);
    messages_.Clear();
    EXPECT_FALSE(table_.LoadFromFile(dir.Files()));
    EXPECT_EQ(messages_.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(table_.IndexOf(61001) != 0, std::string(c.name) == "file scene on a generated id")
        << "only a duplicate keeps the map built before it";
    EXPECT_EQ(table_.IndexOf(10000) != 0, std::string(c.name) == "file scene on a generated id");
  }
  // 1299 file scenes fit exactly.
  full.pop_back();
  // full now has scene 10000 and ids 1 to 1299, and 1300 + 501 + 2000 = 3801 rows.
  messages_.Clear();
  EXPECT_TRUE(Load(full));
  EXPECT_EQ(table_.Count(), 3801);
  EXPECT_TRUE(messages_.Messages().empty());
}

// The backslash in the given path has to reach the file written with a forward slash. The 60 extra
// bytes add no row.
TEST_F(SceneTableTest, ReadsAGivenPathAndIgnoresTrailingBytes) {
  auto file = testkit::TableFile(kSceneFormat, {Scene(10000), Scene(42, "x", 14)});
  file.resize(file.size() + 60, 0xAB);
  dir_.Write("maps/Other.Dat", file);
  ASSERT_TRUE(table_.LoadFromFile(dir_.Files(), "maps\\Other.Dat"));
  EXPECT_EQ(table_.FlagByte23Of(42), 14);
  EXPECT_EQ(table_.Count(), 2 + 2501);
}

}  // namespace
}  // namespace gamedb
