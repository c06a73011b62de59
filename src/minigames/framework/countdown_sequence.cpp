/*
 * Runs the shared course of a timed game: count-in, seconds of play, result word, report. State
 * goes from kCountdown through kPlaying to kOver, and CountdownStep, SecondsTick and DrawResult
 * return at once outside their own state, so a game can call all three in every frame. TickTime
 * paces the count-in and then the seconds, EndTime the wait before the report, and Reported keeps
 * DrawResult and Quit from both sending a result. The exit windows register themselves by game id,
 * and the games look them up there.
 */
#include "minigames/framework/countdown_sequence.h"

#include <array>

#include "base/big5_text.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "minigames/sport_manage.h"

namespace minigames {

namespace {

// Indexed by the game id itself, hence the one extra slot. The pointers are not owned: each form
// enters itself and takes itself out.
std::array<TCountdownForm*, kGameCount + 1> forms{};

}  // namespace

void TTobj::DrawStep() {
  if (!Active) return;
  SourceRect = {0, Frame * FrameHeight, Width, (Frame + 1) * FrameHeight};
  DrawPictureRect(Picture, X - HotX, Y - HotY, SourceRect);
  // LastFrame is an index, not a count: with 3 the strip runs 0, 1, 2, 3, 0.
  Frame = Frame >= LastFrame ? 0 : Frame + 1;
}

TCountdownSequence::TCountdownSequence(const TCountdownRules& rules)
    : Rules(rules), SecondsLeft(rules.Seconds), TickTime(Stamp()), Lives(rules.Lives) {
  timeLabel_ = GamePicture("MiniGame_Time_1");
  scoreLabel_ = GamePicture("MiniGame_Score_1");
}

bool TCountdownSequence::CountdownStep() {
  // The number starts at 4 and drops once a second: 3, 2, 1, 0 (the Go), then -1. Below zero the
  // wait is skipped, so the very next call starts play, about five seconds after construction.
  if (State != kCountdown || (!Passed(TickTime, 1000) && CountdownNumber >= 0)) return false;
  const bool begins = CountdownNumber < 0;
  if (begins) {
    State = kPlaying;
    PauseFrame();
    media::PlayMusic("sound\\BGM0019.wav", false);
  }
  --CountdownNumber;
  if (CountdownNumber > 0) media::PlaySoundEffect("sound\\wav0145.wav");
  if (CountdownNumber == 0) media::PlaySoundEffect("sound\\wav1610.wav");
  TickTime = Stamp();
  return begins;
}

void TCountdownSequence::SecondsTick() {
  if (State != kPlaying || !Passed(TickTime, 1000)) return;
  --SecondsLeft;
  TickTime = Stamp();
}

void TCountdownSequence::End() {
  State = kOver;
  EndTime = Stamp();
}

void TCountdownSequence::DrawLives(int32_t lifePicture, int32_t heartPicture) const {
  if (Rules.Lives == 0) return;
  DrawPicture(lifePicture, 15, 10);
  // Hearts are 30 wide and 40 apart: the first spans 90 to 120, the third 170 to 200.
  for (int32_t i = 1; i <= Lives; ++i) DrawPictureStretched(heartPicture, {40 * i + 50, 10, 40 * i + 80, 35});
}

void TCountdownSequence::DrawDisplay() const {
  DrawPicture(scoreLabel_, 630, 10);
  DrawGameNumber(740, 13, Score, "Num_White5_1", 3);
  DrawPicture(timeLabel_, Rules.TimePicture.X, Rules.TimePicture.Y);
  DrawGameNumber(Rules.TimeNumber.X, Rules.TimeNumber.Y, SecondsLeft, "Num_White5_1", 3);
  if (State != kCountdown) return;
  if (CountdownNumber >= 1 && CountdownNumber <= 3) DrawGameNumber(400, 300, CountdownNumber, "Num_YellowRed10_2", 5);
  if (CountdownNumber == 0) DrawGameWord(400, 300, "Go");
}

void TCountdownSequence::DrawResult(const std::string& word) {
  if (State != kOver) return;
  DrawGameWord(400, 300, word);
  if (Reported || !Passed(EndTime, 3000)) return;
  // Set before the send, so later frames stop at the test above while the word is still drawn.
  Reported = true;
  Result = Won() ? 1 : 0;
  FinishCountdownGame(static_cast<uint8_t>(Result));
}

void TCountdownSequence::Quit(uint8_t gameId) {
  PauseFrame();
  media::StopMusic();
  // Read before the next line overwrites it; otherwise the 0 for a game given up would never be
  // sent.
  const bool decided = Reported;
  Reported = Left = true;
  // A game already decided has reported; the leave only closes it.
  if (TSportManage* manager = SportManage(); manager && !decided) manager->ReportResult(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  if (TCountdownForm* window = CountdownForm(gameId)) window->SetVisible(0);
}

void FinishCountdownGame(uint8_t result) {
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(result);
  HideExitButton();
}

TCountdownForm::TCountdownForm(const char* className, uint8_t gameId, int32_t exitW, int32_t exitH) : GameId(gameId) {
  Name = className;
  widgets::SetUpForm(*this, {.Picture = "", .W = 832, .H = 640}, {230, 30});
  ExitButton = GameButton(this, "Hunting_Exit_Btn", 700, 600, exitW, exitH);
  ExitButton->SetHint(base::Big5Text("離開"));
  // The game is looked up at the click, not captured, so the button reaches the game of that
  // moment or does nothing when there is none.
  ExitButton->OnMouseDown = [id = gameId] {
    TSportManage* manager = SportManage();
    if (TSportGame* game = manager ? manager->Game(id) : nullptr) game->Leave();
  };
  if (gameId <= kGameCount) forms[gameId] = this;
}

TCountdownForm::~TCountdownForm() {
  // A newer form of the same id may have taken the slot; that one must stay registered.
  if (GameId <= kGameCount && forms[GameId] == this) forms[GameId] = nullptr;
}

TCountdownForm* CountdownForm(uint8_t gameId) { return gameId <= kGameCount ? forms[gameId] : nullptr; }

TCountdownGame::TCountdownGame(uint8_t gameId, const TCountdownRules& rules) : GameId(gameId), Seq(rules) {}

TCountdownGame::~TCountdownGame() {
  HideExitButton();
  if (TCountdownForm* window = CountdownForm(GameId)) window->SetVisible(0);
}

void TCountdownGame::StartPlay() {
  if (TCountdownForm* window = CountdownForm(GameId)) window->Show();
}

bool TCountdownGame::ShowWindowUnlessStarting() {
  if (KP_GameStartForm* start = GameStartForm(); start && start->Visible) return false;
  if (TCountdownForm* window = CountdownForm(GameId); window && !window->Visible) window->Show();
  return true;
}

}  // namespace minigames
