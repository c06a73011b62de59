#pragma once
// Number memory (game 15, TSport_MemoryGame): each level shows a few distinct
// digits for a second, then hides them under circles; the player clicks the
// circles in rising order within ten seconds. A wrong click or the time
// running out costs one of three lives; twelve levels cleared win.
#include <array>
#include <cstdint>

#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::memory {

inline constexpr uint8_t kGameId = 15;
inline constexpr int32_t kLevelsToWin = 12;

enum TState : uint8_t { kOver = 0, kPause = 1, kCountdown = 2, kPlaying = 3 };

// One hidden digit (TSport_UnitMemoryGame).
struct TMemoryItem {
  uint8_t Digit = 0;
  int32_t X = 0, Y = 0;
  bool Shown = true;
};

class TSport_MemoryGame : public TSportGame {
 public:
  TSport_MemoryGame();
  ~TSport_MemoryGame() override;

  void Update() override { Step(); }
  void Draw() override { Paint(); }
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override { Click(button, shift, x, y); }
  void StartPlay() override;
  void Leave() override;

  void Step();
  void Paint();
  using TSportGame::Click;
  void Click(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  // n = size + 2 distinct digits, rising over items 1..n, at free places.
  void Deal();
  // The digits of the level dealt (the size may have grown since).
  int32_t DigitCount() const { return Count; }

  std::array<TMemoryItem, 10> Items{};
  int32_t NextExpected = 1;
  int32_t Countdown = 4;
  uint8_t State = kCountdown;
  uint32_t EndStamp = 0, ClearedStamp = 0, MistakeStamp = 0, ClockStamp = 0, MemoriseStamp = 0;
  int32_t TimeLeft = 10;
  bool Memorising = true, Mistake = false, LevelCleared = false, MistakeSoundPending = false, RevealPending = true,
       Won = false, MusicPending = true, Reported = false;
  // Set by the leave: no click counts and nothing more is reported.
  bool Left = false;
  int32_t LevelsCleared = 0;
  uint8_t Size = 1;
  int32_t Count = 3;
  int32_t Lives = 3;

 private:
  void NextLevel();
  void LoseLife();
  void StepCountdown();
  void DrawItems();
  void DrawLevelCleared();
  void DrawMistake();
  void DrawOver();

  struct TPictures {
    int32_t Board = -1, Circle = -1, Cross = -1, Ring = -1, TimeLabel = -1, ScoreLabel = -1, Heart = -1, Hint = -1;
  } pics_;
};

// TMemoryGameForm: no picture of its own, the exit button inside; every press
// elsewhere reaches the game.
class TMemoryGameForm : public widgets::TQo_Form {
 public:
  TMemoryGameForm();
  ~TMemoryGameForm() override;
  widgets::TQo_FixedButton* ExitButton = nullptr;
};

TMemoryGameForm* MemoryGameForm();

void Register(TSportManage& manager);

}  // namespace minigames::memory
