#include "sample_trade.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleTradeFace{70, 52, 36}, kSampleTradeFaceDark{36, 26, 18}, kSampleTradeEdge{220, 180, 110},
    kSampleTradeEdgeDark{110, 80, 40};
constexpr Rgb kSampleTradeWell{24, 18, 12}, kSampleTradeTitle{255, 230, 160}, kSampleTradeInk{240, 236, 228};

Canvas SampleTradeWindow(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kSampleTradeFace, kSampleTradeFaceDark);
  c.Bevel(0, 0, w, h, kSampleTradeEdge, kSampleTradeEdgeDark);
  c.Bevel(2, 2, w - 4, h - 4, kSampleTradeEdgeDark, kSampleTradeEdge);
  if (title) c.TextCentred(0, 8, w, title, 12, kSampleTradeTitle, true);
  return c;
}

void SampleTradeWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleTradeWell);
  c.Bevel(x, y, w, h, kSampleTradeEdgeDark, kSampleTradeEdge);
}

// Normal, hover and pressed looks stacked.
Canvas SampleTradeButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, Rgb{255, 255, 255}, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    c.Bevel(0, row * h, w, h, row == 2 ? kSampleTradeEdgeDark : kSampleTradeEdge,
            row == 2 ? kSampleTradeEdge : kSampleTradeEdgeDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleTradeInk);
  }
  return c;
}

Canvas Grey(int32_t w, int32_t h, const char* caption) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, Rgb{90, 90, 90});
  c.Bevel(0, 0, w, h, Rgb{140, 140, 140}, Rgb{60, 60, 60});
  c.TextCentred(0, (h - 12) / 2, w, caption, 12, Rgb{160, 160, 160});
  return c;
}

Canvas SampleTradeArrowButton(int32_t w, int32_t h, Arrow way) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    c.Fill(0, row * h, w, h, row == 1 ? kSampleTradeEdge : kSampleTradeFace);
    c.Bevel(0, row * h, w, h, kSampleTradeEdge, kSampleTradeEdgeDark);
    c.Triangle(3, row * h + 3, w - 6, h - 6, way, kSampleTradeTitle);
  }
  return c;
}

// The trade window: the two offer areas of 5 x 4 cells on the left, the
// bag's 5 x 10 cells on the right, the name and gold wells.
Canvas TradeWindow() {
  Canvas c = SampleTradeWindow(394, 442, "交易");
  SampleTradeWell(c, 63, 48, 124, 24);
  for (int32_t r = 1; r <= 4; ++r)
    for (int32_t k = 1; k <= 5; ++k) {
      SampleTradeWell(c, 34 * k - 12, 34 * r + 37, 34, 34);
      SampleTradeWell(c, 34 * k - 11, 34 * r + 204, 34, 34);
    }
  SampleTradeWell(c, 88, 207, 74, 28);
  SampleTradeWell(c, 106, 378, 87, 28);
  for (int32_t n = 0; n < 50; ++n) SampleTradeWell(c, 208 + 34 * (n % 5), 58 + 34 * (n / 5), 34, 34);
  return c;
}

// The utensil trade window: the other player's 5 x 10 cells on the left, the
// bag's on the right, the name and gold wells.
Canvas UtensilTradeWindow() {
  Canvas c = SampleTradeWindow(386, 469, "器具交易");
  SampleTradeWell(c, 18, 43, 164, 24);
  SampleTradeWell(c, 197, 43, 164, 24);
  for (int32_t n = 0; n < 50; ++n) {
    SampleTradeWell(c, 20 + 34 * (n % 5), 67 + 34 * (n / 5), 34, 34);
    SampleTradeWell(c, 200 + 34 * (n % 5), 67 + 34 * (n / 5), 34, 34);
  }
  SampleTradeWell(c, 99, 414, 101, 20);
  SampleTradeWell(c, 283, 414, 87, 17);
  return c;
}

// The partner trade window: two halves, each with the partner's stand, its
// six worn and five extra item wells and the gold well.
Canvas PartnerTradeWindow() {
  Canvas c = SampleTradeWindow(458, 440, "夥伴交易");
  for (int32_t half = 0; half < 2; ++half) {
    const int32_t x = half * 215;
    SampleTradeWell(c, x + 91, 51, 164, 24);
    SampleTradeWell(c, x + 75, 110, 120, 160);
    for (const auto& [wx, wy] : {std::pair{35, 178}, {35, 126}, {176, 126}, {176, 178}, {35, 230}, {176, 230}})
      SampleTradeWell(c, x + wx, wy, 34, 34);
    for (int32_t k = 0; k < 5; ++k) SampleTradeWell(c, x + 34 + 36 * k, 299, 34, 34);
    SampleTradeWell(c, x + 126, 385, 87, 17);
  }
  return c;
}

// The own partner stall: the browsing panel on the left, three slots beside
// it, each with its stand, item wells and price well; the income well.
Canvas PartnerStallWindow() {
  Canvas c = SampleTradeWindow(782, 403, "夥伴擺攤");
  SampleTradeWell(c, 262, 11, 144, 19);
  for (int32_t j = 0; j <= 3; ++j) {
    const int32_t left = j == 0 ? 21 : 226 + 183 * (j - 1);
    SampleTradeWell(c, left, 48, 176, 273);
    SampleTradeWell(c, j == 0 ? 71 : 92 + 184 * j, 72, 129, 21);
    if (j != 0) SampleTradeWell(c, 71 + 187 * j, 326, 80, 18);
  }
  SampleTradeWell(c, 27, 347, 72, 17);
  SampleTradeWell(c, 640, 346, 120, 22);
  return c;
}

// The partner stall purchase window for n columns: each with its stand, item
// wells, name and price wells; the total's well below.
Canvas PartnerPurchaseWindow(int32_t n, int32_t w) {
  Canvas c = SampleTradeWindow(w, 403, "夥伴攤位");
  for (int32_t k = 0; k < n; ++k) {
    const int32_t b = 182 * k;
    SampleTradeWell(c, 18 + b, 48, 176, 273);
    SampleTradeWell(c, 73 + 184 * k, 72, 129, 21);
    SampleTradeWell(c, 50 + 187 * k, 326, 80, 18);
  }
  SampleTradeWell(c, w / 2 - 60, 346, 120, 22);
  return c;
}

// The own utensil stall: the shown utensil with its description and price
// on the left, three slots with theirs on the right.
Canvas UtensilStallWindow() {
  // No title: the shop name stands where it would.
  Canvas c = SampleTradeWindow(781, 461, nullptr);
  SampleTradeWell(c, 258, 10, 148, 24);
  SampleTradeWell(c, 24, 84, 170, 140);
  SampleTradeWell(c, 24, 229, 170, 100);
  SampleTradeWell(c, 26, 360, 74, 19);
  for (int32_t j = 1; j <= 3; ++j) {
    SampleTradeWell(c, 181 * j + 49, 84, 170, 140);
    SampleTradeWell(c, 181 * j + 49, 229, 170, 100);
    SampleTradeWell(c, 181 * j + 75, 333, 78, 26);
  }
  SampleTradeWell(c, 640, 360, 120, 24);
  return c;
}

// Buying from a utensil stall: n columns of a utensil, its description and price.
Canvas UtensilPurchaseWindow(int32_t n, int32_t w, int32_t totalX) {
  Canvas c = SampleTradeWindow(w, 416, "器具攤位");
  for (int32_t k = 0; k < n; ++k) {
    SampleTradeWell(c, 23 + 181 * k, 84, 170, 140);
    SampleTradeWell(c, 23 + 181 * k, 229, 170, 100);
    SampleTradeWell(c, 52 + 181 * k, 333, 78, 22);
  }
  SampleTradeWell(c, totalX - 4, 358, 83, 22);
  return c;
}

// The consignment hand-over window: gold wells at the top, the box's 5 x 2
// cells on the left, the bag's 5 x 10 on the right.
Canvas SaleWindow() {
  Canvas c = SampleTradeWindow(441, 474, "網路寄賣");
  SampleTradeWell(c, 71, 84, 99, 24);
  SampleTradeWell(c, 288, 84, 99, 24);
  SampleTradeWell(c, 71, 116, 99, 28);
  SampleTradeWell(c, 288, 116, 99, 28);
  for (int32_t n = 0; n < 10; ++n) SampleTradeWell(c, 24 + n % 5 * 36, 216 + n / 5 * 35, 36, 36);
  for (int32_t n = 0; n < 35; ++n) SampleTradeWell(c, 242 + n % 5 * 36, 196 + n / 5 * 36, 36, 36);
  return c;
}

Canvas SaleNetWindow() {
  Canvas c = SampleTradeWindow(234, 387, "寄賣管理");
  SampleTradeWell(c, 71, 84, 99, 24);
  SampleTradeWell(c, 71, 116, 100, 28);
  for (int32_t n = 0; n < 10; ++n) {
    SampleTradeWell(c, 28 + n % 5 * 35, 210 + n / 5 * 59, 36, 36);
    SampleTradeWell(c, 28 + n % 5 * 35, 242 + n / 5 * 59, 27, 27);
  }
  return c;
}

Canvas Tick(bool ticked, Rgb colour) {
  Canvas c(23, 23);
  c.Fill(2, 2, 19, 19, kSampleTradeWell);
  c.Bevel(2, 2, 19, 19, kSampleTradeEdgeDark, kSampleTradeEdge);
  if (ticked) c.Fill(6, 6, 11, 11, colour);
  return c;
}

// The sublimation icon: a small violet gem.
Canvas Gem() {
  Canvas c(34, 34);
  c.Gradient(7, 7, 20, 20, Rgb{200, 120, 230}, Rgb{90, 30, 120});
  c.Bevel(7, 7, 20, 20, kSampleTradeEdge, kSampleTradeEdgeDark);
  return c;
}

Canvas StallWindow() {
  Canvas c = SampleTradeWindow(365, 454, "擺攤");
  SampleTradeWell(c, 224, 53, 123, 21);
  for (int32_t i = 1; i <= 5; ++i) {
    SampleTradeWell(c, 25, 35 + 35 * i, 34, 34);
    SampleTradeWell(c, 87, 44 + 34 * i, 72, 17);
  }
  SampleTradeWell(c, 40, 262, 108, 136);
  SampleTradeWell(c, 66, 400, 100, 20);
  for (int32_t n = 0; n < 50; ++n) SampleTradeWell(c, 176 + 34 * (n % 5), 78 + 34 * (n / 5), 34, 34);
  return c;
}

// A stall sign: a board on a post; the set-up window shows a part of it,
// 140 wide, between its two sign arrows: the board leaves them room.
Canvas Sign(Rgb board, bool left) {
  Canvas c(280, 230);
  const int32_t x = left ? 55 : 135, w = 110;
  c.Fill(x + 48, 120, 14, 100, Rgb{90, 60, 30});
  c.Gradient(x, 60, w, 70, board, Mix(board, Rgb{0, 0, 0}, 1, 2));
  c.Bevel(x, 60, w, 70, kSampleTradeEdge, kSampleTradeEdgeDark);
  c.TextCentred(x, 86, w, "商店", 16, kSampleTradeInk, true);
  return c;
}

Canvas Card() {
  Canvas c(32, 32);
  c.Gradient(2, 6, 28, 20, Rgb{60, 140, 200}, Rgb{20, 60, 120});
  c.Bevel(2, 6, 28, 20, kSampleTradeEdge, kSampleTradeEdgeDark);
  c.Text(6, 10, "$", 12, kSampleTradeTitle);
  return c;
}

}  // namespace

int WriteTradePictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb gold{150, 110, 40}, green{60, 120, 70}, red{130, 60, 50}, blue{60, 90, 150};
  add("Form_TradeItem_1", TradeWindow());
  add("Btn_Trade_2", SampleTradeButton(67, 25, "交易", green));
  add("btn_trade_gray", Grey(67, 25, "交易"));
  add("btn_ok_gray", Grey(67, 25, "確定"));
  add("btn_stop_gray", Grey(67, 25, "收攤"));
  add("Btn_ArrowL_5", SampleTradeArrowButton(17, 17, Arrow::Left));
  add("Btn_ArrowR_5", SampleTradeArrowButton(17, 17, Arrow::Right));
  Canvas menu = SampleTradeWindow(303, 217, "商業");
  SampleTradeWell(menu, 66, 66, 120, 22);
  add("Form_Business_1", std::move(menu));
  add("Btn_Abandon_1", SampleTradeButton(88, 25, "丟棄金錢", gold));
  add("btn_TradeThing_1", SampleTradeButton(88, 25, "物品交易", blue));
  add("Btn_TradePet_1", SampleTradeButton(88, 25, "夥伴交易", blue));
  add("Btn_TradeUtensil_1", SampleTradeButton(88, 25, "器具交易", blue));
  add("Btn_StallThing_1", SampleTradeButton(88, 25, "物品擺攤", green));
  add("Btn_StallPet_1", SampleTradeButton(88, 25, "夥伴擺攤", green));
  add("Btn_StallUtensil_1", SampleTradeButton(88, 25, "器具擺攤", green));
  Canvas drop = SampleTradeWindow(209, 94, "丟棄金錢");
  SampleTradeWell(drop, 55, 29, 104, 28);
  add("Form_ThrowMoney", std::move(drop));
  add("Form_KeepItemStall_1", StallWindow());
  add("Btn_stop_2", SampleTradeButton(67, 25, "收攤", red));
  const Rgb boards[] = {{150, 40, 40}, {40, 110, 60}, {50, 70, 150}};
  for (int32_t k = 1; k <= 3; ++k) {
    add("Icon_ThingStall_L_" + std::to_string(k), Sign(boards[k - 1], true));
    add("Icon_ThingStall_R_" + std::to_string(k), Sign(boards[k - 1], false));
  }
  add("Icon_Card", Card());
  add("Form_TradeUtensil_1", UtensilTradeWindow());
  add("Form_TradePet_1", PartnerTradeWindow());
  add("6064", Gem());
  add("Form_BuyPet1Stall_1", PartnerPurchaseWindow(1, 211));
  add("Form_BuyPet2Stall_1", PartnerPurchaseWindow(2, 388));
  add("Form_BuyPet3Stall_1", PartnerPurchaseWindow(3, 577));
  add("Form_Sale", SaleWindow());
  add("Form_SaleNet", SaleNetWindow());
  add("icon_SaleLink", SampleTradeButton(70, 25, "網站", blue));
  add("icon_SaleManage", SampleTradeButton(70, 25, "管理", blue));
  add("icon_SendSale", SampleTradeButton(70, 25, "寄賣", green));
  add("icon_Get", SampleTradeButton(70, 25, "取回", green));
  add("icon_unCheck", Tick(false, green));
  add("icon_Check", Tick(true, green));
  add("icon_ForSale", Tick(true, gold));
  add("icon_Compete", Tick(true, red));
  add("Form_KeepPETStall_1", PartnerStallWindow());
  add("btn_ConfirmSell", SampleTradeButton(88, 25, "確定販賣", green));
  add("btn_CancelSell", SampleTradeButton(88, 25, "取消販賣", red));
  add("btn_ConfirmSell_gray", Grey(88, 25, "確定販賣"));
  add("btn_CancelSell_Gray", Grey(88, 25, "取消販賣"));
  add("Btn_PrevOne", SampleTradeButton(67, 25, "上一隻", blue));
  add("Btn_NextOne", SampleTradeButton(67, 25, "下一隻", blue));
  for (int32_t k = 1; k <= 2; ++k) {
    add("Icon_PetStall_L_" + std::to_string(k), Sign(boards[k - 1], true));
    add("Icon_PetStall_R_" + std::to_string(k), Sign(boards[k - 1], false));
  }
  add("Form_KeepUtensilStall", UtensilStallWindow());
  add("Form_Buy1Utensil_1", UtensilPurchaseWindow(1, 211, 124));
  add("Form_Buy2Utensil_1", UtensilPurchaseWindow(2, 392, 212));
  add("Form_Buy3Utensil_1", UtensilPurchaseWindow(3, 572, 302));
  add("Btn_PrevThing", SampleTradeButton(67, 25, "上一個", blue));
  add("Btn_NextThing", SampleTradeButton(67, 25, "下一個", blue));
  int written = 0;
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  return written;
}

}  // namespace mkdata
