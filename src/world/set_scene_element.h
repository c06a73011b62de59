#pragma once
// A placed scene element: a city building, road piece, gate or fight obstacle
// with its state (damage and its picture bands, construction stages, a looping
// animation, a gate's opening and closing, a broken road, a durability bar,
// highlighting and translucency) and the fight field's share: the footprint
// on the fight grid, the hit sequence, the damage popup and the floating
// numbers. Owners keep their own, fill them with Assign and call the drawing
// that fits the element's role once per slice.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"
#include "world/scene_element.h"

namespace seams {
class FloatingNumber;
}

namespace world {

class TSetSceElement : public TSceElement {
 public:
  explicit TSetSceElement(media::TQo_CachePicDB* pictures = nullptr);
  ~TSetSceElement() override;

  // The inherited copy, then every picture resolved again.
  void Assign(const TSceElement& source) override;
  // By damage band: the animation while intact, else the damaged picture.
  void DrawSlice(int32_t x, int32_t y, int32_t slice) override;
  void DrawTranslucent(int32_t x, int32_t y, int32_t slice, uint8_t level);
  void DrawAnimated(int32_t x, int32_t y, int32_t slice);
  void DrawAnimatedTranslucent(int32_t x, int32_t y, int32_t slice, uint8_t level);
  void DrawGate(int32_t x, int32_t y, int32_t slice, uint8_t level);
  void DrawRoad(int32_t x, int32_t y, int32_t slice);
  // Bottom-aligned with the main picture; the point drawn at, (0, 0) when the
  // picture is missing.
  TPoint DrawPlateSlice(int32_t x, int32_t y, int32_t slice);
  TPoint DrawBuildSlice(int32_t x, int32_t y, int32_t slice, int32_t percent);
  // Record index 0 draws the bar only.
  void DrawHpBar(int32_t x, int32_t y, int32_t record, bool useGiven, int32_t current, int32_t maximum);
  void DrawHpNumbers(int32_t x, int32_t y, int32_t record, bool useGiven, int32_t current, int32_t maximum);

  void LoadFramePictures();
  void LoadFramePicture(int32_t frame);
  void LoadBuildPictures();
  void LoadBarPictures();

  // 0 unless the owner confirmed a damage within the durability.
  int32_t DamagePercent() const;
  int32_t DamageBand() const;  // 1..3
  int32_t StagePicOf() const;
  int32_t BuildPicOf(int32_t percent) const;

  // ---- the fight field's obstacle (fight_obstacle.cpp)
  // False, the cells unchanged, when a cell leaves the 16-bit range.
  bool ComputeGridCells();
  // The hit timed from the fighter's skill motion; nothing for a slot outside
  // 0..100 or a negative hit time.
  void StartHit(int32_t slot);
  void PlayHitSound();
  void DrawPopup();
  static int32_t PopupArc(int32_t age, int32_t base);
  void AddNumber(const std::string& text, int32_t style, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                 int32_t f, int32_t g);
  void UpdateNumbers();
  void DrawNumbers();

  int32_t BuildingId = 0;  // also known as BuildingKind
  // ---- a structure of the fight field (its Cells are GridCells 1..CellCount)
  std::string Name;  // the element number the structure was set with
  // Names a structure without a unit in the fight's condition texts; a flag
  // NPC standing on it lends it its name.
  std::string Caption;
  uint16_t UnitId = 0;
  int16_t PosX = 0, PosY = 0;  // the anchor cell the server gave
  uint8_t Side = 0;
  uint16_t Value = 0, ShownValue = 0, ValueDelta = 0;
  uint8_t Rising = 0;
  uint8_t HitShowing = 0;
  uint8_t TreadState = 1;
  uint8_t Trodden = 0, Hovered = 0, Covering = 0;
  uint8_t Reach = 0;
  int16_t CellCol = 0, CellRow = 0;
  std::array<TElementCell, kMaxElementCells + 1> GridCells{};
  int32_t BarFillPic = -1;
  int32_t BarRailPic = -1;
  int32_t BarRailWidth = 0;
  uint8_t Removed = 0;
  uint16_t Damage = 0;
  uint16_t ShownDamage = 0;
  uint8_t Destroyed = 0;
  int16_t PendingNumber = 0;
  uint8_t TookDamage = 0;
  uint8_t HitArmed = 0, HitPending = 0, HitSoundPlayed = 0;
  uint8_t HitNumberStarted = 0;  // the shown hit's number or "Miss" is under way
  // Set off by the hit that left it at its limit; destroyed once the
  // explosion has played (ExplosionStarted: its wait is over).
  uint8_t Exploding = 0, ExplosionStarted = 0;
  double HitTime = 0;
  int32_t ShakeX = 0;
  uint8_t Highlight = 0;
  uint8_t Translucent = 0;
  int32_t HitStartTick = 0;
  int32_t HitDelay = 0;
  uint8_t PopupSide = 0;
  std::array<int32_t, 4> BuildPics{-1, -1, -1, -1};
  std::array<int32_t, 5> FramePics{-1, -1, -1, -1, -1};
  int32_t RoadPic = -1;
  int32_t BrokenRoadPic = -1;
  uint8_t GateState = 1;  // 1 closed, 2 opening, 3 open, 4 closing
  uint8_t HoldOpen = 0;
  uint8_t GateTrigger = 0;
  uint8_t Engaged = 0;
  int32_t DigitPic = -1;

  // The damage popup: two numbers, entry 1 of each field in use.
  static constexpr size_t kPopupEntries = 11;
  struct TPopupAge {
    int32_t Age = 0, Rise = 0;
  };
  std::array<uint16_t, kPopupEntries> PopupValueA{}, PopupValueB{};
  std::array<TPoint, kPopupEntries> PopupOffsetA{}, PopupOffsetB{};
  std::array<TPopupAge, kPopupEntries> PopupAgeA{}, PopupAgeB{};
  std::array<int32_t, kPopupEntries> PopupArcA{}, PopupArcB{};
  std::array<int32_t, kPopupEntries> PopupBaseXA{}, PopupBaseXB{};
  std::array<uint8_t, kPopupEntries> PopupStateA{}, PopupStateB{};
  std::array<uint8_t, kPopupEntries> PopupStyleA{}, PopupStyleB{};

  struct TQueuedNumber {
    int32_t Key = 0;  // the start y
    uint16_t Pause = 0;
    std::unique_ptr<seams::FloatingNumber> Number;
  };
  std::vector<TQueuedNumber> FloatNumbers;

 private:
  // One slice of a picture by the element's drawing rules: blended at the
  // level when it is not 0, else keyed, then the highlight over it.
  void DrawSliceOf(int32_t picture, int32_t x, int32_t y, int32_t slice, uint8_t level);
  void AdvanceFrame();
  void DrawGateStep(int32_t x, int32_t y, int32_t slice, uint8_t level);
  void StepPopupNumber(uint8_t style, TPopupAge& age, int32_t& arc, TPoint& offset);
  void ClearPopup();
};

}  // namespace world
