// The city in the frame: ruins fading out, soldier units' strength, the
// first-building guide and the ruins a removal leaves.
#include <gtest/gtest.h>

#include <vector>

#include "base/big5_text.h"
#include "city/windows/struct_produce_form.h"
#include "city_fixture.h"
#include "media/text/text_writer.h"

namespace city {
namespace {

TEST(CityDrawing, RuinsFadeIn255Then180Then100AndGoAfter15Seconds) {
  struct Case {
    uint32_t age;
    uint8_t alpha;
  };
  for (const Case& c : {Case{0, 255}, Case{5000, 255}, Case{5001, 180}, Case{10000, 180}, Case{10001, 100},
                        Case{15000, 100}, Case{15001, 0}})
    EXPECT_EQ(TStructManage::RuinAlpha(c.age), c.alpha) << c.age;

  CityFixture f;
  const uint8_t house = f.Place(kHouse, 30, 40);
  f.m.RemoveBuilding(house, true);
  ASSERT_TRUE(f.m.RuinMarks[1].InUse);
  // The time starts at the first draw.
  f.clock_.Advance(60000);
  f.m.DrawRuinMarks();
  f.clock_.Advance(15000);
  f.m.DrawRuinMarks();
  EXPECT_TRUE(f.m.RuinMarks[1].InUse);
  f.clock_.Advance(1);
  f.m.DrawRuinMarks();
  EXPECT_FALSE(f.m.RuinMarks[1].InUse);
}

TEST(CityDrawing, AFarmLeavesNoRuin) {
  CityFixture f;
  const uint8_t post = f.Place(kPost, 30, 40);
  f.m.RemoveBuilding(post, false);
  EXPECT_FALSE(f.m.RuinMarks[1].InUse) << "removed without a ruin";
  housing::RecBuilding farm;
  farm.SetKind(kFarm);
  f.m.AddRuinMark(farm);
  EXPECT_FALSE(f.m.RuinMarks[1].InUse);
}

TEST(CityDrawing, UnitStrengthFollowsTheLevelAndNeverDropsToNothing) {
  CityFixture f;
  struct Case {
    uint8_t level;
    uint16_t hp;
    int32_t full, current;
  };
  // The troop is level 3 with strength 300 and the unit's durability 100: at
  // level 1 the troop counts as level 1 (a third), at level 3 as level 8.
  for (const Case& c : {Case{1, 100, 100, 100}, Case{2, 100, 300, 300}, Case{3, 100, 800, 800}, Case{2, 50, 300, 165},
                        Case{2, 0, 300, 15}, Case{1, 0, 100, 5}})
    EXPECT_EQ(f.m.UnitStrength(kFirstUnit, c.level, c.hp), std::make_pair(c.full, c.current))
        << "level " << int(c.level) << " hp " << c.hp;
  EXPECT_EQ(f.m.UnitStrength(kHouse, 1, 100), std::make_pair(0, 0)) << "not a soldier kind";
}

// The guide follows the placing mode and the production window the handcart
// opens; the road modes hide it.
TEST(CityDrawing, TheGuideLeadsAFirstBuildingOnly) {
  CityFixture f;
  TStructProduceForm produce;
  f.Place(kHandcart, 22, 44);
  struct Case {
    uint8_t mode;
    bool produceShown;
    int32_t step;
  };
  for (const Case& c : {Case{0, false, 1}, Case{1, false, 3}, Case{0, true, 2}, Case{1, true, 3}, Case{2, false, 0},
                        Case{4, true, 0}, Case{5, true, 1}}) {
    f.m.PlacingMode = c.mode;
    c.produceShown ? produce.Show() : produce.Hide();
    EXPECT_EQ(f.m.GuideStep(), c.step) << "mode " << int(c.mode) << " produce " << c.produceShown;
  }
  f.m.PlacingMode = 0;
  produce.Hide();
  f.Place(kPost, 30, 40);
  EXPECT_EQ(f.m.GuideStep(), 0);
  f.m.CityOwnerId = kOwnId + 1;
  EXPECT_EQ(f.m.GuideStep(), 0);
}

// The road modes' two hints are plain white; the move hints outlined.
TEST(CityDrawing, RoadModeHintsArePlainAndMoveHintsOutlined) {
  CityFixture f;
  f.Place(kHandcart, 22, 44);
  f.Place(kPost, 30, 40);  // no guide
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  const struct {
    uint8_t mode, selection;
    const char* first;
    uint8_t effect;
  } cases[] = {{2, 0, "請選擇要刪除的道路", 0}, {4, 0, "請選擇要修護的道路", 0}, {0, 5, "選擇要搬移的建築物", 2}};
  for (const auto& c : cases) {
    texts.clear();
    f.m.PlacingMode = c.mode;
    f.m.SelectionMode = c.selection;
    f.m.DrawModeHints();
    ASSERT_EQ(texts.size(), 2u) << int(c.mode);
    EXPECT_EQ(texts[0].Text, base::Big5Text(c.first));
    for (const media::TTextOutCall& t : texts) {
      EXPECT_EQ(t.Effect, c.effect) << int(c.mode);
      EXPECT_EQ(t.TextColor, 0xFFFFFFu);
    }
  }
  media::SetTextOutHook({});
  f.m.PlacingMode = 0;
  f.m.SelectionMode = 0;
}

}  // namespace
}  // namespace city
