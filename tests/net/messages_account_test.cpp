/*
 * Feeds account and bulletin answers to the client and checks which owners they reach and in what
 * order. AccountOwners stands in for four services and writes its calls into the same fakes.Calls
 * list as the road's fakes, so one comparison covers them together. Role deletion, points and
 * bonus bodies go through Receive; the board bodies are encoded, altered and decoded directly.
 * Owner flags and fake state outlive a single case, so a case must set or reset what it depends on
 * before Receive.
 */
#include <stdexcept>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/account_messages.h"
#include "net/messages/bulletin_messages.h"
#include "seams/city.h"
#include "seams/fight.h"
#include "seams/minigames.h"
#include "seams/shops.h"

namespace net::testing {
namespace {

// The owners the account answers reach besides the road's fakes, noting into them.
class AccountOwners : public seams::Shops, public seams::MiniGames, public seams::Fight, public seams::City {
 public:
  explicit AccountOwners(RoadFakes& fakes) : fakes_(fakes) {}
  bool EightTwelveShown() override { return EightTwelve; }
  int32_t EightTwelveBalance() override { return EightTwelveValue; }
  void SetEightTwelveBalance(int32_t p) override { fakes_.Note("8/12 points " + std::to_string(p)); }
  // Reading the flag also clears it, so it quiets one answer.
  bool TakeEightTwelveQuiet() override { return std::exchange(Quiet, false); }
  bool MallWaitingForBalance() override { return MallWaiting; }
  void ContinuePurchase(int32_t p) override { fakes_.Note("purchase goes on " + std::to_string(p)); }
  bool MallShown() override { return Mall; }
  void SetMallBalance(int32_t p) override { fakes_.Note("mall points " + std::to_string(p)); }
  int32_t MiniGameId() override { return GameId; }
  void SetGamePoints(int32_t p) override { fakes_.Note("game points " + std::to_string(p)); }
  void DeleteRoleFiles(uint8_t slot) override { fakes_.Note("role files deleted " + std::to_string(slot)); }
  void DeleteTownRecordLogs(uint8_t slot) override {
    fakes_.Note("town logs " + std::to_string(slot));
    // Thrown after the call is noted: the deletion test still expects the role and its files to go
    // afterwards, so this failure must not stop the later steps.
    throw std::runtime_error("town record folder missing");
  }
  void Reset() {
    EightTwelve = Quiet = MallWaiting = Mall = false;
    EightTwelveValue = GameId = 0;
  }
  bool EightTwelve = false, Quiet = false, MallWaiting = false, Mall = false;
  int32_t EightTwelveValue = 0, GameId = 0;

 private:
  RoadFakes& fakes_;
};

class AccountMessagesTest : public RoadTest {
 protected:
  // Declared ahead of the services that refer to it: members are destroyed in reverse order, so
  // the four registrations end before owners does.
  AccountOwners owners{fakes};
  base::ScopedService<seams::Shops> shops_{owners};
  base::ScopedService<seams::MiniGames> games_{owners};
  base::ScopedService<seams::Fight> fight_{owners};
  base::ScopedService<seams::City> city_{owners};
};

TEST_F(AccountMessagesTest, ARoleIsDeletedOnlyForTheSlotBeingDeleted) {
  const std::vector<std::string> deleted = {"notice " + Big5("角色刪除成功") + " 2000",
                                            "mail logs deleted 2",
                                            "mailbox logs deleted 2",
                                            "town logs 2",
                                            "role removed 2",
                                            "role files deleted 2"};
  const std::vector<std::string> nothing = {"notice " + Big5("角色刪除成功") + " 2000"};
  struct Case {
    const char* name;
    std::string body;
    uint8_t deleting;
    std::vector<std::string> calls;
  };
  // Result 1 shows the success notice even when nothing is deleted. The deletions need a slot byte
  // that is present, equals the slot being deleted and is in range: 0 and 4 are refused even when
  // both sides agree. With result 5 the same byte is an error code, hence the 9 in the text.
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
    fakes.Calls.clear();
    fakes.DeletingSlot = c.deleting;
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(fakes.Calls, c.calls);
  }
  // Result 5 without its code faults before any notice.
  fakes.Calls.clear();
  EXPECT_FALSE(Receive(Bytes({35, 2, 5})));
  EXPECT_TRUE(fakes.Calls.empty());
  EXPECT_EQ(Dec<RoleDeletionAnswer>(Bytes({35, 2, 1, 2})).Encode(), Bytes({35, 2, 1, 2}));
  // A missing slot is written back as missing, not as 0.
  EXPECT_EQ(Dec<RoleDeletionAnswer>(Bytes({35, 2, 1})).Encode(), Bytes({35, 2, 1}));
}

TEST_F(AccountMessagesTest, ThePointsBalanceGoesToTheFirstThatWaitsForIt) {
  const std::string shown = Big5("剩餘點數:") + "120";
  struct Case {
    const char* name;
    std::function<void()> set;
    std::vector<std::string> calls;
  };
  // The rows show who takes the 120. A slot machine (game 8) or the 8/12 window without a balance
  // gets it with no text; an 8/12 window that already has 5 causes no call. A waiting purchase
  // goes before the shown mall, with both flags set. The quiet flag drops the notice but leaves
  // the talk line. In the points scene the balance goes to the player's own points, unless the
  // scene's mark is set, which falls back to notice and talk.
  const Case cases[] = {
      {"nothing open", [] {}, {"notice " + shown + " 10000", "talk 0 " + shown + " 10 255"}},
      {"a slot machine", [&] { owners.GameId = 8; }, {"game points 120"}},
      {"another game", [&] { owners.GameId = 3; }, {"notice " + shown + " 10000", "talk 0 " + shown + " 10 255"}},
      {"the 8/12 window's quiet flag", [&] { owners.Quiet = true; }, {"talk 0 " + shown + " 10 255"}},
      {"the 8/12 window without a balance", [&] { owners.EightTwelve = true; }, {"8/12 points 120"}},
      {"the 8/12 window with a balance", [&] { owners.EightTwelve = true, owners.EightTwelveValue = 5; }, {}},
      {"a purchase waits", [&] { owners.MallWaiting = true, owners.Mall = true; }, {"purchase goes on 120"}},
      {"the mall", [&] { owners.Mall = true; }, {"mall points 120"}},
      {"the points scene", [&] { fakes.PlayerScene = kPointsScene; }, {"own points 120"}},
      {"the points scene with its mark",
       [&] { fakes.PlayerScene = kPointsScene, fakes.Marks = {kPointsSceneMark}; },
       {"notice " + shown + " 10000", "talk 0 " + shown + " 10 255"}},
  };
  // The balance is the sum of the two numbers, 100 + 20; the body is 2 + 4 + 4 + 8 bytes.
  const std::string body = AccountPoints{4, 100, 20, 0.5}.Encode();
  ASSERT_EQ(body.size(), 18u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owners.Reset();
    fakes.PlayerScene = 0;
    fakes.Marks.clear();
    c.set();
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(body));
    // The points are stored in each case, even when no window is told.
    EXPECT_EQ(fakes.Points, 120);
    EXPECT_EQ(fakes.Calls, c.calls);
  }
  EXPECT_EQ(Dec<AccountPoints>(body).Encode(), body);
  EXPECT_EQ((AccountPoints{4, 0x7FFFFFFF, 1, 0}.Balance()), 0);  // past the range: 0
  EXPECT_EQ((AccountPoints{4, -5, 2, 0}.Balance()), -3);
  EXPECT_EQ(Dec<AccountPoints>(Bytes({35, 4, 120, 0, 0})).Balance(), 0);  // cut fields read 0
}

TEST_F(AccountMessagesTest, ReferralsBonusAndNotices) {
  fakes.PlayerId = 42;
  struct Case {
    std::string body;
    std::vector<std::string> calls;
  };
  // For sub 13 the bonus is credited first and the notice follows only when there is something to
  // tell: 50 gives both, 0 gives the call alone.
  const Case cases[] = {
      {Bytes({35, 7, 1}), {"talk 42 " + Big5("推薦成功!") + " 10 255"}},
      {Bytes({35, 7, 3}), {}},
      {AccountPoints{9, 30, 12, 0}.Encode(), {"notice " + Big5("被推薦獲得點數") + "42\r 10000"}},
      {Bytes({35, 10, 1}), {"notice " + Big5("伺服器忙碌中, 請稍候再試") + " 2000"}},
      {Bytes({35, 10, 2}), {}},
      {AccountValue{12, 900}.Encode(), {"mall bonus 900"}},
      {AccountValue{13, 50}.Encode(), {"gain bonus 50", "notice " + Big5("獲得 ") + "50" + Big5("紅利") + " 2000"}},
      {AccountValue{13, 0}.Encode(), {"gain bonus 0"}},
      {AccountValue{14, 7}.Encode(), {"lose bonus 7", "notice " + Big5("減少 ") + "7" + Big5("紅利") + " 2000"}},
      {Bytes({35, 15}), {"notice " + Big5("商城紅利已達上限..") + " 2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(fakes.Calls, c.calls);
  }
  // The fake now refuses the bonus: the attempt is noted, but no gain is announced.
  fakes.BonusTakes = false;
  fakes.Calls.clear();
  EXPECT_TRUE(Receive(AccountValue{13, 50}.Encode()));
  EXPECT_EQ(fakes.Calls, std::vector<std::string>{"gain bonus 50"});
  EXPECT_FALSE(Receive(Bytes({35, 7})));
}

TEST_F(AccountMessagesTest, BoardMessagesAreReadWholeOrNotAtAll) {
  LeaveWords two;
  two.Records = {{5001, "abcd", 1, 2, 3, 4, 46000.5, "0123456789"}, {5002, "abcdef", 0, 0, 0, 0, 0, ""}};
  const std::string body = two.Encode();
  EXPECT_EQ(body.size(), 70u);
  EXPECT_EQ(Dec<LeaveWords>(body), two);
  for (std::size_t size = 3; size < body.size(); ++size) {
    SCOPED_TRACE(size);
    const LeaveWords cut = Dec<LeaveWords>(std::string_view(body).substr(0, size));
    // The first record is 24 fixed bytes plus 4 + 10 of text, so it ends at 2 + 38 = 40; the
    // second adds 24 + 6 and ends at 70. Size 40 falls between records and is the one length here
    // not marked Cut.
    EXPECT_EQ(cut.Records.size(), size < 40 ? 0u : 1u);
    EXPECT_EQ(cut.Cut, size != 40);
  }
  // A text length above what the body holds: the record is dropped.
  std::string longer = body;
  // The text starts at offset 30, which leaves 40 bytes in the body, so a length of 60 can't fit.
  longer[29] = 60;  // the first text's length
  const LeaveWords dropped = Dec<LeaveWords>(longer);
  EXPECT_TRUE(dropped.Records.empty());
  EXPECT_TRUE(dropped.Cut);

  // A name that ends on a lead byte is kept as the wire has it, and written back so.
  LeaveWords lead;
  lead.Records = {{7, "ab\xA4", 0, 0, 0, 0, 0, "x\xA4"}};
  EXPECT_EQ(Dec<LeaveWords>(lead.Encode()), lead);
  EXPECT_EQ(lead.Encode().size(), 2u + 24 + 3 + 2);

  ChartRows rows;
  rows.Rows = {{7, Big5("王"), 30, 1, 2, 3, 4}};
  const std::string chart = rows.Encode();
  EXPECT_EQ(chart.size(), 2u + 16 + 2);
  EXPECT_EQ(Dec<ChartRows>(chart).Rows, rows.Rows);
  EXPECT_TRUE(Dec<ChartRows>(std::string_view(chart).substr(0, chart.size() - 1)).Cut);

  GalaxyRanking ranking{1, 2, {std::string(72, 'a'), std::string(72, 'b')}, false};
  std::string galaxy = ranking.Encode();
  EXPECT_EQ(galaxy.size(), 6u + 144);
  galaxy[4] = 3;  // three rows promised, two held
  const GalaxyRanking capped = Dec<GalaxyRanking>(galaxy);
  EXPECT_EQ(capped.Rows, ranking.Rows);
  EXPECT_TRUE(capped.Cut);

  EXPECT_TRUE(Dec<LeaveWordDone>(Bytes({36, 7, 1, 7})).Banned());
  // The last byte decides: 7 means banned, 6 does not.
  EXPECT_FALSE(Dec<LeaveWordDone>(Bytes({36, 7, 1, 6})).Banned());
  EXPECT_EQ(Dec<LeaveWordAdded>(LeaveWordAdded{9, 1.5, "hi"}.Encode()).Text, "hi");
}

TEST_F(AccountMessagesTest, BoardRequests) {
  SendLeaveWordPost({"hello"});
  SendLeaveWordRow(3);
  // The post's text runs to the end of the body without a length, and row 3 takes two bytes, low
  // byte first.
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({36, 1}) + "hello", Bytes({36, 2, 3, 0})}));
}

}  // namespace
}  // namespace net::testing
