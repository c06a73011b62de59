/*
 * Turns vehicle item ids into kinds, and kinds into a class, a rider capacity and the pixel offset
 * at which a rider is drawn. The offsets are built at compile time from a few hand-set rows and
 * small row builders, then checked by a static_assert. At run time GetRideOffset turns the pose
 * into a column, picks the table set by ride mode, and Lookup reads one point from the pair it is
 * given. Input without a table entry ends as a zero offset or kind 0. Nothing here changes after
 * start, so calls may come in any order.
 */
#include "base/vehicles.h"

#include <array>

#include "base/semantics.h"

namespace base {
namespace {

// ---- Item ids --------------------------------------------------------------

constexpr int32_t kFirstVehicleItem = 48001;
// Indexed by item id minus kFirstVehicleItem. Kind 4 stands twice, for 48010 and 48016, which is
// why nineteen items give only eighteen kinds.
constexpr std::array<uint8_t, 19> kKindOfItem = {6,  8,  5,  9,  7,  10, 1,  2,  3, 4,  // 48001 .. 48010
                                                 11, 12, 13, 14, 15, 4,  16, 17, 18};   // 48011 .. 48019

// ---- Rider offsets ---------------------------------------------------------
// A table pair holds, per body kind 1 .. 4, one offset per facing 0 .. 7 (up,
// up-left, left, down-left, down, down-right, right, up-right). Body kind 0 and
// the non-riding column are zero and not stored.

using Row = std::array<TPoint, 8>;
using RidePair = std::array<Row, 4>;

// One unit step per facing, in the facing order given above; y grows downwards, so up is -1.
constexpr int kDirX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kDirY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// About r / sqrt(2), rounded away from zero.
constexpr int Diagonal(int r) { return (r * 7 + (r < 0 ? -5 : 5)) / 10; }

// The rider at (cx, cy), displaced by (rx, ry) towards the facing; negative
// radii put the seat behind the facing, as on multi-seat vehicles.
constexpr Row Ring(int cx, int cy, int rx, int ry) {
  // Ring(0, -30, 5, 3) facing left gives (-5, -30); facing up-left the radii shrink to 4 and 2,
  // giving (-4, -32).
  Row row{};
  for (int f = 0; f < 8; ++f) {
    // A diagonal facing moves on both axes, so full radii would push the seat further out than at
    // the straight facings.
    const bool diagonal = kDirX[f] != 0 && kDirY[f] != 0;
    row[f].X = cx + kDirX[f] * (diagonal ? Diagonal(rx) : rx);
    row[f].Y = cy + kDirY[f] * (diagonal ? Diagonal(ry) : ry);
  }
  return row;
}

// The rider raised by h at every facing.
constexpr Row Lift(int h) { return Ring(0, -h, 0, 0); }

// Works on its own copy of the row, so one constant can serve as the base of several shifted rows.
constexpr Row Shifted(Row row, int dx, int dy) {
  for (TPoint& p : row) {
    p.X += dx;
    p.Y += dy;
  }
  return row;
}

constexpr RidePair Same(const Row& row) { return {row, row, row, row}; }

// Body kinds 3 and 4 sit a little lower and higher than 1 and 2.
constexpr RidePair Varied(const Row& row) { return {row, row, Shifted(row, 0, 3), Shifted(row, 0, -2)}; }

// All offsets zero. It also fills the places of kinds without offsets, so that the tables can be
// indexed directly by kind.
constexpr RidePair kNone{};

// Rows the vehicle pictures were drawn around.
constexpr Row kShip8 = {{{0, -78}, {-10, -78}, {-20, -68}, {-15, -53}, {0, -48}, {15, -53}, {20, -68}, {10, -78}}};
constexpr Row kBoat4 = {{{0, -12}, {-10, -7}, {-17, -2}, {-10, 8}, {0, 13}, {10, 8}, {17, -2}, {10, -7}}};
constexpr Row kBoat4Body3 = {{{0, -12}, {-10, -2}, {-17, -2}, {-5, 8}, {0, 8}, {5, 8}, {17, -2}, {10, -2}}};
constexpr Row kMount1Body1 = {{{0, 5}, {5, -4}, {7, -5}, {6, -7}, {0, -5}, {-6, -7}, {-7, -5}, {-5, -4}}};
constexpr Row kMount1Body4 = {{{0, 5}, {7, 3}, {9, 0}, {10, -3}, {0, 0}, {-10, -3}, {-9, 0}, {-7, 3}}};
constexpr Row kMount1Seat = {{{0, 5}, {25, 1}, {29, -5}, {26, -17}, {0, -8}, {-26, -17}, {-29, -5}, {-25, 1}}};
constexpr Row kCoach11Driver = {{{15, 15}, {5, 15}, {-10, 5}, {-25, 15}, {-15, 25}, {5, 25}, {10, 20}, {15, 20}}};

// Ride mode 1, by vehicle kind 0 .. 18; kinds 0 and 10 have no pair.
constexpr std::array<RidePair, 19> kMode1 = {
    kNone,
    RidePair{kMount1Body1, kMount1Body1, Shifted(kMount1Body1, 0, 3), kMount1Body4},  // 1
    Same(Lift(25)),                                                                   // 2
    Varied(Ring(0, -30, 5, 3)),                                                       // 3
    RidePair{kBoat4, kBoat4, kBoat4Body3, kBoat4},                                    // 4
    Varied(Ring(0, -15, 15, 10)),                                                     // 5
    Varied(Ring(0, -40, 18, 12)),                                                     // 6
    Varied(Ring(0, -10, 12, 8)),                                                      // 7
    Same(kShip8),                                                                     // 8
    Varied(Ring(0, -55, 20, 14)),                                                     // 9
    kNone,                                                                            // 10
    Varied(Ring(0, -20, 10, 6)),                                                      // 11
    kNone,                                                                            // 12
    Varied(Ring(0, -35, 16, 10)),                                                     // 13
    Varied(Ring(0, -28, 6, 4)),                                                       // 14
    kNone,                                                                            // 15
    kNone,                                                                            // 16
    Same(Lift(90)),                                                                   // 17
    Varied(Ring(0, -22, 8, 5)),                                                       // 18
};

// Ride modes 2 .. 4 sharing one pair, by vehicle kind 0 .. 9: the seat sits
// behind the facing.
constexpr std::array<RidePair, 10> kSeated = {
    kNone,
    Varied(kMount1Seat),             // 1
    Varied(Ring(0, -25, -20, -8)),   // 2
    Varied(Ring(0, -30, -22, -8)),   // 3
    Varied(Ring(0, -12, -24, -10)),  // 4
    Varied(Ring(0, -15, -26, -10)),  // 5
    Varied(Ring(0, -40, -26, -12)),  // 6
    kNone,                           // 7
    Varied(Ring(0, -63, -28, -15)),  // 8
    Varied(Ring(0, -55, -26, -14)),  // 9
};
// Kept apart because kSeated stops at kind 9; SeatedPair picks it by hand.
constexpr RidePair kSeated18 = Varied(Ring(0, -22, -14, -6));

// Kind 11 seats each seat apart, further back for every seat; kind 12 has three
// pairs, all zero.
constexpr std::array<RidePair, 3> kCoach11Seats = {Same(kCoach11Driver), Same(Shifted(kCoach11Driver, -15, -10)),
                                                   Same(Shifted(kCoach11Driver, -30, -20))};

// Both limits are inclusive. Lift(90) for kind 17 lands exactly on -90, so using Varied there
// would give -92 for body kind 4 and stop the build.
constexpr bool WithinPictures(const RidePair& pair) {
  for (const Row& row : pair)
    for (const TPoint& p : row)
      if (p.X < -90 || p.X > 30 || p.Y < -90 || p.Y > 30) return false;
  return true;
}

// Templated on the length because the tables hold 19, 10 and 3 pairs.
template <std::size_t N>
constexpr bool AllWithinPictures(const std::array<RidePair, N>& pairs) {
  for (const RidePair& pair : pairs)
    if (!WithinPictures(pair)) return false;
  return true;
}

// A mistyped offset in these tables fails the build instead of drawing a rider far from the
// vehicle. A new table has to be added here to be covered.
static_assert(AllWithinPictures(kMode1) && AllWithinPictures(kSeated) && AllWithinPictures(kCoach11Seats) &&
              WithinPictures(kSeated18));

// Body kind and column both count from 1, the stored arrays from 0: body kind 3 at column 2 reads
// row 2, point 1. The range check must come before the subtraction, and a null pair counts as no
// offset.
TPoint Lookup(const RidePair* pair, uint8_t bodyKind, int32_t column) {
  if (pair == nullptr || bodyKind < 1 || bodyKind > 4 || column < 1 || column > 8) return {};
  return (*pair)[bodyKind - 1][column - 1];
}

// The size check keeps kinds above 18 from reading past the table.
const RidePair* Mode1Pair(uint8_t kind) {
  if (kind == 0 || kind == 10 || kind >= kMode1.size()) return nullptr;
  return &kMode1[kind];
}

// The mode is checked first because kind 11 uses rideMode - 2 as an index into three pairs. Kinds
// 13 to 17 have no seated table and reuse their mode 1 pair, so their offset is the same in modes
// 1 to 4. Kind 10 falls through to no pair.
const RidePair* SeatedPair(uint8_t kind, uint8_t rideMode) {
  if (rideMode < 2 || rideMode > 4) return nullptr;
  if (kind >= 1 && kind <= 9) return &kSeated[kind];
  if (kind == 11) return &kCoach11Seats[rideMode - 2];
  if (kind == 12) return &kNone;
  if (kind >= 13 && kind <= 17) return Mode1Pair(kind);
  if (kind == 18) return &kSeated18;
  return nullptr;
}

// Kinds whose riders' poses carry the extra 28 of the vehicle actor.
bool ShiftedPose(uint8_t kind) { return (kind >= 2 && kind <= 12) || (kind >= 15 && kind <= 17); }

}  // namespace

// The subtraction is done in 64 bits, since a very low id minus 48001 would overflow int32. Item
// 48016 gives index 15 and so kind 4.
uint8_t ItemToVehicleKind(int32_t itemId) {
  const int64_t index = int64_t{itemId} - kFirstVehicleItem;
  if (index < 0 || index >= static_cast<int64_t>(kKindOfItem.size())) return 0;
  return kKindOfItem[static_cast<std::size_t>(index)];
}

// Each kind from 1 to 18 stands under exactly one class; a kind added to the item table but not
// here would get class 0.
uint8_t VehicleKindClass(uint8_t vehicleKind) {
  switch (vehicleKind) {
    case 1:
    case 2:
    case 3:
    case 11:
    case 14:
    case 18:
      return 1;
    case 4:
    case 5:
    case 7:
    case 10:
    case 12:
    case 15:
    case 16:
      return 2;
    case 6:
    case 8:
    case 9:
    case 13:
    case 17:
      return 3;
    default:
      return 0;
  }
}

uint8_t VehicleKindCapacity(uint8_t vehicleKind) {
  // Indexed by kind, with entry 0 for no vehicle. It has to grow along with the kinds, as a kind
  // past its end carries nobody.
  static constexpr std::array<uint8_t, 19> kCapacity = {0, 2, 1, 2, 2, 1, 1, 2, 2, 2, 4, 4, 4, 1, 1, 1, 4, 4, 2};
  return vehicleKind < kCapacity.size() ? kCapacity[vehicleKind] : 0;
}

TPoint RideOffsetMode1(uint8_t vehicleKind, uint8_t bodyKind, int32_t column) {
  return Lookup(Mode1Pair(vehicleKind), bodyKind, column);
}

TPoint RideOffsetSeated(uint8_t vehicleKind, uint8_t rideMode, uint8_t bodyKind, int32_t column) {
  return Lookup(SeatedPair(vehicleKind, rideMode), bodyKind, column);
}

// Example: body kind 1, pose 48, ride mode 1, kind 3 and base (100, 200) give column 3, facing
// left, offset (-5, -30) and the result (95, 170). Body kind 3 would give (95, 173).
TPoint GetRideOffset(uint8_t bodyKind, uint8_t pose, uint8_t rideMode, uint8_t vehicleKind, int32_t baseX,
                     int32_t baseY) {
  // 45 is 17 plus the extra 28. The result is signed, so a pose below the riding range becomes
  // zero or negative and Lookup answers no offset instead of wrapping to a large column.
  const int32_t column = pose - (ShiftedPose(vehicleKind) ? 45 : 17);
  // Any mode other than 1 goes to the seated tables, which give no offset outside modes 2 to 4.
  const TPoint offset = rideMode == 1 ? RideOffsetMode1(vehicleKind, bodyKind, column)
                                      : RideOffsetSeated(vehicleKind, rideMode, bodyKind, column);
  return {CheckedAdd(baseX, offset.X), CheckedAdd(baseY, offset.Y)};
}

}  // namespace base
