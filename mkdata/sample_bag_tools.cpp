/*
 * Draws the window skins, buttons and marks of several item tools and builds the table rows of the
 * items that go with them. The two public functions are independent: BagToolPictures returns
 * encoded bitmaps by name, and BagToolItemRows returns rows under the ids that the header
 * declares. Most windows start from Panel, which paints background, edge and title, and then have
 * wells sunk into it. Later drawing covers earlier drawing, so the order of calls inside a painter
 * matters.
 */
#include "sample_bag_tools.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/types.h"
#include "sample_canvas.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleBagToolsInk{250, 235, 200};

// Encodes the canvas at once and appends the extension, so callers pass the bare picture name.
testkit::ArchiveMember Member(const std::string& name, const Canvas& picture) {
  return {name + ".bmp", testkit::WriteBmp(picture.Bmp())};
}

// Common base of the windows. It paints the whole area, so it has to run before any well or slot
// is drawn.
Canvas Panel(int32_t w, int32_t h, std::string_view title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, {56, 72, 60}, {30, 44, 36});
  c.Bevel(0, 0, w, h, {170, 210, 180}, {14, 24, 18});
  c.TextCentred(0, 6, w, title, 16, kSampleBagToolsInk, true);
  return c;
}

// The pack's skin of Rows rows: the cells from (25, 52), 34 px apart, and
// room for the close button below them.
Canvas PackWindow(int32_t rows, int32_t w, int32_t h) {
  Canvas c = Panel(w, h, "背包");
  for (int32_t n = 0; n < 5 * rows; ++n) {
    // Cells count left to right, then down. With n = 7 the column is 2 and the row 1, giving x =
    // 25 + 68 = 93 and y = 52 + 34 = 86.
    const int32_t x = 25 + 34 * (n % 5), y = 52 + 34 * (n / 5);
    c.Fill(x, y, 32, 32, {22, 32, 26});
    c.Bevel(x, y, 32, 32, {10, 16, 12}, {110, 140, 120});
  }
  return c;
}

// Laid over the cells while the pack only gives items out.
Canvas RestrainCover() {
  // 168 px is the extent of five cells, 4 * 34 + 32, so the cover fits the full grid of five rows
  // from its first cell to its last.
  Canvas c(168, 168);
  c.Fill(0, 0, 168, 168, {70, 40, 40});
  c.TextCentred(0, 76, 168, "僅能取出", 16, kSampleBagToolsInk, true);
  return c;
}

// The partner stands in the middle; three slots below it, the buttons at
// the bottom.
Canvas ForageWindow() {
  Canvas c = Panel(188, 213, "尋物");
  // Counting from 1 makes 39 * n the left edge itself: 39, 78 and 117.
  for (int32_t n = 1; n <= 3; ++n) {
    c.Fill(39 * n, 124, 30, 30, {22, 32, 26});
    c.Bevel(39 * n, 124, 30, 30, {10, 16, 12}, {110, 140, 120});
  }
  return c;
}

// A single look of 39 x 20. The caller hands it to ButtonRows, unlike SampleBagToolsButton, which
// stacks its three looks itself.
Canvas SmallButton(std::string_view label, Rgb face) {
  Canvas c(39, 20);
  c.Gradient(0, 0, 39, 20, face, {20, 20, 30});
  c.Bevel(0, 0, 39, 20, {230, 230, 240}, {10, 10, 20});
  c.TextCentred(0, 3, 39, label, 12, kSampleBagToolsInk, false);
  return c;
}

// Three looks stacked: normal, hover, pressed.
Canvas SampleBagToolsButton(int32_t w, int32_t h, std::string_view label, Rgb face) {
  Canvas c(w, 3 * h);
  for (int32_t look = 0; look < 3; ++look) {
    const Rgb back = look == 1 ? Mix(face, {250, 250, 250}, 1, 3) : look == 2 ? Mix(face, {10, 10, 20}, 1, 3) : face;
    c.Gradient(0, look * h, w, h, back, Mix(back, {10, 10, 20}, 1, 2));
    c.Bevel(0, look * h, w, h, {230, 230, 240}, {10, 10, 20});
    c.TextCentred(0, look * h + (h - 12) / 2, w, label, 12, kSampleBagToolsInk, false);
  }
  return c;
}

void Well(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, {22, 32, 26});
  c.Bevel(x, y, w, h, {10, 16, 12}, {110, 140, 120});
}

// A small tool window with its one item slot.
Canvas ToolWindow(int32_t w, int32_t h, std::string_view title, int32_t slotX, int32_t slotY) {
  Canvas c = Panel(w, h, title);
  // The slot position is the corner of the item, not of the well. The well starts 2 px up and left
  // of it and is 36 px wide, which leaves 32 px for the item and a 2 px margin on either side.
  Well(c, slotX - 2, slotY - 2, 36, 36);
  return c;
}

// The enhancement and potential windows: the list of rows at the top, the
// circle the level marks stand on, the attribute lines, the pill wells and
// the hint strip.
Canvas PillWindow(int32_t w, std::string_view title, int32_t listW, int32_t cx, int32_t pillsY,
                  std::initializer_list<int32_t> pillXs, bool slot, TRect lines) {
  Canvas c = Panel(w, 512, title);
  Well(c, 18, 65, listW + 4, 168);
  Well(c, lines.Left, lines.Top, lines.Right - lines.Left, lines.Bottom - lines.Top);
  // The level marks stand on a circle of radius 62 around (cx, 343).
  for (int32_t r = 64; r >= 60; --r) c.Disc(cx, 343, r, r == 60 ? Rgb{30, 44, 36} : Rgb{120, 96, 40});
  // This well lies inside the ring in the window that asks for it (centre 234, 343), so it has to
  // be drawn after the discs or they would paint over it.
  if (slot) Well(c, 219, 327, 34, 34);
  for (int32_t x : pillXs) Well(c, x - 2, pillsY - 2, 34, 34);
  // The strip keeps 54 px free on both sides whatever the width: 256 px wide in a window of 364,
  // 160 px in one of 268.
  Well(c, 54, 426, w - 108, 40);
  return c;
}

// Four frames stacked, each a flame of w x h narrowing to its tip; the tip
// flickers between frames.
Canvas Flames(int32_t w, int32_t h) {
  Canvas c(w, 4 * h);
  for (int32_t f = 0; f < 4; ++f) {
    // Odd frames start h / 6 rows lower: for h = 26 the tip is at row 0, 4, 0, 4. The rows above a
    // lowered tip stay unpainted.
    const int32_t tip = (f % 2) * (h / 6);
    for (int32_t r = tip; r < h; ++r) {
      // Half the width grows in step with the distance from the tip. For w = 16, h = 26 and tip 0
      // the first row gives 8 * 1 / 26 = 0, which max lifts to 1 so that the tip is still 2 px
      // wide, and the last gives 8 * 26 / 26 = 8, the full width. Multiplying before dividing
      // keeps the integer division from dropping the slope.
      const int32_t half = std::max(1, (w / 2) * (r - tip + 1) / (h - tip));
      c.Fill(w / 2 - half, f * h + r, 2 * half, 1, Mix({230, 60, 20}, {250, 240, 120}, r - tip, h - tip));
    }
  }
  return c;
}

Canvas LevelMark() {
  Canvas c(20, 20);
  c.Disc(10, 10, 9, {120, 90, 30});
  c.Disc(10, 10, 6, {250, 210, 90});
  return c;
}

// Two nested one-pixel outlines, bright outside and dark inside. The interior is never painted.
Canvas ImageFrame() {
  Canvas c(40, 34);
  c.Outline(0, 0, 40, 34, {230, 200, 120});
  c.Outline(1, 1, 38, 32, {120, 96, 40});
  return c;
}

}  // namespace

// Fields not named in a row keep the defaults of ItemRow. The repair tools set both a type and a
// number of uses, the pliers set uses without a type, and the crystal is told apart by class and
// level. Several items share one demo picture, so the picture does not identify an item.
std::vector<testkit::TableRow> BagToolItemRows() {
  using testkit::ItemRow;
  constexpr uint8_t kToolType = 130, kCrystalClass = 52;
  return {
      ItemRow({.Id = kDemoBoneId, .NameUtf8 = "狗骨頭", .Picture = kDemoHerbPicture}),
      ItemRow({.Id = kDemoEnhancePillId, .NameUtf8 = "強化丸", .Picture = kDemoPotionPicture}),
      ItemRow({.Id = kSecondEnhancePillId, .NameUtf8 = "中級強化丸", .Picture = kDemoPotionPicture}),
      ItemRow({.Id = kThirdEnhancePillId, .NameUtf8 = "高級強化丸", .Picture = kDemoPotionPicture}),
      ItemRow({.Id = kPotentialPillId, .NameUtf8 = "潛能丹", .Picture = kDemoHerbPicture}),
      ItemRow({.Id = kSecondPotentialPillId, .NameUtf8 = "高級潛能丹", .Picture = kDemoHerbPicture}),
      ItemRow(
          {.Id = kRepairToolId, .NameUtf8 = "修理工具", .Picture = kDemoSwordPicture, .Type = kToolType, .Uses = 5}),
      ItemRow({.Id = kGunRepairToolId,
               .NameUtf8 = "槍械修理工具",
               .Picture = kDemoSwordPicture,
               .Type = kToolType,
               .Uses = 5}),
      ItemRow({.Id = kPliersId, .NameUtf8 = "拆卸鉗", .Picture = kDemoSwordPicture, .Uses = 5}),
      ItemRow({.Id = kLowPliersId, .NameUtf8 = "初級拆卸鉗", .Picture = kDemoSwordPicture, .Uses = 5}),
      ItemRow({.Id = kHighCrystalId,
               .NameUtf8 = "高等魔晶石",
               .Picture = kDemoHerbPicture,
               .Class = kCrystalClass,
               .Level = kHighCrystalLevel})};
}

std::vector<testkit::ArchiveMember> BagToolPictures() {
  std::vector<testkit::ArchiveMember> members;
  // Window heights for one to five rows, read with rows - 1; the loop bound and this table must
  // change together. Each height leaves at least 40 px below the last cell: with five rows the
  // cells end at 52 + 4 * 34 + 32 = 220 of 260.
  static constexpr int32_t kHeights[] = {132, 159, 192, 226, 260};
  for (int32_t rows = 1; rows <= 5; ++rows)
    members.push_back(Member("Form_pack" + std::to_string(rows), PackWindow(rows, 213, kHeights[rows - 1])));
  members.push_back(Member("Panel_RestrainBank_1", RestrainCover()));
  members.push_back(Member("Form_pickup", ForageWindow()));
  // Rows of 25: the city's structure bar shows it 25 high.
  members.push_back(Member("Btn_Cancel_3", ButtonRows(SmallButton("取消", {120, 60, 60}), 25)));
  members.push_back(
      Member("Form_EncEquip", PillWindow(364, "裝備強化", 124, 234, 372, {28, 70, 110}, true, {88, 256, 168, 362})));
  members.push_back(
      Member("Form_Potential_1", PillWindow(268, "潛能激發", 233, 174, 360, {20, 60}, false, {46, 280, 110, 356})));
  members.push_back(Member("PotentialFire1", Flames(16, 26)));
  members.push_back(Member("PotentialFire2", Flames(8, 14)));
  members.push_back(Member("Icon_PotentialMark_1", LevelMark()));
  members.push_back(Member("Icon_ImageFrame", ImageFrame()));
  members.push_back(Member("Form_Repair", ToolWindow(176, 171, "修理", 75, 72)));
  members.push_back(Member("Form_Repair_Gun", ToolWindow(176, 171, "槍械修理", 75, 72)));
  members.push_back(Member("Form_dismantle", ToolWindow(175, 183, "拆卸", 70, 71)));
  members.push_back(Member("Form_Alchemist", ToolWindow(221, 372, "材料查詢", 20, 46)));
  members.push_back(Member("Btn_Query", SampleBagToolsButton(56, 20, "查詢", {60, 100, 130})));
  return members;
}

}  // namespace mkdata
