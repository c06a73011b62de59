// The partner trade: the request and the server's opening and verdict, the
// own partner chosen with the arrows, the refusals of the offer and the
// agreement, the other side filled from 25/12, and every way out.
#include "trade/trade_fnpc_menu.h"

#include <gtest/gtest.h>

#include "actors/persons/human.h"
#include "crafting/item_windows/forage_form.h"
#include "items/windows/express_form.h"
#include "net/messages/trade/trade_messages.h"
#include "peer_trade_fixture.h"
#include "testkit/bytes.h"
#include "testkit/heard_sounds.h"
#include "trade/partner_info_popup.h"
#include "trade/trade_manage.h"
#include "widgets/input_device.h"

namespace trade {
namespace {

using testkit::Bytes;

enum : uint16_t {
  kPartnerTradePupA = 5001,
  kPartnerTradePupB = 5002,
  kPartnerTradePupC = 5003,
  kPartnerTradeElder = 5010,
  kHireling = 5011,
  kKeepsake = 5012
};
// Apart from id and name the two collars differ in Flags alone, so when one is refused and the
// other passes, the flag is the cause.
enum : uint16_t { kCollar = 21101, kSealedCollar = 21102 };

// Sets up in a fixed order: tables, people, message handlers, window. A test then feeds server
// messages in with Receive and reads the results from Sent, the recorded notices and the window's
// own fields. manage_ is declared before form_ and so outlives it on teardown.
class PartnerTradeTest : public test::PeerTradeTest {
 public:
  PartnerTradeTest() {
    // The elder's Byte37, the hireling's Mercenary and the keepsake's NoSale are the bytes under
    // test. The pups leave them at 0, so a pup is refused only for the state a case sets on it.
    WritePartners({{.Id = kPartnerTradePupA, .NameUtf8 = "小狗"},
                   {.Id = kPartnerTradePupB, .NameUtf8 = "小貓"},
                   {.Id = kPartnerTradePupC, .NameUtf8 = "小鳥"},
                   {.Id = kPartnerTradeElder, .NameUtf8 = "長老", .Byte37 = 90},
                   {.Id = kHireling, .NameUtf8 = "傭兵", .Mercenary = 1},
                   {.Id = kKeepsake, .NameUtf8 = "信物", .NoSale = 1}});
    WriteItems({{.Id = kCollar, .NameUtf8 = "項圈", .Picture = 501, .Kind = 2},
                {.Id = kSealedCollar, .NameUtf8 = "封圈", .Picture = 501, .Kind = 2, .Flags = 0x02}});
    InstallPeople();
    RegisterPartnerTradeMessages(connect_, manage_);
    form_ = std::make_unique<TNB_TradeFNpcMenu>();
    // Gold and level sit where the tests need an edge: 500 can be offered and 5000 cannot, and
    // level 40 is one short of the 41 that passes against the elder.
    P().Gold = 1000;
    P().Level = 40;
  }
  // Returns the row the partner was put in, the number 25/11 carries as its last byte. PartnerKind
  // is set to 1 because a partner of kind 0 is refused as a task partner.
  uint8_t Partner(uint16_t npc) {
    const uint8_t row = P().AddPartner(npc);
    P().PartnerFollower(row)->PartnerKind = 1;
    return row;
  }
  // Other() comes first so that the id in the opening message belongs to a player in the people
  // table. The records are emptied at the end, so a test sees just what its own steps cause. A
  // failed ASSERT leaves this helper alone; the calling test runs on.
  void Open() {
    Other();
    ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 10, .PlayerId = kOtherId}.Encode()));
    ASSERT_TRUE(form_->Visible);
    Sent().clear();
    rec_.Notices.clear();
  }
  // 25/12 with a partner, its first-list and second-list items and the block.
  static net::PartnerOffer Offer(uint16_t npc, std::vector<net::EquipRecord> first = {},
                                 std::vector<std::pair<net::EquipRecord, uint8_t>> second = {}) {
    // When the window takes the offer, A becomes the figure's level 33, B the ValueByte 7 and C
    // the Lives 2.
    net::PartnerOffer offer{.Money = 300, .KindId = npc, .A = 33, .Values = {{120, 100, 60, 50}}};
    offer.B = 7;
    offer.C = 2;
    offer.Equipment = std::move(first);
    // Rest is put together by hand in wire order: a count byte, then a record and its widget byte
    // for each item, then the fixed block.
    offer.Rest.push_back(static_cast<char>(second.size()));
    for (const auto& [record, widget] : second) {
      // The writer starts a message of its own, so its two leading bytes, 25 and 12, are cut off
      // below and the bare record is left.
      net::BodyWriter w(25, 12);
      record.Encode(w);
      offer.Rest += w.Take().substr(2);
      offer.Rest.push_back(static_cast<char>(widget));
    }
    std::string block(TNB_PopFNpcInfoForm::kRecordBytes, '\0');
    // The id goes in low byte first: 5002 is 0x138A, so the two bytes are 0x8A and 0x13.
    block[0] = static_cast<char>(npc & 0xFF), block[1] = static_cast<char>(npc >> 8);
    block[27] = 33;
    offer.Rest += block;
    return offer;
  }

  TTradeFNpcManage manage_;
  std::unique_ptr<TNB_TradeFNpcMenu> form_;
  // The windows that hold a partner away: the express delivery, the item search.
  std::unique_ptr<items::TVX_ExpressForm> express_;
  std::unique_ptr<crafting::TForageForm> forage_;
};

// Both close buttons sound as they are released; the small one is never
// the window's default.
TEST_F(PartnerTradeTest, TheCloseButtonsSoundOnReleaseAndTheSmallOneIsNoDefault) {
  const std::string release = "sound\\wav0154.wav";
  testkit::HeardSounds sounds({release});
  for (widgets::TQo_FixedButton* b : {form_->CloseSmallButton, form_->CloseButton}) {
    // Shown again for each button, so the second is pressed on an open window even when the first
    // click has closed it.
    form_->Show();
    EXPECT_NE(form_->FocusChild(), form_->CloseSmallButton);
    const TPoint at = b->GetScreenPos();
    b->MouseDown(0, at.X + 1, at.Y + 1);
    // This holds for the second button too, after the first has sounded, so Heard gives what came
    // since it was last read.
    EXPECT_TRUE(sounds.Heard().empty()) << "nothing as it is pressed";
    b->MouseUp(0, at.X + 1, at.Y + 1);
    EXPECT_EQ(sounds.Heard(), std::vector<std::string>{release});
  }
}

TEST_F(PartnerTradeTest, TheArrowsStepThroughTheCarriedPartnersAndWrap) {
  // A braced list is evaluated left to right, so the rows are taken in the order A, B, C, the
  // order in which the arrows meet them.
  const uint8_t rows[] = {Partner(kPartnerTradePupA), Partner(kPartnerTradePupB), Partner(kPartnerTradePupC)};
  Open();
  std::vector<int> steps;
  // Three partners make four stops, because position 0 stands for no partner: starting at 0, the
  // steps give 1, 2, 3, 0, 1.
  for (int i = 0; i < 5; ++i) {
    form_->NextPartner();
    steps.push_back(form_->ListPosition);
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 0, 1}));
  EXPECT_EQ(form_->ChosenPartner, rows[0]);
  // From position 1 three more steps go 2, 3, 0, and the choice falls back to row 0, which means
  // none.
  form_->NextPartner(), form_->NextPartner(), form_->NextPartner();
  ASSERT_EQ(form_->ListPosition, 0);
  EXPECT_EQ(form_->ChosenPartner, 0);
  form_->PrevPartner();
  EXPECT_EQ(form_->ListPosition, 3);
  EXPECT_EQ(form_->ChosenPartner, rows[2]);
  EXPECT_EQ(form_->OwnFigure->Id, kPartnerTradePupC);
}

TEST_F(PartnerTradeTest, AMoneyOnlyOfferSendsSlotZeroAndLocksTheChoice) {
  Partner(kHireling);  // would be refused if it were chosen
  Open();
  // 500 is 0x01F4 and goes out low byte first as F4 01 00 00. The byte after it is the partner's
  // row, 0 as none was chosen.
  form_->Own.Gold->SetText("500");
  form_->OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 11, 0xF4, 0x01, 0, 0, 0})});
  EXPECT_EQ(form_->OfferLocked, 1);
  EXPECT_FALSE(form_->OkButton->Visible);
  form_->NextPartner();
  EXPECT_EQ(form_->ListPosition, 0) << "the arrows do nothing once the offer is down";
  form_->Own.Gold->SetText("5000");
  // The lock is lifted by hand so that OkClick reaches its money check a second time; 5000 is more
  // than the 1000 the player holds.
  form_->OfferLocked = 0;
  Sent().clear();
  form_->OkClick();
  EXPECT_EQ(LastNotice(), B("身上金錢不足夠"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PartnerTradeTest, TheOtherPartnersLevelNeedsTheLevelDifference) {
  Open();
  ASSERT_TRUE(Receive(Offer(kPartnerTradeElder).Encode()));
  // The two levels stand on either side of the limit: with the elder on offer 40 is refused, and
  // 41 passes and sends.
  for (auto [level, refused] : {std::pair{40, true}, {41, false}}) {
    SCOPED_TRACE(level);
    P().Level = static_cast<uint8_t>(level);
    form_->OfferLocked = 0;
    rec_.Notices.clear();
    Sent().clear();
    form_->OkClick();
    EXPECT_EQ(LastNotice(), refused ? B("你的等級不足") : "");
    EXPECT_EQ(Sent().size(), refused ? 0u : 1u);
  }
}

TEST_F(PartnerTradeTest, TheChosenPartnerIsRefusedByItsOwnFlags) {
  struct Case {
    const char* Name;
    uint16_t Npc;
    // Breaks one condition for the partner in the given row, before the window opens.
    std::function<void(PartnerTradeTest&, uint8_t row)> Set;
    const char* Notice;
  };
  // An empty Notice marks the case that must pass. It stands last, so the lock its offer puts on
  // the window meets no later case.
  const Case cases[] = {
      {"no-sale record byte", kKeepsake, [](auto&, uint8_t) {}, "這夥伴不能交易"},
      {"a task partner", kPartnerTradePupA, [](auto& t, uint8_t r) { t.P().PartnerFollower(r)->PartnerKind = 0; },
       "任務的Npc不能交易"},
      {"the fighting partner", kPartnerTradePupA, [](auto& t, uint8_t r) { t.P().MainPartnerRow = r; },
       "出戰中的夥伴不能交易"},
      {"fallen in the castle war", kPartnerTradePupA,
       [](auto& t, uint8_t r) { t.P().PartnerFollower(r)->CastleWarDead = 1; }, "城戰期間,陣亡夥伴不能交易"},
      {"searching for items", kPartnerTradePupA,
       [](auto& t, uint8_t) {
         t.forage_ = std::make_unique<crafting::TForageForm>();
         t.forage_->PartnerPreview->Id = kPartnerTradePupA;
       },
       "找尋物品中的夥伴，無法交易"},
      {"in an express delivery", kPartnerTradePupA,
       [](auto& t, uint8_t) {
         // The delivery is marked in two places, the window's PartnerId and the player's running
         // flag, and the loop below has to undo both.
         t.express_ = std::make_unique<items::TVX_ExpressForm>();
         t.express_->PartnerId = kPartnerTradePupA;
         t.P().PartnerExpressRunning = true;
       },
       "快遞中的夥伴，無法交易"},
      {"a mercenary", kHireling, [](auto&, uint8_t) {}, "傭兵無法進行交易轉移"},
      {"a sealed collar", kPartnerTradePupA,
       [](auto& t, uint8_t r) { t.P().PartnerFollower(r)->MainEquip[2].ItemId = kSealedCollar; },
       "裝備欄中[ 封圈 ]為不可轉讓的物品, 無法交易"},
      {"an ordinary collar passes", kPartnerTradePupA,
       [](auto& t, uint8_t r) { t.P().PartnerFollower(r)->MainEquip[2].ItemId = kCollar; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Partners, fighting row, delivery flag and both windows are put back before each case; a
    // leftover could bring up the refusal of the case before.
    for (uint8_t row = 1; row <= 10; ++row) P().RemovePartner(row);
    P().MainPartnerRow = 0;
    P().PartnerExpressRunning = false;
    express_.reset();
    forage_.reset();
    const uint8_t row = Partner(c.Npc);
    c.Set(*this, row);
    Open();
    // The same window serves every case, so the position is set to 0 first; one step then lands on
    // the sole partner.
    form_->ListPosition = 0;
    form_->NextPartner();
    ASSERT_EQ(form_->ChosenPartner, row);
    form_->OkClick();
    EXPECT_EQ(LastNotice(), B(c.Notice));
    // *c.Notice is the text's first character, zero for an empty text. A refusal must send
    // nothing, while the pass sends money 0 and the partner's row.
    EXPECT_EQ(Sent().empty() ? "" : Sent().back(), *c.Notice ? "" : Bytes({25, 11, 0, 0, 0, 0, row}));
  }
}

TEST_F(PartnerTradeTest, AgreeingSendsDecisionOneOnceBothOffersAreDown) {
  Open();
  // An offer of no money and no partner still counts, so both offers are down once the other
  // side's arrives.
  form_->OkClick();
  ASSERT_TRUE(Receive(Offer(kPartnerTradePupB).Encode()));
  widgets::TQo_HInputDevice device;
  form_->FramePass(device);
  EXPECT_TRUE(form_->TradeButton->Visible);
  form_->TradeClick();
  EXPECT_EQ(LastSent(), Bytes({25, 12, 1}));
  // A running mini-game bars the agreement at the click itself, even with the button already
  // shown.
  owners_.Game = true;
  Sent().clear();
  form_->TradeClick();
  EXPECT_EQ(LastNotice(), B("目前禁止此功能"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PartnerTradeTest, EveryWayOutCancelsButTheServersVerdict) {
  struct Case {
    const char* Name;
    std::function<void(PartnerTradeTest&)> Leave;
    std::string Sent;
  };
  // Shares message 25/12 with the agreement; the third byte tells them apart, 1 to agree and 2 to
  // cancel.
  const std::string cancel = Bytes({25, 12, 2});
  const Case cases[] = {
      {"the close button", [](auto& t) { t.form_->CloseButton->OnClick(); }, cancel},
      {"the small close button", [](auto& t) { t.form_->CloseSmallButton->OnClick(); }, cancel},
      {"Esc or a group hide", [](auto& t) { t.form_->Hide(); }, cancel},
      {"a fight, at the next frame",
       [](auto& t) {
         // The window meets the fight state in its frame pass, so one is run after the state is
         // set.
         t.P().FightState = 1;
         widgets::TQo_HInputDevice device;
         t.form_->FramePass(device);
       },
       cancel},
      {"the server's verdict", [](auto& t) { ASSERT_TRUE(t.Receive(net::TradeState{.Sub = 11, .Code = 4}.Encode())); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    P().FightState = 0;
    Open();
    c.Leave(*this);
    EXPECT_FALSE(form_->Visible);
    // Open emptied the record, so the empty string of the last case means that no cancel answered
    // the server's verdict.
    EXPECT_EQ(LastSent(), c.Sent);
  }
  // Relies on the verdict being the last case, as its code 4 is what brings this notice.
  EXPECT_EQ(LastNotice(), B("雙方交易完成"));
}

TEST_F(PartnerTradeTest, OpeningIsRefusedForAStallKeeperAndUnderTheSwitch) {
  player::TBasePlayer& other = Other();
  other.PartnerStallOpen = true;
  // The message counts as handled, hence true, although the window stays closed.
  ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 10, .PlayerId = kOtherId}.Encode()));
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(LastNotice(), B("對方擺攤中，取消動作"));
  // Cleared so that the switch alone can refuse the second opening, which answers the server with
  // a cancel.
  other.PartnerStallOpen = false;
  owners_.Switch = 2;
  ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 10, .PlayerId = kOtherId}.Encode()));
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(LastSent(), Bytes({25, 12, 2}));
}

TEST_F(PartnerTradeTest, TheRequestRunsItsChecksOnlyUnderItsCursor) {
  Other();
  owners_.Cursor = kItemTradeCursor;
  manage_.RequestPartnerTrade(kOtherId);
  EXPECT_TRUE(Sent().empty());
  owners_.Cursor = kPartnerTradeCursor;
  manage_.RequestPartnerTrade(kOtherId);
  // 4321 is 0x10E1, so the id goes out as E1 10 00 00.
  EXPECT_EQ(LastSent(), Bytes({25, 10, 0xE1, 0x10, 0, 0}));
  owners_.Switch = 2;
  manage_.RequestPartnerTrade(kOtherId);
  EXPECT_EQ(LastSent(), Bytes({25, 12, 2})) << "the switch off cancels without a notice";
}

TEST_F(PartnerTradeTest, TheOtherOfferFillsItsSideAndStopsAtABadRecord) {
  Open();
  const net::EquipRecord collar{.ItemId = kCollar, .Wear = 9};
  // The collar comes by two routes: the first list gives no place, so it goes by its kind, 2,
  // while the second list names widget 3.
  ASSERT_TRUE(Receive(Offer(kPartnerTradePupB, {collar}, {{collar, 3}}).Encode()));
  EXPECT_EQ(form_->Peer.Gold->Text, "300");
  EXPECT_EQ(form_->PeerFigure->Id, kPartnerTradePupB);
  EXPECT_EQ(form_->PeerFigure->Level, 33);
  EXPECT_EQ(form_->PeerFigure->Lives, 2);
  EXPECT_EQ(form_->ValueByte, 7);
  EXPECT_EQ(form_->Peer.Holders[2]->ItemId, kCollar) << "by the item's kind";
  EXPECT_EQ(form_->Peer.Equip[3]->ItemId, kCollar);
  EXPECT_TRUE(form_->Peer.Equip[3]->Visible);
  EXPECT_EQ(form_->OfferReceived, 1);
  EXPECT_EQ(form_->Popup->Lines.front(), "[" + B("小貓") + "]");

  // A widget above 12 stops the handling there: the block is not taken.
  form_->OfferReceived = 0;
  // The record for widget 4 is read before the bad 13 and stays in place: nothing is rolled back,
  // but OfferReceived stays 0.
  EXPECT_FALSE(Receive(Offer(kPartnerTradePupA, {}, {{collar, 4}, {collar, 13}}).Encode()));
  EXPECT_EQ(form_->Peer.Equip[4]->ItemId, kCollar);
  EXPECT_EQ(form_->OfferReceived, 0);
  // A cut block is refused the same way.
  std::string cut = Offer(kPartnerTradePupA).Encode();
  // The block is the tail of the message, so one byte less leaves it short while all before it is
  // whole.
  cut.resize(cut.size() - 1);
  EXPECT_FALSE(Receive(cut));
  EXPECT_EQ(form_->OfferReceived, 0);
}

}  // namespace
}  // namespace trade
