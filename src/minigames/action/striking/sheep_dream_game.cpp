/*
 * Keeps one round of dreams going and turns its counters into the picture. Nothing advances until
 * StartPlay sets Started and has Begin place the figures and stamp the clock. Update then counts
 * seconds off TickStamp and moves the dream, hammer and effect one step per call, while MouseDown
 * changes the same Struck, Score and Lives between updates. Both the end countdown and Leave
 * report through SendOutcome.
 */
#include "minigames/action/striking/sheep_dream_game.h"

#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "widgets/pointer/pointer.h"

namespace minigames::sheepdream {

namespace {

constexpr uint8_t kLyingRow = 26, kAwakeRow = 28;
constexpr int32_t kEndWait = 5;
constexpr TRect kStrikeAreas[] = {{307, 234, 417, 331}, {443, 199, 515, 256}, {482, 255, 507, 315}};
constexpr uint16_t kChildNpc1 = 17371, kChildNpc2 = 17400, kOtherNpc = 17195;

void SetCursor(int32_t kind) {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kind);
}

void HideStartWindow() {
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
}

// The rectangles hold their edges.
bool InStrikeArea(int32_t x, int32_t y) {
  for (const TRect& r : kStrikeAreas)
    if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) return true;
  return false;
}

}  // namespace

// Modulo 4 matches the picture choice in Draw: type 5 gives 1 and so shares the picture of type 1,
// just as type 4 shares that of type 0.
bool IsNightmare(int32_t type) { return type % 4 == 1 || type % 4 == 3; }

// Each set owns four consecutive numbers: set 1 takes 2 to 5 and set 2 takes 6 to 9.
std::string DreamPicture(int32_t set, int32_t type) { return "SheepDream_" + std::to_string(4 * set - 2 + type % 4); }

// Whole-number division makes the steps: 30 to 25 seconds left give 25, 24 gives 24, and the last
// second gives 25 - 29 / 6 = 21.
int32_t CycleSteps(int32_t secondsLeft) { return 25 - (30 - secondsLeft) / 6; }

Tsport_SheepDream::Tsport_SheepDream(int32_t dreamSet) : DreamSet(dreamSet) {
  PrepareExitButton(kGameId);
  PauseFrame();
  media::StopMusic();
  PauseFrame();
  pics_.Grid = GameGrid("59102");
  pics_.Sky = GamePicture("59087");
  pics_.Ground = GamePicture("59090");
  pics_.Room = GamePicture("SheepGameBG_2");
  pics_.Effect = GamePicture("S10151");
  pics_.Life =
      GamePicture(dreamSet == 1 ? std::string("sheepDreamLife") : "sheepDreamLife_" + std::to_string(dreamSet));
  pics_.Sleep = GamePicture("Sleepbabo");
  for (int32_t t = 0; t < 4; ++t) pics_.Dreams[static_cast<size_t>(t)] = GamePicture(DreamPicture(dreamSet, t));
  pics_.Hammer = GamePicture("Hammer_1");
  pics_.Digits = GamePicture("Num_White5_1");
  pics_.Score = GamePicture("MiniGame_Score_1");
  pics_.LifeLabel = GamePicture("MiniGame_Life_1");
  pics_.Time = GamePicture("MiniGame_Time_1");
  constexpr int32_t kSlotCodes[] = {-2, 4034, -2, -2};
  for (size_t i = 0; i < Figures.size(); ++i) Figures[i] = std::make_unique<TSheep_role>(kSlotCodes[i]);
}

Tsport_SheepDream::~Tsport_SheepDream() {
  SetCursor(0);
  HideExitButton();
}

void Tsport_SheepDream::StartPlay() {
  SetCursor(13);
  Started = true;
  Begin();
}

void Tsport_SheepDream::Begin() {
  PauseFrame();
  media::PlayMusic("sound\\BGM0019.wav", false);
  TSheep_role& child = *Figures[0];
  DressAsNpc(child, DreamSet == 1 ? kChildNpc1 : kChildNpc2);
  child.BodyKind = 0;
  SetFigureRow(child, kLyingRow);
  child.FrameNo = 1;
  child.ScreenX = 515;
  child.ScreenY = 500;
  child.MapX = child.TargetX = 475;
  child.MapY = child.TargetY = 550;
  PlaceFigure(*Figures[1], 605, 590);
  DressAsNpc(*Figures[2], kChildNpc1);
  PlaceFigure(*Figures[2], 375, 300);
  DressAsNpc(*Figures[3], kOtherNpc);
  PlaceFigure(*Figures[3], 375, 300);
  // Stamped last, so the pause and the dressing above do not eat into the first second.
  TickStamp = Stamp();
}

void Tsport_SheepDream::SendOutcome(uint8_t result) {
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(result);
  HideStartWindow();
}

// Left blocks later reports and presses only; Update keeps running the clock and the dreams.
void Tsport_SheepDream::Leave() {
  SendOutcome(0);
  Left = true;
}

void Tsport_SheepDream::Update() {
  if (!Started) return;
  if (Rise > 0) Rise -= 20;
  if (Passed(TickStamp, 1000)) {
    TickStamp = Stamp();
    if (Ended) {
      // The wait of 5 runs out on the fifth tick. The countdown then goes on below zero, so the
      // test holds on each later tick too.
      if (--EndCountdown < 1 && !Left) SendOutcome(Lives > 0 ? 1 : 0);
      return;
    }
    --SecondsLeft;
  }
  // Ended must be part of this test: without it the else branch would run on each update after the
  // end and set the countdown back to 5. After the end DreamStep returns at once, and only a
  // running effect plays out.
  if (Ended || (SecondsLeft > 0 && Lives > 0)) {
    DreamStep();
    if (EffectOn) EffectStep();
  } else {
    Ended = true;
    EndCountdown = kEndWait;
  }
}

// The hammer and the dream count separately. A press sets HammerStep to 0, after which steps 4 to
// 7 show frame 1, steps 8 to 10 show frame 2, and then the hammer rests at frame 0.
void Tsport_SheepDream::DreamStep() {
  if (Ended) return;
  ++HammerStep;
  ++CycleStep;
  HammerFrame = HammerStep <= 3 ? 0 : HammerStep <= 7 ? 1 : HammerStep <= 10 ? 2 : 0;
  if (CycleStep < CycleSteps(SecondsLeft)) return;
  // Judged before DreamType and Struck are replaced, since both still describe the dream that is
  // ending. If this takes the last life, the next Update ends the game.
  if (IsNightmare(DreamType) && !Struck) --Lives;
  DreamType = platform::Random(6);
  CycleStep = 0;
  Struck = false;
  // Draw subtracts Rise from 220, so a new dream starts at y 120 and reaches 220 after five
  // updates of 20.
  Rise = 100;
}

// Each of the five frames stays for four steps, 20 in all. Frame 5 switches the effect off before
// Draw could cut a row past the end of the strip.
void Tsport_SheepDream::EffectStep() {
  if (++EffectTick == 4) {
    ++EffectFrame;
    EffectTick = 0;
  }
  if (EffectFrame > 4) EffectOn = false;
}

void Tsport_SheepDream::MouseDown(uint8_t /*button*/, uint8_t /*shift*/, int32_t x, int32_t y) {
  if (!Started || Ended || Left || HammerFrame != 0 || !InStrikeArea(x, y)) return;
  media::PlaySoundEffect("sound\\SEB0027.wav");
  HammerStep = 0;
  HammerFrame = 0;
  EffectOn = true;
  EffectTick = EffectFrame = 0;
  // A swing is shorter than a cycle, so several presses can fall on one dream; only the first one
  // counts. Struck also keeps DreamStep from charging a life for a nightmare already hit.
  if (!Struck) {
    if (IsNightmare(DreamType))
      ++Score;
    else
      --Lives;
  }
  Struck = true;
}

// The frames lie one below the other in the picture, so the row height is the picture height
// divided by the frame count.
void Tsport_SheepDream::DrawFrame(int32_t picture, int32_t frames, int32_t frame, int32_t x, int32_t y) {
  const int32_t h = PictureHeight(picture) / frames;
  DrawPictureRect(picture, x, y, {0, frame * h, PictureWidth(picture), (frame + 1) * h});
}

// Digit by digit, each a row of the ten-row digit strip, one digit's width apart.
void Tsport_SheepDream::DrawDigits(int32_t x, int32_t value) {
  const std::string digits = std::to_string(value < 0 ? 0 : value);
  const int32_t w = PictureWidth(pics_.Digits);
  for (size_t i = 0; i < digits.size(); ++i)
    DrawFrame(pics_.Digits, 10, digits[i] - '0', x + static_cast<int32_t>(i) * w, 25);
}

void Tsport_SheepDream::Draw() {
  DrawGameGrid(pics_.Grid, -50, -50);
  DrawPicture(pics_.Sky, -50, 130);
  DrawPicture(pics_.Ground, -50, -100);
  DrawPicture(pics_.Room, 200, 130);
  for (int32_t i = 1; i <= Lives; ++i) DrawPictureStretched(pics_.Life, {76 * i, 15, 76 * i + 66, 77});
  DrawPicture(pics_.Score, 630, 25);
  DrawPicture(pics_.LifeLabel, 15, 25);
  DrawPicture(pics_.Time, 345, 25);
  DrawDigits(730, Score);
  DrawDigits(445, SecondsLeft);
  const char* word = Lives > 0 ? "You Win" : "You Lose";
  if (Ended) DrawGameWord(400, 200, word, 65);
  if (Started) ShowExitButton();
  if (Started) {
    // Update renews TickStamp each second, so the sleeper shows frame 0 in the first half of a
    // second and frame 1 in the second.
    SleepFrame = Passed(TickStamp, 500) ? 1 : 0;
    TSheep_role& child = *Figures[0];
    if (Ended && Lives <= 0) {
      SetFigureRow(child, kAwakeRow);
      child.FrameNo = 0;
    } else if (DreamSet == 1) {
      DrawFrame(pics_.Sleep, 2, SleepFrame, 425, 470);
    } else {
      DrawFrame(pics_.Sleep, 2, SleepFrame, 405, 480);
    }
    DrawFigure(child);
  }
  DrawFrame(pics_.Dreams[static_cast<size_t>(DreamType % 4)], 2, Struck ? 1 : 0, 300, 220 - Rise);
  DrawFrame(pics_.Hammer, 3, HammerFrame, 375, 200);
  // Drawn after the child, the dream and the hammer, so that the word stands over them.
  if (Ended) DrawGameWord(400, 200, word, 65);
  if (EffectOn) {
    const int32_t h = PictureHeight(pics_.Effect) / 5;
    DrawPictureRectAdditive(pics_.Effect, 350, 200,
                            {0, EffectFrame * h, PictureWidth(pics_.Effect), (EffectFrame + 1) * h}, 25);
  }
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
    return std::make_unique<Tsport_SheepDream>(static_cast<int32_t>(start.Second));
  });
}

}  // namespace minigames::sheepdream
