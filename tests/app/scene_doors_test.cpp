// The exits table's text, written and read back, and bad text read without
// a fault.
#include "testkit/scene_doors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testkit::SceneDoor;

TEST(SceneDoors, WrittenDoorsReadBackInOrder) {
  const std::vector<SceneDoor> doors = {
      {11034, 1, 1540, 600, 11035, 120, 600}, {11035, 1, 20, 600, 11034, 1440, 600}, {11034, 2, -5, 70, 0, 0, 0}};
  const std::string text = testkit::SceneDoorsText(doors);
  // Doors sharing the first number go on one line, so the third door becomes the second group of
  // the 11034 line and the count there is 2. Each line ends in CR LF, and -5 keeps its sign.
  EXPECT_EQ(text,
            "11034,2,(1,1540,600|11035,120,600)(2,-5,70|0,0,0)\r\n"
            "11035,1,(1,20,600|11034,1440,600)\r\n");
  const std::vector<SceneDoor> back = testkit::ParseSceneDoors(text);
  // Reading follows the text, so the doors come back as 0, 2, 1 and not in the order they were
  // given.
  EXPECT_EQ(back, (std::vector<SceneDoor>{doors[0], doors[2], doors[1]}));
}

TEST(SceneDoors, BadLinesLoseOnlyWhatTheyHold) {
  // The second field is the number that opens a group, not the line's count: b reads from
  // "9,1,(2,50,60|7,70,80)", where 1 is the count and 2 the door.
  const SceneDoor a{7, 1, 10, 20, 8, 30, 40}, b{9, 2, 50, 60, 7, 70, 80};
  struct Case {
    const char* name;
    std::string text;
    std::vector<SceneDoor> doors;
  };
  // An empty number or a cut group costs that group alone. A word or a scene of 70000 stops the
  // reading: the doors before it stay, and the sound third line of that case is not read.
  const Case cases[] = {
      {"no comma: skipped", "header line\r\n9,1,(2,50,60|7,70,80)\r\n", {b}},
      {"an empty number drops its group", "7,2,(1,,20|8,30,40)(1,10,20|8,30,40)\n", {a}},
      {"a count above the groups reads what is there", "7,5,(1,10,20|8,30,40)\n9,1,(2,50,60|7,70,80)", {a, b}},
      {"a count of 0 adds nothing", "7,0,(1,10,20|8,30,40)\n9,1,(2,50,60|7,70,80)\n", {b}},
      {"a negative count adds nothing", "7,-3,(1,10,20|8,30,40)\n", {}},
      {"text between groups is skipped",
       "7,2,(1,10,20|8,30,40) and ;(2,50,60|7,70,80)\n",
       {a, {7, 2, 50, 60, 7, 70, 80}}},
      {"a word for a number ends the reading", "7,1,(1,10,20|8,30,40)\n9,1,(2,x,60|7,70,80)\n7,1,(1,1,1|1,1,1)", {a}},
      {"a scene above 16 bits ends the reading", "70000,1,(1,10,20|8,30,40)\n", {}},
      {"a cut group is dropped", "7,1,(1,10,20|8,30", {}},
      {"a huge count ends at the line's end", "7,2147483647,(1,10,20|8,30,40)\n", {a}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(testkit::ParseSceneDoors(c.text), c.doors) << c.name;
}

// The reach is a square of 40 pixels each way around the door point; a door
// to scene 0 leads nowhere and another scene's door is not this one's.
TEST(SceneDoors, AWalkEndPassesTheDoorWithinItsReach) {
  // The first two doors share a point, so the lookup has to pass over the one to scene 0 and go on
  // to the second.
  const std::vector<SceneDoor> doors = {
      {7, 1, 100, 200, 0, 0, 0}, {7, 1, 100, 200, 8, 5, 5}, {8, 1, 300, 300, 7, 1, 1}};
  struct Case {
    uint16_t scene;
    int32_t x, y;
    // Compared by address, so the answer must be the very element of `doors`; null means no door.
    const SceneDoor* door;
  };
  // The edge counts as within reach: 140 is 100 + 40 and passes, while 141 and 159 (200 - 41) are
  // one pixel too far.
  const Case cases[] = {{7, 100, 200, &doors[1]}, {7, 140, 240, &doors[1]}, {7, 60, 160, &doors[1]},
                        {7, 141, 200, nullptr},   {7, 100, 159, nullptr},   {8, 100, 200, nullptr},
                        {8, 300, 300, &doors[2]}, {9, 300, 300, nullptr}};
  for (const Case& c : cases)
    EXPECT_EQ(testkit::DoorAt(doors, c.scene, c.x, c.y), c.door) << c.scene << " " << c.x << "," << c.y;
}

}  // namespace
