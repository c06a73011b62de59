#include "sample_effect_strip.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kSampleEffectStripInk{245, 245, 235}, kDark{20, 24, 30}, kSampleEffectStripEdge{200, 205, 210},
    kSampleEffectStripEdgeDark{50, 55, 60};

// Normal, hover and pressed looks stacked, each with its label.
Canvas Looks(int32_t w, int32_t h, const char* label, Rgb hue) {
  Canvas c(w, 3 * h);
  for (int32_t k = 0; k < 3; ++k) {
    const Rgb face = k == 1 ? Mix(hue, kSampleEffectStripInk, 1, 3) : k == 2 ? Mix(hue, kDark, 1, 2) : hue;
    c.Gradient(0, k * h, w, h, face, Mix(face, kDark, 1, 2));
    c.Bevel(0, k * h, w, h, k == 2 ? kSampleEffectStripEdgeDark : kSampleEffectStripEdge,
            k == 2 ? kSampleEffectStripEdge : kSampleEffectStripEdgeDark);
    c.TextCentred(0, k * h + (h - 12) / 2, w, label, 12, kSampleEffectStripInk, true);
  }
  return c;
}

// The way-out button: the three looks of Looks with an arrow pointing back
// out of a door instead of a word, so that it reads the same wherever the
// button leaves to.
Canvas WayOutLooks(int32_t size, Rgb hue) {
  Canvas c = Looks(size, size, "", hue);
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t top = k * size;
    c.Outline(size / 2, top + 5, size / 2 - 5, size - 10, kSampleEffectStripInk);
    c.Fill(9, top + size / 2 - 2, size / 2 + 2, 4, kSampleEffectStripInk);
    c.Triangle(4, top + size / 2 - 6, 8, 12, Arrow::Left, kSampleEffectStripInk);
  }
  return c;
}

// One look: a round icon with a short label.
Canvas SampleEffectStripIcon(int32_t size, const char* label, Rgb hue) {
  Canvas c(size, size);
  c.Disc(size / 2, size / 2, size / 2 - 1, Mix(hue, kDark, 1, 3));
  c.Disc(size / 2, size / 2, size / 2 - 4, hue);
  c.TextCentred(0, (size - 12) / 2, size, label, 12, kSampleEffectStripInk, true);
  return c;
}

Canvas SampleEffectStripBar(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  return c;
}

Canvas Caption(const char* text, Rgb colour) {
  Canvas c(14, 8);
  c.Text(0, -2, text, 12, colour);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> EffectStripPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  auto add = [&](const std::string& name, Canvas canvas) { pictures.emplace_back(name, std::move(canvas)); };
  const Rgb red{170, 60, 50}, green{60, 140, 80}, blue{60, 90, 160}, gold{200, 160, 60};
  add("Btn_ExitGuest_1", WayOutLooks(28, red));
  add("Btn_GoToDup", Looks(28, 28, "進", green));
  add("Btn_VillExit", Looks(43, 34, "離開", blue));
  add("Btn_ExitLT", Looks(76, 44, "離開都市", blue));
  add("Btn_ExitRB", Looks(76, 44, "離開都市", blue));
  add("2819", SampleEffectStripIcon(49, "傭兵", {120, 100, 160}));
  add("1672", SampleEffectStripIcon(49, "Exp", gold));
  add("Btn_Battle_15", Looks(62, 48, "解鎖", {90, 90, 140}));
  add("Btn_Battle_16_1", Looks(62, 48, "全攻", {150, 60, 60}));
  add("Btn_Battle_17", Looks(62, 48, "戰術", {60, 110, 120}));
  add("Btn_Battle_18", Looks(62, 48, "撤退", {110, 80, 60}));
  add("Icon_Complete1", Looks(88, 25, "快速完成", gold));
  // The main bar's city button during a castle war.
  add("Btn_CastleFight", Looks(42, 40, "城戰", red));
  // The small partner panel.
  add("Word_Hp_1", Caption("HP", {240, 110, 90}));
  add("Word_Sp_1", Caption("SP", {110, 160, 250}));
  // The fills inside the battle bar's 40 x 4 gauge frames.
  add("Pet_Bmp_Hp", SampleEffectStripBar(38, 2, {255, 200, 190}));
  add("Pet_Bmp_Sp", SampleEffectStripBar(38, 2, {200, 225, 255}));
  std::vector<testkit::ArchiveMember> members;
  for (auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
