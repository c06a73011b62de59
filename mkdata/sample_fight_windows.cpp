#include "sample_fight_windows.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kFrame{70, 60, 110}, kFrameLight{150, 140, 200}, kSampleFightWindowsFrameDark{30, 24, 50};
const Rgb kGold{250, 220, 120}, kWhite{250, 250, 250}, kSampleFightWindowsInk{20, 20, 30};

// A flat bar with a lighter top half.
Canvas SampleFightWindowsBar(int32_t w, int32_t h, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  c.Fill(0, 0, w, h / 2, Mix(colour, kWhite, 1, 3));
  return c;
}

// The partner panel's head frame: a portrait box on the left, open on the
// right where the gauges are drawn.
Canvas NpcHead() {
  Canvas c(75, 35);
  c.Fill(0, 0, 32, 35, kFrame);
  c.Clear(3, 3, 26, 26);
  c.Bevel(0, 0, 32, 35, kFrameLight, kSampleFightWindowsFrameDark);
  return c;
}

// Digits 0..9 of 4 x 6 drawn as small blocks, one under the other.
Canvas LevelDigits(Rgb ink) {
  static constexpr const char* kGlyphs[10][6] = {
      {"###", "#.#", "#.#", "#.#", "###", "..."}, {".#.", "##.", ".#.", ".#.", "###", "..."},
      {"###", "..#", "###", "#..", "###", "..."}, {"###", "..#", "###", "..#", "###", "..."},
      {"#.#", "#.#", "###", "..#", "..#", "..."}, {"###", "#..", "###", "..#", "###", "..."},
      {"###", "#..", "###", "#.#", "###", "..."}, {"###", "..#", "..#", "..#", "..#", "..."},
      {"###", "#.#", "###", "#.#", "###", "..."}, {"###", "#.#", "###", "..#", "###", "..."}};
  Canvas c(4, 60);
  for (int32_t d = 0; d < 10; ++d)
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 3; ++x)
        if (kGlyphs[d][y][x] == '#') c.Put(x, 6 * d + y, ink);
  return c;
}

Canvas Percent(Rgb ink) {
  Canvas c(4, 6);
  for (const auto& [x, y] : {std::pair{0, 0}, {3, 0}, {2, 1}, {1, 3}, {0, 4}, {3, 4}, {1, 2}, {2, 3}}) c.Put(x, y, ink);
  return c;
}

Canvas Word(int32_t w, int32_t h, const char* text, int32_t size, Rgb back, Rgb ink) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, back);
  c.Bevel(0, 0, w, h, Mix(back, kWhite, 1, 2), Mix(back, kSampleFightWindowsInk, 1, 2));
  c.TextCentred(0, (h - size) / 2, w, text, size, ink);
  return c;
}

// A result line's ribbon: its icon covers the left end, the text stands right.
Canvas Ribbon(int32_t w, int32_t h, const char* text) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, kFrame);
  c.Bevel(0, 0, w, h, kFrameLight, kSampleFightWindowsFrameDark);
  c.TextCentred(32, (h - 16) / 2, w - 32, text, 16, kWhite);
  return c;
}

// A result line's count box: the count is written 31 pixels in, so the unit
// stands at the right end, after it.
Canvas CountBox(const char* unit) {
  Canvas c(100, 30);
  c.Fill(0, 0, 100, 30, kFrame);
  c.Bevel(0, 0, 100, 30, Mix(kFrame, kWhite, 1, 2), Mix(kFrame, kSampleFightWindowsInk, 1, 2));
  c.TextCentred(72, 7, 24, unit, 16, kWhite);
  return c;
}

// A scroll the condition texts stand on.
Canvas ConditionScroll(const char* title, Rgb back) {
  Canvas c(400, 120);
  c.Gradient(0, 0, 400, 120, Mix(back, kSampleFightWindowsInk, 1, 3), back);
  c.Bevel(0, 0, 400, 120, Mix(back, kWhite, 1, 2), kSampleFightWindowsFrameDark);
  c.Text(12, 8, title, 24, kGold, true);
  return c;
}

Canvas Victory() {
  Canvas c(300, 100);
  c.Gradient(0, 0, 300, 100, Rgb{120, 80, 20}, Rgb{220, 170, 60});
  c.Bevel(0, 0, 300, 100, Rgb{255, 230, 140}, Rgb{90, 50, 10});
  c.TextCentred(0, 38, 300, "戰鬥勝利", 24, kWhite, true);
  return c;
}

// A flat button of the retreat menu and the skill window.
Canvas SampleFightWindowsButton(int32_t w, int32_t h, const char* text, Rgb back) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, back);
  c.Bevel(0, 0, w, h, Mix(back, kWhite, 1, 2), Mix(back, kSampleFightWindowsInk, 1, 2));
  c.TextCentred(0, (h - 12) / 2, w, text, 12, kWhite);
  return c;
}

// The skill window: a framed panel with the recent list's and the skill
// list's wells.
Canvas SkillWindow() {
  Canvas c(238, 441);
  c.Gradient(0, 0, 238, 441, Rgb{50, 44, 80}, Rgb{26, 22, 44});
  c.Bevel(0, 0, 238, 441, kFrameLight, kSampleFightWindowsFrameDark);
  c.Text(14, 20, "技能", 16, kGold, true);
  c.Fill(16, 65, 210, 119, Rgb{20, 18, 34});
  c.Fill(16, 208, 212, 204, Rgb{20, 18, 34});
  return c;
}

// The usable and the grey icon of the sample skills.
Canvas SkillIcon(bool grey) {
  Canvas c(26, 26);
  const Rgb back = grey ? Rgb{80, 80, 80} : Rgb{60, 40, 90};
  const Rgb ink = grey ? Rgb{150, 150, 150} : Rgb{250, 230, 120};
  c.Fill(1, 1, 24, 24, back);
  c.Bevel(1, 1, 24, 24, Mix(back, kWhite, 1, 2), Mix(back, kSampleFightWindowsInk, 1, 2));
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t i = 0; i < 14; ++i) c.Put(6 + k * 5 + i / 3, 5 + i, ink);
  return c;
}

Canvas ForbidMark() {
  Canvas c(12, 12);
  c.Disc(6, 6, 5, Rgb{220, 40, 40});
  c.Fill(2, 5, 9, 2, kWhite);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> FightWindowPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  // The partner control panel.
  add("Icon_BattleNpcHead", NpcHead());
  add("Icon_HP2", SampleFightWindowsBar(40, 5, {230, 60, 50}));
  add("Icon_SP2", SampleFightWindowsBar(40, 5, {70, 130, 240}));
  add("Icon_Pow2", SampleFightWindowsBar(40, 5, {240, 170, 40}));
  add("Icon_Pow3", SampleFightWindowsBar(40, 5, {250, 240, 120}));
  add("icon_rail2", SampleFightWindowsBar(40, 5, {50, 44, 60}));
  add("btn_auto_s", ButtonRows(Word(42, 16, "AUTO", 12, {60, 110, 90}, kWhite)));
  add("Word_Lv_1", Word(14, 6, "", 12, {200, 180, 80}, kSampleFightWindowsInk));
  add("Pet_Num_Lv_White_1", LevelDigits(kWhite));
  add("Pet_Num_Lv_Black_1", LevelDigits({10, 10, 10}));
  add("Pet_Frame_Exp", SampleFightWindowsBar(72, 4, {50, 44, 60}));
  add("Pet_Bmp_Exp", SampleFightWindowsBar(70, 2, {120, 230, 90}));
  add("Pet_Percent_Exp", Percent(kWhite));
  add("Pet_Percent_Exp_2", Percent({10, 10, 10}));
  // The win/lose conditions and the result.
  add("Form_WinCdn", ConditionScroll("勝利條件", {40, 90, 60}));
  add("Form_LoseCdn", ConditionScroll("失敗條件", {110, 40, 40}));
  add("BattleVictory", Victory());
  add("EndBattleLabel_1", Ribbon(120, 30, "擊倒敵人"));
  add("EndBattleLabel_2", Ribbon(120, 18, "獲得物品"));
  add("EndBattleLabel_3", CountBox("名"));
  add("EndBattleLabel_4", CountBox("件"));
  add("EndBattleIcon_1", Word(24, 24, "", 12, {200, 60, 60}, kWhite));
  add("EndBattleIcon_2", Word(24, 24, "", 12, {60, 160, 200}, kWhite));
  // The army retreat buttons.
  add("btn_RetreatOne", ButtonRows(SampleFightWindowsButton(67, 25, "個別撤退", {90, 60, 40})));
  add("btn_Retreatarmy", ButtonRows(SampleFightWindowsButton(67, 25, "軍種撤退", {90, 60, 40})));
  add("btn_Retreat", ButtonRows(SampleFightWindowsButton(67, 25, "全體撤退", {90, 60, 40})));
  add("Btn_Tactic", ButtonRows(SampleFightWindowsButton(67, 25, "戰術", {40, 70, 90})));
  add("Btn_Cancel_6", ButtonRows(SampleFightWindowsButton(67, 25, "取消", {70, 70, 70})));
  // The fight skill-choice window; the sample skills use icons 0 and 1.
  add("Form_BattleSkill_1", SkillWindow());
  add("Btn_ArrowUp_BS", SampleFightWindowsButton(75, 25, "上一頁", {60, 80, 110}));
  add("Btn_ArrowDn_BS", SampleFightWindowsButton(75, 25, "下一頁", {60, 80, 110}));
  add("Btn_SkillIcon_7", ButtonRows(SampleFightWindowsButton(42, 22, "全部", {70, 60, 110})));
  add("Btn_SkillIcon_1", ButtonRows(SampleFightWindowsButton(42, 22, "攻擊", {70, 60, 110})));
  add("Btn_SkillIcon_2", ButtonRows(SampleFightWindowsButton(42, 22, "法術", {70, 60, 110})));
  add("Btn_SkillIcon_3", ButtonRows(SampleFightWindowsButton(42, 22, "其他", {70, 60, 110})));
  add("Icon_Forbid_2", ForbidMark());
  add("Icon_sk0s", SkillIcon(false));
  for (int32_t n : {0, 1}) add("Icon_sk" + std::to_string(n) + "s_g", SkillIcon(true));
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
