/*
 * Moves the pumpkin and the ghosts in one Step, which Update calls without drawing and Draw calls
 * with it, so motion and painting share one path. GhostStep aims or flies the pumpkin, wakes a
 * ghost now and then, moves the active ones and tests for hits last. The aim and the figures live
 * in the static ThrowState and GhostSet, while Seq holds the score, the lives, the time and the
 * state that decides whether the board moves.
 */
#include "minigames/action/throw_and_chop/pumpkin_game.h"

#include <cmath>
#include <cstdlib>

#include "base/semantics.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "widgets/widget_state.h"

namespace minigames::pumpkin {

namespace {

constexpr TCountdownRules kRules{.Seconds = 50, .Lives = 3, .WinScore = kWinScore};
constexpr int32_t kBottom = 600, kCarryLine = 230;
constexpr uint8_t kRising = 0, kSinking = 4, kFalling = 26, kThrowerRow = 12;
constexpr int32_t kFlightStep = 15;
constexpr TColor kArrowRed = 0x0000FF;

int32_t Nearest(long double v) { return static_cast<int32_t>(base::Round(static_cast<double>(v))); }

// Sine goes to x and cosine to y, and y grows downward, so angle 0 points down: length 50 gives
// (400, 359). At 1.6 the tip is (450, 308), just above the thrower's own height.
TPoint AimPoint(long double angle, int32_t length) {
  return {Nearest(std::sin(angle) * length + kThrower.X), Nearest(std::cos(angle) * length + kThrower.Y)};
}

}  // namespace

TThrowState& ThrowState() {
  static TThrowState state;
  return state;
}

TobjManage& GhostSet() {
  static TobjManage set;
  return set;
}

// Slot 0 stays null, so loops over Ghosts must start at 1.
TobjManage::TobjManage() {
  for (size_t i = 1; i <= kGhosts; ++i) Ghosts[i] = std::make_unique<TGhost>();
}

void TobjManage::Renew() {
  for (int32_t i = 1; i <= kGhosts; ++i) {
    auto ghost = std::make_unique<TGhost>();
    DressAsNpc(*ghost, kGhostNpc);
    SetFigureRow(*ghost, kSinking);
    // Ghosts 1 to 5 stand at x 55 to 275 and ghosts 6 to 10 at 722 down to 502, which leaves the
    // middle free around the thrower.
    ghost->X = i <= 5 ? 55 * i : 1052 - 55 * i;
    ghost->Y = kBottom;
    Ghosts[static_cast<size_t>(i)] = std::move(ghost);
  }
}

bool HitTest(const TGhost& g, const TBomb& b, int32_t w, int32_t h) {
  if (b.Hit || b.X <= 10 || b.X >= 800 || b.Y >= kBottom) return false;
  // Touching edges count. A ghost at X 100 covers 120 to 150, so a pumpkin 40 wide would meet it
  // from X 90 to 140.
  return g.X + 50 >= b.X + 10 && b.X + w - 10 >= g.X + 20 && g.Y + 80 >= b.Y + 10 && b.Y + h - 10 >= g.Y + 20;
}

TPumpkin::TPumpkin() : TCountdownGame(kGameId, kRules) {
  int32_t coin = GamePicture("1290");
  if (coin < 0) coin = GamePicture("GdMoney2");
  // The ghosts' front and back pictures are loaded though only the escaped
  // one is drawn.
  GamePictureOrFile("icon_QK_GhostF", TPictureSearch::FolderThenArchives);
  GamePictureOrFile("icon_QK_GhostB", TPictureSearch::FolderThenArchives);
  // Filled by position, so the order here must follow the fields of TPictures.
  pics_ = {coin,
           GamePictureOrFile("1268", TPictureSearch::FolderThenArchives),
           GamePictureOrFile("icon_QK_GhostG", TPictureSearch::FolderThenArchives),
           GamePicture("59028"),
           GamePicture("59027"),
           GamePictureOrFile("icon_Heart", TPictureSearch::FolderOnly),
           GamePicture("MiniGame_Life_1")};
  GamePicture("S10416");
  Figure = PlayerFigure();
  SetFigureRow(*Figure, kThrowerRow);
  GhostSet().Renew();
  ThrowState().Direction = 0;
  ThrowState().SpawnCounter = 0;
  // Without a picture database effect_ stays null, which is why each use tests it.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) effect_ = std::make_unique<media::TLight>(*db);
  PauseFrame();
  media::StopMusic();
}

TPumpkin::~TPumpkin() = default;

void TPumpkin::Step(bool drawing) {
  if (ShowWindowUnlessStarting()) Seq.CountdownStep();
  const bool playing = Seq.State == TCountdownSequence::kPlaying;
  if (playing && (Seq.Lives <= 0 || Seq.SecondsLeft <= 0)) Seq.End();
  // State is read again instead of reusing playing, because End has just had the chance to change
  // it.
  if (Seq.State == TCountdownSequence::kPlaying) GhostStep(drawing);
  Seq.SecondsTick();
}

// Runs only while no pumpkin is in flight, so the arrow stands still during a throw. From angle 0
// the swing takes 27 steps of 0.06 to pass 1.6 and turn.
void TPumpkin::Aim() {
  TThrowState& s = ThrowState();
  s.Tip = AimPoint(s.Angle, 50);
  s.Barb1 = AimPoint(s.Angle + 0.5L, 40);
  s.Barb2 = AimPoint(s.Angle - 0.5L, 40);
  if (s.Direction == 0) {
    s.Angle += 0.06L;
    if (s.Angle > 1.6L) s.Direction = 1;
  } else {
    s.Angle -= 0.06L;
    if (s.Angle < -1.6L) s.Direction = 0;
  }
  TBomb& bomb = GhostSet().Bomb;
  bomb.X = s.Tip.X;
  bomb.Y = s.Tip.Y;
}

void TPumpkin::Throw() {
  TBomb& bomb = GhostSet().Bomb;
  if (bomb.Active || Seq.Left) return;
  TThrowState& s = ThrowState();
  s.Launch = s.Tip;
  s.Dx = std::abs(kThrower.X - s.Launch.X);
  s.Dy = std::abs(kThrower.Y - s.Launch.Y);
  // The shorter side over the longer, so the slope never exceeds 1 and the divisor is never zero.
  // A tip 23 right of and 44 below the thrower gives 23 / 44, about 0.52.
  s.Slope = s.Dy < s.Dx ? double(s.Dy) / s.Dx : s.Dx < s.Dy ? double(s.Dx) / s.Dy : 1.0;
  s.Accumulated = 0;
  bomb.Active = 1;
}

// The longer axis moves 15 pixels a step; the shorter one is worked out from the launch point each
// time, so rounding does not add up. With slope 23 / 44 from (423, 353), the first two steps reach
// (431, 368) and (439, 383).
void TPumpkin::Flight(bool drawing) {
  TThrowState& s = ThrowState();
  TBomb& bomb = GhostSet().Bomb;
  // A spent pumpkin goes back to the tip and its Hit mark is cleared here, one step after the hit,
  // so that Aim takes over on the next step.
  if (bomb.X < 10 || bomb.X > 800 || bomb.Y > kBottom || bomb.Hit) {
    bomb.Active = 0;
    bomb.X = s.Tip.X;
    bomb.Y = s.Tip.Y;
    bomb.Hit = 0;
  }
  s.Accumulated += s.Slope;
  if (!bomb.Active) return;
  const int32_t step = Nearest(s.Accumulated * kFlightStep);
  // If the tip is not below the thrower, Y is left alone and the pumpkin flies level.
  const bool down = s.Launch.Y > kThrower.Y, right = s.Launch.X > kThrower.X;
  if (s.Dx > s.Dy) {
    if (down) bomb.Y = s.Launch.Y + step;
    bomb.X += right ? kFlightStep : -kFlightStep;
  } else if (s.Dy > s.Dx) {
    if (down) bomb.Y += kFlightStep;
    bomb.X = right ? s.Launch.X + step : s.Launch.X - step;
  } else {
    if (down) bomb.Y += kFlightStep;
    bomb.X += right ? kFlightStep : -kFlightStep;
  }
  if (drawing)
    DrawPicture(pics_.Pumpkin, bomb.X - PictureWidth(pics_.Pumpkin) / 2, bomb.Y - PictureHeight(pics_.Pumpkin) / 2);
}

void TPumpkin::GhostStep(bool drawing) {
  TobjManage& set = GhostSet();
  if (!set.Bomb.Active)
    Aim();
  else
    Flight(drawing);
  uint8_t& counter = ThrowState().SpawnCounter;
  // The counter runs from 1 to 41 and starts over, so a ghost is picked at 20 and at 40. Picking
  // one that is already active changes nothing.
  if (counter > 40) counter = 0;
  ++counter;
  if (counter % 20 == 0) {
    TGhost& ghost = *set.Ghosts[static_cast<size_t>(platform::Random(kGhosts) + 1)];
    ghost.Active = 1;
  }
  for (int32_t i = 1; i <= kGhosts; ++i) {
    TGhost& ghost = *set.Ghosts[static_cast<size_t>(i)];
    if (ghost.Active) StepGhost(ghost, drawing);
  }
  const int32_t w = PictureWidth(pics_.Pumpkin), h = PictureHeight(pics_.Pumpkin);
  for (int32_t i = 1; i <= kGhosts; ++i) {
    TGhost& ghost = *set.Ghosts[static_cast<size_t>(i)];
    if (!HitTest(ghost, set.Bomb, w, h)) continue;
    // After a leave the board goes on but nothing scores.
    if (!ghost.Hit && !Seq.Left) {
      ++Seq.Score;
      if (effect_)
        effect_->StartFromFile("S10416", {.Interval = 70,
                                          .FirstFrame = 4,
                                          .LastFrame = 9,
                                          .FrameRows = 9,
                                          .Mode = 2,
                                          .X = set.Bomb.X,
                                          .Y = set.Bomb.Y + 30,
                                          .Level = 30,
                                          .Loop = 0,
                                          .YOffset = 0,
                                          .TargetX = set.Bomb.X,
                                          .TargetY = set.Bomb.Y,
                                          .Speed = 0.36});
      media::PlaySoundEffect("Sound\\Wav1611.wav");
      // HitTest refuses a spent pumpkin, so the rest of this loop finds no second ghost. A ghost
      // already falling does not spend it, and the pumpkin flies on.
      set.Bomb.Hit = 1;
      // A knocked ghost must lose its coin, or StepGhost would park it at the bottom as escaped
      // instead of freeing it to rise again.
      ghost.Carrying = 0;
    }
    ghost.Hit = 1;
  }
}

// Hit and Carrying together give the state: neither is rising, Carrying alone is sinking, Hit
// alone is falling, and both at kBottom is escaped.
void TPumpkin::StepGhost(TGhost& ghost, bool drawing) {
  const auto draw = [&](uint8_t row) {
    SetFigureRow(ghost, row);
    PlaceFigure(ghost, ghost.X + 15, ghost.Y + 76);
    if (drawing) DrawFigure(ghost);
  };
  if (!ghost.Hit && !ghost.Carrying) {
    --ghost.Y;
    draw(kRising);
  } else if (!ghost.Hit) {
    ++ghost.Y;
    draw(kSinking);
    if (drawing) DrawPicture(pics_.Coin, ghost.ScreenX - 16, ghost.ScreenY - 43);
  } else if (ghost.Carrying && ghost.Y == kBottom) {
    if (drawing) DrawPictureRect(pics_.Escaped, ghost.X, kBottom, {0, 0, 30, 90});
  } else {
    ghost.Y += 8;
    draw(kFalling);
  }
  if (ghost.Y > kBottom) {
    if (ghost.Carrying) {
      // Home with the coin: it stays there, shown as escaped.
      if (!ghost.Hit && Seq.Lives > 0) --Seq.Lives;
      ghost.Y = kBottom;
      // Hit together with Carrying marks the escape, so the life is taken once. The ghost stays
      // Active, and its place sends up no more ghosts until Renew.
      ghost.Hit = 1;
    } else {
      ghost.Active = 0;
      ghost.Y = kBottom;
      ghost.Hit = 0;
    }
  }
  // Reached at Y 229, after 371 steps up from 600. A ghost knocked down there falls to 237 on its
  // next step, so it is not marked again.
  if (ghost.Y < kCarryLine) ghost.Carrying = 1;
}

void TPumpkin::Draw() {
  DrawPicture(pics_.Back, -500, -45);
  DrawPicture(pics_.Front, -337, 259);
  SetFigureRow(*Figure, kThrowerRow, Figure->PosePhase);
  PlaceFigure(*Figure, kThrower.X, kThrower.Y);
  DrawFigure(*Figure);
  // Placed here so that the ghosts and the pumpkin cover the scenery and the thrower but stay
  // under the effect, the lives and the result.
  Step(true);
  if (effect_) effect_->Draw(true);
  Seq.DrawLives(pics_.Life, pics_.Heart);
  Seq.DrawDisplay();
  Seq.DrawResult(Seq.Won() ? "You Win" : "You Lose");
}

void TPumpkin::DrawArrow() {
  if (Seq.State != TCountdownSequence::kPlaying) return;
  constexpr int32_t kPen = 10;
  const TThrowState& s = ThrowState();
  DrawWideLine(kThrower, s.Tip, kArrowRed, kPen);
  DrawWideLine(s.Tip, s.Barb1, kArrowRed, kPen);
  DrawWideLine(s.Tip, s.Barb2, kArrowRed, kPen);
}

void Register(TSportManage& manager) {
  manager.SetMaker(
      kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> { return std::make_unique<TPumpkin>(); });
}

}  // namespace minigames::pumpkin
