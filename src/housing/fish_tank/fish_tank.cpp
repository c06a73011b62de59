/*
 * Simulates the aquarium and applies the server's replies to it. Each frame StepFishTank moves the
 * fish, lets food and bubbles move, points fish at nearby food and tests what was eaten, reporting
 * eaten and sunk food through a callback. Slots 1 and 2 hold resident fish set at construction,
 * while slots 3 to 10 follow the server's list. TFishTank::Reply changes the counters, food and
 * fish and returns what the windows should do next, and TFishChoice steps through the kinds to buy
 * or remove.
 */
#include "housing/fish_tank/fish_tank.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/system/random.h"

namespace housing {
namespace {

constexpr int32_t kTankRangeX = 550, kTankRangeY = 310;
constexpr uint32_t kFishTankFrameMs = 500, kSinkMs = 1000;
constexpr int32_t kFixedFishMinY = 100;
constexpr int32_t kSinkingKind = 6;
constexpr int32_t kSinkTravel = 100;
constexpr double kSeekReach = 150.0;

// The nearest integer, halves to even (the default rounding mode).
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

int32_t KindOf(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

// Picture 0 means no fish. The picture is cut into 4 columns and 2 rows, and the ranges keep the
// whole frame in the tank: 240 by 120 gives frames of 60 by 60 and ranges of 490 and 250. SinksNow
// and MinTargetY are not touched, so callers set them separately.
void TFish::SetKind(int32_t picture, TFishPictureSize size) {
  Picture = picture == 0 ? -1 : picture;
  HasPicture = picture == 0 ? 0 : 1;
  FrameWidth = size.Width / 4;
  FrameHeight = size.Height / 2;
  RangeX = kTankRangeX - FrameWidth;
  RangeY = kTankRangeY - FrameHeight;
  X = platform::Random(RangeX);
  Y = platform::Random(RangeY);
  TargetX = platform::Random(RangeX);
  TargetY = platform::Random(RangeY);
  ChaseX = 0;
  ChaseY = 0;
}

void TFish::Clear() {
  Picture = 0;
  HasPicture = 0;
  X = Y = TargetX = TargetY = 0;
  FrameWidth = FrameHeight = 0;
  RangeX = RangeY = 0;
  ChaseX = ChaseY = 0;
}

// The longer axis gets 5 and the other its share, then both are rounded and capped at 3 and 2. For
// distances 100 and 50 the shares are 5 and 2.5, giving steps 3 and 2, or 5 and 4 during a chase.
void TFish::ComputeSteps() {
  const int32_t dx = std::abs(X - TargetX), dy = std::abs(Y - TargetY);
  // Keeps the division below from being zero by zero.
  if (dx == 0 && dy == 0) return;
  double sx = 5.0, sy = 5.0;
  if (dx > dy)
    sy = 5.0 * dy / dx;
  else
    sx = 5.0 * dx / dy;
  StepX = std::min(RoundEven(sx), 3);
  StepY = std::min(RoundEven(sy), 2);
  // The chase bonus is added after the caps, so a chasing fish can exceed them. An axis whose step
  // rounded to zero gets no bonus.
  if (StepX > 0) StepX += ChaseX;
  if (StepY > 0) StepY += ChaseY;
}

void TFish::SinkStep(uint32_t now) {
  ++Y;
  // Sinking ends at the lowest allowed position or after one second, whichever comes first.
  if (Y >= RangeY || now - SinkStart >= kSinkMs) Sinking = 0;
}

void TFish::Move(uint32_t now) {
  if (SinksNow == 1) {
    if (Sinking == 1) {
      SinkStep(now);
      return;
    }
    // Travel counts horizontal steps since the last target. At 3 pixels a step, 34 steps make 102,
    // and the next call starts the sinking instead of swimming.
    if (Travel >= kSinkTravel) {
      Sinking = 1;
      SinkStart = now;
      Travel = 0;
      return;
    }
  }
  // Arrival is judged by X alone, so a new target may be picked before Y is reached. The chase
  // ends here too.
  if (X == TargetX) {
    TargetX = platform::Random(RangeX);
    TargetY = platform::Random(RangeY);
    Travel = 0;
    // A fish with a minimum depth has a target at or above 100 replaced by that depth. This comes
    // before the clamp, which keeps targets between 10 and 250.
    if (MinTargetY != 0 && TargetY <= kFixedFishMinY) TargetY = MinTargetY;
    ChaseX = ChaseY = 0;
    TargetY = std::clamp(TargetY, 10, 250);
    TargetX = std::max(TargetX, 10);
  }
  if (X > TargetX) {
    Direction = -1;
    Facing = 0;
  } else {
    Direction = 1;
    Facing = 1;
  }
  ComputeSteps();
  // Stops at the target instead of passing it: from 98 towards 100 with step 3 gives 100. The
  // arrival test needs this, as it compares X for equality.
  const auto towards = [](int32_t from, int32_t to, int32_t step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
  };
  const bool moveX = X != TargetX, moveY = Y != TargetY;
  if (moveX) {
    X = towards(X, TargetX, StepX);
    Travel += StepX;
  }
  if (moveY) Y = towards(Y, TargetY, StepY);
}

void TFish::AdvanceFrame(uint32_t now) {
  if (now - FrameTime < kFishTankFrameMs) return;
  FrameTime = now;
  Frame = (Frame + 1) % 4;
}

// Takes the first free slot; when all are in use the drop is ignored. A press at screen x 420 on a
// tank at 110 starts the food at 310, at the top of the water.
void TFoodManage::DropFood(int32_t clickX, int32_t tankX) {
  for (TFood& f : Food) {
    if (f.Active != 0) continue;
    f.Active = 1;
    f.X = clickX - tankX;
    f.Y = 0;
    f.FallSpeed = 1 + platform::Random(1);
    return;
  }
}

void TFoodManage::FallAll(const TFishEvent& report) {
  for (TFood& f : Food) {
    if (f.Active == 0) continue;
    f.Y += f.FallSpeed;
    if (f.Y > kFoodBottom) {
      f.Active = 0;
      // The slot is freed before the report. Index -1 leaves the event index of the tank as it
      // was.
      report(kFoodSunk, -1);
    }
  }
}

void TFoodManage::ClearAll() { Food = {}; }

// The fish's rectangle includes its edges. One fish can eat several pieces in a pass, each
// reported on its own, and clearing Active keeps the next fish from eating the same piece.
void TFoodManage::EatTest(int32_t x, int32_t y, int32_t width, int32_t height, int32_t slot, const TFishEvent& report) {
  for (TFood& f : Food) {
    if (f.Active == 0 || f.X < x || f.X > x + width || f.Y < y || f.Y > y + height) continue;
    f.Active = 0;
    report(kFishAte, slot);
  }
}

TBubbleManage::TBubbleManage() {
  Bubbles[1].SpawnX = 100;
  Bubbles[1].SpawnY = 210;
  Bubbles[2].SpawnX = 450;
  Bubbles[2].SpawnY = 160;
}

void TBubbleManage::StepAll() {
  for (size_t i = 1; i < Bubbles.size(); ++i) {
    TBubble& b = Bubbles[i];
    if (b.Active != 0) {
      // With the default speed of 2, a bubble from 210 reaches 10 after 100 steps, and the
      // following step frees it.
      if (b.Y > b.TopY)
        b.Y -= b.Speed;
      else
        b.Active = 0;
    } else if (platform::Random(50) == 0) {
      b.Active = 1;
      b.X = b.SpawnX;
      b.Y = b.SpawnY;
      b.TopY = 10;
    }
  }
}

TFishManage::TFishManage(std::array<int32_t, 8> pictures, std::array<TFishPictureSize, 8> sizes)
    : pictures_(pictures), sizes_(sizes) {
  for (int32_t kind = 1; kind <= 2; ++kind) {
    GiveKind(Fish[kind], kind);
    Fish[kind].MinTargetY = kFixedFishMinY;
  }
}

int32_t TFishManage::KindPicture(int32_t kind) const { return kind < 0 || kind > 7 ? 0 : pictures_[kind]; }
TFishPictureSize TFishManage::KindSize(int32_t kind) const {
  return kind < 0 || kind > 7 ? TFishPictureSize{} : sizes_[kind];
}

void TFishManage::GiveKind(TFish& fish, int32_t kind) { fish.SetKind(KindPicture(kind), KindSize(kind)); }

// Keeps each kind once, however many fish of it there are, in the order first seen; the remove
// window walks this list.
void TFishManage::NoteKind(int32_t kind) {
  const std::string text = std::to_string(kind);
  if (std::find(KindList.begin(), KindList.end(), text) == KindList.end()) KindList.push_back(text);
}

void TFishManage::ResetListSlots() {
  for (int32_t s = 3; s <= 10; ++s) Fish[s].Clear();
}

bool TFishManage::SetFishList(std::span<const uint8_t> body) {
  KindList.clear();
  ResetListSlots();
  for (int32_t s = 3; s <= 10; ++s) {
    // The slot number is also the byte's position in the body, so slot 3 reads byte 3, just after
    // the action.
    if (static_cast<size_t>(s) >= body.size()) return false;
    const int32_t kind = body[s];
    // Kind 0 or an unknown kind leaves the slot empty, as cleared above, and the list goes on.
    if (kind == 0 || kind > 7) continue;
    if (kind == kSinkingKind) Fish[s].SinksNow = 1;
    GiveKind(Fish[s], kind);
    NoteKind(kind);
  }
  return true;
}

// A bought fish shows at once in the first empty listed slot from the counter
// on; the next full list decides the tank anyway.
void TFishManage::AddFish(int32_t kind) {
  if (kind < 1 || kind > 7) return;
  while (NextSlot <= 10 && Fish[NextSlot].HasPicture != 0) ++NextSlot;
  // With no free slot left up to 10, the fish is not added and its kind is not noted.
  if (NextSlot > 10) return;
  TFish& fish = Fish[NextSlot];
  if (kind == kSinkingKind) fish.SinksNow = 1;
  GiveKind(fish, kind);
  ++NextSlot;
  NoteKind(kind);
}

void TFishManage::MoveAll(uint32_t now) {
  // Empty slots move as well; HasPicture keeps them from being drawn or from eating.
  for (int32_t s = 1; s < kFishSlots; ++s) Fish[s].Move(now);
}

void TFishManage::SeekFood(const TFoodManage& food) {
  for (int32_t s = 1; s < kFishSlots; ++s) {
    TFish& fish = Fish[s];
    double best = 999.0;
    const TFood* nearest = nullptr;
    for (const TFood& f : food.Food) {
      // A fish with a minimum depth ignores food above it until the food has sunk that far.
      if (f.Active == 0 || (fish.MinTargetY != 0 && f.Y < fish.MinTargetY)) continue;
      const double d = std::hypot(static_cast<double>(f.X - fish.X), static_cast<double>(f.Y - fish.Y));
      if (d < best) {
        best = d;
        nearest = &f;
      }
    }
    // The reach is exclusive: food 90 across and 120 down is exactly 150 away and is ignored. In
    // reach, the target is set again each step and so follows the falling food.
    if (nearest == nullptr || best >= kSeekReach) continue;
    fish.TargetX = nearest->X;
    fish.TargetY = nearest->Y;
    fish.ChaseX = fish.ChaseY = 2;
    if (fish.X == nearest->X) fish.Facing = 0;
  }
}

// Fish are tested in slot order, so food that lies on two fish goes to the lower slot, and that
// slot is the index reported.
void TFishManage::CheckEaten(TFoodManage& food, const TFishEvent& report) {
  for (int32_t s = 1; s < kFishSlots; ++s) {
    const TFish& fish = Fish[s];
    if (fish.HasPicture != 0) food.EatTest(fish.X, fish.Y, fish.FrameWidth, fish.FrameHeight, s, report);
  }
}

void StepFishTank(TFishManage& fish, TFoodManage& food, TBubbleManage& bubbles, uint32_t now,
                  const TFishEvent& report) {
  // The order matters: food falls before fish aim and eat, so both use its new position, and sunk
  // food can no longer be eaten. A target set here is used by the next step's move.
  fish.MoveAll(now);
  food.FallAll(report);
  bubbles.StepAll();
  fish.SeekFood(food);
  fish.CheckEaten(food, report);
}

bool TFishChoice::Open(uint8_t mode, const std::vector<std::string>& kinds) {
  Mode = mode;
  if (Mode == 1) {
    // Buying runs over kinds 3 to 7 and wraps at both ends; removing walks the given list, where
    // ListPos is the position.
    ShownKind = 3;
    return true;
  }
  if (kinds.empty()) return false;
  ListPos = 0;
  ShownKind = KindOf(kinds[0]);
  return true;
}

void TFishChoice::Previous(const std::vector<std::string>& kinds) {
  if (Mode == 1) {
    ShownKind = ShownKind - 1 < 3 ? 7 : ShownKind - 1;
    return;
  }
  if (kinds.empty()) return;
  ListPos = ListPos - 1 < 0 ? static_cast<int32_t>(kinds.size()) - 1 : ListPos - 1;
  ShownKind = KindOf(kinds[static_cast<size_t>(ListPos)]);
}

void TFishChoice::Next(const std::vector<std::string>& kinds) {
  if (Mode == 1) {
    ShownKind = ShownKind + 1 > 7 ? 3 : ShownKind + 1;
    return;
  }
  if (kinds.empty()) return;
  ListPos = ListPos + 1 >= static_cast<int32_t>(kinds.size()) ? 0 : ListPos + 1;
  ShownKind = KindOf(kinds[static_cast<size_t>(ListPos)]);
}

bool TFishTank::Press(int32_t screenX) {
  // The x is kept until the server grants the food, since Reply drops it there.
  if (FeedingOn != 1) return false;
  Action = 2;
  ClickX = screenX;
  return true;
}

std::optional<TFishTankReply> TFishTank::Reply(std::span<const uint8_t> body, int32_t tankX) {
  using Then = TFishTankReply::Then;
  // Reads a byte or gives nothing past the end. Apart from the fish list, each case checks its
  // bytes before it changes any state, so a short body leaves the tank as it was.
  const auto at = [&](size_t i) -> std::optional<int32_t> {
    if (i >= body.size()) return std::nullopt;
    return body[i];
  };
  const std::optional<int32_t> action = at(2);
  if (!action) return std::nullopt;
  switch (*action) {
    case 1:
      FeedingOn = 1;
      // An empty reply means handled with nothing more to do, unlike nullopt, which means cut
      // short or unknown.
      return TFishTankReply{};
    case 2: {
      const std::optional<int32_t> count = at(3);
      if (!count) return std::nullopt;
      FoodCount = *count;
      Food.DropFood(ClickX, tankX);
      return TFishTankReply{Then::PlayDrop, {}};
    }
    case 3:
      FeedingOn = 0;
      return TFishTankReply{};
    case 4:
      return TFishTankReply{Then::None, "無法使用魚飼料"};
    case 5: {
      const std::optional<int32_t> count = at(3);
      if (!count) return std::nullopt;
      FeedingOn = 1;
      FoodCount = *count;
      return TFishTankReply{Then::None, "魚飼料已放置於魚缸"};
    }
    case 6: {
      const std::optional<int32_t> kind = at(3), money = at(4);
      if (!kind || !money) return std::nullopt;
      MoneyShown = *money;
      Fish.AddFish(*kind);
      return TFishTankReply{};
    }
    case 7: {
      const std::optional<int32_t> money = at(3);
      if (!money) return std::nullopt;
      MoneyShown = *money;
      return TFishTankReply{};
    }
    case 8:
      return TFishTankReply{Then::OpenBuy, {}};
    case 9:
      if (!Fish.SetFishList(body)) return std::nullopt;
      return TFishTankReply{};
    case 10:
      return TFishTankReply{Then::OpenRemove, {}};
    case 11: {
      const std::optional<int32_t> money = at(3), food = at(4);
      if (!money || !food) return std::nullopt;
      MoneyShown = *money;
      FoodCount = *food;
      return TFishTankReply{Then::ShowTank, {}};
    }
    case 12:
      return TFishTankReply{Then::None, "魚缸空間已滿"};
    default:
      return std::nullopt;
  }
}

}  // namespace housing
