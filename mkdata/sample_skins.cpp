#include "sample_skins.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/big5_text.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/skin_list_writer.h"

namespace mkdata {

namespace {

// The text colour is the windows' colour value (0x00BBGGRR), of which the
// list keeps 16 bits: red and green only. The program applies the white
// record's colour over the default folder's pictures, which it loads
// first, so both looks are dark faces that light text reads on; the white
// one is trimmed in silver.
struct SkinLook {
  const char* Folder;  // under menu\skins
  const char* Name;    // shown in the skin chooser
  uint16_t TextColour;
  Rgb FaceTop, FaceBottom, Border, BorderDark, Title, Ink, Field, Wood;
};

const std::array<SkinLook, 2> kSkins{{
    {"default",
     "預設外觀",
     0xFFFF,  // yellow
     {44, 56, 104},
     {20, 26, 56},
     {210, 176, 96},
     {110, 86, 40},
     {255, 232, 160},
     {236, 236, 244},
     {12, 16, 36},
     {120, 78, 44}},
    {"white",
     "白色外觀",
     0xE0FF,  // gold, RGB 255, 224, 0
     {92, 100, 120},
     {46, 52, 68},
     {232, 234, 240},
     {120, 126, 142},
     {255, 255, 255},
     {240, 240, 246},
     {22, 24, 34},
     {150, 130, 110}},
}};

constexpr int32_t kLooks = 3;  // normal, hover, pressed, stacked top to bottom

// A panel: the face gradient inside a double edge.
Canvas Panel(int32_t w, int32_t h, const SkinLook& look) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, look.FaceTop, look.FaceBottom);
  c.Bevel(0, 0, w, h, look.Border, look.BorderDark);
  c.Bevel(2, 2, w - 4, h - 4, look.BorderDark, look.Border);
  return c;
}

// A window: a panel with a title band.
Canvas Window(int32_t w, int32_t h, const char* title, const SkinLook& look) {
  Canvas c = Panel(w, h, look);
  c.Gradient(4, 4, w - 8, 28, Mix(look.FaceTop, look.Border, 1, 3), look.FaceTop);
  c.Fill(4, 32, w - 8, 1, look.Border);
  if (title != nullptr) c.TextCentred(0, 10, w, title, 16, look.Title, true);
  return c;
}

// A sunken box for lists and text fields.
void Well(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, const SkinLook& look) {
  c.Fill(x, y, w, h, look.Field);
  c.Bevel(x, y, w, h, look.BorderDark, look.Border);
}

// Each look a row: the face lightens on hover and darkens, sunk by a pixel,
// when pressed; draw paints the face's content at its offset.
Canvas Looks(int32_t w, int32_t h, const SkinLook& look,
             const std::function<void(Canvas&, int32_t dx, int32_t dy, Rgb ink)>& draw) {
  Canvas c(w, h * kLooks);
  for (int32_t row = 0; row < kLooks; ++row) {
    const int32_t top = row * h;
    const Rgb face = row == 1   ? Mix(look.FaceTop, look.Border, 1, 3)
                     : row == 2 ? Mix(look.FaceBottom, Rgb{0, 0, 0}, 1, 4)
                                : look.FaceTop;
    c.Gradient(0, top, w, h, face, look.FaceBottom);
    if (row == 2) {
      c.Bevel(0, top, w, h, look.BorderDark, look.Border);
    } else {
      c.Bevel(0, top, w, h, look.Border, look.BorderDark);
    }
    const int32_t sink = row == 2 ? 1 : 0;
    draw(c, sink, top + sink, row == 1 ? look.Title : look.Ink);
  }
  return c;
}

Canvas Button(int32_t w, int32_t h, const char* caption, const SkinLook& look) {
  return Looks(w, h, look, [&](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
    c.TextCentred(dx, dy + (h - 16) / 2, w, caption, 16, ink, true);
  });
}

Canvas SmallCaptionButton(int32_t w, int32_t h, const char* caption, const SkinLook& look) {
  return Looks(w, h, look, [&](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
    c.TextCentred(dx, dy + (h - 12) / 2 - 1, w, caption, 12, ink, true);
  });
}

Canvas SampleSkinsArrowButton(int32_t w, int32_t h, Arrow way, const SkinLook& look) {
  const int32_t side = std::min(w, h);
  return Looks(w, h, look, [&](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
    c.Triangle(dx + (w - side / 2) / 2, dy + (h - side / 2) / 2, side / 2, side / 2, way, ink);
  });
}

Canvas CloseButton(int32_t w, int32_t h, const SkinLook& look) {
  return Looks(w, h, look, [&](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
    const int32_t side = std::min(w, h) - 8, x0 = dx + (w - side) / 2, y0 = dy + (h - side) / 2;
    for (int32_t i = 0; i < side; ++i) {
      c.Put(x0 + i, y0 + i, ink);
      c.Put(x0 + side - 1 - i, y0 + i, ink);
    }
  });
}

// Two overlapping window outlines: the way to another look.
Canvas SwitchButton(int32_t w, int32_t h, const SkinLook& look) {
  return Looks(w, h, look, [&](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
    constexpr int32_t kSide = 6;
    for (const int32_t shift : {3, 7}) {
      for (int32_t i = 0; i < kSide; ++i) {
        c.Put(dx + shift + i, dy + shift, ink);
        c.Put(dx + shift + i, dy + shift + kSide - 1, ink);
        c.Put(dx + shift, dy + shift + i, ink);
        c.Put(dx + shift + kSide - 1, dy + shift + i, ink);
      }
    }
  });
}

// The load icons: five 18 x 18 cells (offline, good, busy, crowded, full),
// each four rising bars, as many lit as the load is high.
Canvas ServerSignal() {
  constexpr int32_t kCell = 18;
  static constexpr std::array<Rgb, 5> kLit{
      {{120, 120, 120}, {80, 210, 90}, {240, 220, 70}, {250, 150, 50}, {230, 60, 50}}};
  Canvas c(kCell * 5, kCell);
  for (int32_t status = 0; status < 5; ++status) {
    const int32_t x0 = status * kCell;
    c.Fill(x0 + 1, 1, kCell - 2, kCell - 2, {24, 24, 30});
    for (int32_t bar = 0; bar < 4; ++bar) {
      const int32_t h = 4 + bar * 3;
      const bool lit = bar < status;  // the load, one more bar per step
      c.Fill(x0 + 3 + bar * 3, kCell - 3 - h, 2, h, lit ? kLit[size_t(status)] : Rgb{70, 70, 76});
    }
    if (status == 0) {
      for (int32_t i = 0; i < 8; ++i) {
        c.Put(x0 + 5 + i, 5 + i, {220, 60, 60});
        c.Put(x0 + 12 - i, 5 + i, {220, 60, 60});
      }
    }
  }
  return c;
}

// A door leaf of planks with iron bands, rivets and a ring on its inner edge.
Canvas Door(int32_t w, int32_t h, bool ringOnRight, const SkinLook& look) {
  Canvas c(w, h);
  const Rgb wood = look.Wood;
  for (int32_t x = 0; x < w; x += 24) {
    const Rgb plank = Mix(wood, Rgb{0, 0, 0}, (x / 24) % 2, 6);
    c.Gradient(x, 0, std::min(24, w - x), h, Mix(plank, Rgb{255, 255, 255}, 1, 6), plank);
    c.Fill(x, 0, 1, h, Mix(wood, Rgb{0, 0, 0}, 1, 2));
  }
  const Rgb iron{70, 70, 78}, rivet{170, 170, 180};
  for (const int32_t band : {h / 6, h / 2 - 8, h * 5 / 6 - 16}) {
    c.Fill(0, band, w, 16, iron);
    for (int32_t x = 8; x < w; x += 28) c.Disc(x, band + 8, 2, rivet);
  }
  const int32_t ringX = ringOnRight ? w - 34 : 34;
  c.Disc(ringX, h / 2 + 30, 12, rivet);
  c.Disc(ringX, h / 2 + 30, 8, Mix(wood, Rgb{0, 0, 0}, 1, 3));
  c.Bevel(0, 0, w, h, look.Border, look.BorderDark);
  return c;
}

// A raised plate under a caption button or an arrow button of a window.
void Plate(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, const SkinLook& look) {
  c.Gradient(x, y, w, h, Mix(look.FaceTop, look.Border, 1, 3), look.FaceBottom);
  c.Bevel(x, y, w, h, look.Border, look.BorderDark);
}

// The server list window, 522 x 420 at (139, 83), drawn under the window's
// controls (screen positions): the group list at (170, 153) 180 x 272, the
// server rows at (380, 145) 190 wide in 34-pixel steps, the load icons at
// x 580, the scroll bar with its arrows at (606, 153) 14 x 272, and the
// buttons 80 x 26 at y 440, x 170, 440 and 540. Each well leaves room for the
// list's hover frame, which reaches 3 pixels above and 2 beside it.
Canvas ServerListForm(const SkinLook& look) {
  constexpr int32_t kLeft = 139, kTop = 83;
  Canvas c = Window(522, 420, "選擇伺服器", look);
  c.Text(170 - kLeft, 120 - kTop, "伺服器群組", 16, look.Title);
  c.Text(382 - kLeft, 120 - kTop, "伺服器", 16, look.Title);
  c.Text(572 - kLeft, 120 - kTop, "狀態", 16, look.Title);
  Well(c, 160 - kLeft, 141 - kTop, 204, 292, look);
  Well(c, 372 - kLeft, 141 - kTop, 256, 292, look);
  const Rgb rule = Mix(look.Field, look.Border, 1, 3);
  for (int32_t row = 1; row < 8; ++row) c.Fill(376 - kLeft, 143 + 34 * row - kTop, 226, 1, rule);
  // The scroll rail between the arrow buttons, the arrows' faces on it.
  c.Fill(606 - kLeft, 153 - kTop, 14, 272, Mix(look.FaceBottom, look.Field, 1, 2));
  c.Fill(612 - kLeft, 171 - kTop, 2, 236, look.BorderDark);
  Plate(c, 606 - kLeft, 153 - kTop, 14, 18, look);
  c.Triangle(609 - kLeft, 158 - kTop, 8, 8, Arrow::Up, look.Ink);
  Plate(c, 606 - kLeft, 407 - kTop, 14, 18, look);
  c.Triangle(609 - kLeft, 412 - kTop, 8, 8, Arrow::Down, look.Ink);
  for (const int32_t x : {170, 440, 540}) Plate(c, x - kLeft, 440 - kTop, 80, 26, look);
  return c;
}

// The login window, 280 x 250 at (260, 87), drawn under its controls (screen
// positions): the account box framed by its own panel at (356, 186) 128 x 28
// with the history opening below it down to row 252, the password box at
// (360, 262) 120 x 20, and the two buttons at y 300.
Canvas LoginForm(const SkinLook& look) {
  constexpr int32_t kLeft = 260, kTop = 87;
  Canvas c = Window(280, 250, "帳號登入", look);
  c.TextCentred(0, 46, 280, "帳號以兩個字母開頭", 12, Mix(look.Ink, look.FaceBottom, 1, 3));
  c.Text(300 - kLeft, 192 - kTop, "帳號：", 16, look.Ink);
  c.Text(300 - kLeft, 264 - kTop, "密碼：", 16, look.Ink);
  Well(c, 356 - kLeft, 258 - kTop, 128, 28, look);
  return c;
}

// The role-password window, drawn at (0, 50) of the screen: a panel around
// its four fields (x 317, y 254 to 362 on the screen) and its two buttons
// (y 454), the rest clear.
Canvas RolePasswordForm(bool deletion, const SkinLook& look) {
  constexpr int32_t kDrawnAt = 50, kLeft = 220, kTop = 190, kW = 360, kH = 320;
  Canvas c(kLeft + kW, kTop + kH - kDrawnAt);
  Canvas panel = Window(kW, kH, deletion ? "刪除角色" : "角色密碼", look);
  panel.TextCentred(0, 44, kW, "密碼與暗碼各輸入兩次", 12, Mix(look.Ink, look.FaceBottom, 1, 3));
  static constexpr struct {
    int32_t Y;
    const char* Label;
  } kFields[] = {{254, "密碼"}, {286, "確認密碼"}, {330, "暗碼"}, {362, "確認暗碼"}};
  for (const auto& f : kFields) panel.Text(240 - kLeft, f.Y + 1 - kTop, f.Label, 12, look.Ink);
  c.Paste(panel, kLeft, kTop - kDrawnAt);
  return c;
}

// A role slot's panel, 316 x 300: the left one at (59, 80), the right one at
// (425, 80); closed, the two empty ones slide in as doors. The figure stands
// on the floor disc with its feet at (90, 185); the enter and delete buttons
// sit at row 258, the create button of an empty slot at (100, 150).
Canvas RolePanel(bool held, const SkinLook& look) {
  Canvas c = Window(316, 300, held ? "角色資料" : "空白角色欄", look);
  Well(c, 20, 44, 276, 200, look);
  const Rgb floor = Mix(look.Field, look.Border, 1, 4);
  if (held) {
    for (int32_t r = 0; r < 10; ++r) c.Fill(90 - 44 + r * 2, 180 + r, 88 - r * 4, 1, floor);
  } else {
    c.TextCentred(20, 200, 276, "按下「建立角色」建立新角色", 12, Mix(look.Ink, look.FaceBottom, 1, 3));
  }
  return c;
}

// The login window half unrolled: the opening animation's middle step.
Canvas LoginOpening(const SkinLook& look) {
  Canvas c(222, 140);
  c.Gradient(0, 0, 222, 140, look.FaceTop, look.FaceBottom);
  c.Bevel(0, 0, 222, 140, look.Border, look.BorderDark);
  c.Fill(0, 0, 222, 10, look.Border);
  c.Fill(0, 130, 222, 10, look.Border);
  return c;
}

// The inside of a text box: the field colour alone, so any part of it cut for
// a box of another size still looks whole.
Canvas Flat(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  return c;
}

Canvas Field(int32_t w, int32_t h, const SkinLook& look) {
  Canvas c(w, h);
  Well(c, 0, 0, w, h, look);
  return c;
}

// The game's emblem and name; it stands on the sky whatever the skin, so it
// keeps the default skin's gold in both.
Canvas Logo(const SkinLook&) {
  const SkinLook& look = kSkins[0];
  Canvas c(240, 96);
  c.Disc(48, 48, 40, look.Border);
  c.Disc(48, 48, 34, look.FaceTop);
  c.Triangle(30, 22, 36, 30, Arrow::Up, look.Title);
  c.Triangle(30, 44, 36, 30, Arrow::Down, look.Title);
  c.Text(96, 22, "範例世界", 24, look.Title, true);
  c.Text(98, 56, "線上角色扮演", 16, look.Border, true);
  return c;
}

// The web-page link at the foot of the login screen, three looks stacked.
Canvas WebStrip(const SkinLook& look) { return Button(160, 45, "開啟網頁", look); }

Canvas Title(int32_t w, int32_t h, const char* text, const SkinLook& look) {
  Canvas c(w, h);
  c.TextCentred(0, (h - 16) / 2, w, text, 16, look.Title, true);
  return c;
}

Canvas ScrollThumbOf(int32_t w, int32_t h, const SkinLook& look) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, look.Border, look.BorderDark);
  c.Bevel(0, 0, w, h, Mix(look.Border, Rgb{255, 255, 255}, 1, 2), look.BorderDark);
  return c;
}

Canvas ScrollThumb(const SkinLook& look) { return ScrollThumbOf(13, 30, look); }

Canvas ScrollRail(const SkinLook& look) {
  Canvas c(13, 152);
  c.Fill(0, 0, 13, 152, Mix(look.FaceBottom, look.Field, 1, 2));
  c.Fill(6, 2, 1, 148, look.BorderDark);
  c.Bevel(0, 0, 13, 152, look.BorderDark, look.Border);
  return c;
}

// ---- the character creation window (screen positions in the comments)

// The look with its title ink faded, for a choice not taken.
SkinLook Dimmed(const SkinLook& look) {
  SkinLook dim = look;
  dim.Title = Mix(look.Ink, look.FaceBottom, 1, 2);
  return dim;
}

// A standing figure for the first page's choice, on a transparent ground:
// head, hair, coat, arms and legs scaled to the box; the one not chosen is
// drawn dimmed.
Canvas ChoiceFigure(int32_t w, int32_t h, bool female, int32_t variant, bool chosen) {
  static constexpr std::array<Rgb, 5> kCoats{
      {{60, 110, 200}, {190, 60, 60}, {60, 150, 80}, {150, 90, 180}, {200, 150, 50}}};
  static constexpr std::array<Rgb, 5> kHair{{{60, 40, 30}, {20, 20, 24}, {150, 90, 40}, {200, 170, 90}, {110, 60, 30}}};
  const auto shade = [chosen](Rgb c) { return chosen ? c : Mix(c, Rgb{0, 0, 0}, 1, 2); };
  const Rgb skin = shade({240, 200, 160}), coat = shade(kCoats[size_t(variant % 5)]),
            hair = shade(kHair[size_t(variant % 5)]), boots = shade({70, 50, 40}), legs = shade({60, 60, 80});
  Canvas c(w, h);
  const int32_t cx = w / 2, head = h / 9;
  c.Disc(cx, head + 8, head / 2 + 6, hair);
  c.Disc(cx, head + 14, head / 2, skin);
  const int32_t bodyTop = head * 2, bodyH = h * 4 / 10, bodyW = w / 3;
  c.Gradient(cx - bodyW / 2, bodyTop, bodyW, bodyH, Mix(coat, Rgb{255, 255, 255}, 1, 4), coat);
  if (female) c.Triangle(cx - bodyW / 2 - 10, bodyTop + bodyH / 2, bodyW + 20, bodyH / 2 + 10, Arrow::Up, coat);
  c.Fill(cx - bodyW / 2 - 12, bodyTop + 4, 10, bodyH - 10, coat);
  c.Fill(cx + bodyW / 2 + 2, bodyTop + 4, 10, bodyH - 10, coat);
  c.Disc(cx - bodyW / 2 - 7, bodyTop + bodyH - 4, 6, skin);
  c.Disc(cx + bodyW / 2 + 7, bodyTop + bodyH - 4, 6, skin);
  const int32_t legTop = bodyTop + bodyH, legH = h - legTop - 20;
  c.Fill(cx - bodyW / 2 + 4, legTop, bodyW / 2 - 6, legH, legs);
  c.Fill(cx + 2, legTop, bodyW / 2 - 6, legH, legs);
  c.Fill(cx - bodyW / 2, h - 24, bodyW / 2 - 2, 14, boots);
  c.Fill(cx + 2, h - 24, bodyW / 2 - 2, 14, boots);
  return c;
}

// The places of figures 1..10 on the first page, as the window cuts them.
struct FigureBox {
  int32_t W, H;
};
constexpr std::array<FigureBox, 10> kFigureBoxes{{{142, 333},
                                                  {142, 333},
                                                  {142, 332},
                                                  {142, 334},
                                                  {142, 334},
                                                  {156, 342},
                                                  {156, 325},
                                                  {132, 327},
                                                  {156, 334},
                                                  {156, 334}}};

// A page of the window: a window frame with a title, wells where the page's
// controls stand (given in the page's own coordinates).
struct WellBox {
  int32_t X, Y, W, H;
};
Canvas CreatePage(int32_t w, int32_t h, const char* title, std::initializer_list<WellBox> wells, const SkinLook& look) {
  Canvas c = Window(w, h, title, look);
  for (const WellBox& b : wells) Well(c, b.X, b.Y, b.W, b.H, look);
  return c;
}

// Page 1 at (140, 110): the two figures at (213, 175) and (435, 175), the
// sex labels at row 479, the buttons at row 515.
Canvas CreatePage1(const SkinLook& look) {
  return CreatePage(520, 440, "選擇性別與造型", {{66, 60, 186, 342}, {272, 60, 186, 342}}, look);
}

// The preview's well on pages 2, 3 and 5: round the figure at (505, 200) and
// centred on x 555, where the name label of pages 3 and 5 is centred, with
// room for its ten bytes at y 170 (screen 499..611 x 150..330).
constexpr WellBox kPreviewWell{271, 40, 112, 180};
constexpr int32_t kCreatePageW = 392;

// Page 2 at (228, 110): the name box at (397, 360), the preview at (505, 200),
// the rules at (295, 430).
Canvas CreatePage2(const SkinLook& look) {
  Canvas c = CreatePage(kCreatePageW, 440, "角色命名", {kPreviewWell, {165, 246, 118, 30}, {60, 314, 290, 80}}, look);
  c.Text(100, 254, "名稱：", 16, look.Ink);
  return c;
}

// Page 3 at (228, 110): points left at (376, 346), the five attributes in
// rows of 29 from 361 with arrows at x 326 and 392, help at (457, 377).
Canvas CreatePage3(const SkinLook& look) {
  Canvas c = CreatePage(kCreatePageW, 440, "分配能力點數", {kPreviewWell, {226, 262, 140, 140}}, look);
  c.Text(50, 230, "剩餘點數", 16, look.Title);
  static constexpr const char* kNames[] = {"力量", "體質", "智力", "智慧", "敏捷"};
  for (int32_t k = 0; k < 5; ++k) {
    c.Text(46, 256 + 29 * k, kNames[k], 16, look.Ink);
    Well(c, 117, 252 + 29 * k, 46, 24, look);
  }
  return c;
}

// Page 4 at (229, 111): the two patron portraits at (261, 167) and
// (434, 168), their story at (275, 420).
Canvas CreatePage4(const SkinLook& look) {
  return CreatePage(392, 440, "選擇守護神", {{28, 52, 344, 250}, {42, 304, 340, 86}}, look);
}

// Page 5 at (228, 110): the four part tabs at row 348 from x 402, the colour
// bars at (446, 394 + 35 k), the element at (443, 167), two previews.
Canvas CreatePage5(const SkinLook& look) {
  Canvas c = CreatePage(kCreatePageW, 440, "選擇顏色", {kPreviewWell, {30, 230, 130, 150}}, look);
  static constexpr const char* kBars[] = {"紅", "綠", "藍"};
  for (int32_t k = 0; k < 3; ++k) {
    c.Text(174, 284 + 35 * k, kBars[k], 16, look.Ink);
    Well(c, 216, 282 + 35 * k, 130, 19, look);
  }
  return c;
}

// A patron's portrait: a glowing disc over a robe, in the element's colours.
Canvas Patron(int32_t w, int32_t h, Rgb glow, Rgb robe) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, Mix(glow, Rgb{0, 0, 0}, 2, 3), Mix(robe, Rgb{0, 0, 0}, 1, 2));
  c.Disc(w / 2, h / 3, w / 3, glow);
  c.Disc(w / 2, h / 3, w / 5, Rgb{250, 240, 220});
  c.Triangle(w / 6, h / 2, w * 2 / 3, h / 2, Arrow::Up, robe);
  return c;
}

// An element's badge, 25 x 25: a ringed disc in the element's colour.
Canvas ElementBadge(Rgb colour) {
  Canvas c(25, 25);
  c.Disc(12, 12, 12, Rgb{240, 230, 200});
  c.Disc(12, 12, 10, colour);
  c.Disc(9, 9, 3, Mix(colour, Rgb{255, 255, 255}, 2, 3));
  return c;
}

// Ten digit cells of 11 x 12 stacked top to bottom.
// Digits 0..9 in cells of 11 x 12, each glyph widened by 8 / 5 (a 5-pixel
// digit to 8 pixels): the
// creation pages draw the cells as they are, the number layouts scale them
// into cells of their own a cell's width apart, where a narrow glyph would
// stand far from the next.
Canvas DigitStrip(Rgb ink) {
  constexpr int32_t kCellW = 11, kCellH = 12, kGlyphW = 8;
  Canvas c(kCellW, kCellH * 10);
  for (int32_t d = 0; d < 10; ++d) {
    Canvas glyph(kCellW, kCellH);
    glyph.Text(0, 0, std::string(1, char('0' + d)), 12, ink);
    int32_t left = kCellW, right = -1;
    for (int32_t y = 0; y < kCellH; ++y)
      for (int32_t x = 0; x < kCellW; ++x)
        if (glyph.At(x, y) != 0) left = std::min(left, x), right = std::max(right, x);
    if (right < left) continue;
    const int32_t span = right - left + 1, wide = (span * kGlyphW + 2) / 5, to = (kCellW - wide) / 2;
    for (int32_t y = 0; y < kCellH; ++y)
      for (int32_t x = 0; x < wide; ++x)
        if (const uint16_t p = glyph.At(left + x * span / wide, y); p != 0)
          c.Pixels()[static_cast<size_t>(kCellH * d + y) * kCellW + static_cast<size_t>(to + x)] = p;
  }
  return c;
}

Canvas ColourBar(Rgb from, Rgb to) {
  Canvas c(150, 15);
  c.Gradient(0, 0, 150, 15, from, to);
  return c;
}

// The frame marking the chosen part tab.
Canvas TabMark(const SkinLook& look) {
  Canvas c(48, 32);
  c.Outline(0, 0, 48, 32, look.Title);
  c.Outline(1, 1, 46, 30, look.Title);
  return c;
}

// A fold mark, 12 x 12: a plus for a folded group, a minus for an open one.
Canvas FoldMark(bool open, const SkinLook& look) {
  Canvas c(12, 12);
  c.Fill(0, 0, 12, 12, look.Field);
  c.Outline(0, 0, 12, 12, look.Border);
  c.Fill(3, 5, 6, 2, look.Ink);
  if (!open) c.Fill(5, 3, 2, 6, look.Ink);
  return c;
}

// The hover net of tree rows, 32 x 32: a light lattice.
Canvas HoverNet(const SkinLook& look) {
  Canvas c(32, 32);
  c.Fill(0, 0, 32, 32, Mix(look.Field, look.Title, 1, 4));
  for (int32_t i = 0; i < 32; i += 4) {
    c.Fill(i, 0, 1, 32, Mix(look.Field, look.Title, 1, 2));
    c.Fill(0, i, 32, 1, Mix(look.Field, look.Title, 1, 2));
  }
  return c;
}

// Emoticon n, 16 x 32: two frames of a face stacked, the second blinking.
Canvas Emoticon(int32_t n) {
  static constexpr std::array<Rgb, 6> kFaces{
      {{250, 220, 80}, {250, 170, 80}, {160, 220, 120}, {140, 190, 250}, {240, 150, 190}, {210, 210, 210}}};
  const Rgb face = kFaces[size_t(n % 6)], ink{60, 40, 30};
  Canvas c(16, 32);
  for (int32_t frame = 0; frame < 2; ++frame) {
    const int32_t top = 16 * frame;
    c.Disc(8, top + 8, 7, face);
    c.Fill(4, top + 5, 2, frame == 0 ? 2 : 1, ink);
    c.Fill(10, top + 5, 2, frame == 0 ? 2 : 1, ink);
    c.Fill(5, top + 10 + n % 2, 6, 1, ink);
  }
  return c;
}

// The story boxes' frames, 700 x 207: an inner shade and an outer border whose
// strips (rows 0..40 top, 100..125 middle, 152..206 bottom) are cut apart.
Canvas StoryFrame(bool outer, const SkinLook& look) {
  Canvas c(700, 207);
  if (outer) {
    c.Bevel(0, 0, 700, 207, look.Border, look.BorderDark);
    c.Bevel(3, 3, 694, 201, look.BorderDark, look.Border);
    c.Gradient(0, 0, 700, 40, look.Border, look.BorderDark);
    c.Gradient(0, 152, 700, 55, look.BorderDark, look.Border);
  } else {
    c.Gradient(0, 0, 700, 207, look.FaceTop, look.FaceBottom);
  }
  return c;
}

// The "more" mark: two 14 x 10 frames of a downward arrow.
Canvas NextMark(const SkinLook& look) {
  Canvas c(14, 20);
  c.Triangle(1, 1, 12, 8, Arrow::Down, look.Title);
  c.Triangle(3, 12, 8, 6, Arrow::Down, look.Title);
  return c;
}

struct SkinPicture {
  std::string Name;
  std::function<Canvas(const SkinLook&)> Make;
};

// The role window's three pages: 0 the whole window, 1 the status half, 3
// the bag alone. Wells mark the worn-item slots and the bag cells.
Canvas RoleForm(int32_t page, const SkinLook& look) {
  const int32_t w = page == 0 ? 380 : 205;
  Canvas c = Window(w, 468, "角色", look);
  const int32_t bagX = page == 3 ? 22 : 200;
  if (page != 1)
    for (int32_t r = 0; r < 10; ++r)
      for (int32_t col = 0; col < 5; ++col) Well(c, bagX + 34 * col, 65 + 34 * r, 32, 32, look);
  if (page == 3) return c;
  static constexpr int32_t kSlots[][2] = {{18, 109}, {161, 207}, {18, 158}, {161, 158}, {18, 207},  {161, 109},
                                          {18, 256}, {54, 256},  {90, 256}, {126, 256}, {162, 256}, {87, 136}};
  for (const auto& at : kSlots) Well(c, at[0], at[1], 32, 32, look);
  static constexpr const char* kBars[] = {"生命", "魔法", "經驗", "怒氣"};
  for (int32_t i = 0; i < 4; ++i) c.Text(14, 294 + 14 * i, kBars[i], 12, look.Ink);
  static constexpr const char* kRows[][2] = {
      {"攻擊", "力量"}, {"防禦", "體質"}, {"魔攻", "智力"}, {"魔防", "智慧"}, {"靈巧", "敏捷"}};
  for (int32_t n = 0; n < 5; ++n) {
    c.Text(14, 372 + 14 * n, kRows[n][0], 12, look.Ink);
    c.Text(88, 372 + 14 * n, kRows[n][1], 12, look.Ink);
  }
  c.Text(120, 358, "點數", 12, look.Ink);
  return c;
}

// A bar of the role window, inside its 78 x 7 frame.
Canvas RoleBar(Rgb light, Rgb dark) {
  Canvas c(76, 5);
  c.Gradient(0, 0, 76, 5, light, dark);
  return c;
}

const std::vector<SkinPicture>& SkinPictures() {
  static const std::vector<SkinPicture> pictures{
      // The server list screen.
      {"Form_ServerList", ServerListForm},
      {"LoginLeft", [](const SkinLook& l) { return Door(263, 420, true, l); }},
      {"LoginRight", [](const SkinLook& l) { return Door(259, 382, false, l); }},
      {"icon_ServerSignal", [](const SkinLook&) { return ServerSignal(); }},
      {"Btn_Leave_2", [](const SkinLook& l) { return Button(80, 26, "離開", l); }},
      {"Btn_Next", [](const SkinLook& l) { return Button(80, 26, "確定", l); }},
      {"Btn_Opening", [](const SkinLook& l) { return Button(80, 26, "片頭", l); }},
      {"Btn_ArrowUp_1_1", [](const SkinLook& l) { return SampleSkinsArrowButton(14, 14, Arrow::Up, l); }},
      {"Btn_ArrowDn_1_1", [](const SkinLook& l) { return SampleSkinsArrowButton(14, 14, Arrow::Down, l); }},
      {"bar_H4_1", [](const SkinLook& l) { return ScrollThumbOf(14, 14, l); }},
      {"Icon_LoginLogo_1", Logo},
      {"Web01", WebStrip},
      // The character selection.
      {"Form_SelectRole_Empty_L", [](const SkinLook& l) { return RolePanel(false, l); }},
      {"Form_SelectRole_Empty_R", [](const SkinLook& l) { return RolePanel(false, l); }},
      {"Form_SelectRole_Info_L", [](const SkinLook& l) { return RolePanel(true, l); }},
      {"Form_SelectRole_Info_R", [](const SkinLook& l) { return RolePanel(true, l); }},
      {"Icon_SelectRole_1", [](const SkinLook& l) { return Title(258, 32, "選擇角色", l); }},
      {"Btn_CreateCharacter", [](const SkinLook& l) { return Button(116, 30, "建立角色", l); }},
      {"Btn_DeleteCharacter_1", [](const SkinLook& l) { return Button(80, 30, "刪除", l); }},
      {"Btn_ArrowL_1", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 27, Arrow::Left, l); }},
      {"Btn_ArrowR_1", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 27, Arrow::Right, l); }},
      // The login window.
      {"Form_IDPassword_1", LoginForm},
      {"LoginAnime_02", LoginOpening},
      {"IDField", [](const SkinLook& l) { return Flat(120, 20, l.Field); }},
      {"Panel26", [](const SkinLook& l) { return Field(128, 28, l); }},
      {"Form_InputPw_1", [](const SkinLook& l) { return RolePasswordForm(false, l); }},
      {"Form_InputPw_2", [](const SkinLook& l) { return RolePasswordForm(true, l); }},
      {"Btn_ComboBox_ArrowDn", [](const SkinLook& l) { return SampleSkinsArrowButton(18, 20, Arrow::Down, l); }},
      {"Btn_Login_L", [](const SkinLook& l) { return Button(80, 30, "登入", l); }},
      {"Btn_Prev_L", [](const SkinLook& l) { return Button(80, 30, "返回", l); }},
      {"Btn_applyID_1", [](const SkinLook& l) { return Button(80, 24, "申請帳號", l); }},
      // The character creation.
      {"CreateLeft", [](const SkinLook& l) { return Door(263, 440, true, l); }},
      {"CreateRight", [](const SkinLook& l) { return Door(259, 440, false, l); }},
      {"CreateCharAnime_02", LoginOpening},
      {"Form_CreateRole_1", CreatePage1},
      {"Form_CreateRole_2", CreatePage2},
      {"Form_CreateRole_3", CreatePage3},
      {"Form_CreateRole_4", CreatePage4},
      {"Form_CreateRole_5", CreatePage5},
      {"Icon_CreateRole_1", [](const SkinLook& l) { return Title(258, 32, "建立角色", l); }},
      {"SelectMale", [](const SkinLook& l) { return Title(88, 21, "男性", l); }},
      {"NotSelectMale", [](const SkinLook& l) { return Title(88, 21, "男性", Dimmed(l)); }},
      {"SelectFeMale", [](const SkinLook& l) { return Title(120, 21, "女性", l); }},
      {"NotSelectFeMale", [](const SkinLook& l) { return Title(120, 21, "女性", Dimmed(l)); }},
      {"btn_ok_1", [](const SkinLook& l) { return Button(88, 25, "確定", l); }},
      {"Btn_Next_2", [](const SkinLook& l) { return Button(88, 25, "下一步", l); }},
      {"Btn_Prev_L_2", [](const SkinLook& l) { return Button(88, 25, "上一步", l); }},
      {"Btn_Default", [](const SkinLook& l) { return Button(75, 25, "預設", l); }},
      {"Btn_ArrowL_4", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 27, Arrow::Left, l); }},
      {"Btn_ArrowR_4", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 27, Arrow::Right, l); }},
      // The colour page's tabs, named as the look digits they edit: the
      // hair's, the eyes', the skin's (those of the dye items) and the coat's.
      {"1", [](const SkinLook& l) { return Button(44, 28, "髮", l); }},
      {"2", [](const SkinLook& l) { return Button(44, 28, "眼", l); }},
      {"3", [](const SkinLook& l) { return Button(44, 28, "膚", l); }},
      {"4", [](const SkinLook& l) { return Button(44, 28, "衣", l); }},
      {"Panel25", TabMark},
      {"Panel27", [](const SkinLook& l) { return Field(110, 22, l); }},
      {"Num_Yellow3_1",
       [](const SkinLook&) {
         return DigitStrip({250, 220, 80});
       }},
      {"Num_White3_2",
       [](const SkinLook&) {
         return DigitStrip({250, 250, 250});
       }},
      // The arena ranking's ranks: the first in red, the others in blue.
      {"Num_Blue1_1",
       [](const SkinLook&) {
         return DigitStrip({90, 150, 250});
       }},
      {"Num_Red1_1",
       [](const SkinLook&) {
         return DigitStrip({250, 70, 60});
       }},
      {"Color_R",
       [](const SkinLook&) {
         return ColourBar({80, 10, 10}, {250, 40, 40});
       }},
      {"Color_G",
       [](const SkinLook&) {
         return ColourBar({10, 70, 10}, {40, 230, 40});
       }},
      {"Color_B",
       [](const SkinLook&) {
         return ColourBar({10, 10, 80}, {40, 60, 250});
       }},
      {"Icon_Element_1_1",
       [](const SkinLook&) {
         return ElementBadge({150, 110, 60});
       }},
      {"Icon_Element_2_1",
       [](const SkinLook&) {
         return ElementBadge({60, 130, 230});
       }},
      {"Icon_Element_3_1",
       [](const SkinLook&) {
         return ElementBadge({230, 90, 40});
       }},
      {"Icon_Element_4_1",
       [](const SkinLook&) {
         return ElementBadge({80, 190, 110});
       }},
      {"Icon_EleSylvaes_1",
       [](const SkinLook&) {
         return ButtonRows(Patron(172, 240, {90, 160, 250}, {30, 60, 140}));
       }},
      {"Icon_EleSylvaes_1_1",
       [](const SkinLook&) {
         return ButtonRows(Patron(162, 240, {90, 160, 250}, {30, 60, 140}));
       }},
      {"Icon_EleSylvaes_2",
       [](const SkinLook&) {
         return ButtonRows(Patron(171, 240, {250, 140, 60}, {140, 30, 20}));
       }},
      {"Icon_EleSylvaes_2_1",
       [](const SkinLook&) {
         return ButtonRows(Patron(162, 240, {250, 140, 60}, {140, 30, 20}));
       }},
      // The exit window.
      {"panel15", [](const SkinLook& l) { return Field(50, 50, l); }},
      {"editorBG", [](const SkinLook& l) { return Flat(50, 20, l.Field); }},
      {"btn_exit_3", [](const SkinLook& l) { return Button(67, 25, "離開", l); }},
      {"Btn_PrePage_2", [](const SkinLook& l) { return Button(67, 25, "返回", l); }},
      {"Btn_Over", [](const SkinLook& l) { return Button(67, 25, "結束", l); }},
      {"btn_Update", [](const SkinLook& l) { return Button(67, 25, "更新", l); }},
      // Shared window parts: frames, panels, close buttons, scroll bars.
      {"form_module", [](const SkinLook& l) { return Window(200, 180, nullptr, l); }},
      {"form_module_1", [](const SkinLook& l) { return Window(218, 218, nullptr, l); }},
      {"panel10", [](const SkinLook& l) { return Field(50, 50, l); }},
      {"btn_module_1", [](const SkinLook& l) { return Looks(70, 25, l, [](Canvas&, int32_t, int32_t, Rgb) {}); }},
      // The developer windows' city panel, stage panel buttons and battle pop-ups.
      {"form_module_2", [](const SkinLook& l) { return Window(218, 218, nullptr, l); }},
      {"btn_module_2", [](const SkinLook& l) { return Looks(75, 21, l, [](Canvas&, int32_t, int32_t, Rgb) {}); }},
      {"Panel3", [](const SkinLook& l) { return Field(50, 50, l); }},
      {"Btn_Close_s_1", [](const SkinLook& l) { return CloseButton(17, 17, l); }},
      {"Btn_Close_s_3", [](const SkinLook& l) { return CloseButton(18, 18, l); }},
      {"btn_SwitchForm", [](const SkinLook& l) { return SwitchButton(17, 17, l); }},
      // The partner status bar and the car park; the bar's buttons are the
      // line-up window's duty buttons (names match without case).
      {"Form_PetStatus_1", [](const SkinLook& l) { return Panel(73, 92, l); }},
      {"Form_CarCase", [](const SkinLook& l) { return Window(380, 451, nullptr, l); }},
      {"Form_BuyItemStall_1", [](const SkinLook& l) { return Window(457, 459, "攤位購買", l); }},
      // The organisation creation window: its title, and its name box's
      // well at (48, 33) with the box's name.
      {"Form_CreatArmyGroup_1",
       [](const SkinLook& l) {
         Canvas c = Panel(210, 86, l);
         c.TextCentred(0, 9, 210, "建立組織", 16, l.Title, true);
         c.Text(16, 36, "名稱", 12, l.Ink);
         Well(c, 46, 31, 124, 22, l);
         return c;
       }},
      // Windows give it 88 x 25, 70 x 25 or 56 x 20 and take their looks a
      // button's height apart: looks of 88 x 25 with a small caption in the
      // middle that the smaller buttons still show whole.
      {"Btn_Close_1", [](const SkinLook& l) { return SmallCaptionButton(88, 25, "關閉", l); }},
      {"icon_Skin_1", [](const SkinLook& l) { return Title(100, 24, "介面外觀", l); }},
      {"bar_H4", ScrollThumb},
      {"rail_H4", ScrollRail},
      // Lists, trees and text boxes.
      {"panel44", [](const SkinLook& l) { return Field(40, 40, l); }},
      {"Btn_ArrowDn_3", [](const SkinLook& l) { return SampleSkinsArrowButton(18, 20, Arrow::Down, l); }},
      {"Icon_Fold_1", [](const SkinLook& l) { return FoldMark(false, l); }},
      {"Icon_Unfold_1", [](const SkinLook& l) { return FoldMark(true, l); }},
      {"Icon_BlueNet32x32_1", HoverNet},
      {"Icon_Element_0_1",
       [](const SkinLook&) {
         return ElementBadge({200, 200, 200});
       }},
      {"Icon_Element_5_1",
       [](const SkinLook&) {
         return ElementBadge({250, 240, 150});
       }},
      {"Icon_Element_6_1",
       [](const SkinLook&) {
         return ElementBadge({90, 60, 120});
       }},
      {"Icon_Element_7_1",
       [](const SkinLook&) {
         return ElementBadge({120, 30, 30});
       }},
      {"Icon_Element_8_1",
       [](const SkinLook&) {
         return ElementBadge({170, 130, 70});
       }},
      // The battle line-up with its duty pop-up, the strategy description and
      // the arena ranking.
      {"Form_BattleOrgan",
       [](const SkinLook& l) {
         Canvas c = Window(666, 497, "隊伍編制", l);
         Well(c, 30, 72, 300, 196, l);
         Well(c, 349, 74, 295, 374, l);
         return c;
       }},
      {"Btn_Leave_1", [](const SkinLook& l) { return Button(67, 25, "離開", l); }},
      {"Btn_Close_2", [](const SkinLook& l) { return Button(67, 25, "關閉", l); }},
      {"Btn_OK_2", [](const SkinLook& l) { return Button(67, 25, "確定", l); }},
      {"Btn_ok_2", [](const SkinLook& l) { return Button(67, 25, "確定", l); }},
      {"Btn_HealAll", [](const SkinLook& l) { return Button(88, 25, "全體恢復", l); }},
      {"btn_Await", [](const SkinLook& l) { return Button(67, 25, "待命", l); }},
      {"btn_MainPet", [](const SkinLook& l) { return Button(67, 25, "主寵", l); }},
      {"Btn_AssignRide_1", [](const SkinLook& l) { return Button(67, 25, "騎乘", l); }},
      {"Btn_Make_1", [](const SkinLook& l) { return Button(67, 25, "製作", l); }},
      {"btn_AssignFight_1", [](const SkinLook& l) { return Button(67, 25, "參戰", l); }},
      {"Icon_ForbitFight", [](const SkinLook& l) { return Button(67, 25, "禁戰", l); }},
      {"Icon_AssignFight_gray", [](const SkinLook& l) { return Button(67, 25, "強制", l); }},
      {"Icon_MainPet_gray", [](const SkinLook& l) { return Button(67, 25, "主寵", l); }},
      {"Btn_JoinedBattle", [](const SkinLook& l) { return Button(67, 25, "已參戰", l); }},
      {"Btn_Uncheck_1", [](const SkinLook& l) { return Looks(16, 16, l, [](Canvas&, int32_t, int32_t, Rgb) {}); }},
      {"Btn_Check_1",
       [](const SkinLook& l) {
         return Looks(16, 16, l, [](Canvas& c, int32_t dx, int32_t dy, Rgb ink) { c.Fill(dx + 4, dy + 4, 8, 8, ink); });
       }},
      {"Btn_Check_2",
       [](const SkinLook& l) {
         return Looks(16, 16, l, [](Canvas& c, int32_t dx, int32_t dy, Rgb) {
           c.Fill(dx + 4, dy + 4, 8, 8, {128, 128, 128});
         });
       }},
      {"Icon_uncheck_gray",
       [](const SkinLook&) {
         return Flat(16, 16, {128, 128, 128});
       }},
      {"Btn_Manual_s", [](const SkinLook& l) { return Button(56, 25, "手動", l); }},
      {"Btn_Auto", [](const SkinLook& l) { return Button(56, 25, "自動", l); }},
      {"Icon_DisableBar",
       [](const SkinLook&) {
         return Flat(290, 34, {90, 90, 90});
       }},
      {"Btn_View_2",
       [](const SkinLook& l) {
         return Looks(39, 46, l, [](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
           c.Triangle(dx + 10, dy + 12, 20, 20, Arrow::Right, ink);
         });
       }},
      {"Form_Strategy",
       [](const SkinLook& l) {
         Canvas c = Window(787, 576, "戰略說明", l);
         Well(c, 17, 50, 194, 480, l);
         return c;
       }},
      {"form_modulePlus", [](const SkinLook& l) { return Window(200, 205, nullptr, l); }},
      // The blocked-message list and the channel window's button that opens it.
      {"icon_block", [](const SkinLook& l) { return Title(20, 18, "拒", l); }},
      {"icon_BlockMsg", [](const SkinLook& l) { return Title(180, 24, "拒聽名單", l); }},
      {"btn_unBlock", [](const SkinLook& l) { return Button(44, 20, "解除", l); }},
      {"btn_Block", [](const SkinLook& l) { return Button(44, 25, "拒聽", l); }},
      {"Btn_BlockMsg", [](const SkinLook& l) { return Button(64, 20, "拒聽名單", l); }},
      // The message boxes' frame, stretched around their text by its borders
      // (50, 32, 60, 32); the side window's rows take its top-left corner.
      {"Panel22", [](const SkinLook& l) { return Panel(314, 152, l); }},
      // The same frame for the second message skin the system window offers.
      {"Form_Talk_3", [](const SkinLook& l) { return Panel(332, 168, l); }},
      {"Arrow_L2", [](const SkinLook& l) { return SampleSkinsArrowButton(19, 27, Arrow::Left, l); }},
      {"Arrow_R2", [](const SkinLook& l) { return SampleSkinsArrowButton(19, 27, Arrow::Right, l); }},
      {"bar_H3", ScrollThumb},
      {"rail_H3", ScrollRail},
      // The story and cut-scene boxes.
      {"Form_AvgFrame", [](const SkinLook& l) { return StoryFrame(false, l); }},
      {"Form_AvgOutFrame", [](const SkinLook& l) { return StoryFrame(true, l); }},
      {"Btn_AvgAuto_1", [](const SkinLook& l) { return Button(44, 15, "AUTO", l); }},
      {"Btn_AvgAuto_2", [](const SkinLook& l) { return Button(44, 15, "STOP", l); }},
      {"btn_AvgHide", [](const SkinLook& l) { return SampleSkinsArrowButton(18, 15, Arrow::Down, l); }},
      {"btn_AvgMax", [](const SkinLook& l) { return SampleSkinsArrowButton(18, 15, Arrow::Up, l); }},
      {"btn_AvgPhoto", [](const SkinLook& l) { return Button(44, 15, "PHOTO", l); }},
      {"Icon_Nextone_1", NextMark},
      // The role window.
      {"Form_RoleStatus_1_1", [](const SkinLook& l) { return RoleForm(0, l); }},
      {"Form_RoleStatus_2_1", [](const SkinLook& l) { return RoleForm(1, l); }},
      {"Form_RoleStatus_4_1", [](const SkinLook& l) { return RoleForm(3, l); }},
      {"Btn_Minimize_1", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 17, Arrow::Left, l); }},
      {"Btn_Window_1", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 17, Arrow::Right, l); }},
      {"Btn_ArrowL_SH", [](const SkinLook& l) { return SampleSkinsArrowButton(43, 21, Arrow::Left, l); }},
      {"Btn_ArrowR_SH", [](const SkinLook& l) { return SampleSkinsArrowButton(43, 21, Arrow::Right, l); }},
      {"Btn_ArrowUp_5_1", [](const SkinLook& l) { return SampleSkinsArrowButton(13, 13, Arrow::Up, l); }},
      {"Btn_ArrowDn_5_1", [](const SkinLook& l) { return SampleSkinsArrowButton(13, 13, Arrow::Down, l); }},
      {"Btn_Ok_s", [](const SkinLook& l) { return Button(67, 25, "確定", l); }},
      {"Btn_Cancel_s", [](const SkinLook& l) { return Button(67, 25, "取消", l); }},
      {"Btn_Express_1", [](const SkinLook& l) { return Button(67, 25, "快遞", l); }},
      {"Btn_Depot", [](const SkinLook& l) { return Button(40, 41, "提", l); }},
      {"Btn_DropCan", [](const SkinLook& l) { return Button(40, 41, "丟", l); }},
      {"btn_Compound", [](const SkinLook& l) { return Button(40, 41, "合", l); }},
      {"btn_pack", [](const SkinLook& l) { return Button(40, 41, "包", l); }},
      {"btn_EnhanceEquip", [](const SkinLook& l) { return Button(56, 21, "強化", l); }},
      {"btn_potential", [](const SkinLook& l) { return Button(56, 21, "潛能", l); }},
      {"btn_equip", [](const SkinLook& l) { return Button(56, 21, "裝備", l); }},
      {"Btn_expression_1", [](const SkinLook& l) { return Button(56, 21, "表情", l); }},
      // The bag tabs stand 36 apart: each picture is narrower than that.
      {"Gifticon", [](const SkinLook& l) { return Button(34, 18, "背包", l); }},
      {"Toolicon", [](const SkinLook& l) { return Button(34, 18, "工具", l); }},
      {"Oriicon", [](const SkinLook& l) { return Button(34, 18, "材料", l); }},
      {"Belicon", [](const SkinLook& l) { return Button(34, 18, "信物", l); }},
      {"Main_Exp",
       [](const SkinLook&) {
         return RoleBar({240, 220, 90}, {170, 130, 20});
       }},
      {"Main_Pow",
       [](const SkinLook&) {
         return RoleBar({250, 150, 60}, {170, 70, 20});
       }},
      // The quantity dialog: its number well at (43, 31).
      {"Form_ThrowThing",
       [](const SkinLook& l) {
         Canvas c = Panel(208, 94, l);
         Well(c, 43, 31, 100, 24, l);
         return c;
       }},
      {"btn_ok_s", [](const SkinLook& l) { return Button(67, 25, "確定", l); }},
      {"btn_Cancel_s", [](const SkinLook& l) { return Button(67, 25, "取消", l); }},
      {"Btn_ArrowL_12", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 17, Arrow::Left, l); }},
      {"Btn_ArrowR_12", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 17, Arrow::Right, l); }},
      {"max", [](const SkinLook& l) { return Button(34, 19, "最大", l); }},
  };
  return pictures;
}

// The skill windows: the window and its memory page, the tabs, the paging
// and tree buttons, the skill icons (by icon number, by id and grey) and the
// partner skill column.
Canvas SampleSkinsSkillIcon(int32_t n, bool grey) {
  static constexpr std::array<Rgb, 4> kHues{{{90, 200, 120}, {230, 120, 60}, {90, 140, 240}, {220, 200, 80}}};
  const Rgb hue = grey ? Rgb{150, 150, 150} : kHues[static_cast<size_t>(n) % kHues.size()];
  Canvas c(24, 24);
  c.Gradient(0, 0, 24, 24, Mix(hue, {255, 255, 255}, 1, 3), Mix(hue, {0, 0, 0}, 1, 3));
  c.Outline(0, 0, 24, 24, Mix(hue, {0, 0, 0}, 2, 3));
  c.Disc(12, 12, 5 + n % 4, Mix(hue, {255, 255, 255}, 2, 3));
  return c;
}

std::vector<SkinPicture> SkillPictures() {
  std::vector<SkinPicture> out = {
      {"Form_Skill_2",
       [](const SkinLook& l) {
         Canvas c = Window(287, 483, "特技", l);
         Well(c, 22, 98, 246, 224, l);
         Well(c, 22, 350, 246, 96, l);
         return c;
       }},
      {"form_Skill_rec",
       [](const SkinLook& l) {
         Canvas c = Window(287, 483, "技能記憶", l);
         Well(c, 22, 128, 212, 124, l);
         Well(c, 22, 283, 242, 184, l);
         return c;
       }},
      {"Btn_SkillIcon_1", [](const SkinLook& l) { return Button(42, 22, "近", l); }},
      {"Btn_SkillIcon_2", [](const SkinLook& l) { return Button(42, 22, "遠", l); }},
      {"Btn_SkillIcon_3", [](const SkinLook& l) { return Button(42, 22, "輔", l); }},
      {"Btn_SkillIcon_6", [](const SkinLook& l) { return Button(42, 22, "憶", l); }},
      {"Btn_ArrowUp_BS", [](const SkinLook& l) { return SampleSkinsArrowButton(75, 25, Arrow::Up, l); }},
      {"Btn_ArrowDn_BS", [](const SkinLook& l) { return SampleSkinsArrowButton(75, 25, Arrow::Down, l); }},
      {"Btn_ArrowUp_3", [](const SkinLook& l) { return SampleSkinsArrowButton(17, 17, Arrow::Up, l); }},
      {"Btn_MissionFlow", [](const SkinLook& l) { return Button(67, 25, "技能樹", l); }},
      {"Rail_H5",
       [](const SkinLook& l) {
         Canvas c(17, 180);
         c.Fill(0, 0, 17, 180, Mix(l.FaceBottom, l.Field, 1, 2));
         c.Outline(0, 0, 17, 180, l.BorderDark);
         return c;
       }},
      {"form_npcSkill", [](const SkinLook& l) { return Panel(30, 84, l); }},
      {"btn_blank2", [](const SkinLook& l) { return Field(24, 24, l); }},
  };
  // The sample skills: icon numbers 1 and 2, ids 10001, 10101, 10201.
  for (int32_t n : {1, 2}) {
    out.push_back(
        {"Icon_sk" + std::to_string(n) + "s", [n](const SkinLook&) { return SampleSkinsSkillIcon(n, false); }});
    out.push_back(
        {"con_sk" + std::to_string(n) + "_g", [n](const SkinLook&) { return SampleSkinsSkillIcon(n, true); }});
  }
  // The heal's grey twin, as the hot-key bar shows a skill it cannot use now
  // (the fight windows' pictures hold the first one's).
  out.push_back({"Icon_sk2s_g", [](const SkinLook&) { return SampleSkinsSkillIcon(2, true); }});
  for (int32_t id : {10001, 10101, 10201}) {
    out.push_back({"icon_sk" + std::to_string(id) + "s",
                   [id](const SkinLook&) { return SampleSkinsSkillIcon(id / 100, false); }});
    out.push_back(
        {"BtnSk" + std::to_string(id), [id](const SkinLook&) { return SampleSkinsSkillIcon(id / 100, false); }});
  }
  return out;
}

// The 30 emoticons of the chat and the memo.
std::vector<SkinPicture> EmoticonPictures() {
  std::vector<SkinPicture> out;
  for (int32_t n = 1; n <= 30; ++n)
    out.push_back({"icon_expre_" + std::to_string(n), [n](const SkinLook&) { return Emoticon(n); }});
  return out;
}

// The classic chat window: its frame (an open centre, so the translucent
// fill shows through), the text-only look (a strip under its buttons), the
// grip, the mode and lock buttons, the line popup and the skin choice.
Canvas ChatFrame(const SkinLook& look) {
  Canvas c(473, 86);
  c.Bevel(0, 0, 473, 86, look.Border, look.BorderDark);
  c.Bevel(1, 1, 471, 84, look.BorderDark, look.Border);
  c.Gradient(2, 2, 12, 82, look.FaceTop, look.FaceBottom);
  return c;
}

// The side window's chat: a framed list over a dark well, its bar's two
// strips with a well for the typed line.
Canvas SideChatFrame(const SkinLook& look) {
  Canvas c(444, 471);
  c.Bevel(0, 0, 444, 471, look.Border, look.BorderDark);
  c.Gradient(1, 1, 442, 469, look.FaceTop, look.FaceBottom);
  Well(c, 30, 10, 444 - 56, 471 - 32, look);
  return c;
}

Canvas SideBarStrip(int32_t w, int32_t h, const SkinLook& look) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, look.FaceTop, look.FaceBottom);
  c.Bevel(0, 0, w, h, look.Border, look.BorderDark);
  return c;
}

Canvas SideInputStrip(const SkinLook& look) {
  Canvas c = SideBarStrip(444, 55, look);
  Well(c, 14, 2, 444 - 28, 40, look);
  return c;
}

Canvas ChatStrip(const SkinLook& look) {
  Canvas c(473, 86);
  c.Gradient(0, 0, 14, 86, look.FaceTop, look.FaceBottom);
  c.Fill(14, 0, 1, 86, look.Border);
  return c;
}

Canvas ResizeGrip(const SkinLook& look) {
  return Looks(15, 15, look, [](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
    // Three diagonal ridges towards the upper right corner.
    for (const int32_t reach : {4, 8, 12})
      for (int32_t i = 0; i < reach; ++i) c.Put(dx + 14 - reach + i, dy + 1 + i, ink);
  });
}

Canvas Padlock(bool closed, const SkinLook& look) {
  return Looks(12, 13, look, [closed](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
    c.Fill(dx + 2, dy + 6, 8, 5, ink);
    const int32_t right = closed ? 8 : 10;
    c.Fill(dx + 3, dy + 2, 1, 4, ink);
    c.Fill(dx + right, dy + 2, 1, closed ? 4 : 2, ink);
    c.Fill(dx + 3, dy + 2, right - 2, 1, ink);
  });
}

Canvas SkinChoiceForm(const SkinLook& look) {
  Canvas c = Window(351, 387, "對話框樣式", look);
  for (const int32_t top : {56, 193}) {
    Well(c, 44, top, 284, 120, look);
    c.Text(52, top + 8, top < 100 ? "樣式一" : "樣式二", 16, look.Ink, true);
    c.Bevel(60, top + 34, 252, 72, top < 100 ? look.Border : look.Title, look.BorderDark);
  }
  return c;
}

// The chat input bar: wells for the whisper name and the line, in its wide
// and narrow widths.
Canvas InputBarPicture(int32_t w, int32_t h, int32_t lineEnd, const SkinLook& look) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, look.FaceTop, look.FaceBottom);
  c.Bevel(0, 0, w, h, look.Border, look.BorderDark);
  Well(c, 60, 2, 82, h - 4, look);
  Well(c, 143, 2, lineEnd - 143, h - 4, look);
  return c;
}

// The channel settings window: a label beside each of the five switches.
Canvas ChannelForm(const SkinLook& look) {
  Canvas c = Window(186, 230, "頻道設定", look);
  const char* labels[5] = {"輕頻", "密頻", "隊頻", "組頻", "全頻"};
  for (int32_t i = 1; i <= 5; ++i) c.Text(28, 30 * i + 21, labels[i - 1], 16, look.Ink, true);
  return c;
}

// The new-mail icon: an envelope, its second frame lit.
Canvas MailIcon(const SkinLook& look) {
  Canvas c(21, 42);
  for (int32_t frame = 0; frame < 2; ++frame) {
    const int32_t top = 21 * frame;
    c.Fill(2, top + 5, 17, 11, frame ? look.Title : look.Field);
    c.Outline(2, top + 5, 17, 11, look.BorderDark);
    for (int32_t i = 0; i < 8; ++i) {
      c.Put(3 + i, top + 6 + i * 5 / 8, look.BorderDark);
      c.Put(17 - i, top + 6 + i * 5 / 8, look.BorderDark);
    }
  }
  return c;
}

// The heal pills left in a fight: a red pill with a white cross above the
// corner where the bar writes the count.
Canvas HealPills(const SkinLook& look) {
  Canvas c(32, 32);
  c.Disc(20, 11, 10, look.BorderDark);
  c.Disc(20, 11, 9, {200, 30, 40});
  c.Fill(18, 5, 4, 12, {255, 255, 255});
  c.Fill(14, 9, 12, 4, {255, 255, 255});
  c.Fill(2, 14, 14, 16, look.Field);
  c.Outline(2, 14, 14, 16, look.BorderDark);
  return c;
}

Canvas EmoticonBack(Rgb face, const SkinLook& look) {
  Canvas c(21, 19);
  c.Fill(0, 0, 21, 19, face);
  c.Outline(0, 0, 21, 19, look.BorderDark);
  return c;
}

std::vector<SkinPicture> InputBarPictures() {
  std::vector<SkinPicture> out = {
      {"main_input_1", [](const SkinLook& l) { return InputBarPicture(491, 26, 443, l); }},
      {"main_input_s", [](const SkinLook& l) { return InputBarPicture(429, 23, 401, l); }},
      {"icon_Channelframe_1", [](const SkinLook& l) { return Panel(46, 67, l); }},
      {"panel_expression_1", [](const SkinLook& l) { return Panel(274, 79, l); }},
      {"back_Expre", [](const SkinLook& l) { return EmoticonBack(l.Field, l); }},
      {"back_expre", [](const SkinLook& l) { return EmoticonBack(l.Field, l); }},
      {"back_expre_2", [](const SkinLook& l) { return EmoticonBack(l.FaceTop, l); }},
      {"back_expre_3", [](const SkinLook& l) { return EmoticonBack(l.Border, l); }},
      {"Btn_SwitchMsgForm_1", [](const SkinLook& l) { return SwitchButton(21, 21, l); }},
      {"Btn_SwitchMsgForm_2", [](const SkinLook& l) { return SwitchButton(21, 21, l); }},
      {"Anim_GotMailS_1", MailIcon},
      {"Panel_Channel_1", [](const SkinLook& l) { return SideBarStrip(444, 28, l); }},
      {"main_input_3", SideInputStrip},
      {"btn_SaveChat", [](const SkinLook& l) { return Button(21, 21, "存", l); }},
      {"panel43", [](const SkinLook& l) { return Field(95, 22, l); }},
      {"6009", HealPills},
      {"Form_channel_1", ChannelForm},
      {"Btn_On_1", [](const SkinLook& l) { return Button(67, 25, "開", l); }},
      {"Btn_Off_1", [](const SkinLook& l) { return Button(67, 25, "關", l); }},
      // The text fields' caret: a bar as tall as a glyph, the rest keyed out.
      {"inputCursor",
       [](const SkinLook&) {
         Canvas c(7, 27);
         c.Fill(1, 1, 2, 16, {255, 255, 255});
         return c;
       }},
  };
  static constexpr const char* kChannelNames[7] = {"全", "輕", "密", "隊", "組", "盟", "GM"};
  for (int32_t n = 1; n <= 7; ++n)
    out.push_back({"btn_channel_" + std::to_string(n) + "_1",
                   [n](const SkinLook& l) { return Button(40, 20, kChannelNames[n - 1], l); }});
  return out;
}

std::vector<SkinPicture> ChatPictures() {
  return {
      {"Panel_TalkForm_1", ChatFrame},
      {"Panel_TalkForm_2", SideChatFrame},
      {"Rail_H4", [](const SkinLook& l) { return SideBarStrip(13, 152, l); }},
      {"panel_TalkForm2_1", ChatStrip},
      {"Btn_Resize_1", ResizeGrip},
      {"Btn_Transition_1", [](const SkinLook& l) { return SwitchButton(12, 13, l); }},
      {"Btn_MsgLock_1", [](const SkinLook& l) { return Padlock(false, l); }},
      {"Btn_MsgLock_2", [](const SkinLook& l) { return Padlock(true, l); }},
      {"Btn_Copy", [](const SkinLook& l) { return Button(56, 25, "複製", l); }},
      {"Btn_Cancel_4", [](const SkinLook& l) { return Button(56, 25, "取消", l); }},
      {"Form_SelectMsgForm_1", SkinChoiceForm},
      {"Btn_confirm_1", [](const SkinLook& l) { return Button(56, 20, "確定", l); }},
  };
}

// The creation window's figures 1..10, chosen and not chosen ("_n").
std::vector<SkinPicture> FigurePictures() {
  std::vector<SkinPicture> out;
  for (int32_t figure = 1; figure <= 10; ++figure) {
    const bool female = figure > 5;
    const FigureBox box = kFigureBoxes[size_t(figure - 1)];
    const std::string name = (female ? "Char_Female_" : "Char_Male_") + std::to_string(female ? figure - 5 : figure);
    for (const bool chosen : {true, false}) {
      out.push_back({name + (chosen ? "" : "_n"), [box, female, figure, chosen](const SkinLook&) {
                       return ChoiceFigure(box.W, box.H, female, figure - 1, chosen);
                     }});
    }
  }
  return out;
}

// The player menu's entries, by name.
std::vector<SkinPicture> CommunityPictures() {
  static constexpr std::pair<const char*, const char*> kEntries[] = {
      {"Btn_RiPk", "PK"},        {"Btn_GetFriend", "好友"}, {"Btn_RiInvite", "組隊"},
      {"Btn_OrgInvite", "組織"}, {"Btn_RiGuest", "觀戰"},   {"Btn_RiJoin", "參戰"},
  };
  std::vector<SkinPicture> out;
  for (const auto& entry : kEntries) {
    const char* caption = entry.second;
    out.push_back({entry.first, [caption](const SkinLook& l) { return Button(88, 25, caption, l); }});
  }
  // The friends list: its two frames with five row wells, row and state
  // buttons, presence marks and the blinking letter over a row's mail button.
  for (const auto& frame : {std::pair{"form_Mail", 414}, std::pair{"form_Mailplus", 444}}) {
    const int32_t h = frame.second, offset = h - 414;
    out.push_back({frame.first, [h, offset](const SkinLook& l) {
                     // The tabbed frame is the organisation member list's too.
                     Canvas c = Window(290, h, offset == 0 ? "好友" : nullptr, l);
                     for (int32_t i = 0; i < 5; ++i) Well(c, 14, 38 + offset + 58 * i, 262, 56, l);
                     return c;
                   }});
  }
  static constexpr std::pair<const char*, const char*> kButtons[] = {
      {"btn_Mail", "郵件"},       {"btn_DeleteFriend", "刪除"}, {"Btn_State0", "狀態"},
      {"Btn_State1", "在線"},     {"Btn_State2", "離開"},       {"Btn_State3", "忙碌"},
      {"Btn_FriendMail", "好友"}, {"Btn_ArmyMail", "組織"},     {"Btn_ArmyMail1", "全團"},
  };
  for (const auto& button : kButtons) {
    const char* caption = button.second;
    const std::string_view name = button.first;
    const bool tab = name == "Btn_FriendMail" || name == "Btn_ArmyMail";
    const int32_t w = tab ? 55 : 70, h = tab ? 30 : 25;
    out.push_back({button.first, [w, h, caption](const SkinLook& l) { return Button(w, h, caption, l); }});
  }
  out.push_back({"icon_mail", [](const SkinLook& l) {
                   Canvas c(21, 21);
                   c.Fill(2, 5, 17, 11, l.Field);
                   c.Outline(2, 5, 17, 11, l.BorderDark);
                   return c;
                 }});
  static constexpr std::tuple<const char*, Rgb> kMarks[] = {{"online", {60, 200, 80}},
                                                            {"offline", {120, 120, 130}},
                                                            {"Away", {240, 200, 60}},
                                                            {"OnBusy", {220, 60, 60}},
                                                            {"Icon_Heart", {240, 90, 150}}};
  for (const auto& mark : kMarks) {
    const Rgb colour = std::get<1>(mark);
    out.push_back({std::get<0>(mark), [colour](const SkinLook&) {
                     Canvas c(12, 12);
                     c.Disc(6, 6, 5, colour);
                     return c;
                   }});
  }
  out.push_back({"anim_Gotmail", [](const SkinLook& l) {
                   Canvas c(70, 50);
                   for (int32_t frame = 0; frame < 2; ++frame) {
                     c.Fill(4, 25 * frame + 4, 16, 17, frame ? l.Title : l.Border);
                     c.Outline(4, 25 * frame + 4, 16, 17, l.BorderDark);
                   }
                   return c;
                 }});
  // The partner team window: the partner lines above, the party team below.
  out.push_back({"Form_Team_2", [](const SkinLook& l) {
                   Canvas c = Window(334, 551, "隊伍", l);
                   Well(c, 18, 52, 302, 185, l);
                   Well(c, 18, 292, 302, 225, l);
                   return c;
                 }});
  for (const auto& button : {std::pair{"btn_LeaveTeam_1", "離隊"}, std::pair{"btn_DismissTeam_1", "解散"}}) {
    const char* caption = button.second;
    out.push_back({button.first, [caption](const SkinLook& l) { return Button(88, 25, caption, l); }});
  }
  out.push_back({"btn_Dead", [](const SkinLook& l) { return Button(56, 25, "陣亡", l); }});
  out.push_back({"Btn_AssignLeave_2", [](const SkinLook& l) { return Button(56, 25, "驅逐", l); }});
  out.push_back({"Icon_FNpcDead", [](const SkinLook& l) { return ButtonRows(Title(56, 25, "無命", l)); }});
  // The battle organisation button (live and grey), the member bars' words
  // and the affection window.
  out.push_back({"btn_battleorgan", [](const SkinLook& l) { return Button(88, 25, "編組", l); }});
  out.push_back({"btn_battleorgan_gray", [](const SkinLook& l) { return ButtonRows(Title(88, 25, "編組", l)); }});
  out.push_back({"Word_Hp_2", [](const SkinLook& l) { return Title(20, 12, "HP", l); }});
  out.push_back({"Word_Sp_2", [](const SkinLook& l) { return Title(20, 12, "SP", l); }});
  out.push_back({"Form_Emotion", [](const SkinLook& l) { return Window(222, 231, "好感", l); }});
  return out;
}

// The recolouring window's part icons: hair, skin and eyes.
std::vector<SkinPicture> RecolourPictures() {
  std::vector<SkinPicture> out;
  for (const auto& part : {std::pair{"Icon_hair", "髮"}, std::pair{"Icon_Skin", "膚"}, std::pair{"icon_eye", "眼"}})
    out.push_back({part.first, [letter = part.second](const SkinLook& l) {
                     Canvas c(28, 28);
                     c.Disc(13, 13, 12, l.Title);
                     c.TextCentred(0, 6, 26, letter, 16, l.Ink, true);
                     return c;
                   }});
  return out;
}

}  // namespace

int WriteSampleSkins(const std::filesystem::path& dataDir) {
  const std::filesystem::path skins = dataDir / "menu" / "skins";
  int written = 0;
  std::vector<testkit::SkinListEntry> list;
  for (const SkinLook& look : kSkins) {
    std::vector<SkinPicture> pictures = SkinPictures();
    for (SkinPicture& figure : FigurePictures()) pictures.push_back(std::move(figure));
    for (SkinPicture& emoticon : EmoticonPictures()) pictures.push_back(std::move(emoticon));
    for (SkinPicture& chat : ChatPictures()) pictures.push_back(std::move(chat));
    for (SkinPicture& bar : InputBarPictures()) pictures.push_back(std::move(bar));
    for (SkinPicture& skill : SkillPictures()) pictures.push_back(std::move(skill));
    for (SkinPicture& entry : CommunityPictures()) pictures.push_back(std::move(entry));
    for (SkinPicture& icon : RecolourPictures()) pictures.push_back(std::move(icon));
    for (const SkinPicture& picture : pictures) {
      SaveFile(skins / look.Folder / (picture.Name + ".bmp"), testkit::WriteBmp(picture.Make(look).Bmp()));
      ++written;
    }
    list.push_back({base::Big5Text(look.Name), look.TextColour, std::string("menu\\Skins\\") + look.Folder + "\\"});
  }
  SaveText(skins / "Skins.Flst", testkit::WriteSkinList(list));
  return written + 1;
}

}  // namespace mkdata
