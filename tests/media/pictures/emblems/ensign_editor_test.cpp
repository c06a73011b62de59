// The emblem editor's engine: the shapes' cells (single precision, halves to
// even), the fill, the stroke's life from press to release, the 20-step
// history, the list to start from, and the packed canvas as a file.
#include "media/pictures/emblems/ensign_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/emblem_files_writer.h"
#include "testkit/test_roots.h"

namespace media {
namespace {

using P = TCanvasPoint;
using Editor = TEnsignEditor;

// The longer axis is walked one cell at a time and the other coordinate is rounded, so a shallow
// line has one cell per column and a steep one has one per row. Cells are listed from the low end
// whichever way the line was dragged. A start of (-1, -1) stands for no stroke and gives no cells.
TEST(EnsignShapes, LinesTakeEachColumnOrRowOnce) {
  struct Case {
    const char* What;
    P Start, End;
    TLine Cells;
  };
  const Case cases[] = {
      {"one cell", {3, 3}, {3, 3}, {{3, 3}}},
      {"a row, either way", {5, 2}, {2, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
      {"a column", {1, 4}, {1, 2}, {{1, 2}, {1, 3}, {1, 4}}},
      // 1 x 2 / 4 = 0.5 goes to 0, 1 x 3 / 4 = 0.75 to 1.
      {"shallow, a half to even", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      // 2 x 1 / 4 = 0.5 goes to 0, 2 x 3 / 4 = 1.5 to 2.
      {"shallow, halves both ways", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}},
      {"steep, by rows", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
      {"no start", {-1, -1}, {3, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(LinePoints(c.Start, c.End), c.Cells);
  }
}

TEST(EnsignShapes, RectangleEdgesLeaveTheCornersToTopAndBottom) {
  // The edges come as top, bottom, left, right. Top and bottom span columns 1 to 3 with the
  // corners; the sides keep rows 2 and 3 of 1 to 4, so a corner is not listed twice.
  const std::array<TLine, 4> box = RectPoints({1, 1}, {3, 4});
  EXPECT_EQ(box[0], (TLine{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(box[1], (TLine{{1, 4}, {2, 4}, {3, 4}}));
  EXPECT_EQ(box[2], (TLine{{1, 2}, {1, 3}}));
  EXPECT_EQ(box[3], (TLine{{3, 2}, {3, 3}}));
  const std::array<TLine, 4> flat = RectPoints({4, 2}, {1, 2});
  EXPECT_EQ(flat[0], flat[1]) << "corners on one row: two equal edges";
  EXPECT_EQ(flat[0], (TLine{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
  EXPECT_TRUE(flat[2].empty() && flat[3].empty());
  for (const TLine& edge : RectPoints({-1, -1}, {3, 3})) EXPECT_TRUE(edge.empty()) << "no start";
}

TEST(EnsignShapes, EllipsesSweepColumnsThenRows) {
  struct Case {
    const char* What;
    P Start, End;
    TLine Cells;
  };
  // The circle has centre (2, 2) and radius 2. Columns 0 to 3 give the upper half, 3 back to 0 the
  // lower; then rows 0 to 3 give the left side and 3 back to 0 the right. In column 1 the curve
  // lies at 2 - 1.73 = 0.27, so row 0. Column 4 is not swept: (4, 2) comes from the row sweep.
  // Cells may repeat, as (0, 2) does three times.
  const Case cases[] = {
      {"a circle of 4",
       {0, 0},
       {4, 4},
       {{0, 2},
        {1, 0},
        {2, 0},
        {3, 0},
        {3, 4},
        {2, 4},
        {1, 4},
        {0, 2},
        {2, 0},
        {0, 1},
        {0, 2},
        {0, 3},
        {4, 3},
        {4, 2},
        {4, 1},
        {2, 0}}},
      // The centre column 0.5 is a half: 0.5 goes to 0.
      {"one column wide", {0, 0}, {1, 2}, {{0, 1}, {0, 1}, {0, 0}, {0, 1}, {1, 1}, {0, 0}}},
      {"no width: the row sweep alone", {2, 1}, {2, 3}, {{2, 1}, {2, 2}, {2, 2}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(EllipsePoints(c.Start, c.End), c.Cells);
  }
}

// A canvas drawn as 24 rows of indexes ('.' blank).
TEnsignCanvas Drawn(std::array<std::string_view, 24> rows) { return UnpackEmblem(testkit::EnsignFromGrid(rows)); }

// Gives the top rows as written and fills the others with rest. The index is not checked, so top
// may hold at most 24 rows.
std::array<std::string_view, 24> Rows(std::initializer_list<std::string_view> top,
                                      std::string_view rest = "........................") {
  std::array<std::string_view, 24> rows;
  rows.fill(rest);
  std::size_t y = 0;
  for (std::string_view r : top) rows[y++] = r;
  return rows;
}

TEST(EnsignEditing, FillStopsAtOtherColoursAndNeverRepaints) {
  Editor e;
  e.Canvas = Drawn(Rows({"..1.....................", "111.....................", "........................"}));
  e.CurrentColour = 4;
  // The two blank cells at the top-left are closed in by the 1s and the canvas edge, so the colour
  // cannot get out.
  e.FloodFill(0, 0);
  EXPECT_EQ(e.Canvas, Drawn(Rows({"441.....................", "111....................."})))
      << "the region inside the ring only";
  e.FloodFill(5, 5);
  EXPECT_EQ(e.Canvas, Drawn(Rows({"441444444444444444444444", "111444444444444444444444"}, "444444444444444444444444")))
      << "the outside, around the ring";
  const TEnsignCanvas before = e.Canvas;
  // A fill that spreads over cells of the start's colour could not tell painted cells from
  // unpainted ones if the new colour were the same, so this case must end at once.
  e.FloodFill(0, 0);  // already the colour
  EXPECT_EQ(e.Canvas, before);
}

TEST(EnsignEditing, AStrokeOnOneCellPaintsThatCellAndLeavingDropsIt) {
  for (Editor::TTool tool : {Editor::TTool::Line, Editor::TTool::Rect, Editor::TTool::Ellipse}) {
    SCOPED_TRACE(static_cast<int>(tool));
    Editor e;
    e.Tool = tool;
    e.CurrentColour = 1;
    e.Press({2, 3});
    e.Release();
    TEnsignCanvas one;
    // Index 15 is the blank colour. Cells are stored column by column, so (2, 3) is at 2 * 24 + 3
    // = 51.
    one.fill(15);
    one[2 * 24 + 3] = 1;
    EXPECT_EQ(e.Canvas, one);
    // The blank canvas at the start and the one after the stroke.
    EXPECT_EQ(e.History.size(), 2u);
    // Dragged off the canvas mid-stroke: nothing painted, no snapshot.
    e.Press({0, 0});
    e.Move({5, 5});
    EXPECT_FALSE(e.StrokePreview().empty());
    // Leave ends the stroke, so the Release that follows has nothing to paint or to record.
    e.Leave();
    e.Release();
    EXPECT_EQ(e.Canvas, one);
    EXPECT_EQ(e.History.size(), 2u);
  }
  // The pen paints as it moves.
  Editor pen;
  pen.CurrentColour = 2;
  pen.Press({0, 0});
  // One move jumps three columns. Column 1 must be painted too, or a fast drag would leave gaps,
  // and the paint is there before any Release.
  pen.Move({3, 0});
  EXPECT_EQ(pen.Canvas[3 * 24], 2);
  EXPECT_EQ(pen.Canvas[1 * 24], 2);
}

TEST(EnsignEditing, HistoryKeepsTwentyAndAnUndoneTailGoesWithTheNextStroke) {
  Editor e;
  e.Tool = Editor::TTool::Line;
  const auto stroke = [&e](uint8_t colour) {
    e.CurrentColour = colour;
    e.Press({colour, 0});
    e.Release();
  };
  // The remainder keeps the colour below 15, the blank. Strokes 16 to 20 repaint cells that
  // already have their colour and still take snapshots; without those the history would hold 16,
  // not 20.
  for (uint8_t c = 0; c < 20; ++c) stroke(c % 15);
  ASSERT_EQ(e.History.size(), 20u);
  for (int i = 0; i < 25; ++i) e.Undo();
  EXPECT_EQ(e.HistoryPos, 0u);
  EXPECT_EQ(e.Canvas[0], 0) << "the blank start is gone: the oldest kept is after stroke 1";
  e.Redo();
  e.Redo();
  EXPECT_EQ(e.HistoryPos, 2u);
  // At position 2 the snapshots 0 to 2 stay, the later 17 go and the new one makes four.
  stroke(9);
  EXPECT_EQ(e.History.size(), 4u) << "the undone tail dropped, the stroke pushed";
  e.Undo();
  e.AddThumbnail(testkit::EnsignFilled(3), "three");
  // The position is 2 again with one snapshot after it. That one stays, so 4 + 2 = 6, and a single
  // Undo takes the thumbnail off the canvas.
  e.PickThumbnail(0);
  EXPECT_EQ(e.History.size(), 6u) << "a thumbnail pushes two snapshots and drops nothing";
  EXPECT_EQ(e.Canvas[100], 3);
  e.Undo();
  EXPECT_NE(e.Canvas[100], 3);
  e.ClearCanvas();
  EXPECT_EQ(e.History.size(), 6u) << "clearing takes no snapshot";
}

TEST(EnsignEditing, TheListHoldsTwentyFiveAndScrollsByOne) {
  Editor e;
  for (int i = 0; i < 5; ++i) e.AddThumbnail(testkit::EnsignFilled(1), "s" + std::to_string(i));
  e.ScrollThumbsRight();
  EXPECT_EQ(e.FirstThumb, 0u) << "five entries: nothing right of them";
  e.AddThumbnail(testkit::EnsignFilled(2), "s5");
  e.AddThumbnail(testkit::EnsignFilled(2), "s6");
  // Five thumbnails show at a time, so with seven entries the first shown can be at most 7 - 5 =
  // 2, and the last two calls change nothing.
  for (int i = 0; i < 4; ++i) e.ScrollThumbsRight();
  EXPECT_EQ(e.FirstThumb, 2u);
  for (int i = 0; i < 30; ++i) e.AddThumbnail(testkit::EnsignFilled(4), "x");
  EXPECT_EQ(e.EmblemList.size(), 25u);
  // The names get 7 + 30 = 37 entries while the list stops at 25, so the two sizes must not be
  // taken as equal.
  EXPECT_EQ(e.EmblemNames.size(), 37u) << "the extra names stay";
  e.Reset();
  EXPECT_TRUE(e.EmblemList.empty());
  EXPECT_EQ(e.FirstThumb, 0u);
}

// The canvas as the user's own template: user\MySample.ens holds the packed
// canvas byte for byte.
TEST(EnsignEditing, TheSavedTemplateIsThePackedCanvas) {
  testkit::TempRoots roots;
  const std::array<std::string_view, 24> rows =
      Rows({"0123456789ABCDE.........", ".F..............C.......", "......................77"});
  Editor e;
  e.Canvas = Drawn(rows);
  ASSERT_TRUE(SaveEnsignFile(roots.Files(), "user\\MySample.ens", e.Packed()));
  // Comparing the raw bytes catches an error that packing and unpacking make alike, which the read
  // back below would not show. The first byte is 0x0F: colour 0 at (0, 0), then the blank below
  // it.
  EXPECT_EQ(roots.Files().ReadAll("user\\MySample.ens"), testkit::EnsFile(testkit::EnsignFromGrid(rows)));
  TEnsign read{};
  ASSERT_TRUE(LoadEnsignFile(roots.Files(), "user\\MySample.ens", read));
  EXPECT_EQ(UnpackEmblem(read), e.Canvas);
}

// The names a folder listing gives: the first ".ens" file leads, a later
// "sample255" goes last, and a name that would reach outside the folder is
// no template.
TEST(EnsignTemplates, NamesKeepTheirFolderAndSample255ComesLast) {
  struct Case {
    std::vector<std::string> Listed;
    std::vector<std::string> Names;
  };
  // The extension matches in either case and the name ends at its first dot, so "a.b.ens" gives
  // "a". Names with a backslash or a control character are left out; the check must step over
  // two-byte characters, or the second byte 0x5C would count as a backslash.
  const Case cases[] = {
      {{"sample01.ens", "notes.txt", "MySample.ENS", "a.b.ens"}, {"sample01", "MySample", "a"}},
      {{"sample00.ens", "sample255.ens", "sample99.ens"}, {"sample00", "sample99", "sample255"}},
      {{"sample255.ens", "sample01.ens"}, {"sample255", "sample01"}},          // found first, it stays first
      {{"..\\x.ens", "a\\b.ens", "c\x01.ens", "\xA4\x5C.ens"}, {"\xA4\x5C"}},  // a Big5 trail 0x5C is no separator
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(EnsignTemplateNames(c.Listed), c.Names);
}

}  // namespace
}  // namespace media
