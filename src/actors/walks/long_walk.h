#pragma once
// The local player's long walk on the coarse grid of 40-pixel cells: the
// grid built when a map loads, its fills in a 401 x 401 window and the
// search of one stage (TPlayer.FindLongPath and its pieces).
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/walks/step_window.h"
#include "base/types.h"

namespace actors {

class THuman;

inline constexpr size_t kLongWindowSize = 402;
inline constexpr int32_t kCoarseCellPixels = 40;

class TLongWalk {
 public:
  // The three windows (1.1 MB with the fill's queue) are made once, zeroed,
  // at the first fill or search: a player who never walks far never holds
  // them.
  TLongWalk();

  // TPlayer.BuildCoarseGrid: (columns + 1) x (rows + 1) cells from the walk
  // grid of the map just loaded; 1 where three or four of the walk cells
  // under it are not 0.
  void BuildCoarseGrid(int32_t columns, int32_t rows);
  // The coarse byte at a coarse-grid index; outside the grid 1.
  uint8_t CoarseAt(int32_t i, int32_t j) const;
  bool IsCoarseCellBlocked(const THuman& p, int32_t i, int32_t j) const;
  bool IsCoarseLineWalkable(const THuman& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  // Step counts from coarse cell (sx, sy) into LongStepWindow; nothing for a
  // negative cell.
  void FillLongWindow(const THuman& p, int32_t sx, int32_t sy, bool onScreen);
  // One stage towards the target: the waypoints in map pixels, legs split to
  // at most 10 coarse cells while the list has room.
  void FindLongPath(THuman& p);
  // Legs longer than 10 coarse cells take waypoints between; a list that
  // would pass 70 waypoints keeps its longer legs.
  void SplitLongLegs(THuman& p) const;

  // (pixel - centring offset) div 40.
  TPoint CoarseCell(int32_t x, int32_t y) const;

  std::vector<std::vector<uint8_t>> CoarseGrid;  // [column][row]
  // Null until the first fill or search.
  std::unique_ptr<TStepValues<kLongWindowSize>> LongStepWindow, LongFromStart, LongFromGoal;

 private:
  void MakeWindows();
  void JoinLongFills(THuman& p, TPoint s);
  void PullLongGoal(THuman& p, TPoint a, TPoint b);

  std::vector<TFillCell> queue_;
};

}  // namespace actors
