#include "sample_shops.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleShopsFace{52, 60, 76}, kSampleShopsFaceDark{24, 28, 40}, kSampleShopsEdge{170, 190, 220},
    kSampleShopsEdgeDark{70, 80, 110};
constexpr Rgb kSampleShopsWell{14, 16, 24}, kSampleShopsTitle{250, 236, 170}, kSampleShopsInk{240, 240, 236};
// Under the fields and rows the windows write in black.
constexpr Rgb kSampleShopsPaper{236, 230, 212};

Canvas SampleShopsWindow(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kSampleShopsFace, kSampleShopsFaceDark);
  c.Bevel(0, 0, w, h, kSampleShopsEdge, kSampleShopsEdgeDark);
  c.Bevel(2, 2, w - 4, h - 4, kSampleShopsEdgeDark, kSampleShopsEdge);
  c.TextCentred(0, 6, w, title, 12, kSampleShopsTitle, true);
  return c;
}

void SampleShopsWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleShopsWell);
  c.Bevel(x, y, w, h, kSampleShopsEdgeDark, kSampleShopsEdge);
}

void SampleShopsPaperWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleShopsPaper);
  c.Bevel(x, y, w, h, kSampleShopsEdgeDark, kSampleShopsEdge);
}

// A field's name, ending 6 pixels left of the field at x, on its line.
void Label(Canvas& c, int32_t x, int32_t y, const char* utf8, int32_t bytes) {
  c.Text(x - 6 - 6 * bytes, y + 4, utf8, 12, kSampleShopsTitle);
}

void Grid(Canvas& c, int32_t x, int32_t y, int32_t pitch, int32_t cells) {
  for (int32_t n = 0; n < cells; ++n)
    SampleShopsWell(c, x + pitch * (n % 5), y + pitch * (n / 5), pitch - 2, pitch - 2);
}

// Normal, hover and pressed looks stacked.
Canvas SampleShopsButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1 ? Mix(colour, Rgb{255, 255, 255}, 1, 4) : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    c.Bevel(0, row * h, w, h, row == 2 ? kSampleShopsEdgeDark : kSampleShopsEdge,
            row == 2 ? kSampleShopsEdge : kSampleShopsEdgeDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleShopsInk);
  }
  return c;
}

Canvas SampleShopsArrowButton(int32_t w, int32_t h, Arrow way) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    c.Fill(0, row * h, w, h, row == 1 ? kSampleShopsEdge : kSampleShopsFace);
    c.Triangle(1, row * h + 1, w - 2, h - 2, way, kSampleShopsTitle);
  }
  return c;
}

// The NPC stores: five goods rows, the ten cart cells, the cart's total and
// the carried money.
Canvas SampleShopsStoreWindow(const char* title) {
  Canvas c = SampleShopsWindow(409, 525, title);
  for (int32_t r = 0; r < 5; ++r) SampleShopsWell(c, 21, 71 + 59 * r, 367, 57);
  for (int32_t n = 0; n < 10; ++n) SampleShopsWell(c, 63 + 34 * n, 392, 34, 34);
  SampleShopsWell(c, 190, 430, 90, 18);
  SampleShopsWell(c, 190, 452, 90, 18);
  Label(c, 190, 430, "購買總價", 8);
  Label(c, 190, 452, "持有銀幣", 8);
  return c;
}

// The point store: its goods rows of 56 from (26, 82), written in black;
// the cart cells at 34 i along row 402; the cart's points and the player's.
Canvas PointStoreWindow() {
  Canvas c = SampleShopsWindow(409, 525, "點數商店");
  for (int32_t r = 0; r < 5; ++r) SampleShopsPaperWell(c, 25, 82 + 56 * r, 355, 55);
  for (int32_t n = 1; n <= 10; ++n) SampleShopsWell(c, 34 * n - 1, 401, 34, 34);
  SampleShopsWell(c, 236, 442, 90, 20);
  SampleShopsWell(c, 236, 463, 90, 20);
  Label(c, 236, 442, "購物點數", 8);
  Label(c, 236, 463, "擁有點數", 8);
  return c;
}

// A field of the money windows: where the window draws or edits a number,
// 84 x 20 round it, in paper where it writes black; and its name.
struct MoneyField {
  int32_t X, Y;
  const char* Name = nullptr;
  int32_t NameBytes = 0;
  bool Black = false;
  int32_t W = 84, H = 20;
};

Canvas MoneyWindow(int32_t w, int32_t h, const char* title, std::initializer_list<MoneyField> fields) {
  Canvas c = SampleShopsWindow(w, h, title);
  for (const MoneyField& f : fields) {
    if (f.Black) {
      SampleShopsPaperWell(c, f.X, f.Y, f.W, f.H);
    } else {
      SampleShopsWell(c, f.X, f.Y, f.W, f.H);
    }
    if (f.Name) Label(c, f.X, f.Y + (f.H - 20) / 2, f.Name, f.NameBytes);
  }
  return c;
}

}  // namespace

std::vector<testkit::TableRow> ShopItemRows() {
  return {
      testkit::ItemRow({.Id = kSilverCoinId, .NameUtf8 = "銀幣", .Picture = kDemoPotionPicture}),
      testkit::ItemRow({.Id = kPurseId, .NameUtf8 = "錢袋", .Picture = kDemoHerbPicture, .Kind = 9}),
      testkit::ItemRow({.Id = kHalfPriceId, .NameUtf8 = "採購令", .Picture = kDemoHerbPicture, .Type = 135}),
      testkit::ItemRow({.Id = kAtmId, .NameUtf8 = "提款機", .Picture = kDemoArmourPicture, .Class = 30}),
  };
}

testkit::TableRow PointStoreNpcRow() {
  testkit::TableRow row(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, kPointStoreNpcId},
                                             {gamedb::NpcOffset::Kind, 1},
                                             {gamedb::NpcOffset::Figure, 1005},
                                             {gamedb::NpcOffset::Byte109, 1}});
  row.Text(gamedb::NpcOffset::Name, base::Big5Text("點數商人"));
  return row;
}

int WriteShopPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb green{60, 120, 70}, blue{60, 90, 150}, gold{150, 110, 40};
  add("Form_EquipStore_1", SampleShopsStoreWindow("裝備店"));
  add("Form_ThingStore_1", SampleShopsStoreWindow("雜貨店"));
  add("Form_EightTwelve", PointStoreWindow());
  // The sale: the marked stacks' price at (94, 401), the carried money at
  // (94, 425).
  Canvas sale = SampleShopsWindow(241, 505, "出售");
  Grid(sale, 21, 49, 34, 50);
  SampleShopsWell(sale, 90, 398, 90, 18);
  SampleShopsWell(sale, 90, 422, 90, 18);
  Label(sale, 90, 398, "出售價格", 8);
  Label(sale, 90, 422, "持有銀幣", 8);
  add("Form_SaleThing_1", std::move(sale));
  // The bank: the account and the carried gold, with the withdrawal's and
  // the deposit's amounts under them; the arrows between the columns.
  add("Form_BankMoney_1",
      MoneyWindow(377, 173, "錢莊",
                  {{66, 66, "存款", 4}, {276, 66, "現金", 4}, {66, 101, "領出", 4}, {267, 101, "存入", 4}}));
  Canvas ware = SampleShopsWindow(441, 299, "城池倉庫");
  Grid(ware, 22, 61, 36, 50);
  Grid(ware, 242, 61, 36, 50);
  add("Form_Warehouse", std::move(ware));
  // The ATM: its account and the carried gold; the withdrawal's and the
  // deposit's amounts, typed in black.
  add("Form_ATM_Deposit",
      MoneyWindow(385, 173, "提款機",
                  {{91, 64, "存款", 4}, {266, 64, "現金", 4}, {91, 98, "領出", 4, true}, {266, 98, "存入", 4, true}}));
  // The transfer: the account; the name field on its own panel at (65, 150);
  // the amount, typed in black on the middle line of its 44 rows.
  Canvas transfer = MoneyWindow(232, 223, "轉帳", {{62, 82, "存款", 4}, {61, 176, "金額", 4, true, 139, 26}});
  Label(transfer, 65, 150, "對象", 4);
  add("Form_ATM_Transfer", std::move(transfer));
  Canvas list = SampleShopsWindow(228, 321, "名單");
  SampleShopsWell(list, 20, 70, 167, 214);
  add("Form_ATM_List", std::move(list));
  // The exchange: the rate, the points typed and the gold they fetch, all
  // three written in black.
  add("Form_Exchange",
      MoneyWindow(190, 243, "兌換遊戲幣",
                  {{86, 56, "每點金幣", 8, true}, {61, 104, "點數", 4, true}, {66, 161, "可得金幣", 8, true}}));
  add("Form_Piggy", MoneyWindow(359, 217, "撲滿", {{104, 87}, {264, 87}, {103, 119}, {263, 119}}));
  add("Form_Purse", MoneyWindow(359, 217, "錢袋", {{104, 87}, {264, 87}, {103, 119}, {263, 119}}));
  add("Btn_Ok_2", SampleShopsButton(67, 25, "確定", green));
  add("Btn_Buy_1", SampleShopsButton(56, 20, "購買", green));
  add("Btn_List", SampleShopsButton(42, 20, "名單", blue));
  add("btn_ToBank", SampleShopsArrowButton(32, 19, Arrow::Left));
  add("btn_ToPlayer", SampleShopsArrowButton(32, 19, Arrow::Right));
  add("btn_Bank_Gold_L", SampleShopsArrowButton(27, 22, Arrow::Left));
  add("btn_Bank_Gold_R", SampleShopsArrowButton(27, 22, Arrow::Right));
  add("arrow_up1", SampleShopsArrowButton(9, 10, Arrow::Up));
  add("arrow_dw1", SampleShopsArrowButton(9, 10, Arrow::Down));
  // The interaction shop and the single-stack sale: the goods area, the
  // quantity fields and the 25 cells of the sale window.
  Canvas inter = SampleShopsWindow(452, 250, "商店");
  SampleShopsWell(inter, 10, 30, 432, 90);
  SampleShopsWell(inter, 70, 208, 72, 20);
  add("form_BuyQ_Npc", std::move(inter));
  Canvas quantity = SampleShopsWindow(200, 75, "數量");
  SampleShopsWell(quantity, 68, 28, 72, 20);
  add("form_BuyQuant_Npc", std::move(quantity));
  Canvas single = SampleShopsWindow(300, 300, "出售");
  Grid(single, 60, 66, 36, 25);
  SampleShopsWell(single, 73, 260, 72, 20);
  add("Form_SaleQ_Item", std::move(single));
  add("btn_Sale", SampleShopsButton(34, 25, "賣", gold));
  add("btn_Buy", SampleShopsButton(34, 25, "買", green));
  Canvas lover(150, 16);
  lover.TextCentred(0, 2, 150, "收禮人名稱", 12, kSampleShopsTitle);
  add("icon_LoverName", std::move(lover));
  int written = 0;
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  // The exchange's fee mark is a loose file of its own.
  Canvas fee(77, 13);
  fee.Fill(0, 0, 77, 13, Rgb{120, 30, 30});
  fee.TextCentred(0, 0, 77, "手續費", 12, gold);
  SaveFile(dataDir / "default" / "Form_headling.bmp", testkit::WriteBmp(fee.Bmp()));
  return written + 1;
}

}  // namespace mkdata
