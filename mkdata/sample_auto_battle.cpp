/*
 * Draws the windows, buttons and icons of the automatic battle settings and returns them as named
 * bitmaps in memory. Shared helpers give the windows one frame and the buttons one stacked layout,
 * while the label and socket positions are fixed pixel values. AutoBattlePictures gathers the
 * canvases under bare names and encodes them at the end, so the order of its calls is the order of
 * the returned members.
 */
#include "sample_auto_battle.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kFaceTop{40, 52, 80}, kFaceBottom{18, 22, 40}, kEdge{180, 170, 120}, kEdgeDark{60, 52, 30};
const Rgb kWell{12, 14, 26}, kSampleAutoBattleInk{245, 240, 220}, kSampleAutoBattleGold{250, 215, 110},
    kDim{170, 175, 190};

// x and y mark the top left of a 30 by 30 icon area, the size ActionIcon draws; the well reaches
// one pixel beyond it on every side. The edge colours are swapped against the outer frame in Face,
// so it looks sunken.
void Socket(Canvas& c, int32_t x, int32_t y) {
  c.Fill(x - 1, y - 1, 32, 32, kWell);
  c.Bevel(x - 1, y - 1, 32, 32, kEdgeDark, kEdge);
}

// The second bevel, 3 pixels in, reverses the edge colours and turns the border into a raised rim.
Canvas Face(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kFaceTop, kFaceBottom);
  c.Bevel(0, 0, w, h, kEdge, kEdgeDark);
  c.Bevel(3, 3, w - 6, h - 6, kEdgeDark, kEdge);
  c.TextCentred(0, 8, w, title, 16, kSampleAutoBattleGold, true);
  return c;
}

// The per-role window: the seven options beside their rows, the two
// default keys, the three conditional keys and the healing rows.
Canvas PerRoleFace() {
  Canvas c = Face(263, 502, "進階戰鬥設定");
  // Each entry pairs a row's y with its label. The order does not matter, since the position comes
  // from the number and not from the index.
  const std::pair<int32_t, const char*> options[] = {{81, "預設攻擊"},  {345, "站位模式"}, {168, "條件行動"},
                                                     {375, "補血補魔"}, {444, "復活隊友"}, {289, "目標模式"},
                                                     {315, "其他設定"}};
  for (const auto& [y, label] : options) c.Text(44, y + 1, label, 12, kSampleAutoBattleInk);
  c.Text(44, 110, "攻擊一", 12, kDim);
  c.Text(44, 142, "攻擊二", 12, kDim);
  for (int32_t n = 0; n < 2; ++n) Socket(c, 147, 104 + 32 * n);
  for (int32_t n = 0; n < 3; ++n) {
    // The temporary string lives until the call ends, so its c_str() is valid there. Labels fall
    // at y 197, 230 and 263, 8 below their sockets' origins.
    c.Text(44, 197 + 33 * n, ("條件" + std::to_string(n + 1)).c_str(), 12, kDim);
    Socket(c, 111, 189 + 33 * n);
  }
  for (int32_t n = 0; n < 2; ++n) Socket(c, 219, 369 + 33 * n);
  c.Text(59, 441, "復活", 12, kDim);
  Socket(c, 159, 435);
  return c;
}

Canvas InformationPage() {
  Canvas c = Face(240, 489, "說明");
  const char* lines[] = {"玩家與夥伴各一份設定", "勾選選項後開始遙控", "才會依設定自動戰鬥"};
  for (int32_t n = 0; n < 3; ++n) c.Text(24, 90 + 24 * n, lines[n], 12, kSampleAutoBattleInk);
  return c;
}

// Normal, hover and pressed looks stacked.
Canvas Strip(int32_t w, int32_t h, const char* label, Rgb hue) {
  Canvas c(w, 3 * h);
  for (int32_t k = 0; k < 3; ++k) {
    const Rgb face = k == 1 ? Mix(hue, kSampleAutoBattleInk, 1, 3) : k == 2 ? Mix(hue, kWell, 1, 2) : hue;
    c.Gradient(0, k * h, w, h, face, Mix(face, kWell, 1, 2));
    // The pressed look swaps the edge colours so that the button seems pushed in.
    c.Bevel(0, k * h, w, h, k == 2 ? kEdgeDark : kEdge, k == 2 ? kEdge : kEdgeDark);
    c.TextCentred(0, k * h + (h - 12) / 2, w, label, 12, kSampleAutoBattleInk, true);
  }
  return c;
}

// An 11 pixel arrow with 3 pixels of margin fills each 17 pixel cell. Normal and pressed share one
// colour; hover is lighter.
Canvas ArrowStrip(Arrow way) {
  Canvas c(17, 3 * 17);
  for (int32_t k = 0; k < 3; ++k) {
    c.Fill(0, k * 17, 17, 17, k == 1 ? Rgb{90, 110, 160} : Rgb{50, 60, 100});
    c.Triangle(3, k * 17 + 3, 11, 11, way, kSampleAutoBattleGold);
  }
  return c;
}

Canvas ActionIcon(Rgb hue, const char* mark) {
  Canvas c(30, 30);
  c.Disc(15, 15, 14, Mix(hue, kWell, 1, 3));
  c.Disc(15, 15, 12, hue);
  c.TextCentred(0, 8, 30, mark, 12, kSampleAutoBattleInk, true);
  return c;
}

// The head starts at x 11, one pixel inside the shaft's end at 12, so no gap shows.
Canvas ToArrow() {
  Canvas c(20, 12);
  c.Fill(0, 4, 12, 4, kSampleAutoBattleGold);
  c.Triangle(11, 0, 9, 12, Arrow::Right, kSampleAutoBattleGold);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> AutoBattlePictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  add("Form_AutoPlayerPlus_1", PerRoleFace());
  add("Form_AutoPlayerPlus_2", InformationPage());
  const char* roles[] = {"敵人", "夥伴", "玩家", "我方"};
  for (int32_t n = 0; n < 4; ++n) add("Btn_Role_" + std::to_string(n + 1), Strip(67, 25, roles[n], Rgb{70, 90, 130}));
  // A single look instead of three. Its text starts at y 6, matching the role strips, where (25 -
  // 12) / 2 is also 6.
  Canvas self(67, 25);
  self.Fill(0, 0, 67, 25, Rgb{60, 80, 70});
  self.TextCentred(0, 6, 67, "自己", 12, kSampleAutoBattleInk);
  add("Btn_Role_Self", self);
  add("Btn_Smaller", Strip(28, 24, "<", Rgb{110, 70, 60}));
  add("Btn_Surpass", Strip(28, 24, ">", Rgb{60, 70, 110}));
  add("Btn_LessTar", Strip(88, 25, "目標少", Rgb{80, 100, 70}));
  add("Btn_MoreTar", Strip(88, 25, "目標多", Rgb{100, 80, 60}));
  add("Btn_AutoNormal_1", Strip(75, 25, "一般", Rgb{70, 80, 110}));
  const char* tabs[] = {"玩家", "夥伴", "說明"};
  for (int32_t n = 0; n < 3; ++n)
    add("Icon_AutoTab_" + std::to_string(n + 1), Strip(66, 21, tabs[n], Rgb{90, 70, 110}));
  add("Btn_ArrowL_11", ArrowStrip(Arrow::Left));
  add("Btn_ArrowR_11", ArrowStrip(Arrow::Right));
  add("Icon_To", ToArrow());
  add("Icon_sk60022s", ActionIcon(Rgb{200, 70, 60}, "攻"));
  add("Icon_sk60021s", ActionIcon(Rgb{90, 140, 90}, "待"));
  add("Icon_sk60041s", ActionIcon(Rgb{140, 130, 60}, "逃"));
  std::vector<testkit::ArchiveMember> members;
  for (auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
