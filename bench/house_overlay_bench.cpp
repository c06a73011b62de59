// The placement overlay over a house of 130 pieces: the whole furniture grid
// and a wire box around every piece, drawn by the overlay, against a plain
// Bresenham loop drawing the same segments (worked out beforehand, a pen of
// width 2 as its two lines). Prints ours / plain after the runs; the target
// is 1.5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gamedb/items/item_table.h"
#include "housing/furniture/furniture_drawing.h"
#include "housing/housing_owner.h"
#include "platform/files/files.h"
#include "ratio_report.h"
#include "testkit/furniture_rows.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr int32_t kPieces = 130;
constexpr uint16_t kSmall = 39101, kLong = 39102, kTall = 39103;

// The pixel at to is not drawn, so a segment whose ends are equal draws nothing.
struct Segment {
  TPoint from, to;
  uint16_t colour;
};

// Red sits in the low byte of the colour and blue in the third. For 0x00339922 the parts are r 34,
// g 153 and b 51, which shorten to 4, 38 and 6 and pack to 0x24C6.
uint16_t Rgb565(TColor bgr) {
  const uint32_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// From one point up to, not including, the other, each pixel checked
// against the buffer.
void Bresenham(std::vector<uint16_t>& screen, TPoint a, TPoint b, uint16_t colour) {
  int32_t x = a.X, y = a.Y;
  const int32_t dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
  const int32_t sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  // err weighs the steps along x against those along y. From (0, 0) to (4, 2) it starts at 2, and
  // the loop draws (0, 0), (1, 0), (2, 1) and (3, 1), then stops at the end point without drawing
  // it.
  int32_t err = dx - dy;
  while (x != b.X || y != b.Y) {
    if (x >= 0 && x < kW && y >= 0 && y < kH) screen[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] = colour;
    // Both tests below must use the value from before either step, which is why it is kept apart
    // from err. When both hold, the line moves diagonally.
    const int32_t e2 = 2 * err;
    if (e2 > -dy) err -= dy, x += sx;
    if (e2 < dx) err += dx, y += sy;
  }
}

struct Overlay {
  // The grid must hold its pieces before the view is set and the segments planned, since Plan
  // reads the records and P subtracts the view. The trial drawing at the end needs all of that,
  // and it runs here so that its cost stays outside the timed loops.
  Overlay()
      : root(std::filesystem::temp_directory_path() / "house_overlay_bench"),
        files(root, root),
        house({.Items = [this] { return &items; }, .ZoneKinds = [this] { return &kinds; }}),
        drawing(&items) {
    std::filesystem::create_directories(root);
    files.WriteAll(std::string(gamedb::kItemFormat.Path),
                   testkit::FurnitureTableFile(
                       {{kSmall, "small", 101}, {kLong, "long", 102, 2, 1, 1, true}, {kTall, "tall", 103, 1, 1, 3}}));
    items.LoadFromFile(files);
    kinds = {3, 1, 0, 0, 0, 6, 7};
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    housing::TWY_FurnitureMng& grid = *house.Furniture();
    // Three kinds of piece over the room, the long ones of the last row
    // turned.
    int32_t placed = 0;
    // Six stops a row, three columns apart, leave room for the pieces two columns wide. The 24
    // rows give 144 stops for 130 pieces.
    for (int32_t y = 27; y <= 50 && placed < kPieces; ++y)
      for (int32_t x = 29; x <= 44 && placed < kPieces; x += 3) {
        housing::RecFurniture r;
        const uint16_t item = placed % 3 == 0 ? kLong : placed % 3 == 1 ? kSmall : kTall;
        r.SetItemId(item);
        r.SetCell({x, y, 1});
        r.SetTurned(item == kLong && y == 50 ? 1 : 0);
        // Here zero means the piece was accepted. A refusal leaves placed as it was, so the same
        // slot and the same kind are tried at the next stop and the slots stay without gaps.
        if (grid.AddFurniture(placed + 1, r, false) == 0) ++placed;
      }
    pieces = placed;
    const TPoint centre = grid.CellToScreen({28, 28, 1});
    // The view is the world point at the screen's top left corner. This choice puts cell (28, 28)
    // at (400, 300), the middle of the screen.
    view = {centre.X - kW / 2, centre.Y - kH / 2};
    drawing.SetGrid(&grid);
    drawing.LoadGridPicture(true);
    drawing.FullGrid = drawing.Boxes = drawing.BoxEdges = 1;
    target = {screen.data(), kW, kH, kW * 2, {}};
    Plan(grid);
    // Both draw the same pixels, or the comparison says nothing.
    drawing.Show(view, target);
    // A copy is needed because both drawings go to the one buffer. It is then refilled with the
    // starting colour, so the comparison covers the pixels that neither should touch as well as
    // the lines.
    const std::vector<uint16_t> ours = screen;
    std::fill(screen.begin(), screen.end(), uint16_t{0x4208});
    for (const Segment& s : segments) Bresenham(screen, s.from, s.to, s.colour);
    samePixels = ours == screen;
  }

  // Gives a cell's point on the screen. Columns and rows one past a piece or past the grid are
  // passed too, since they mark the far edges.
  TPoint P(const housing::TWY_FurnitureMng& grid, int32_t col, int32_t row, int32_t layer = 1) const {
    const TPoint p = grid.CellToScreen({col, row, layer});
    return {p.X - view.X, p.Y - view.Y};
  }
  void Pen(TPoint a, TPoint b, uint16_t colour, int32_t width) {
    segments.push_back({a, b, colour});
    if (width < 2) return;
    // The second line of a wide pen lies one pixel below a flat segment and one pixel to the right
    // of a steep one. A segment from (10, 10) to (50, 30) is flat and gets a twin from (10, 11) to
    // (50, 31). Equal width and height count as flat.
    const bool flat = std::abs(b.X - a.X) >= std::abs(b.Y - a.Y);
    const TPoint across{flat ? 0 : 1, flat ? 1 : 0};
    segments.push_back({{a.X + across.X, a.Y + across.Y}, {b.X + across.X, b.Y + across.Y}, colour});
  }
  // The overlay's segments: each piece's box from the back, the two back
  // base edges thin, then the full grid's rows and columns over them.
  void Plan(const housing::TWY_FurnitureMng& grid) {
    const uint16_t line = Rgb565(0x00339922), box = Rgb565(0x00FF11EE);
    std::vector<const housing::RecFurniture*> records;
    for (int32_t slot = 1; slot <= pieces; ++slot) records.push_back(grid.Record(slot));
    // Sorted by row and then by column, so pieces further back are drawn first and nearer boxes
    // cover them. Where boxes cross, the last colour written stays, so another order could change
    // the picture.
    std::stable_sort(records.begin(), records.end(),
                     [](const housing::RecFurniture* a, const housing::RecFurniture* b) {
                       return a->Y() != b->Y() ? a->Y() < b->Y() : a->X() < b->X();
                     });
    for (const housing::RecFurniture* r : records) {
      const housing::TFurnitureItem item = grid.ItemOf(r->ItemId());
      int32_t w = item.Columns, d = item.Rows;
      // A turned piece swaps its columns and rows, so its box must be planned with the swapped
      // sizes.
      if (r->Turned() != 0) std::swap(w, d);
      // The top is the layer just above the piece: one of 3 layers standing on layer 1 has its top
      // at 4.
      const int32_t x = r->X(), y = r->Y(), z = r->Z(), top = z + item.Layers;
      // The base corners run round the piece from a at the back through b, c and e. The names with
      // a t in front are the same corners at the top.
      const TPoint a = P(grid, x, y, z), b = P(grid, x, y + d, z), c = P(grid, x + w, y + d, z),
                   e = P(grid, x + w, y, z);
      const TPoint ta = P(grid, x, y, top), tb = P(grid, x, y + d, top), tc = P(grid, x + w, y + d, top),
                   te = P(grid, x + w, y, top);
      // Twelve edges: the three that meet at the back corner a are thin and the other nine wide,
      // which makes 3 + 18 = 21 segments a piece. The direction of each edge counts too, as the
      // end pixel is left out.
      Pen(a, b, box, 1), Pen(b, c, box, 2), Pen(c, e, box, 2), Pen(e, a, box, 1), Pen(a, ta, box, 1);
      Pen(ta, tb, box, 2), Pen(tb, tc, box, 2), Pen(tc, te, box, 2), Pen(te, ta, box, 2);
      Pen(b, tb, box, 2), Pen(c, tc, box, 2), Pen(e, te, box, 2);
    }
    const int32_t cols = grid.Geometry.Columns, rows = grid.Geometry.Rows;
    // Both loops include their upper bound, so the closing line of the grid is drawn as well. They
    // come after the boxes because the grid lies over them.
    for (int32_t row = 0; row <= rows; ++row) Pen(P(grid, 0, row), P(grid, cols + 1, row), line, 1);
    for (int32_t col = 0; col <= cols; ++col) {
      const TPoint a = P(grid, col, 0), b = P(grid, col, rows + 1);
      // A column line starts one pixel further left and ends one pixel higher than its two corner
      // points. The pixel comparison in the constructor covers these shifts.
      Pen({a.X - 1, a.Y}, {b.X, b.Y - 1}, line, 1);
    }
  }

  std::filesystem::path root;
  platform::FileSystem files;
  gamedb::TFItem items;
  std::array<uint8_t, 7> kinds{};
  housing::THousing house;
  housing::TWY_DrawFurniture drawing;
  int32_t pieces = 0;
  bool samePixels = false;
  TPoint view;
  // target keeps a raw pointer into this buffer, so it may be refilled but not resized.
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
  media::TDrawTarget target;
  std::vector<Segment> segments;
};

Overlay& TheOverlay() {
  static Overlay overlay;
  return overlay;
}

void BM_HouseOverlay(benchmark::State& state) {
  Overlay& o = TheOverlay();
  if (o.pieces != kPieces) state.SkipWithError("room not full");
  // A plain loop that drew other pixels would do other work, and the ratio would mean nothing. The
  // plain benchmark makes no check of its own, so this one stands for both.
  if (!o.samePixels) state.SkipWithError("the plain loop draws other pixels");
  for (auto _ : state) {
    o.drawing.Show(o.view, o.target);
    benchmark::DoNotOptimize(o.screen.data());
  }
}
BENCHMARK(BM_HouseOverlay)->Unit(benchmark::kMicrosecond);

void BM_HouseOverlayPlain(benchmark::State& state) {
  Overlay& o = TheOverlay();
  for (auto _ : state) {
    for (const Segment& s : o.segments) Bresenham(o.screen, s.from, s.to, s.colour);
    benchmark::DoNotOptimize(o.screen.data());
  }
}
BENCHMARK(BM_HouseOverlayPlain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_HouseOverlay", "BM_HouseOverlayPlain", "house overlay, same segments", 1.5}});
}
