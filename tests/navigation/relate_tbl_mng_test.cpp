// The door tables and the route search, on files the test kit writes.
#include "navigation/relate_tbl_mng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/scene_doors.h"
#include "testkit/test_roots.h"

namespace navigation {
namespace {

// Scene n has table index n up to 1000 (past 800 from 801 on); 0 and larger
// numbers are not in the table.
int32_t IndexOf(uint16_t scene) { return scene >= 1 && scene <= 1000 ? scene : 0; }

// The expectations below tell doors apart by x alone: y is x + 1, and the tag 7 and the arrival
// point 5, 6 are the same for every door made here.
testkit::SceneDoor Door(uint16_t from, int32_t x, uint16_t to) { return {from, 7, x, x + 1, to, 5, 6}; }

struct Tables {
  testkit::TempRoots roots;
  TRelateTblMng relate{IndexOf};
  // An empty string leaves its file unwritten, so the load meets a missing file rather than an
  // empty one.
  void Load(const std::string& first, const std::string& second = {}) {
    if (!first.empty()) roots.Write("Data\\RelateSceneDoor.dat", first);
    if (!second.empty()) roots.Write("Data\\RelateSceneDoor2.dat", second);
    relate.LoadTables(roots.Files());
  }
  // Steps are numbered from 1, so the last one is Route(RouteLength), and a route of length 0
  // gives an empty list.
  std::vector<int32_t> RouteXs() const {
    std::vector<int32_t> xs;
    for (int k = 1; k <= relate.RouteLength; ++k) xs.push_back(relate.Route(k).DoorX);
    return xs;
  }
};

// doorXs is compared only where found is true.
struct RouteCase {
  const char* name;
  std::vector<testkit::SceneDoor> doors;
  uint16_t from, to;
  bool found;
  std::vector<int32_t> doorXs;  // the route's door points, step by step
};

// Each attempt walks doors in table order, and a later one replaces the route only if it is
// strictly shorter. In the case for attempt 3, the attempts give 10, 30, 40, then 20, 50, then 25,
// and the last wins. Tried doors stay closed, so the result need not be the shortest path there
// is: where door 50 was used up by attempt 1, the route keeps its four doors although 20, 40, 50
// would do with three.
TEST(RouteSearch, FindsTheShortestOfThreeDepthFirstAttempts) {
  const std::vector<RouteCase> cases = {
      {"to itself", {Door(1, 10, 2)}, 1, 1, true, {}},
      {"a door to nowhere is passed over", {Door(1, 10, 0), Door(1, 20, 2)}, 1, 2, true, {20}},
      {"equal lengths keep the first found",
       {Door(1, 10, 2), Door(1, 20, 3), Door(2, 30, 4), Door(3, 40, 4)},
       1,
       4,
       true,
       {10, 30}},
      {"attempt 2 takes only untried doors and finds a shorter route",
       {Door(1, 10, 2), Door(1, 20, 5), Door(2, 30, 3), Door(3, 40, 4), Door(5, 50, 4)},
       1,
       4,
       true,
       {20, 50}},
      {"attempt 3 finds the shortest",
       {Door(1, 10, 2), Door(1, 20, 5), Door(1, 25, 4), Door(2, 30, 3), Door(3, 40, 4), Door(5, 50, 4)},
       1,
       4,
       true,
       {25}},
      // Attempt 2 reaches scene 5 by a shorter way, but its door to 4 was
      // tried in attempt 1.
      {"a door tried in one attempt is closed to the later ones",
       {Door(1, 10, 2), Door(1, 20, 3), Door(2, 30, 7), Door(7, 35, 5), Door(5, 50, 4), Door(3, 40, 5)},
       1,
       4,
       true,
       {10, 30, 35, 50}},
      {"no door leads there", {Door(1, 10, 2)}, 2, 1, false, {}},
      {"a scene past the table's 800 is never expanded", {Door(1, 10, 900), Door(900, 20, 2)}, 1, 2, false, {}},
      {"a scene past 800 can still be the goal", {Door(1, 10, 900)}, 1, 900, true, {10}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own files and tables, since a door left from the case before could open
    // another route.
    Tables t;
    t.Load(testkit::SceneDoorsText(c.doors));
    EXPECT_EQ(t.relate.FindRoute(c.from, c.to), c.found);
    if (!c.found) continue;
    EXPECT_EQ(t.RouteXs(), c.doorXs);
    for (int k = 1; k <= t.relate.RouteLength; ++k) EXPECT_EQ(t.relate.Route(k).Kind, 1);
    // A scene's route to itself is found with length 0 and has no first step to look at.
    if (t.relate.RouteLength > 0) {
      EXPECT_EQ(t.relate.Route(1).FromScene, c.from);
    }
  }
}

TEST(RouteSearch, ARouteOfAHundredDoorsIsFoundAndOneOfAHundredAndOneIsNot) {
  std::vector<testkit::SceneDoor> chain;
  // Door n leads from scene n to n + 1 and has x = n, so 101 doors join scenes 1 to 102. Scene 101
  // is 100 doors away from scene 1, and scene 102 is one more.
  for (uint16_t scene = 1; scene <= 101; ++scene) chain.push_back(Door(scene, scene, static_cast<uint16_t>(scene + 1)));
  Tables t;
  t.Load(testkit::SceneDoorsText(chain));
  ASSERT_TRUE(t.relate.FindRoute(1, 101));
  EXPECT_EQ(t.relate.RouteLength, 100);
  EXPECT_EQ(t.relate.Route(100).DoorX, 100);
  // The chain does lead to scene 102, so it is the length alone that refuses this route.
  EXPECT_FALSE(t.relate.FindRoute(1, 102));
  // The search fields are rewritten: the next search is whole again.
  EXPECT_TRUE(t.relate.FindRoute(50, 52));
  EXPECT_EQ(t.RouteXs(), (std::vector<int32_t>{50, 51}));
}

TEST(DoorFiles, BothFilesFillTheTablesInFileOrderUpTo400DoorsAScene) {
  std::vector<testkit::SceneDoor> first, second;
  // 300 doors here and 101 in the second file make 401 for scene 3: the limit counts across both
  // files, and the last door is dropped.
  for (int32_t i = 1; i <= 300; ++i) first.push_back(Door(3, i, 4));
  for (int32_t i = 301; i <= 401; ++i) second.push_back(Door(3, i, 4));
  // This door follows the one that finds scene 3 full, so its being counted shows that reading
  // goes on after a dropped door. A destination of 0 does not keep it out of the table.
  second.push_back(Door(5, 77, 0));
  Tables t;
  t.Load(testkit::SceneDoorsText(first), testkit::SceneDoors2Text(second));
  ASSERT_EQ(t.relate.DoorCount(3), 400);
  EXPECT_EQ(t.relate.Door(3, 1), (RecSceneDoor{3, 1, 7, 1, 2, 4, 5, 6}));
  // the second file's doors carry no tag and no arrival point
  EXPECT_EQ(t.relate.Door(3, 400), (RecSceneDoor{3, 1, 0, 400, 401, 4, 0, 0}));
  EXPECT_EQ(t.relate.DoorCount(5), 1);
  // a second load reads both afresh
  t.relate.LoadTables(t.roots.Files());
  EXPECT_EQ(t.relate.DoorCount(3), 400);
}

struct FileCase {
  const char* name;
  std::string first, second;
  std::vector<int> counts;  // doors of scenes 1, 2, 3
};

// Doors read before a line that ends the file stay in the tables. With the test's IndexOf, scene
// 801 has index 801, past the limit, and ends the file, while scene 1200 has index 0 and loses
// only its own doors, so scene 2 after it is still read.
TEST(DoorFiles, BadLinesDropTheirGroupOrEndTheirFile) {
  // The second file's first line is skipped whatever it holds, so cases that expect all their
  // doors from it start with this one.
  const std::string header = "scene,x,y,to\r\n";
  const std::vector<FileCase> cases = {
      {"a group without its second number is dropped",
       "1,2,(1,10,11|2,0,0)(1,,11|2,0,0)\r\n2,1,(1,5,5|1,0,0)\r\n",
       "",
       {1, 1, 0}},
      {"a line without a comma is skipped", "just words\r\n1,1,(1,10,11|2,0,0)\r\n", "", {1, 0, 0}},
      {"a count of 0 or less adds nothing", "1,0,(1,10,11|2,0,0)\r\n2,-1,(1,10,11|3,0,0)\r\n", "", {0, 0, 0}},
      {"text between groups is skipped", "1,2,(1,10,11|2,0,0) and (2,12,13|3,0,0)\r\n", "", {2, 0, 0}},
      {"a word for a number ends the first file only",
       "1,1,(1,10,11|2,0,0)\r\n2,1,(x,10,11|1,0,0)\r\n3,1,(1,10,11|1,0,0)\r\n",
       header + "3,1,2,1|\r\n",
       {1, 0, 1}},
      {"a scene past 16 bits ends the file",
       "1,1,(1,10,11|2,0,0)\r\n70000,1,(1,1,1|1,0,0)\r\n2,1,(1,1,1|1,0,0)\r\n",
       "",
       {1, 0, 0}},
      {"a destination past 16 bits ends the file", "1,1,(1,10,11|65536,0,0)\r\n2,1,(1,1,1|1,0,0)\r\n", "", {0, 0, 0}},
      {"a scene indexed past 800 ends the file",
       "1,1,(1,1,1|2,0,0)\r\n801,1,(1,1,1|1,0,0)\r\n2,1,(1,1,1|1,0,0)\r\n",
       "",
       {1, 0, 0}},
      {"a scene the table lacks is dropped silently", "1200,1,(1,1,1|2,0,0)\r\n2,1,(1,1,1|1,0,0)\r\n", "", {0, 1, 0}},
      {"the second file's header alone adds nothing", "", header, {0, 0, 0}},
      {"the second file's header is never read as a door", "", "1,1,1,2|\r\n2,1,1,1|\r\n", {0, 1, 0}},
      {"an empty number ends the second file", "", header + "1,1,1,2|\r\n2,,1,1|\r\n3,1,1,1|\r\n", {1, 0, 0}},
      {"a huge count with nothing left ends at once", "1,2000000000,(1,10,11|2,0,0)\r\n", "", {1, 0, 0}},
      {"a missing file adds nothing", "", "", {0, 0, 0}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tables t;
    t.Load(c.first, c.second);
    // Counting all three scenes shows both what a bad line lost and whether the lines after it
    // were still read.
    EXPECT_EQ((std::vector<int>{t.relate.DoorCount(1), t.relate.DoorCount(2), t.relate.DoorCount(3)}), c.counts);
  }
}

}  // namespace
}  // namespace navigation
