#pragma once
// Sheep dream (game 5, Tsport_SheepDream): a child sleeps and every dream
// cycle one of six dreams rises over it. The odd ones are nightmares, struck
// with the hammer for a point; the even ones are good dreams to be left
// alone. A nightmare let pass or a good dream struck costs one of three
// lives; the cycles shorten as the 30 seconds run out. A life left at the end
// wins.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/persons/human.h"
#include "minigames/sport_manage.h"

namespace minigames::sheepdream {

inline constexpr uint8_t kGameId = 5;

// The figures of the game (TSheep_role): persons with no slot of their own.
class TSheep_role : public actors::THuman {
 public:
  explicit TSheep_role(int32_t slotCode) : THuman(slotCode) {}
};

// Types 1, 3 and 5 are the nightmares.
bool IsNightmare(int32_t type);
// The dream picture's name of a type in a dream set.
std::string DreamPicture(int32_t set, int32_t type);
// The cycle's length in logic steps: 25, one less every 6 seconds gone.
int32_t CycleSteps(int32_t secondsLeft);

class Tsport_SheepDream : public TSportGame {
 public:
  explicit Tsport_SheepDream(int32_t dreamSet);
  ~Tsport_SheepDream() override;

  void Update() override;
  void Draw() override;
  // Any button strikes with the hammer; the pointer's moves do nothing.
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void StartPlay() override;
  void Leave() override;
  uint8_t LayoutKind() const override { return DreamSet == 1 ? 1 : 0; }

  void Begin();
  void DreamStep();
  void EffectStep();

  int32_t DreamSet = 1;
  bool Started = false, Ended = false;
  int32_t EndCountdown = 0;
  int32_t Lives = 3, SecondsLeft = 30, Score = 0;
  uint32_t TickStamp = 0;
  int32_t DreamType = 0, CycleStep = 0;
  bool Struck = false;
  int32_t Rise = 0;
  int32_t HammerStep = 10, HammerFrame = 0;
  bool EffectOn = false;
  int32_t EffectTick = 0, EffectFrame = 0;
  int32_t SleepFrame = 0;
  // Given up: the leave's 0 went out, nothing more is sent and no press
  // counts. A decided game reports again every second until the server ends
  // it.
  bool Left = false;
  std::array<std::unique_ptr<TSheep_role>, 4> Figures;  // the child first; the others are not drawn

 private:
  // 50 ms, the music stops, the result goes out, the start window hides.
  void SendOutcome(uint8_t result);
  void DrawDigits(int32_t x, int32_t value);
  void DrawFrame(int32_t picture, int32_t frames, int32_t frame, int32_t x, int32_t y);

  struct TPictures {
    int32_t Grid = -1, Sky = -1, Ground = -1, Room = -1, Effect = -1, Life = -1, Sleep = -1, Hammer = -1, Digits = -1,
            Score = -1, LifeLabel = -1, Time = -1;
    std::array<int32_t, 4> Dreams{-1, -1, -1, -1};  // by type mod 4
  } pics_;
};

void Register(TSportManage& manager);

}  // namespace minigames::sheepdream
