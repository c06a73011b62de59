/*
 * Turns pointer events into changes of a canvas of colour indexes and keeps snapshots for undo and
 * redo. A stroke runs from Press through Move to Release, which paints the line, rectangle or
 * ellipse and takes the snapshot; the pen paints during Move, and the fill tool at Press. The
 * shape functions only compute cells and may return some outside the canvas, which Paint drops.
 * HistoryPos is the snapshot that Undo and Redo step from, and emblems are unpacked to one byte a
 * cell when listed and packed again on request.
 */
#include "media/pictures/emblems/ensign_editor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/files/files.h"

namespace media {
namespace {

constexpr int32_t kSide = kEnsignSide;

// The nearest integer, halves to the even neighbour (the platform's
// default rounding).
int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
int32_t Nearest(float v) { return static_cast<int32_t>(std::nearbyintf(v)); }

bool OnCanvas(int32_t x, int32_t y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }
// Valid only after OnCanvas has accepted the cell: (0, 24) would give 24, which is cell (1, 0).
std::size_t Cell(int32_t x, int32_t y) { return static_cast<std::size_t>(x * kSide + y); }

std::string Lower(std::string s) {
  // The character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool PlainPart(const std::string& name) {
  const auto parts = platform::SplitProgramPath(name);
  // The one part must also equal the name, so a name that the split changes in some way is refused
  // as well.
  return parts && parts->size() == 1 && (*parts)[0] == name;
}

}  // namespace

std::vector<std::string> EnsignTemplateNames(const std::vector<std::string>& listed) {
  static constexpr const char* kHeldBack = "sample255";
  std::vector<std::string> names;
  bool heldBack = false;
  for (const std::string& file : listed) {
    const std::string lower = Lower(file);
    // The length test comes first, since size() - 4 would wrap round for a shorter name.
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".ens") != 0) continue;
    const std::string name = file.substr(0, file.find('.'));
    if (!PlainPart(name)) continue;
    // Held back only when another name is already in the list; as the first usable name it keeps
    // its place at the front.
    if (!names.empty() && Lower(name) == kHeldBack) {
      heldBack = true;
      continue;
    }
    names.push_back(name);
  }
  if (heldBack) names.push_back(kHeldBack);
  return names;
}

TLine LinePoints(TCanvasPoint start, TCanvasPoint end) {
  TLine line;
  const int32_t x0 = start.X, y0 = start.Y, x1 = end.X, y1 = end.Y;
  if (x0 < 0) return line;
  // Taking the equal columns and equal rows first also covers a single cell and keeps both
  // divisions below from dividing by zero.
  if (x0 == x1) {
    for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y) line.push_back({x0, y});
  } else if (y0 == y1) {
    for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x) line.push_back({x, y0});
  } else if (std::abs(y1 - y0) < std::abs(x1 - x0)) {
    for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
      line.push_back({x, y0 + Nearest(static_cast<double>((y1 - y0) * (x - x0)) / (x1 - x0))});
  } else {
    for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      line.push_back({x0 + Nearest(static_cast<double>((x1 - x0) * (y - y0)) / (y1 - y0)), y});
  }
  return line;
}

std::array<TLine, 4> RectPoints(TCanvasPoint start, TCanvasPoint end) {
  std::array<TLine, 4> edges;
  if (start.X < 0) return edges;
  const int32_t w = std::abs(end.X - start.X), h = std::abs(end.Y - start.Y);
  const int32_t left = std::min(start.X, end.X), top = std::min(start.Y, end.Y);
  for (int32_t i = 0; i <= w; ++i) {
    // Edge 0 lies on the row where the drag began, which is the lower one when the drag went
    // upwards.
    edges[0].push_back({left + i, start.Y});
    edges[1].push_back({left + i, end.Y});
  }
  // The sides have h - 1 cells, as both corners belong to the rows above; for a height of 0 or 1
  // they stay empty.
  for (int32_t i = 0; i <= h - 2; ++i) {
    edges[2].push_back({start.X, top + 1 + i});
    edges[3].push_back({end.X, top + 1 + i});
  }
  return edges;
}

TLine EllipsePoints(TCanvasPoint start, TCanvasPoint end) {
  const int32_t w = std::abs(end.X - start.X), h = std::abs(end.Y - start.Y);
  const int32_t left = std::min(start.X, end.X), top = std::min(start.Y, end.Y);
  // Every intermediate value is a 32-bit float.
  const float halfW = static_cast<float>(w) / 2.0f, halfH = static_cast<float>(h) / 2.0f;
  const float xc = static_cast<float>(left) + halfW, yc = static_cast<float>(top) + halfH;
  // A box of one cell gives no points at all, which is why Release paints that cell itself. With
  // only one side 0, the sweep along the other side still draws a straight line.
  TLine points(static_cast<std::size_t>(2 * w + 2 * h));
  for (int32_t i = 0; i < w; ++i) {
    const float x = static_cast<float>(left + i);
    const float r = (x - xc) / halfW;
    // The absolute value keeps the root real should rounding push r * r just above 1.
    const float s = std::fabs(1.0f - r * r);
    const float root = std::sqrt(s);
    const float up = yc - root * halfH, down = root * halfH + yc;
    points[static_cast<std::size_t>(i)] = {Nearest(x), Nearest(up)};
    // The lower arc is stored from the back, so the points run on round the curve. For w = 4,
    // column 0 fills places 0 and 7.
    points[static_cast<std::size_t>(2 * w - 1 - i)] = {Nearest(x), Nearest(down)};
  }
  const std::size_t rows = static_cast<std::size_t>(2 * w);
  // The column sweep stops before the right edge and leaves gaps where the curve is steep; this
  // sweep by rows fills them.
  for (int32_t i = 0; i < h; ++i) {
    const float y = static_cast<float>(top + i);
    const float r = (y - yc) / halfH;
    const float s = std::fabs(1.0f - r * r);
    const float root = std::sqrt(s);
    const float leftX = xc - root * halfW, rightX = root * halfW + xc;
    points[rows + static_cast<std::size_t>(i)] = {Nearest(leftX), Nearest(y)};
    points[rows + static_cast<std::size_t>(2 * h - 1 - i)] = {Nearest(rightX), Nearest(y)};
  }
  return points;
}

// Pixel 2b in the high nibble of byte b, 2b + 1 in the low one, as
// SetEnsignPixel stores them; packed a byte at a time, since the windows pack
// their preview every frame.
void PackCanvas(const TEnsignCanvas& canvas, TEnsign& emblem) {
  for (std::size_t b = 0; b < emblem.size(); ++b)
    emblem[b] = static_cast<uint8_t>((canvas[2 * b] & 0x0F) << 4 | (canvas[2 * b + 1] & 0x0F));
}

TEnsignCanvas UnpackEmblem(const TEnsign& emblem) {
  TEnsignCanvas canvas{};
  for (std::size_t n = 0; n < canvas.size(); ++n) canvas[n] = GetEnsignPixel(emblem, static_cast<int32_t>(n));
  return canvas;
}

void TEnsignEditor::Reset() {
  Canvas.fill(kBlank);
  History.clear();
  HistoryPos = 0;
  // The canvas must be blank and the history empty by now, so that the blank canvas becomes the
  // single snapshot Undo can go back to.
  PushHistory();
  Tool = TTool::Pen;
  Drawing = false;
  StrokeStart = StrokeEnd = {};
  FirstThumb = 0;
  ClearList();
}

void TEnsignEditor::Paint(const TLine& cells) {
  // Move does not check its cell, so strokes and shapes can reach past the edge, and Cell would
  // then give a wrong index.
  for (const TCanvasPoint& p : cells)
    if (OnCanvas(p.X, p.Y)) Canvas[Cell(p.X, p.Y)] = CurrentColour;
}

void TEnsignEditor::Press(TCanvasPoint cell) {
  if (!OnCanvas(cell.X, cell.Y)) return;
  if (Tool == TTool::Fill) {
    FloodFill(cell.X, cell.Y);
  } else {
    StrokeStart = StrokeEnd = cell;
  }
  // Set for the fill tool too, because Release takes the snapshot only while Drawing is true.
  Drawing = true;
}

void TEnsignEditor::Move(TCanvasPoint cell) {
  if (!Drawing) return;
  StrokeEnd = cell;
  if (Tool != TTool::Pen) return;
  Paint(LinePoints(StrokeStart, StrokeEnd));
  // Each pen step starts where the last one ended, so a fast pointer still leaves a joined line.
  // The other tools return earlier and keep their first cell.
  StrokeStart = StrokeEnd;
}

void TEnsignEditor::Leave() {
  Drawing = false;
  StrokeStart = StrokeEnd = {};
}

TLine TEnsignEditor::StrokePreview() const {
  // A default point, (-1, -1), means that no stroke has begun, as after a press with the fill
  // tool.
  if (!Drawing || StrokeStart == TCanvasPoint{}) return {};
  switch (Tool) {
    case TTool::Line:
      return LinePoints(StrokeStart, StrokeEnd);
    case TTool::Rect: {
      TLine all;
      for (const TLine& edge : RectPoints(StrokeStart, StrokeEnd)) all.insert(all.end(), edge.begin(), edge.end());
      return all;
    }
    case TTool::Ellipse:
      return EllipsePoints(StrokeStart, StrokeEnd);
    default:
      return {};
  }
}

void TEnsignEditor::Release() {
  if (!Drawing) return;
  if (Tool == TTool::Line || Tool == TTool::Rect || Tool == TTool::Ellipse)
    Paint(StrokeStart == StrokeEnd ? TLine{StrokeStart} : StrokePreview());
  // After an undo from snapshot 5 to 3, snapshots 4 and 5 are dropped here and the new one takes
  // place 4.
  if (!History.empty() && HistoryPos + 1 < History.size())
    History.erase(History.begin() + static_cast<std::ptrdiff_t>(HistoryPos) + 1, History.end());
  PushHistory();
  // Comes last, because it clears the stroke that StrokePreview has just read.
  Leave();
}

// Recursive: the neighbours of the cell's old colour are chosen before any
// is visited, then visited above, left, below, right (a cell an earlier
// visit filled is visited again and changes nothing). At most one frame per
// cell changed, 576 deep.
void TEnsignEditor::FloodFill(int32_t x, int32_t y) {
  if (!OnCanvas(x, y)) return;
  const uint8_t old = Canvas[Cell(x, y)];
  Canvas[Cell(x, y)] = CurrentColour;
  const TCanvasPoint around[] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
  bool marked[4] = {};
  // Nothing is marked when the old colour equals the new one. Without that test the visits would
  // never end, since filled cells would still match.
  for (int i = 0; i < 4; ++i)
    marked[i] =
        OnCanvas(around[i].X, around[i].Y) && Canvas[Cell(around[i].X, around[i].Y)] == old && old != CurrentColour;
  for (int i : {3, 2, 1, 0})
    if (marked[i]) FloodFill(around[i].X, around[i].Y);
}

void TEnsignEditor::PushHistory() {
  // The oldest snapshot makes way once there are 20, so HistoryPos never goes past 19.
  if (History.size() >= kHistory) History.pop_front();
  History.push_back(Canvas);
  HistoryPos = History.size() - 1;
}

void TEnsignEditor::Undo() {
  if (HistoryPos == 0 || History.empty()) return;
  Canvas = History[--HistoryPos];
}

void TEnsignEditor::Redo() {
  // Written as an addition because size() - 1 would wrap round for an empty history.
  if (HistoryPos + 1 >= History.size()) return;
  Canvas = History[++HistoryPos];
}

void TEnsignEditor::ClearCanvas() { Canvas.fill(kBlank); }

void TEnsignEditor::ClearList() {
  EmblemList.clear();
  EmblemNames.clear();
}

void TEnsignEditor::AddThumbnail(const TEnsign& emblem, const std::string& name) {
  EmblemNames.push_back(name);
  if (EmblemList.size() < kListed) EmblemList.push_back(UnpackEmblem(emblem));
}

void TEnsignEditor::PickThumbnail(std::size_t k) {
  if (k >= EmblemList.size()) return;
  // Saves the canvas as it stands first, since ClearCanvas and Leave can leave changes that no
  // snapshot holds; one Undo then brings it back.
  PushHistory();
  Canvas = EmblemList[k];
  PushHistory();
}

void TEnsignEditor::ScrollThumbsRight() {
  // The last window stays full: with 12 entries FirstThumb stops at 7. Adding kThumbs avoids a
  // subtraction that would wrap for a list shorter than five.
  if (FirstThumb + kThumbs < EmblemList.size()) ++FirstThumb;
}

void TEnsignEditor::ScrollThumbsLeft() {
  if (FirstThumb > 0) --FirstThumb;
}

TEnsign TEnsignEditor::Packed() const {
  TEnsign emblem{};
  PackCanvas(Canvas, emblem);
  return emblem;
}

}  // namespace media
