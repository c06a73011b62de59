// The partner and utensil trades in the running program over the loopback
// demo server: the business menu's buttons, a click on the second player,
// his offer shown, the own offer laid down and agreed, bodies byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "demo/demo_partner_trade.h"
#include "items/item_objects.h"
#include "items/items.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "player/base_player.h"
#include "program_trade_fixture.h"
#include "testkit/bytes.h"
#include "trade/buy_pet_stall_form.h"
#include "trade/buy_utensil_form.h"
#include "trade/partner_info_popup.h"
#include "trade/pet_stall_form.h"
#include "trade/sale_menu.h"
#include "trade/trade_fnpc_menu.h"
#include "trade/trade_utensil_form.h"
#include "trade/utensil_stall_form.h"

namespace {

using testkit::Bytes;

// Each test calls Enter with the demo server script it needs, works the real windows with clicks,
// then waits on two things in turn: the exact body sent and the state the server's answer leaves
// in the player. A fatal assertion inside a helper leaves only that helper, so the tests look at
// HasFatalFailure after calling one that may fail.
class ProgramPartnerTrade : public app_tests::ProgramTradeFixture {
 protected:
  // The sale button's lower half: its upper half lies under the browsed
  // partner's worn items, which take the press there.
  void ConfirmSell(trade::TVX_PetStallForm& stall) {
    // The position is read at each call, so the click follows the window; 44 across and 20 down
    // are counted from the button's top left corner.
    const TPoint at = stall.ConfirmButton->GetScreenPos();
    ClickAt(at.X + 44, at.Y + 20);
  }
  // The own partner stall opened through the business menu with the second
  // partner at 500: the first is the fighting partner, which is refused.
  void OpenOwnPartnerStall() {
    // Leaves the stall open on the server and its setup window closed. The rest of a test makes
    // sense only if every step here held.
    Click(*OpenMenu().PartnerStallButton);
    trade::TVX_PetStallForm* stall = trade::PetStallForm();
    ASSERT_NE(stall, nullptr);
    ASSERT_TRUE(stall->Visible);
    ASSERT_EQ(stall->Panels[0].Figure.Id, mkdata::kDemoPartnerId);
    // The price is typed once and must outlast both the refusal and the step to the next partner:
    // the second sale goes through without typing it again, and 500 is what the request below
    // carries.
    stall->Panels[0].Price->SetText("500");
    ConfirmSell(*stall);
    EXPECT_TRUE(NoticeShown("出戰中的夥伴不能販售"));
    EXPECT_EQ(stall->SlotsUsed, 0);
    // Panel 0 shows the partner being browsed, so Next changes its figure, while the confirmed
    // partner is read from panel 1.
    Click(*stall->NextButton);
    ASSERT_EQ(stall->Panels[0].Figure.Id, mkdata::kDemoPartner2Id);
    ConfirmSell(*stall);
    ASSERT_EQ(stall->SlotsUsed, 1);
    Frames(2);
    EXPECT_EQ(WindowAgainstGolden("partner_stall_setup", *stall), "");
    // The row is taken from the offered panel before OK puts the window away; it goes into the
    // expected body and later finds the follower whose price is checked.
    const uint8_t row = static_cast<uint8_t>(stall->Panels[1].Figure.PartnerRow);
    Click(*stall->OkButton);
    const std::string name = base::Big5Text("個人商店");
    // The length byte counts Big5 bytes, not characters: the four characters of the name make 8.
    // The price closes the body as four bytes, low byte first: 0xF4 is 244, and 1 times 256 makes
    // it 500.
    const std::string open = net::BodyWriter(net::MsgItem, 60).U8(static_cast<uint8_t>(name.size())).Take() + name +
                             Bytes({1, row, 0xF4, 0x01, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return Sent(open); }, 100)) << server_->TranscriptHex();
    // Sending the request does not open the stall; the price on the follower shows that the
    // server's answer was taken in. The open flag is then checked without another wait, so it has
    // to be set by that time.
    ASSERT_TRUE(RunUntil([&] { return Me().PartnerFollower(row)->StallPrice == 500; })) << server_->TranscriptHex();
    EXPECT_TRUE(Me().PartnerStallOpen);
    EXPECT_FALSE(stall->Visible);
  }
};

// Whether one of the player's partner rows holds the second player's monster.
bool HoldsHisMonster(player::TBasePlayer& me) {
  // Partner rows count from 1 to 10, and a row without a follower gives null and is passed over.
  // The match is by Id alone, so the result tells of a purchase only when the player did not hold
  // this monster before.
  for (int32_t row = 1; row <= 10; ++row)
    if (const actors::TFollowNpc* p = me.PartnerFollower(row); p && p->Id == mkdata::kDemoMonsterId) return true;
  return false;
}

// The trade goes in two steps, and both must reach the server: OK lays down the own offer, then
// the trade button agrees to what both sides show.
TEST_F(ProgramPartnerTrade, APartnerOfferComesAndMoneyGoesAgainstIt) {
  Enter({.PartnerStalls = true});
  ASSERT_FALSE(HasFatalFailure());
  // Taken before anything is traded, as the sum at the end is counted from here: less the 30
  // given, plus the gold he offers.
  const int32_t gold = Me().Gold;
  Click(*OpenMenu().TradePartnerButton);
  // The menu button comes first and the click on the player second: the click names whom the trade
  // is asked of, and his id is what the request carries.
  ClickSecondPlayer();
  ASSERT_FALSE(HasFatalFailure());
  const std::string ask = net::BodyWriter(net::MsgTrade, 10).U32(testkit::kDemoSecondPlayerId).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(ask); }, 100)) << server_->TranscriptHex();
  trade::TNB_TradeFNpcMenu* form = trade::TradeFNpcMenu();
  ASSERT_NE(form, nullptr);
  // The window showing is not enough; the checks on his side below need his offer to have come in
  // as well.
  ASSERT_TRUE(RunUntil([&] { return form->Visible && form->OfferReceived == 1; })) << server_->TranscriptHex();
  EXPECT_EQ(form->PeerFigure->Id, mkdata::kDemoMonsterId);
  EXPECT_EQ(form->Peer.Gold->Text, std::to_string(testkit::kDemoPartnerTradeGold));
  EXPECT_EQ(form->Popup->Lines.size(), 14u);
  form->Own.Gold->SetText("30");
  // Frames are run so that the gold just typed is drawn before the window is compared with its
  // stored picture.
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("partner_trade_offers", *form), "");
  // His partner's pop-up comes with the pointer on the drawn figure only.
  trade::TNB_PopFNpcInfoForm& popup = *form->Popup;
  // The pop-up is first put far off the screen, so a place other than -1000 after the move can
  // come only from this move. Without that step a pop-up left by an earlier point would count as a
  // hit.
  const auto pointAt = [&](int32_t x, int32_t y) {
    popup.X = -1000;
    platform::InputEvent move;
    move.X = x, move.Y = y;
    Push(move, {platform::InputKind::MouseMove});
    Frames(1);
    return popup.X != -1000;
  };
  const TPoint at = form->GetScreenPos();
  EXPECT_FALSE(pointAt(at.X + 104, at.Y + 151)) << "beside the figure";
  bool onFigure = false;
  // Searches upwards from the figure's foot at 133, 240 until one point hits, as the test does not
  // know which pixels are drawn. The first points tried are 113, 240 and 117, 240; at most 31 rows
  // of 11 points are tried.
  for (int32_t dy = 0; dy <= 90 && !onFigure; dy += 3)
    for (int32_t dx = -20; dx <= 20 && !onFigure; dx += 4) onFigure = pointAt(at.X + 133 + dx, at.Y + 240 - dy);
  EXPECT_TRUE(onFigure);
  Click(*form->OkButton);
  // The 30 typed above comes right after the two message numbers, low byte first.
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({25, 11, 30, 0, 0, 0, 0})); }, 100)) << server_->TranscriptHex();
  // The button is hidden until the own offer has been laid down, so it is waited for before it is
  // pressed.
  ASSERT_TRUE(RunUntil([&] { return form->TradeButton->Visible != 0; }, 100));
  Click(*form->TradeButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({25, 12, 1})); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return !form->Visible; }, 100)) << server_->TranscriptHex();
  // The gold's own notices follow it.
  const std::vector<std::string> notices = Notices();
  EXPECT_NE(std::find(notices.begin(), notices.end(), base::Big5Text("雙方交易完成")), notices.end());
  // The server carries it out: his partner joins, the gold moves both ways.
  ASSERT_TRUE(RunUntil([&] { return HoldsHisMonster(Me()); })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return Me().Gold == gold - 30 + testkit::kDemoPartnerTradeGold; }))
      << server_->TranscriptHex();
}

// Follows the same two steps as the partner trade under other numbers: 41 lays down the offer and
// 42 agrees.
TEST_F(ProgramPartnerTrade, AUtensilTradeAgreedBringsHisLoomAndGold) {
  Enter({.PartnerStalls = true});
  ASSERT_FALSE(HasFatalFailure());
  const int32_t gold = Me().Gold;
  Click(*OpenMenu().TradeUtensilButton);
  ClickSecondPlayer();
  ASSERT_FALSE(HasFatalFailure());
  trade::TWy_TradeUtensilForm* form = trade::TradeUtensilForm();
  ASSERT_NE(form, nullptr);
  // An item number of 0 means an empty picture, so the wait ends once his first utensil is shown.
  ASSERT_TRUE(RunUntil([&] { return form->Visible && form->PeerImages[1]->ItemId != 0; })) << server_->TranscriptHex();
  form->OwnGold->SetText("20");
  Click(*form->OkButton);
  // Only gold is laid down, so the body ends after its four bytes.
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({25, 41, 20, 0, 0, 0})); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return form->TradeButton->Visible != 0; }, 100));
  Click(*form->TradeButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({25, 42, 1})); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return Me().Gold == gold - 20 + testkit::kDemoUtensilTradeGold; }))
      << server_->TranscriptHex();
  // The whole bag is searched, since the test does not fix the slot the loom lands in.
  EXPECT_TRUE(std::any_of(Me().Bag.begin(), Me().Bag.end(),
                          [](const actors::TThing& t) { return t.ItemId == mkdata::kDemoLoomId; }));
}

// Closing uses the same number 42 as agreeing; the last byte tells them apart, 1 for agreeing and
// 2 for calling it off.
TEST_F(ProgramPartnerTrade, AUtensilOfferComesAndTheCloseWaitsForTheServer) {
  Enter({.PartnerStalls = true});
  ASSERT_FALSE(HasFatalFailure());
  Click(*OpenMenu().TradeUtensilButton);
  ClickSecondPlayer();
  ASSERT_FALSE(HasFatalFailure());
  const std::string ask = net::BodyWriter(net::MsgTrade, 40).U32(testkit::kDemoSecondPlayerId).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(ask); }, 100)) << server_->TranscriptHex();
  trade::TWy_TradeUtensilForm* form = trade::TradeUtensilForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(RunUntil([&] { return form->Visible && form->PeerImages[1]->ItemId != 0; })) << server_->TranscriptHex();
  EXPECT_EQ(form->PeerImages[1]->ItemId, mkdata::kDemoLoomId);
  EXPECT_EQ(form->PeerImages[1]->W, 66);
  EXPECT_EQ(form->PeerGold->Text, std::to_string(testkit::kDemoUtensilTradeGold));
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("utensil_trade_offer", *form), "");
  Click(*form->CloseButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({25, 42, 2})); }, 100)) << server_->TranscriptHex();
  // The wait allows the window to stay up after the request has gone out, until the cancelling is
  // answered.
  ASSERT_TRUE(RunUntil([&] { return !form->Visible; }, 100)) << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("對方取消交易"));
}

TEST_F(ProgramPartnerTrade, TheOwnPartnerStallOpensAndItsNeighboursPartnerIsBought) {
  Enter({.PartnerStalls = true});
  ASSERT_FALSE(HasFatalFailure());
  OpenOwnPartnerStall();
  ASSERT_FALSE(HasFatalFailure());
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  const uint32_t keeper = testkit::kDemoSecondPlayerId;
  // Signs are kept by the player's id. The neighbour's comes from the server, so it must be there
  // before the next line uses the pointer.
  ASSERT_TRUE(RunUntil([&] { return objects->Signs().Find(int32_t(keeper)) != nullptr; })) << server_->TranscriptHex();
  objects->Signs().Find(int32_t(keeper))->DblClick();
  ASSERT_TRUE(RunUntil([&] { return Sent(net::BodyWriter(net::MsgItem, 62).U32(keeper).Take()); }, 100))
      << server_->TranscriptHex();
  trade::TVX_BuyPetSallForm* window = trade::BuyPetStallForm();
  ASSERT_NE(window, nullptr);
  // The count is waited for along with the window, as the column read below is filled only with
  // the list.
  ASSERT_TRUE(RunUntil([&] { return window->Visible && window->Count == 1; })) << server_->TranscriptHex();
  EXPECT_EQ(window->X, 294);
  EXPECT_EQ(window->W, 211);
  EXPECT_EQ(window->Columns[1].Figure.Id, mkdata::kDemoMonsterId);
  // A press inside the column picks its partner; no press on the figure itself is needed, unlike
  // the pop-up tested below.
  ClickAt(window->X + 100, window->Y + 150);
  EXPECT_EQ(window->Columns[1].Figure.Marked, 1);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("partner_stall_purchase_1", *window), "");
  // The partner's pop-up comes with the pointer on his figure, not anywhere
  // in his column.
  trade::TNB_PopFNpcInfoForm& popup = *window->Columns[1].Popup;
  // Puts the pop-up out of sight before every move, for the same reason as in the partner trade.
  const auto pointAt = [&](int32_t x, int32_t y) {
    popup.X = -1000;
    platform::InputEvent move;
    move.X = x, move.Y = y;
    Push(move, {platform::InputKind::MouseMove});
    Frames(1);
    return popup.X != -1000;
  };
  EXPECT_FALSE(pointAt(window->X + 25, window->Y + 60)) << "the column's corner";
  bool onFigure = false;
  // The search starts at this window's foot point, 107, 194, and stops at the first hit, which
  // leaves the pointer resting on the figure for the check after it.
  for (int32_t dy = 0; dy <= 90 && !onFigure; dy += 3)
    for (int32_t dx = -20; dx <= 20 && !onFigure; dx += 4)
      onFigure = pointAt(window->X + 107 + dx, window->Y + 194 - dy);
  EXPECT_TRUE(onFigure);
  EXPECT_TRUE(window->Columns[1].Figure.UnderPointer);
  const int32_t gold = Me().Gold;
  Click(*window->OkButton);
  const std::string buy = net::BodyWriter(net::MsgItem, 63).U32(keeper).U8(testkit::kDemoStallPartnerByte).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(buy); }, 100)) << server_->TranscriptHex();
  // Checked with no further wait: the window has to be gone once the request is out, whatever the
  // server answers.
  EXPECT_FALSE(window->Visible);
  ASSERT_TRUE(RunUntil([&] { return HoldsHisMonster(Me()); })) << server_->TranscriptHex();
  EXPECT_EQ(Me().Gold, gold - testkit::kDemoStallPartnerPrice);
}

TEST_F(ProgramPartnerTrade, TheOwnUtensilStallOpensAndItsNeighboursUtensilIsBought) {
  Enter({.PartnerStalls = true});
  ASSERT_FALSE(HasFatalFailure());
  Click(*OpenMenu().UtensilStallButton);
  trade::TVX_UtensilStallForm* stall = trade::UtensilStallForm();
  ASSERT_NE(stall, nullptr);
  ASSERT_TRUE(stall->Visible);
  ASSERT_EQ(stall->Selection, testkit::kDemoArmourSlot) << "the first carried item larger than one cell";
  // The pointer resting on an item picture: whether its hint box's frame
  // stands above it.
  const auto hintFramed = [&](const widgets::TQo_GrBasic& picture) {
    platform::InputEvent move;
    const TPoint centre = Centre(picture);
    move.X = centre.X, move.Y = centre.Y;
    Push(move, {platform::InputKind::MouseMove});
    Frames(2);
    const TPoint at = picture.GetScreenPos();
    const auto& screen = backend_.Headless();
    return screen.Frame()[static_cast<size_t>(at.Y - 26) * screen.Width() + static_cast<size_t>(at.X - 1)] == 0x001F;
  };
  // The hint text must exist, or the missing box checked next would prove nothing.
  ASSERT_FALSE(stall->SelectImage->Hint.empty());
  EXPECT_FALSE(hintFramed(*stall->SelectImage)) << "the selected utensil shows no hint";
  stall->SalePrice->SetText("300");
  Click(*stall->ConfirmButton);
  // An offered slot holds the number of the bag slot it was filled from; the item itself is still
  // looked up in the bag.
  ASSERT_EQ(stall->SlotBag[1], testkit::kDemoArmourSlot);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("utensil_stall_setup", *stall), "");
  EXPECT_TRUE(hintFramed(*stall->Slots[1])) << "an offered utensil shows its hint";
  Click(*stall->OkButton);
  const std::string name = base::Big5Text("個人商店");
  // Built like the partner stall's request, with the bag slot in place of the partner row; 0x2C is
  // 44, and 1 times 256 makes the price 300.
  const std::string open = net::BodyWriter(net::MsgItem, 65).U8(static_cast<uint8_t>(name.size())).Take() + name +
                           Bytes({1, testkit::kDemoArmourSlot, 0x2C, 0x01, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return Sent(open); }, 100)) << testing::PrintToString(Notices());
  ASSERT_TRUE(RunUntil([&] { return Me().UtensilStallOpen; })) << server_->TranscriptHex();
  EXPECT_FALSE(stall->Visible);

  // The own sign shows the open stall again.
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  ASSERT_NE(objects->Signs().Find(Me().Id), nullptr);
  objects->Signs().Find(Me().Id)->DblClick();
  ASSERT_TRUE(stall->Visible);
  Click(*stall->CloseButton);
  EXPECT_EQ(stall->SlotBag[1], testkit::kDemoArmourSlot) << "closing an open stall keeps it";

  const uint32_t keeper = testkit::kDemoSecondPlayerId;
  // The neighbour is looked up afresh on each pass, and the cast gives null for a null pointer or
  // another type, so the wait simply goes on until he is known and his stall is open.
  ASSERT_TRUE(RunUntil([&] {
    actors::THumManage& people = *actors::HumManage();
    const auto* him = dynamic_cast<player::TBasePlayer*>(people.Player(people.FindPlayerSlot(int32_t(keeper))));
    return him && him->UtensilStallOpen;
  })) << server_->TranscriptHex();
  objects->Signs().Find(int32_t(keeper))->DblClick();
  ASSERT_TRUE(RunUntil([&] { return Sent(net::BodyWriter(net::MsgItem, 67).U32(keeper).Take()); }, 100))
      << server_->TranscriptHex();
  trade::TVX_BuyUtensilForm* window = trade::BuyUtensilForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && window->Slots[3]->ItemId != 0; })) << server_->TranscriptHex();
  EXPECT_EQ(window->W, 572);
  EXPECT_EQ(window->Slots[2]->ItemId, mkdata::kDemoWagonId);
  Click(*window->Slots[3]);
  EXPECT_EQ(window->Slots[3]->Marked, 1);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("utensil_stall_purchase_3", *window), "");
  const int32_t gold = Me().Gold;
  Click(*window->OkButton);
  // The closing 2 is the number of pieces, which is why the gold below falls by twice the price.
  ASSERT_TRUE(RunUntil([&] { return Sent(net::BodyWriter(net::MsgItem, 68).U32(keeper).U8(14).U8(2).Take()); }, 100))
      << server_->TranscriptHex();
  EXPECT_FALSE(window->Visible);
  // His two benches come into the bag for their price, and leave his stall.
  ASSERT_TRUE(RunUntil([&] { return Me().Gold == gold - 2 * testkit::kDemoStallUtensilPrices[2]; }))
      << server_->TranscriptHex();
  EXPECT_TRUE(std::any_of(Me().Bag.begin(), Me().Bag.end(),
                          [](const actors::TThing& t) { return t.ItemId == mkdata::kDemoBenchId; }));
  objects->Signs().Find(int32_t(keeper))->DblClick();
  // The wait looks at slot 2, whose wagon was not bought, because slot 3 is expected to be empty
  // now.
  ASSERT_TRUE(RunUntil([&] { return window->Visible && window->Slots[2]->ItemId != 0; })) << server_->TranscriptHex();
  EXPECT_EQ(window->Slots[3]->ItemId, 0);
  Click(*window->CloseButton);

  // Stopping the own stall waits for the server's closing.
  objects->Signs().Find(Me().Id)->DblClick();
  Click(*stall->StopButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({23, 66})); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return !Me().UtensilStallOpen; })) << server_->TranscriptHex();
  // Stopping empties the slot, where closing the window of an open stall left it filled.
  EXPECT_EQ(stall->SlotBag[1], 0);
}

TEST_F(ProgramPartnerTrade, TheWebSaleOpensAndItsSiteListComes) {
  Enter({.WebSale = true});
  ASSERT_FALSE(HasFatalFailure());
  trade::TNB_SaleMenu* sale = trade::SaleMenu();
  ASSERT_NE(sale, nullptr);
  // The window opens without a click here; the potion in its bag shows that the items have been
  // filled in too.
  ASSERT_TRUE(RunUntil([&] { return sale->Visible && sale->Bag[testkit::kDemoPotionSlot]->ItemId != 0; }))
      << server_->TranscriptHex();
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("sale_hand_over", *sale), "");
  // The demo role is below level 20: the site is refused to it.
  Click(*sale->ManageButton);
  EXPECT_TRUE(NoticeShown("未滿二十級,不可使用該功能"));
  // Nothing may have gone out: the refusal is the program's own and does not come from the server.
  EXPECT_EQ(SentCount(std::string{char(net::MsgItem), 42}), 0);
  // Raised only in the program, which is enough to get the same button past the level check.
  Me().Level = 20;
  Click(*sale->ManageButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(std::string{char(net::MsgItem), 42}); }, 100)) << server_->TranscriptHex();
  trade::TNB_SaleNetMenu* site = trade::SaleNetMenu();
  ASSERT_NE(site, nullptr);
  ASSERT_TRUE(RunUntil([&] { return site->Visible && Me().WebSaleState == 0; })) << server_->TranscriptHex();
  EXPECT_EQ(site->SiteAmount, testkit::kDemoSiteAmount);
  EXPECT_EQ(site->TickStates[1], trade::TNB_SaleNetMenu::kForSale);
  Click(*site->Ticks[2]);
  Click(*site->GetButton);
  // The last byte is the number of the tick that was set, 2.
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({23, 43, 0, 0, 0, 0, 2})); }, 100)) << server_->TranscriptHex();
}

// The site's state byte tells the player only that the site was not
// reached (1); neither value frees the box already sent, which waits for 65.
TEST_F(ProgramPartnerTrade, TheSitesStateTellsOnlyOfNoLinkAndKeepsTheRequestPending) {
  // The server sends at the test's word (asks it alone knows): the window,
  // then the site not reached; the box sent is answered by state 2 and a list.
  const std::string openAsk{char(0xFE), 0}, noLinkAsk{char(0xFE), 1};
  // The answers must be in the script before Enter, which takes the script over. Each matches one
  // exact body, so the two made-up requests set off only their own answer.
  testkit::LoopbackScript script = testkit::DemoServerScript();
  script.Answer(testkit::BodyPattern::Exact(openAsk), {net::BodyWriter(net::MsgItem, 64).Take()});
  // The order of the two answers matters: the state comes before the list, so once the list has
  // opened the site window the state has surely been handled.
  script.Answer(testkit::BodyPattern::Exact(std::string{char(net::MsgItem), 44}),
                {net::BodyWriter(net::MsgItem, 67).U8(2).Take(), testkit::DemoSaleList().Encode()});
  script.Answer(testkit::BodyPattern::Exact(noLinkAsk), {net::BodyWriter(net::MsgItem, 67).U8(1).Take()});
  Enter(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  // Puts the request straight into the connection's queue, as no button sends it.
  form_->Connection().NB_AddSedQueue(openAsk);
  trade::TNB_SaleMenu* sale = trade::SaleMenu();
  ASSERT_NE(sale, nullptr);
  ASSERT_TRUE(RunUntil([&] { return sale->Visible; })) << server_->TranscriptHex();
  // Also needed for the last check: below level 20 the manage button would be refused for the
  // level, and the count of 0 would say nothing about the pending request.
  Me().Level = 20;
  Click(*sale->SendButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(std::string{char(net::MsgItem), 44}); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(Me().WebSaleState, 1);

  // State 2 came before the list: nothing told, still pending.
  trade::TNB_SaleNetMenu* site = trade::SaleNetMenu();
  ASSERT_NE(site, nullptr);
  ASSERT_TRUE(RunUntil([&] { return site->Visible; })) << server_->TranscriptHex();
  const std::vector<std::string> told = Notices();
  // The notice is looked for only after the site window is up; an earlier look could miss one
  // still to come.
  EXPECT_EQ(std::count(told.begin(), told.end(), base::Big5Text("無法和網站取得連繫")), 0);
  EXPECT_EQ(Me().WebSaleState, 1);

  form_->Connection().NB_AddSedQueue(noLinkAsk);
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("無法和網站取得連繫"); })) << server_->TranscriptHex();
  const std::vector<std::string> after = Notices();
  // Exactly one notice may come, which also shows that state 2 added none in the meantime.
  EXPECT_EQ(std::count(after.begin(), after.end(), base::Big5Text("無法和網站取得連繫")), 1);
  EXPECT_EQ(Me().WebSaleState, 1);
  AwaitNoticeClosed();
  Click(*sale->ManageButton);
  // That something is not sent cannot be waited for, so some frames are run to give a wrongly made
  // request time to go out.
  Frames(10);
  EXPECT_EQ(SentCount(std::string{char(net::MsgItem), 42}), 0);
}

}  // namespace
