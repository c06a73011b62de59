/*
 * Turns two points into a list of walkable waypoints. FindPath on either grid converts the points
 * to cells, wraps the grid in a rules object and calls Run; Search then tries a direct line and,
 * if it is blocked, hands its last open cell to BestFirst, whose chain of cells Smooth shortens.
 * The work cells, open list and path buffers belong to a search object that is reused, so one
 * search must finish before the next starts on the same object. The result is in cells until
 * CellsToScreen converts it.
 */
#include "housing/furniture/grid_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "housing/furniture/architecture_grid.h"
#include "housing/furniture/furniture_grid.h"

namespace housing {
namespace {

// Entry 0 is a filler so that directions count from 1. Entries 1 to 4 are the straight steps and 5
// to 8 the diagonals, so Expand leaves the diagonals out by stopping at 4.
constexpr std::array<TPoint, 9> kDirections{
    {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

double Distance(TPoint a, TPoint b) {
  const double dx = a.X - b.X, dy = a.Y - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}
int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }
// Stays at 255 instead of wrapping to 0, because Step 0 means a cell that has not been reached.
uint8_t NextStep(uint8_t step) { return step == 255 ? 255 : static_cast<uint8_t>(step + 1); }

}  // namespace

// A cell closes once expanded and offers at most eight neighbours, so eight entries per cell is
// enough for the open list not to reallocate during a search.
TGridPathSearch::TGridPathSearch() : work_(size_t{kWorkCells} * kWorkCells) { open_.reserve(work_.size() * 8 + 8); }

// Returns null outside the work square. A cell with an older stamp still holds a former search and
// is reset here, which spares clearing 101 * 101 = 10201 cells per search; reading work_ directly
// would bypass that.
TGridPathSearch::WorkCell* TGridPathSearch::At(TPoint w) {
  if (w.X < 0 || w.X >= kWorkCells || w.Y < 0 || w.Y >= kWorkCells) return nullptr;
  WorkCell& cell = work_[static_cast<size_t>(w.X) * kWorkCells + static_cast<size_t>(w.Y)];
  if (cell.Stamp != stamp_) {
    cell = WorkCell{};
    cell.Stamp = stamp_;
  }
  return &cell;
}

// Steps along the longer axis and rounds the shorter one, testing each cell after from but not
// from itself. When a cell blocks, Last is the one before it, which is from if the very first step
// fails. A target outside the zone returns with HasLast false, as no step was tried.
TGridPathSearch::LineResult TGridPathSearch::LineWalk(TPoint from, TPoint to) const {
  LineResult r;
  if (from == to) return {true, false, {}};
  if (!rules_->InZone(to)) return r;
  const int32_t dx = to.X - from.X, dy = to.Y - from.Y;
  const bool alongY = std::abs(dx) < std::abs(dy);
  const int32_t steps = alongY ? std::abs(dy) : std::abs(dx);
  TPoint prev = from;
  for (int32_t i = 1; i <= steps; ++i) {
    TPoint next;
    if (alongY) {
      next.Y = from.Y + i * Sign(dy);
      // From (2, 3) to (4, 8), dx is 2 and dy 5: at i = 2, Y is 3 + 2 = 5 and X is trunc(2 * 0.4 +
      // 2 + 0.5) = 3.
      next.X = static_cast<int32_t>(std::trunc(i * (double(dx) / std::abs(dy)) + from.X + 0.5));
    } else {
      next.X = from.X + i * Sign(dx);
      next.Y = static_cast<int32_t>(std::trunc(i * (double(dy) / std::abs(dx)) + from.Y + 0.5));
    }
    r.HasLast = true;
    r.Last = prev;
    const bool minorChanged = alongY ? next.X != prev.X : next.Y != prev.Y;
    // Measured from the start of the line, so it limits the whole stretch and not the single step.
    bool blocked = rules_->FarApart(from, next);
    // With four directions a step that changes both axes would cut a corner, so both cells beside
    // the diagonal must be open too. With eight directions this test is left out.
    if (!blocked && directions_ == 1 && minorChanged)
      blocked = !rules_->LineFree({prev.X, next.Y}) || !rules_->LineFree({next.X, prev.Y});
    if (!blocked) blocked = !rules_->LineFree(next);
    if (blocked) return r;
    prev = next;
  }
  r.Clear = true;
  return r;
}

int32_t TGridPathSearch::Run(const TGridPathRules& rules, TPoint start, TPoint goal, int32_t directions,
                             std::span<TPoint> waypoints) {
  if (directions != 1 && directions != 2) return 0;
  if (waypoints.empty()) return 0;
  rules_ = &rules;
  directions_ = directions;
  // The limit follows the caller's span but stops at 255, which leaves a slot spare in the
  // 256-cell buffer.
  capacity_ = static_cast<int32_t>(std::min<size_t>(waypoints.size(), scratch_.size() - 1));
  Path& path = scratch_;
  int32_t count = Search(start, goal, path);
  // A start equal to the goal comes back as a clear line of two identical points, which is no
  // walk.
  if (count == 2 && path[0] == path[1]) count = 0;
  // One waypoint outside the zone or off the screen discards the whole path. Direct lines need
  // this because LineWalk never asks OnScreen; the start is exempt, so a walker standing outside
  // can still come in.
  for (int32_t i = 1; i < count; ++i)
    if (!AreaOk(path[static_cast<size_t>(i)])) count = 0;
  std::copy_n(path.begin(), count, waypoints.begin());
  return count;
}

int32_t TGridPathSearch::Search(TPoint start, TPoint goal, Path& out) {
  auto shut = [&](TPoint c) { return !rules_->InZone(c) || !rules_->Free(c); };
  // When the start and its four straight neighbours are shut, a free goal is returned as one
  // direct leg without testing what lies between, which lets a walled-in walker out.
  const bool boxedIn = shut(start) && shut({start.X - 1, start.Y}) && shut({start.X + 1, start.Y}) &&
                       shut({start.X, start.Y - 1}) && shut({start.X, start.Y + 1});
  if (boxedIn && !shut(goal)) {
    out[0] = start;
    out[1] = goal;
    return 2;
  }
  const LineResult line = LineWalk(start, goal);
  if (line.Clear) {
    out[0] = start;
    out[1] = goal;
    return 2;
  }
  // Here the goal lies outside the zone, so the search begins at the start itself and can end at
  // the best cell it found.
  if (!line.HasLast) return BestFirst(start, goal, out);
  int32_t count = BestFirst(line.Last, goal, out);
  // With nothing better found, the walk ends where the line was blocked. If that is the start
  // itself, Run sees two equal points and returns 0.
  if (count == 0) {
    out[0] = line.Last;
    count = 1;
  }
  // The start goes in front; past the capacity the cell next to it drops.
  count = std::min(count, capacity_ - 1);
  // Copies from the back because source and target overlap by all but one cell.
  std::copy_backward(out.begin(), out.begin() + count, out.begin() + count + 1);
  out[0] = start;
  return count + 1;
}

// Offers each neighbour of c to the open list and then closes c. Blocked neighbours are closed at
// once, so they are not queued.
void TGridPathSearch::Expand(WorkCell& c, TPoint startWork, TPoint goalWork) {
  if (c.Closed) return;
  const int32_t dirs = directions_ == 2 ? 8 : 4;
  for (int32_t d = 1; d <= dirs; ++d) {
    const TPoint at{c.Position.X + kDirections[static_cast<size_t>(d)].X,
                    c.Position.Y + kDirections[static_cast<size_t>(d)].Y};
    WorkCell* n = At(at);
    if (!n) continue;
    const TPoint cell{at.X + rules_->Offset.X, at.Y + rules_->Offset.Y};
    if (!AreaOk(cell)) continue;
    if (!rules_->Free(cell)) {
      n->Closed = 1;
      continue;
    }
    const double h = Distance(at, goalWork), g = Distance(at, startWork);
    // Both distances depend on the cell's place alone, not on the route, so a cell reached a
    // second time ties with itself and keeps its first parent.
    if (n->Step != 0 && n->H + n->G <= h + g) continue;
    n->H = h;
    n->G = g;
    n->Parent = c.Position;
    n->Position = at;
    n->Step = NextStep(c.Step);
    // The start is closed but still has Step 0, so a neighbour gets past the test above and gives
    // it a parent; it must not be queued again.
    if (n->Closed) continue;
    // The list stays sorted by step + h; an insertion sort keeps equal keys
    // in arrival order and allocates nothing.
    open_.push_back(n);
    // Stops at openHead_, since the entries before it have already been taken.
    for (size_t i = open_.size() - 1; i > openHead_; --i) {
      WorkCell* a = open_[i - 1];
      WorkCell* b = open_[i];
      if (a->Step + a->H <= b->Step + b->H) break;
      std::swap(open_[i - 1], open_[i]);
    }
    // Remembers a fallback for a goal that is not reached: the smallest sum of distances to goal
    // and start, and on a tie the cell nearer the goal.
    const double key = n->H + n->G, bestKey = best_.H + best_.G;
    if (key < bestKey || (key == bestKey && n->H < best_.H)) best_ = *n;
  }
  c.Closed = 1;
}

int32_t TGridPathSearch::BestFirst(TPoint start, TPoint goal, Path& out) {
  if (start == goal) return 0;
  if (LineWalk(start, goal).Clear) {
    out[0] = start;
    out[1] = goal;
    return 2;
  }
  // After a wrap, old stamps could match new searches and untouched cells carry 0, so the grid is
  // cleared and numbering restarts at 1.
  if (++stamp_ == 0) {
    for (WorkCell& c : work_) c = WorkCell{};
    stamp_ = 1;
  }
  open_.clear();
  openHead_ = 0;
  best_ = WorkCell{};
  const TPoint sw{start.X - rules_->Offset.X, start.Y - rules_->Offset.Y};
  TPoint gw{goal.X - rules_->Offset.X, goal.Y - rules_->Offset.Y};
  WorkCell* s = At(sw);
  if (!s) return 0;
  s->Position = sw;
  s->Step = 0;
  // With four directions the start is rated by steps, so a goal 3 across and 4 down gives 7 and
  // not 5.
  s->H = directions_ == 1 ? std::abs(gw.X - sw.X) + std::abs(gw.Y - sw.Y) : Distance(sw, gw);
  best_ = *s;
  Expand(*s, sw, gw);
  while (openHead_ < open_.size()) {
    WorkCell* c = open_[openHead_++];
    if (c->Position == gw) break;
    Expand(*c, sw, gw);
  }
  const WorkCell* g = At(gw);
  const bool reached = g && g->Parent.X != 0;
  const bool bestEmpty = best_.Step == 0 && best_.H == 0;
  // A goal that is out of the zone or was not reached is replaced by the best cell. If that is
  // still the start, 0 tells the caller that nothing was gained.
  if ((!rules_->InZone(goal) || !reached) && !bestEmpty) {
    if (best_.Position == sw) return 0;
    gw = best_.Position;
    g = At(gw);
  }
  if (!g) return 0;
  // The chain from the goal back; past the capacity the cells nearest the
  // goal are kept.
  std::array<TPoint, 256>& chain = smoothed_;
  int32_t kept = 0;
  if (g->Step != 0) {
    TPoint at = gw;
    for (int32_t guard = 0; at != sw && kept < capacity_ - 1 && guard < kWorkCells * kWorkCells; ++guard) {
      chain[static_cast<size_t>(kept++)] = {at.X + rules_->Offset.X, at.Y + rules_->Offset.Y};
      const WorkCell* c = At(at);
      if (!c || c->Parent.X == 0) break;
      at = c->Parent;
    }
  }
  out[0] = start;
  // Reverses the chain behind the start: with kept = 3, chain[0], the goal end, goes to out[3].
  // This has to come before Smooth, which overwrites the buffer chain refers to.
  for (int32_t i = 0; i < kept; ++i) out[static_cast<size_t>(kept - i)] = chain[static_cast<size_t>(i)];
  int32_t count = kept + 1;
  const TPoint target = out[static_cast<size_t>(count - 1)];
  // Repeats until a pass drops nothing, as each shorter path can open new lines of sight.
  for (int32_t pass = 0; pass < kWorkCells; ++pass) {
    const int32_t next = Smooth(target, out, count);
    if (next == count) break;
    count = next;
  }
  return count;
}

// Greedy shortening: a is the last waypoint kept, and p looks ahead until one is hidden from a;
// the last one seen is then kept and becomes the new a. If point 1 sees 2 and 3 but not 4, 3 is
// kept and the look-ahead restarts there. w must not be smoothed_, where the result is gathered.
int32_t TGridPathSearch::Smooth(TPoint goal, Path& w, int32_t n) {
  if (n <= 2) return n;
  Path& o = smoothed_;
  int32_t m = 0;
  auto put = [&](TPoint p) { o[static_cast<size_t>(m++)] = p; };
  auto wp = [&](int32_t i) { return w[static_cast<size_t>(i - 1)]; };  // 1-based
  put(wp(1));
  bool done = false;
  if (LineWalk(wp(1), goal).Clear) {
    put(goal);
    done = true;
  }
  int32_t a = 1;
  for (int32_t round = 0; !done && round <= n; ++round) {
    // Defaults to the next waypoint, so a advances even when that one is hidden.
    int32_t v = a + 1;
    for (int32_t p = a + 1; p <= n && !done; ++p) {
      if (LineWalk(wp(a), wp(p)).Clear) {
        v = p;
        if (p == n) {
          put(wp(n));
          done = true;
        } else if (a != 1 && LineWalk(wp(p), goal).Clear) {
          put(wp(p));
          put(goal);
          done = true;
        }
        continue;
      }
      put(wp(v));
      a = v;
      if (LineWalk(wp(a), goal).Clear) {
        put(goal);
        done = true;
      }
      break;
    }
  }
  // A pass that never reaches the goal leaves the path as it was.
  if (!done || m > n) return n;
  std::copy_n(o.begin(), m, w.begin());
  return m;
}

// House and city each have their own search object, so a search in one leaves the other's state
// alone.
TGridPathSearch& HousePathSearch() {
  static TGridPathSearch* search = new TGridPathSearch();
  return *search;
}

TGridPathSearch& CityPathSearch() {
  static TGridPathSearch* search = new TGridPathSearch();
  return *search;
}

// ---- the two copies

namespace {

class HouseRules : public TGridPathRules {
 public:
  HouseRules(const TWY_FurnitureMng& grid, int32_t zone, TRect area, uint16_t usingSlot)
      : grid_(grid), zone_(zone), area_(area), using_(usingSlot) {
    Offset = {kHouseOffsetX, kHouseOffsetY};
  }
  bool InZone(TPoint c) const override { return grid_.CellInZone({c.X, c.Y, 1}, zone_); }
  bool Free(TPoint c) const override { return grid_.FurnitureAtPoint({c.X, c.Y, 1}, zone_) == 0; }
  // The piece in slot using_ does not block a direct line, while Free still counts it as an
  // obstacle for the best-first search.
  bool LineFree(TPoint c) const override {
    const uint8_t occupant = grid_.FurnitureAtPoint({c.X, c.Y, 1}, zone_);
    return occupant == 0 || (using_ != 0 && occupant == using_);
  }
  bool OnScreen(TPoint c) const override {
    const TPoint p = grid_.CellToScreen({c.X, c.Y, 1});
    return p.X >= area_.Left && p.X <= area_.Right && p.Y >= area_.Top && p.Y <= area_.Bottom;
  }

 private:
  const TWY_FurnitureMng& grid_;
  int32_t zone_;
  TRect area_;
  uint16_t using_;
};

class CityRules : public TGridPathRules {
 public:
  CityRules(const TArchitectureMng& grid, int32_t zone) : grid_(grid), zone_(zone) {
    Offset = {kCityOffsetX, kCityOffsetY};
  }
  bool InZone(TPoint c) const override { return grid_.CellInZone(c, zone_); }
  bool Free(TPoint c) const override { return grid_.BuildingAtPoint(c, true) == 0; }
  bool FarApart(TPoint from, TPoint to) const override { return grid_.CellsFarApart(from, to); }

 private:
  const TArchitectureMng& grid_;
  int32_t zone_;
};

}  // namespace

int32_t TWY_FurnitureMng::FindPath(TPoint from, TPoint to, int32_t directions, TRect area, std::span<TPoint> waypoints,
                                   int32_t zone, uint16_t usingSlot) const {
  RecFurnitureCell start = PointToCell(from), goal = PointToCell(to);
  // With a piece in use the walk starts one cell further on both axes: (20, 30) becomes (21, 31).
  if (usingSlot != 0) {
    start.X += 1;
    start.Y += 1;
  }
  // The temporary rules object lives until Run returns, and the search keeps a pointer to it, so
  // the rules must not be used between searches.
  return HousePathSearch().Run(HouseRules(*this, zone, area, usingSlot), {start.X, start.Y}, {goal.X, goal.Y},
                               directions, waypoints);
}

void TWY_FurnitureMng::CellsToScreen(std::span<TPoint> waypoints) const {
  // Converts in place, so a second call on the same waypoints would take points for cells. Pass
  // just the part that FindPath filled.
  for (TPoint& p : waypoints) {
    const TPoint m = CellToScreen({p.X, p.Y, 1});
    p = {m.X, m.Y + Geometry.HalfH};
  }
}

int32_t TArchitectureMng::FindPath(TPoint from, TPoint to, int32_t directions, TRect /*area*/,
                                   std::span<TPoint> waypoints, int32_t zone) const {
  return CityPathSearch().Run(CityRules(*this, zone), PointToCell(from), PointToCell(to), directions, waypoints);
}

void TArchitectureMng::CellsToScreen(std::span<TPoint> waypoints) const {
  for (TPoint& p : waypoints) {
    const TPoint m = CellToScreen(p.X, p.Y);
    p = {m.X, m.Y + Geometry.HalfH};
  }
}

}  // namespace housing
