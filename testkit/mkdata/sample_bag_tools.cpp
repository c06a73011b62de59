#include "sample_bag_tools.h"

#include <string>
#include <string_view>

#include "sample_canvas.h"
#include "sample_tables.h"
#include "testkit/bmp_writer.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr Rgb kInk{250, 235, 200};

testkit::ArchiveMember Member(const std::string& name, const Canvas& picture) {
  return {name + ".bmp", testkit::WriteBmp(picture.Bmp())};
}

Canvas Panel(int32_t w, int32_t h, std::string_view title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, {56, 72, 60}, {30, 44, 36});
  c.Bevel(0, 0, w, h, {170, 210, 180}, {14, 24, 18});
  c.TextCentred(0, 6, w, title, 16, kInk, true);
  return c;
}

// The pack's skin of Rows rows: the cells from (25, 52), 34 px apart, and
// room for the close button below them.
Canvas PackWindow(int32_t rows, int32_t w, int32_t h) {
  Canvas c = Panel(w, h, "背包");
  for (int32_t n = 0; n < 5 * rows; ++n) {
    const int32_t x = 25 + 34 * (n % 5), y = 52 + 34 * (n / 5);
    c.Fill(x, y, 32, 32, {22, 32, 26});
    c.Bevel(x, y, 32, 32, {10, 16, 12}, {110, 140, 120});
  }
  return c;
}

// Laid over the cells while the pack only gives items out.
Canvas RestrainCover() {
  Canvas c(168, 168);
  c.Fill(0, 0, 168, 168, {70, 40, 40});
  c.TextCentred(0, 76, 168, "僅能取出", 16, kInk, true);
  return c;
}

// The partner stands in the middle; three slots below it, the buttons at
// the bottom.
Canvas ForageWindow() {
  Canvas c = Panel(188, 213, "尋物");
  for (int32_t n = 1; n <= 3; ++n) {
    c.Fill(39 * n, 124, 30, 30, {22, 32, 26});
    c.Bevel(39 * n, 124, 30, 30, {10, 16, 12}, {110, 140, 120});
  }
  return c;
}

Canvas SmallButton(std::string_view label, Rgb face) {
  Canvas c(39, 20);
  c.Gradient(0, 0, 39, 20, face, {20, 20, 30});
  c.Bevel(0, 0, 39, 20, {230, 230, 240}, {10, 10, 20});
  c.TextCentred(0, 3, 39, label, 12, kInk, false);
  return c;
}

}  // namespace

std::vector<testkit::TableRow> BagToolItemRows() {
  return {testkit::ItemRow({.Id = kDemoBoneId, .NameUtf8 = "狗骨頭", .Picture = kDemoHerbPicture})};
}

std::vector<testkit::ArchiveMember> BagToolPictures() {
  std::vector<testkit::ArchiveMember> members;
  static constexpr int32_t kHeights[] = {132, 159, 192, 226, 260};
  for (int32_t rows = 1; rows <= 5; ++rows)
    members.push_back(Member("Form_pack" + std::to_string(rows), PackWindow(rows, 213, kHeights[rows - 1])));
  members.push_back(Member("Panel_RestrainBank_1", RestrainCover()));
  members.push_back(Member("Form_pickup", ForageWindow()));
  members.push_back(Member("Btn_Cancel_3", SmallButton("取消", {120, 60, 60})));
  return members;
}

}  // namespace mkdata
