// The partner and utensil trades in the running program over the loopback
// demo server: the business menu's buttons, a click on the second player,
// his offer shown, the own offer laid down and agreed, bodies byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "program_trade_fixture.h"
#include "testkit/bytes.h"
#include "testkit/demo_partner_trade.h"
#include "testkit/mkdata/sample_tables.h"
#include "trade/trade_fnpc_menu.h"
#include "trade/trade_utensil_form.h"

namespace {

using testkit::Bytes;

class ProgramPartnerTrade : public app_tests::ProgramTradeFixture {
};

TEST_F(ProgramPartnerTrade, APartnerOfferComesAndMoneyGoesAgainstIt) {
  Enter({.PartnerStalls = true});
  ASSERT_FALSE(HasFatalFailure());
  Click(*OpenMenu().TradePartnerButton);
  ClickSecondPlayer();
  ASSERT_FALSE(HasFatalFailure());
  const std::string ask = net::BodyWriter(net::MsgTrade, 10).U32(testkit::kDemoSecondPlayerId).Take();
  ASSERT_TRUE(RunUntil([&] { return Sent(ask); }, 100)) << server_->TranscriptHex();
  trade::TNB_TradeFNpcMenu* form = trade::TradeFNpcMenu();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(RunUntil([&] { return form->Visible && form->OfferReceived == 1; })) << server_->TranscriptHex();
  EXPECT_EQ(form->PeerFigure->Id, mkdata::kDemoMonsterId);
  EXPECT_EQ(form->Peer.Gold->Text, std::to_string(testkit::kDemoPartnerTradeGold));
  EXPECT_EQ(form->Popup->Lines.size(), 14u);
  form->Own.Gold->SetText("30");
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("partner_trade_offers", *form), "");
  Click(*form->OkButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({25, 11, 30, 0, 0, 0, 0})); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return form->TradeButton->Visible != 0; }, 100));
  Click(*form->TradeButton);
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({25, 12, 1})); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return !form->Visible; }, 100)) << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("雙方交易完成"));
}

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
  ASSERT_TRUE(RunUntil([&] { return !form->Visible; }, 100)) << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("對方取消交易"));
}

}  // namespace
