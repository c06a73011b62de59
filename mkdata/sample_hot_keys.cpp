/*
 * Draws the hot-key bar's pictures in code and returns them as BMP archive members. HotKeyPictures
 * first collects canvases under their bare names, then encodes them in that order in one pass that
 * adds the extension. The drawing helpers share one palette, so a colour changed there changes
 * strips, buttons and digits together.
 */
#include "sample_hot_keys.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kSampleHotKeysFrame{70, 60, 45}, kSampleHotKeysFace{120, 100, 70}, kSampleHotKeysWell{35, 30, 25},
    kSampleHotKeysInk{245, 235, 210}, kSampleHotKeysEdge{190, 170, 130};

// A wooden strip with one dark well per slot, 27 px apart.
Canvas SampleHotKeysStrip(int32_t w, int32_t h, bool vertical) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kSampleHotKeysFace, Mix(kSampleHotKeysFace, kSampleHotKeysFrame, 1, 2));
  c.Bevel(0, 0, w, h, kSampleHotKeysEdge, kSampleHotKeysFrame);
  for (int32_t n = 1; n <= 8; ++n) {
    // The count starts at 1, so the offsets are taken from 27 * n: lying flat, slot 1 starts at x
    // 24 and slot 8 at 213, and upright they start at y 25 and 214. A well is 26 wide, which
    // leaves one pixel between neighbours.
    const int32_t x = vertical ? 4 : 27 * n - 3, y = vertical ? 27 * n - 2 : 14;
    c.Fill(x, y, 26, 26, kSampleHotKeysWell);
    c.Outline(x, y, 26, 26, kSampleHotKeysFrame);
  }
  return c;
}

Canvas Mini() {
  Canvas c(31, 33);
  c.Gradient(0, 0, 31, 33, kSampleHotKeysFace, kSampleHotKeysFrame);
  c.Bevel(0, 0, 31, 33, kSampleHotKeysEdge, kSampleHotKeysFrame);
  return c;
}

// Normal, hover and pressed looks of a small arrow button, stacked.
Canvas ArrowButton(int32_t size, Arrow way) {
  Canvas c(size, 3 * size);
  for (int32_t k = 0; k < 3; ++k) {
    const Rgb face = k == 1   ? Mix(kSampleHotKeysFace, kSampleHotKeysInk, 1, 3)
                     : k == 2 ? kSampleHotKeysFrame
                              : kSampleHotKeysFace;
    c.Fill(0, k * size, size, size, face);
    c.Bevel(0, k * size, size, size, kSampleHotKeysEdge, kSampleHotKeysFrame);
    // The arrow keeps 3 pixels clear on each side of its look, so a 13 pixel button gets a 7 pixel
    // arrow, and in the third look it starts at y 29.
    c.Triangle(3, k * size + 3, size - 6, size - 6, way, kSampleHotKeysInk);
  }
  return c;
}

Canvas PageNumber(int32_t page) {
  Canvas c(12, 12);
  c.TextCentred(0, 0, 12, std::to_string(page), 12, kSampleHotKeysInk, true);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> HotKeyPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  // The canvas is taken by value and moved into the list, so a freshly drawn picture is handed
  // over rather than copied here.
  auto add = [&](const std::string& name, Canvas canvas) { pictures.emplace_back(name, std::move(canvas)); };
  add("Form_HotKey_V", SampleHotKeysStrip(47, 261, true));
  add("Form_HotKey_H", SampleHotKeysStrip(274, 56, false));
  add("Form_HotKey_Mini", Mini());
  add("Btn_ArrowL_3", ArrowButton(13, Arrow::Left));
  add("Btn_ArrowR_3", ArrowButton(13, Arrow::Right));
  add("Btn_ArrowUp_2", ArrowButton(12, Arrow::Up));
  add("Btn_ArrowDn_2", ArrowButton(12, Arrow::Down));
  for (int32_t page = 1; page <= 3; ++page) add("HotKeyPage_" + std::to_string(page), PageNumber(page));
  std::vector<testkit::ArchiveMember> members;
  for (auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
