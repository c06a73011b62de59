/*
 * Supplies the shopping mall's demo goods and draws its windows, buttons and marks. MallItemRows
 * returns the item rows, which borrow the pictures of other demo items, so no goods icon is drawn
 * here. WriteMallPictures collects named canvases in one list, saves the whole list once for each
 * skin, then adds two loose windows to both folders and returns the number of files written.
 * Wells, labels and marks are placed by fixed pixel positions, so a changed size has to be checked
 * against its neighbours.
 */
#include "sample_mall.h"

#include <string>
#include <string_view>
#include <utility>

#include "sample_canvas.h"
#include "sample_output.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr Rgb kFace{58, 48, 72}, kFaceDark{26, 20, 36}, kSampleMallEdge{210, 180, 230},
    kSampleMallEdgeDark{80, 60, 100};
constexpr Rgb kSampleMallWell{16, 12, 22}, kTitle{250, 226, 150}, kSampleMallInk{240, 240, 236};

Canvas Window(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kFace, kFaceDark);
  c.Bevel(0, 0, w, h, kSampleMallEdge, kSampleMallEdgeDark);
  c.TextCentred(0, 6, w, title, 12, kTitle, true);
  return c;
}

// The edge colours are in the opposite order from Window's, so the area looks sunken. The fill
// goes first, as it would cover the bevel.
void SampleMallWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleMallWell);
  c.Bevel(x, y, w, h, kSampleMallEdgeDark, kSampleMallEdge);
}

// Normal, hover and pressed looks stacked.
Canvas SampleMallButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  // A button of 88 x 25 becomes a picture of 88 x 75: the looks start at y 0, 25 and 50, and their
  // captions 6 pixels below that.
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, Rgb{255, 255, 255}, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    // Swapped edges on the pressed row make the button seem pushed in.
    c.Bevel(0, row * h, w, h, row == 2 ? kSampleMallEdgeDark : kSampleMallEdge,
            row == 2 ? kSampleMallEdge : kSampleMallEdgeDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleMallInk);
  }
  return c;
}

Canvas SampleMallMark(int32_t w, int32_t h, const char* text, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  // With a height under 12 the text would start above the canvas: a height of 2 gives y -5. The
  // marks that low, such as Icon_NotThis and the status bars, therefore pass an empty text.
  c.TextCentred(0, (h - 12) / 2, w, text, 12, kSampleMallInk);
  return c;
}

// The mall: mode buttons on the left, eight goods wells, the status panel
// with the names of its lines and of its two columns of stats (the stat at
// x 622, the attribute beside it at x 716, rows of 14 from y 440), and the
// name of the points balance, which has no mark of its own.
Canvas MallWindow() {
  Canvas c = Window(781, 568, "購物商城");
  // The wells fill the left column first, then the right. Well 5 lands at x 337, y 88 + 106 = 194;
  // the step of 106 leaves 6 pixels between wells of 100.
  for (int32_t s = 0; s < 8; ++s) SampleMallWell(c, (s < 4 ? 88 : 337), 88 + 106 * (s % 4), 240, 100);
  SampleMallWell(c, 584, 40, 186, 470);
  // Right-aligns a label so that it ends at x `end`, counting 6 pixels for each byte of its Big5
  // form. The count is passed in because the UTF-8 length would be wrong for Chinese, where a
  // character takes three bytes instead of two: "能力點" is 6, so it starts at 712 - 36 = 676.
  const auto right = [&c](int32_t end, int32_t y, const char* utf8, int32_t bytes) {
    c.Text(end - 6 * bytes, y + 2, utf8, 12, kTitle);
  };
  right(616, 360, "HP", 2);
  right(616, 375, "SP", 2);
  right(616, 389, "EXP", 3);
  right(712, 425, "能力點", 6);
  static constexpr const char* kStats[] = {"ATK", "DEF", "MATK", "MDEF", "SPD"};
  // Beside each stat the attribute it is made of.
  static constexpr const char* kAttributes[] = {"力量", "體質", "智力", "智慧", "敏捷"};
  for (int32_t r = 0; r < 5; ++r) {
    // These names are ASCII, so their UTF-8 size is also the count that right expects: MATK has 4
    // and starts at 596. The two-character attributes below are 4 as well.
    right(620, 440 + 14 * r, kStats[r], static_cast<int32_t>(std::string_view(kStats[r]).size()));
    right(712, 440 + 14 * r, kAttributes[r], 4);
  }
  c.Fill(13, 521, 40, 16, Rgb{160, 120, 40});
  c.TextCentred(13, 523, 40, "點數", 12, kSampleMallInk);
  return c;
}

}  // namespace

std::vector<testkit::TableRow> MallItemRows() {
  // Fields left out keep ItemRow's defaults. The hat, the coat and the chair share one picture and
  // all take 2 x 2 cells. An effect value may be negative, as the coat's second one is.
  std::vector<testkit::TableRow> rows = {
      testkit::ItemRow({.Id = kMallHatId,
                        .NameUtf8 = "星光帽",
                        .Picture = kDemoArmourPicture,
                        .Kind = 2,
                        .Width = 2,
                        .Height = 2,
                        .Effect1 = 207,
                        .EffectValue1 = 50}),
      testkit::ItemRow({.Id = kMallCoatId,
                        .NameUtf8 = "晨曦衣",
                        .Picture = kDemoArmourPicture,
                        .Kind = 3,
                        .Width = 2,
                        .Height = 2,
                        .Effect1 = 211,
                        .Effect2 = 214,
                        .EffectValue1 = 10,
                        .EffectValue2 = -5}),
      testkit::ItemRow({.Id = kMallPillId,
                        .NameUtf8 = "大還丹",
                        .Picture = kDemoPotionPicture,
                        .Flags = 2,
                        .Effect1 = 25,
                        .EffectValue1 = 30}),
      testkit::ItemRow({.Id = kMallScrollId,
                        .NameUtf8 = "經驗卷",
                        .Picture = kDemoHerbPicture,
                        .Type = 113,
                        .Effect1 = 36,
                        .EffectValue1 = 20}),
      testkit::ItemRow({.Id = kMallPackageId,
                        .NameUtf8 = "福袋",
                        .Picture = kDemoHerbPicture,
                        .Word425 = 1,
                        .DescriptionUtf8 = "打開可得多樣好禮"}),
      testkit::ItemRow({.Id = kMallChairId,
                        .NameUtf8 = "木椅",
                        .Picture = kDemoArmourPicture,
                        .Class = 28,
                        .Width = 2,
                        .Height = 2,
                        .Making = 1,
                        .DescriptionUtf8 = "放在家中的椅子"}),
      testkit::ItemRow({.Id = kMallGoldCharmId,
                        .NameUtf8 = "金護符",
                        .Picture = kDemoPotionPicture,
                        .DescriptionUtf8 = "只賣金幣的護身符"}),
  };
  return rows;
}

// The frames, page arrows and check boxes the mall shares with other windows
// come from their own samples.
int WriteMallPictures(const std::filesystem::path& dataDir) {
  // Holds the pictures until all are drawn, so that the save loop can write the same canvases for
  // each skin. Names become file names and must not repeat.
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb green{60, 120, 70}, blue{60, 90, 150}, gold{160, 120, 40}, red{170, 50, 50};
  add("Form_Shopping_1", MallWindow());
  add("Form_Shopping_2", Window(587, 549, "購物車"));
  // Windows with wells are built as named canvases, then moved into the list; the variable must
  // not be drawn on after its move.
  Canvas count = Window(270, 223, "購買數量");
  SampleMallWell(count, 90, 81, 46, 24);
  SampleMallWell(count, 171, 78, 60, 60);
  add("Form_ShopCount", std::move(count));
  Canvas gift = Window(253, 406, "送禮");
  SampleMallWell(gift, 28, 157, 186, 194);
  add("Form_ShopGift", std::move(gift));
  // The mall's exit and the cart's buttons; no other window shares them.
  add("Btn_Exit", SampleMallButton(88, 25, "離開", red));
  add("Btn_Return", SampleMallButton(88, 25, "返回", blue));
  add("Btn_PayOff", SampleMallButton(88, 25, "結帳", green));
  add("Btn_DelItem", SampleMallButton(56, 25, "刪除", red));
  add("btn_ShopBuy", SampleMallButton(44, 25, "購買", green));
  add("btn_GiveGift", SampleMallButton(44, 25, "送禮", blue));
  const char* tabs[] = {"推薦", "服裝", "道具", "卷軸", "禮包", "傢俱"};
  // File names count from 1 and the captions from 0, so ShopTab_1 gets tabs[0]. A seventh tab
  // needs a caption and a higher loop limit.
  for (int n = 1; n <= 6; ++n) add("ShopTab_" + std::to_string(n), SampleMallButton(59, 26, tabs[n - 1], blue));
  add("Btn_NormalGoods", SampleMallButton(67, 66, "點數", gold));
  add("Btn_ShopExchange", SampleMallButton(67, 66, "紅利", red));
  add("Btn_GoldGoods", SampleMallButton(67, 66, "金幣", gold));
  add("Btn_ShopGame", SampleMallButton(67, 66, "遊戲", blue));
  add("Btn_ShopForge", SampleMallButton(67, 66, "鍛造", blue));
  add("Icon_Shop_Price", SampleMallMark(20, 14, "點", gold));
  add("Icon_Shop_Bonus", SampleMallMark(20, 14, "紅", red));
  add("Icon_Shop_Gold", SampleMallMark(20, 14, "金", gold));
  add("Icon_OnSale", SampleMallMark(20, 14, "特", red));
  // Two pixels high and without text, so it is a plain red stroke.
  add("Icon_NotThis", SampleMallMark(32, 2, "", red));
  add("Icon_OnSaleMark", SampleMallMark(26, 26, "折", red));
  for (int n = 1; n <= 9; ++n)
    add("Icon_Abate_" + std::to_string(n), SampleMallMark(26, 26, std::to_string(n).c_str(), red));
  add("Icon_New", SampleMallMark(26, 26, "新", green));
  add("Icon_Hot", SampleMallMark(26, 26, "熱", red));
  add("Icon_ShoppingItem", SampleMallMark(60, 60, "", kSampleMallWell));
  add("Icon_normal", SampleMallMark(120, 18, "點數商品", gold));
  add("Icon_Exchange", SampleMallMark(120, 18, "紅利兌換", red));
  add("Icon_Gold", SampleMallMark(120, 18, "金幣商品", gold));
  add("Icon_GoldNum", SampleMallMark(40, 16, "金幣", gold));
  add("Icon_BonusNum", SampleMallMark(30, 16, "紅利", red));
  // The status panel's bar frames and bars, left of their figures at x 690.
  for (const char* frame : {"Panel34", "Panel35", "Panel36"}) add(frame, SampleMallMark(68, 12, "", kSampleMallWell));
  add("Panel31", SampleMallMark(64, 8, "", Rgb{200, 50, 50}));
  add("Panel32", SampleMallMark(64, 8, "", Rgb{60, 90, 210}));
  add("Panel33", SampleMallMark(64, 8, "", Rgb{220, 190, 60}));
  // The forge page: its background with the bag's 5 x 10 cells and the
  // target's cell, and its heading; the cart's mark beside a typed quantity.
  Canvas forge = Window(480, 360, "");
  // Cells of 34 pixels with 2 to spare explain the sizes: 5 x 34 + 2 = 172, 10 x 34 + 2 = 342, and
  // 34 + 2 = 36 for the target's single cell.
  SampleMallWell(forge, 29, 6, 172, 342);
  SampleMallWell(forge, 379, 184, 36, 36);
  forge.Text(300, 52, "每次點數", 12, kSampleMallInk);
  forge.Text(300, 73, "目前等級", 12, kSampleMallInk);
  add("From_Shoppong_BS", std::move(forge));
  add("Icon_shopbeat", SampleMallMark(120, 18, "鍛造強化", blue));
  add("Icon_InputEditor", SampleMallMark(12, 12, "", gold));
  // Counts files over both loops: 53 pictures in two skins make 106, and the two loose windows in
  // two skins add 4, so the result is 110.
  int written = 0;
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  // The loose skins the mall loads from the white folder by name; the default
  // folder holds them too, as both skins hold the same pictures.
  for (const char* skin : {"default", "white"}) {
    for (const char* loose : {"Form_ShoppingCar_1", "Form_TryClotheRoom_1"}) {
      // A blank window of 64 x 64 serves for both names. They bypass the pictures list, so each
      // save has to raise the counter itself.
      SaveFile(dataDir / "menu" / "skins" / skin / (std::string(loose) + ".bmp"),
               testkit::WriteBmp(Window(64, 64, "").Bmp()));
      ++written;
    }
  }
  return written;
}

}  // namespace mkdata
