// The item and money trade: the request checks on a clicked player, the
// server's opening, offers and verdicts, the placement of both offers, the
// laid-down offer, the room check and every way out of the window.
#include "trade/trade_item_form.h"

#include <gtest/gtest.h>

#include "../items/items_fixture.h"
#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "items/bag/bag_busy.h"
#include "items/role_window/role_window.h"
#include "net/messages/trade/trade_messages.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "seams/hud_settings.h"
#include "seams/minigames.h"
#include "testkit/bytes.h"
#include "trade/trade_manage.h"
#include "trade/trade_seams.h"
#include "widgets/ui_handler.h"

namespace trade {
namespace {

using items::test::FixtureItems;
using testkit::Bytes;

// Drives the trade window through server messages, clicks and the Esc key, then checks the bytes
// sent, the notices, the offer grids and the marks on the bag's slots. A request goes out through
// the manager; the server's 25/1 opens the window, 25/3 brings the other side's offer and 25/2 the
// verdict. Bag changes pass through the role window's copy, so the Bag helper copies after its
// Put. An own offer shows in the player's TradeOffer, the form's count and busy mark 2 on the bag
// slot, and a close has to clear them together.
enum : uint16_t {
  kBox3x2 = 21001,
  kPole6x1 = 21002,
  kChest5x3 = 21003,
  kCrate2x2 = 21004,
  kStone = 21005,               // one cell, not stackable (kind 1)
  kTradeItemFormBound = 21006,  // not transferable
};

// One object plays all three owners, so assigning a fresh Owners{} puts the pointer mode, the
// mini-game flag and the trade switch back at once. SetupMouse stores the mode, which lets a test
// see whether a call changed it.
struct Owners : seams::MainForm, seams::MiniGames, seams::HudSettings {
  uint8_t PointerMode() override { return Cursor; }
  void SetupMouse(uint8_t mode) override { Cursor = mode; }
  bool MiniGameRunning() override { return Game; }
  uint8_t TradeSwitch() override { return Switch; }
  uint8_t Cursor = kItemTradeCursor;
  bool Game = false;
  uint8_t Switch = 1;
};

class TradeTest : public items::test::ItemsTest {
 public:
  TradeTest() {
    std::vector<testkit::ItemSpec> specs = FixtureItems();
    specs.push_back({.Id = kBox3x2, .NameUtf8 = "箱", .Picture = 501, .Kind = 1, .Width = 3, .Height = 2});
    specs.push_back({.Id = kPole6x1, .NameUtf8 = "竿", .Picture = 501, .Kind = 1, .Width = 6, .Height = 1});
    specs.push_back({.Id = kChest5x3, .NameUtf8 = "櫃", .Picture = 501, .Kind = 1, .Width = 5, .Height = 3});
    specs.push_back({.Id = kCrate2x2, .NameUtf8 = "簍", .Picture = 501, .Kind = 1, .Width = 2, .Height = 2});
    specs.push_back({.Id = kStone, .NameUtf8 = "石", .Picture = 501, .Kind = 1});
    specs.push_back({.Id = kTradeItemFormBound, .NameUtf8 = "印", .Picture = 501, .Kind = 1, .Flags = 0x02});
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables_.Item.LoadFromFile(roots_.Files());
    actors::InstallPeopleSeams(seams_, map_, [this] { return &db_; });
    people_ = actors::HumManage();
    player::InstallPlayerSeams(seams_, *people_);
    RegisterTradeMessages(connect_, manage_);
    m_ = std::make_unique<base::ScopedService<seams::MainForm>>(owners_);
    g_ = std::make_unique<base::ScopedService<seams::MiniGames>>(owners_);
    h_ = std::make_unique<base::ScopedService<seams::HudSettings>>(owners_);
    role_ = std::make_unique<items::TQo_EquipForm2>();
    form_ = std::make_unique<TWy_TradeItemForm>();
    P().Gold = 1000;
  }
  // The slot is given its player before the id is set, and UpdateCount runs before the player is
  // fetched. The default level of 20 keeps a target clear of the level 10 limit; the cast to a
  // reference throws if the slot holds another type.
  player::TBasePlayer& Other(int32_t slot, int32_t id, uint8_t level = 20) {
    people_->EnsurePlayer(slot);
    people_->SetPlayerId(slot, id);
    people_->UpdateCount();
    auto& other = dynamic_cast<player::TBasePlayer&>(*people_->Player(slot));
    other.Level = level;
    other.Name = "bob";
    return other;
  }
  void Bag(int32_t slot, uint16_t id) {
    Put(slot, id, 1);
    role_->CopyFromRoleWindow();
  }
  // Brings in player 4321 and opens the window as the server would. Sent is cleared last, so the
  // exact comparisons in the tests cover only what came after the opening. A failed ASSERT in here
  // leaves this helper, not the test that called it.
  void Open() {
    Other(5, 4321);
    ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 1, .PlayerId = 4321}.Encode()));
    ASSERT_TRUE(form_->Visible);
    Sent().clear();
  }
  void PeerOffer(std::initializer_list<uint16_t> ids, int32_t money = 0) {
    net::TradeItems offer{money, {}};
    for (uint16_t id : ids) offer.Items.push_back({.ItemId = id, .A = 1});
    ASSERT_TRUE(Receive(offer.Encode()));
  }
  // Both halves of the mouse action are sent, the press before the click. A refused offer reports
  // nothing here, so callers look at OwnCount, TradeOffer or the busy mark.
  void Offer(int32_t slot) {
    form_->BagSlotMouseDown(slot);
    form_->BagSlotClick(slot);
  }

  base::ServiceSet seams_;
  Owners owners_;
  // After the player's seams, which install their own values.
  std::unique_ptr<base::ScopedService<seams::MainForm>> m_;
  std::unique_ptr<base::ScopedService<seams::MiniGames>> g_;
  std::unique_ptr<base::ScopedService<seams::HudSettings>> h_;
  actors::THumManage* people_ = nullptr;
  TTradeManage manage_;
  std::unique_ptr<items::TQo_EquipForm2> role_;
  std::unique_ptr<TWy_TradeItemForm> form_;
};

TEST_F(TradeTest, RequestChecksStopAtTheFirstRefusal) {
  struct Case {
    const char* Name;
    std::function<void(TradeTest&, player::TBasePlayer&)> Set;
    const char* Notice;  // empty: none
    int32_t Ms;
    std::string Sent;
  };
  // Player 4321 is 0x10E1, sent low byte first as E1 10 00 00.
  const std::string ask = Bytes({25, 1, 0xE1, 0x10, 0, 0});
  const std::string cancel = Bytes({25, 3, 2});
  // Two of the refusals, the mini-game and the trade switch, also send a cancel; the other
  // refusals send nothing.
  const Case cases[] = {
      {"another cursor", [](TradeTest& t, auto&) { t.owners_.Cursor = 10; }, "", 0, ""},
      {"scene 10079", [](TradeTest& t, auto&) { t.P().SceneNo = 10079; }, "本場景無法進行交易", 1200, ""},
      {"a mini-game cancels silently", [](TradeTest& t, auto&) { t.owners_.Game = true; }, "", 0, cancel},
      {"trade switch off", [](TradeTest& t, auto&) { t.owners_.Switch = 2; }, "交易開關關閉，無法交易", 2000, cancel},
      {"target fishing", [](TradeTest&, auto& o) { o.Fishing = 1; }, "對方釣魚中", 2000, ""},
      {"own stall", [](TradeTest& t, auto&) { t.P().ItemStallOpen = true; }, "擺攤中，取消動作", 2000, ""},
      {"target's stall", [](TradeTest&, auto& o) { o.UtensilStallOpen = true; }, "對方擺攤中，取消動作", 2000, ""},
      {"target gathering", [](TradeTest&, auto& o) { o.AutoGathering = 1; }, "對方自動採集中", 2000, ""},
      {"target digging", [](TradeTest&, auto& o) { o.Digging = 1; }, "對方挖掘中", 2000, ""},
      {"target busy", [](TradeTest&, auto& o) { o.EventBusy = 1; }, "對方忙碌中，無法執行此項動作", 1500, ""},
      {"target watching", [](TradeTest&, auto& o) { o.FightState = 4; }, "對方在觀戰中,無法交易", 1500, ""},
      {"level 9", [](TradeTest&, auto& o) { o.Level = 9; }, "該玩家等級未滿10級！", 1500, ""},
      {"level 10 passes", [](TradeTest&, auto& o) { o.Level = 10; }, "", 0, ask},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A case may change the owners, the scene, the own stall or the target, so all four are
    // renewed before Set runs.
    owners_ = Owners{};
    P().SceneNo = 100;
    P().ItemStallOpen = false;
    people_->ClearPlayers();
    player::TBasePlayer& other = Other(7, 4321);
    c.Set(*this, other);
    rec_.Notices.clear();
    Sent().clear();
    manage_.RequestItemTrade(4321);
    EXPECT_EQ(LastNotice(), B(c.Notice));
    if (c.Ms != 0 && !rec_.Notices.empty()) {
      EXPECT_EQ(rec_.Notices.back().Ms, c.Ms);
    }
    EXPECT_EQ(Sent().empty() ? "" : Sent().back(), c.Sent);
    // Closing the window resets the pointer's picture, not the mode armed.
    EXPECT_EQ(owners_.Cursor, std::string(c.Name) == "another cursor" ? 10 : kItemTradeCursor);
  }
  // The reserved characters by their normalised id.
  for (auto [id, refused] : {std::pair{4500150, true}, {150, true}, {501, false}, {99, false}}) {
    // 4500150 is refused just as 150 is, while 99 and 501 on either side go through and send a
    // request.
    SCOPED_TRACE(id);
    people_->ClearPlayers();
    owners_ = Owners{};
    Other(8, id);
    rec_.Notices.clear();
    Sent().clear();
    manage_.RequestItemTrade(static_cast<uint32_t>(id));
    EXPECT_EQ(LastNotice(), refused ? B("不能和邱比特交易") : "");
    EXPECT_EQ(Sent().size(), refused ? 0u : 1u);
  }
}

TEST_F(TradeTest, OpeningFollowsTheSwitchAndTheTable) {
  // The message counts as handled although no player 999 exists, and it is not answered: the
  // comparison further down finds a single cancel, the one for the switch.
  ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 1, .PlayerId = 999}.Encode()));
  EXPECT_FALSE(form_->Visible) << "an id not in the table";
  Other(5, 4321);
  owners_.Switch = 2;
  ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 1, .PlayerId = 4321}.Encode()));
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 3, 2})});
  owners_.Switch = 1;
  ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 1, .PlayerId = 4321}.Encode()));
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->PeerName->Text, "bob");
}

TEST_F(TradeTest, ThePeerOfferTakesFirstFitCells) {
  Open();
  PeerOffer({kBox3x2, kBox3x2}, 700);
  EXPECT_EQ(P().TradePeerOffer[1].ItemId, kBox3x2);
  EXPECT_EQ(P().TradePeerOffer[11].ItemId, kBox3x2);
  // The grid is five cells wide and four high, and a covered cell holds the number of its item's
  // first cell. The first 3 x 2 box covers 1 to 3 and 6 to 8; two columns are left beside it, so
  // the second starts at 11 and covers 11 to 13 and 16 to 18.
  EXPECT_EQ(form_->PeerCells[8], 1);
  EXPECT_EQ(form_->PeerCells[18], 11);
  EXPECT_EQ(form_->PeerGold->Text, "700");
  EXPECT_EQ(form_->OfferReceived, 1);

  // A second offer replaces the first: 21 one-cell items, the last spare.
  std::vector<uint16_t> stones(21, kStone);
  net::TradeItems many{0, {}};
  for (uint16_t id : stones) many.Items.push_back({.ItemId = id, .A = 1});
  ASSERT_TRUE(Receive(many.Encode()));
  for (int c = 1; c <= 20; ++c) EXPECT_EQ(P().TradePeerOffer[c].ItemId, kStone) << c;
  // Twenty stones fill cells 1 to 20; index 0 lies outside the grid and takes the twenty-first.
  EXPECT_EQ(P().TradePeerOffer[0].ItemId, kStone) << "the spare slot";

  // A 6 x 1 item closes the window; what came after it is not shown.
  PeerOffer({kStone, kPole6x1, kStone});
  EXPECT_EQ(LastNotice(), B("對方的東西太大了無法直接交易！"));
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 3, 2})});
  EXPECT_EQ(form_->OfferReceived, 0);
  EXPECT_EQ(P().TradePeerOffer[1].ItemId, 0);

  // An offer still on its way when the window closed belongs to no trade:
  // the next trade opens empty.
  PeerOffer({kStone}, 300);
  EXPECT_EQ(P().TradePeerOffer[1].ItemId, 0);
  Open();
  EXPECT_EQ(form_->OfferReceived, 0);
  EXPECT_EQ(form_->PeerGold->Text, "0");
  EXPECT_EQ(form_->PeerCells[1], 0);
}

TEST_F(TradeTest, OwnOfferPlacementAndTheLaidDownOffer) {
  Bag(1, kChest5x3);
  Bag(20, kCrate2x2);
  Bag(3, kStone);
  Bag(7, kTradeItemFormBound);
  Open();
  Offer(1);
  EXPECT_EQ(P().TradeOffer[1].ItemId, kChest5x3);
  EXPECT_EQ(items::BagBusy(1), 2);
  Offer(20);
  // The 5 x 3 chest fills cells 1 to 15, leaving 16 to 20, one row short of what the crate needs.
  // The one-cell stone then goes to 16.
  EXPECT_EQ(items::BagBusy(20), 0) << "a 2 x 2 finds only row 4";
  Offer(3);
  EXPECT_EQ(P().TradeOffer[16].ItemId, kStone);
  Offer(3);
  EXPECT_EQ(form_->OwnCount, 2) << "the same slot twice";
  Offer(7);
  EXPECT_EQ(form_->OwnCount, 2) << "not transferable";

  // Withdrawing by a right click on any covered cell.
  form_->OfferRightClick(8);
  EXPECT_EQ(P().TradeOffer[1].ItemId, 0);
  EXPECT_EQ(items::BagBusy(1), 0);
  Offer(20);
  EXPECT_EQ(P().TradeOffer[1].ItemId, kCrate2x2);

  form_->OwnGold->SetText("1001");
  form_->OkClick();
  EXPECT_EQ(LastNotice(), B("身上金錢不足夠"));
  EXPECT_TRUE(Sent().empty());
  form_->OwnGold->SetText("500");
  form_->OkClick();
  // 500 is 0x1F4, low byte first, followed by the bag slots. The crate from slot 20 sits at cell 1
  // and comes before the stone from slot 3 at cell 16, although the stone was offered first.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 2, 0xF4, 1, 0, 0, 20, 3})});
  EXPECT_EQ(form_->Locked, 1);
  Offer(1);
  form_->OfferRightClick(16);
  EXPECT_EQ(form_->OwnCount, 2) << "locked";

  Sent().clear();
  form_->CloseButton->OnClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 3, 2})});
  for (int s = 1; s <= 50; ++s) EXPECT_NE(items::BagBusy(s), 2) << s;
  EXPECT_EQ(P().TradeOffer[1].ItemId, 0);
  EXPECT_EQ(form_->OwnGold->Text, "0");
}

// Esc with the trade window on top is the player walking out of the trade:
// it cancels as the close buttons do, the offered stack freed at once.
TEST_F(TradeTest, EscCancelsTheTradeLikeTheCloseButtons) {
  widgets::TQo_UIHandler windows{nullptr};
  windows.Register(form_.get());
  // Declared after the handler, the guard runs before the handler is destroyed and takes the form
  // out again, also when a failed ASSERT ends the test early.
  struct Unregister {
    widgets::TQo_UIHandler& Windows;
    widgets::TQo_GrBasic* Form;
    ~Unregister() { Windows.Unregister(Form); }
  } keep{windows, form_.get()};
  Bag(3, kStone);
  Open();
  Offer(3);
  form_->OwnGold->SetText("200");
  form_->OkClick();
  ASSERT_EQ(form_->Locked, 1);
  Sent().clear();
  windows.CloseTopByEsc();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 3, 2})});
  EXPECT_EQ(items::BagBusy(3), 0);
  EXPECT_EQ(P().TradeOffer[1].ItemId, 0);
  EXPECT_EQ(form_->Locked, 0);
}

TEST_F(TradeTest, AnOfferedSlotWithAnotherMarkStaysOffered) {
  Bag(3, kStone);
  Bag(4, kStone);
  Open();
  Offer(3);
  Offer(4);
  // Puts another mark over the role window's slot 4 while its stone is on offer; the form picks
  // this up only with the copy on the next line.
  role_->Slot(4).SelectMark = 4;
  form_->CopyFromRoleWindow();
  EXPECT_EQ(form_->Slot(4).BusyState, 0) << "this window's copy loses the trade mark";
  EXPECT_EQ(form_->Slot(3).BusyState, 2);
  EXPECT_EQ(items::BagBusy(4), 2) << "the role window keeps it";
  EXPECT_EQ(P().TradeOffer[2].ItemId, kStone) << "still offered";
  EXPECT_EQ(form_->OwnCount, 2);
  // The one lost mark shows as -1 here and not in OwnCount, and the body sent below still names
  // slot 4.
  EXPECT_EQ(form_->OfferCorrection, -1);
  form_->OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 2, 0, 0, 0, 0, 3, 4})});
}

TEST_F(TradeTest, AgreeingNeedsRoomCountingTheOwnOffer) {
  // Stones in 1 to 46 leave slots 47 to 50 free: four cells, as many as the crate covers, but all
  // in one row, so the check goes by shape and not by number.
  for (int s = 1; s <= 46; ++s) Bag(s, kStone);
  Open();
  PeerOffer({kCrate2x2});
  form_->TradeClick();
  EXPECT_EQ(LastNotice(), B("你的物品欄滿了無法交易！"));
  EXPECT_TRUE(Sent().empty());
  Offer(46);  // still counted while offered
  form_->TradeClick();
  EXPECT_TRUE(Sent().empty());
  // Freeing 41, 42 and 46 next to the empty 47 makes a 2 x 2 block in rows of five. The role
  // window has to copy the bag again before the click.
  P().Bag[45] = {};
  P().Bag[46] = {};
  P().Bag[41] = {};
  P().Bag[42] = {};
  role_->CopyFromRoleWindow();
  form_->TradeClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 3, 1})});
}

TEST_F(TradeTest, VerdictsNoticeAndCloseTheGroupHideOnlyHides) {
  struct Case {
    uint8_t Code;
    bool Shown;
    const char* Text;
    int32_t Ms;
  };
  // Code 3 has two texts: with the window shown it names the other side as the one who cancelled,
  // with the window hidden it does not. The second row relies on the first having closed the
  // window, so their order matters.
  for (const Case& c :
       {Case{3, true, "對方取消交易", 3000}, Case{3, false, "取消交易", 3000}, Case{4, true, "雙方交易完成", 3000},
        Case{12, true, "系統中斷交易", 1000}, Case{13, true, "系統中斷交易", 1000}}) {
    SCOPED_TRACE(c.Code);
    if (c.Shown) Open();
    ASSERT_TRUE(Receive(net::TradeState{.Sub = 2, .Code = c.Code}.Encode()));
    EXPECT_EQ(LastNotice(), B(c.Text));
    EXPECT_EQ(rec_.Notices.back().Ms, c.Ms);
    EXPECT_FALSE(form_->Visible);
  }
  // The group hide only hides: nothing is cancelled, the offer and its mark
  // stay until the server's verdict closes the window.
  Bag(3, kStone);
  Open();
  Offer(3);
  form_->Hide();
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(items::BagBusy(3), 2);
  EXPECT_EQ(P().TradeOffer[1].ItemId, kStone);
  // The verdict finds the window hidden but the offer still standing, and does the close that Hide
  // left out: it sends the cancel, frees slot 3 and empties the offer.
  ASSERT_TRUE(Receive(net::TradeState{.Sub = 2, .Code = 3}.Encode()));
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 3, 2})});
  EXPECT_EQ(items::BagBusy(3), 0);
  EXPECT_EQ(P().TradeOffer[1].ItemId, 0);
}

// A trade hidden without a close (a logout, a mini-game) leaves the window
// locked; the next trade opens from what a close leaves: offers empty, the
// gold at "0", unlocked.
TEST_F(TradeTest, ATradeHiddenUnclosedLeavesTheNextOneUnlocked) {
  Bag(3, kStone);
  Open();
  Offer(3);
  form_->OwnGold->SetText("5");
  form_->OkClick();
  ASSERT_EQ(form_->Locked, 1);
  form_->Hide();
  // This opening, not the Hide before it, clears the old trade. The mark on slot 3 goes too, and
  // the same stone is offered again below.
  Open();
  EXPECT_EQ(form_->Locked, 0);
  EXPECT_TRUE(form_->OkButton->Visible);
  EXPECT_FALSE(form_->TradeButton->Visible);
  EXPECT_EQ(form_->OwnGold->Text, "0");
  EXPECT_EQ(form_->OwnCount, 0);
  EXPECT_EQ(items::BagBusy(3), 0);
  Offer(3);
  EXPECT_EQ(P().TradeOffer[1].ItemId, kStone) << "the bag takes offers again";
}

}  // namespace
}  // namespace trade

namespace trade {
namespace {

TEST_F(TradeTest, CutAndSurplusBodies) {
  // 25/1 cut to its sub byte reads id 0: no such player, nothing opens.
  Other(5, 4321);
  // Player 4321 is in the table, so the window stays shut because the id is lost, not because the
  // player is missing. The cut message still counts as handled.
  ASSERT_TRUE(Receive(testkit::CutBody(net::TradePlayer{.Sub = 1, .PlayerId = 4321}.Encode(), 2)));
  EXPECT_FALSE(form_->Visible);
  Open();
  // 25/3 with a surplus shorter than a record: the whole records only.
  net::TradeItems offer{5, {{.ItemId = kStone, .A = 1}}};
  ASSERT_TRUE(Receive(testkit::OversizeBody(offer.Encode(), 25)));
  EXPECT_EQ(P().TradePeerOffer[1].ItemId, kStone);
  EXPECT_EQ(P().TradePeerOffer[2].ItemId, 0);
  // 25/2 cut to its sub byte: the code byte faults, the window stays.
  EXPECT_FALSE(Receive(testkit::CutBody(net::TradeState{.Sub = 2, .Code = 4}.Encode(), 2)));
  // Code 4 in full would close the window as a finished trade. Unlike the missing id above, a
  // missing code is not read as 0 but makes Receive fail.
  EXPECT_TRUE(form_->Visible);
}

}  // namespace
}  // namespace trade
