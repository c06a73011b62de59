/*
 * Runs a shooting game in which the player's figure walks under flying birds and fires upwards at
 * them. StartPlay asks the server for the flight paths; RevShootBird stores them, and only then
 * does Paint count in and set the game running. Step moves the figure, works out the time, places
 * the birds and lastly moves the shots and tests them, so hits are judged on the current places.
 * Score and time decide the State, after which Step calls Finish each frame until the result is
 * reported. Step and Paint both rest while the window is hidden.
 */
#include "minigames/action/server_joined/shoot_bird_game.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace minigames::birds {

namespace {

TSportShootBird* game = nullptr;
TShootBirdForm* birdForm = nullptr;

constexpr uint16_t kBirdNpc = 17043;
constexpr uint8_t kStand = 8, kWalkLeft = 2, kWalkRight = 6, kShoot = 54, kBirdStart = 5;
constexpr int32_t kFigureStep = 5;
// Compared with a shot's upper edge: it can hit from 149 down to 111.
constexpr int32_t kBandTop = 111, kBandBottom = 150;
// Ten waypoints make nine legs of one second each, so this has to change together with the number
// of waypoints.
constexpr int32_t kCycleSeconds = 9;
constexpr uint32_t kShotMs = 1000, kHitMs = 1000, kResultMs = 3000;
constexpr int32_t kLow = 50, kHigh = 741, kPathStep = 25;

// Rows 1 and 150 as the game knows them; the rows between are made the same
// way: ten waypoints 25 pixels apart that turn back before a screen edge.
constexpr TPathTable MakePaths() {
  TPathTable t{};
  for (int r = 2; r < kPathRows; ++r) {
    int32_t x = 100 + (r * 131) % 560;
    // Starts lie between 100 and 659. Row 2 starts at 100 + 262 = 362, steps left to 337, then
    // right to 362 again.
    t[r][1] = x;
    for (int k = 2; k <= kWaypoints; ++k) {
      int32_t step = (r * 7 + k * 3) % 5 < 2 ? -kPathStep : kPathStep;
      // A step that would leave 50..741 is turned round, so two neighbouring waypoints still lie
      // exactly 25 apart.
      if (x + step < kLow || x + step > kHigh) step = -step;
      x += step;
      t[r][k] = x;
    }
  }
  constexpr int32_t first[kWaypoints] = {184, 159, 134, 159, 134, 109, 84, 109, 84, 109};
  constexpr int32_t last[kWaypoints] = {657, 632, 607, 582, 607, 632, 657, 632, 657, 632};
  for (int k = 1; k <= kWaypoints; ++k) {
    t[1][k] = first[k - 1];
    t[kPathRows][k] = last[k - 1];
  }
  return t;
}

constexpr TPathTable kPaths = MakePaths();

// Start takes the first frame before the interval, while this helper takes them the other way
// round, in the order the GameLight calls use.
void Restart(std::unique_ptr<media::TMLight>& light, const char* prefix, uint8_t frames, uint16_t interval,
             uint8_t start) {
  if (light) light->Start(prefix, frames, start, interval);
}

// Halves go to the even neighbour in the default rounding mode: 0.5 gives 0 and 1.5 gives 2.
int32_t Rounded(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Serves both the drawn background and the window, which keeps the two on the same spot of the 800
// x 600 screen. A size of 640 x 480 lands at (80, 60).
TRect ShootBirdCentredRect(int32_t w, int32_t h) {
  const int32_t left = (800 - w) / 2, top = (600 - h) / 2;
  return {left, top, left + w, top + h};
}

TRect BackgroundRect(int32_t picture) { return ShootBirdCentredRect(PictureWidth(picture), PictureHeight(picture)); }

}  // namespace

const TPathTable& FlightPaths() { return kPaths; }
TSportShootBird* Game() { return game; }
TShootBirdForm* BirdForm() { return birdForm; }

TSportShootBird::TSportShootBird() {
  Background = GamePictureOrFile("shootrobot", TPictureSearch::FolderOnly);
  ShotPicture = GamePictureOrFile("bomb1", TPictureSearch::FolderOnly);
  ShotW = PictureWidth(ShotPicture);
  ShotH = PictureHeight(ShotPicture);
  ScoreLabel = GamePicture("MiniGame_Score_1");
  TimeLabel = GamePicture("MiniGame_Time_1");
  Rect = BackgroundRect(Background);
  HitEffect = GameLight("s10082", 12, 50, 0);
  BirdEffect = GameLight("S10130", 10, 80, 1);
  LaunchEffect = GameLight("s10151", 12, 100, 0);
  Figure = PlayerFigure();
  PlaceFigure(*Figure, 50, 510);
  Figure->SetAction(kStand);
  // One figure stands in for all the birds: Paint moves it to each living bird in turn and draws
  // it there.
  BirdFigure = NpcFigure(kBirdNpc);
  PlaceFigure(*BirdFigure, 400, kBirdY);
  BirdFigure->SetAction(kBirdStart);
  for (int i = 0; i < kShots + 1; ++i) Shots[static_cast<std::size_t>(i)].Y = 0;
  game = this;
  PauseFrame();
  media::StopMusic();
}

TSportShootBird::~TSportShootBird() {
  if (game == this) game = nullptr;
  HideExitButton();
  if (TShootBirdForm* window = BirdForm()) window->SetVisible(0);
}

bool TSportShootBird::Shown() const {
  const TShootBirdForm* window = BirdForm();
  // Reported counts as hidden, so neither Step nor Paint does anything after the result went out.
  return window && window->Visible && !Reported;
}

void TSportShootBird::StartPlay() {
  // The answer reaches RevShootBird, and the count-in waits for it.
  net::FConnect().SendMsg(net::MsgMiniGame, 13, 2);
  if (TShootBirdForm* window = BirdForm()) window->Show();
}

void TSportShootBird::PointerMoved(uint8_t /*shift*/, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  if (State == kWaiting || EndStamp != 0) return;
  // 1 is left, 2 right and 3 standing. Direction and target are set together, as StepFigure walks
  // by the direction and stops by the target.
  MoveDirection = x < Figure->ScreenX ? 1 : x > Figure->ScreenX ? 2 : 3;
  TargetX = x;
}

void TSportShootBird::Fire() {
  // One shot flies at a time. StepShots times flight by the single LastShot, so firing again
  // earlier would throw the shot under way back to the start.
  if (State == kWaiting || EndStamp != 0 || Shooting || ShotsFired >= kShots) return;
  Shooting = 1;
  // Shots count from 1, and a StartX of 0 marks a slot not fired yet.
  const int n = ++ShotsFired;
  TShot& shot = Shots[static_cast<std::size_t>(n)];
  shot.StartX = Figure->ScreenX;
  shot.Y = Figure->ScreenY - ShotH;
  shot.FireTime = static_cast<int32_t>(NowTick() - ClockStart);
  LastShot = Stamp();
}

void TSportShootBird::StepFigure() {
  // The figure stands still for the second of the shot; the walk resumes towards the latest target
  // afterwards.
  if (Shooting) {
    Figure->SetAction(kShoot);
    if (Passed(LastShot, kShotMs)) {
      Shooting = 0;
      Restart(LaunchEffect, "s10151", 12, 100, 0);
    }
    return;
  }
  int32_t& x = Figure->ScreenX;
  // Closer than one step it jumps onto the target: from 100 towards 112 it goes 105, 110, 112.
  if (std::abs(x - TargetX) < kFigureStep) {
    x = TargetX;
    MoveDirection = 3;
    Figure->SetAction(kStand);
  } else if (MoveDirection == 1) {
    x -= kFigureStep;
    Figure->SetAction(kWalkLeft);
  } else if (MoveDirection == 2) {
    x += kFigureStep;
    Figure->SetAction(kWalkRight);
  }
  Figure->MapX = Figure->TargetX = x;
}

void TSportShootBird::StepBirds(double c) {
  const int32_t s = static_cast<int32_t>(std::floor(c));
  const int32_t m = s % kCycleSeconds;
  // The first second of a cycle covers many frames, and the latch lets only one of them turn the
  // direction. It opens again in the other seconds.
  if (m != 0) {
    DirectionLatch = 0;
  } else if (!DirectionLatch) {
    DirectionLatch = 1;
    Direction = Direction ? 0 : 1;
  }
  // One way the legs run 1 to 2 up to 9 to 10, the other way 10 to 9 down to 2 to 1. Each cycle
  // starts at the waypoint where the last one ended, so the birds do not jump.
  const int from = Direction ? m + 1 : kWaypoints - m;
  const int to = Direction ? m + 2 : kWaypoints - 1 - m;
  auto place = [&](TBird& bird) {
    const auto& row = kPaths[static_cast<std::size_t>(std::clamp(bird.Row, 0, kPathRows))];
    const int32_t a = row[static_cast<std::size_t>(std::clamp(from, 0, kWaypoints))];
    const int32_t b = row[static_cast<std::size_t>(std::clamp(to, 0, kWaypoints))];
    // The fraction of the second slides the bird along its leg. On row 1, forwards at 2.4 s, the
    // leg runs from 134 to 159 and X is 134 + 0.4 * 25 = 144.
    bird.X = Rounded(a + (c - s) * (b - a));
    bird.NextX = b;
  };
  const int32_t first = FirstOfGroup();
  bool anyAlive = false;
  for (int32_t i = first; i < first + kGroup; ++i) {
    TBird& bird = Birds[static_cast<std::size_t>(i)];
    if (!bird.Alive) continue;
    anyAlive = true;
    place(bird);
  }
  // The group is refilled only when its last bird is gone. The new birds get random rows and are
  // placed at once, so this frame's hit test finds them on their paths.
  if (anyAlive) return;
  for (int32_t i = first; i < first + kGroup; ++i) {
    TBird& bird = Birds[static_cast<std::size_t>(i)];
    bird.Alive = 1;
    bird.Row = 1 + platform::Random(kPathRows);
    place(bird);
  }
}

// Looks at the horizontal distance only, since StepShots has already checked the height. The first
// living bird within reach takes the hit, so one call scores at most one bird.
bool TSportShootBird::HitTest(const TShot& shot) {
  const int32_t reach = ShotW / 2 + 20;
  const int32_t first = FirstOfGroup();
  for (int32_t i = first; i < first + kGroup; ++i) {
    TBird& bird = Birds[static_cast<std::size_t>(i)];
    if (bird.Alive && bird.X >= shot.StartX - reach && bird.X <= shot.StartX + reach) {
      bird.Alive = 0;
      HitBird = i;
      Score += kBirdScore;
      return true;
    }
  }
  return false;
}

void TSportShootBird::StepShots() {
  const int32_t gone = -ShotH;
  for (int n = 1; n <= kShots; ++n) {
    TShot& shot = Shots[static_cast<std::size_t>(n)];
    if (shot.StartX == 0 || shot.Y <= gone) continue;
    const bool inBand = shot.Y >= kBandTop && shot.Y < kBandBottom;
    if (inBand && HitTest(shot)) {
      // A further hit within the same second keeps the first stamp, so the explosion is not
      // prolonged.
      if (!HitFlag) {
        HitFlag = 1;
        HitStamp = Stamp();
      }
      BirdExplosion = 1;
      continue;
    }
    // One second carries a shot from the figure up past the top.
    shot.Y = Figure->ScreenY - ShotH - Rounded((NowTick() - LastShot) / 1000.0 * Figure->ScreenY);
  }
  // Once the second is over both effects are rewound for the next hit, and HitBird 0 again means
  // none.
  if (HitFlag && Passed(HitStamp, kHitMs)) {
    HitFlag = 0;
    Restart(HitEffect, "s10082", 12, 50, 0);
    if (BirdExplosion) {
      Restart(BirdEffect, "S10130", 10, 80, 1);
      BirdExplosion = 0;
      HitBird = 0;
    }
    // Shots above the lower edge of the band go off the top, so they are neither drawn nor tested
    // any more.
    for (TShot& shot : Shots)
      if (shot.Y < kBandBottom) shot.Y = gone;
  }
}

void TSportShootBird::Step() {
  if (!Shown()) return;
  if (State != kWaiting) StepFigure();
  if (State == kLost || State == kWon) return Finish();
  if (State == kWaiting) return;
  // Tests the time of the previous step, so a 0 can be painted before the result is decided.
  if (TimeLeft < 1) {
    State = Score < kWinScore ? kLost : kWon;
    return;
  }
  ClockNow = NowTick();
  const double c = (ClockNow - ClockStart) / 1000.0;
  TimeLeft = Rounded(60 - c);
  StepBirds(c);
  if (ShotsFired >= kShots && Shots[kShots].Y == -ShotH) {
    State = Score < kWinScore ? kLost : kWon;
    return;
  }
  StepShots();
}

void TSportShootBird::Countdown() {
  if (StepCountIn(ClockStart, CountdownStarted)) State = kRunning;
}

void TSportShootBird::Paint() {
  if (!Shown()) return;
  DrawPicture(Background, Rect.Left, Rect.Top);
  DrawGameNumber(445, Rect.Top + 25, State == kWaiting ? 60 : TimeLeft, "Num_White5_1", 11);
  // The window can be open before the paths arrive; until then the board shows 60 and nothing
  // moves.
  if (State == kWaiting && PathsReceived) Countdown();
  if (State == kWon) DrawGameWord(400, 200, "You  Win");
  if (State == kLost) DrawGameWord(400, 200, "You Lose");
  if (State != kWaiting) {
    DrawFigure(*Figure);
    const int32_t first = FirstOfGroup();
    for (int32_t i = first; i < first + kGroup; ++i) {
      const TBird& bird = Birds[static_cast<std::size_t>(i)];
      if (!bird.Alive) continue;
      PlaceFigure(*BirdFigure, bird.X, kBirdY);
      // NextX is the end of the current leg, so comparing it with X tells which way the bird
      // faces.
      BirdFigure->SetAction(bird.X < bird.NextX ? kWalkRight : kWalkLeft);
      DrawFigure(*BirdFigure);
    }
    for (int n = 1; n <= kShots; ++n) {
      const TShot& shot = Shots[static_cast<std::size_t>(n)];
      if (shot.StartX == 0 || shot.Y <= -ShotH) continue;
      // While a hit is showing, a shot above the band's lower edge gives way to the explosion;
      // lower shots are still drawn.
      if (shot.Y >= kBandBottom || !HitFlag) {
        DrawPicture(ShotPicture, shot.StartX - ShotW / 2, shot.Y);
        continue;
      }
      if (HitEffect) HitEffect->Draw(shot.StartX, shot.Y);
      // A bird that was shot is no longer moved, so its X still marks the place of the hit until
      // the group is refilled.
      if (HitBird != 0 && BirdExplosion && BirdEffect)
        BirdEffect->Draw(Birds[static_cast<std::size_t>(HitBird)].X, kBirdY);
    }
    if (Shooting && LaunchEffect) LaunchEffect->Draw(Figure->ScreenX, Figure->ScreenY);
  }
  DrawPicture(ScoreLabel, 0, 25);
  DrawGameNumber(100, 25, Score, "Num_White5_1", 11);
  DrawPicture(TimeLabel, 365, 25);
}

void TSportShootBird::Finish() {
  if (State == kWaiting) {
    if (TShootBirdForm* window = BirdForm()) window->ExitClicked();
    return;
  }
  // The first call stops the music and plays the closing sound once; later calls only wait until
  // the stamp is three seconds old.
  if (EndStamp == 0) {
    EndStamp = Stamp();
    media::StopMusic();
    media::PlaySoundEffect(State == kWon ? "sound\\wav0153.wav" : "sound\\wav1606.wav");
  }
  if (Reported || !Passed(EndStamp, kResultMs)) return;
  media::StopSoundEffects();
  if (TSportManage* manager = SportManage()) manager->ReportResult(State == kWon ? 1 : 0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  if (TShootBirdForm* window = BirdForm()) window->Hide();
  Reported = 1;
}

void TSportShootBird::RevShootBird(const net::BodyReader& body) {
  if (body.U8(2) != 2) return;
  for (int b = 1; b <= kBirds; ++b) {
    // Bird 1 has its row in byte 3, bird 2 in byte 4 and so on.
    const uint8_t row = body.U8(2 + static_cast<std::size_t>(b));
    // Keeps the table lookups below in range. Row 0 passes and holds only zeros.
    if (row > kPathRows) throw RangeFault("bird path " + std::to_string(row) + " outside 0..150");
    TBird& bird = Birds[static_cast<std::size_t>(b)];
    bird.Row = row;
    bird.X = kPaths[row][kWaypoints];
    bird.NextX = kPaths[row][1];
  }
  // Set after the last bird, so a list that breaks off with a bad row does not start the count-in.
  PathsReceived = 1;
}

TShootBirdForm::TShootBirdForm() {
  Name = "TShootBirdForm";
  // Only the background's size at creation: the game loads its pixels.
  const TPoint size = GamePictureOrFileSize("shootrobot");
  const TRect rect = ShootBirdCentredRect(size.X, size.Y);
  const int32_t w = size.X, h = size.Y;
  widgets::SetUpForm(*this, {.Picture = "WaterManBackGround", .W = w, .H = h}, {rect.Left, rect.Top});
  const int32_t exit = GamePicture("MiniGame_Exit_Btn");
  // The button's height is a third of the picture's, and the button sits in the window's
  // bottom-right corner.
  const int32_t ew = PictureWidth(exit), eh = PictureHeight(exit) / 3;
  ExitButton = widgets::PictureButton(this, "MiniGame_Exit_Btn", w - ew, h - eh, ew, eh);
  ExitButton->SetHint(base::Big5Text("離開"));
  ExitButton->OnClick = [this] { ExitClicked(); };
  birdForm = this;
}

TShootBirdForm::~TShootBirdForm() {
  if (birdForm == this) birdForm = nullptr;
}

// Reports a loss at once, without the three seconds Finish waits; hiding the window then stops
// Step and Paint.
void TShootBirdForm::ExitClicked() {
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  Hide();
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TSportShootBird>();
  });
}

}  // namespace minigames::birds
