// The sightseeing window the server opens (87/1): the place chosen or none
// goes back once, only for a window 87/1 opened; and the six relationship
// gauges of the affection window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/service.h"
#include "community/team/affection_forms.h"
#include "net/protocol.h"
#include "seams/hud.h"
#include "testkit/bytes.h"
#include "testkit/local_player_maker.h"
#include "testkit/receive.h"

namespace community {
namespace {

struct Sink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct Gauges : seams::Hud {
  std::vector<std::pair<int32_t, int32_t>> Drawn;  // maximum, value
  void DrawGauge(int32_t maximum, int32_t value, int32_t, int32_t) override { Drawn.emplace_back(maximum, value); }
};

class AffectionTest : public ::testing::Test {
 protected:
  AffectionTest() {
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    RegisterSightseeingMessages(connect);
  }
  ~AffectionTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  std::vector<std::string> Taken() { return std::exchange(sink.Bodies, {}); }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }

  Sink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker player;
  Gauges gauges;
  base::ScopedService<seams::Hud> gaugeScope{gauges};
  TSightSeeForm sightsee;
  TEmotionForm emotion;
};

TEST_F(AffectionTest, TheChoiceOrNoneGoesBackOnceForTheServersWindow) {
  struct Case {
    const char* what;
    int place;  // 0 closed without a choice
    uint8_t sent;
  } cases[] = {{"closed", 0, 0}, {"place 3", 3, 3}, {"place 6", 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Receive(testkit::Bytes({87, 1, 1, 0xE2, 0x2E})));
    ASSERT_TRUE(sightsee.Visible);
    EXPECT_EQ(sightsee.NpcId, 12002);
    if (c.place == 0) {
      sightsee.Hide();
    } else {
      sightsee.Places[static_cast<size_t>(c.place)]->OnClickTag(c.place);
    }
    sightsee.Hide();  // a second close sends nothing more
    EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({87, 1, c.sent})}));
    EXPECT_FALSE(sightsee.Visible);
  }
  // Only a flag of 1 opens it, and a window opened otherwise sends nothing.
  ASSERT_TRUE(Receive(testkit::Bytes({87, 1, 2, 0xE2, 0x2E})));
  EXPECT_FALSE(sightsee.Visible);
  sightsee.Show();
  sightsee.Hide();
  EXPECT_TRUE(Taken().empty());
}

TEST_F(AffectionTest, ASecondOpeningChangesTheValuesButKeepsTheChoice) {
  ASSERT_TRUE(Receive(testkit::Bytes({87, 1, 1, 0xE2, 0x2E})));
  sightsee.ChosenPlace = 2;
  ASSERT_TRUE(Receive(testkit::Bytes({87, 1, 1, 0xE4, 0x2E})));
  EXPECT_EQ(sightsee.NpcId, 12004);
  EXPECT_EQ(sightsee.ChosenPlace, 2);
}

TEST_F(AffectionTest, AnNpcOutsideTheNineShowsSixEmptyGauges) {
  emotion.ShowFor(7);
  emotion.Paint();
  EXPECT_EQ(gauges.Drawn, (std::vector<std::pair<int32_t, int32_t>>(6, {100, 0})));
}

}  // namespace
}  // namespace community
