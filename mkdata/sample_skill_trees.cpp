#include "sample_skill_trees.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"
#include "testkit/skill_tree_rows.h"

namespace mkdata {

namespace {

// A skill of the fire tree: where the learning window (row, column, page) and
// the tree view's tabs 2..5 (row, column, tab, all on page 1) put it.
// In the order of kFireTreeSkills.
struct FireSkill {
  const char* NameUtf8;
  uint16_t Row, Col, Page;
  uint16_t ViewRow, ViewCol, ViewTab;
  uint8_t Kind;
};

constexpr std::array<FireSkill, 19> kFireTree{{
    {"火球術", 1, 1, 1, 1, 1, 2, 2},   {"烈焰彈", 1, 3, 1, 1, 3, 2, 2},   {"爆炎球", 1, 5, 1, 1, 5, 2, 2},
    {"火焰護盾", 3, 1, 1, 3, 1, 2, 4}, {"熔岩盾", 3, 3, 1, 3, 3, 2, 4},   {"炎神盾", 3, 5, 1, 3, 5, 2, 4},
    {"灼燒", 5, 1, 1, 1, 1, 3, 1},     {"焚身", 5, 3, 1, 1, 3, 3, 1},     {"煉獄火", 5, 5, 1, 1, 5, 3, 1},
    {"火牆", 7, 1, 1, 3, 1, 3, 2},     {"火焰風暴", 7, 3, 1, 3, 3, 3, 2}, {"天火", 7, 5, 1, 3, 5, 3, 2},
    {"熱血", 9, 1, 1, 1, 1, 4, 6},     {"狂熱", 9, 3, 1, 1, 3, 4, 6},     {"炎之魂", 9, 5, 1, 1, 5, 4, 6},
    {"流星火", 11, 1, 1, 3, 1, 4, 2},  {"隕石術", 11, 3, 1, 3, 3, 4, 2},  {"末日火雨", 11, 5, 1, 3, 5, 4, 2},
    {"火之心", 1, 1, 2, 1, 1, 0, 6},
}};
static_assert(kFireTree.size() == kFireTreeSkills.size());
// Families (the learned-skill keys) and icons follow the tree's order.
constexpr uint16_t kFirstFamily = kFireTreeFirstFamily, kFirstIcon = 31, kFirstGreyIcon = 3101;
constexpr int32_t kFormW = 557, kFormH = 502, kSampleSkillTreesIcon = 28;

const Rgb kEmber{200, 70, 30}, kFlame{250, 170, 60}, kAsh{150, 140, 130}, kSoot{40, 24, 20};
const Rgb kParchment{232, 214, 176}, kInk{70, 40, 20}, kSampleSkillTreesWhite{250, 250, 250};

uint16_t FamilyOf(size_t i) { return static_cast<uint16_t>(kFirstFamily + i); }
uint16_t IconOf(size_t i) { return static_cast<uint16_t>(kFirstIcon + i); }
uint16_t GreyIconOf(size_t i) { return static_cast<uint16_t>(kFirstGreyIcon + i); }

int32_t IconX(uint16_t col) { return (col - 1) * 40 + 36; }
int32_t IconY(uint16_t row) { return (row - 1) * 34 + 73; }

// A skill icon: a flame on a disc, its looks normal, hover and pressed
// stacked (lighter, darker); grey for the skills not learned yet.
Canvas SampleSkillTreesSkillIcon(int32_t w, size_t i, bool grey, int32_t looks) {
  Canvas c(w, w * looks);
  const Rgb base = grey ? kAsh : Mix(kEmber, kFlame, static_cast<int32_t>(i % 3), 3);
  for (int32_t look = 0; look < looks; ++look) {
    const Rgb face = look == 1 ? Mix(base, kSampleSkillTreesWhite, 1, 3) : look == 2 ? Mix(base, kSoot, 1, 3) : base;
    const int32_t top = look * w;
    c.Gradient(0, top, w, w, Mix(face, kSampleSkillTreesWhite, 1, 4), Mix(face, kSoot, 1, 3));
    c.Outline(0, top, w, w, Mix(face, kSoot, 2, 3));
    c.Disc(w / 2, top + w / 2 + 2, w / 4 + static_cast<int32_t>(i % 3),
           grey ? Mix(kAsh, kSampleSkillTreesWhite, 1, 2) : kFlame);
    c.Triangle(w / 2 - 4, top + 4, 8, w / 2, Arrow::Up,
               grey ? kSampleSkillTreesWhite : Mix(kFlame, kSampleSkillTreesWhite, 1, 2));
  }
  return c;
}

struct Spot {
  int32_t X = 0, Y = 0;  // an icon's top-left corner
};

// A background of the learning window or the view: the frame, the title, a
// socket at each place a skill can stand and the links of each chain.
Canvas TreeBackground(const char* title, const std::vector<Spot>& sockets,
                      const std::vector<std::pair<Spot, Spot>>& links) {
  Canvas c(kFormW, kFormH);
  c.Gradient(0, 0, kFormW, kFormH, Mix(kSoot, kEmber, 1, 3), kSoot);
  c.Bevel(0, 0, kFormW, kFormH, Mix(kEmber, kFlame, 1, 2), Mix(kSoot, kEmber, 1, 4));
  c.Bevel(3, 3, kFormW - 6, kFormH - 6, Mix(kSoot, kEmber, 1, 2), Mix(kEmber, kFlame, 1, 2));
  c.TextCentred(0, 18, kFormW, title, 24, kFlame, true);
  c.Fill(24, 62, 480, 396, Mix(kParchment, kSoot, 1, 6));
  c.Outline(24, 62, 480, 396, kInk);
  for (const auto& [from, to] : links) {
    const int32_t y = from.Y + kSampleSkillTreesIcon / 2 - 2;
    c.Fill(from.X + kSampleSkillTreesIcon + 2, y, to.X - from.X - kSampleSkillTreesIcon - 4, 4, kEmber);
    c.Triangle(to.X - 10, y - 4, 8, 12, Arrow::Right, kEmber);
  }
  for (const Spot& s : sockets) {
    c.Fill(s.X - 2, s.Y - 2, kSampleSkillTreesIcon + 4, kSampleSkillTreesIcon + 4, Mix(kParchment, kInk, 1, 3));
    c.Bevel(s.X - 2, s.Y - 2, kSampleSkillTreesIcon + 4, kSampleSkillTreesIcon + 4, kInk, kParchment);
  }
  // The page text stands right of the arrows, over a small plate.
  c.Fill(512, 244, 34, 22, Mix(kSoot, kEmber, 1, 2));
  return c;
}

// The learning window's page, or view tab 1's: the records of that page at
// their layout places; view tabs 2..5 use their own places on page 1.
Canvas TreePage(const char* title, int32_t tab, uint16_t page) {
  std::vector<Spot> sockets;
  std::vector<std::pair<Spot, Spot>> links;
  auto spotOf = [tab](const FireSkill& f) {
    return tab <= 1 ? Spot{IconX(f.Col), IconY(f.Row)} : Spot{IconX(f.ViewCol), IconY(f.ViewRow)};
  };
  auto shows = [tab, page](const FireSkill& f) { return tab <= 1 ? f.Page == page : f.ViewTab == tab && page == 1; };
  for (size_t i = 0; i < kFireTree.size(); ++i) {
    if (!shows(kFireTree[i])) continue;
    sockets.push_back(spotOf(kFireTree[i]));
    for (size_t before = 0; before < kFireTree.size(); ++before)
      if (kFireTreeSkills[before].Id == kFireTreeSkills[i].Prereq && shows(kFireTree[before]))
        links.emplace_back(spotOf(kFireTree[before]), spotOf(kFireTree[i]));
  }
  return TreeBackground(title, sockets, links);
}

// The tabs of the view: normal, hover and chosen looks stacked.
Canvas TabPicture(const char* caption) {
  Canvas c(86, 31 * 3);
  for (int32_t look = 0; look < 3; ++look) {
    const Rgb face = look == 2 ? kFlame : look == 1 ? Mix(kEmber, kFlame, 1, 2) : kEmber;
    c.Gradient(0, look * 31, 86, 31, Mix(face, kSampleSkillTreesWhite, 1, 4), Mix(face, kSoot, 1, 2));
    c.Bevel(0, look * 31, 86, 31, Mix(face, kSampleSkillTreesWhite, 1, 2), kSoot);
    c.TextCentred(0, look * 31 + 7, 86, caption, 16, look == 2 ? kSoot : kSampleSkillTreesWhite);
  }
  return c;
}

Canvas SampleSkillTreesArrowButton(Arrow way) {
  Canvas c(21, 21 * 3);
  for (int32_t look = 0; look < 3; ++look) {
    const Rgb face = look == 1 ? kFlame : look == 2 ? Mix(kEmber, kSoot, 1, 2) : kEmber;
    c.Gradient(0, look * 21, 21, 21, Mix(face, kSampleSkillTreesWhite, 1, 3), face);
    c.Bevel(0, look * 21, 21, 21, Mix(face, kSampleSkillTreesWhite, 1, 2), kSoot);
    c.Triangle(5, look * 21 + 5, 11, 11, way, kSampleSkillTreesWhite);
  }
  return c;
}

// The ring round a skill that can be learned or raised: a bright spot runs
// round it, one place a frame.
Canvas RingStrip() {
  constexpr int32_t kFrames = 4;
  Canvas c(30, 30 * kFrames);
  for (int32_t f = 0; f < kFrames; ++f) {
    c.Outline(0, f * 30, 30, 30, kFlame);
    c.Outline(1, f * 30 + 1, 28, 28, Mix(kFlame, kSoot, 1, 2));
    const std::array<std::pair<int32_t, int32_t>, kFrames> spots{{{2, 2}, {24, 2}, {24, 24}, {2, 24}}};
    c.Fill(spots[static_cast<size_t>(f)].first, f * 30 + spots[static_cast<size_t>(f)].second, 4, 4,
           kSampleSkillTreesWhite);
  }
  return c;
}

// A frame of the glow over a maxed skill: a soft disc that swells and fades.
Canvas GlowFrame(int32_t f) {
  Canvas c(40, 40);
  const int32_t r = 8 + (f <= 5 ? f : 10 - f) * 2;
  c.Disc(20, 20, r, Mix(kFlame, kSoot, f % 3, 6));
  c.Disc(20, 20, r / 2, Mix(kFlame, kSampleSkillTreesWhite, 1, 2));
  return c;
}

Canvas StudyWindow() {
  Canvas c(256, 179);
  c.Gradient(0, 0, 256, 179, Mix(kSoot, kEmber, 1, 3), kSoot);
  c.Bevel(0, 0, 256, 179, Mix(kEmber, kFlame, 1, 2), Mix(kSoot, kEmber, 1, 4));
  c.TextCentred(0, 20, 256, "技能學習", 16, kFlame, true);
  c.Fill(14, 84, 228, 60, Mix(kParchment, kSoot, 2, 3));
  c.Outline(14, 84, 228, 60, kInk);
  return c;
}

Canvas StudyTitleStrip() {
  Canvas c(181, 19);
  c.Fill(0, 0, 181, 19, Mix(kEmber, kSoot, 1, 2));
  c.TextCentred(0, 2, 181, "夥伴技能學習", 16, kSampleSkillTreesWhite);
  return c;
}

}  // namespace

std::vector<testkit::TableRow> SkillTreeSkillRows() {
  std::vector<testkit::TableRow> rows;
  for (size_t i = 0; i < kFireTree.size(); ++i) {
    const FireSkill& f = kFireTree[i];
    testkit::TreeSkillSpec spec;
    spec.Skill = {.Id = kFireTreeSkills[i].Id,
                  .NameUtf8 = f.NameUtf8,
                  .Kind = f.Kind,
                  .Family = FamilyOf(i),
                  .Icon = IconOf(i),
                  .Cost = static_cast<uint16_t>(5 + 2 * (i % 3)),
                  .MaxLevel = kFireTreeMaxLevel};
    spec.Prereq1 = kFireTreeSkills[i].Prereq;
    spec.GreyIcon = GreyIconOf(i);
    rows.push_back(testkit::TreeSkillRow(spec));
  }
  return rows;
}

std::vector<testkit::ArchiveMember> SkillTreePictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  // The learning window's two pages; the view is made on its first page's
  // own picture and shows the tab and page pictures.
  add("Form_SKillFireS1", TreePage("火系技能", 1, 1));
  add("Form_SKillFireS2", TreePage("火系技能", 1, 2));
  add("Form_SKillFireS11", TreePage("火系技能樹", 1, 1));
  add("Form_SKillFire11", TreePage("火系技能樹", 1, 1));
  add("Form_SKillFire12", TreePage("火系技能樹", 1, 2));
  for (int32_t tab = 2; tab <= 5; ++tab)
    add("Form_SKillFire" + std::to_string(tab) + "1", TreePage("火系技能樹", tab, 1));
  static constexpr const char* kTabs[] = {"技能樹", "火球", "護盾", "烈焰", "流星"};
  for (int32_t n = 1; n <= 5; ++n) add("Icon_SkillPage" + std::to_string(n), TabPicture(kTabs[n - 1]));
  add("Btn_ArrowUp_4", SampleSkillTreesArrowButton(Arrow::Up));
  add("Btn_ArrowDn_4", SampleSkillTreesArrowButton(Arrow::Down));
  add("Btn_SKill1", RingStrip());
  for (int32_t f = 1; f <= 10; ++f) {
    char name[16];
    std::snprintf(name, sizeof name, "S10679%.2d", f);
    add(name, GlowFrame(f));
  }
  for (size_t i = 0; i < kFireTree.size(); ++i) {
    add("BtnSk" + std::to_string(kFireTreeSkills[i].Id), SampleSkillTreesSkillIcon(kSampleSkillTreesIcon, i, false, 3));
    add("con_sk" + std::to_string(GreyIconOf(i)) + "_g", SampleSkillTreesSkillIcon(kSampleSkillTreesIcon, i, true, 3));
    add("Icon_sk" + std::to_string(IconOf(i)) + "s", SampleSkillTreesSkillIcon(24, i, false, 1));
    add("Icon_sk" + std::to_string(IconOf(i)) + "s_g", SampleSkillTreesSkillIcon(kSampleSkillTreesIcon, i, true, 1));
  }
  add("SkillPointEve", StudyWindow());
  add("SkillPointEveNpc", StudyTitleStrip());
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
