/*
 * Checks a table of text rows and the grid that draws it and reports presses. The grid is given a
 * pointer to the rows, so changing them also changes which presses count. Row 0 is the header: it
 * stays while body rows are dropped for space or scrolled, and the row numbers in callbacks
 * include it.
 */
#include "widgets/plain/string_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/input.h"
#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using StringGridLines = std::vector<std::string>;

StringGridLines Column0(const TGridRows& rows) {
  StringGridLines out;
  for (const TGridRows::TRow& row : rows) out.push_back(row[0]);
  return out;
}

TEST(GridRowsTest, RowsAreAppendedInsertedDeletedAndFoundByACell) {
  TGridRows rows(3, 1, 1, 4);  // a header row, room for three more
  rows[0] = {"id", "name", "scene"};
  rows.push_back({"1", "a", "9"});
  rows.push_back({"2", "b"});
  // The new row takes index 2 and pushes row "2" down to index 3, where its missing cell is looked
  // at below.
  rows.Insert(2, {"3", "c", "9", "extra"});
  EXPECT_EQ(Column0(rows), (StringGridLines{"id", "1", "3", "2"}));
  EXPECT_EQ(rows[2].size(), 3u) << "cells past the column count are dropped";
  EXPECT_EQ(rows[3][2], "") << "missing cells are empty";
  // Past the capacity the oldest row after the header goes.
  rows.push_back({"4"});
  EXPECT_EQ(Column0(rows), (StringGridLines{"id", "3", "2", "4"}));
  // The search can start at a given row: from 3 on no "2" is left. A column past the last one
  // finds nothing instead of failing.
  EXPECT_EQ(rows.Find(0, "2"), 2u);
  EXPECT_EQ(rows.Find(0, "2", 3), TGridRows::npos);
  EXPECT_EQ(rows.Find(5, "2"), TGridRows::npos);
  // The rows below a deleted one move up; deleting past the end changes nothing.
  rows.Delete(1);
  rows.Delete(9);
  EXPECT_EQ(Column0(rows), (StringGridLines{"id", "2", "4"}));
  rows.push_back({std::string("a\rb", 3)});
  EXPECT_EQ(rows.back()[0], "a b");
  rows.SetRowCount(0);
  EXPECT_EQ(Column0(rows), StringGridLines{"id"}) << "never fewer than one row";
  // Deleting the sole remaining row leaves the count at 1, the same floor SetRowCount keeps.
  rows.Delete(0);
  EXPECT_EQ(rows.size(), 1u);
}

class StringGridTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
    rows[0] = {"ID", "Name"};
    for (int i = 1; i <= 8; ++i) rows.push_back({std::to_string(i), "p" + std::to_string(i)});
    // Four rows of 16 pixels: the header and three others.
    grid = new TQo_StringGrid(window, &rows, {40, 60}, 10, 20, 110, 64);
    grid->OnSelectCell = [this](std::size_t row, uint8_t shift) { picks.push_back({row, shift}); };
  }
  StringGridLines Drawn() {
    h.Texts.clear();
    h.Frame();
    StringGridLines drawn;
    for (const media::TTextOutCall& call : h.Texts) drawn.push_back(call.Text);
    return drawn;
  }

  TGridRows rows{2, 1, 1};
  TQo_FixedForm* window = nullptr;
  TQo_StringGrid* grid = nullptr;
  std::vector<std::pair<std::size_t, uint8_t>> picks;
};

TEST_F(StringGridTest, DrawsTheHeaderAndTheRowsItHasRoomForAsItScrolls) {
  EXPECT_EQ(Drawn(), (StringGridLines{"ID", "Name", "1", "p1", "2", "p2", "3", "p3"}));
  EXPECT_EQ(h.Texts[1].X, 10 + 40 + 2) << "the second column starts after the first's width";
  h.ClickAt(30, 40);
  h.Wheel(false);
  // A notch moves three body rows. The last start is 8 - 3 + 1 = 6, so the next notch stops there
  // instead of at 7, and on the way back 6 - 3 - 3 = 0 stops at 1.
  EXPECT_EQ(Drawn(), (StringGridLines{"ID", "Name", "4", "p4", "5", "p5", "6", "p6"}));
  for (int i = 0; i < 4; ++i) h.Wheel(false);
  EXPECT_EQ(Drawn(), (StringGridLines{"ID", "Name", "6", "p6", "7", "p7", "8", "p8"}))
      << "no further than the last row";
  h.Wheel(true);
  h.Wheel(true);
  EXPECT_EQ(Drawn(), (StringGridLines{"ID", "Name", "1", "p1", "2", "p2", "3", "p3"}));
}

TEST_F(StringGridTest, APressReportsItsRowAndTheKeysHeld) {
  h.Frame();
  h.ClickAt(30, 20 + 16 * 2 + 5);  // the second body row
  h.Move(30, 20 + 5);
  h.Frame();
  // The header reports row 0 as a body row reports its own number, along with the key held, and
  // becomes the selected row.
  h.Press(30, 20 + 5, platform::MouseButton::Left, platform::kCtrlDown);  // the header
  h.Release(30, 20 + 5);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0], (std::pair<std::size_t, uint8_t>{2, 0}));
  EXPECT_EQ(picks[1], (std::pair<std::size_t, uint8_t>{0, platform::kCtrlDown}));
  EXPECT_EQ(grid->SelectedRow, 0u);
  // Below the last row: nothing.
  rows.SetRowCount(2);
  // Two rows end at 20 + 32 = 52, so this press at 73 is inside the grid but on no row.
  h.ClickAt(30, 20 + 16 * 3 + 5);
  EXPECT_EQ(picks.size(), 2u);
}

}  // namespace
}  // namespace widgets
