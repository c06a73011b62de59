#include "sample_minigames.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/wave_writer.h"

namespace mkdata {
namespace {

constexpr Rgb kPaper{246, 232, 196}, kPaperDark{214, 188, 140}, kWood{150, 100, 50}, kWoodDark{90, 56, 24};
constexpr Rgb kInk{60, 40, 20}, kWhite{255, 255, 255}, kSoil{96, 64, 36}, kHoleDark{30, 20, 12};

// Normal, hover and pressed looks stacked.
Canvas Button(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1 ? Mix(colour, kWhite, 1, 4) : row == 2 ? Mix(colour, Rgb{8, 8, 8}, 1, 3) : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{8, 8, 8}, 1, 3));
    c.Bevel(0, row * h, w, h, Mix(face, kWhite, 1, 2), kWoodDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kWhite);
  }
  return c;
}

// A start window: parchment in a wooden frame, the title and the rules.
Canvas Explanation(int32_t w, int32_t h, const char* title, const std::vector<const char*>& lines) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, kWood);
  c.Bevel(0, 0, w, h, Mix(kWood, kWhite, 1, 2), kWoodDark);
  c.Gradient(12, 44, w - 24, h - 100, kPaper, kPaperDark);
  c.TextCentred(0, 14, w, title, 24, kWhite, true);
  int32_t y = 70;
  for (const char* line : lines) {
    c.Text(30, y, line, 16, kInk);
    y += 26;
  }
  return c;
}

// A label plate for the time and the score.
Canvas Label(const char* caption, Rgb colour) {
  Canvas c(96, 30);
  c.Fill(0, 0, 96, 30, colour);
  c.Bevel(0, 0, 96, 30, Mix(colour, kWhite, 1, 2), Mix(colour, Rgb{8, 8, 8}, 1, 2));
  c.TextCentred(0, 7, 96, caption, 16, kWhite, true);
  return c;
}

// Ten digits, one below the other.
Canvas Digits(int32_t w, int32_t h, int32_t size, Rgb ink) {
  Canvas c(w, 10 * h);
  for (int32_t d = 0; d < 10; ++d)
    c.TextCentred(0, h * d + (h - size) / 2, w, std::string(1, char('0' + d)), size, ink);
  return c;
}

// The lawn with its flower dots.
Canvas Board() {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 600, {120, 190, 90}, {70, 140, 60});
  for (int32_t i = 0; i < 60; ++i) c.Disc((i * 137) % 800, (i * 89) % 600, 3, {240, 220, 120});
  return c;
}

// The hole: a dark pit with a soil rim, 110 x 60 from the hole's point.
Canvas Hole() {
  Canvas c(110, 60);
  c.Fill(8, 22, 94, 34, kSoil);
  c.Fill(14, 26, 82, 24, kHoleDark);
  return c;
}

// A creature rising in five frames of 80 x 90: its head climbs 12 pixels a
// frame; the hole's rim hides what is below row 80.
Canvas Creature(Rgb fur, bool dazed) {
  Canvas c(80, 90 * 5);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t top = 90 * f + (dazed ? 14 + 12 * f : 64 - 12 * f);
    const int32_t bottom = 90 * f + 80;
    if (top >= bottom) continue;
    c.Fill(22, top + 10, 36, bottom - top - 10, fur);
    c.Disc(40, top + 14, 14, fur);
    c.Disc(28, top + 2, 6, fur);
    c.Disc(52, top + 2, 6, fur);
    c.Disc(34, top + 12, 2, dazed ? kWhite : kHoleDark);
    c.Disc(46, top + 12, 2, dazed ? kWhite : kHoleDark);
    if (dazed) c.Disc(40, top - 8, 4, {250, 230, 80});
  }
  return c;
}

// A bomb rising in five frames of 58 x 100.
Canvas Bomb(Rgb shell) {
  Canvas c(58, 100 * 5);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t top = 100 * f + 74 - 14 * f;
    c.Disc(29, top + 20, 20, shell);
    c.Fill(27, top - 6, 4, 8, kWood);
    c.Disc(29, top - 8, 3, {250, 120, 40});
  }
  return c;
}

// A burst of Frames frames of w x w, growing then fading.
Canvas Burst(int32_t w, int32_t frames, Rgb core, Rgb rim) {
  Canvas c(w, w * frames);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t r = (w / 2 - 2) * (f + 1) / frames;
    c.Disc(w / 2, w * f + w / 2, r, f * 2 < frames ? rim : Mix(rim, core, 1, 2));
    c.Disc(w / 2, w * f + w / 2, r / 2, core);
  }
  return c;
}

constexpr uint32_t kRate = 22050;

// A tone of Ms milliseconds that fades out.
std::vector<uint8_t> Tone(double hertz, uint32_t ms) {
  const uint32_t frames = kRate * ms / 1000;
  std::vector<int16_t> tone = testkit::ToneSamples(frames, 1, kRate, hertz, 6000);
  for (uint32_t i = 0; i < frames; ++i) tone[i] = int16_t(tone[i] * int32_t(frames - i) / int32_t(frames));
  return testkit::WritePcmWave(1, kRate, 16, testkit::Pcm16Bytes(tone));
}

}  // namespace

int WriteMiniGamePictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb green{70, 130, 60}, red{160, 60, 50}, blue{50, 90, 160};
  // The start window's Start (as game 3 and the centred windows use it);
  // its Leave and its cross are the skins' own.
  add("btn_Start_1", Button(67, 25, "開始", green));
  add("MiniGame_Explan_Form", Explanation(409, 525, "小遊戲", {"按下開始，遊戲開始。"}));
  add("HitMouse_Exp_Form", Explanation(388, 512, "打地鼠",
                                       {"地鼠會從七個洞裡冒出來，", "用槌子敲牠一下得一分，", "敲到炸彈扣三分。",
                                        "四十秒內得到三十分就贏了！"}));
  add("HitMouse_Exit_Btn", Button(67, 25, "離開", red));
  add("MiniGame_Time_1", Label("時間", blue));
  add("MiniGame_Score_1", Label("分數", green));
  add("Num_White5_1", Digits(18, 20, 16, kWhite));
  add("HitMouse", Board());
  add("Hole", Hole());
  add("Mouse_1", Creature({150, 140, 130}, false));
  add("Mouse_2", Creature({150, 140, 130}, true));
  add("Bomb_1", Bomb({40, 40, 48}));
  add("Bomb_2", Burst(100, 4, {250, 240, 160}, {240, 120, 40}));
  add("S10416", Burst(60, 9, kWhite, {250, 220, 90}));
  // The play music, the count-in's ticks and "Go", the strike and the bomb.
  const std::filesystem::path sound = dataDir / "sound";
  SaveFile(sound / "BGM0019.wav", Tone(392.0, 4000));
  SaveFile(sound / "Wav1605.wav", Tone(880.0, 120));
  SaveFile(sound / "Wav1610.wav", Tone(1320.0, 300));
  SaveFile(sound / "Wav1611.wav", Tone(1760.0, 80));
  SaveFile(sound / "SEB0008.wav", Tone(110.0, 300));
  int written = 5;
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  return written;
}

}  // namespace mkdata
