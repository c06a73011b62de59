// The game tables' answers to the messages: an NPC's entry key, a talk
// record's text and an item's name.
#include "gamedb/table_lookups.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamedb/items/item_table.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "gamedb/texts/talk_table.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

TEST(TableLookups, NpcEntryKeysAndTalkTexts) {
  gamedb_test::DataDir dir;
  // Has to exist before the first load, or a message box shown by it would go unrecorded.
  gamedb_test::MessageRecorder messages;
  // The second NPC leaves its key at the row's default, to exercise the fallback to the id.
  dir.Write(
      "Data/Npc.Dat",
      testkit::TableFile(kNpcFormat, {testkit::TableRow(kNpcFormat).Set(NpcOffset::Id, 20500).Set(NpcOffset::Key, 7),
                                      testkit::TableRow(kNpcFormat).Set(NpcOffset::Id, 20501)}));
  std::vector<testkit::TableRow> talk;
  talk.emplace_back(testkit::TableRow(kTalkFormat, {{TalkOffset::Id, 31519}}).Text(TalkOffset::Text, "come back"));
  dir.Write("Data/Talk.Dat", testkit::TableFile(kTalkFormat, talk));
  TFNpc npcs;
  npcs.LoadFromFile(dir.Files());
  TFTalk talks;
  talks.LoadFromFile(dir.Files());
  dir.Write(
      "Data/Item.Dat",
      testkit::TableFile(kItemFormat,
                         {testkit::TableRow(kItemFormat).Set(ItemOffset::Id, 101).Text(ItemOffset::Name, "sword")}));
  TFItem items;
  items.LoadFromFile(dir.Files());
  // Never loaded: the lookups need a scene table to be built, but none of the answers checked here
  // requires scene rows.
  TFSceneData scenes;
  TGameTableLookups lookups(scenes, npcs, talks, items);
  EXPECT_EQ(lookups.NpcEntryKey(20500), 7);
  EXPECT_EQ(lookups.NpcEntryKey(20501), 20501);  // no key: the id itself
  // An unknown NPC gives 0, unlike a known one without a key, so callers can tell the two apart.
  // Unknown talk and item ids give an empty text.
  EXPECT_EQ(lookups.NpcEntryKey(20502), 0);
  EXPECT_EQ(lookups.TalkText(31519), "come back");
  EXPECT_EQ(lookups.TalkText(31520), "");
  EXPECT_EQ(lookups.ItemName(101), "sword");
  EXPECT_EQ(lookups.ItemName(102), "");
  // Covers all three loads and the failed lookups, which must stay silent too.
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
}  // namespace gamedb
