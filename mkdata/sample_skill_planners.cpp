/*
 * Paints the skill planner windows, buttons and icons in memory and returns them as named BMP
 * archive members. SkillPlannerPictures drives everything: it calls one painter per picture,
 * collects the canvases under their names, then encodes them in a second pass. The painters share
 * one palette, the five-entry page table and the node size. The tree pages also read the node
 * tables of fight, so their sockets and branches follow the positions stored there.
 */
#include "sample_skill_planners.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "fight/skill_trees/skill_tree_nodes.h"
#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kFaceTop{52, 44, 86}, kFaceBottom{22, 18, 40}, kSampleSkillPlannersEdge{190, 170, 110},
    kSampleSkillPlannersEdgeDark{70, 56, 30};
// The well and ink colours also serve as the dark and light partners in most Mix calls below, so
// changing one shifts shades all over the pictures.
const Rgb kSampleSkillPlannersWell{14, 12, 26}, kSampleSkillPlannersInk{250, 244, 220},
    kSampleSkillPlannersGold{250, 220, 120}, kGrey{120, 120, 130};

// The four trees' hues and names, and the fifth page's.
struct Page {
  const char* Title;
  const char* Tab;
  Rgb Hue;
};
// The order is the tab number: TreePage uses one index for this table and for SkillTreeNodeTable,
// so moving an entry would give a tree another element's title and hue.
const Page kPages[5] = {{"地系特技", "地", {170, 120, 60}},
                        {"水系特技", "水", {70, 130, 230}},
                        {"火系特技", "火", {230, 80, 50}},
                        {"風系特技", "風", {80, 200, 120}},
                        {"特殊技能", "特", {200, 170, 230}}};

// Side of a node's square cell. Sockets, node frames and skill icons all use it and must keep the
// same size to line up.
constexpr int32_t kNode = 32;

// The bevel takes the edge colours in the reverse of the window's outer bevel, which makes the
// area look sunken. It goes on after the fill, which covers the same rectangle.
void SampleSkillPlannersWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleSkillPlannersWell);
  c.Bevel(x, y, w, h, kSampleSkillPlannersEdgeDark, kSampleSkillPlannersEdge);
}

Canvas SampleSkillPlannersWindow(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kFaceTop, kFaceBottom);
  c.Bevel(0, 0, w, h, kSampleSkillPlannersEdge, kSampleSkillPlannersEdgeDark);
  c.Bevel(3, 3, w - 6, h - 6, kSampleSkillPlannersEdgeDark, kSampleSkillPlannersEdge);
  c.TextCentred(0, 8, w, title, 16, kSampleSkillPlannersGold, true);
  return c;
}

// A thick straight branch between two points.
void Branch(Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb colour) {
  // One step per pixel of the longer axis leaves no gaps. From (0, 0) to (10, 4) there are 10
  // steps, and step 5 lands on (5, 2).
  const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int32_t i = 0; i <= steps; ++i) {
    // Multiplying before dividing keeps the integer slope. When both points coincide, steps is 0
    // and the test avoids dividing by it, leaving a single 3 x 3 block.
    const int32_t x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
    const int32_t y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
    c.Fill(x - 1, y - 1, 3, 3, colour);
  }
}

// The window's own frame around the points and the description.
void PointsAndInfo(Canvas& c, int32_t pointsX, int32_t pointsY, int32_t infoX, int32_t infoY, int32_t infoW,
                   int32_t infoH) {
  // The two positions are where the contents start, and the wells begin a few pixels up and left
  // of them. infoW and infoH are the well's full size: on a tree page, 340 - 6 = 334 puts its top
  // right where the tree's well ends (72 + 262).
  c.Text(pointsX - 52, pointsY + 1, "點數", 12, kSampleSkillPlannersInk);
  SampleSkillPlannersWell(c, pointsX - 4, pointsY - 3, 44, 18);
  SampleSkillPlannersWell(c, infoX - 6, infoY - 6, infoW, infoH);
}

// A tree page: the branches of its node table and a socket under each node.
Canvas TreePage(int32_t tab) {
  const Page& page = kPages[tab];
  Canvas c = SampleSkillPlannersWindow(620, 460, "技能樹規劃");
  c.Text(100, 40, page.Title, 16, page.Hue, true);
  SampleSkillPlannersWell(c, 30, 140, 44, 232);
  SampleSkillPlannersWell(c, 86, 72, 506, 262);
  // Must follow the tree's well, which would otherwise paint over part of the points field.
  PointsAndInfo(c, 78, 87, 182, 340, 277, 68);
  const std::span<const fight::TTreeNodeSpec> nodes = fight::SkillTreeNodeTable(tab);
  const Rgb branch = Mix(page.Hue, kSampleSkillPlannersWell, 1, 3);
  // All branches are drawn before the first socket, so the discs cover the branch ends that meet
  // at the node centres.
  for (const fight::TTreeNodeSpec& n : nodes) {
    for (const int8_t p : {n.Prereq, n.Prereq2}) {
      // A negative prerequisite means there is none. Other values index this same node table
      // without a range check.
      if (p < 0) continue;
      const fight::TTreeNodeSpec& from = nodes[static_cast<size_t>(p)];
      Branch(c, from.X + kNode / 2, from.Y + kNode / 2, n.X + kNode / 2, n.Y + kNode / 2, branch);
    }
  }
  for (const fight::TTreeNodeSpec& n : nodes) {
    // Only the fifth page treats skill 0 as an empty place and gives it a plain outline; on the
    // other pages such a node still gets a socket.
    if (n.Skill == 0 && tab == 4) {
      c.Outline(n.X + 2, n.Y + 2, kNode - 4, kNode - 4, Mix(kGrey, kSampleSkillPlannersWell, 1, 2));
      continue;
    }
    c.Disc(n.X + kNode / 2, n.Y + kNode / 2, 13, Mix(page.Hue, kSampleSkillPlannersWell, 1, 2));
    c.Disc(n.X + kNode / 2, n.Y + kNode / 2, 9, page.Hue);
    c.Disc(n.X + kNode / 2 - 3, n.Y + kNode / 2 - 3, 3, Mix(page.Hue, kSampleSkillPlannersInk, 2, 3));
  }
  return c;
}

// Normal, hover and pressed looks stacked.
Canvas LookStrip(int32_t w, int32_t h, const char* label, Rgb hue) {
  Canvas c(w, 3 * h);
  for (int32_t k = 0; k < 3; ++k) {
    const Rgb face = k == 1   ? Mix(hue, kSampleSkillPlannersInk, 1, 3)
                     : k == 2 ? Mix(hue, kSampleSkillPlannersWell, 1, 2)
                              : hue;
    c.Gradient(0, k * h, w, h, face, Mix(face, kSampleSkillPlannersWell, 1, 2));
    if (k == 2)
      c.Bevel(0, k * h, w, h, kSampleSkillPlannersEdgeDark, kSampleSkillPlannersEdge);
    else
      c.Bevel(0, k * h, w, h, kSampleSkillPlannersEdge, kSampleSkillPlannersEdgeDark);
    // The pressed label moves one pixel right and down. With h = 25 the labels start at rows 4, 29
    // and 55.
    c.TextCentred(k == 2 ? 1 : 0, k * h + (h - 16) / 2 + (k == 2 ? 1 : 0), w, label, 16, kSampleSkillPlannersInk, true);
  }
  return c;
}

// An element's three looks of 28 x 28: idle, hovered, held. The held look
// is the element's badge as well: the windows that show a person's element
// cut it from the strip, so it carries the element's colour and word.
Canvas ElementStrip(Rgb hue, const char* word) {
  constexpr int32_t kSide = 28;
  Canvas c(kSide, 3 * kSide);
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t middle = k * kSide + kSide / 2;
    const Rgb face = k == 0   ? Mix(hue, kSampleSkillPlannersWell, 1, 3)
                     : k == 1 ? Mix(hue, kSampleSkillPlannersInk, 1, 4)
                              : hue;
    // Drawn before the face: radius 13 under radius 11 leaves a gold rim on the held look.
    if (k == 2) c.Disc(kSide / 2, middle, 13, kSampleSkillPlannersGold);
    c.Disc(kSide / 2, middle, 11, face);
    c.TextCentred(0, middle - 8, kSide, word, 16, kSampleSkillPlannersInk, true);
  }
  return c;
}

// A node's frame: a ring over the tree's socket; the hover ring is bright;
// the selected look hatches the socket; the empty look covers it.
Canvas NodeFrames() {
  Canvas c(kNode, 4 * kNode);
  const Rgb rings[4] = {kSampleSkillPlannersGold, Rgb{255, 250, 200}, kGrey, Rgb{70, 70, 76}};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t top = k * kNode;
    c.Outline(0, top, kNode, kNode, rings[k]);
    c.Outline(1, top + 1, kNode - 2, kNode - 2, Mix(rings[k], kSampleSkillPlannersWell, 1, 2));
    if (k == 2)
      for (int32_t d = 4; d < 2 * kNode; d += 5)
        for (int32_t x = 2; x < kNode - 2; ++x)
          if (const int32_t y = d - x; y >= 2 && y < kNode - 2) c.Put(x, top + y, Rgb{40, 40, 48});
    if (k == 3) {
      c.Fill(2, top + 2, kNode - 4, kNode - 4, Rgb{34, 34, 40});
      for (int32_t i = 6; i < kNode - 6; ++i) {
        c.Put(i, top + i, kGrey);
        c.Put(kNode - 1 - i, top + i, kGrey);
      }
    }
  }
  return c;
}

// Five frames of 30 x 11: an arrow rising through its cell.
Canvas LevelUpArrow() {
  Canvas c(30, 55);
  for (int32_t f = 0; f < 5; ++f) {
    // Halving in integers gives offsets 2, 1, 1, 0, 0, so the arrow climbs two pixels over the
    // five frames.
    const int32_t lift = 4 - f;
    c.Triangle(9, 11 * f + lift / 2, 12, 6, Arrow::Up, Rgb{120, 240, 120});
    c.Fill(13, 11 * f + 6 + lift / 2, 4, 4, Rgb{80, 200, 90});
  }
  return c;
}

// The corner plate drawn over the window's top-left corner.
Canvas InfoPlate() {
  Canvas c(110, 30);
  c.Gradient(6, 6, 98, 20, kSampleSkillPlannersGold, Mix(kSampleSkillPlannersGold, kSampleSkillPlannersEdgeDark, 1, 2));
  c.Bevel(6, 6, 98, 20, kSampleSkillPlannersInk, kSampleSkillPlannersEdgeDark);
  c.TextCentred(6, 8, 98, "技能說明", 16, kSampleSkillPlannersWell);
  return c;
}

Canvas SkillIcon(Rgb hue, const char* mark) {
  Canvas c(kNode, kNode);
  // Same centre and outer radius as a socket in TreePage, so an icon placed on a node covers its
  // socket.
  c.Disc(kNode / 2, kNode / 2, 13, Mix(hue, kSampleSkillPlannersWell, 1, 3));
  c.Disc(kNode / 2, kNode / 2, 11, hue);
  c.TextCentred(0, (kNode - 16) / 2, kNode, mark, 16, kSampleSkillPlannersInk, true);
  return c;
}

Canvas PartnerPlanner() {
  Canvas c = SampleSkillPlannersWindow(380, 272, "夥伴技能規劃");
  PointsAndInfo(c, 78, 78, 60, 148, 277, 66);
  SampleSkillPlannersWell(c, 118, 84, 150, 48);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> SkillPlannerPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  for (int32_t t = 0; t < 5; ++t) {
    // Picture names count from 1 while tabs count from 0: tab 0 yields Form_SkillTree1 and
    // btn_Element1.
    add("Form_SkillTree" + std::to_string(t + 1), TreePage(t));
    add("btn_Element" + std::to_string(t + 1), ElementStrip(kPages[t].Hue, kPages[t].Tab));
  }
  add("form_npcSkillTree", PartnerPlanner());
  add("btn_blank1", NodeFrames());
  add("btn_cancel", LookStrip(70, 25, "取消", Rgb{110, 70, 60}));
  add("btn_Readme", LookStrip(70, 25, "說明", Rgb{60, 90, 110}));
  add("icon_levelUp", LevelUpArrow());
  add("icon_SKILLINFO", InfoPlate());
  add("icon_sk14026", SkillIcon(kGrey, "?"));
  add("icon_sk11003", SkillIcon(kPages[1].Hue, "水"));
  add("icon_sk11002", SkillIcon(Mix(kPages[1].Hue, kSampleSkillPlannersInk, 1, 3), "水"));
  std::vector<testkit::ArchiveMember> members;
  // The extension is added here, so the names given to add carry none. Members keep the order in
  // which they were added.
  for (auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
