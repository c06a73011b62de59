// The server's training reports: the player's and a partner row's training
// byte, which the training machine's bar draws, their ending, and the
// refusal while a partner trains.
#include "housing/utensils/training_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "net/protocol.h"
#include "player/player.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/notice_boxes.h"

namespace housing {
namespace {

class TrainingReports : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  TrainingReports() : house({{}, {}, {}, {}, {}, {}, [this] { return &me; }}) {
    connect.SetOutgoingSink(&sink);
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
  }
  ~TrainingReports() override { SetHousing(nullptr); }
  bool Receive(std::initializer_list<int> bytes) { return connect.DispatchMsg(testkit::Bytes(bytes)); }

  player::TPlayer me{0};
  THousing house;
  testing::Sink sink;
  net::TFConnect connect;
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
};

TEST_F(TrainingReports, StateBytesFillAndEndThePlayersAndAPartnersTraining) {
  ASSERT_TRUE(Receive({23, 162, 2, 37, 0}));
  EXPECT_EQ(me.TrainCount, 37);
  ASSERT_TRUE(Receive({23, 162, 3, 64, 4, 0}));
  EXPECT_EQ(me.PartnerTrainCounts[4], 64);
  EXPECT_EQ(me.TrainCount, 37);
  ASSERT_TRUE(Receive({23, 162, 5, 4}));
  EXPECT_EQ(me.PartnerTrainCounts[4], 0);
  ASSERT_TRUE(Receive({23, 162, 4}));
  EXPECT_EQ(me.TrainCount, 0);
  EXPECT_TRUE(notices.empty());
  ASSERT_TRUE(Receive({23, 162, 8}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], (std::pair{base::Big5Text("夥伴訓練中，不可執行此功能"), 2000}));
}

}  // namespace
}  // namespace housing
