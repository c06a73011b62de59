/*
 * Keeps ten figures dressed as randomly chosen NPCs and places, moves, measures and draws them.
 * Dressing sets the kind and the lying row, which the edge methods later read to find the grip
 * points. Reshuffle dresses before it scatters, because Scatter uses the new figure's width and
 * height. Scatter ends with the depth sort, and DrawAll relies on it by painting in plain index
 * order; the shift and drop methods move a doll without sorting again.
 */
#include "actors/figures/dolls.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/fault.h"
#include "platform/system/random.h"

namespace actors {
namespace {

constexpr uint8_t kNpcKind = 3;
constexpr uint8_t kLyingLeftRow = 11, kLyingRightRow = 13;
constexpr int32_t kFloorLeft = 336, kFloorSpan = 243, kFloorTop = 285, kFloorDepth = 90;
constexpr uint8_t kFixedLookKind = 6;
constexpr std::array<uint8_t, 9> kFixedLook = {4, 4, 4, 6, 7, 0, 5, 2, 6};

}  // namespace

TNpcDoll::TNpcDoll(int32_t npcId) : THuman(-1) {
  Id = npcId;
  Kind = kNpcKind;
  FrameNo = 1;
  ScreenX = ScreenY = -100;
  MapX = TargetX = 475;
  MapY = TargetY = 550;
  DrawScale = 12;
  BodyKind = 0;
  ShadowOn = 0;
}

TDollManage::TDollManage() {
  for (int32_t i = 0; i < kDollCount; ++i) Dress(i);
}

TNpcDoll& TDollManage::Doll(int32_t index) {
  if (index < 0 || index >= kDollCount) throw RangeFault("doll index " + std::to_string(index) + " outside 0..9");
  return *Dolls[static_cast<size_t>(index)];
}

// The doll takes its NPC's name, look and record data, as any NPC does.
void TDollManage::Dress(int32_t index) {
  const int32_t kind = platform::Random(7) + 1;
  std::unique_ptr<TNpcDoll>& held = Dolls[static_cast<size_t>(index)];
  // The object is made once and redressed afterwards, so a reference from Doll stays valid across
  // Reshuffle.
  if (!held) held = std::make_unique<TNpcDoll>(DollNpcIds[static_cast<size_t>(kind)]);
  TNpcDoll& doll = *held;
  // Clears the look left by an earlier dressing before the new NPC's data is set.
  doll.LookPattern.fill(4);
  doll.Id = DollNpcIds[static_cast<size_t>(kind)];
  doll.Kind = kNpcKind;
  doll.SetNpcData(static_cast<uint32_t>(doll.Id));
  doll.DollKind = kind;
  // Runs after SetNpcData so that these nine values have the last word in the first nine places.
  if (kind == kFixedLookKind) std::copy(kFixedLook.begin(), kFixedLook.end(), doll.LookPattern.begin());
  doll.ActionRow = platform::Random(2) == 0 ? kLyingLeftRow : kLyingRightRow;
}

void TDollManage::ShiftX(int32_t index, int32_t amount) {
  if (index != -1) Doll(index).ScreenX -= amount;
}

void TDollManage::ShiftY(int32_t index, int32_t amount) {
  if (index != -1) Doll(index).ScreenY -= amount;
}

void TDollManage::DropStep(int32_t index, int32_t floorY) {
  TNpcDoll& doll = Doll(index);
  // With floorY 300, y 290 becomes 293 and y 298 becomes 300. A doll already below the floor is
  // lifted to it.
  doll.ScreenY = doll.ScreenY + 3 < floorY ? doll.ScreenY + 3 : floorY;
}

// The figure width for an edge; 0 and no doll for the indexes -8..-1.
int32_t TDollManage::EdgeWidth(int32_t index, TNpcDoll*& doll) {
  // Indexes below -8 or above 9 still reach Doll and raise its RangeFault; a null doll tells the
  // callers to answer 0.
  doll = index >= -8 && index <= -1 ? nullptr : &Doll(index);
  return doll ? doll->FigureWidth() : 0;
}

int32_t TDollManage::LeftEdge(int32_t index) {
  TNpcDoll* doll = nullptr;
  const int32_t w = EdgeWidth(index, doll);
  if (!doll) return 0;
  const int32_t x = doll->ScreenX;
  // Only row 11 with kinds 1..4 moves the edge off the centred half width. For x 300 and width 120
  // the centred edge is 240, kind 1 gives 210 and kinds 2..4 give 220. RightEdge mirrors this for
  // row 13: 360, 390 and 380.
  if (doll->ActionRow != kLyingLeftRow) return x - w / 2;
  if (doll->DollKind == 1) return x - w + w / 4;
  if (doll->DollKind >= 2 && doll->DollKind <= 4) return x - w + w / 3;
  return x - w / 2;
}

int32_t TDollManage::RightEdge(int32_t index) {
  TNpcDoll* doll = nullptr;
  const int32_t w = EdgeWidth(index, doll);
  if (!doll) return 0;
  const int32_t x = doll->ScreenX;
  if (doll->ActionRow != kLyingRightRow) return x + w / 2;
  if (doll->DollKind == 1) return x + w - w / 4;
  if (doll->DollKind >= 2 && doll->DollKind <= 4) return x + w - w / 3;
  return x + w / 2;
}

// The exchange pass over every pair (i, j): afterwards y does not decrease
// with the index.
void TDollManage::SortByDepth() {
  for (int32_t i = 0; i < kDollCount; ++i) {
    for (int32_t j = 0; j < kDollCount; ++j) {
      TNpcDoll& a = Doll(i);
      TNpcDoll& b = Doll(j);
      // The inner loop has to cover the whole range, not start at i + 1: pass 0 brings the largest
      // y to index 0, and later passes insert their doll among those before it. y values 5, 9, 7
      // become 9, 5, 7, then 5, 9, 7, then 5, 7, 9.
      if (a.ScreenY >= b.ScreenY) continue;
      std::swap(a.ScreenX, b.ScreenX);
      std::swap(a.ScreenY, b.ScreenY);
    }
  }
}

// A figure wider than 484 pixels would leave no room: at least one place.
void TDollManage::Scatter() {
  for (int32_t i = 0; i < kDollCount; ++i) {
    TNpcDoll& doll = Doll(i);
    const int32_t w = doll.FigureWidth();
    doll.ScreenX = kFloorLeft + platform::Random(std::max(1, kFloorSpan - w / 2));
    const int32_t h = doll.FigureHeight();
    // Random(90) / 4 gives 0..22, so y lies between 285 and 307 plus the height; a figure 60 high
    // lands at 345..367.
    doll.ScreenY = kFloorTop + 5 + platform::Random(kFloorDepth) / 4 + h - 5;
  }
  SortByDepth();
}

void TDollManage::Reshuffle() {
  for (int32_t i = 0; i < kDollCount; ++i) Dress(i);
  Scatter();
}

void TDollManage::DrawAll() {
  for (int32_t i = 0; i < kDollCount; ++i) Doll(i).Draw(1, 1, 0, 255);
}

}  // namespace actors
