// The local player's gold, bank gold, mall bonus and marks: the limits of the
// adding and taking operations, the server's bodies through the dispatcher,
// the quiet gold notices while a money window is open, and the mark list that
// stops at an index above 200.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "net/field_codec.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/gold_marks.h"
#include "seams/housing_leisure.h"
#include "seams/player_values.h"
#include "seams/shops.h"
#include "seams/widgets.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"

namespace player {
namespace {

constexpr int32_t kLimit = 9999999;

// Shown is the answer a test gives to MoneyWindowShown; the other members only record. ShowText
// overrides nothing: it is there for the notice boxes, and stores text and duration as one string,
// "text/2000".
struct Windows final : seams::Shops, seams::HousingLeisure {
  void RefreshMoneyAmounts() override { ++Refreshed; }
  bool MoneyWindowShown() override { return Shown; }
  void ResetMaid() override { ++MaidResets; }
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back(big5 + "/" + std::to_string(ms)); }
  int Refreshed = 0, MaidResets = 0;
  bool Shown = false;
  std::vector<std::string> Notices;
};

class GoldMarksTest : public ::testing::Test {
 protected:
  // The order matters: the people seams come first, because the player seams are given the manager
  // that HumManage() points to. ServerChosen is global, so the destructor resets it for the tests
  // that follow.
  GoldMarksTest() {
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    InstallPlayerSeams(seams_, *actors::HumManage());
    RegisterGoldMarkMessages(connect_);
    net::ServerChosen = true;
  }
  ~GoldMarksTest() override { net::ServerChosen = false; }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  ::testing::AssertionResult Dispatch(const std::string& body) { return testkit::Receive(connect_, body); }

  testkit::LogCapture log_;
  platform::Surface surface_{16, 16};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  net::TFConnect connect_;
  // Declared before the scoped services and the notice boxes that refer to it, so it is built
  // before them and destroyed after them.
  Windows w_;
  base::ScopedService<seams::Shops> shops_{w_};
  base::ScopedService<seams::HousingLeisure> housing_{w_};
  testkit::NoticeBoxes notices_{w_};
  testkit::HeardSounds sounds_{{"sound\\wav0152.wav"}};
};

net::BodyWriter GoldMarksBody(uint8_t group, uint8_t sub) { return net::BodyWriter(group, sub); }

TEST_F(GoldMarksTest, GoldAndBonusStayWithinTheirLimits) {
  // Pointers to the operation and to its field let one table cover gold, bank gold and bonus. A
  // refused operation must leave the field at its earlier value, with no partial change.
  struct Case {
    const char* what;
    bool (TPlayer::*op)(int32_t);
    int32_t TPlayer::*field;
    int32_t before, amount;
    bool answer;
    int32_t after;
  };
  const Case cases[] = {
      {"1 more at the limit is refused", &TPlayer::AddGold, &TPlayer::Gold, kLimit, 1, false, kLimit},
      {"0 more at the limit is taken", &TPlayer::AddGold, &TPlayer::Gold, kLimit, 0, true, kLimit},
      {"up to the limit", &TPlayer::AddGold, &TPlayer::Gold, 9999000, 999, true, kLimit},
      {"no more than is held", &TPlayer::TakeGold, &TPlayer::Gold, 50, 51, false, 50},
      {"all that is held", &TPlayer::TakeGold, &TPlayer::Gold, 50, 50, true, 0},
      {"a negative gain below 0 is refused", &TPlayer::AddGold, &TPlayer::Gold, 3, -5, false, 3},
      {"bank: 1 more at the limit", &TPlayer::AddBankGold, &TPlayer::BankGold, kLimit, 1, false, kLimit},
      {"bank: taken", &TPlayer::TakeBankGold, &TPlayer::BankGold, 700, 200, true, 500},
      {"bonus: 1 more at the limit", &TPlayer::AddBonus, &TPlayer::GiftBalance, kLimit, 1, false, kLimit},
      {"bonus: no more than is held", &TPlayer::TakeBonus, &TPlayer::GiftBalance, 5, 6, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written straight to the field, so that setting up a case does not count as a refresh.
    Me().*c.field = c.before;
    EXPECT_EQ((Me().*c.op)(c.amount), c.answer);
    EXPECT_EQ(Me().*c.field, c.after);
  }
  // The bonus message's seam answers the same (35/13 past the limit shows nothing).
  Me().GiftBalance = kLimit;
  EXPECT_FALSE(base::Service<seams::PlayerValues>().GainBonus(1));
  // The four are the accepted rows: adding 0 at the limit, adding 999, taking 50, and taking 200
  // from the bank. An accepted change of 0 refreshes too, a refused one does not.
  EXPECT_EQ(w_.Refreshed, 4) << "each gold change that happened shows in the bank money window";
}

TEST_F(GoldMarksTest, TheServersGoldBodiesChangeTheGoldAndNoticeWhileNoMoneyWindowIsOpen) {
  Me().Gold = 100;
  // The gold goes 100 + 25 = 125, then 120, then 150 with the money window open and so without a
  // notice. Taking 1000 is refused as a whole, leaving 150 and no notice.
  ASSERT_TRUE(Dispatch(GoldMarksBody(26, 1).I32(25).Take()));
  ASSERT_TRUE(Dispatch(GoldMarksBody(26, 2).I32(5).Take()));
  w_.Shown = true;
  ASSERT_TRUE(Dispatch(GoldMarksBody(26, 1).I32(30).Take()));
  w_.Shown = false;
  ASSERT_TRUE(Dispatch(GoldMarksBody(26, 2).I32(1000).Take()));  // more than is held: nothing
  EXPECT_EQ(Me().Gold, 150);
  EXPECT_EQ(w_.Notices,
            (std::vector<std::string>{base::Big5Text("獲得 25金") + "/2000", base::Big5Text("減少 5金") + "/2000"}));
  // Heard once over all four bodies, not once for each change.
  EXPECT_EQ(sounds_.Heard(), (std::vector<std::string>{"sound\\wav0152.wav"}));
  // Sub 4 sets the amount instead of adding it: 777, not 150 + 777. The bank bodies of group 29
  // work alike: 40 - 15 = 25, then 12 replaces it.
  ASSERT_TRUE(Dispatch(GoldMarksBody(26, 4).I32(777).Take()));
  ASSERT_TRUE(Dispatch(GoldMarksBody(29, 1).I32(40).Take()));
  ASSERT_TRUE(Dispatch(GoldMarksBody(29, 2).I32(15).Take()));
  EXPECT_EQ(Me().Gold, 777);
  EXPECT_EQ(Me().BankGold, 25);
  ASSERT_TRUE(Dispatch(GoldMarksBody(29, 4).I32(12).Take()));
  EXPECT_EQ(Me().BankGold, 12);
}

TEST_F(GoldMarksTest, AMarkListStopsAtAnIndexAbove200) {
  Me().MarkUsed = 3;
  // Each record is an index, a 16-bit mark id and a count. Index 201 ends the reading, so the
  // well-formed record for index 8 behind it is never stored.
  ASSERT_TRUE(Dispatch(GoldMarksBody(24, 6)
                           .U8(0)
                           .U16(501)
                           .U8(1)
                           .U8(7)
                           .U16(502)
                           .U8(2)
                           .U8(201)
                           .U16(503)
                           .U8(3)
                           .U8(8)
                           .U16(504)
                           .U8(4)
                           .Take()));
  EXPECT_EQ(Me().MarkTable[0].MarkId, 501);
  EXPECT_EQ(Me().MarkTable[7].MarkId, 502);
  EXPECT_EQ(Me().MarkTable[7].Count, 2);
  EXPECT_EQ(Me().MarkTable[8].MarkId, 0) << "after the stop";
  // Two records were stored before the stop: 3 + 2 = 5. They stay in the table, but a stopped list
  // neither sets the changed flag nor resets the maid.
  EXPECT_EQ(Me().MarkUsed, 5);
  EXPECT_FALSE(Me().MarksChanged);
  EXPECT_EQ(w_.MaidResets, 0);

  Me().MarkUsed = 200;
  // Index 200 is the last one allowed. The lone 9 at the end has no id or count, and unlike an
  // index that is too high it lets the list finish normally, with the flag set and one reset.
  ASSERT_TRUE(Dispatch(GoldMarksBody(24, 6).U8(200).U16(505).U8(1).U8(9).Take()));  // the cut record is not read
  EXPECT_EQ(Me().MarkTable[200].MarkId, 505);
  EXPECT_EQ(Me().MarkUsed, 200) << "the count stops at the table's end";
  EXPECT_TRUE(Me().MarksChanged);
  EXPECT_EQ(w_.MaidResets, 1);
}

TEST_F(GoldMarksTest, MarkDigitsSkipIndexZero) {
  // The body is pairs of index and digit: (0, 9), (3, 7), (255, 1) and a lone 4. Index 0 skips
  // just its own pair and the reading goes on, whereas a bad index in the mark list ends it.
  ASSERT_TRUE(Dispatch(GoldMarksBody(24, 7).U8(0).U8(9).U8(3).U8(7).U8(255).U8(1).U8(4).Take()));
  EXPECT_EQ(Me().MarkFlags[0], 0);
  EXPECT_EQ(Me().MarkFlags[3], 7);
  EXPECT_EQ(Me().MarkFlags[255], 1);
  EXPECT_EQ(Me().MarkFlags[4], 0) << "a pair cut by the end is not read";
  EXPECT_TRUE(Me().MarkFlagsChanged);
}

}  // namespace
}  // namespace player
