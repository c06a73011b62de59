/*
 * Loads the whole set of game tables from nearly empty files in a temporary directory and checks
 * two outcomes: a complete set loads without a log line, and a set without Enter.dat makes LoadAll
 * throw. WriteTables prepares both directories, so the one file it may leave out is the only
 * difference between the two scopes.
 */
#include "gamedb/game_tables.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gamedb/table_files/table_format.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace gamedb {
namespace {

// Every table file, each with no rows but the scene table's home template.
void WriteTables(testkit::TempRoots& roots, bool withEntries) {
  for (const TTableFormat* format : {&kTalkFormat, &kItemFormat, &kBuildingFormat, &kRobotFormat, &kNpcFormat,
                                     &kMarkFormat, &kSkillFormat, &kCompound2Format})
    roots.Write(format->Path, testkit::TableFile(*format, {}));
  roots.Write(kSceneFormat.Path,
              testkit::TableFile(kSceneFormat, {testkit::TableRow(kSceneFormat, {{SceneOffset::Id, 10000}})}));
  roots.Write("Data\\Formula.Dat", testkit::FormulaFile({}));
  roots.Write("Data\\Chip.dat", testkit::ChipFile({}));
  if (withEntries) roots.Write("Data\\Enter.dat", testkit::EnterFile({}));
}

TEST(GameTables, LoadEveryTableAndStopOnAMissingFightEntryFile) {
  {
    testkit::TempRoots roots;
    testkit::LogCapture log;
    WriteTables(roots, true);
    TGameTables tables;
    tables.LoadAll(roots.Files());
    EXPECT_NE(tables.SceneData.IndexOf(10000), 0);
    // The message is evaluated only when the check fails, so front() never runs on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  }
  {
    testkit::TempRoots roots;
    WriteTables(roots, false);
    TGameTables tables;
    EXPECT_THROW(tables.LoadAll(roots.Files()), std::runtime_error);
  }
}

}  // namespace
}  // namespace gamedb
