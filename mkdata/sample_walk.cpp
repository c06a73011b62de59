#include "sample_walk.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"
#include "testkit/wave_writer.h"

namespace mkdata {

namespace {

// A path picture covers one cell: the 100 x 50 box of its diamond, drawn at
// the cell's grid point.
constexpr int32_t kCellW = 100, kCellH = 50;
constexpr int32_t kMidX = 50, kMidY = 25;
const Rgb kArrow{250, 210, 70}, kArrowEdge{150, 100, 20}, kStart{90, 210, 110}, kEnd{230, 80, 70};

// The middle of the diamond edge towards a neighbour: 1 top-left,
// 2 bottom-left, 3 top-right, 4 bottom-right.
std::pair<int32_t, int32_t> Edge(int32_t direction) {
  switch (direction) {
    case 1:
      return {25, 12};
    case 2:
      return {25, 37};
    case 3:
      return {75, 12};
    default:
      return {75, 37};
  }
}

void Line(Canvas& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb colour, int32_t width) {
  const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int32_t i = 0; i <= steps; ++i) {
    const int32_t x = x0 + (x1 - x0) * i / std::max(steps, 1), y = y0 + (y1 - y0) * i / std::max(steps, 1);
    c.Fill(x - width / 2, y - width / 2, width, width, colour);
  }
}

// A stroke from the middle to the edges of the given directions.
Canvas Strokes(std::initializer_list<int32_t> directions) {
  Canvas c(kCellW, kCellH);
  for (int32_t d : directions) {
    const auto [x, y] = Edge(d);
    Line(c, kMidX, kMidY, x, y, kArrowEdge, 6);
  }
  for (int32_t d : directions) {
    const auto [x, y] = Edge(d);
    Line(c, kMidX, kMidY, x, y, kArrow, 3);
  }
  return c;
}

// The arrow at the target: a stroke across the cell from the path's side,
// with two barbs at its tip, pointing towards `to`.
Canvas Head(int32_t to) {
  const int32_t from = 5 - to;  // the opposite diagonal
  Canvas c(kCellW, kCellH);
  const auto [fx, fy] = Edge(from);
  const auto [tx, ty] = Edge(to);
  const int32_t bx = tx > kMidX ? -1 : 1, by = ty > kMidY ? -1 : 1;
  for (const auto& [colour, width] : {std::pair{kArrowEdge, 6}, std::pair{kArrow, 3}}) {
    Line(c, fx, fy, tx, ty, colour, width);
    Line(c, tx, ty, tx + bx * 14, ty, colour, width);
    Line(c, tx, ty, tx, ty + by * 10, colour, width);
  }
  return c;
}

Canvas Node(Rgb colour) {
  Canvas c(kCellW, kCellH);
  c.Disc(kMidX, kMidY, 8, kArrowEdge);
  c.Disc(kMidX, kMidY, 6, colour);
  return c;
}

// An emotion: two 32 x 32 frames one under the other, the face bobbing.
Canvas Emotion(int32_t n) {
  Canvas c(32, 64);
  for (int32_t frame = 0; frame < 2; ++frame) {
    const int32_t y = 32 * frame + 15 - frame * 2;
    c.Disc(16, y, 13, {250, 250, 240});
    c.Disc(16, y, 11, {250, 220, 90});
    c.Fill(11, y - 4, 3, 4, {40, 30, 20});
    c.Fill(18, y - 4, 3, 4, {40, 30, 20});
    if (n == 1) c.Fill(11, y + 4, 10, 2, {120, 40, 30});  // a smile
    if (n == 2) c.Disc(16, y + 5, 3, {200, 60, 50});      // surprise
    if (n == 3) c.Fill(10, y + 5, 12, 1, {40, 30, 20});   // a flat mouth
  }
  return c;
}

std::vector<uint8_t> PickupWave() {
  constexpr uint32_t kRate = 22050, kFrames = kRate / 8;
  std::vector<int16_t> samples;
  for (double hertz : {880.0, 1320.0}) {
    std::vector<int16_t> tone = testkit::ToneSamples(kFrames, 1, kRate, hertz, 9000);
    for (uint32_t i = 0; i < kFrames; ++i) tone[i] = int16_t(tone[i] * int32_t(kFrames - i) / int32_t(kFrames));
    samples.insert(samples.end(), tone.begin(), tone.end());
  }
  return testkit::WritePcmWave(1, kRate, 16, testkit::Pcm16Bytes(samples));
}

}  // namespace

std::vector<testkit::ArchiveMember> WalkPictures() {
  const std::vector<std::pair<std::string, Canvas>> pictures{
      {"PathStartNode", Node(kStart)},
      {"PathEndNode", Node(kEnd)},
      {"PathShortLt", Strokes({1})},
      {"PathShortRt", Strokes({3})},
      {"PathShortRb", Strokes({4})},
      {"PathShortLb", Strokes({2})},
      {"PathLineR", Strokes({2, 3})},
      {"PathLineL", Strokes({1, 4})},
      {"PathCrossL", Strokes({4, 3})},
      {"PathCrossR", Strokes({2, 1})},
      {"PathCrossB", Strokes({1, 3})},
      {"PathCrossT", Strokes({4, 2})},
      {"PathHeadLt", Head(1)},
      {"PathHeadLb", Head(2)},
      {"PathHeadRb", Head(4)},
      {"PathHeadRt", Head(3)},
      {"E1", Emotion(1)},
      {"E2", Emotion(2)},
      {"E3", Emotion(3)},
  };
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

int WriteSampleWalkSounds(const std::filesystem::path& dataDir) {
  SaveFile(dataDir / "sound" / "SEB0304.wav", PickupWave());
  return 1;
}

}  // namespace mkdata
