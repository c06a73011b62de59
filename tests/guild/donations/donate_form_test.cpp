// The donation window and the weapon bank over a carried bag: which bag
// slots each offers, what a selection adds and earns, the gold typed against
// the carried gold and the stock's ceiling, the refusals in their order, and
// the bodies of 39/15, 39/52 and 39/53.
#include "guild/donations/donate_form.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "guild/army/army_weapon_bank.h"
#include "guild/organ_manage.h"
#include "items/item_state.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "platform/system/text_codec.h"
#include "testkit/item_rows.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace guild {
namespace {

// The 16-bit base type lets these ids go into the bag's ItemId without narrowing.
enum : uint16_t { kBallista = 53007, kCatapult = 53005, kRice = 900, kGem = 901, kOdd = 902, kCloth = 903, kLog = 904 };

class TablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

struct DonateFormSink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Joins text and duration into one UTF-8 string, such as "金額超過 1200", so one comparison checks
// both.
struct DonateFormNotices final {
  void ShowText(const std::string& big5, int32_t ms) {
    Shown.push_back(platform::Big5ToUtf8(big5) + " " + std::to_string(ms));
  }
  std::vector<std::string> Shown;
};

// The harness's shell that also answers which named windows are shown.
struct WindowsShell final : testkit::FakeShell {
  // The transparent comparison lets contains take a string_view without building a string first.
  std::set<std::string, std::less<>> Shown;
  bool WindowShown(std::string_view name) override { return Shown.contains(name); }
};

// Low byte first, each cast keeping eight bits: 300 becomes 2C 01 00 00.
std::string U32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

class DonateFormTest : public testkit::WidgetFixture {
 protected:
  // The item rows must be written to the temporary roots before LoadFromFile reads them. The
  // globals set here point at members of the fixture, so TearDown has to clear each of them.
  void SetUp() override {
    // Material kind in the item's byte 44 (UseTarget), value in byte 45 (Level).
    roots.Write(
        gamedb::kItemFormat.Path,
        testkit::TableFile(
            gamedb::kItemFormat,
            {testkit::ItemRow({.Id = kBallista, .NameUtf8 = "弩車", .Picture = 1001, .Class = 53}),
             testkit::ItemRow({.Id = kCatapult, .NameUtf8 = "投石車", .Picture = 1001, .Class = 53, .UseTarget = 37}),
             testkit::ItemRow(
                 {.Id = kRice, .NameUtf8 = "米", .Picture = 1001, .Class = 1, .UseTarget = 22, .Level = 5}),
             testkit::ItemRow(
                 {.Id = kGem, .NameUtf8 = "寶石", .Picture = 1001, .Class = 1, .UseTarget = 9, .Level = 5}),
             testkit::ItemRow(
                 {.Id = kOdd, .NameUtf8 = "怪石", .Picture = 1001, .Class = 1, .UseTarget = 37, .Level = 5}),
             testkit::ItemRow(
                 {.Id = kCloth, .NameUtf8 = "布衣", .Picture = 1001, .Class = 21, .UseTarget = 5, .Level = 5}),
             testkit::ItemRow(
                 {.Id = kLog, .NameUtf8 = "木頭", .Picture = 1001, .Class = 1, .UseTarget = 3, .Level = 2})}));
    world.tables.Item.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&world);
    items::SetItemTable(&world.tables.Item);
    // The name matches the Picture number 1001 that all the item rows carry.
    h.AddSolid("1001", 32, 32, 0x1234);
    shell.Main = h.Shell.Main;
    // The order here fixes the slot numbers the tests use, since entry i goes to slot i + 1:
    // ballista 1, rice 2, gem 3, odd stone 4, cloth 5, log 6, catapult 7.
    const std::pair<uint16_t, uint8_t> bag[] = {{kBallista, 3}, {kRice, 10}, {kGem, 1},     {kOdd, 1},
                                                {kCloth, 1},    {kLog, 4},   {kCatapult, 2}};
    for (std::size_t i = 0; i < std::size(bag); ++i) {
      me().Bag[i + 1].ItemId = bag[i].first;
      me().Bag[i + 1].Count = bag[i].second;
    }
    me().Bag[30].ItemId = kCatapult;  // past the slots a deposit carries
    me().Bag[30].Count = 1;
    me().Gold = 5000;
    me().Id = 7;
    manager.OrgMemberCount = 1;
    // The member list is filled from index 1, and the id is the local player's own, so the player
    // counts as a member.
    manager.OrgMembers[1].Id = 7;
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    form = new TQo_DonateForm;
    bank = new TQo_ArmyWeaponBank;
    h.UI.Register(form);
    h.UI.Register(bank);
  }
  void TearDown() override {
    items::SetItemTable(nullptr);
    actors::SetSpriteWorld(nullptr);
    net::SetFConnect(nullptr);
    net::ServerChosen = false;
    testkit::WidgetFixture::TearDown();
  }
  player::TPlayer& me() { return player.Player(); }
  // Lists the filled slots as numbers, each followed by a blank, hence the trailing blank in the
  // expected strings. Index 0 is passed over, as slots run from 1 to 50.
  std::string Held(const std::array<TQo_DonateItem*, 51>& slots) const {
    std::string held;
    for (std::size_t n = 1; n < slots.size(); ++n)
      if (slots[n]->HoldsItem()) held += std::to_string(n) + " ";
    return held;
  }

  testkit::TempRoots roots;
  TablesWorld world;
  WindowsShell shell;
  // Puts this fixture's shell in place as the main form service, so the window names a test puts
  // in Shown are the ones the forms see. It is declared after the shell it refers to and is
  // therefore destroyed first.
  base::ScopedService<seams::MainForm> shellScope{shell};
  testkit::LocalPlayerMaker player;
  TNB_OrganManage manager;
  DonateFormSink sink;
  net::TFConnect connect;
  DonateFormNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  TQo_DonateForm* form = nullptr;
  TQo_ArmyWeaponBank* bank = nullptr;
};

// Weapons always; materials of the kinds the organisation takes, not in
// classes 20..22 and not busy elsewhere; the weapon bank weapons only.
TEST_F(DonateFormTest, EachWindowOffersItsBagSlots) {
  form->LoadBag();
  // Rice (kind 22) and the log (kind 3) feed a resource. The gem (kind 9) and the odd stone (kind
  // 37) feed none, and the cloth is of class 21. The catapult has kind 37 too, but class 53 makes
  // it a weapon, so slots 7 and 30 are offered.
  EXPECT_EQ(Held(form->Slots), "1 2 6 7 30 ");
  bank->LoadBag();
  EXPECT_EQ(Held(bank->Slots), "1 7 30 ");
  // A slot that leaves the bag loses its selection.
  form->ToggleSlot(2);
  me().Bag[2] = {};
  form->LoadBag();
  EXPECT_FALSE(form->Slots[2]->Selected);
}

TEST_F(DonateFormTest, ASelectionAddsItsResourcesAndEarnsFromGoldAndMaterials) {
  // The stock already held must not leak into the sums: Added[4] below is 3900, not 4300.
  manager.Resources = {0, 100, 200, 300, 400, 500, 0, 0};
  form->LoadBag();
  form->ToggleSlot(1);  // three of 53007
  // One 53007 costs 500 gold, 1300 of resource 4 and 1000 of resource 5, so three give 1500, 3900
  // and 3000.
  EXPECT_EQ(form->Sums.WeaponGold, 1500);
  EXPECT_EQ(form->Sums.Added[4], 3900);
  EXPECT_EQ(form->Sums.Added[5], 3000);
  EXPECT_EQ(form->Sums.MaterialTotal, 0) << "weapons earn no contribution";
  // A second toggle takes the weapon out again, leaving the rice alone in the sums that follow.
  form->ToggleSlot(1);
  form->ToggleSlot(2);  // ten of material kind 22, value 5
  form->ToggleSlot(3);  // not offered: nothing happens
  EXPECT_FALSE(form->Slots[3]->Selected);
  EXPECT_EQ(form->Sums.Added[2], 50);
  EXPECT_EQ(form->Sums.MaterialTotal, 50);
  form->MoneyEditor->SetText("100");
  form->MoneyChanged();
  // (50 of material + 100 gold) / 10 = 15.
  EXPECT_EQ(DonationContribution(form->Sums, form->EnteredGold), 15);
}

TEST_F(DonateFormTest, TheGoldTypedStaysUnderTheCarriedGoldAndTheCeiling) {
  // Leaves room for exactly 4000 below the ceiling of 2000000000, while the player carries 5000.
  manager.Resources[1] = 1'999'996'000;
  struct Case {
    const char* Typed;
    int64_t Entered;
    const char* Notice;  // empty: none
  };
  // The rows share one form, so their order matters. After a refusal the entry reads 4000, which
  // is both the amount accepted before and all that the ceiling leaves. 5001 breaks both limits
  // and gets the notice for the carried gold, so that check comes first.
  const Case cases[] = {
      {"4000", 4000, ""},  // reaches exactly 2000000000
      {"4001", 4000, "金額超過上限 1200"},
      {"5001", 4000, "金額超過 1200"},
      {"0042", 42, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    notices.Shown.clear();
    form->MoneyEditor->SetText(c.Typed);
    form->MoneyChanged();
    EXPECT_EQ(form->EnteredGold, c.Entered);
    // The box is rewritten from the number, so "0042" turns into "42" and a refused text does not
    // stay.
    EXPECT_EQ(form->MoneyEditor->Text, std::to_string(c.Entered));
    EXPECT_EQ(notices.Shown, *c.Notice ? std::vector<std::string>{c.Notice} : std::vector<std::string>{});
  }
}

TEST_F(DonateFormTest, DonatingSendsTheGoldAndTheSlotsThenForgetsThem) {
  form->Show();
  form->LoadBag();
  // Slot 6 is selected before slot 2, yet the body lists 2 and then 6: slots go out in bag order,
  // not in the order of selection.
  form->ToggleSlot(6);
  form->ToggleSlot(2);
  form->MoneyEditor->SetText("300");
  form->MoneyChanged();
  form->Donate();
  // After the two leading bytes come the gold in four bytes and one byte for each slot, with no
  // count before them.
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{std::string{39, 15} + U32(300) + std::string{2, 6}}));
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(form->EnteredGold, 0);
  EXPECT_EQ(form->MoneyEditor->Text, "0");
  EXPECT_FALSE(form->Slots[2]->Selected);
  // Gold above what the player carries sends nothing.
  form->Show();
  form->MoneyEditor->SetText("6000");
  // Donate follows SetText directly, without the MoneyChanged call made above, and 6000 is still
  // refused against the 5000 carried. The one body in the sink is the first donation's.
  form->Donate();
  EXPECT_EQ(sink.Bodies.size(), 1u);
  EXPECT_EQ(notices.Shown.back(), "金額超過 1200");
}

TEST_F(DonateFormTest, TheRefusalsComeInTheirOrder) {
  struct Case {
    const char* What;
    void (*Set)(player::TPlayer&, WindowsShell&);
    const char* Notice;
  };
  // All rows but the last set two obstacles at once, and the notice shows which is tested first:
  // fight, stall, jail, player trade, partner trade.
  const Case cases[] = {
      {"a fight and a stall", [](player::TPlayer& p, WindowsShell&) { p.FightState = 1, p.ItemStallOpen = true; },
       "戰鬥中無法捐贈 2000"},
      {"a stall in jail", [](player::TPlayer& p, WindowsShell&) { p.ItemStallOpen = true, p.SceneNo = 10701; },
       "擺攤中無法捐贈 2000"},
      {"jail while trading",
       [](player::TPlayer& p, WindowsShell& s) { p.SceneNo = 10701, s.Shown = {"TNB_TradeMenu"}; },
       "關監中無法捐贈 2000"},
      {"both trades",
       [](player::TPlayer&, WindowsShell& s) {
         s.Shown = {"TNB_TradeMenu", "TNB_TradeFNpcMenu"};
       },
       "玩家交易中無法捐贈 2000"},
      {"a partner trade", [](player::TPlayer&, WindowsShell& s) { s.Shown = {"TNB_TradeFNpcMenu"}; },
       "玩家夥伴交易中無法捐贈 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The setters only switch things on, so each row starts from a clean state; a fight left over
    // from the first row would answer for all the others.
    me().FightState = 0;
    me().ItemStallOpen = false;
    me().SceneNo = 100;
    shell.Shown.clear();
    notices.Shown.clear();
    c.Set(me(), shell);
    // The refusal comes on opening, so the window must not become visible at all.
    form->Show();
    EXPECT_FALSE(form->Visible);
    EXPECT_EQ(notices.Shown, std::vector<std::string>{c.Notice});
  }
}

TEST_F(DonateFormTest, TheWeaponBankTakesOutAndPutsIn) {
  // Every box at its starting "0": seven pairs of amount 0.
  bank->Withdraw();
  std::string zeros{39, 52};
  // Each pair is the box number, then the amount in two bytes, low byte first.
  for (char k = 1; k <= 7; ++k) zeros += std::string{k, 0, 0};
  ASSERT_EQ(sink.Bodies, std::vector<std::string>{zeros});
  sink.Bodies.clear();
  // Emptied boxes give no pair, so only the third is sent: box 3 with 300, which is 2C 01.
  bank->AmountEditors[0]->SetText("");
  bank->AmountEditors[2]->SetText("300");
  for (std::size_t k : {1, 3, 4, 5, 6}) bank->AmountEditors[k]->SetText("");
  bank->Withdraw();
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{std::string{39, 52, 3, 0x2C, 1}}));
  EXPECT_EQ(bank->AmountEditors[0]->Text, "0") << "every box back to 0";
  // An amount past 16 bits is refused, never cut.
  sink.Bodies.clear();
  // One more than 16 bits hold. The other six boxes are back at "0" and would give pairs, yet
  // nothing is sent: one bad amount stops the whole take-out.
  bank->AmountEditors[6]->SetText("65536");
  bank->Withdraw();
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(notices.Shown.back(), "數量超過上限 1200");
  EXPECT_EQ(bank->AmountEditors[6]->Text, "65536") << "kept to be mended";
  // Deposits carry the selected slots among 1..25; the selections stay.
  bank->LoadBag();
  // Selected as 30, 7, 1 but sent as 1, 7. Slot 30 keeps its selection, though it lies beyond the
  // 25 slots a deposit covers.
  for (int32_t n : {30, 7, 1}) bank->ToggleSlot(n);
  bank->ToggleSlot(2);  // no weapon there
  bank->Deposit();
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{std::string{39, 53, 1, 7}}));
  EXPECT_TRUE(bank->Slots[30]->Selected);
  EXPECT_FALSE(bank->Slots[2]->Selected);
}

// Another member's leaving keeps both windows; the player's own hides them.
TEST_F(DonateFormTest, LeavingTheOrganisationHidesBoth) {
  // Binds the guild handlers to this fixture's manager; the other tests receive no messages and do
  // without it.
  RegisterGuildMessages(connect, manager);
  form->Show();
  bank->Show();
  // The four bytes after 39/6 are the leaving member's id; 8 is someone else, 7 the local player
  // set in SetUp.
  ASSERT_TRUE(testkit::Receive(connect, std::string{39, 6} + U32(8)));
  EXPECT_TRUE(form->Visible);
  EXPECT_TRUE(bank->Visible);
  ASSERT_TRUE(testkit::Receive(connect, std::string{39, 6} + U32(7)));
  EXPECT_FALSE(form->Visible);
  EXPECT_FALSE(bank->Visible);
}

}  // namespace
}  // namespace guild
