/*
 * Gives a derived gallery game its clock, lives, result and display, and takes the figures from it
 * through AttackerAt and StepFigures. FrameCounter, advanced by Update, times both the clock and
 * the attack periods, which the hunt counts while drawing. Update decides the game from Lives,
 * Kills and TimeLeft, so a life lost in AttackPeriod takes effect at the next logic step.
 */
#include "minigames/action/galleries/gallery_game.h"

#include <algorithm>

#include "media/sound/music.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "widgets/pointer/pointer.h"

namespace minigames::action {

namespace {

constexpr int32_t kStepsPerUnit = 50;
constexpr int32_t kAttackPeriods = 5;

}  // namespace

TGalleryGame::TGalleryGame(uint8_t gameId, int32_t finishSteps) : GameId(gameId), FinishCountdown(finishSteps) {
  PrepareExitButton(gameId);
  heart_ = GamePicture("icon_heart");
  scoreLabel_ = GamePicture("MiniGame_Score_1");
  timeLabel_ = GamePicture("MiniGame_Time_1");
  lifeLabel_ = GamePicture("MiniGame_Life_1");
}

TGalleryGame::~TGalleryGame() {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
  HideExitButton();
}

void TGalleryGame::PointerMoved(uint8_t /*shift*/, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
}

void TGalleryGame::Report(uint8_t result) {
  if (Reported) return;
  Reported = true;
  if (TSportManage* manager = SportManage()) manager->ReportResult(result);
}

void TGalleryGame::Quit() {
  PauseFrame();
  media::StopMusic();
  Over = 0;
  Report(0);
  Left = true;
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
}

// The interval falls from 64 steps with one figure spawned to 40 with twenty-five, and stays
// there.
int32_t TGalleryGame::SpawnInterval() const { return std::max(65 - Spawned, 40); }

bool TGalleryGame::MayShoot(uint8_t button) const { return Started && !Over && !Left && button != 1; }

void TGalleryGame::Update() {
  for (int32_t slot = 1; slot <= Spawned; ++slot)
    if (AttackerAt(slot)) Shake.Next(kGalleryShake);
  if (!Started || Left) return;
  if (Lives <= 0 || Kills >= kGallerySlots || TimeLeft <= 0) Over = 1;
  // With FinishCountdown at 100 the report goes out in the hundredth step, the deciding step
  // included; until then neither the figures nor the clock advance.
  if (Over && --FinishCountdown <= 0) {
    Over = 0;
    Report(TimeLeft <= 0 ? 1 : 0);
  }
  ++FrameCounter;
  if (!Over) StepFigures();
  if (FrameCounter % kStepsPerUnit == 0 && !Over) --TimeLeft;
}

bool TGalleryGame::AttackPeriod(int32_t& periods) {
  if (FrameCounter % 10 != 0) return false;
  // FrameCounter stands still once the player has left, perhaps on a multiple of 10, so without
  // the Left test further calls could still take lives.
  if (periods == kAttackPeriods && !Left) {
    --Lives;
    PauseFrame();
    PlayHurtSound();
  }
  if (--periods > 0) return false;
  periods = kAttackPeriods;
  Shaking = 0;
  return true;
}

void TGalleryGame::DrawDisplay() {
  for (int32_t i = 1; i <= Lives; ++i) DrawPictureStretched(heart_, {40 * i + 50, 25, 40 * i + 80, 50});
  DrawPicture(scoreLabel_, 630, 25);
  DrawPicture(timeLabel_, 345, 25);
  DrawPicture(lifeLabel_, 15, 25);
  DrawWhiteDigits(730, 25, Score);
  DrawWhiteDigits(445, 25, TimeLeft);
  if (Started && !Left) ShowExitButton();
}

void TGalleryGame::DrawWords() const {
  if (TimeLeft <= 0) DrawGameWord(400, 200, "You Win", 65);
  if (Lives <= 0) DrawGameWord(400, 200, "You Lose", 65);
}

}  // namespace minigames::action
