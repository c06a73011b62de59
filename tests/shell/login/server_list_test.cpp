/*
 * Feeds server list text to ParseServerList and checks both results: the returned groups with
 * their servers, and the name table filled on the way. A header line opens a group by number and
 * the server lines below it join that group. A server's number is base * 100 plus its place in the
 * group counted from 1. Group names sit in the same table under their group numbers, so one entry
 * can overwrite another. The status table, indexed by the same server numbers, is checked at the
 * end.
 */
#include "shell/login/server_list.h"

#include <gtest/gtest.h>

#include "base/big5_gb.h"
#include "base/big5_text.h"

namespace shell {
namespace {

struct ServerEntry {
  std::string Name;
  std::string Address;
};
// What one parsed group should hold. Colour is the letter of an accepted mark such as R or G, and
// 0 without one or for a letter like Y.
struct GroupExpect {
  int32_t Number;
  std::string Name;
  char Colour;
  int32_t Base;
  std::vector<ServerEntry> Servers;
};
struct ListCase {
  const char* What;
  std::string Text;
  std::vector<GroupExpect> Groups;                       // every present group, in number order
  std::vector<std::pair<int32_t, std::string>> Numbers;  // registered names
};

// Each case isolates a rule of the format. With base 5 the first servers get 501 and 502; with
// base 0 they get 1 and 2, which are group numbers too. Skipped server lines use up no number, so
// C is 202 directly after 201. The header without a bracket keeps "Broken<R>" less its last two
// characters, so its colour mark is lost as well.
std::vector<ListCase> Cases() {
  return {
      {"header with colour and base",
       "01[North]<R>5\r\nA*10.0.0.1\r\nB*10.0.0.2\r\n",
       {{1, "North", 'R', 5, {{"A", "10.0.0.1"}, {"B", "10.0.0.2"}}}},
       {{1, "North"}, {501, "A"}, {502, "B"}}},
      {"header ending in its bracket has base 0",
       "02[South]\nS1*1.2.3.4\n",
       {{2, "South", 0, 0, {{"S1", "1.2.3.4"}}}},
       {{1, "S1"}, {2, "South"}}},
      {"base that does not parse counts as 0", "03[East]<G>x9\n", {{3, "East", 'G', 0, {}}}, {{3, "East"}}},
      {"no colour mark for another letter", "03[East]<Y>7\n", {{3, "East", 0, 0, {}}}, {}},
      {"server lines: no name, trailing star, no star, blank lines, short lines",
       "04[W]2\n*9.9.9.9\nX*\nnostar\n\n  \nab\nC*8.8.8.8\n",
       {{4, "W", 0, 2, {{"No Name", "9.9.9.9"}, {"C", "8.8.8.8"}}}},
       {{201, "No Name"}, {202, "C"}}},
      {"groups in number order, later header of a number wins",
       "05[Late]1\nL*1.1.1.1\n01[First]\nF*2.2.2.2\n05[Again]3\nG*3.3.3.3\n",
       {{1, "First", 0, 0, {{"F", "2.2.2.2"}}}, {5, "Again", 0, 3, {{"G", "3.3.3.3"}}}},
       {{301, "G"}}},
      {"numbers 00 and 31 are no headers and keep their servers",
       "00[Zero]1\nZ*1.1.1.1\n31[Big]1\nB*2.2.2.2\n01[One]1\nO*3.3.3.3\n",
       {{1, "One", 0, 1, {{"O", "3.3.3.3"}}}},
       {{101, "O"}}},
      {"header without a closing bracket loses two characters", "06[Broken<R>\n", {{6, "Broken<", 0, 0, {}}}, {}},
      {"server name keeps its colour mark, registered without it",
       "07[Col]\nRed<R>*4.4.4.4\n",
       {{7, "Col", 0, 0, {{"Red<R>", "4.4.4.4"}}}},
       {{1, "Red"}}},
      {"group names share the table with base 0 servers",
       "01[One]\nA*1.1.1.1\nB*1.1.1.2\nC*1.1.1.3\n02[Two]\n",
       {{1, "One", 0, 0, {{"A", "1.1.1.1"}, {"B", "1.1.1.2"}, {"C", "1.1.1.3"}}}, {2, "Two", 0, 0, {}}},
       {{1, "A"}, {2, "Two"}, {3, "C"}}},
      {"digits not parsing make no header", "1a[No]\nA*1.1.1.1\n", {}, {}},
  };
}

TEST(ServerListTest, LinesOfTheFile) {
  for (const ListCase& c : Cases()) {
    SCOPED_TRACE(c.What);
    // A fresh table for each case, since names left by an earlier one could satisfy the checks
    // below.
    TServerNameTable names;
    const TServerList list = ParseServerList(c.Text, false, names);
    std::vector<int32_t> order;
    for (const GroupExpect& g : c.Groups) order.push_back(g.Number);
    EXPECT_EQ(list.Order(), order);
    for (const GroupExpect& g : c.Groups) {
      const TServerGroup& got = list.Groups[g.Number];
      EXPECT_EQ(got.Name, g.Name);
      EXPECT_EQ(got.Colour, g.Colour);
      EXPECT_EQ(got.Base, g.Base);
      // Fatal on a mismatch, because the loop below indexes by the expected count.
      ASSERT_EQ(got.Names.size(), g.Servers.size());
      for (size_t i = 0; i < g.Servers.size(); ++i) {
        EXPECT_EQ(got.Names[i], g.Servers[i].Name);
        EXPECT_EQ(got.Addresses[i], g.Servers[i].Address);
      }
    }
    for (const auto& [number, name] : c.Numbers) EXPECT_EQ(names.NameOf(number), name) << number;
  }
}

TEST(ServerListTest, CollisionsInTheNameTable) {
  TServerNameTable names;
  // Two servers of the same name: the lookup finds the higher number for both.
  ParseServerList("01[A]1\nSame*1.1.1.1\n02[B]4\nSame*2.2.2.2\n", false, names);
  // The first Same is 1 * 100 + 1 = 101, the second 4 * 100 + 1 = 401.
  EXPECT_EQ(names.FindNumber("Same"), 401);
  // Group 2's name overwrote base-0 server 2, which is then found nowhere.
  ParseServerList("01[One]\nA*1.1.1.1\nB*1.1.1.2\n02[Two]\n", false, names);
  // B was stored as number 2 before the header of group 2 put its own name there. A result of 0
  // means the name was not found.
  EXPECT_EQ(names.FindNumber("B"), 0);
  EXPECT_EQ(names.FindNumber("A"), 1);
  EXPECT_EQ(names.FindNumber("Two"), 2);
}

TEST(ServerListTest, BoundsOfGroupsAndNumbers) {
  std::string text = "01[Many]99\n";
  // Base 99 numbers the servers from 9901, so S98 gets 9900 + 99 = 9999, the last number stored.
  // S99 and S100 still belong to the group but have no entry in the table.
  for (int i = 0; i < 120; ++i) text += "S" + std::to_string(i) + "*1.1.1.1\n";
  TServerNameTable names;
  const TServerList list = ParseServerList(text, false, names);
  // At most 101 lines after the header; numbers past 9,999 are not stored.
  EXPECT_EQ(list.ServerCount(1), 101);
  EXPECT_EQ(names.NameOf(9999), "S98");
  EXPECT_EQ(names.FindNumber("S99"), 0);
  // A lead byte ending the file, a lone "[" line and nothing at all.
  for (std::string_view bad : {std::string_view("01[\xA4"), std::string_view("[\n"), std::string_view("")})
    EXPECT_NO_THROW(ParseServerList(bad, false, names));
}

TEST(ServerListTest, BracketInsideABig5CharacterIsNoEnd) {
  // 0xA4 0x5D is one character whose trail byte is "]".
  const std::string name = "\xA4]X";
  TServerNameTable names;
  const TServerList list = ParseServerList("01[" + name + "]2\n", false, names);
  // A search byte by byte would end the name after its first byte and leave "X]2" to be read as
  // the base.
  EXPECT_EQ(list.Groups[1].Name, name);
  EXPECT_EQ(list.Groups[1].Base, 2);
}

TEST(ServerListTest, SimplifiedNamesBecomeBig5) {
  const std::string big5 = base::Big5Text("北區");
  const std::string gb = base::Big5ToGb(big5);
  TServerNameTable names;
  const TServerList list = ParseServerList("01[" + gb + "]\n" + gb + "*1.1.1.1\n", true, names);
  EXPECT_EQ(list.Groups[1].Name, big5);
  EXPECT_EQ(list.Groups[1].Names[0], big5);
  // The group and its base 0 server both claim number 1 under the same name, so the lookup gives 1
  // whichever was stored last.
  EXPECT_EQ(names.FindNumber(big5), 1);
}

TEST(ServerListTest, StatusTableSkipsNumbersPastTheEnd) {
  // The table is shared by the whole process, so values left by other tests are cleared first.
  ServerTables().Status.fill(0);
  StoreServerStatus(9999, 3);
  StoreServerStatus(10000, 4);
  StoreServerStatus(65535, 4);
  EXPECT_EQ(ServerTables().Status[9999], 3);
  // 10000 wrapped around the table's size would land on this entry.
  EXPECT_EQ(ServerTables().Status[0], 0);
}

}  // namespace
}  // namespace shell
