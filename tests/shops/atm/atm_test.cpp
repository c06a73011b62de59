// The house ATM: the owner's three choices, deposit and withdrawal against
// the unsigned balance and both limits, the transfer question and body, the
// pick list, and the points exchange with its fee and notices.
#include <gtest/gtest.h>

#include "community/friends/icq_list.h"
#include "seams/guild.h"
#include "seams/housing_utensils.h"
#include "shops/atm/atm_forms.h"
#include "shops/atm/exchange_form.h"
#include "shops_fixture.h"
#include "testkit/cached_players.h"

namespace shops::test {
namespace {

using testkit::Bytes;

// The two ids differ, so by default the player is a visitor at the machine. Tests that need the
// owner set house_.Owner to kOwnId.
constexpr int32_t kOwnId = 77, kHouseOwner = 500;

struct House : seams::HousingUtensils {
  uint32_t HouseOwnerId() override { return Owner; }
  uint32_t Owner = kHouseOwner;
};

struct Members : seams::Guild {
  std::vector<std::pair<uint32_t, std::string>> MemberNames() override { return List; }
  std::vector<std::pair<uint32_t, std::string>> List;
};

class AtmTest : public ShopsTest {
 public:
  AtmTest() {
    P().Id = kOwnId;
    P().Gold = 1000;
    P().SceneNo = 63501;
  }
  // Types the amount and presses the button as a player would, so the text goes through the form's
  // own parsing and limits. Withdraw does the same on the other editor.
  void Deposit(const char* amount) {
    deposit_.DepositEditor->SetText(amount);
    deposit_.DepositClick();
  }
  void Withdraw(const char* amount) {
    deposit_.WithdrawEditor->SetText(amount);
    deposit_.WithdrawClick();
  }
  House house_;
  // Declared after the object it publishes, so the service is withdrawn before house_ is
  // destroyed. The guild pair below keeps the same order.
  base::ScopedService<seams::HousingUtensils> h_{house_};
  Members members_;
  base::ScopedService<seams::Guild> g_{members_};
  testkit::CachedPlayers world_;
  TATMDepositForm deposit_;
  TATMTransferForm transfer_;
  TATMSubForm list_;
  TExchange exchange_;
};

TEST_F(AtmTest, TheOwnersChoicesAndTheServersOpenings) {
  AtmChoice(0);
  EXPECT_TRUE(deposit_.Visible);
  AtmChoice(1);
  EXPECT_FALSE(deposit_.Visible) << "each choice hides the others first";
  EXPECT_TRUE(transfer_.Visible);
  Sent().clear();
  AtmChoice(2);
  EXPECT_FALSE(transfer_.Visible);
  // The third choice opens no form by itself: it sends a request, and the exchange window is shown
  // when a 23/200 message arrives.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({62, 60})}));
  ASSERT_TRUE(Receive(Bytes({23, 165, 1})));
  EXPECT_TRUE(deposit_.Visible);
  ASSERT_TRUE(Receive(Bytes({23, 165, 3})));
  EXPECT_FALSE(transfer_.Visible) << "another byte shows nothing";
}

TEST_F(AtmTest, DepositAndWithdrawalLimits) {
  // 399,999,000 in the account plus 1000 meets the limit of 400,000,000 exactly. One more coin in
  // the account makes the same deposit too much.
  P().AtmGold = 400000000 - 1000;
  Sent().clear();
  Deposit("1000");
  // Amounts travel as four bytes, lowest first: 1000 is 0x3E8, sent as E8 03 00 00.
  EXPECT_EQ(LastSent(), Bytes({29, 3, 0xE8, 3, 0, 0})) << "exactly 400,000,000 is sent";
  P().AtmGold += 1;
  Deposit("1000");
  EXPECT_EQ(LastNotice(), B("已超過ATM的存款上限四億"));
  // This amount breaks two rules, as the player carries 1000 and the account would pass its limit.
  // The notice shows that the carried gold is checked first.
  Deposit("1001");
  EXPECT_EQ(LastNotice(), B("金額不足"));
  // 9,999,000 carried plus 999 gives 9,999,999, the most that can be carried; plus 1000 gives
  // 10,000,000 and is refused.
  P().Gold = 9999000;
  Withdraw("999");
  EXPECT_EQ(LastSent(), Bytes({29, 4, 0xE7, 3, 0, 0})) << "exactly 9,999,999 carried is sent";
  Withdraw("1000");
  EXPECT_EQ(LastNotice(), B("已超過現金上限"));
  struct Case {
    const char* Text;
    const char* Notice;
  };
  for (const Case& c : {Case{"", "金額不可為空白"}, Case{"  ", "金額不可為空白"}, Case{"0", "金額不可為零"}}) {
    // Both blank cases give the same notice, so one left over from the case before could hide a
    // missing one.
    rec_.Notices.clear();
    Deposit(c.Text);
    EXPECT_EQ(LastNotice(), B(c.Notice)) << '"' << c.Text << '"';
  }
}

TEST_F(AtmTest, ABalanceAboveTwoBillionComparesUnsigned) {
  // As a signed 32-bit number this balance is -1,294,967,296, and a signed comparison would refuse
  // any withdrawal. Read as unsigned it is 3,000,000,000 and covers the amount.
  P().AtmGold = static_cast<int32_t>(3000000000u);
  P().Gold = 0;
  Sent().clear();
  Withdraw("9999999");
  EXPECT_EQ(LastSent(), Bytes({29, 4, 0x7F, 0x96, 0x98, 0}));
  EXPECT_EQ(AtmBalanceOf(), 3000000000u);
}

TEST_F(AtmTest, TheTransferQuestionAndItsBody) {
  // The name contains "#", which starts markup in the box texts. The lookup must use the raw name
  // and the question the escaped one, or part of the name would be taken as a colour code.
  world_.Add(0x01020304, "a#Rb");
  P().AtmGold = 600;
  transfer_.Show();
  transfer_.NameEditor->SetText("nobody");
  transfer_.AmountEditor->SetText("500");
  transfer_.OkClick();
  EXPECT_EQ(LastNotice(), B("查無此人或對方不在線上，無法轉帳"));
  transfer_.NameEditor->SetText("a#Rb");
  transfer_.OkClick();
  EXPECT_EQ(boxes_.Ask.Text(), B("你要將金額") + "500" + B("轉入") + widgets::EscapeMarkup("a#Rb") + B("的帳戶中嗎?"));
  EXPECT_NE(boxes_.Ask.Text().find(widgets::EscapeMarkup("a#Rb")), std::string::npos);
  Sent().clear();
  boxes_.Ask.CancelClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(transfer_.Visible) << "No leaves the window";
  transfer_.OkClick();
  boxes_.Ask.OkClick();
  // The body carries the player's id and then the amount, both lowest byte first: 0x01020304
  // becomes 4, 3, 2, 1 and 500 becomes F4 01 00 00.
  EXPECT_EQ(Sent().front(), Bytes({29, 5, 4, 3, 2, 1, 0xF4, 1, 0, 0}));
  EXPECT_FALSE(transfer_.Visible);
}

// A transfer moves the balance always; the chat tells it only with a known
// player in the world.
TEST_F(AtmTest, TransferLinesNameAKnownPlayerOnly) {
  world_.Add(42, "amy");
  struct Case {
    const char* what;
    uint8_t sub;
    uint32_t other;
    int32_t balance;
    std::string line;
  };
  // The amount is 5000, sent as 88 13 00 00, on a balance of 1000. Sub 8 adds it to give 6000. Sub
  // 9 takes it away and stops at 0 instead of going to -4000.
  const Case cases[] = {
      {"received from a known player", 8, 42, 6000, B("已收到") + "amy" + B("轉入金額") + "5000"},
      {"received from id 0", 8, 0, 6000, ""},
      {"received from an unknown id", 8, 99, 6000, ""},
      {"sent to a known player", 9, 42, 0, B("已將金額") + "5000" + B("轉入") + "amy" + B("帳戶中")},
      {"sent to id 0", 9, 0, 0, ""},
  };
  for (const Case& c : cases) {
    P().AtmGold = 1000;
    rec_.Lines.clear();
    ASSERT_TRUE(Receive(Bytes({26, c.sub, 0x88, 0x13, 0, 0, static_cast<uint8_t>(c.other), 0, 0, 0})));
    EXPECT_EQ(P().AtmGold, c.balance) << c.what;
    if (c.line.empty()) {
      EXPECT_TRUE(rec_.Lines.empty()) << c.what;
      // An empty line means that silence is expected; the balance has been checked by then.
      continue;
    }
    ASSERT_EQ(rec_.Lines.size(), 1u) << c.what;
    EXPECT_EQ(rec_.Lines[0].Text, c.line) << c.what;
    EXPECT_EQ(rec_.Lines[0].Speaker, 10) << c.what;
    EXPECT_EQ(rec_.Lines[0].Colour, 255) << c.what;
  }
}

TEST_F(AtmTest, ThePickListNamesFriendsFirstOnceEach) {
  community::TQD_ICQList icq;
  // The entries are filled from index 1, so index 0 stays unused and FriendCount 2 covers the
  // slots 1 and 2.
  const auto befriend = [&icq](int i, uint32_t id, const char* name) {
    icq.Table.Entries[size_t(i)].Id = id;
    icq.Table.Entries[size_t(i)].Name.Set(name);
  };
  befriend(1, 11, "amy");
  befriend(2, 12, "bob");
  icq.Table.FriendCount = 2;
  // Bob is already a friend and must not be listed twice, while the player's own id and id 0 are
  // left out. Cat is the one name the guild adds.
  members_.List = {{12, "bob"}, {kOwnId, "me"}, {0, "ghost"}, {13, "cat"}};
  ASSERT_NE(list_.ScrollBar, nullptr) << "a long list scrolls by its bar";
  EXPECT_EQ(list_.NameList->ScrollBar, list_.ScrollBar);
  EXPECT_EQ((std::array{list_.ScrollBar->X, list_.ScrollBar->Y, list_.ScrollBar->W, list_.ScrollBar->H}),
            (std::array{190, 85, 17, 179}));
  list_.Show();
  EXPECT_EQ(list_.NameList->Items, (std::vector<std::string>{"amy", "bob", "cat"}));
  list_.CheckClick(1);
  // Switching the friends off removes amy, but bob stays because he is a guild member too. The
  // duplicate is dropped while the list is built, not from the guild's own names.
  EXPECT_EQ(list_.NameList->Items, (std::vector<std::string>{"bob", "cat"}));
  list_.CheckClick(2);
  EXPECT_TRUE(list_.NameList->Items.empty());
  list_.CheckClick(1);
  list_.CheckClick(2);
  // Cat alone is online now. Picking amy at index 0 is refused, and cat at index 2 fills the
  // transfer form.
  world_.Add(13, "cat");
  transfer_.Show();
  list_.PickName(0);
  EXPECT_EQ(LastNotice(), B("查無此人或對方不在線上，無法轉帳"));
  EXPECT_TRUE(list_.Visible) << "an offline name stays listed and unpicked";
  list_.PickName(2);
  EXPECT_EQ(transfer_.NameEditor->Text, "cat");
  EXPECT_FALSE(list_.Visible);
}

TEST_F(AtmTest, TheExchangeFeeAndTheCap) {
  // The four bytes after 23, 200 are the gold paid for one point, here 100; their arrival opens
  // the window.
  ASSERT_TRUE(Receive(Bytes({23, 200, 100, 0, 0, 0})));
  ASSERT_TRUE(exchange_.Visible);
  exchange_.PointsEditor->SetText("3");
  EXPECT_TRUE(exchange_.FeeApplies());
  exchange_.RecomputeTotal();
  // 3 points at 100 give 300, less the fee of 1000. The total may go below zero.
  EXPECT_EQ(exchange_.Total, -700) << "a visitor pays the owner 1000";
  // The fee falls away in two scenes whoever owns the house, and in the house itself when the
  // player is the owner. The last pair stays set, so the exchange below is free of the fee.
  for (auto [scene, owner] : {std::pair{10005, kHouseOwner}, {10080, kHouseOwner}, {63501, kOwnId}}) {
    P().SceneNo = static_cast<uint16_t>(scene);
    house_.Owner = static_cast<uint32_t>(owner);
    EXPECT_FALSE(exchange_.FeeApplies()) << scene << " " << owner;
  }
  P().Gold = 9999000;
  P().PointBalance = 100;
  // 50 points would bring 5000 gold, but there is room for 999 up to 9,999,999. At 100 each that
  // pays for 9 whole points, so the editor is corrected to 9 and the same click asks about 900
  // gold.
  exchange_.PointsEditor->SetText("50");
  exchange_.OkClick();
  EXPECT_EQ(LastNotice(), B("已超過現金上限"));
  EXPECT_EQ(exchange_.PointsEditor->Text, "9");
  EXPECT_EQ(boxes_.Ask.Text(),
            B("將扣除") + "#R#B9/#R/#B" + B("點換取") + "#R#B900/#R/#B" + B("的金幣") + B("，請問是否確定?"));
  Sent().clear();
  boxes_.Ask.OkClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({23, 109, 9, 0, 0, 0})}));
  EXPECT_FALSE(exchange_.Visible);
}

TEST_F(AtmTest, ExchangeRefusals) {
  ASSERT_TRUE(Receive(Bytes({23, 200, 0, 0, 0, 0})));
  // With this much gold there is no room left, the case that needs the division by the rate to
  // work out how many points still fit.
  P().Gold = 20000000;
  P().PointBalance = 100;
  exchange_.PointsEditor->SetText("5");
  boxes_.Clear();
  exchange_.OkClick();
  EXPECT_EQ(boxes_.Count(), 0u) << "a rate of 0 neither divides nor asks";
  ASSERT_TRUE(Receive(Bytes({23, 200, 10, 0, 0, 0})));
  P().Gold = 0;
  // The player becomes the owner, which keeps the fee out of the remaining checks.
  house_.Owner = kOwnId;
  exchange_.PointsEditor->SetText("101");
  exchange_.OkClick();
  EXPECT_EQ(LastNotice(), B("擁有點數不足"));
  exchange_.PointsEditor->SetText("");
  exchange_.OkClick();
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(AtmTest, TheMachinesMessages) {
  world_.Add(9, "dan");
  struct Case {
    std::string Body;
    const char* Chat;
    std::string Notice;
  };
  // Bytes 4 to 7 of a 23/202 message are a player id, lowest byte first. Id 9 is known as dan; id
  // 8 is not, so the same notice appears without a name.
  const Case cases[] = {
      {Bytes({23, 202, 1, 9, 0, 0, 0}), "支付提款機手續費1000金", ""},
      {Bytes({23, 202, 2, 9, 0, 0, 0}), "", "dan" + B("的提款機忙碌中，無法使用")},
      {Bytes({23, 202, 2, 8, 0, 0, 0}), "", B("的提款機忙碌中，無法使用")},
      {Bytes({23, 202, 3, 9, 0, 0, 0, 0x10, 0, 0, 0}), "收到提款機手續費1000金", ""},
      {Bytes({23, 202, 4, 9, 0, 0, 0, 0x20, 0, 0, 0}), "因為身上金額己達上限，將提款機的使用費1000轉帳至ATM", ""},
      {Bytes({23, 202, 5, 9, 0, 0, 0}), "", B("暫不開放")},
      {Bytes({23, 202, 6, 9, 0, 0, 0}), "", ""},
      {Bytes({23, 201, 0x30, 0, 0, 0, 5, 0, 0, 0}), "成功兌換金幣", ""},
  };
  for (const Case& c : cases) {
    // The body is binary, so it is printed escaped to make the trace readable.
    SCOPED_TRACE(testing::PrintToString(c.Body));
    rec_.Notices.clear();
    rec_.Lines.clear();
    ASSERT_TRUE(Receive(c.Body));
    EXPECT_EQ(LastNotice(), c.Notice);
    if (*c.Chat) {
      ASSERT_EQ(rec_.Lines.size(), 1u);
      // Compares the beginning of the line, which leaves room for more text after it.
      EXPECT_EQ(rec_.Lines[0].Text.rfind(B(c.Chat), 0), 0u);
    } else {
      EXPECT_TRUE(rec_.Lines.empty());
    }
  }
  // The messages carry new balances, not differences: the gold began at 1000 and ends at 0x30 from
  // the last case, replacing the 0x10 of sub 3. Sub 4 sets the account instead.
  EXPECT_EQ(P().Gold, 0x30);
  EXPECT_EQ(P().AtmGold, 0x20);
}

}  // namespace
}  // namespace shops::test
