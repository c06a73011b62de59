/*
 * Runs the number-memory game as a state machine of count-in, play, pauses and end. Step moves the
 * count-in and the play clock, and Click judges the presses. Paint does more than draw: its
 * helpers hide the digits, time the pauses, start the next level and report the result, so a level
 * cannot be followed by another without it. Click and LoseLife raise flags that Paint picks up,
 * and the stamps measure the waits.
 */
#include "minigames/action/puzzles/memory_game.h"

#include <algorithm>
#include <cstdlib>

#include "base/big5_text.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"

namespace minigames::memory {

namespace {

TMemoryGameForm* theForm = nullptr;

constexpr int32_t kItemW = 38, kItemH = 37;

void DrawLives(int32_t picture, int32_t lives) {
  for (int32_t k = 1; k <= lives; ++k) DrawPictureStretched(picture, {50 + 40 * k, 10, 80 + 40 * k, 35});
}

}  // namespace

TMemoryGameForm::TMemoryGameForm() {
  Name = "TMemoryGameForm";
  widgets::SetUpForm(*this, {.Picture = "", .W = 800, .H = 640}, {230, 30});
  ExitButton = GameButton(this, "Hunting_Exit_Btn", 700, 600, 57, 26);
  ExitButton->SetHint(base::Big5Text("離開"));
  ExitButton->OnClick = [] {
    // The game is looked up at the press, so the button holds no pointer to a game that may be
    // gone.
    TSportManage* manager = SportManage();
    if (TSportGame* game = manager ? manager->Game(kGameId) : nullptr) game->Leave();
  };
  theForm = this;
}

TMemoryGameForm::~TMemoryGameForm() {
  if (theForm == this) theForm = nullptr;
}

TMemoryGameForm* MemoryGameForm() { return theForm; }

TSport_MemoryGame::TSport_MemoryGame() {
  PrepareExitButton(kGameId);
  ClockStamp = Stamp();
  Deal();
  // The list must follow the order of the fields in TPictures, from Board to Hint.
  pics_ = {GamePicture("WQ_BG1"),
           GamePicture("little_circle"),
           GamePicture("Icon_X_1"),
           GamePicture("Icon_O_1"),
           GamePicture("MiniGame_Time_1"),
           GamePicture("MiniGame_Score_1"),
           GamePictureOrFile("icon_heart", TPictureSearch::FolderOnly),
           GamePicture("Icon_MemoryHint")};
  media::StopMusic();
}

TSport_MemoryGame::~TSport_MemoryGame() {
  HideExitButton();
  if (theForm) theForm->SetVisible(0);
}

void TSport_MemoryGame::StartPlay() {
  if (theForm) theForm->Show();
}

void TSport_MemoryGame::Leave() {
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(0);
  // Reported keeps DrawOver from sending a second result.
  Left = Reported = true;
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  HideExitButton();
}

void TSport_MemoryGame::Deal() {
  // Size goes up to 7, so n is at most 9 and the digits 1 to 9 suffice for the loop below to
  // finish.
  const int32_t n = Count = Size + 2;
  std::array<uint8_t, 10> digits{};
  for (int32_t chosen = 0; chosen < n;) {
    const auto digit = static_cast<uint8_t>(1 + platform::Random(9));
    if (std::find(digits.begin(), digits.begin() + chosen, digit) != digits.begin() + chosen) continue;
    digits[static_cast<size_t>(chosen++)] = digit;
  }
  // After sorting, item k holds the k-th smallest digit, so Click compares k with NextExpected and
  // need not look at the digits.
  std::sort(digits.begin(), digits.begin() + n);
  for (int32_t k = 1; k <= n; ++k) {
    TMemoryItem& item = Items[static_cast<size_t>(k)];
    item.Digit = digits[static_cast<size_t>(k - 1)];
    for (;;) {
      item.X = 201 + platform::Random(362);
      item.Y = 101 + platform::Random(263);
      // One placed item rules out 75 x 73 = 5475 positions. Eight of them rule out at most 43800
      // of the 362 x 263 = 95206, so a free one is left.
      const bool crowded = std::any_of(Items.begin() + 1, Items.begin() + k, [&](const TMemoryItem& other) {
        return std::abs(other.X - item.X) <= 37 && std::abs(other.Y - item.Y) <= 36;
      });
      if (!crowded) break;
    }
  }
}

void TSport_MemoryGame::NextLevel() {
  NextExpected = 1;
  Memorising = RevealPending = true;
  State = kCountdown;
  Countdown = 4;
  ClockStamp = Stamp();
  TimeLeft = 10;
  for (TMemoryItem& item : Items) item.Shown = true;
  Deal();
}

// Mistake stays set until DrawMistake has run its course, and both Step and Click test it, so one
// slip costs one life.
void TSport_MemoryGame::LoseLife() {
  --Lives;
  Mistake = MistakeSoundPending = true;
}

void TSport_MemoryGame::Step() {
  KP_GameStartForm* start = GameStartForm();
  if (start && start->Visible) return;
  if (theForm && !theForm->Visible) theForm->Show();
  if (State == kCountdown) StepCountdown();
  if (State != kPlaying) return;
  if (TimeLeft == 0 && !Mistake) LoseLife();
  if (TimeLeft > 0 && Passed(ClockStamp, 1000)) {
    --TimeLeft;
    ClockStamp = Stamp();
  }
}

// One beat a second: 4 drops to 3, 2 and 1 with one sound, to 0 with another, then to -1. The next
// step starts play without waiting. ClockStamp and MemoriseStamp are set together there, so the
// second of memorising comes out of the ten.
void TSport_MemoryGame::StepCountdown() {
  if (!Passed(ClockStamp, 1000) && Countdown >= 0) return;
  if (Countdown < 0) {
    State = kPlaying;
    MemoriseStamp = Stamp();
    if (MusicPending) media::PlayMusic("sound\\BGM0019.wav", false);
    MusicPending = false;
  }
  --Countdown;
  ClockStamp = Stamp();
  if (Countdown > 0) media::PlaySoundEffect("sound\\wav0145.wav");
  if (Countdown == 0) media::PlaySoundEffect("sound\\wav1610.wav");
}

// Clicks count only in play: in the count-in and the pauses every digit
// shows, so none would count anyway.
void TSport_MemoryGame::Click(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  if (button != 0 || Left || State != kPlaying || Mistake || LevelCleared) return;
  const int32_t n = DigitCount();
  for (int32_t k = 1; k <= n; ++k) {
    TMemoryItem& item = Items[static_cast<size_t>(k)];
    if (x < item.X || x > item.X + kItemW || y < item.Y || y > item.Y + kItemH) continue;
    if (item.Shown) return;
    if (k == NextExpected) {
      media::PlaySoundEffect("sound\\wav1611.wav");
      ++NextExpected;
    } else {
      LoseLife();
    }
    item.Shown = true;
    break;
  }
  if (NextExpected <= n) return;
  NextExpected = 1;
  ++LevelsCleared;
  // Size is 1 for the first four levels, 2 from four cleared and 3 from eight, which means 3, 4
  // and 5 digits. Count is left alone, so the level on screen keeps its digits until Deal.
  Size = static_cast<uint8_t>(std::min(LevelsCleared / 4 + 1, 7));
  media::PlaySoundEffect("sound\\wav0152.wav");
  LevelCleared = true;
  ClearedStamp = Stamp();
  if (LevelsCleared >= kLevelsToWin) {
    // The end wait starts here, so the 2.5 seconds of DrawLevelCleared count towards the five of
    // DrawOver. After a loss the five start when the mistake pause is over.
    EndStamp = Stamp();
    Won = true;
  }
}

void TSport_MemoryGame::DrawItems() {
  // While memorising, the digits stand without circles; once the second is over they are hidden
  // and the circles appear in the same frame.
  if (Memorising) {
    if (!Passed(MemoriseStamp, 1000)) {
      for (int32_t k = 1; k <= DigitCount(); ++k) {
        const TMemoryItem& item = Items[static_cast<size_t>(k)];
        DrawGameNumber(item.X + 18, item.Y + 10, item.Digit, "Num_White5_1", 10);
      }
      return;
    }
    Memorising = false;
    for (TMemoryItem& item : Items) item.Shown = false;
  }
  for (int32_t k = 1; k <= DigitCount(); ++k) {
    const TMemoryItem& item = Items[static_cast<size_t>(k)];
    DrawPicture(pics_.Circle, item.X, item.Y);
    if (item.Shown) DrawGameNumber(item.X + 18, item.Y + 10, item.Digit, "Num_White5_1", 10);
  }
}

void TSport_MemoryGame::DrawLevelCleared() {
  State = kPause;
  if (!Passed(ClearedStamp, 2500)) return DrawPicture(pics_.Ring, 339, 250);
  LevelCleared = false;
  if (Won) {
    State = kOver;
  } else {
    NextLevel();
  }
}

// Takes three seconds from its first painted frame: the cross for 1.5, then the digits laid open
// for the rest. With lives left, a new deal follows and LevelsCleared stays as it was.
void TSport_MemoryGame::DrawMistake() {
  State = kPause;
  if (MistakeSoundPending) {
    media::PlaySoundEffect("sound\\wav1607.wav");
    MistakeStamp = Stamp();
    MistakeSoundPending = false;
  }
  if (!Passed(MistakeStamp, 1500)) DrawPicture(pics_.Cross, 353, 250);
  if (Passed(MistakeStamp, 1500) && RevealPending) {
    for (TMemoryItem& item : Items) item.Shown = true;
    RevealPending = false;
  }
  if (!Passed(MistakeStamp, 3000)) return;
  Mistake = false;
  if (Lives <= 0) {
    Lives = -1;
    State = kOver;
    EndStamp = Stamp();
    Won = LevelsCleared >= kLevelsToWin;
  } else if (!Won) {
    NextLevel();
  }
}

void TSport_MemoryGame::DrawOver() {
  DrawGameWord(400, 300, Won ? "You Win" : "You Lose");
  if (Reported || !Passed(EndStamp, 5000)) return;
  Reported = true;
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(Won ? 1 : 0);
  HideExitButton();
}

void TSport_MemoryGame::Paint() {
  DrawPicture(pics_.Hint, 323, 66);
  DrawPicture(pics_.Board, 200, 100);
  DrawLives(pics_.Heart, Lives);
  if (State == kPlaying || State == kPause) DrawItems();
  DrawPicture(pics_.ScoreLabel, 630, 10);
  DrawGameNumber(740, 13, LevelsCleared, "Num_White5_1", 3);
  DrawPicture(pics_.TimeLabel, 330, 10);
  DrawGameNumber(430, 13, TimeLeft, "Num_White5_1", 3);
  if (State == kCountdown) {
    if (Countdown == 0) DrawGameWord(400, 300, "Go");
    if (Countdown >= 1 && Countdown <= 3) DrawGameNumber(400, 300, Countdown, "Num_YellowRed10_2", 5);
  }
  // These two can set State to kOver, so they come before the last test, which then draws the end
  // in the same frame.
  if (LevelCleared) DrawLevelCleared();
  if (Mistake) DrawMistake();
  if (State == kOver) DrawOver();
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TSport_MemoryGame>();
  });
}

}  // namespace minigames::memory
