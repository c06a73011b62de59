#include "gamedb/game_rules_seam.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "seams/gamedb_tables.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "widgets/buttons/scroll_button.h"

namespace gamedb {
namespace {

// The percentage slider's hint is the rules' own text, not a second format.
TEST(GameRulesSeam, PercentSliderHintsTheRateText) {
  base::ServiceSet seams;
  const TGameTables tables;
  InstallGameDbSeams(seams, tables);
  widgets::TPerScrollBar bar;
  bar.HintMode = 2;
  for (int32_t percent : {0, 7, 100}) {
    SCOPED_TRACE(percent);
    bar.Tag = 1;
    bar.Position = percent;
    bar.UpdateHint();
    EXPECT_EQ(bar.Hint, FormatRateText(1, percent));
    EXPECT_FALSE(bar.Hint.empty());
  }
}

// The music keeps its place only in scenes whose class byte says so; the
// program's own table answers, as it does for the weather.
TEST(GameRulesSeam, SceneLookupsAnswerFromTheLoadedSceneTable) {
  testkit::TempRoots roots;
  // The home template row the table always needs.
  std::vector<testkit::TableRow> rows{testkit::TableRow(kSceneFormat, {{SceneOffset::Id, 10000}})};
  for (auto [id, cls, weather] : {std::tuple{101, 1, 2}, {102, 2, 0}, {103, 3, 4}, {104, 0, 0}})
    rows.push_back(testkit::TableRow(
        kSceneFormat, {{SceneOffset::Id, id}, {SceneOffset::Class, cls}, {SceneOffset::Byte35, weather}}));
  roots.Write(kSceneFormat.Path, testkit::TableFile(kSceneFormat, rows));
  // The dialogue box places an NPC speaker by its record: high, tall, figure
  // and large portrait.
  std::vector<testkit::TableRow> npcs;
  for (auto [id, high, tall, figure, portrait] : {std::tuple{501, 1, 0, 0, 7}, {502, 0, 1, 2068, 0}})
    npcs.push_back(testkit::TableRow(kNpcFormat, {{NpcOffset::Id, id},
                                                  {NpcOffset::Byte92, high},
                                                  {NpcOffset::Byte93, tall},
                                                  {NpcOffset::Figure, figure},
                                                  {NpcOffset::Word94, portrait}}));
  roots.Write(kNpcFormat.Path, testkit::TableFile(kNpcFormat, npcs));
  TGameTables tables;
  ASSERT_TRUE(tables.SceneData.LoadFromFile(roots.Files()));
  tables.Npc.LoadFromFile(roots.Files());
  base::ServiceSet seams;
  InstallGameDbSeams(seams, tables);
  seams::TableLookups& lookups = base::Service<seams::TableLookups>();
  struct Case {
    uint16_t scene;
    uint8_t musicFlag, weather;
  };
  for (const Case c : {Case{101, 1, 2}, {102, 2, 0}, {103, 3, 4}, {104, 0, 0}, {999, 0, 0}}) {
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(lookups.SceneMusicFlag(c.scene), c.musicFlag);
    EXPECT_EQ(lookups.SceneWeather(c.scene), c.weather);
  }
  struct Look {
    uint16_t npc;
    bool large;
    uint8_t high, tall;
    uint16_t figure;
  };
  for (const Look c : {Look{501, true, 1, 0, 0}, {502, false, 0, 1, 2068}, {999, false, 0, 0, 0}}) {
    SCOPED_TRACE(c.npc);
    const seams::TNpcTalkLook look = lookups.NpcTalkLook(c.npc);
    EXPECT_EQ(look.HasLargePortrait, c.large);
    EXPECT_EQ(look.Byte92, c.high);
    EXPECT_EQ(look.Byte93, c.tall);
    EXPECT_EQ(look.Value14, c.figure);
  }
}

}  // namespace
}  // namespace gamedb
