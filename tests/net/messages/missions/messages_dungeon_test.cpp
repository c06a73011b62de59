/*
 * Drives the dungeon records in both directions. Requests go out through the Send functions or the
 * connection into the fixture's sink, where the bytes are compared whole. Server records are
 * encoded or spelled out byte by byte and then decoded, often after the count is raised or the end
 * is cut off. Lists keep the entries that are whole and set Truncated, while a missing count or an
 * index out of range throws RangeFault.
 */
#include <functional>

#include "messages_fakes.h"
#include "net/messages/missions/dungeon_messages.h"

namespace net::testing {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class DungeonTest : public RoadTest {};

TEST_F(DungeonTest, RequestsCarryTheWindowsValues) {
  struct Case {
    std::function<void()> send;
    std::string body;
  };
  // The sub-code is captured by value because the returned lambda runs after this one has ended.
  const auto bare = [this](uint8_t sub) { return [this, sub] { connect.SendMsg(MsgDungeon, sub, 0); }; };
  // Words go low byte first: 10001 is 0x2711, sent as 11 27. Rows 2 and 12 are used again by index
  // after the loop, so a row added before them means changing those indexes.
  const Case cases[] = {
      {bare(1), Bytes({85, 1})},
      {[] { SendDungeonByte(2, 3); }, Bytes({85, 2, 3})},
      {[] {
         SendDungeonCreate({10001, "go"});
       },
       Bytes({85, 3, 0x11, 0x27, 2}) + "go"},
      {[] { SendDungeonWord(4, 0x2AF9); }, Bytes({85, 4, 0xF9, 0x2A})},
      {[] { SendDungeonWord(5, 0x2AFA); }, Bytes({85, 5, 0xFA, 0x2A})},
      {bare(6), Bytes({85, 6})},
      {bare(7), Bytes({85, 7})},
      {[] { SendDungeonWord(8, 0x2AFA); }, Bytes({85, 8, 0xFA, 0x2A})},
      {bare(9), Bytes({85, 9})},
      {bare(10), Bytes({85, 10})},
      {[] { SendDungeonByte(11, 2); }, Bytes({85, 11, 2})},
      {bare(12), Bytes({85, 12})},
      {[] {
         // 5001 is 0x1389 and travels as four bytes, behind the two-byte dungeon id.
         SendDungeonKick({0x2AFB, 5001});
       },
       Bytes({85, 13, 0xFB, 0x2A, 0x89, 0x13, 0, 0})},
  };
  for (const Case& c : cases) {
    // Emptied before each send, so the comparison also proves that exactly one body went out.
    sink.Bodies.clear();
    c.send();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.body}) << int(uint8_t(c.body[1]));
  }
  EXPECT_EQ(Dec<DungeonCreate>(cases[2].body).Message, "go");
  EXPECT_EQ((DungeonCreate{10001, "go"}.Encode()), cases[2].body);
  EXPECT_EQ(Dec<DungeonKick>(cases[12].body).Encode(), cases[12].body);
}

TEST_F(DungeonTest, ListPagesKeepTheirWholeEntries) {
  const DungeonListPage page{2, 1, {{10001, "ann", "hi", 3}, {10002, "bo", "", 1}}, false};
  const std::string body = page.Encode();
  const DungeonListPage read = Dec<DungeonListPage>(body);
  EXPECT_EQ(read.Entries, page.Entries);
  EXPECT_FALSE(read.Truncated);
  // A count of five over two entries: both kept, the page truncated.
  std::string more = body;
  // Byte 4 is the count, behind the group, the sub-code and the page's two leading bytes.
  more[4] = 5;
  const DungeonListPage over = Dec<DungeonListPage>(more);
  EXPECT_EQ(over.Entries, page.Entries);
  EXPECT_TRUE(over.Truncated);
  // Cut inside the second entry: the first kept.
  const DungeonListPage cut = Dec<DungeonListPage>(body.substr(0, body.size() - 2));
  EXPECT_EQ(cut.Entries.size(), 1u);
  EXPECT_TRUE(cut.Truncated);
  // Without the count byte there is no list to shorten, so this faults instead of reading as
  // truncated.
  EXPECT_THROW(Dec<DungeonListPage>(Bytes({85, 1, 1, 1})), RangeFault);

  const DungeonDetails details{10001, {{"ann", 7}, {"bo", 8}}, false};
  std::string two = details.Encode();
  // The count is at byte 4 here too, this time behind the two-byte dungeon id.
  two[4] = 3;
  const DungeonDetails overDetails = Dec<DungeonDetails>(two);
  EXPECT_EQ(overDetails.Members, details.Members);
  EXPECT_TRUE(overDetails.Truncated);
}

TEST_F(DungeonTest, StatesTimesAndKills) {
  const DungeonState own{1, 2, 10001, 4, "msg", 5001};
  EXPECT_EQ(Dec<DungeonState>(own.Encode()).CreatorId, 5001u);
  EXPECT_EQ(Dec<DungeonState>(own.Encode()).Message, "msg");
  // These kinds carry nothing behind the kind byte: the extra 1 and 2 are ignored and are gone
  // when the record is written again.
  for (uint8_t kind : {2, 3, 4, 9})
    EXPECT_EQ(Dec<DungeonState>(Bytes({85, 5, kind, 1, 2})).Encode(), Bytes({85, 5, kind}));
  EXPECT_EQ(Dec<DungeonTime>(Bytes({85, 9, 1, 10, 0, 0, 0})).Minutes, 10u);
  EXPECT_EQ(Dec<DungeonTime>(Bytes({85, 9, 2})).Encode(), Bytes({85, 9, 2}));

  struct Case {
    std::string body;
    uint8_t index, count;
    std::string names;
    uint16_t npc;
  };
  // The kind decides the layout. Kind 1 holds index, count and names; kind 2 count and names; kind
  // 3 index, count and a two-byte id; kind 4 the id alone. Values a kind does not carry read 0 or
  // empty. 34 12 is 0x1234.
  const Case cases[] = {
      {Bytes({85, 10, 1, 3, 1, 2}) + "ab", 3, 1, "ab", 0},
      {Bytes({85, 10, 2, 1, 0}), 0, 1, "", 0},
      {Bytes({85, 10, 3, 11, 5, 0x34, 0x12}), 11, 5, "", 0x1234},
      {Bytes({85, 10, 4, 0x35, 0x12}), 0, 0, "", 0x1235},
  };
  for (const Case& c : cases) {
    const DungeonKills kills = Dec<DungeonKills>(c.body);
    EXPECT_EQ(kills.Index, c.index);
    EXPECT_EQ(kills.Count, c.count);
    EXPECT_EQ(kills.Names, c.names);
    EXPECT_EQ(kills.NpcId, c.npc);
    EXPECT_EQ(kills.Encode(), c.body);
  }
  // A condition index above 11 faults.
  EXPECT_THROW(Dec<DungeonKills>(Bytes({85, 10, 1, 12, 1, 0})), RangeFault);
  // Kind 3 has an index too and shares the limit; the table above holds 11, the highest one
  // accepted.
  EXPECT_THROW(Dec<DungeonKills>(Bytes({85, 10, 3, 12, 1, 0, 0})), RangeFault);
  // Member pages: every id the count names, a cut one reading 0.
  EXPECT_EQ(Dec<DungeonMemberPage>(Bytes({85, 6, 1, 1, 2, 2, 7, 0, 0, 0, 8})).Ids, (std::vector<uint32_t>{7, 0}));
}

}  // namespace
}  // namespace net::testing
