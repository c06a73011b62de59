#pragma once
// The path search both placement grids carry: a straight line first, then a
// best-first search over a fixed 101 x 101 work grid keyed by step count plus
// distance, the nearest reachable cell when the target cannot be reached, and
// a pass that drops waypoints which see past each other.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/types.h"

namespace housing {

inline constexpr int32_t kWorkCells = 101;
inline constexpr int32_t kPathCapacity = 70;

// What differs between the house and the city: the cells a walk may enter.
class TGridPathRules {
 public:
  virtual ~TGridPathRules() = default;
  // The zone rectangle that bounds the walk.
  virtual bool InZone(TPoint cell) const = 0;
  // Free for the best-first search.
  virtual bool Free(TPoint cell) const = 0;
  // Free for the straight line (the house lets the used piece through).
  virtual bool LineFree(TPoint cell) const { return Free(cell); }
  // The city's 700 / 600 pixel limit of one straight line.
  virtual bool FarApart(TPoint /*from*/, TPoint /*to*/) const { return false; }
  // The house keeps every cell of a path on the visible screen.
  virtual bool OnScreen(TPoint /*cell*/) const { return true; }
  TPoint Offset;
};

class TGridPathSearch {
 public:
  TGridPathSearch();
  // Grid cells in, grid cells out (waypoints[0] the start); the count, 0
  // when there is no path or the directions are neither 1 nor 2.
  int32_t Run(const TGridPathRules& rules, TPoint start, TPoint goal, int32_t directions, std::span<TPoint> waypoints);

 private:
  struct WorkCell {
    uint8_t Closed = 0;
    TPoint Parent;  // work coordinates; X 0: none
    TPoint Position;
    uint8_t Step = 0;
    double H = 0, G = 0;
    uint32_t Stamp = 0;  // the search that last cleared it
  };
  struct LineResult {
    bool Clear = false;
    bool HasLast = false;
    TPoint Last;
  };
  using Path = std::array<TPoint, 256>;

  LineResult LineWalk(TPoint from, TPoint to) const;
  bool AreaOk(TPoint cell) const { return rules_->InZone(cell) && rules_->OnScreen(cell); }
  int32_t Search(TPoint start, TPoint goal, Path& out);
  int32_t BestFirst(TPoint start, TPoint goal, Path& out);
  void Expand(WorkCell& c, TPoint startWork, TPoint goalWork);
  int32_t Smooth(TPoint goal, Path& path, int32_t count);
  WorkCell* At(TPoint work);

  const TGridPathRules* rules_ = nullptr;
  int32_t directions_ = 1;
  int32_t capacity_ = kPathCapacity;
  std::vector<WorkCell> work_;
  // Each search clears a cell the first time it reaches it.
  uint32_t stamp_ = 0;
  std::vector<WorkCell*> open_;
  size_t openHead_ = 0;
  WorkCell best_;
  Path scratch_{}, smoothed_{};
};

// The one work buffer of each copy, made on first use for the program's life.
TGridPathSearch& HousePathSearch();
TGridPathSearch& CityPathSearch();

}  // namespace housing
