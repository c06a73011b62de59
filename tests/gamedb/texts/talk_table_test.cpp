/*
 * Checks how number tags in talk texts are reduced to plain numbers, first on the cleaning
 * function alone and then through a table load. The load test writes tagged rows to a file and
 * reads back cleaned text, so it shows that callers of the table never see the first tag pair.
 */
#include "gamedb/texts/talk_table.h"

#include <gtest/gtest.h>

#include <string>

#include "gamedb/table_files/table_format.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

TEST(TalkNumberTag, FirstTagPairIsCleanedUp) {
  // A "$" marks hexadecimal, so $1F is 16 + 15 = 31. Anything that does not parse as a 32-bit
  // integer becomes 0.
  const std::pair<std::string, std::string> cases[] = {
      {"AB#P 12 /#PCD", "AB12CD"},
      {"#P 007 /#P", "7"},
      {"#PX/#P", "0"},                      // not an integer
      {"#P/#P more words", " more words"},  // empty inner part drops the tags
      {"a#P1/#Pb#P2/#Pc", "a1b#P2/#Pc"},    // only the first pair
      {"ab/#Pcd", "ab/cd"},                 // closing tag alone: its "#P" goes
      {"#P-5/#P", "-5"},
      {"#P$1F/#P", "31"},
      {"#P99999999999/#P", "0"},  // outside 32 bits
      {"no tags", "no tags"},
      {"#P 3", "#P 3"},
      {"x/#", "x/#"},
      {"", ""},
  };
  for (const auto& [text, cleaned] : cases) EXPECT_EQ(CleanNumberTag(text), cleaned) << text;
  // The result is cut to 254 characters even when there is no tag.
  EXPECT_EQ(CleanNumberTag(std::string(300, 'a')).size(), 254u);
}

TEST(TalkTable, TagsAreCleanedWhileLoading) {
  gamedb_test::DataDir dir;
  gamedb_test::MessageRecorder messages;
  std::vector<testkit::TableRow> rows;
  rows.emplace_back(testkit::TableRow(kTalkFormat, {{TalkOffset::Id, 45022}, {TalkOffset::Int288, -9}})
                        .Text(TalkOffset::Text, "AB#P 12 /#PCD"));
  rows.emplace_back(testkit::TableRow(kTalkFormat, {{TalkOffset::Id, 8}}).Text(TalkOffset::Text, "#PX/#P"));
  dir.Write("Data/Talk.Dat", testkit::TableFile(kTalkFormat, rows));
  TFTalk talk;
  talk.LoadFromFile(dir.Files());
  EXPECT_TRUE(messages.Messages().empty());
  const uint16_t i = talk.IndexOf(45022);
  // Stops here on failure, since index 0 would make the checks below read the header record.
  ASSERT_EQ(i, 1);
  EXPECT_EQ(talk.Rows().Text(i, TalkOffset::Text), "AB12CD");
  EXPECT_EQ(talk.Rows().I32(i, TalkOffset::Int288), -9);
  EXPECT_EQ(talk.Rows().Text(talk.IndexOf(8), TalkOffset::Text), "0");
}

}  // namespace
}  // namespace gamedb
