#include "sample_skins.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "sample_canvas.h"
#include "sample_output.h"

namespace mkdata {

namespace {

struct SkinLook {
  const char* Folder;  // under menu\skins
  const char* Name;    // shown in the skin chooser
  uint16_t TextColour;
  Rgb FaceTop, FaceBottom, Border, BorderDark, Title, Ink, Field, Wood;
};

const std::array<SkinLook, 2> kSkins{{
    {"default", "預設外觀", 65535, {44, 56, 104}, {20, 26, 56}, {210, 176, 96}, {110, 86, 40}, {255, 232, 160},
     {236, 236, 244}, {12, 16, 36}, {120, 78, 44}},
    {"white", "白色外觀", 2113, {244, 246, 250}, {200, 206, 220}, {120, 132, 170}, {70, 80, 110}, {40, 56, 120},
     {36, 40, 60}, {250, 250, 252}, {176, 146, 110}},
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
    const Rgb face = row == 1 ? Mix(look.FaceTop, look.Border, 1, 3)
                              : row == 2 ? Mix(look.FaceBottom, Rgb{0, 0, 0}, 1, 4) : look.FaceTop;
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

Canvas ArrowButton(int32_t side, Arrow way, const SkinLook& look) {
  return Looks(side, side, look, [&](Canvas& c, int32_t dx, int32_t dy, Rgb ink) {
    c.Triangle(dx + side / 4, dy + side / 4, side - side / 2, side - side / 2, way, ink);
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

// The server list window, 522 x 420 at (139, 83): the group list on the left,
// the server rows on the right at 34-pixel steps from row 70 (the load icons
// are drawn at x 441 of it).
Canvas ServerListForm(const SkinLook& look) {
  Canvas c = Window(522, 420, "選擇伺服器", look);
  c.Text(24, 42, "伺服器群組", 16, look.Title);
  c.Text(222, 42, "伺服器", 16, look.Title);
  c.Text(430, 42, "狀態", 16, look.Title);
  Well(c, 16, 62, 184, 318, look);
  Well(c, 212, 62, 294, 318, look);
  for (int32_t row = 1; row < 9; ++row) c.Fill(216, 66 + 34 * row, 286, 1, Mix(look.Field, look.Border, 1, 3));
  return c;
}

Canvas LoginForm(const SkinLook& look) {
  Canvas c = Window(280, 250, "帳號登入", look);
  c.Text(24, 62, "帳號：", 16, look.Ink);
  Well(c, 80, 58, 150, 24, look);
  c.Text(24, 106, "密碼：", 16, look.Ink);
  Well(c, 80, 102, 150, 24, look);
  c.TextCentred(0, 150, 280, "帳號以兩個字母開頭", 12, Mix(look.Ink, look.FaceBottom, 1, 3));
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

Canvas ScrollThumb(const SkinLook& look) {
  Canvas c(13, 30);
  c.Gradient(0, 0, 13, 30, look.Border, look.BorderDark);
  c.Bevel(0, 0, 13, 30, Mix(look.Border, Rgb{255, 255, 255}, 1, 2), look.BorderDark);
  return c;
}

Canvas ScrollRail(const SkinLook& look) {
  Canvas c(13, 152);
  c.Fill(0, 0, 13, 152, Mix(look.FaceBottom, look.Field, 1, 2));
  c.Fill(6, 2, 1, 148, look.BorderDark);
  c.Bevel(0, 0, 13, 152, look.BorderDark, look.Border);
  return c;
}

struct SkinPicture {
  const char* Name;
  std::function<Canvas(const SkinLook&)> Make;
};

const std::vector<SkinPicture>& SkinPictures() {
  static const std::vector<SkinPicture> pictures{
      // The server list screen.
      {"Form_ServerList", ServerListForm},
      {"LoginLeft", [](const SkinLook& l) { return Door(263, 420, true, l); }},
      {"LoginRight", [](const SkinLook& l) { return Door(259, 382, false, l); }},
      {"icon_ServerSignal", [](const SkinLook&) { return ServerSignal(); }},
      {"Btn_Leave_2", [](const SkinLook& l) { return Button(96, 30, "離開", l); }},
      {"Btn_Next", [](const SkinLook& l) { return Button(96, 30, "下一步", l); }},
      {"Btn_Opening", [](const SkinLook& l) { return Button(96, 30, "開場動畫", l); }},
      {"Btn_ArrowUp_1_1", [](const SkinLook& l) { return ArrowButton(16, Arrow::Up, l); }},
      {"Btn_ArrowDn_1_1", [](const SkinLook& l) { return ArrowButton(16, Arrow::Down, l); }},
      {"bar_H4_1", ScrollThumb},
      {"Icon_LoginLogo_1", Logo},
      {"Web01", WebStrip},
      // The login window.
      {"Form_IDPassword_1", LoginForm},
      {"LoginAnime_02", LoginOpening},
      {"IDField", [](const SkinLook& l) { return Field(130, 20, l); }},
      {"Panel26", [](const SkinLook& l) { return Field(150, 24, l); }},
      {"Btn_ComboBox_ArrowDn", [](const SkinLook& l) { return ArrowButton(18, Arrow::Down, l); }},
      {"Btn_Login_L", [](const SkinLook& l) { return Button(96, 30, "登入", l); }},
      {"Btn_Prev_L", [](const SkinLook& l) { return Button(96, 30, "返回", l); }},
      {"Btn_applyID_1", [](const SkinLook& l) { return Button(96, 30, "申請帳號", l); }},
      // Shared window parts: frames, panels, close buttons, scroll bars.
      {"form_module", [](const SkinLook& l) { return Window(200, 180, nullptr, l); }},
      {"form_module_1", [](const SkinLook& l) { return Window(218, 218, nullptr, l); }},
      {"panel10", [](const SkinLook& l) { return Field(50, 50, l); }},
      {"btn_module_1", [](const SkinLook& l) { return Looks(70, 25, l, [](Canvas&, int32_t, int32_t, Rgb) {}); }},
      {"Btn_Close_s_1", [](const SkinLook& l) { return CloseButton(17, 17, l); }},
      {"Btn_Close_1", [](const SkinLook& l) { return Button(56, 20, "關閉", l); }},
      {"icon_Skin_1", [](const SkinLook& l) { return Title(100, 24, "介面外觀", l); }},
      {"bar_H4", ScrollThumb},
      {"rail_H4", ScrollRail},
  };
  return pictures;
}

}  // namespace

int WriteSampleSkins(const std::filesystem::path& dataDir) {
  const std::filesystem::path skins = dataDir / "menu" / "skins";
  int written = 0;
  std::string list;
  for (const SkinLook& look : kSkins) {
    for (const SkinPicture& picture : SkinPictures()) {
      SaveFile(skins / look.Folder / (std::string(picture.Name) + ".bmp"), testkit::WriteBmp(picture.Make(look).Bmp()));
      ++written;
    }
    list += base::Big5Text(look.Name) + "\r\n" + std::to_string(look.TextColour) + "\r\nmenu\\Skins\\" + look.Folder +
            "\\\r\n";
  }
  SaveText(skins / "Skins.Flst", list);
  return written + 1;
}

}  // namespace mkdata
