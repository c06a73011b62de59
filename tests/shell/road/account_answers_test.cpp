// Group 35 from the server: the role deletion after its slot check, the points
// balance to the first that waits for it, referrals, the mall bonus and the
// notices.
#include <gtest/gtest.h>

#include <functional>

#include "city/city_seams.h"
#include "city/town_record/town_record.h"
#include "hud/system/system_settings.h"
#include "minigames/minigame_seams.h"
#include "net/messages/account/account_messages.h"
#include "tests/shell/road/road_fixture.h"

namespace shell::roadtest {
namespace {

using net::AccountPoints;
using net::AccountValue;
using net::RoleDeletionAnswer;

// Feeds encoded bodies of group 35 through the fixture's Receive and compares the texts that the
// fakes record in calls.Calls, in order, with the expected ones. The local player record Me() is
// the other result: it holds the mall bonus and the points notice kept for later. Both outlive a
// single message, so the table loops clear the recorded calls before a message, and the points
// test also resets the state its cases set. Receive returns false when a body lacks a field the
// answer cannot do without, and some other short bodies are still accepted.
constexpr int32_t kBonusLimit = 9999999;

class AccountAnswersTest : public RoadFixture {
 protected:
  // Has to live through the whole test: the points cases set Manager.GameId here, and the same
  // balance body then has a different effect.
  minigames::TMiniGameServices games{minigames::TablePeople{}};
};

TEST_F(AccountAnswersTest, ARoleIsDeletedOnlyForTheSlotBeingDeleted) {
  const std::vector<std::string> deleted = {"notice " + Big5("角色刪除成功") + " 2000", "role removed 2"};
  const std::vector<std::string> nothing = {"notice " + Big5("角色刪除成功") + " 2000"};
  struct Case {
    const char* name;
    std::string body;
    uint8_t deleting;
    std::vector<std::string> calls;
  };
  // Result 1 shows its notice in every row that has it, but the role goes only when a slot byte is
  // present, lies in range and equals the slot being deleted. The rows for slots 0 and 4 make both
  // sides equal on purpose, so only the range check can stop them. For result 5 the last byte is
  // the error code put into the text, here 9, not a slot.
  const Case cases[] = {
      {"the slot being deleted", Bytes({35, 2, 1, 2}), 2, deleted},
      {"no slot byte", Bytes({35, 2, 1}), 2, nothing},
      {"slot 0", Bytes({35, 2, 1, 0}), 0, nothing},
      {"slot 4", Bytes({35, 2, 1, 4}), 4, nothing},
      {"another slot than the one asked", Bytes({35, 2, 1, 3}), 2, nothing},
      {"nothing asked", Bytes({35, 2, 1, 2}), 0, nothing},
      {"wrong password", Bytes({35, 2, 2, 2}), 2, {"notice " + Big5("刪除角色密碼輸入錯誤") + " 2000"}},
      {"error code", Bytes({35, 2, 5, 9}), 2, {"notice " + Big5("角色刪除失敗, 錯誤代碼: ") + "9 2000"}},
      {"result 6", Bytes({35, 2, 6, 2}), 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.Calls.clear();
    // The slot asked for is set again for each row, because an accepted deletion may have changed
    // it.
    fakes.DeletingSlot = c.deleting;
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(calls.Calls, c.calls);
  }
  // Result 5 without its code faults before any notice.
  calls.Calls.clear();
  EXPECT_FALSE(Receive(Bytes({35, 2, 5})));
  EXPECT_TRUE(calls.Calls.empty());
  // The slot byte is optional, and decoding remembers whether it was there: four bytes encode back
  // to four and three to three, with no 0 added for the absent slot.
  EXPECT_EQ(Dec<RoleDeletionAnswer>(Bytes({35, 2, 1, 2})).Encode(), Bytes({35, 2, 1, 2}));
  EXPECT_EQ(Dec<RoleDeletionAnswer>(Bytes({35, 2, 1})).Encode(), Bytes({35, 2, 1}));
}

// The town log folder that goes is the deleted slot's role's, whoever the
// local player record held last.
TEST_F(AccountAnswersTest, ARoleDeletionRemovesThatRolesTownLogs) {
  base::ServiceSet citySeams;
  city::InstallCitySeams(citySeams, connect);
  testkit::TempRoots roots;
  fakes.FilesRoot = &roots.Files();
  constexpr uint32_t kBase = 7000;
  // The local record holds the account's base number and neither of the two role ids, so the
  // folder can be found only from the deleted slot, as RoleIdOfSlot(7000, 2).
  Me().AccountNo = Me().Id = static_cast<int32_t>(kBase);
  const std::string first = city::TownLogFolder(0, false, hud::RoleIdOfSlot(kBase, 1));
  const std::string second = city::TownLogFolder(0, false, hud::RoleIdOfSlot(kBase, 2));
  // Both roles get a log file first; otherwise the check that the second folder is gone would pass
  // without any deletion.
  for (const std::string& folder : {first, second}) roots.Write(folder + "\\log.dat", std::string(109, '\0'));
  fakes.DeletingSlot = 2;
  EXPECT_TRUE(Receive(Bytes({35, 2, 1, 2})));
  EXPECT_FALSE(roots.Files().DirExists(second));
  EXPECT_TRUE(roots.Files().Exists(first + "\\log.dat")) << "the first role's log stays";
}

TEST_F(AccountAnswersTest, ThePointsBalanceGoesToTheFirstThatWaitsForIt) {
  const std::string shown = Big5("剩餘點數:") + "120";
  const std::vector<std::string> noticed = {"notice " + shown + " 10000", "talk 0 " + shown + " 10 255"};
  struct Case {
    const char* name;
    std::function<void()> set;
    std::vector<std::string> calls;
    bool held = false;  // kept for the next film that plays on
  };
  // The rows also fix the order of precedence. With a purchase waiting and the mall open, only the
  // purchase gets the balance. The quiet flag drops the notice but keeps the talk line, and an
  // 8/12 window that already has a balance (5) lets nothing show. In the points scene the balance
  // is held back unless the player carries the scene's mark.
  const Case cases[] = {
      {"nothing open", [] {}, noticed},
      {"a slot machine", [&] { games.Manager.GameId = 8; }, {}},
      {"another game", [&] { games.Manager.GameId = 3; }, noticed},
      {"the 8/12 window's quiet flag", [&] { fakes.Quiet = true; }, {"talk 0 " + shown + " 10 255"}},
      {"the 8/12 window without a balance", [&] { fakes.EightTwelve = true; }, {"8/12 points 120"}},
      {"the 8/12 window with a balance", [&] { fakes.EightTwelve = true, fakes.EightTwelveValue = 5; }, {}},
      {"a purchase waits", [&] { fakes.MallWaiting = true, fakes.Mall = true; }, {"purchase goes on 120"}},
      {"the mall", [&] { fakes.Mall = true; }, {"mall points 120"}},
      {"the points scene", [&] { Me().SceneNo = net::kPointsScene; }, {}, true},
      {"the points scene with its mark",
       [&] { Me().SceneNo = net::kPointsScene, Me().MarkTable[1].MarkId = net::kPointsSceneMark; }, noticed},
  };
  // The balance shown is the sum of the two whole numbers, 100 + 20 = 120. The size is 2 header
  // bytes, two 4-byte numbers and an 8-byte double: 2 + 8 + 8 = 18.
  const std::string body = AccountPoints{4, 100, 20, 0.5}.Encode();
  ASSERT_EQ(body.size(), 18u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share the fakes and the player record, so whatever a row may set is put back first.
    // A new row that sets another field needs its reset here too.
    fakes.EightTwelve = fakes.Quiet = fakes.MallWaiting = fakes.Mall = false;
    fakes.EightTwelveValue = games.Manager.GameId = 0;
    Me().SceneNo = 0;
    Me().MarkTable[1].MarkId = 0;
    Me().PointsNoticePending = 0;
    c.set();
    calls.Calls.clear();
    EXPECT_TRUE(Receive(body));
    EXPECT_EQ(calls.Calls, c.calls);
    EXPECT_EQ(Me().PointsNoticePending, c.held ? 1 : 0);
    // The value is checked only for a held notice, since the loop resets the pending flag but not
    // the value, which may remain from an earlier row.
    if (c.held) EXPECT_EQ(Me().PointsNoticeValue, 120);
  }
  EXPECT_EQ(Dec<AccountPoints>(body).Encode(), body);
  EXPECT_EQ((AccountPoints{4, 0x7FFFFFFF, 1, 0}.Balance()), 0);  // past the range: 0
  EXPECT_EQ((AccountPoints{4, -5, 2, 0}.Balance()), -3);
  // Three of the first number's four bytes are present. They are not read as 120: the incomplete
  // number counts as 0, and so does the absent second one.
  EXPECT_EQ(Dec<AccountPoints>(Bytes({35, 4, 120, 0, 0})).Balance(), 0);  // cut fields read 0
}

TEST_F(AccountAnswersTest, ReferralsBonusAndNotices) {
  Me().Id = 42;
  struct Case {
    std::string body;
    std::vector<std::string> calls;
    int32_t bonus;
  };
  // The rows must stay in this order, because the bonus carries over from one to the next: 900 is
  // set, 50 added gives 950, 0 changes nothing and shows nothing, and 7 taken off gives 943.
  // Sub-code 15 only shows its notice and leaves 943.
  const Case cases[] = {
      {Bytes({35, 7, 1}), {"talk 42 " + Big5("推薦成功!") + " 10 255"}, 0},
      {Bytes({35, 7, 3}), {}, 0},
      {AccountPoints{9, 30, 12, 0}.Encode(), {"notice " + Big5("被推薦獲得點數") + "42\r 10000"}, 0},
      {Bytes({35, 10, 1}), {"notice " + Big5("伺服器忙碌中, 請稍候再試") + " 2000"}, 0},
      {Bytes({35, 10, 2}), {}, 0},
      {AccountValue{12, 900}.Encode(), {}, 900},
      {AccountValue{13, 50}.Encode(), {"notice " + Big5("獲得 ") + "50" + Big5("紅利") + " 2000"}, 950},
      {AccountValue{13, 0}.Encode(), {}, 950},
      {AccountValue{14, 7}.Encode(), {"notice " + Big5("減少 ") + "7" + Big5("紅利") + " 2000"}, 943},
      {Bytes({35, 15}), {"notice " + Big5("商城紅利已達上限..") + " 2000"}, 943},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    calls.Calls.clear();
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(calls.Calls, c.calls);
    EXPECT_EQ(Me().GiftBalance, c.bonus);
  }
  // Already at the limit, so a gain of 50 is accepted as a message but shows no notice.
  Me().GiftBalance = kBonusLimit;
  calls.Calls.clear();
  EXPECT_TRUE(Receive(AccountValue{13, 50}.Encode()));
  EXPECT_TRUE(calls.Calls.empty());
  // A referral answer without its result byte is a fault, unlike the unknown result 3 above, which
  // is read and ignored.
  EXPECT_FALSE(Receive(Bytes({35, 7})));
}

// Past the limit or beyond what is held nothing changes and nothing shows.
TEST_F(AccountAnswersTest, TheBonusMessagesChangeTheMallBonusWithinItsLimit) {
  // Starts at 9999994. A gain of 6 would make 10000000, one past the limit, and a loss of 9999999
  // is more than is held. Both are refused whole, not clamped to the limit or to 0.
  Me().GiftBalance = kBonusLimit - 5;
  ASSERT_TRUE(Receive(AccountValue{13, 6}.Encode()));
  ASSERT_TRUE(Receive(AccountValue{14, kBonusLimit}.Encode()));
  EXPECT_EQ(Me().GiftBalance, kBonusLimit - 5);
  EXPECT_TRUE(calls.Calls.empty());
  // The limit itself may be reached: 9999994 + 5 = 9999999, and taking off 10 then leaves 9999989.
  ASSERT_TRUE(Receive(AccountValue{13, 5}.Encode()));
  ASSERT_TRUE(Receive(AccountValue{14, 10}.Encode()));
  EXPECT_EQ(Me().GiftBalance, kBonusLimit - 10);
  EXPECT_EQ(calls.Calls, (std::vector<std::string>{"notice " + Big5("獲得 5紅利") + " 2000",
                                                   "notice " + Big5("減少 10紅利") + " 2000"}));
}

}  // namespace
}  // namespace shell::roadtest
