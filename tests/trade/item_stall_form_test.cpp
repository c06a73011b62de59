// The own item stall's set-up window: putting bag items on it, the opening
// checks and the exact 23/30, the shop name's byte limit and word list, the
// sign arrows, and the sale reports of 23/34.
#include "trade/item_stall_form.h"

#include <gtest/gtest.h>

#include "../items/items_fixture.h"
#include "items/bag/bag_busy.h"
#include "items/role_window/role_window.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "seams/guild.h"
#include "testkit/bytes.h"
#include "testkit/item_rows.h"
#include "trade/trade_seams.h"
#include "widgets/ui_handler.h"

namespace trade {
namespace {

using items::test::kPotion;
using items::test::kSword;
using testkit::Bytes;

// The name check refuses more than the text check: a staff mark passes the
// text check.
struct WordList : items::test::Recorder {
  bool PassesWordList(std::string_view big5) override { return big5.find("bad") == std::string_view::npos; }
  bool NameAcceptable(const std::string& big5) override {
    return PassesWordList(big5) && big5.find("GM") == std::string::npos;
  }
};

class ItemStallTest : public items::test::ItemsTest {
 public:
  ItemStallTest() {
    RegisterSaleReports(connect_);
    role_ = std::make_unique<items::TQo_EquipForm2>();
    Put(3, kPotion, 5);
    Put(7, kSword, 1);
    Put(9, kPotion, 2);
    role_->CopyFromRoleWindow();
    form_.Show();
  }
  void Choose(int32_t slot, const char* price, int32_t index) {
    form_.BagSlotClick(slot);
    form_.Prices[size_t(index)]->SetText(price);
  }
  WordList words_;
  base::ScopedService<seams::MainForm> w_{words_};
  std::unique_ptr<items::TQo_EquipForm2> role_;
  TWy_ItemStallForm form_;
};

TEST_F(ItemStallTest, TheOfferGoesOutAsBuilt) {
  Choose(3, "40", 1);
  Choose(7, "1500", 2);
  EXPECT_EQ(items::BagBusy(3), 4);
  for (int i = 0; i < 3; ++i) form_.NextSign();
  form_.ShopName->SetText("shop");
  form_.OpenClick();
  EXPECT_EQ(Sent(),
            std::vector<std::string>{Bytes({23, 30, 4, 's', 'h', 'o', 'p', 4, 3, 40, 0, 0, 0, 7, 0xDC, 5, 0, 0})});
  EXPECT_EQ(items::BagBusy(3), 0) << "no longer busy once sent";
  EXPECT_EQ(form_.Prices[1]->ReadOnly, 1);
  // The sign arrows wrap both ways.
  form_.Sign = 6;
  form_.NextSign();
  EXPECT_EQ(form_.Sign, 1);
  form_.PrevSign();
  EXPECT_EQ(form_.Sign, 6);
  // The next set-up starts from the name and sign sent, until the role leaves.
  form_.Show();
  EXPECT_EQ(form_.ShopName->Text, "shop");
  EXPECT_EQ(form_.Sign, 4);
  EndRoleStalls();
  form_.Show();
  EXPECT_EQ(form_.ShopName->Text, B("個人商店"));
  EXPECT_EQ(form_.Sign, 1);
}

TEST_F(ItemStallTest, OpeningRefusals) {
  struct Case {
    const char* Name;
    std::string ShopName;
    const char* Price3;
    const char* Notice;
  };
  // Scene 777 is a siege, whose refusal gives its own notice.
  struct Siege : seams::Guild {
    bool RefuseStallInSiege(uint16_t scene) override {
      if (scene != 777) return false;
      widgets::NoticeBoxes().ShowText(base::Big5Text("攻城戰場景不可擺攤"), 2000);
      return true;
    }
  } siege;
  base::ScopedService<seams::Guild> siegeScope{siege};
  const uint16_t scene = P().SceneNo;
  P().SceneNo = 777;
  Choose(3, "40", 1);
  form_.ShopName->SetText("shop");
  Sent().clear();
  form_.OpenClick();
  EXPECT_EQ(LastNotice(), B("攻城戰場景不可擺攤"));
  EXPECT_TRUE(Sent().empty());
  P().SceneNo = scene;
  const Case cases[] = {
      {"14 bytes pass", "ABCDEFGHIJKLMN", "5", ""},
      {"15 bytes are too long", "ABCDEFGHIJKLMNO", "5", "店名長度過長"},
      {"a double-byte character counts two", B("一二三四五六七"), "5", ""},
      {"a listed word", "a bad name", "5", "請勿使用不合法的字眼"},
      {"a staff mark, refused by the name check", "GM shop", "5", "請勿使用不合法的字眼"},
      {"empty", "", "5", "請輸入店名"},
      {"price 0 in the third slot", "shop", "0", "物品價格不可以為零"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    form_.CloseClick();
    form_.Show();
    Choose(3, "40", 1);
    Choose(7, "40", 2);
    Choose(9, c.Price3, 3);
    form_.ShopName->SetText(c.ShopName);
    rec_.Notices.clear();
    Sent().clear();
    form_.OpenClick();
    EXPECT_EQ(LastNotice(), B(c.Notice));
    EXPECT_EQ(Sent().size(), c.Notice[0] == 0 ? 1u : 0u);
  }
  // Nothing offered: nothing sent, nothing said.
  form_.CloseClick();
  form_.Show();
  rec_.Notices.clear();
  Sent().clear();
  form_.OpenClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(rec_.Notices.empty());
}

// Esc closes the set-up as its close buttons do: the chosen goods are free
// again, not left marked behind slots the next Show empties. An open stall
// only hides.
TEST_F(ItemStallTest, EscFreesTheChosenGoodsUnlessTheStallIsOpen) {
  widgets::TQo_UIHandler windows{nullptr};
  windows.Register(&form_);
  struct Unregister {
    widgets::TQo_UIHandler& Windows;
    widgets::TQo_GrBasic* Form;
    ~Unregister() { Windows.Unregister(Form); }
  } keep{windows, &form_};
  Choose(3, "40", 1);
  ASSERT_EQ(items::BagBusy(3), 4);
  windows.CloseTopByEsc();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(items::BagBusy(3), 0);
  form_.Show();
  rec_.Notices.clear();
  Choose(3, "40", 1);
  EXPECT_TRUE(rec_.Notices.empty()) << "no busy notice on the freed stack";
  EXPECT_EQ(form_.Goods[1]->ItemId, kPotion);

  P().ItemStallOpen = true;
  windows.CloseTopByEsc();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(form_.Goods[1]->ItemId, kPotion) << "the open stall's goods stay";
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ItemStallTest, SaleReportsTellAndEmptyASoldOutSlot) {
  Choose(3, "40", 1);
  Choose(9, "40", 2);
  P().ItemStallOpen = true;
  P().Bag[9] = {};
  struct Case {
    net::StallSale Sale;
    const char* Line;
  };
  const Case cases[] = {
      {{.Sub = 34, .Kind = 1, .ItemId = kPotion, .Count = 2, .Money = 80, .BagSlot = 9}, "賣出 藥水2個"},
      {{.Sub = 34, .Kind = 2, .ItemId = 65535, .Count = 1, .Money = 500, .BagSlot = std::nullopt}, "賣出 Tamsk儲值卡"},
      {{.Sub = 34, .Kind = 3, .ItemId = 0, .Count = 0, .Money = 20, .BagSlot = std::nullopt}, ""},
      {{.Sub = 34, .Kind = 1, .ItemId = kPotion, .Count = 1, .Money = 40, .BagSlot = 77}, "賣出 藥水1個"},
  };
  for (const Case& c : cases) {
    rec_.Lines.clear();
    ASSERT_TRUE(Receive(c.Sale.Encode()));
    ASSERT_EQ(rec_.Lines.size(), 1u);
    EXPECT_EQ(rec_.Lines[0].Text, B(c.Line));
    EXPECT_EQ(rec_.Lines[0].Kind, 10);
  }
  EXPECT_EQ(form_.Goods[2]->ItemId, 0) << "the sold-out slot";
  EXPECT_EQ(form_.Goods[1]->Number, 3);
  EXPECT_EQ(form_.Earnings, 80 + 500 + 20 + 40);
  // A report cut before its slot byte faults and changes nothing.
  const std::string full =
      net::StallSale{.Sub = 34, .Kind = 1, .ItemId = kPotion, .Count = 1, .Money = 40, .BagSlot = 3}.Encode();
  rec_.Lines.clear();
  EXPECT_FALSE(Receive(testkit::CutBody(full, 7)));
  EXPECT_TRUE(rec_.Lines.empty());
  EXPECT_EQ(form_.Earnings, 80 + 500 + 20 + 40);
  EXPECT_EQ(form_.Goods[1]->Number, 3);
}

}  // namespace
}  // namespace trade
