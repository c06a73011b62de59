// Buying from another player's partner stall: the layouts for one to three
// partners, the marks and their refusals, the purchase checks and request.
#include "trade/buy_pet_stall_form.h"

#include <gtest/gtest.h>

#include "net/messages/trade/stall_goods_messages.h"
#include "peer_trade_fixture.h"
#include "testkit/bytes.h"

namespace trade {
namespace {

using testkit::Bytes;

// These ids go both into the partner table and into the offers, so a refusal can be tied to one
// table row.
enum : uint16_t { kPupA = 5001, kPupB = 5002, kPupC = 5003, kElder = 5010, kSage = 5013 };

class BuyPetStallTest : public test::PeerTradeTest {
 public:
  BuyPetStallTest() {
    // Elder and Sage differ in Byte37 alone, apart from id and name. Both values are above the
    // buyer's level of 40, yet 90 refuses the mark and 86 lets it through.
    WritePartners({{.Id = kPupA, .NameUtf8 = "小狗"},
                   {.Id = kPupB, .NameUtf8 = "小貓"},
                   {.Id = kPupC, .NameUtf8 = "小鳥"},
                   {.Id = kElder, .NameUtf8 = "長老", .Byte37 = 90},
                   {.Id = kSage, .NameUtf8 = "賢者", .Byte37 = 86}});
    InstallPeople();
    RegisterPartnerStallGoods(connect_);
    // The registration above is given only the connection, yet a received body changes this form.
    // It must therefore exist before a test calls Receive.
    form_ = std::make_unique<TVX_BuyPetSallForm>();
    P().Gold = 10000;
    P().Level = 40;
  }
  // 23/113 from seller 77 with these partners, seller bytes 11, 12, 13.
  static std::string Goods(std::initializer_list<uint16_t> npcs, uint8_t lives = 2) {
    net::PartnerStallGoods goods{.SellerId = 77, .Offered = {}};
    uint8_t byte = 11;
    for (uint16_t npc : npcs) {
      net::PartnerStallGoods::Partner p{.SellerByte = byte++, .NpcId = npc, .Price = 100, .Level = 5, .Lives = lives};
      p.Worn.resize(6);
      p.Extra.resize(12);
      p.Info = std::string(120, '\0');
      // The block starts with the partner id, low byte first: 5001 is 0x1389, stored as 0x89 then
      // 0x13.
      p.Info[0] = static_cast<char>(npc & 0xFF), p.Info[1] = static_cast<char>(npc >> 8);
      p.Unread = std::string(666, '\0');
      goods.Offered.push_back(std::move(p));
    }
    return goods.Encode();
  }

  std::unique_ptr<TVX_BuyPetSallForm> form_;
};

TEST_F(BuyPetStallTest, TheLayoutFollowsTheNumberOfPartners) {
  // The expected numbers hang together: X is (800 - W) / 2 rounded down, so 388 gives 206 and 575
  // gives 112, and SmallCloseX is W - 22. One form takes all the offers, so each must replace the
  // layout before it.
  struct Case {
    std::initializer_list<uint16_t> Npcs;
    int32_t X, W, OkX, CloseX, SmallCloseX;
  };
  const Case cases[] = {{{kPupA}, 294, 211, 39, 111, 189},
                        {{kPupA, kPupB}, 206, 388, 123, 204, 366},
                        {{kPupA, kPupB, kPupC}, 112, 575, 218, 299, 553}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.W);
    ASSERT_TRUE(Receive(Goods(c.Npcs)));
    EXPECT_TRUE(form_->Visible);
    EXPECT_EQ(form_->Count, static_cast<int32_t>(c.Npcs.size()));
    EXPECT_EQ(form_->X, c.X);
    EXPECT_EQ(form_->W, c.W);
    EXPECT_EQ(form_->OkButton->X, c.OkX);
    EXPECT_EQ(form_->CloseButton->X, c.CloseX);
    EXPECT_EQ(form_->CloseSmallButton->X, c.SmallCloseX);
  }
  // A fourth record is dropped; three columns show.
  ASSERT_TRUE(Receive(Goods({kPupA, kPupB, kPupC, kPupA})));
  EXPECT_EQ(form_->Count, 3);
}

TEST_F(BuyPetStallTest, MarksFollowTheLevelAndLives) {
  ASSERT_TRUE(Receive(Goods({kElder, kSage})));
  // Columns count from 1 in the order of the offer, so this is the Elder.
  form_->ColumnClick(1);
  EXPECT_EQ(LastNotice(), B("你的等級不足"));
  EXPECT_EQ(form_->Columns[1].Figure.Marked, 0);
  form_->ColumnClick(2);
  EXPECT_EQ(form_->Columns[2].Figure.Marked, 1) << "byte 86 marks whatever the level";
  form_->ColumnClick(2);
  EXPECT_EQ(form_->Columns[2].Figure.Marked, 0);
  ASSERT_TRUE(Receive(Goods({kPupA}, 0)));
  rec_.Notices.clear();
  form_->ColumnClick(1);
  EXPECT_EQ(LastNotice(), B("生命為0不能購買"));
  EXPECT_EQ(form_->Columns[1].Figure.Marked, 0);
  // One partner is on offer here, yet x 224 still answers column 2. A point outside the columns
  // gives 0.
  EXPECT_EQ(form_->ColumnAt(21 + 203, 64), 2);
  EXPECT_EQ(form_->ColumnAt(20, 64), 0);
}

TEST_F(BuyPetStallTest, BuyingChecksRoomDuplicatesAndSendsTheMarkedBytes) {
  ASSERT_TRUE(Receive(Goods({kPupA, kPupB, kPupC})));
  form_->BuyClick();
  EXPECT_EQ(LastNotice(), B("請先選擇要購買的夥伴"));
  // A duplicate in the second marked column is refused too.
  P().AddPartner(kPupC);
  // The click itself accepts a partner already owned; the duplicate is refused at the purchase.
  form_->ColumnClick(2);
  form_->ColumnClick(3);
  form_->BuyClick();
  EXPECT_EQ(LastNotice(), B("你的夥伴重覆，不得購買！"));
  EXPECT_TRUE(Sent().empty());
  // With nine partners one fits and two do not.
  for (uint16_t npc = 6001; P().PartnerCount < 9; ++npc) P().AddPartner(npc);
  // A refused purchase keeps its marks, so columns 2 and 3 are still set. These clicks clear 3 and
  // set 1, leaving two partners not yet owned.
  form_->ColumnClick(3);
  form_->ColumnClick(1);
  form_->BuyClick();
  EXPECT_EQ(LastNotice(), B("你沒足夠空間可收入夥伴"));
  form_->ColumnClick(1);
  P().Gold = 50;
  form_->BuyClick();
  EXPECT_EQ(LastNotice(), B("你的金錢不足"));
  // Gold equal to the price is enough: 50 was refused against 100, and 100 passes.
  P().Gold = 100;
  form_->BuyClick();
  // After the two message bytes come the seller id 77 in four bytes, low byte first, and the
  // seller byte of column 2, which is 11 + 1 = 12.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 63, 77, 0, 0, 0, 12})});
  EXPECT_FALSE(form_->Visible);
}

}  // namespace
}  // namespace trade
