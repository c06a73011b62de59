// The demo server's side of fishing: which casts it takes, and what the
// clock then brings until the rod is put away.
#include "demo/demo_fishing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"

namespace {

constexpr uint32_t kOwnId = 1001;

std::string Cast(uint8_t cell, uint8_t bait) { return {char(net::MsgItem), 53, char(cell), char(bait)}; }
std::string Own(uint8_t sub) { return {char(net::MsgItem), char(sub), char(kOwnId & 0xFF), char(kOwnId >> 8), 0, 0}; }
std::string Line(const char* utf8) { return std::string{char(net::MsgChat), 12} + base::Big5Text(utf8); }

testkit::DemoRoleMemory WithRod() {
  testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  role->Bag.Give({testkit::kDemoRodSlot, mkdata::kDemoRodId, 1, {}});
  return role;
}

// A cast is taken only with the rod in the cell it names; any other is
// called off for the client.
TEST(DemoFishingTest, OnlyACastWithTheRodInItsCellIsTaken) {
  struct Case {
    const char* What;
    bool RodHeld;
    uint8_t Cell;
    bool Taken;
  };
  const Case cases[] = {
      {"the rod's cell", true, testkit::kDemoRodSlot, true},
      {"another cell", true, testkit::kDemoRodSlot + 1, false},
      {"no rod in the bag", false, testkit::kDemoRodSlot, false},
  };
  for (const Case& c : cases) {
    testkit::DemoFishing fishing(kOwnId, c.RodHeld ? WithRod() : testkit::NewDemoRoleMemory());
    const std::string answer = c.Taken ? Own(123) + char(2) : Own(122);
    EXPECT_EQ(fishing.Hear({Cast(c.Cell, 2)}, 0).Bodies, (std::vector<std::string>{answer})) << c.What;
    EXPECT_EQ(fishing.Hear({}, testkit::kDemoBiteMs).Bodies.size(), c.Taken ? 1u : 0u) << c.What << ": a bite";
  }
}

// A bite, then the fish landed into the bag; the next bite gets away; the
// stop or a walk leaves the clock quiet.
TEST(DemoFishingTest, BitesAlternateBetweenACatchAndAFishThatGetsAway) {
  testkit::DemoRoleMemory role = WithRod();
  for (const std::string& putAway : {std::string{char(net::MsgItem), 54}, std::string{char(net::MsgMove), 1, 5, 5}}) {
    testkit::DemoFishing fishing(kOwnId, role);
    const uint32_t held = role->Bag.CountOf(mkdata::kDemoFishId);
    uint32_t t = 0;
    fishing.Hear({Cast(testkit::kDemoRodSlot, 1)}, t);
    EXPECT_EQ(fishing.Hear({}, t += testkit::kDemoBiteMs).Bodies,
              (std::vector<std::string>{Line(testkit::kDemoBiteUtf8)}));
    const std::vector<std::string> landed = fishing.Hear({}, t += testkit::kDemoLandMs).Bodies;
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].substr(0, 6), (std::string{char(net::MsgItem), 6, char(mkdata::kDemoFishId & 0xFF),
                                                   char(mkdata::kDemoFishId >> 8), 1, 0}));
    EXPECT_EQ(role->Bag.CountOf(mkdata::kDemoFishId), held + 1);
    EXPECT_EQ(fishing.Hear({}, t += testkit::kDemoBiteMs).Bodies,
              (std::vector<std::string>{Line(testkit::kDemoBiteUtf8)}));
    EXPECT_EQ(fishing.Hear({}, t += testkit::kDemoLandMs).Bodies,
              (std::vector<std::string>{Line(testkit::kDemoFishGoneUtf8)}));
    EXPECT_TRUE(fishing.Hear({putAway}, t += 10).Bodies.empty());
    EXPECT_TRUE(fishing.Hear({}, t += testkit::kDemoBiteMs + testkit::kDemoLandMs).Bodies.empty());
    EXPECT_EQ(role->Bag.CountOf(mkdata::kDemoFishId), held + 1);
  }
}

}  // namespace
