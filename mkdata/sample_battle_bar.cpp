/*
 * Draws the buttons, menus, gauges and small icons of a battle command bar and returns them as
 * named bitmaps. BattleBarPictures first collects name and canvas pairs, building the command
 * button names from a number and a face, and encodes the whole list to BMP at the end. Command
 * faces are drawn in one look and passed through ButtonRows, while MenuStrip stacks its three
 * looks itself.
 */
#include "sample_battle_bar.h"

#include <string>
#include <utility>

#include "sample_canvas.h"

namespace mkdata {

namespace {

constexpr Rgb kSampleBattleBarInk{250, 250, 240};

// A bevelled button with a one-character label; the dimmed face is grey.
Canvas CommandFace(int32_t w, int32_t h, const char* label, bool dim) {
  // The dim flag swaps every colour but the dark bevel edge for a grey and leaves size and label
  // alone, so the two faces of a button match in outline.
  Canvas c(w, h);
  const Rgb top = dim ? Rgb{110, 110, 110} : Rgb{200, 120, 50};
  const Rgb bottom = dim ? Rgb{60, 60, 60} : Rgb{120, 50, 20};
  c.Gradient(0, 0, w, h, top, bottom);
  c.Bevel(0, 0, w, h, dim ? Rgb{150, 150, 150} : Rgb{250, 190, 110}, Rgb{40, 20, 10});
  c.TextCentred(0, (h - 16) / 2, w, label, 16, dim ? Rgb{180, 180, 180} : kSampleBattleBarInk, true);
  return c;
}

// Three looks stacked (normal, hover, pressed) of a menu button.
Canvas MenuStrip(const char* label) {
  constexpr int32_t w = 80, h = 22;
  Canvas c(w, 3 * h);
  const Rgb looks[] = {{60, 80, 130}, {90, 120, 180}, {40, 50, 90}};
  for (int32_t k = 0; k < 3; ++k) {
    c.Gradient(0, k * h, w, h, looks[k], Mix(looks[k], Rgb{10, 10, 20}, 1, 2));
    c.Bevel(0, k * h, w, h, Rgb{150, 170, 220}, Rgb{20, 20, 40});
    // The offset of 3 centres a 16 px label in a 22 px look, (22 - 16) / 2; a change of height
    // needs a new offset.
    c.TextCentred(0, k * h + 3, w, label, 16, kSampleBattleBarInk, true);
  }
  return c;
}

Canvas Gauge(int32_t w, int32_t h, Rgb from, Rgb to) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, from, to);
  return c;
}

Canvas Icon(Rgb colour) {
  Canvas c(16, 16);
  c.Disc(8, 8, 6, colour);
  return c;
}

// The status panel and the battle bar's portrait frame: a dark panel with a
// lighter well for the figure, and below it the plate that the gold, HP, SP,
// power and experience lines stand on (rows 114 to 178 of the panel).
Canvas PortraitFrame() {
  // The upper panel spans the full 230 px, but the plate below row 108 is 150 px wide. The area to
  // the right of the plate is left unpainted.
  constexpr int32_t w = 230, h = 185, plateTop = 108;
  Canvas c(w, h);
  c.Gradient(0, 0, w, plateTop, Rgb{50, 60, 90}, Rgb{25, 30, 50});
  c.Bevel(0, 0, w, plateTop, Rgb{140, 150, 190}, Rgb{10, 10, 20});
  c.Fill(8, 8, 80, 84, Rgb{70, 90, 130});
  c.Bevel(8, 8, 80, 84, Rgb{20, 25, 40}, Rgb{120, 140, 180});
  c.Gradient(0, plateTop, 150, h - plateTop, Rgb{30, 36, 58}, Rgb{18, 22, 38});
  c.Bevel(0, plateTop, 150, h - plateTop, Rgb{140, 150, 190}, Rgb{10, 10, 20});
  // Five thin rules, 13 px apart, at rows 126, 139, 152, 165 and 178. They start at x 4 and are
  // 142 px long, which keeps them 4 px clear of both plate edges.
  for (int32_t row = 0; row < 5; ++row) c.Fill(4, plateTop + 18 + 13 * row, 142, 1, Rgb{45, 52, 80});
  return c;
}

Canvas MenuBack() {
  Canvas c(86, 146);
  c.Fill(0, 0, 86, 146, Rgb{30, 35, 55});
  c.Bevel(0, 0, 86, 146, Rgb{120, 130, 170}, Rgb{10, 10, 20});
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> BattleBarPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  // Labels of the buttons the bar shows; the others carry their number.
  auto label = [](int32_t i) -> std::string {
    switch (i) {
      case 1:
        return "待";
      case 4:
        return "裝";
      case 5:
        return "自";
      case 6:
        return "移";
      case 7:
        return "技";
      case 12:
        return "氣";
      case 13:
        return "變";
      default:
        return std::to_string(i);
    }
  };
  for (int32_t i = 1; i <= 14; ++i) {
    // These are the same numbers that have a character of their own in the switch above, so a
    // button added to one list belongs in the other too. The rest show their number on the large
    // face.
    const bool small = i == 1 || i == 4 || i == 5 || i == 6 || i == 7 || i == 12 || i == 13;
    // Number 13 is small as well, so its height has to be tested first. The sizes come out as 38 x
    // 28 for 13, 38 x 26 for the other small ones and 62 x 48 for the rest; button 8, for example,
    // is 62 x 48.
    const int32_t w = small ? 38 : 62, h = i == 13 ? 28 : small ? 26 : 48;
    // Face 1 is normal and face 2 dimmed, so button 4 yields Btn_Battle_4_1 and Btn_Battle_4_2.
    for (int32_t face = 1; face <= 2; ++face)
      pictures.emplace_back("Btn_Battle_" + std::to_string(i) + "_" + std::to_string(face),
                            ButtonRows(CommandFace(w, h, label(i).c_str(), face == 2)));
  }
  // Button 13 has a third face with another character. It repeats the 38 x 28 size from the loop,
  // so the faces can replace one another in place.
  pictures.emplace_back("Btn_Battle_13_3", ButtonRows(CommandFace(38, 28, "人", false)));
  pictures.emplace_back("main_Status_1", PortraitFrame());
  pictures.emplace_back("Main_En", Gauge(100, 6, Rgb{240, 220, 90}, Rgb{170, 130, 20}));
  pictures.emplace_back("Pet_Frame_Hp", Gauge(40, 4, Rgb{250, 80, 70}, Rgb{150, 20, 20}));
  pictures.emplace_back("Pet_Frame_Sp", Gauge(40, 4, Rgb{90, 150, 250}, Rgb{20, 50, 160}));
  // A flat label without a bevel or stacked looks, added as drawn and not through ButtonRows.
  Canvas label16(42, 16);
  label16.Fill(0, 0, 42, 16, Rgb{40, 130, 60});
  label16.TextCentred(0, 2, 42, "AUTO", 12, kSampleBattleBarInk);
  pictures.emplace_back("Btn_auto_s", label16);
  // Also the line-up window's duty pop-up, whose buttons it holds as well.
  pictures.emplace_back("Form_PetStatus", MenuBack());
  const std::pair<const char*, const char*> menu[] = {
      {"Btn_AutoNormal", "一般"}, {"Btn_StandOrigin", "原地"}, {"Btn_LockTarget", "鎖定"},  {"Btn_AllAuto", "全部"},
      {"Btn_AdvSet", "進階"},     {"Btn_Cancel_5", "取消"},    {"Btn_FollowPlayer", "跟隨"}};
  for (const auto& [name, text] : menu) pictures.emplace_back(name, MenuStrip(text));
  pictures.emplace_back("Icon_BattleNpcHead", Icon(Rgb{230, 190, 150}));
  pictures.emplace_back("Icon_HP2", Icon(Rgb{230, 70, 60}));
  pictures.emplace_back("Icon_SP2", Icon(Rgb{70, 120, 230}));
  pictures.emplace_back("icon_rail2", Icon(Rgb{160, 160, 170}));
  pictures.emplace_back("Icon_Pow2", Icon(Rgb{240, 200, 60}));
  pictures.emplace_back("Icon_Pow3", Icon(Rgb{250, 120, 40}));
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
