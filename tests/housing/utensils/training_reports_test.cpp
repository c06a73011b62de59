// The server's training reports: the end of a training, the player's and a
// partner row's training byte, which the training machine's bar draws, with
// the floating word of a gain, the training table, and the refusal while a
// partner trains.
#include "housing/utensils/training_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/persons/follow_npc.h"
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

// Holds a house with a single filled seam, the one that yields `me`, so a report's effect can be
// read straight from the player's fields. Texts meant for the screen come back through ShowText
// into `notices`, together with how long they would stay.
class TrainingReports : public ::testing::Test {
 public:
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  TrainingReports() : house({{}, {}, {}, {}, {}, {}, [this] { return &me; }}) {
    connect.SetOutgoingSink(&sink);
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
    net::SetFConnect(&connect);  // the player's pose goes out on it
  }
  // Both calls undo process-wide pointers to members of this fixture. Members are destroyed right
  // after this body, so leaving either set would hand the next test a dangling connection or
  // house.
  ~TrainingReports() override {
    net::SetFConnect(nullptr);
    SetHousing(nullptr);
  }
  bool Receive(std::initializer_list<int> bytes) { return connect.DispatchMsg(testkit::Bytes(bytes)); }

  player::TPlayer me{0};
  THousing house;
  testing::Sink sink;
  net::TFConnect connect;
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
};

// The third byte picks the report: 2 and 3 set the player's or a partner row's byte, 4 and 5 end
// them, 8 is the refusal notice. Ending a training this way is silent, hence the empty notices
// just before the refusal.
TEST_F(TrainingReports, StateBytesFillAndEndThePlayersAndAPartnersTraining) {
  ASSERT_TRUE(Receive({23, 162, 2, 37, 0}));
  EXPECT_EQ(me.TrainCount, 37);
  // The value comes before the row: 64 goes to row 4, and the closing 0 means no gain word. The
  // player's 37 has to survive this.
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

// The player trains on utensil 12 with his main partner in row 2 beside it.
TEST_F(TrainingReports, EndsGainsAndTheTableAsEachReportSays) {
  struct Case {
    const char* what;
    std::vector<int> body;
    bool ended;               // the utensil let go, pose 8
    const char* notice;       // "" none
    const char* playerWord;   // the floating words shown
    const char* partnerWord;  // over the main partner
    const char* figureWord;   // over the figure beside the utensil
    bool figureGone;
  };
  me.Id = 0x01020304;
  // The player's id as it travels, low byte first. Its four bytes all differ, so a reader with the
  // wrong byte order would take the report for another player's.
  const std::vector<int> id{4, 3, 2, 1};
  auto body = [&](std::vector<int> head, std::vector<int> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // The order counts for the checks after the loop: the steps without a gain come after those with
  // one, so 41 and 51 are the values left standing.
  const Case cases[] = {
      {"own training ends", body(body({23, 162, 1}, id), {1}), true, "訓練已結束", "", "", "", false},
      {"the partner's ends", body(body({23, 162, 1}, id), {2}), true, "訓練已結束", "", "ExpUp", "", true},
      {"an ending without its kind", body({23, 162, 1}, id), true, "", "", "", "", false},
      {"another player's ends", body({23, 162, 1, 9, 9, 9, 9}, {1}), false, "", "", "", "", false},
      {"own step with a gain", {23, 162, 2, 40, 1}, false, "", "ExpUp", "", "", false},
      {"own step without", {23, 162, 2, 41, 0}, false, "", "", "", "", false},
      {"the partner's step with a gain", {23, 162, 3, 50, 2, 1}, false, "", "", "", "ExpUp", false},
      {"the partner's step without", {23, 162, 3, 51, 2, 0}, false, "", "", "", "", false},
  };
  for (const Case& c : cases) {
    // Set up anew for every case, because an ending clears the utensil number and the partner's
    // ending also clears the figure. The new follower starts with no floating word of an earlier
    // case.
    me.Followers[2] = std::make_unique<actors::TFollowNpc>(3452, 0);
    me.MainPartnerRow = 2;
    me.SeatFigure->Id = 3452;
    me.WorkUtensilNo = 12;
    me.PoseOn = 0;
    me.FloatWord.clear();
    me.SeatFigure->FloatWord.clear();
    notices.clear();
    std::string bytes;
    for (int b : c.body) bytes.push_back(static_cast<char>(b));
    ASSERT_TRUE(connect.DispatchMsg(bytes)) << c.what;
    EXPECT_EQ(me.WorkUtensilNo, c.ended ? 0 : 12) << c.what;
    // Action is not reset between cases and may still be 8 from an earlier ending. PoseOn, put to
    // 0 above, is what shows that this report set the pose.
    EXPECT_EQ(me.PoseOn == 1 && me.Action == 8, c.ended) << c.what;
    if (*c.notice)
      EXPECT_EQ(notices, (std::vector<std::pair<std::string, int32_t>>{{base::Big5Text(c.notice), 2000}})) << c.what;
    else
      EXPECT_TRUE(notices.empty()) << c.what;
    EXPECT_EQ(me.FloatWord, c.playerWord) << c.what;
    EXPECT_EQ(me.Followers[2]->FloatWord, c.partnerWord) << c.what;
    EXPECT_EQ(me.SeatFigure->FloatWord, c.figureWord) << c.what;
    EXPECT_EQ(me.SeatFigure->Id == 0, c.figureGone) << c.what;
  }
  EXPECT_EQ(me.TrainCount, 41);
  EXPECT_EQ(me.PartnerTrainCounts[2], 51);
}

TEST_F(TrainingReports, TheTableTakesOneEntryOrTheWholeReport) {
  // The value precedes the index here too: 9 is stored at entry 50, the last one kept.
  ASSERT_TRUE(Receive({23, 162, 7, 9, 50}));
  EXPECT_EQ(me.TrainingTable[50], 9);
  ASSERT_TRUE(Receive({23, 162, 6, 1, 2, 3}));
  EXPECT_EQ(me.TrainingTable[0], 1);
  EXPECT_EQ(me.TrainingTable[2], 3);
  EXPECT_EQ(me.TrainingTable[3], 0);
  EXPECT_EQ(me.TrainingTable[50], 9) << "a short report leaves the rest";
  std::vector<int> whole{23, 162, 6};
  // Sixty values from 100 to 159, nine more than entries 0 to 50 can take. Entry 50 receives 100 +
  // 50 = 150, and 151 to 159 are dropped without refusing the body.
  for (int i = 0; i < 60; ++i) whole.push_back(100 + i);
  std::string bytes;
  for (int b : whole) bytes.push_back(static_cast<char>(b));
  ASSERT_TRUE(connect.DispatchMsg(bytes));
  EXPECT_EQ(me.TrainingTable[50], 150) << "entries past 50 are not kept";
  // An entry past 50 is a fault of the body: nothing changes.
  Receive({23, 162, 7, 1, 51});
  EXPECT_EQ(me.TrainingTable[50], 150);
}

}  // namespace
}  // namespace housing
