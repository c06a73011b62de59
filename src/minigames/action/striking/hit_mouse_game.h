#pragma once
// Whack-a-mole (game 3, KP_THitMouseGame): after a count-in, creatures and
// bombs rise out of seven holes for 40 seconds; a released button strikes
// with the hammer pointer. A creature scores 1, a bomb costs 3; 30 points win.
// Mice, rabbits or turtles by the NPC the start names.
#include <array>
#include <cstdint>

#include "minigames/framework/game_drawing.h"
#include "minigames/sport_manage.h"

namespace minigames::hitmouse {

inline constexpr uint8_t kGameId = 3;
inline constexpr int32_t kHoleCount = 7;
inline constexpr int32_t kWinScore = 30;

enum TVariant : uint8_t { kMice = 0, kRabbits = 1, kTurtles = 2 };
enum TPhase : uint8_t { kCountIn = 0, kPlaying = 1, kTimeOver = 2, kReported = 3 };
enum THoleState : uint8_t { kEmpty = 0, kRising = 1, kSinking = 2, kUp = 3, kStruck = 4 };
enum TTargetKind : uint8_t { kBomb = 0, kCreature = 1 };

// The variant of an NPC id: 19039 and 11000 mice, 17928 turtles, else rabbits.
TVariant VariantOf(uint16_t npc);

struct THole {
  int32_t X = 0, Y = 0;
  uint8_t State = kEmpty;
  uint8_t Kind = kCreature;
  int32_t RiseFrame = 0, StruckFrame = 0;
  uint32_t Stamp = 0;
  uint32_t StayMs = 600, FrameMs = 120;
};

// A hit area (x0 + a .. x0 + b, y0 + c .. y0 + d) holds the point.
bool InHitArea(const THole& hole, TVariant variant, int32_t x, int32_t y);

class KP_THitMouseGame : public TSportGame {
 public:
  explicit KP_THitMouseGame(uint16_t npc);
  ~KP_THitMouseGame() override;

  void Update() override;
  void Draw() override;
  // The strike: any button, released.
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void StartPlay() override { PlayStarted = true; }
  void Leave() override {
    Left = true;
    Quit(0);
  }
  uint8_t LayoutKind() const override { return Variant; }

  void Quit(uint8_t result);

  TVariant Variant = kMice;
  uint8_t Phase = kCountIn;
  int32_t CountIn = 4;
  int32_t SecondsLeft = 40;
  uint32_t SecondStamp = 0;
  int32_t Score = 0;
  uint8_t Hammer = 0;  // 0 up, 2 striking, 1 lifting
  uint32_t HammerStamp = 0;
  std::array<THole, kHoleCount + 1> Holes{};  // 1..7
  bool PlayStarted = false;
  // Set by the leave: nothing scores and nothing more is reported.
  bool Left = false;
  TStripEffect Effect;

 private:
  void StepClock();
  void SetPace();
  void Spawn();
  void StepHole(THole& hole);
  void StepHammer();
  void StepCountIn();
  void Strike(THole& hole, int32_t x, int32_t y);
  void DrawHole(const THole& hole) const;

  struct TPictures {
    int32_t Board = -1, Hole = -1, Creature = -1, Struck = -1, Bomb = -1, Explosion = -1, Spark = -1;
    int32_t TimeLabel = -1, ScoreLabel = -1;
  } pics_;
};

// Joins the game to the manager by its id.
void Register(TSportManage& manager);

}  // namespace minigames::hitmouse
