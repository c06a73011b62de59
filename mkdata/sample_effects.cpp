#include "sample_effects.h"

#include <string>

#include "sample_canvas.h"
#include "sample_info_windows.h"
#include "sample_item_pictures.h"
#include "sample_main_screen.h"
#include "sample_output.h"
#include "sample_pictures.h"
#include "sample_tables.h"

namespace mkdata {

namespace {

testkit::ArchiveMember Member(const std::string& name, const Canvas& canvas) {
  return {name + ".bmp", testkit::WriteBmp(canvas.Bmp())};
}

// Frame 0 a falling streak; frames 1..3 a splash that widens.
Canvas Rain() {
  Canvas c(12, 4 * 14);
  c.Fill(6, 1, 1, 12, {170, 190, 230});
  c.Fill(5, 9, 1, 4, {200, 215, 240});
  for (int32_t f = 1; f <= 3; ++f) {
    const int32_t base = f * 14 + 11, half = 1 + 2 * f;
    c.Fill(6 - half, base, 2 * half + 1, 1, {190, 205, 235});
    c.Put(6 - half - 1, base - 1, {160, 180, 220});
    c.Put(6 + half + 1, base - 1, {160, 180, 220});
  }
  return c;
}

// Five frames of a leaf turning as it falls.
Canvas Leaves(Rgb colour) {
  Canvas c(12, 5 * 10);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t w = 2 + 2 * (f < 3 ? f : 4 - f);
    c.Fill(6 - w, f * 10 + 3, 2 * w, 4, colour);
    c.Put(6, f * 10 + 2, Mix(colour, {60, 40, 20}, 1, 2));
  }
  return c;
}

Canvas Flake(int32_t r) {
  Canvas c(2 * r + 1, 4 * (2 * r + 1));
  for (int32_t f = 0; f < 4; ++f) c.Disc(r, f * (2 * r + 1) + r, r - (f % 2), {240, 244, 252});
  return c;
}

// Eleven frames of a bright head with a fading tail.
Canvas Star() {
  Canvas c(16, 11 * 16);
  for (int32_t f = 0; f < 11; ++f) {
    const int32_t top = f * 16;
    for (int32_t i = 0; i < 8; ++i) c.Put(4 + i, top + 4 + i / 2, Mix({250, 250, 200}, {40, 40, 60}, i, 8));
    c.Disc(12, top + 8, 2 - f % 2, {255, 255, 230});
  }
  return c;
}

// A soft cloud: stacked discs, lighter in the middle.
Canvas Cloud(int32_t w, int32_t h, int32_t seed) {
  Canvas c(w, h);
  for (int32_t i = 0; i < 7; ++i) {
    const int32_t cx = w / 8 + (w * 3 / 4) * ((i * 37 + seed * 11) % 100) / 100;
    const int32_t cy = h / 2 + ((i * 53 + seed * 7) % 21) - 10;
    c.Disc(cx, cy, h / 3 + (i + seed) % 9, {150, 150, 160});
  }
  c.Disc(w / 2, h / 2, h / 4, {200, 200, 210});
  return c;
}

Canvas Shadow() {
  Canvas c(23, 11);
  for (int32_t y = 0; y < 11; ++y)
    for (int32_t x = 0; x < 23; ++x) {
      const int32_t dx = 2 * x - 22, dy = 4 * y - 20;
      if (dx * dx + dy * dy * 5 / 4 <= 22 * 22) c.Put(x, y, {20, 20, 24});
    }
  return c;
}

// The persons' sheet of ground shadows: its users cut the small shadow from
// the rectangle (49, 88)-(80, 105), so only that holds one.
Canvas PersonShadows() {
  constexpr int32_t left = 49, top = 88, w = 31, h = 17;
  Canvas c(left + w, top + h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t dx = 2 * x - (w - 1), dy = 2 * y - (h - 1);
      if (dx * dx * h * h + dy * dy * w * w <= w * w * h * h) c.Put(left + x, top + y, {20, 20, 24});
    }
  return c;
}

// A ground shadow drawn whole and keyed: an ellipse filling the picture,
// every other pixel set so that the ground shows through.
Canvas WholeShadow(int32_t w, int32_t h) {
  Canvas c(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = (y % 2); x < w; x += 2) {
      const int32_t dx = 2 * x - (w - 1), dy = 2 * y - (h - 1);
      if (int64_t{dx} * dx * h * h + int64_t{dy} * dy * w * w <= int64_t{w} * w * h * h) c.Put(x, y, {20, 20, 24});
    }
  return c;
}

// Seventeen frames of a ring of fire that grows and fades.
Canvas Burst() {
  constexpr int32_t w = 80, h = 60;
  Canvas c(w, 17 * h);
  for (int32_t f = 0; f < 17; ++f) {
    const int32_t r = 4 + f * 2;
    const Rgb outer = Mix({255, 200, 60}, {90, 20, 10}, f, 17), inner = Mix({255, 250, 200}, {120, 40, 20}, f, 17);
    c.Disc(w / 2, f * h + h / 2, r, outer);
    if (r > 6) c.Disc(w / 2, f * h + h / 2, r - 5, inner);
  }
  return c;
}

// Seven frames of a golden glow that widens and fades: the developer
// panel's test effect.
Canvas Halo() {
  constexpr int32_t w = 200, h = 140;
  Canvas c(w, 7 * h);
  for (int32_t f = 0; f < 7; ++f) {
    const int32_t r = 20 + f * 8;
    c.Disc(w / 2, f * h + h / 2, r, Mix({255, 220, 90}, {120, 60, 20}, f, 7));
    c.Disc(w / 2, f * h + h / 2, r * 2 / 3, Mix({255, 250, 220}, {200, 140, 60}, f, 7));
    c.Disc(w / 2, f * h + h / 2, r / 3, Mix({255, 255, 250}, {230, 190, 110}, f, 7));
  }
  return c;
}

// Seven frames of a scene's title that brightens: the first scene's name.
Canvas Title() {
  constexpr int32_t w = 240, h = 60;
  Canvas c(w, 7 * h);
  for (int32_t f = 0; f < 7; ++f) {
    c.Fill(8, f * h + 50, w - 16, 2, Mix({60, 50, 30}, {230, 200, 120}, f, 6));
    c.TextCentred(0, f * h + 10, w, "晨霧鎮", 32, Mix({70, 60, 40}, {255, 240, 190}, f, 6), true);
  }
  return c;
}

// The second scene's place title: its name on a band, one picture.
Canvas PlaceTitle() {
  constexpr int32_t w = 200, h = 60;
  Canvas c(w, h);
  c.Fill(12, 48, w - 24, 2, {230, 200, 120});
  c.TextCentred(0, 14, w, "溪畔", 24, {255, 235, 170}, true);
  return c;
}

// The sparkle of a treasure light: eleven frames from the top, a star that
// opens and fades.
Canvas Sparkle() {
  constexpr int32_t w = 48, h = 48;
  Canvas c(w, 11 * h);
  for (int32_t f = 0; f < 11; ++f) {
    const int32_t r = 4 + 2 * (f < 6 ? f : 10 - f);
    c.Disc(w / 2, f * h + h / 2, r, Mix({255, 250, 200}, {120, 100, 40}, f, 11));
    c.Fill(w / 2 - 1, f * h + h / 2 - 2 * r, 2, 4 * r, Mix({255, 255, 230}, {140, 120, 60}, f, 11));
    c.Fill(w / 2 - 2 * r, f * h + h / 2 - 1, 4 * r, 2, Mix({255, 255, 230}, {140, 120, 60}, f, 11));
  }
  return c;
}

// Digits 0..9 from the top, in 10 x 12 cells.
Canvas Digits(Rgb colour = {250, 250, 250}) {
  Canvas c(10, 10 * 12);
  for (int32_t d = 0; d < 10; ++d) c.TextCentred(0, d * 12, 10, std::string(1, char('0' + d)), 12, colour, true);
  return c;
}

// The 26 letters from the top, in 52 x 64 cells: the big words' letters,
// a 24-pixel glyph enlarged.
Canvas Letters(char first, Rgb colour = {236, 40, 32}) {
  constexpr int32_t kCellW = 52, kCellH = 64, kGlyphW = 16, kGlyphH = 26;
  Canvas c(kCellW, 26 * kCellH);
  for (int32_t k = 0; k < 26; ++k) {
    Canvas glyph(kGlyphW, kGlyphH);
    glyph.TextCentred(0, 1, kGlyphW, std::string(1, char(first + k)), 24, colour, true);
    c.Paste(glyph.Scaled(kCellW, kCellH), 0, k * kCellH);
  }
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> SampleEffectPictures() {
  std::vector<testkit::ArchiveMember> members = {
      Member("icon_Rains", Rain()),
      Member("icon_leaves", Leaves({200, 120, 40})),
      Member("icon_leaves_2", Leaves({120, 170, 60})),
      Member("icon_Snow1", Flake(3)),
      Member("icon_Snow2", Flake(2)),
      Member("icon_Snow3", Flake(4)),
      Member("icon_Star1", Star()),
      Member("Shadow", Shadow()),
      Member("Shadow_B", PersonShadows()),
      // The medium and large ground shadows, drawn from 47 pixels left of
      // the foot point.
      Member("Monster_Shadow", WholeShadow(95, 37)),
      Member("Robot_Shadow", WholeShadow(95, 45)),
      Member("S10682", Burst()),
      Member("S10247", Halo()),
      Member("T" + std::to_string(kFirstSceneVillage), Title()),
      Member("T" + std::to_string(kSecondScenePlaceTitle), PlaceTitle()),
      Member("S10061", Sparkle()),
      Member("Num_White3_2", Digits()),
      Member("Word_Red_64L", Letters('a')),
      Member("Word_Red_64U", Letters('A')),
      // The other digit and letter styles the numbers and words are drawn
      // in: the mini-games' count-in, the persons' rising words.
      Member("Num_Black1_1", Digits({40, 40, 40})),
      Member("Num_White1_1", Digits()),
      Member("Num_YellowRed10_1", Digits({250, 170, 40})),
      Member("Num_Blue10_2", Digits({110, 170, 250})),
      Member("Num_YellowRed10_3", Digits({250, 120, 40})),
      Member("Word_Orange_56L", Letters('a', {250, 150, 40})),
      Member("Word_Orange_56U", Letters('A', {250, 150, 40})),
      Member("Word_Pink_55L", Letters('a', {250, 120, 180})),
      Member("Word_Pink_55U", Letters('A', {250, 120, 180})),
  };
  for (int32_t i = 1; i <= 5; ++i)
    members.push_back(Member("cloud" + std::to_string(i), Cloud(160 + 40 * i, 100 + 10 * i, i)));
  return members;
}

int WriteSampleEffects(const std::filesystem::path& dataDir) {
  // One general archive holds the effect pictures and the role slots' ones.
  std::vector<testkit::ArchiveMember> members = SampleEffectPictures();
  for (testkit::ArchiveMember& m : SampleGeneralPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : SampleItemPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : SampleMainScreenPictures()) members.push_back(std::move(m));
  for (testkit::ArchiveMember& m : SampleInfoWindowPictures()) members.push_back(std::move(m));
  std::vector<std::string> names;
  // The list names what the archive holds; the loose pictures load with their folder.
  for (const testkit::ArchiveMember& m : members)
    if (FitsPictureArchive(m.Name)) names.push_back(m.Name.substr(0, m.Name.size() - 4));
  const std::filesystem::path pic = dataDir / "pic";
  SavePictureArchive(dataDir, pic / "images.Bmg", members);
  const std::string list = testkit::WriteNameList(names);
  SaveText(pic / "1.bls", list);
  SaveText(pic / "2.bls", list);
  return 3;
}

}  // namespace mkdata
