/*
 * Checks the look-ups on the robot table for ids and figures that exist and for those that do not.
 * An id or figure that is not found resolves to index 0, the header, but some look-ups then answer
 * a constant instead of reading it. The second test tells these two kinds apart by putting a value
 * into the header of a file without records.
 */
#include "gamedb/characters/robot_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamedb/table_files/table_format.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

namespace RobotOff = RobotOffset;

TEST(RobotTable, LookUpsAndTheirAbsentAnswers) {
  gamedb_test::DataDir dir;
  gamedb_test::MessageRecorder messages;
  auto robot = [](uint16_t id, uint16_t figure, uint16_t w37, uint8_t b43, uint16_t w48, uint16_t w50) {
    return testkit::TableRow(kRobotFormat, {{RobotOff::Id, id},
                                            {RobotOff::Figure, figure},
                                            {RobotOff::Word37, w37},
                                            {RobotOff::Byte43, b43},
                                            {RobotOff::Word48, w48},
                                            {RobotOff::Word50, w50}});
  };
  // Id 5 has figure 0 and ids 6 and 7 share figure 700, so both the zero and the duplicate search
  // have a record that could be found wrongly. Id 6 has only Word50 set and id 7 only Word48, so
  // each word alone must be enough.
  dir.Write("Data/Robot.Dat", testkit::TableFile(kRobotFormat, {robot(5, 0, 37, 0, 0, 0), robot(6, 700, 0, 9, 0, 2),
                                                                robot(7, 700, 1, 4, 3, 0)}));
  TFRobot table;
  table.LoadFromFile(dir.Files());
  EXPECT_TRUE(messages.Messages().empty());

  EXPECT_EQ(table.IndexOfFigure(0), 0) << "even though record 1 has figure 0";
  EXPECT_EQ(table.IndexOfFigure(700), 2) << "the lower record";
  EXPECT_EQ(table.IndexOfFigure(701), 0);

  struct Case {
    uint16_t id;
    uint16_t word37;
    uint8_t byte43;
    bool parts;
  };
  // Id 99 is absent and answers 1 for Byte43, unlike id 5, whose stored 0 is returned as it is.
  const Case cases[] = {{5, 37, 0, false}, {6, 0, 9, true}, {7, 1, 4, true}, {99, 0, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(table.Word37Of(c.id), c.word37) << c.id;
    EXPECT_EQ(table.Byte43Of(c.id), c.byte43) << c.id;
    EXPECT_EQ(table.HasWord48Or50(c.id), c.parts) << c.id;
  }
  std::vector<uint8_t> record(kRobotFormat.RecordSize);
  table.GetRecord(7, record);
  // Words are stored low byte first: 700 = 2 x 256 + 188, so this byte is 188.
  EXPECT_EQ(record[RobotOff::Figure], 700 % 256);
}

TEST(RobotTable, AbsentIdAnswersPartsFromTheHeader) {
  gamedb_test::DataDir dir;
  auto file = testkit::TableFile(kRobotFormat, {});
  // The header takes the place of record 0 at the start of the file, so a field offset can be used
  // on the file directly.
  file[RobotOff::Word50] = 1;  // the header is stored plain and carried as it is
  dir.Write("Data/Robot.Dat", file);
  TFRobot table;
  table.LoadFromFile(dir.Files());
  // An absent id reads the header here, so the answer follows the 1 written above.
  EXPECT_TRUE(table.HasWord48Or50(1234));
  // Still the constant: the header's Byte43 was not touched.
  EXPECT_EQ(table.Byte43Of(1234), 1);
}

}  // namespace
}  // namespace gamedb
