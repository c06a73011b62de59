#pragma once
// The sequence the tree, lucky-catch and pumpkin games share: a count-in of
// 3, 2, 1, "Go", the seconds of play, the head-up display, the result word
// and the report; TTobj, the sprite-strip object the games move and drop;
// and the games' own window, which holds only the exit button.
#include <cstdint>
#include <string>

#include "base/types.h"
#include "minigames/sport_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames {

class TTobj {
 public:
  // Frame f of the strip at (X - hot spot, Y - hot spot), then the next
  // frame, back to 0 after the last; a strip without a picture only steps.
  void DrawStep();

  int32_t X = 0, Y = 0;
  int32_t FrameHeight = 0, Width = 0;
  int32_t Frame = 0;
  int32_t Picture = -1;
  TRect SourceRect;
  int32_t HotX = 0, HotY = 0;
  int32_t Kind = 0;
  int32_t LastFrame = 0;
  uint8_t Active = 0;
  int32_t Speed = 0;
};

// What differs between the games of the sequence.
struct TCountdownRules {
  int32_t Seconds = 30;
  int32_t Lives = 0;  // 0: the game has none
  int32_t WinScore = 30;
  TPoint TimePicture{330, 10}, TimeNumber{430, 13};
};

class TCountdownSequence {
 public:
  enum TState : int32_t { kOver = 0, kCountdown = 2, kPlaying = 3 };
  explicit TCountdownSequence(const TCountdownRules& rules);

  // The count-in (state 2 only); true on the step that begins play.
  bool CountdownStep();
  // A second of play (state 3 only).
  void SecondsTick();
  // The end: state 0 from now.
  void End();
  bool Won() const { return (Rules.Lives == 0 || Lives > 0) && Score >= Rules.WinScore; }
  // The life label and one heart per life left (the games with lives draw
  // them before their falling objects, which pass over them).
  void DrawLives(int32_t lifePicture, int32_t heartPicture) const;
  // The score, the time and the count-in (every state).
  void DrawDisplay() const;
  // State 0: the word, and once 3000 ms have passed since the end, the
  // result, sent once: sent again in every frame until the server ends the
  // game, it would flood the server with the same line (and each send
  // pauses the frame).
  void DrawResult(const std::string& word);
  // The leave (the game window's exit button, the start window's Leave): 0
  // goes to the server at once; the start window and the game's window hide.
  void Quit(uint8_t gameId);

  TCountdownRules Rules;
  int32_t State = kCountdown;
  int32_t CountdownNumber = 4;
  int32_t SecondsLeft = 0;
  uint32_t TickTime = 0, EndTime = 0;
  int32_t Score = 0;
  int32_t Lives = 0;
  int32_t Result = 0;
  // Set by the first report and by the leave: one result only.
  bool Reported = false;
  // Set by the leave: the player's input counts no more.
  bool Left = false;

 private:
  int32_t timeLabel_ = -1, scoreLabel_ = -1;
};

// Finish: the result goes to the server, the exit window hides.
void FinishCountdownGame(uint8_t result);

// TKtreeForm, TLuckeyForm, TPumpkinForm: no picture, at (230, 30) and
// 832 x 640, the exit button "Hunting_Exit_Btn" at (700, 600) running the
// game's leave.
class TCountdownForm : public widgets::TQo_Form {
 public:
  TCountdownForm(const char* className, uint8_t gameId, int32_t exitW, int32_t exitH);
  ~TCountdownForm() override;
  uint8_t GameId;
  widgets::TQo_FixedButton* ExitButton = nullptr;
};

// The window of that game while it exists.
TCountdownForm* CountdownForm(uint8_t gameId);

// A game of the sequence: the start window's Start shows its window, Leave
// and the exit buttons give it up, and its end hides both windows.
class TCountdownGame : public TSportGame {
 public:
  TCountdownGame(uint8_t gameId, const TCountdownRules& rules);
  ~TCountdownGame() override;
  void StartPlay() override;
  void Leave() override { Seq.Quit(GameId); }

  uint8_t GameId;
  TCountdownSequence Seq;

 protected:
  // False while the start window is up; otherwise the game's window is
  // shown (when hidden) and the step goes on.
  bool ShowWindowUnlessStarting();
};

}  // namespace minigames
