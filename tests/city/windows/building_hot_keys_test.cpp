// The hot-key bar's helpers: the shown tax, the lure count and sally, and the
// repair-all pricing of a repair yard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/city_manage.h"
#include "city/windows/building_hot_keys.h"
#include "city/windows/struct_produce_form.h"
#include "city_fixture.h"
#include "testkit/talk_boxes.h"

namespace city {
namespace {

TEST(ShownTax, BonusRoundsHalfToEvenAndFortressAndProsperityMustAgree) {
  struct Case {
    int32_t figure;
    bool bonus, fortress;
    uint16_t prosperity;
    int64_t shown;
  };
  for (const Case& c : {Case{3, true, true, 20, 4}, Case{5, true, true, 20, 8}, Case{5, false, true, 20, 5},
                        Case{7, false, true, 19, 0}, Case{7, false, false, 20, 0}, Case{7, false, false, 19, 7}})
    EXPECT_EQ(ShownTax(c.figure, c.bonus, c.fortress, c.prosperity), c.shown)
        << c.figure << " bonus " << c.bonus << " fortress " << c.fortress << " prosperity " << c.prosperity;
}

TEST(LureCount, KeptToOneToSixAndSentWithTheSally) {
  CityFixture f;
  TLureCount lure(f.m);
  lure.Count = "9";
  lure.Normalize();
  EXPECT_EQ(lure.Count, "6");
  lure.CountUp();
  EXPECT_EQ(lure.Count, "6");
  lure.Count = "0";
  lure.Normalize();
  EXPECT_EQ(lure.Count, "1");
  lure.CountDown();
  EXPECT_EQ(lure.Count, "1");
  EXPECT_EQ(f.Notices(), (std::vector<std::string>{B5("最大士兵數為") + "6", B5("最小士兵數為1")}));
  lure.Count = "3";
  lure.SallyClick();
  const std::string sally{92, 38, 3};
  EXPECT_EQ(f.sent, std::vector<std::string>{sally});
}

TEST(RepairAll, PricesTheDamagedBuildingsInReachAndAsks) {
  CityFixture f;
  testkit::TalkBoxes boxes;
  const uint8_t yard = f.Place(kRepairYard, 30, 40);
  f.m.AskRepairAll(yard);
  EXPECT_EQ(f.Notices(), std::vector<std::string>{B5("無可修護的建築物")});

  const uint8_t house = f.Place(kHouse, 33, 40);
  f.grid.Records[house].SetHitPoints(0);
  f.Place(kHouse, 40, 44);  // out of reach, whole anyway
  f.m.AskRepairAll(yard);
  EXPECT_EQ(boxes.Ask.Text(), B5("修護建築物需要黃金#R") + "30/#R" + B5("個") + "," + B5("礦") + "#R15/#R" + B5("個") +
                                  "," + B5("糧食") + "#R120/#R" + B5("個") + "," + B5("請問確定嗎?"));
  boxes.Ask.OkClick();
  EXPECT_EQ(f.sent, std::vector<std::string>{Body(10).U8(yard).U16(kRepairYard).Take()});

  f.m.Food = 120;  // a cost reaching the stock is too much
  f.m.AskRepairAll(yard);
  EXPECT_EQ(f.Notices().back(), B5("無足夠資源進行修護"));
}

// The repair-all question is the bar's own: the production window showing
// closes it unanswered, and leaves alone a question asked after it.
TEST(RepairAll, TheProductionWindowClosesItsOpenQuestion) {
  CityFixture f;
  testkit::TalkBoxes boxes;
  SetStructManage(&f.m);
  const uint8_t yard = f.Place(kRepairYard, 30, 40);
  const uint8_t house = f.Place(kHouse, 33, 40);
  f.grid.Records[house].SetHitPoints(0);
  TStructProduceForm produce;
  f.m.AskRepairAll(yard);
  ASSERT_TRUE(boxes.Ask.Visible);
  produce.Show();
  EXPECT_FALSE(boxes.Ask.Visible);
  produce.Hide();
  f.m.AskRepairAll(yard);
  widgets::TalkBoxes().Ask(B5("別的問題"), {}, {});
  produce.Show();
  EXPECT_TRUE(boxes.Ask.Visible);
  EXPECT_EQ(boxes.Ask.Text(), B5("別的問題"));
  EXPECT_TRUE(f.sent.empty()) << "closing answers nothing";
  SetStructManage(nullptr);
}

}  // namespace
}  // namespace city
