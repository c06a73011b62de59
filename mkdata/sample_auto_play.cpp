/*
 * Draws the pictures of one tool window and returns them in memory as named bitmaps for an
 * archive. Static helpers paint one canvas apiece from a shared palette, and AutoPlayPictures
 * pairs the canvases with their names before encoding them to BMP in the order they were added.
 * The window face carries labels and item cells but no boxes, bars or buttons, so its coordinates
 * have to agree with whatever is laid over it.
 */
#include "sample_auto_play.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kSampleAutoPlayFaceTop{34, 60, 70}, kSampleAutoPlayFaceBottom{14, 26, 34}, kSampleAutoPlayEdge{170, 200, 190},
    kSampleAutoPlayEdgeDark{40, 60, 60};
const Rgb kSampleAutoPlayWell{8, 16, 20}, kSampleAutoPlayInk{240, 245, 235}, kSampleAutoPlayGold{250, 215, 110},
    kSampleAutoPlayDim{160, 185, 180};

// The labels sit right of the boxes (x 27) and left of the bars and editors.
Canvas RemoteFace() {
  Canvas c(263, 489);
  c.Gradient(0, 0, 263, 489, kSampleAutoPlayFaceTop, kSampleAutoPlayFaceBottom);
  c.Bevel(0, 0, 263, 489, kSampleAutoPlayEdge, kSampleAutoPlayEdgeDark);
  // The second bevel lies 3 px inside the first (263 - 2 * 3 = 257, 489 - 2 * 3 = 483) with its
  // colours swapped, which gives the frame a ridge.
  c.Bevel(3, 3, 257, 483, kSampleAutoPlayEdgeDark, kSampleAutoPlayEdge);
  c.TextCentred(0, 8, 263, "自動遙控器", 16, kSampleAutoPlayGold, true);
  const std::pair<int32_t, const char*> boxes[] = {
      {56, "自動攻擊"},        {78, "自動徘徊"},      {100, "自動吃補"}, {231, "沒補回重生點"},
      {253, "死亡"},           {275, "寵死"},         {297, "限時"},     {319, "耗損裝備卸除"},
      {341, "自動丟棄指定物"}, {406, "斷線自動重連"}, {428, "顯示狀態"}};
  for (const auto& [y, label] : boxes) c.Text(47, y + 1, label, 12, kSampleAutoPlayInk);
  c.Text(47, 123, "範圍", 12, kSampleAutoPlayDim);
  c.Text(140, 123, "至", 12, kSampleAutoPlayDim);
  const char* bars[] = {"玩家HP", "玩家SP", "夥伴HP", "夥伴SP"};
  // The four bar labels stand at y 144, 166, 188 and 210, filling the gap that the box list leaves
  // between 100 and 231.
  for (int32_t n = 0; n < 4; ++n) c.Text(47, 144 + 22 * n, bars[n], 12, kSampleAutoPlayDim);
  // Five 32 px cells at a pitch of 34, from x 48 to 215, in the gap between the boxes at 341 and
  // 406.
  for (int32_t n = 0; n < 5; ++n) {
    c.Fill(48 + 34 * n, 363, 32, 32, kSampleAutoPlayWell);
    c.Bevel(48 + 34 * n, 363, 32, 32, kSampleAutoPlayEdgeDark, kSampleAutoPlayEdge);
  }
  return c;
}

// Normal, hover and pressed looks stacked.
Canvas SampleAutoPlayStrip(int32_t w, int32_t h, const char* label, Rgb hue) {
  Canvas c(w, 3 * h);
  for (int32_t k = 0; k < 3; ++k) {
    // Hover mixes the hue with the light ink and pressed mixes it with the dark well colour; the
    // pressed look also swaps its bevel colours below.
    const Rgb face = k == 1 ? Mix(hue, kSampleAutoPlayInk, 1, 3) : k == 2 ? Mix(hue, kSampleAutoPlayWell, 1, 2) : hue;
    c.Gradient(0, k * h, w, h, face, Mix(face, kSampleAutoPlayWell, 1, 2));
    c.Bevel(0, k * h, w, h, k == 2 ? kSampleAutoPlayEdgeDark : kSampleAutoPlayEdge,
            k == 2 ? kSampleAutoPlayEdge : kSampleAutoPlayEdgeDark);
    c.TextCentred(0, k * h + (h - 12) / 2, w, label, 12, kSampleAutoPlayInk, true);
  }
  return c;
}

Canvas Rail() {
  Canvas c(96, 4);
  c.Fill(0, 0, 96, 4, kSampleAutoPlayWell);
  c.Outline(0, 0, 96, 4, kSampleAutoPlayEdgeDark);
  return c;
}

// Three 16 px looks are stacked, the middle one gold. The knob is 8 px wide on a 10 px canvas, so
// columns 0 and 9 stay unpainted.
Canvas Thumb() {
  Canvas c(10, 3 * 16);
  for (int32_t k = 0; k < 3; ++k) {
    c.Fill(1, k * 16, 8, 16, k == 1 ? kSampleAutoPlayGold : kSampleAutoPlayEdge);
    c.Bevel(1, k * 16, 8, 16, kSampleAutoPlayInk, kSampleAutoPlayEdgeDark);
  }
  return c;
}

// A small hand-held controller with an antenna, in one 49 x 49 look: the
// timed-effect strip draws it without hover rows, and every pixel takes the
// pointer.
Canvas ToolIcon() {
  Canvas c(49, 49);
  c.Fill(0, 0, 49, 49, Rgb{40, 52, 74});
  c.Bevel(0, 0, 49, 49, kSampleAutoPlayEdgeDark, kSampleAutoPlayInk);
  c.Fill(30, 4, 3, 12, kSampleAutoPlayDim);
  // The body starts at row 12 and is painted after the antenna, whose last four rows (12 to 15) it
  // covers.
  c.Fill(14, 12, 22, 31, Rgb{80, 110, 150});
  c.Bevel(14, 12, 22, 31, kSampleAutoPlayInk, kSampleAutoPlayEdgeDark);
  c.Disc(25, 22, 5, kSampleAutoPlayGold);
  c.Fill(18, 33, 5, 5, kSampleAutoPlayInk);
  c.Fill(27, 33, 5, 5, kSampleAutoPlayInk);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> AutoPlayPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  add("form_autoPlay_1", RemoteFace());
  add("Btn_Stop_2", SampleAutoPlayStrip(67, 25, "停止", Rgb{130, 60, 50}));
  add("Btn_PlusSet", SampleAutoPlayStrip(88, 25, "進階設定", Rgb{60, 90, 130}));
  add("rail_w4", Rail());
  add("bar_w3", Thumb());
  add("AutoplayTool_1", ToolIcon());
  std::vector<testkit::ArchiveMember> members;
  for (auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
