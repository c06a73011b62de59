#pragma once
// The ice-cream shop's counter: the six stations (cone, three flavours, jam,
// candy), the ice cream in the player's hand, the customers' orders and
// their bubbles, the trash can and the rising score pop-up.
#include <array>
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "widgets/component.h"

namespace minigames::icecream {

class TIceCreamGame;

// Cone, then scoop, jam and candy of layers 1..3. A scoop is 0 or its
// flavour 1 red, 2 yellow, 3 brown; the rest are 0 or 1.
using TIceCream = std::array<int32_t, 10>;
inline constexpr size_t kCone = 0;
inline constexpr size_t Scoop(int32_t layer) { return static_cast<size_t>(1 + 3 * (layer - 1)); }
inline constexpr size_t Jam(int32_t layer) { return Scoop(layer) + 1; }
inline constexpr size_t Candy(int32_t layer) { return Scoop(layer) + 2; }

enum TStationKind : int32_t { kConeStation = 1, kRed = 2, kYellow = 3, kBrown = 4, kJam = 5, kCandy = 6 };
inline constexpr int32_t kFullStock = 10;

// The mouse of the main surface, as the counter's hit tests read it.
TPoint MousePosition();

// A hit area; its edges hold too.
struct TBox {
  int32_t X = 0, Y = 0, W = 0, H = 0;
  bool Holds(TPoint at) const { return X <= at.X && at.X <= X + W && Y <= at.Y && at.Y <= Y + H; }
  friend bool operator==(const TBox&, const TBox&) = default;
};

// One station of the counter (TMaterial).
struct TMaterial {
  int32_t Kind = 0;
  int32_t Stock = kFullStock;
  std::array<int32_t, 7> Pictures{-1, -1, -1, -1, -1, -1, -1};  // fill states 1..6
  int32_t Value = 0;
  TBox Box;
  int32_t State = 1;
  // A use: the stock drops, and the fill state rises at each even stock.
  void Consume();
  // Full again for ten times the value, shown as a pop-up at the station.
  void Refill(TIceCreamGame& game);
};

class TMaterialMgr {
 public:
  TMaterialMgr();
  void Draw() const;
  // The press on the counter: the first station under the mouse fills it
  // again when empty, or adds its material where the rules allow.
  void Click(TIceCreamGame& game);
  std::array<TMaterial, 7> Stations;  // 1..6
};

// The ice cream in hand (TModel).
class TModel {
 public:
  TModel();
  void Clear() { Values = {}; }
  bool HitTest() const { return PickUp.Holds(MousePosition()); }
  void Draw() const;
  int32_t Dragging = 0;  // -1 held
  TIceCream Values{};
  TBox PickUp{368, 478, 100, 200};
  int32_t Total = 0;

 private:
  int32_t cone_ = -1, jam_ = -1, candy_ = -1;
  std::array<int32_t, 4> flavours_{-1, -1, -1, -1};  // by flavour 1..3
};

// An order (TIceCreamPattern).
class TIceCreamPattern {
 public:
  TIceCreamPattern();
  // A new order; the first five are plain, later ones richer, and richer
  // again with more than 15 seconds left.
  void Generate(int32_t handedOut, int32_t secondsLeft);
  void Draw(int32_t x, int32_t y) const;
  TIceCream Values{};

 private:
  int32_t cone_ = -1, jam_ = -1, candy_ = -1;
  std::array<int32_t, 4> flavours_{-1, -1, -1, -1};
};

// A customer's order bubble (TQuery).
class TQuery {
 public:
  TQuery();
  void Draw(int32_t x, int32_t y) const;
  bool Matches(const TIceCream& values) const { return Pattern.Values == values; }
  TIceCreamPattern Pattern;
  int32_t Visible = 0;  // -1 shown

 private:
  int32_t bubble_ = -1;
};

// The trash can: a drawable hit area.
class TTrashCan : public widgets::TQo_Component {
 public:
  TTrashCan();
  void Draw() const;
  bool HitTest(int32_t PX, int32_t PY) override { return Area.Holds({PX, PY}); }
  // The release over the can while the ice cream is held: thrown away,
  // nothing refunded.
  void Drop(TIceCreamGame& game);
  int32_t InUse = 0;  // -1 in use
  uint32_t InUseStamp = 0;
  TBox Area{3, 390, 98, 199};

 private:
  int32_t using_ = -1, idle_ = -1;
};

// The rising score pop-up (TScoreImage).
class TScoreImage {
 public:
  static constexpr int32_t kMinus = -1, kPlus = -2;
  TScoreImage();
  void Show(int32_t value, int32_t x, int32_t y);
  // The sign, then the hundreds of value mod 1000 when there are any, the
  // tens (also 0) and the units: digits 0..9, kMinus or kPlus.
  std::vector<int32_t> Glyphs() const;
  // The glyphs 18 pixels apart; then it rises 2 pixels.
  void Draw();
  int32_t Value = 0, X = 0, Y = 0;
  uint32_t ShownAt = 0;
  int32_t Visible = 0;

 private:
  std::array<int32_t, 10> digits_{};
  int32_t plus_ = -1, minus_ = -1;
};

}  // namespace minigames::icecream
