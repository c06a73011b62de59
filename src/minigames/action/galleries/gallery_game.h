#pragma once
// What the two shooting galleries (the robots and the hunt) share: the
// 30-step clock of 50 logic steps each, three lives, the game decided by the
// lives, the kills or the clock, the result reported a while later, the
// screen shake that each attacker advances, the head-up display and the
// result words.
#include <cstdint>

#include "minigames/action/action_common.h"
#include "minigames/sport_manage.h"

namespace minigames::action {

inline constexpr int32_t kGallerySlots = 50;

class TGalleryGame : public TSportGame {
 public:
  TGalleryGame(uint8_t gameId, int32_t finishSteps);
  ~TGalleryGame() override;

  // The logic step: the shake, the decision, the report, the figures, the clock.
  void Update() override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override { PointerMoved(shift, x, y); }
  void Leave() override { Quit(); }

  void PointerMoved(uint8_t shift, int32_t x, int32_t y);
  // Leave and the exit button: 0 goes out at once; from then on nothing
  // moves, nothing scores and nothing more is reported.
  void Quit();
  // 65 - spawned, at least 40.
  int32_t SpawnInterval() const;
  // The offsets everything is drawn with while the screen shakes.
  TPoint ShakeOffset() const { return Shaking ? TPoint{Shake.X, Shake.Y} : TPoint{}; }

  uint8_t GameId;
  int32_t PointerX = 0, PointerY = 0;
  int32_t ShotX = 0, ShotY = 0;
  int32_t Spawned = 0;
  int32_t FrameCounter = 0;
  int32_t Kills = 0;
  int32_t TimeLeft = 30;
  int32_t Score = 0;
  int32_t FinishCountdown;
  uint8_t Over = 0;
  int32_t Lives = 3;
  uint8_t Started = 0;
  TShake Shake;
  uint8_t Shaking = 0;
  // The result went out: it is sent once. The decided game would find its
  // countdown spent again in every later frame and send it in each; once is
  // what the server needs.
  bool Reported = false;
  // The player left: the game stands still.
  bool Left = false;

 protected:
  // A figure of the slot stands at its target attacking.
  virtual bool AttackerAt(int32_t slot) const = 0;
  // The figures' logic step (nothing once decided).
  virtual void StepFigures() = 0;
  // The hearts, the labels, the score and the time, the exit button.
  void DrawDisplay();
  // "You Win" when the clock has run out, "You Lose" with no life left.
  void DrawWords() const;
  // A shot counts: started, not decided, not left, not the right button.
  bool MayShoot(uint8_t button) const;
  // An attacker's periods of 10 frames: the first costs a life. True when
  // the fifth has ended; the periods are 5 again and the shaking stops.
  bool AttackPeriod(int32_t& periods);

 private:
  void Report(uint8_t result);
  int32_t heart_ = -1, scoreLabel_ = -1, timeLabel_ = -1, lifeLabel_ = -1;
};

}  // namespace minigames::action
