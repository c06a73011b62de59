#pragma once
// The fish tank's aquarium: fish swim to random points, food sinks, fish chase
// and eat it, bubbles rise. One step per frame while the tank is shown; the
// server owns the fish list and the food, so eaten and sunk food is reported
// through the tank's event handler.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace housing {

// A picture's size; fish pictures hold 4 frames across and 2 rows down.
struct TFishPictureSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

inline constexpr std::array<int32_t, 8> kFishPrices = {0, 0, 0, 50, 60, 10, 100, 150};
inline constexpr int32_t kFishSlots = 12;    // 1..11 swim
inline constexpr int32_t kFoodSlots = 51;    // 0..50
inline constexpr int32_t kFoodBottom = 250;  // food past this is reported sunk

// Event codes of the tank's reports; an index of -1 leaves the request's index
// as it was.
inline constexpr uint8_t kFishAte = 1, kFoodSunk = 6;
using TFishEvent = std::function<void(uint8_t action, int32_t index)>;

struct TFish {
  int32_t Picture = -1;
  uint8_t HasPicture = 0;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t Facing = 0;
  int32_t Frame = 0;
  int32_t FrameHeight = 0, FrameWidth = 0;
  int32_t StepX = 0, StepY = 0;
  int32_t RangeX = 0, RangeY = 0;
  uint32_t FrameTime = 0, SinkStart = 0;
  int32_t Direction = 1;
  int32_t ChaseX = 0, ChaseY = 0;
  int32_t MinTargetY = 0;
  uint8_t SinksNow = 0;
  uint8_t Sinking = 0;
  int32_t Travel = 0;

  void SetKind(int32_t picture, TFishPictureSize size);
  void Move(uint32_t now);
  void ComputeSteps();
  void SinkStep(uint32_t now);
  void Clear();
  // The animation frame, every 500 ms.
  void AdvanceFrame(uint32_t now);
};

struct TFood {
  int32_t X = 0, Y = 0;
  uint8_t Active = 0;
  int32_t FallSpeed = 0;
  int32_t Frame = 0;
  uint32_t FrameTime = 0;
};

class TFoodManage {
 public:
  // A particle under the press at screen x clickX of a tank at screen x tankX.
  void DropFood(int32_t clickX, int32_t tankX);
  void FallAll(const TFishEvent& report);
  void ClearAll();
  void EatTest(int32_t x, int32_t y, int32_t width, int32_t height, int32_t slot, const TFishEvent& report);
  std::array<TFood, kFoodSlots> Food{};
};

struct TBubble {
  int32_t X = 0, Y = 0;
  int32_t TopY = 10;
  int32_t Speed = 2;
  uint8_t Active = 0;
  int32_t Frame = 0;
  uint32_t FrameTime = 0;
  int32_t SpawnX = 0, SpawnY = 0;
};

class TBubbleManage {
 public:
  TBubbleManage();
  void StepAll();
  std::array<TBubble, 3> Bubbles{};
};

class TFishManage {
 public:
  // The picture index and size of each kind 0..7 (kind 0 has none).
  TFishManage(std::array<int32_t, 8> pictures, std::array<TFishPictureSize, 8> sizes);
  // [23, 160, 9, kind of fish 3, ..., kind of fish 10]; false when the body
  // ends early (the fish set so far stay).
  bool SetFishList(std::span<const uint8_t> body);
  void AddFish(int32_t kind);
  void ResetListSlots();
  void MoveAll(uint32_t now);
  void SeekFood(const TFoodManage& food);
  void CheckEaten(TFoodManage& food, const TFishEvent& report);
  int32_t KindPicture(int32_t kind) const;
  TFishPictureSize KindSize(int32_t kind) const;

  std::array<TFish, kFishSlots> Fish{};
  std::vector<std::string> KindList;
  int32_t NextSlot = 3;

 private:
  void GiveKind(TFish& fish, int32_t kind);
  void NoteKind(int32_t kind);
  std::array<int32_t, 8> pictures_;
  std::array<TFishPictureSize, 8> sizes_;
};

// One frame of the shown tank, in its order.
void StepFishTank(TFishManage& fish, TFoodManage& food, TBubbleManage& bubbles, uint32_t now, const TFishEvent& report);

// The buy and remove window's choice: kinds 3..7 to buy, or the tank's kinds
// to remove.
struct TFishChoice {
  uint8_t Mode = 1;  // 1 buy, 2 remove
  int32_t ShownKind = 3;
  int32_t ListPos = 0;
  // False when there is nothing to remove (the window stays shut).
  bool Open(uint8_t mode, const std::vector<std::string>& kinds);
  void Previous(const std::vector<std::string>& kinds);
  void Next(const std::vector<std::string>& kinds);
};

// What a tank reply asks of the windows besides the state it sets.
struct TFishTankReply {
  enum class Then : uint8_t { None, ShowTank, OpenBuy, OpenRemove, PlayDrop };
  Then Next = Then::None;
  std::string_view Notice;  // shown for 1000 ms when not empty
  bool operator==(const TFishTankReply&) const = default;
};

// The tank's server-owned state and its simulation.
class TFishTank {
 public:
  TFishTank(std::array<int32_t, 8> pictures, std::array<TFishPictureSize, 8> sizes) : Fish(pictures, sizes) {}
  // A 23/160 tank reply (actions 1..12) for a tank window at screen x tankX;
  // nullopt when the body ends early or the action is not the tank's.
  std::optional<TFishTankReply> Reply(std::span<const uint8_t> body, int32_t tankX);
  // A press at screen x in the tank: true when it asks for food (23/97).
  bool Press(int32_t screenX);

  TFishManage Fish;
  TFoodManage Food;
  TBubbleManage Bubbles;
  uint8_t FeedingOn = 0;
  int32_t ClickX = 0;
  uint8_t Action = 0;
  int32_t FoodCount = 0;
  int32_t MoneyShown = 0;
  int32_t EventIndex = 0;
};

}  // namespace housing
