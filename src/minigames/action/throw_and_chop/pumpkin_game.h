#pragma once
// Pumpkin throwing (game 17, TPumpkin): the player's figure at (400, 309)
// with a swinging aiming arrow. Ghosts rise from the bottom; one that reaches
// the top sinks back carrying a coin, and one that gets home with it costs a
// life. A press throws a pumpkin along the arrow; a pumpkin that meets a ghost
// knocks it down for 1 point. 50 seconds, 3 lives; 30 points with a life left
// win.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "media/effects/light.h"
#include "minigames/framework/countdown_sequence.h"

namespace minigames::pumpkin {

inline constexpr uint8_t kGameId = 17;
inline constexpr int32_t kWinScore = 30;
inline constexpr int32_t kGhosts = 10;
inline constexpr uint16_t kGhostNpc = 15544;
inline constexpr TPoint kThrower{400, 309};

// A ghost (TGhost) or the pumpkin (TBomb): a figure with its box's top-left
// (X, Y) and three bytes.
class TGhost : public actors::THuman {
 public:
  TGhost() : THuman(-1) {}
  int32_t X = 0, Y = 0;
  uint8_t Hit = 0, Active = 0, Carrying = 0;
};
using TBomb = TGhost;

// The ghosts and the pumpkin (this game's TobjManage), made by the first
// pumpkin game and kept for the later ones; each game dresses the ghosts anew.
class TobjManage {
 public:
  TobjManage();
  // Ghosts 1..10 as the NPC's figures, reset at their starting places.
  void Renew();
  std::array<std::unique_ptr<TGhost>, kGhosts + 1> Ghosts;  // 1..10
  TBomb Bomb;
};

// What the pumpkin games share for the life of the process: the aim, the
// spawn counter, the arrow and the throw.
struct TThrowState {
  long double Angle = 0;  // radians; 0 points straight down
  uint8_t Direction = 0;  // 0 swinging to positive angles
  uint8_t SpawnCounter = 0;
  TPoint Tip{}, Barb1{}, Barb2{};
  TPoint Launch{};
  int32_t Dx = 0, Dy = 0;  // |400 - launch x|, |309 - launch y|
  double Slope = 0, Accumulated = 0;
};
TThrowState& ThrowState();
TobjManage& GhostSet();

// The hit test: the ghost's 30 x 60 box widened by 20 against the pumpkin's
// picture box of W x H; never while the pumpkin is spent or off the board.
bool HitTest(const TGhost& ghost, const TBomb& bomb, int32_t w, int32_t h);

class TPumpkin : public TCountdownGame {
 public:
  TPumpkin();
  ~TPumpkin() override;

  // The logic step, run by the manager's pass and once more by the drawing
  // pass (so twice a frame); every speed counts per step.
  void Update() override { Step(false); }
  void Draw() override;
  // The arrow, over everything but the windows.
  void DrawOverlay() override { DrawArrow(); }
  // Any button throws.
  void MouseDown(uint8_t, uint8_t, int32_t, int32_t) override { Throw(); }

  void Step(bool drawing);
  void Throw();
  void DrawArrow();
  // The aim's next swing and the pumpkin waiting at the tip.
  void Aim();
  void Flight(bool drawing);

  std::unique_ptr<actors::THuman> Figure;

 private:
  void GhostStep(bool drawing);
  void StepGhost(TGhost& ghost, bool drawing);

  std::unique_ptr<media::TLight> effect_;
  struct TPictures {
    int32_t Coin = -1, Pumpkin = -1, Escaped = -1, Back = -1, Front = -1, Heart = -1, Life = -1;
  } pics_;
};

class TPumpkinForm : public TCountdownForm {
 public:
  TPumpkinForm() : TCountdownForm("TPumpkinForm", kGameId, 61, 30) {}
};

void Register(TSportManage& manager);

}  // namespace minigames::pumpkin
