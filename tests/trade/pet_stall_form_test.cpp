// The own partner stall's set-up: browsing the partners, the sale checks on
// the browsed partner, the three slots, opening with its exact request,
// stopping, and the server's sale reports.
#include "trade/pet_stall_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "actors/persons/human.h"
#include "crafting/item_windows/forage_form.h"
#include "items/windows/express_form.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "peer_trade_fixture.h"
#include "seams/guild.h"
#include "testkit/bytes.h"
#include "trade/trade_seams.h"
#include "widgets/boxes/notice_box.h"

namespace trade {
namespace {

using testkit::Bytes;

enum : uint16_t {
  kPetStallFormPupA = 5001,
  kPetStallFormPupB = 5002,
  kPetStallFormPupC = 5003,
  // A fourth partner fit for sale, one more than the stall has slots.
  kPupD = 5004,
  kPetStallFormHireling = 5011,
  kPetStallFormKeepsake = 5012
};
enum : uint16_t { kPetStallFormCollar = 21101, kPetStallFormSealedCollar = 21102 };

// Panels[0] of the window shows the browsed partner and Panels[1] to Panels[3] are the sale slots.
// The message handlers are registered without being handed the window, and some tests replace
// form_ between cases, so the program has to find the current window by itself.
class PetStallTest : public test::PeerTradeTest {
 public:
  PetStallTest() {
    WritePartners({{.Id = kPetStallFormPupA, .NameUtf8 = "小狗"},
                   {.Id = kPetStallFormPupB, .NameUtf8 = "小貓"},
                   {.Id = kPetStallFormPupC, .NameUtf8 = "小鳥"},
                   {.Id = kPupD, .NameUtf8 = "小魚"},
                   {.Id = kPetStallFormHireling, .NameUtf8 = "傭兵", .Mercenary = 1},
                   {.Id = kPetStallFormKeepsake, .NameUtf8 = "信物", .NoSale = 1}});
    WriteItems({{.Id = kPetStallFormCollar, .NameUtf8 = "項圈", .Picture = 501, .Kind = 2},
                {.Id = kPetStallFormSealedCollar, .NameUtf8 = "封圈", .Picture = 501, .Kind = 2, .Flags = 0x02}});
    InstallPeople();
    RegisterPartnerStallMessages(connect_);
    form_ = std::make_unique<TVX_PetStallForm>();
  }
  uint8_t Partner(uint16_t npc) {
    const uint8_t row = P().AddPartner(npc);
    // A partner with no lives is refused for sale, so the helper gives it some.
    P().PartnerFollower(row)->Lives = 3;
    return row;
  }
  // Browses to the partner of this row and confirms it at the price.
  void Sell(uint8_t row, const char* price = "100") {
    // NextPartnerClick moves one number on, so the position is set one short: for PartnerNo 1 it
    // becomes 0, and the step lands on 1.
    form_->BrowsePosition = static_cast<uint8_t>(P().PartnerFollower(row)->PartnerNo - 1);
    form_->NextPartnerClick();
    ASSERT_EQ(form_->BrowsedRow, row);
    // Entered after browsing and before confirming, as the confirmation reads the price from the
    // browsing panel.
    form_->Panels[0].Price->SetText(price);
    form_->ConfirmSellClick();
  }

  std::unique_ptr<TVX_PetStallForm> form_;
  // The windows that hold a partner away: the express delivery, the item search.
  std::unique_ptr<items::TVX_ExpressForm> express_;
  std::unique_ptr<crafting::TForageForm> forage_;
};

TEST_F(PetStallTest, NoPartnersNoWindowAndBrowsingWraps) {
  // With no partners Show ends in a notice and the window stays closed.
  form_->Show();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(LastNotice(), B("你沒有夥伴，無法擺攤！"));
  const uint8_t rows[] = {Partner(kPetStallFormPupA), Partner(kPetStallFormPupB), Partner(kPetStallFormPupC)};
  form_->Show();
  ASSERT_TRUE(form_->Visible);
  EXPECT_EQ(form_->BrowsedRow, rows[0]);
  EXPECT_EQ(form_->ShopName->Text, B("個人商店"));
  form_->PrevPartnerClick();
  EXPECT_EQ(form_->BrowsedRow, rows[2]) << "back from the first goes to the last";
  form_->NextPartnerClick();
  EXPECT_EQ(form_->BrowsedRow, rows[0]) << "past the last wraps to the first";
  // Numbers that find no partner stop browsing at 0 instead of looping.
  for (uint8_t row : rows) P().PartnerFollower(row)->PartnerNo = 9;
  // With each PartnerNo at 9 the search finds nobody for the numbers it tries. It must end at
  // position 0 and row 0, not run on for ever.
  form_->NextPartnerClick();
  EXPECT_EQ(form_->BrowsePosition, 0);
  EXPECT_EQ(form_->BrowsedRow, 0);
}

TEST_F(PetStallTest, TheSaleChecksStopAtTheFirstRefusal) {
  struct Case {
    const char* Name;
    uint16_t Npc;
    std::function<void(PetStallTest&, uint8_t row)> Set;
    const char* Notice;
  };
  // For the cases where the partner's own table row is reason enough for the refusal.
  const auto none = [](PetStallTest&, uint8_t) {};
  const Case cases[] = {
      {"the NPC table forbids it", kPetStallFormKeepsake, none, "這夥伴不能販售"},
      {"no lives", kPetStallFormPupA, [](auto& t, uint8_t r) { t.P().PartnerFollower(r)->Lives = 0; },
       "夥伴生命為0無法販售"},
      {"no price", kPetStallFormPupA, [](auto& t, uint8_t) { t.form_->Panels[0].Price->SetText("0"); }, "金額不得為0"},
      {"in an express delivery", kPetStallFormPupA,
       [](auto& t, uint8_t) {
         // The delivery counts only with both parts set, the window's partner and the running
         // flag; the next case leaves the flag out and the sale goes through.
         t.express_ = std::make_unique<items::TVX_ExpressForm>();
         t.express_->PartnerId = kPetStallFormPupA;
         t.P().PartnerExpressRunning = true;
       },
       "快遞中的夥伴，無法販售"},
      {"the express window's partner with no delivery running", kPetStallFormPupA,
       [](auto& t, uint8_t) {
         t.express_ = std::make_unique<items::TVX_ExpressForm>();
         t.express_->PartnerId = kPetStallFormPupA;
       },
       ""},
      {"searching for items", kPetStallFormPupA,
       [](auto& t, uint8_t) {
         // The search window is told the partner by its NPC id, not by its row.
         t.forage_ = std::make_unique<crafting::TForageForm>();
         t.forage_->PartnerPreview->Id = kPetStallFormPupA;
       },
       "找尋物品中的夥伴，不可販售"},
      {"making items", kPetStallFormPupA, [](auto& t, uint8_t) { t.P().WorkingPartnerId = kPetStallFormPupA; },
       "製作物品中的夥伴不可販售！"},
      {"the fighting partner", kPetStallFormPupA, [](auto& t, uint8_t r) { t.P().MainPartnerRow = r; },
       "出戰中的夥伴不能販售"},
      {"the stall is open", kPetStallFormPupA, [](auto& t, uint8_t) { t.form_->StallOpen = 1; },
       "請先停止擺攤方可移動夥伴"},
      {"a mercenary", kPetStallFormHireling, none, "傭兵無法進行交易轉移"},
      {"a sealed worn item", kPetStallFormPupA,
       [](auto& t, uint8_t r) { t.P().PartnerFollower(r)->MainEquip[2].ItemId = kPetStallFormSealedCollar; },
       "裝備欄中[ 封圈 ]為不可轉讓的物品, 無法交易"},
      {"an enhanced extra item 7", kPetStallFormPupA,
       [](auto& t, uint8_t r) {
         // This collar has no seal flag; the enhancement byte alone makes it untransferable. The
         // two cases that follow show that the seal is not looked at in extra places 3 and 12.
         t.P().PartnerFollower(r)->ExtraEquip[7] = {.ItemId = kPetStallFormCollar, .ExtByteB = 2};
       },
       "裝備欄中[ 項圈 ]為不可轉讓的物品, 無法交易"},
      {"a sealed extra item 3 does not count", kPetStallFormPupA,
       [](auto& t, uint8_t r) { t.P().PartnerFollower(r)->ExtraEquip[3].ItemId = kPetStallFormSealedCollar; }, ""},
      {"a sealed extra item 12 does not count", kPetStallFormPupA,
       [](auto& t, uint8_t r) { t.P().PartnerFollower(r)->ExtraEquip[12].ItemId = kPetStallFormSealedCollar; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Everything a case may have changed on the player is put back here, and the two windows that
    // hold a partner away are destroyed.
    for (uint8_t row = 1; row <= 10; ++row) P().RemovePartner(row);
    P().MainPartnerRow = 0;
    P().WorkingPartnerId = 0;
    P().PartnerExpressRunning = false;
    express_.reset();
    forage_.reset();
    // A new window brings StallOpen and the slots back to their start, which an earlier case may
    // have changed.
    form_ = std::make_unique<TVX_PetStallForm>();
    const uint8_t row = Partner(c.Npc);
    // Shown before the case's change is made, so the partner is already browsed when its state
    // turns bad.
    form_->Show();
    ASSERT_EQ(form_->BrowsedRow, row);
    form_->Panels[0].Price->SetText("100");
    // Runs after the price is set to 100, or the case with price 0 would be overwritten and pass.
    c.Set(*this, row);
    rec_.Notices.clear();
    form_->ConfirmSellClick();
    EXPECT_EQ(LastNotice(), B(c.Notice));
    // An empty Notice means the sale is taken and fills one slot; a refusal must leave the count
    // at 0.
    EXPECT_EQ(form_->SlotsUsed, *c.Notice ? 0 : 1);
  }
}

// The role window's express asks whether a partner stands in a slot of the
// own stall.
TEST_F(PetStallTest, APartnerInASlotIsOnTheStallForTheRestOfTheProgram) {
  const uint8_t sold = Partner(kPetStallFormPupA);
  Partner(kPetStallFormPupB);
  form_->Show();
  Sell(sold, "100");
  // Made without any link to form_, so its answer has to come from the stall window the program
  // knows of.
  TTradeServices services;
  EXPECT_TRUE(services.PartnerOnStall(kPetStallFormPupA));
  EXPECT_FALSE(services.PartnerOnStall(kPetStallFormPupB)) << "browsed only, in no slot";
  // Acts on the browsed partner, which is still the one just sold.
  form_->CancelSellClick();
  EXPECT_FALSE(services.PartnerOnStall(kPetStallFormPupA)) << "taken back";
}

TEST_F(PetStallTest, ThreeSlotsAFourthRefusedAndOneOnSaleSilent) {
  const uint8_t rows[] = {Partner(kPetStallFormPupA), Partner(kPetStallFormPupB), Partner(kPetStallFormPupC),
                          Partner(kPupD)};
  // An own name that differs from the table's shows which of the two each panel uses.
  P().PartnerFollower(rows[0])->Name = "Rex";
  form_->Show();
  Sell(rows[0], "100");
  EXPECT_EQ(form_->Panels[0].Name->Text, "Rex") << "browsing shows the partner's own name";
  EXPECT_EQ(form_->Panels[1].Figure.Name, B("小狗")) << "a slot the NPC table's";
  rec_.Notices.clear();
  // The confirmation is pressed again for a partner already in slot 1: no second slot, and no
  // notice either.
  Sell(rows[0], "100");
  EXPECT_EQ(form_->SlotsUsed, 1);
  EXPECT_EQ(LastNotice(), "") << "a partner already on sale is not placed again";
  Sell(rows[1], "200");
  Sell(rows[2], "300");
  EXPECT_EQ(form_->SlotsUsed, 3);
  // All three slots are taken, so the fourth partner is refused with a notice.
  Sell(rows[3], "400");
  EXPECT_EQ(LastNotice(), B("你沒有足夠的空間可以販售了！"));
  // Slots fill in order of sale, so the second partner sold stands in slot 2 with its own price.
  EXPECT_EQ(form_->Panels[2].Figure.PartnerRow, rows[1]);
  EXPECT_EQ(form_->Panels[2].Price->Text, "200");
  // Taking the second back empties its slot and frees it.
  Sell(rows[1]);
  // The Sell just above places nothing, as the partner is already on sale; it only browses back to
  // it, because the cancel works on the browsed partner.
  form_->CancelSellClick();
  EXPECT_EQ(form_->SlotsUsed, 2);
  EXPECT_EQ(form_->Panels[2].Figure.Id, 0);
  // The mark on the partner has to go along with the slot, or it would still count as being on
  // sale.
  EXPECT_EQ(P().PartnerFollower(rows[1])->ForSale, 0);
}

TEST_F(PetStallTest, OpeningSendsTheOccupiedSlotsAfterALeftoverPriceResets) {
  // The two are initialised in the order written, so a is added before b.
  const uint8_t a = Partner(kPetStallFormPupA), b = Partner(kPetStallFormPupB);
  form_->Show();
  Sell(a, "100");
  Sell(b, "70000");
  form_->CancelSellClick();              // slot 2 emptied; its price put back to 0
  form_->Panels[3].Price->SetText("5");  // a price left where no partner stands
  form_->ShopName->SetText("Zoo");
  // The first click finds a price in the empty slot 3, puts it back to 0 and sends nothing; it
  // takes a second click to open.
  form_->OpenStallClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(form_->Panels[3].Price->Text, "0");
  form_->OpenStallClick();
  // After 23 and 60 come the name's length 3 and its letters, the number of partners 1, then the
  // row and the price 100 in four bytes, low byte first. The emptied slot 2 is left out.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 60, 3, 'Z', 'o', 'o', 1, a, 100, 0, 0, 0})});
  EXPECT_TRUE(P().PartnerStallOpen);
  // Opening closes the set-up window, while the stall stays open and the name is kept for later.
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->RememberedName, "Zoo");
  // The role's end frees the partners on sale and forgets the name.
  EndRoleStalls();
  // The slot, the partner's mark and the name are checked apart, since the role's end has to clear
  // all three.
  EXPECT_EQ(form_->Panels[1].Figure.Id, 0);
  EXPECT_EQ(P().PartnerFollower(a)->ForSale, 0);
  EXPECT_EQ(form_->RememberedName, "");
}

TEST_F(PetStallTest, OpeningRefusalsComeFirst) {
  // Scene 777 is a siege, whose refusal gives its own notice.
  struct Siege : seams::Guild {
    // Returns false for every other scene, so the ordinary scene 200 goes on to the later checks.
    bool RefuseStallInSiege(uint16_t scene) override {
      if (scene != 777) return false;
      widgets::NoticeBoxes().ShowText(base::Big5Text("攻城戰場景不可擺攤"), 2000);
      return true;
    }
  } siege;
  // Registers siege for this test alone. siege is declared first, so it is still there when the
  // scope ends.
  base::ScopedService<seams::Guild> siegeScope{siege};
  struct Case {
    const char* Name;
    std::function<void(PetStallTest&)> Set;
    const char* Notice;
  };
  // One case for each refusal. The staff mark is caught by NameAcceptable in the fixture's Owners,
  // which refuses a name with GM in it.
  const Case cases[] = {
      {"the team fight place", [](auto& t) { t.P().SceneNo = 12064; }, "團P場，不可擺攤"},
      {"a siege", [](auto& t) { t.P().SceneNo = 777; }, "攻城戰場景不可擺攤"},
      {"in a team", [](auto& t) { t.P().TeamState = 1; }, "組隊中不能擺攤"},
      {"another stall", [](auto& t) { t.P().ItemStallOpen = true; }, "你無法一次擺兩種以上的攤位"},
      {"no name", [](auto& t) { t.form_->ShopName->SetText(""); }, "請輸入店名"},
      {"a staff mark in the name", [](auto& t) { t.form_->ShopName->SetText("GM shop"); }, "請勿使用不合法的字眼"},
      {"no partner placed", [](auto& t) { t.form_->ClearSlots(); }, "攤攤請至少販賣一隻夥伴"},
      {"fishing", [](auto& t) { t.P().Fishing = 1; }, "釣魚中，無法擺攤"},
  };
  const uint8_t row = Partner(kPetStallFormPupA);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Puts the player back to a state in which a stall may open, so that the coming case is the
    // one thing in the way.
    P().SceneNo = 200, P().TeamState = 0, P().ItemStallOpen = false, P().Fishing = 0;
    P().PartnerFollower(row)->ForSale = 0;  // the last case's window left it on sale
    form_ = std::make_unique<TVX_PetStallForm>();
    form_->Show();
    Sell(row);
    // Comes after a valid sale, so without this change the stall would open.
    c.Set(*this);
    Sent().clear();
    form_->OpenStallClick();
    EXPECT_EQ(LastNotice(), B(c.Notice));
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(PetStallTest, StopClearsAndASaleReportEmptiesItsSlot) {
  const uint8_t a = Partner(kPetStallFormPupA), b = Partner(kPetStallFormPupB);
  form_->Show();
  // Uses the helper's price of 100, the sum the server's report names below.
  Sell(a);
  Sell(b);
  form_->OpenStallClick();
  ASSERT_TRUE(P().PartnerStallOpen);
  ASSERT_TRUE(
      Receive(net::StallSale{.Sub = 114, .Kind = 1, .ItemId = kPetStallFormPupA, .Count = 1, .Money = 100}.Encode()));
  // Slot 1 is emptied and slot 2 keeps its partner: the others do not move up.
  EXPECT_EQ(form_->Panels[1].Figure.Id, 0);
  EXPECT_EQ(form_->Panels[2].Figure.Id, kPetStallFormPupB);
  // The money in the report is added to the stall's income, here 0 + 100.
  EXPECT_EQ(form_->Income, 100);
  EXPECT_EQ(rec_.Lines.back().Text, B("賣出 小狗"));
  Sent().clear();
  // Tells the server with the bare 23/61 and empties the slots, including the one whose partner
  // was not sold.
  form_->StopStallClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 61})});
  EXPECT_EQ(form_->SlotsUsed, 0);
  // A second clearing finds the slots empty and must not count down again.
  form_->ClearSlots();
  EXPECT_EQ(form_->SlotsUsed, 0) << "never below 0";
}

}  // namespace
}  // namespace trade
