// Trade and the own item stall in the running program over the loopback demo
// server: Ctrl+G's business menu, the trade request on the second player, his
// offer, the own item and gold laid down and agreed, and the own stall set
// up with its sign standing over the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "demo/demo_trade.h"
#include "demo/login_scripts.h"
#include "events/event_entry.h"
#include "hud/info_boxes/pop_info_form.h"
#include "items/bag/bag_busy.h"
#include "items/item_objects.h"
#include "items/items.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "platform/devices/input.h"
#include "player/base_player.h"
#include "program_trade_fixture.h"
#include "shops/business/money_menu.h"
#include "shops/shop_context.h"
#include "testkit/bytes.h"
#include "trade/item_stall_form.h"
#include "trade/stall_buy_form.h"
#include "trade/trade_item_form.h"
#include "widgets/pointer/pointer.h"

namespace {

using testkit::Bytes;

class ProgramTrade : public app_tests::ProgramTradeFixture {
 protected:
  // The own item stall's set-up, opened through the business menu, with the
  // potion chosen into its first goods slot.
  void ChooseThePotionForTheStall() {
    Click(*OpenMenu().ItemStallButton);
    trade::TWy_ItemStallForm* stall = trade::ItemStallForm();
    ASSERT_NE(stall, nullptr);
    ASSERT_TRUE(stall->Visible);
    Click(stall->Slot(testkit::kDemoPotionSlot));
    ASSERT_EQ(stall->Goods[1]->Number, testkit::kDemoPotionSlot);
  }
  // The own item stall opened through the business menu with the potion at 40
  // under sign 4; the second player's stall opens beside it.
  void OpenOwnStall() {
    ChooseThePotionForTheStall();
    ASSERT_FALSE(HasFatalFailure());
    trade::TWy_ItemStallForm* stall = trade::ItemStallForm();
    stall->Prices[1]->SetText("40");
    for (int i = 0; i < 3; ++i) Click(*stall->SignRight);
    ASSERT_EQ(stall->Sign, 4);
    Frames(2);
    EXPECT_EQ(WindowAgainstGolden("item_stall_sign_4", *stall), "");
    Click(*stall->OkButton);
    const std::string name = stall->ShopName->Text;
    net::BodyWriter open(net::MsgItem, 30);
    open.U8(static_cast<uint8_t>(name.size()));
    std::string body = open.Take() + name + Bytes({4, testkit::kDemoPotionSlot, 40, 0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return Sent(body); }, 100)) << server_->TranscriptHex();
    ASSERT_TRUE(RunUntil([&] { return Me().ItemStallOpen; })) << server_->TranscriptHex();
    EXPECT_FALSE(stall->Visible);
  }
  // The trade asked of the second player through the business menu, until
  // his offer stands in the window.
  trade::TWy_TradeItemForm* OpenTrade() {
    shops::TNB_MoneyMenu& menu = OpenMenu();
    Click(*menu.TradeItemButton);
    EXPECT_FALSE(menu.Visible);
    EXPECT_EQ(widgets::MouseInfo()->PrimaryKind, 2) << "the pick pointer";
    ClickSecondPlayer();
    if (HasFatalFailure()) return nullptr;
    const std::string ask = net::BodyWriter(net::MsgTrade, 1).U32(testkit::kDemoSecondPlayerId).Take();
    EXPECT_TRUE(RunUntil([&] { return Sent(ask); }, 100)) << server_->TranscriptHex();
    trade::TWy_TradeItemForm* form = trade::TradeItemForm();
    EXPECT_NE(form, nullptr);
    if (!form || !RunUntil([&] { return form->Visible && form->OfferReceived == 1; })) return nullptr;
    return form;
  }
};

TEST_F(ProgramTrade, AnItemAndGoldGoOverAndBothAgree) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  Enter(testkit::DemoServerScript({}, role));
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  auto& second = dynamic_cast<player::TBasePlayer&>(
      *persons.Player(persons.FindPlayerSlot(int32_t(testkit::kDemoSecondPlayerId))));
  // The demo's levels pass the business menu's and the request's level 10,
  // and the second player keeps no stall until the player opens his own.
  EXPECT_FALSE(second.ItemStallOpen);
  trade::TWy_TradeItemForm* form = OpenTrade();
  ASSERT_NE(form, nullptr) << server_->TranscriptHex();
  const int32_t gold = Me().Gold;
  ASSERT_EQ(shops::CarriedCount(mkdata::kDemoPotionId), testkit::kDemoPotionCount);
  EXPECT_EQ(Me().TradePeerOffer[1].ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(Me().TradePeerOffer[2].ItemId, mkdata::kDemoHerbId);
  EXPECT_EQ(form->PeerGold->Text, std::to_string(testkit::kDemoTradeGold));

  Click(form->Slot(testkit::kDemoPotionSlot));
  EXPECT_EQ(Me().TradeOffer[1].ItemId, mkdata::kDemoPotionId);
  form->OwnGold->SetText("500");
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("trade_both_offers", *form), "");
  Click(*form->OkButton);
  EXPECT_EQ(form->Locked, 1);
  const std::string offer = Bytes({25, 2, 0xF4, 1, 0, 0, testkit::kDemoPotionSlot});
  ASSERT_TRUE(RunUntil([&] { return Sent(offer); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return form->TradeButton->Visible != 0; }, 100));
  Click(*form->TradeButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({25, 3, 1})); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("雙方交易完成"); })) << server_->TranscriptHex();
  auto* box = dynamic_cast<widgets::TWy_TalkMsgFormPlus_1*>(form_->Windows().NoticeBox());
  ASSERT_NE(box, nullptr);
  const std::string done = base::Big5Text("雙方交易完成");
  const auto line = std::find_if(box->NoticeLines.begin(), box->NoticeLines.begin() + box->NoticeCount,
                                 [&](const widgets::TNoticeLine& l) { return l.NoticeText == done; });
  ASSERT_NE(line, box->NoticeLines.begin() + box->NoticeCount);
  EXPECT_EQ(line->LifeTime, 3000);
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(Me().TradeOffer[1].ItemId, 0);
  // The server carries it out: the offered stack and gold leave, the second
  // player's three potions, his herb and his gold arrive.
  ASSERT_TRUE(RunUntil([&] { return shops::CarriedCount(mkdata::kDemoHerbId) == 1; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(shops::CarriedCount(mkdata::kDemoPotionId), 3);
  EXPECT_EQ(Me().Gold, gold - 500 + testkit::kDemoTradeGold);
  // The server keeps what it carried out: the purse and the potions the role
  // may still use are the player's.
  EXPECT_EQ(role->Gold, Me().Gold);
  EXPECT_EQ(role->Bag.CountOf(mkdata::kDemoPotionId), 3u);
  Frames(30);

  // A second trade of the potion cell takes the three that came into it.
  ASSERT_EQ(Me().Bag[testkit::kDemoPotionSlot].Count, 3);
  form = OpenTrade();
  ASSERT_NE(form, nullptr) << server_->TranscriptHex();
  Click(form->Slot(testkit::kDemoPotionSlot));
  Click(*form->OkButton);
  ASSERT_TRUE(RunUntil([&] { return form->TradeButton->Visible != 0; }, 100));
  Click(*form->TradeButton);
  ASSERT_TRUE(RunUntil([&] { return SentCount(Bytes({25, 3, 1})) == 2; }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return shops::CarriedCount(mkdata::kDemoHerbId) == 2; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(shops::CarriedCount(mkdata::kDemoPotionId), 3) << "his three for the player's three";
  EXPECT_EQ(role->Bag.CountOf(mkdata::kDemoPotionId), 3u);
}

// A bag item dragged across the trade window with the button held: the
// press was the window's, so the role stays where it stands.
TEST_F(ProgramTrade, DraggingAnItemInTheWindowWalksNobody) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  trade::TWy_TradeItemForm* form = OpenTrade();
  ASSERT_NE(form, nullptr) << server_->TranscriptHex();
  const TPoint from = Centre(form->Slot(testkit::kDemoPotionSlot)), to = Centre(*form->OwnImages[1]);
  const TPoint stood{Me().MapX, Me().MapY};
  const size_t before = server_->Frames().size();
  platform::InputEvent pointer;
  pointer.X = from.X, pointer.Y = from.Y;
  Push(pointer, {platform::InputKind::MouseMove, platform::InputKind::MouseDown});
  // A second and more under the held button, on the way to the offer.
  pointer.Shift = platform::kLeftDown;
  for (int step = 1; step <= 40; ++step) {
    pointer.X = from.X + (to.X - from.X) * step / 40, pointer.Y = from.Y + (to.Y - from.Y) * step / 40;
    Push(pointer, {platform::InputKind::MouseMove});
  }
  pointer.Shift = 0;
  Push(pointer, {platform::InputKind::MouseUp});
  Frames(30);
  for (const std::string& body : SentSince(before)) EXPECT_NE(uint8_t(body[0]), net::MsgMove) << "a walk was sent";
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), stood);
  EXPECT_TRUE(form->Visible);
}

// Esc is the player leaving the trade, as its close buttons are: the trade
// is cancelled and the offered stack is free again at once, not left locked
// behind a hidden window until some later trade.
TEST_F(ProgramTrade, EscCancelsTheTradeAndFreesTheOfferedStack) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  trade::TWy_TradeItemForm* form = OpenTrade();
  ASSERT_NE(form, nullptr) << server_->TranscriptHex();
  Click(form->Slot(testkit::kDemoPotionSlot));
  ASSERT_EQ(Me().TradeOffer[1].ItemId, mkdata::kDemoPotionId);
  const size_t before = server_->Frames().size();
  Key(platform::VK_ESCAPE);
  Frames(10);
  EXPECT_FALSE(form->Visible);
  const std::vector<std::string> sent = SentSince(before);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), Bytes({25, 3, 2})), 1) << server_->TranscriptHex();
  EXPECT_EQ(Me().TradeOffer[1].ItemId, 0);
  EXPECT_EQ(items::BagBusy(testkit::kDemoPotionSlot), 0);
}

// Esc on the stall set-up before it opens frees the chosen stack as its
// close buttons do; a bare hide left it marked for a stall the next set-up
// no longer shows, refused by every window as "chosen for a stall".
TEST_F(ProgramTrade, EscOnTheStallSetUpFreesTheChosenStack) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  ChooseThePotionForTheStall();
  ASSERT_FALSE(HasFatalFailure());
  trade::TWy_ItemStallForm* stall = trade::ItemStallForm();
  Key(platform::VK_ESCAPE);
  Frames(2);
  EXPECT_FALSE(stall->Visible);
  EXPECT_EQ(items::BagBusy(testkit::kDemoPotionSlot), 0);
  Click(*OpenMenu().ItemStallButton);
  ASSERT_TRUE(stall->Visible);
  Click(stall->Slot(testkit::kDemoPotionSlot));
  EXPECT_EQ(stall->Goods[1]->Number, testkit::kDemoPotionSlot) << "chosen again";
}

TEST_F(ProgramTrade, TheOwnStallOpensWithItsSignOverThePlayer) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  OpenOwnStall();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Me().StallSignKind, 4);
  EXPECT_EQ(Me().Bag[testkit::kDemoPotionSlot].StallPrice, 40);
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  EXPECT_NE(objects->Signs().Find(Me().Id), nullptr);
  ASSERT_TRUE(RunUntil([&] { return objects->Signs().Find(int32_t(testkit::kDemoSecondPlayerId)) != nullptr; }))
      << server_->TranscriptHex();
  // The board chosen with the arrows stands over each keeper, the second
  // player's under the sign his stall names.
  const trade::TWy_ItemStallForm* setUp = trade::ItemStallForm();
  EXPECT_NE(setUp->SignPicture(4), -1);
  EXPECT_EQ(Me().StallSignPic, setUp->SignPicture(4));
  actors::THumManage& persons = *actors::HumManage();
  const auto* seller = dynamic_cast<const player::TBasePlayer*>(
      persons.Player(persons.FindPlayerSlot(int32_t(testkit::kDemoSecondPlayerId))));
  ASSERT_NE(seller, nullptr);
  EXPECT_NE(seller->StallSignPic, -1);
  EXPECT_EQ(seller->StallSignPic, setUp->SignPicture(seller->StallSignKind));
  Frames(2);
  EXPECT_EQ(AreaAgainstGolden("own_item_stall_board",
                              TRect{Me().ScreenX - 80, Me().ScreenY - 140, Me().ScreenX + 80, Me().ScreenY + 40}),
            "");
  // Stopping it takes both signs away.
  trade::TWy_ItemStallForm* stall = trade::ItemStallForm();
  Click(*OpenMenu().ItemStallButton);
  ASSERT_TRUE(stall->Visible);
  Click(*stall->StopButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({23, 31})); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return objects->Signs().Count() == 0; })) << server_->TranscriptHex();
  EXPECT_FALSE(Me().ItemStallOpen);
}

}  // namespace

namespace {

// The second player's sign double-clicked lists his two goods; two potions
// picked go out as the exact purchase body.
TEST_F(ProgramTrade, TwoPotionsBoughtFromTheSecondPlayersStall) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  OpenOwnStall();
  ASSERT_FALSE(HasFatalFailure());
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  const uint32_t keeper = testkit::kDemoSecondPlayerId;
  ASSERT_TRUE(RunUntil([&] { return objects->Signs().Find(int32_t(keeper)) != nullptr; })) << server_->TranscriptHex();
  objects->Signs().Find(int32_t(keeper))->DblClick();
  trade::TWy_BuyItemStallForm* window = trade::BuyItemStallForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && window->RowCount == 5; })) << server_->TranscriptHex();
  EXPECT_EQ(window->Rows[0].ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(window->Rows[0].Count, 5);
  EXPECT_EQ(window->Rows[1].Price, 15u);
  // The rows' names and descriptions: refine, enhancement and inlay; uses; time left.
  const auto texts = [&](size_t row) {
    const widgets::TImgListRow& r = window->GoodsList->Rows.at(row);
    return r.TextCells[1].Text + "|" + r.TextCells[2].Text;
  };
  EXPECT_EQ(texts(2), base::Big5Text("精鋼劍+3+強8|ATK:+20+3+9, DEF:+10+3+9 限等10 狀況:完好 鑲入:魔晶石"));
  EXPECT_EQ(texts(3), base::Big5Text("藥壺|(次數: 2次) 可用三次"));
  EXPECT_EQ(texts(4), base::Big5Text("時裝帽|(時效:18小時)"));
  ASSERT_TRUE(window->MoveToSelection(0, 2));
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("stall_purchase_rows", *window), "");
  // The pointer on a chosen potion's slot describes it in the item box.
  hud::TQo_PopInfoForm* box = hud::PopInfoForm();
  ASSERT_NE(box, nullptr);
  const auto moveTo = [&](TPoint at) {
    platform::InputEvent move;
    move.X = at.X, move.Y = at.Y;
    Push(move, {platform::InputKind::MouseMove});
    Frames(2);
  };
  ASSERT_TRUE(window->Selection[1]->Visible);
  moveTo(Centre(*window->Selection[1]));
  ASSERT_TRUE(box->Visible);
  ASSERT_FALSE(box->Lines.empty());
  EXPECT_EQ(box->Lines[0], base::Big5Text("[ 紅藥水 ]"));
  moveTo({10, 590});
  EXPECT_FALSE(box->Visible);
  const int32_t carried = shops::CarriedCount(mkdata::kDemoPotionId), gold = Me().Gold;
  Click(*window->OkButton);
  const std::string body =
      net::BodyWriter(net::MsgItem, 33).U32(keeper).U8(3).U8(2).U16(mkdata::kDemoPotionId).U32(0).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(body); }, 100)) << server_->TranscriptHex();
  EXPECT_FALSE(window->Visible);
  // The server carries it out: the potions come into the bag, their price
  // leaves the purse, and his stall lists the three left.
  ASSERT_TRUE(RunUntil([&] { return Me().Gold == gold - 2 * 40; })) << server_->TranscriptHex();
  EXPECT_EQ(shops::CarriedCount(mkdata::kDemoPotionId), carried + 2);
  objects->Signs().Find(int32_t(keeper))->DblClick();
  ASSERT_TRUE(RunUntil([&] { return window->Visible; })) << server_->TranscriptHex();
  EXPECT_EQ(window->Rows[0].ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(window->Rows[0].Count, 3);

  // The two stack onto the role's own potions, and once the stalls are shut
  // every potion of the stack is used as the role's own: each use is
  // answered until the stack is gone.
  Key(platform::VK_ESCAPE);
  Click(*OpenMenu().ItemStallButton);
  Click(*trade::ItemStallForm()->StopButton);
  ASSERT_TRUE(RunUntil([&] { return !Me().ItemStallOpen; })) << server_->TranscriptHex();
  const uint8_t stack = testkit::kDemoPotionCount + 2;
  ASSERT_EQ(Me().Bag[testkit::kDemoPotionSlot].Count, stack);
  // The world steps' notice would come over the role window.
  items::TQo_EquipForm2* role = OpenRoleWindowAfterTheWorldSteps();
  ASSERT_NE(role, nullptr);
  UseEveryPotion(*role, stack);
}

}  // namespace
