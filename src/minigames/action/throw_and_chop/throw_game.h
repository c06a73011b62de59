#pragma once
// The throwing game (game 1, KP_TThrowGame): the player's side at the lower
// right, the opponents at the lower left, three hearts each. A press on his
// own figure picks up a projectile, holding builds power, the release throws;
// a press elsewhere in his area walks there. Allies and opponents walk and
// throw at random. A projectile that crosses a figure near its landing point
// costs a heart. Every opponent down wins, the player down loses; the result
// goes out 3 seconds later.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/sport_manage.h"

namespace minigames::throwing {

inline constexpr uint8_t kGameId = 1;
inline constexpr int32_t kSideSlots = 4;
inline constexpr int32_t kProjectiles = 50;
inline constexpr int32_t kDepthEntries = 2 * kSideSlots + kProjectiles;  // 58
inline constexpr int32_t kMaxPower = 15;

enum TSide : uint8_t { kOwnSide = 1, kOpponentSide = 2 };
// A figure's state: standing, holding (winding up), walk asked or walking,
// hit, the player's walk, throwing.
enum TFigureState : uint8_t { kStand = 0, kHold = 1, kWalkAsked = 2, kHit = 3, kWalking = 5, kThrowing = 6 };
enum TSlotState : uint8_t { kFree = 0, kFlying = 1, kStruck = 2, kLanded = 3 };

// The axis-by-axis move: each axis steps round(speed x ms since its stamp);
// the axis with the larger distance leads, the other follows in proportion,
// and neither passes its target.
struct TMoveStep {
  int32_t TargetX = 0, TargetY = 0;
  int32_t DistX = 0, DistY = 0;  // measured when the move began
  uint32_t StampX = 0, StampY = 0;
  void Begin(int32_t x, int32_t y, int32_t tx, int32_t ty);
  // True on arrival: the leading axis less than a pixel from its target.
  bool Step(int32_t& x, int32_t& y, double speed);
};

struct TThrower {
  std::unique_ptr<actors::THuman> Figure;  // nullptr: the slot is empty
  int32_t Hearts = 3;
  uint8_t State = kStand;
  int32_t Action = 0;  // the acting figures' choice 0..6
  uint32_t DecisionStamp = 0, DecisionInterval = 1000;
  uint32_t HitStamp = 0, WindUpStamp = 0;
  TMoveStep Walk;
  int32_t X() const { return Figure ? Figure->ScreenX : 0; }
  int32_t Y() const { return Figure ? Figure->ScreenY : 0; }
};

struct TProjectile {
  TStripEffect Effect;
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t Total = 0;  // the distance at the launch
  int32_t Arc = 0;    // height over the ground line
  uint8_t State = kFree;
  uint8_t Side = 0;
  int32_t Thrower = 0;
  TMoveStep Flight;
};

// The exchange order of the figures and projectiles by depth: for each
// position p and each later q, the entries swap when q's value is smaller.
// Equal values keep no stable order; the order is part of the picture.
std::array<int32_t, kDepthEntries + 1> DepthOrder(const std::array<int32_t, kDepthEntries + 1>& values);

class KP_TThrowGame : public TSportGame {
 public:
  KP_TThrowGame();
  ~KP_TThrowGame() override;

  // The start values: P the NPC whose figure the allies and opponents take,
  // B kept, C the stage.
  void Setup(uint16_t npc, uint8_t kept, uint8_t stage);

  void Update() override;
  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void StartPlay() override { PlayStarted = true; }
  // The leave reports 0 at once; a game given up reports nothing more, so no
  // contrary result can follow it.
  void Leave() override {
    Quit(0);
    Left = true;
  }

  // The end and the leave: 50 ms, the music stops, the result goes out, the
  // exit button hides.
  void Quit(uint8_t result);
  // A throw from a figure of a side with the power (0..15).
  void Launch(int32_t thrower, uint8_t side, int32_t power);

  TThrower& Own(int32_t slot) { return own_[static_cast<size_t>(slot)]; }
  TThrower& Opponent(int32_t slot) { return opponents_[static_cast<size_t>(slot)]; }
  TThrower& Player() { return Own(PlayerSlot); }
  TProjectile& Projectile(int32_t slot) { return projectiles_[static_cast<size_t>(slot)]; }

  int32_t OwnCount = 1, OpponentCount = 1;
  int32_t PlayerSlot = 1;
  bool AlliesAct = false;
  // The player's input.
  bool Held = false, Released = false;
  TPoint Pressed{};
  int32_t Power = 0;
  uint32_t ChargeStamp = 0;
  bool Throwing = false;
  uint32_t ThrowStamp = 0;
  // The projectiles: the next slot is Cursor + 1.
  int32_t Cursor = 0, Flying = 0;
  std::array<int32_t, kDepthEntries + 1> Order{};
  uint8_t Phase = 0;  // 1 playing
  uint32_t EndStamp = 0;
  uint8_t Result = 0;
  bool PlayStarted = false, MusicStarted = false;
  // Given up: nothing more is reported and the player's presses do nothing.
  bool Left = false;
  uint16_t Npc = 0;
  uint8_t Kept = 0, Stage = 0;

 private:
  void BuildSides();
  void LoadPictures();
  void StepPlayer();
  void StepHits();
  void StepActor(TThrower& t, uint8_t side);
  void StepProjectiles();
  void StepEnd();
  void SortDepth();
  void DrawEntry(int32_t entry);
  void DrawFigureEntry(TThrower& t, uint8_t side, bool player);

  std::array<TThrower, kSideSlots + 1> own_{}, opponents_{};
  std::array<TProjectile, kProjectiles + 1> projectiles_{};
  struct TPictures {
    int32_t Layer1 = -1, Layer2 = -1, Layer3 = -1;
    int32_t Height1 = 0, Height2 = 0;
    int32_t Heart = -1, Element = -1, Hit = -1, Splash = -1, Bar = -1;
  } pics_;
};

void Register(TSportManage& manager);

}  // namespace minigames::throwing
