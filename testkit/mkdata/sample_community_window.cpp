#include "sample_community_window.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"

namespace mkdata {
namespace {

constexpr Rgb kFrame{58, 72, 104}, kFrameDark{30, 38, 60}, kPanel{84, 100, 140}, kWell{40, 50, 76};
constexpr Rgb kLight{255, 255, 255}, kGold{236, 200, 90};
constexpr int32_t kWidth = 334, kHeight = 538, kIcon = 32;

Canvas Bordered(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kPanel, kFrame);
  c.Bevel(0, 0, w, h, kPanel, kFrameDark);
  c.Bevel(3, 3, w - 6, h - 6, kFrameDark, kPanel);
  return c;
}

// The action tab: the emotion and action grids, the slot row with slot 9
// above it, and the five phrase lines.
Canvas ActionFrame() {
  Canvas c = Bordered(kWidth, kHeight);
  c.Fill(28, 77, 140, 210, kWell);
  c.Fill(171, 77, 140, 210, kWell);
  c.TextCentred(28, 292, 140, "表情", 12, kGold);
  c.TextCentred(171, 292, 140, "動作", 12, kGold);
  for (int32_t i = 1; i <= 9; ++i) {
    const int32_t x = i == 9 ? 32 : 32 + 35 * (i - 1), y = i == 9 ? 278 : 337;
    c.Fill(x, y, 34, 34, kWell);
    c.Outline(x, y, 34, 34, kGold);
  }
  for (int32_t i = 0; i < 5; ++i) c.Fill(74, 393 + 21 * i, 239, 17, kWell);
  return c;
}

// The friend tab: the profile strip and five rows of 65 pixels.
Canvas FriendFrame() {
  Canvas c = Bordered(kWidth, kHeight);
  c.Fill(16, 74, 302, 70, kWell);
  c.Text(24, 78, "生日", 12, kGold);
  c.Text(150, 78, "月", 12, kGold);
  c.Text(190, 78, "日", 12, kGold);
  c.Text(24, 100, "自介", 12, kGold);
  c.Text(150, 125, "上線", 12, kGold);
  c.Text(205, 125, "忙碌", 12, kGold);
  for (int32_t r = 0; r < 5; ++r) c.Outline(16, 148 + 65 * r, 302, 63, kPanel);
  return c;
}

// Normal, hover and pressed looks stacked.
Canvas Button(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1 ? Mix(colour, kLight, 1, 4) : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3) : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    c.Bevel(0, row * h, w, h, kPanel, kFrameDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kLight);
  }
  return c;
}

// A tab: the three looks drawn on the left 50 pixels only, the rest clear,
// since the tabs stand 51 pixels apart and 86 wide.
Canvas Tab(const char* caption, Rgb colour) {
  constexpr int32_t kW = 86, kH = 31, kShown = 50;
  Canvas c(kW, kH * 3);
  const Canvas looks = Button(kShown, kH, caption, colour);
  c.Paste(looks, 0, 0);
  return c;
}

Canvas Plate(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  c.Outline(0, 0, w, h, kFrameDark);
  if (caption) c.TextCentred(0, (h - 12) / 2, w, caption, 12, kLight);
  return c;
}

// Four square frames stacked, the mark growing from frame to frame, so a
// strip that moves or rests on the wrong frame shows.
Canvas Strip(int32_t number, Rgb colour) {
  Canvas c(kIcon, kIcon * 4);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t top = f * kIcon;
    c.Fill(0, top, kIcon, kIcon, Mix(colour, Rgb{0, 0, 0}, 1, 2));
    c.Disc(kIcon / 2, top + kIcon / 2, 6 + 2 * f, colour);
    c.TextCentred(0, top + 10, kIcon, std::to_string(number), 12, kLight);
  }
  return c;
}

// Two frames, the second the beat.
Canvas Heart() {
  Canvas c(24, 48);
  c.Disc(8, 10, 6, {200, 60, 90});
  c.Disc(16, 10, 6, {200, 60, 90});
  c.Triangle(2, 12, 20, 10, Arrow::Down, {200, 60, 90});
  c.Disc(8, 34, 7, {250, 90, 120});
  c.Disc(16, 34, 7, {250, 90, 120});
  c.Triangle(1, 36, 22, 11, Arrow::Down, {250, 90, 120});
  return c;
}

}  // namespace

int WriteCommunityWindowPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb blue{60, 90, 150}, green{60, 140, 80}, red{160, 60, 50}, grey{120, 120, 120}, amber{210, 150, 40};
  add("Form_Emotion_1", ActionFrame());
  add("Form_Friend_2", FriendFrame());
  add("btn_friend_tab", Tab("好友", blue));
  add("btn_Action_tab", Tab("動作", blue));
  add("btn_Army_tab", Tab("組織", blue));
  add("Btn_EmuationalIcon_1", Button(66, 22, "表情", green));
  add("Btn_FriendIcon_1", Button(66, 22, "好友", green));
  // "E119" is the fight's angle mark, made with the general pictures; the
  // emotion tab shows that one.
  for (int32_t i = 1; i <= 24; ++i) {
    if (i != 19) add("E" + std::to_string(100 + i), Strip(i, {230, 190, 60}));
    add("btn_Action_" + std::to_string(i), Strip(i, {90, 170, 220}));
  }
  for (int32_t i = 1; i <= 5; ++i)
    add("Btn_Alt" + std::to_string(i) + "_1", Button(43, 16, ("Alt" + std::to_string(i)).c_str(), amber));
  add("Icon_online_1", Plate(32, 16, "上線", green));
  add("Icon_Busy_1", Plate(32, 16, "忙碌", red));
  add("Icon_inline_1", Plate(32, 16, "離開", amber));
  add("icon_offline_1", Plate(32, 16, "離線", grey));
  add("icon_mail_1", Plate(20, 15, nullptr, {240, 230, 200}));
  add("icon_mailGary_1", Plate(20, 15, nullptr, grey));
  add("btn_sendmail_3", Button(88, 25, "寄信", blue));
  add("btn_delFriend_1", Button(88, 25, "刪除", red));
  add("icon_Jumpheart_1", Heart());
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
