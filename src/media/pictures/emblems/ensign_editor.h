#pragma once
// The emblem editor's engine: a 24 x 24 canvas of colour indexes (15 the
// blank), the pen, fill, line, rectangle and ellipse tools, a history of 20
// snapshots with undo and redo, and a list of up to 25 emblems to start
// from. The windows that offer it keep only their layout and upload rule.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "media/pictures/emblems/ensign.h"

namespace media {

// Cell (x, y) is byte x * 24 + y, as the emblem's pixels are numbered.
using TEnsignCanvas = std::array<uint8_t, kEnsignSide * kEnsignSide>;

struct TCanvasPoint {
  int32_t X = -1, Y = -1;
  friend bool operator==(const TCanvasPoint&, const TCanvasPoint&) = default;
};
using TLine = std::vector<TCanvasPoint>;

// The cells of a straight line, each column (or row, for a steep line)
// once, rounded half to even; empty when the start lies left of the canvas.
TLine LinePoints(TCanvasPoint start, TCanvasPoint end);
// A rectangle's top, bottom, left and right edges; the sides leave out the
// corners. All empty when the start lies left of the canvas.
std::array<TLine, 4> RectPoints(TCanvasPoint start, TCanvasPoint end);
// The ellipse in the box of the two corners, in single precision: a column
// sweep of 2 W points, then a row sweep of 2 H points (points may repeat).
TLine EllipsePoints(TCanvasPoint start, TCanvasPoint end);

// The emblems to start from in a folder listing, in the listing's order:
// the ".ens" files, each named up to its first "."; a "sample255" found after
// the first goes last. A name that is not one plain part of a path (a
// separator, "..", a control byte) is left out, so no template is read from
// outside the folder.
std::vector<std::string> EnsignTemplateNames(const std::vector<std::string>& listed);

void PackCanvas(const TEnsignCanvas& canvas, TEnsign& emblem);
TEnsignCanvas UnpackEmblem(const TEnsign& emblem);

class TEnsignEditor {
 public:
  enum class TTool : uint8_t { Pen = 0, Fill = 1, Line = 2, Rect = 3, Ellipse = 4 };
  static constexpr uint8_t kBlank = 15;
  static constexpr std::size_t kHistory = 20;
  static constexpr std::size_t kListed = 25;
  static constexpr std::size_t kThumbs = 5;

  TEnsignEditor() { Reset(); }

  // A blank canvas as the one snapshot, the pen, an empty list.
  void Reset();
  // A press on a cell: the fill tool fills at once, the others start a stroke.
  void Press(TCanvasPoint cell);
  // The pointer over a cell: the stroke's end follows, and the pen paints.
  void Move(TCanvasPoint cell);
  // The pointer left the canvas: the stroke is dropped without a snapshot
  // (what the pen painted stays).
  void Leave();
  // The release: the shape is painted and the canvas becomes a snapshot,
  // after dropping the snapshots an undo left behind.
  void Release();
  // The stroke's cells as they would be painted now (the line, rectangle
  // and ellipse tools), the canvas untouched.
  TLine StrokePreview() const;

  void FloodFill(int32_t x, int32_t y);
  void PushHistory();
  void Undo();
  void Redo();
  // Every cell blank; no snapshot.
  void ClearCanvas();

  // ---- the list to start from
  void ClearList();
  // Nothing past 25 entries.
  void AddThumbnail(const TEnsign& emblem, const std::string& name);
  // The canvas becomes list entry k, with a snapshot before and after.
  void PickThumbnail(std::size_t k);
  void ScrollThumbsRight();
  void ScrollThumbsLeft();

  TEnsign Packed() const;

  TEnsignCanvas Canvas{};
  uint8_t CurrentColour = 0;
  TTool Tool = TTool::Pen;
  bool Drawing = false;
  TCanvasPoint StrokeStart, StrokeEnd;
  std::deque<TEnsignCanvas> History;
  std::size_t HistoryPos = 0;
  std::vector<TEnsignCanvas> EmblemList;
  std::vector<std::string> EmblemNames;
  std::size_t FirstThumb = 0;

 private:
  void Paint(const TLine& cells);
};

}  // namespace media
