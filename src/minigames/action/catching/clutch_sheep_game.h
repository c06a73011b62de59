#pragma once
// Sheep catching (game 21, TSport_Clutchsheep): sheep of three colours
// wander over a field; the player drags each into the pen of its colour. A
// round lasts 30 seconds and round n has 4 n sheep; five rounds cleared win.
// A sheep dropped in a wrong pen runs away for a while; from round 4 the
// pens slide like a conveyor. Only leaving reports, always 0.
#include <array>
#include <cstdint>

#include "base/types.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/component.h"
#include "widgets/windows/form.h"

namespace minigames::clutchsheep {

inline constexpr uint8_t kGameId = 21;
inline constexpr int32_t kSheep = 20;  // 1..20; widget 0 never takes part
inline constexpr int32_t kPens = 4;
inline constexpr int32_t kRounds = 5;
inline constexpr int32_t kPenWidth = 148;
inline constexpr int32_t kSheepW = 85, kSheepH = 57;
// The window stands 25 pixels above the screen's top, where the window
// manager's keep-on-screen rule leaves an 800 x 600 window placed at
// (230, 30); its sheep therefore show 25 pixels above their places, which
// the pens, the drops and the drag all take on the screen.
inline constexpr int32_t kWidgetLift = 25;

// A sheep that can be dragged (Tmaterial): a picture widget of the window.
class Tmaterial : public widgets::TQo_Component {
 public:
  explicit Tmaterial(widgets::TQo_GrBasic* parent, int32_t index);
  // The "sheep" strip's cell of its kind, in animation row 0 or 57, at its place.
  void ShowAt(int32_t row);
  // The foot point the drops test: (x + 15, y + 30).
  TPoint Foot() const { return {PosX + 15, PosY + 30}; }

  int32_t Kind = 0;
  int32_t PosX = 0, PosY = 0, TargetX = 0, TargetY = 0;
  uint8_t Dragged = 0, Roaming = 1, Escaping = 0, Penned = 0, Draggable = 1;
  double StepFraction = 0;
};

// A penned sheep's place, on the screen (Tsheepbmp).
struct Tsheepbmp {
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t Index = 0, Kind = 0;
  double StepFraction = 0;
};

// A pen (Tboom); pen 3 takes no colour.
struct Tboom {
  int32_t Left = 0, Right = 0, Kind = 0, Index = 0;
};

// One step from (x, y) towards (tx, ty): one pixel across, and down or up
// by the slope, its fractions gathered until they make a pixel.
struct TLineStep {
  int32_t X, Y;
  double Fraction;
};
TLineStep LineStep(int32_t x, int32_t y, int32_t tx, int32_t ty, double fraction);

class TClutchsheepForm : public widgets::TQo_Form {
 public:
  TClutchsheepForm();
  ~TClutchsheepForm() override;
  void SheepPressed(int32_t index);
  void SheepReleased(int32_t index);
  // Sheep 1..count back on the field: shown, roaming, draggable, at random.
  void ResetSheep(int32_t count, int32_t yRange);
  void ResetPens();

  std::array<Tmaterial*, kSheep + 1> Sheep{};  // children of the window
  std::array<Tsheepbmp, kSheep + 1> Penned{};
  std::array<Tboom, kPens> Pens{};
  widgets::TQo_FixedButton* ExitButton = nullptr;
  int32_t EscapeDirection = 1;  // 1 left, 2 right: all escaping sheep share it
  double EscapeCounter = 0;
  int32_t StripHeight = 147;
  TLineStep LastStep{0, 0, 0};
};

TClutchsheepForm* ClutchsheepForm();

enum TState : int32_t { kOver = 0, kCleared = 1, kCountdown = 2, kPlaying = 3 };

class TSport_Clutchsheep : public TSportGame {
 public:
  TSport_Clutchsheep();
  ~TSport_Clutchsheep() override;

  void Update() override { Step(); }
  void Draw() override { Paint(); }
  void StartPlay() override;
  void Leave() override;
  // The left release lets a dragged sheep go wherever the pointer is: over
  // a sheep's undrawn pixels or the field no widget takes it.
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;

  void Step();
  void Paint();
  void NextRound();
  // Round n's sheep: 4 n, at most 20.
  int32_t SheepInPlay() const { return 4 * (Round < kRounds ? Round : kRounds); }

  int32_t AnimCounter = 0;
  int32_t PennedCount = 0;
  int32_t Round = 1;
  int32_t StripOffset = 0;
  int32_t PenDirection = 1;  // 1 left, 2 right
  int32_t TargetCount = 4;
  int32_t CountdownNumber = 4;
  int32_t State = kCountdown;
  int32_t TimeLeft = 30;
  uint32_t ClockStamp = 0, ClearedStamp = 0, AnimStamp = 0;
  uint8_t Won = 0, RoundCleared = 0;

 private:
  void CountdownStep();
  void MoveSheep(TClutchsheepForm& form);
  void EscapeStep(TClutchsheepForm& form, Tmaterial& sheep);
  void AnimationStep(TClutchsheepForm& form);
  void DrawPens();
  void Conveyor(TClutchsheepForm& form);
  void LoadPictures();

  struct TPictures {
    int32_t Field = -1, Strip = -1, Side = -1, Pens = -1, Black = -1, TimeLogo = -1, Cleared = -1, TimeLabel = -1,
            Div = -1;
    std::array<int32_t, 3> PennedSheep{-1, -1, -1};
  } pics_;
};

void Register(TSportManage& manager);

}  // namespace minigames::clutchsheep
