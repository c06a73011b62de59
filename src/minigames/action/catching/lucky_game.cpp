/*
 * Plays a catching game in which a figure walks to and fro dropping things while the player's
 * figure follows the pointer below. Each update moves both figures, lets the things fall, tests
 * them against the catcher and then may drop a new one. Good catches raise the score and bad ones
 * cost a life, both kept in the shared countdown sequence Seq, which also governs the start, the
 * clock and the result. The falling things sit in a fixed set of reusable slots, so a slot's
 * Active flag decides whether it takes part.
 */
#include "minigames/action/catching/lucky_game.h"

#include <cstdlib>

#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_figures.h"
#include "platform/system/random.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace minigames::lucky {

namespace {

constexpr TCountdownRules kRules{.Seconds = 30, .Lives = 3, .WinScore = kWinScore};
constexpr int32_t kFallSpeed = 10, kBottom = 550;
constexpr int32_t kDropperSpeed = 7, kDropperLeft = 30, kDropperRight = 770;
constexpr uint8_t kStillRow = 12, kLeftRow = 2, kRightRow = 6, kDropperRightRow = 5, kDropperLeftRow = 3, kDownRow = 27;

// Lives outside the game object, so the value carries over from one game to the next; 0 means that
// nothing has been dropped yet.
int32_t lastDropX = 0;

}  // namespace

int32_t& LastDropX() { return lastDropX; }

TobjManage::TobjManage() {
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) effect_ = std::make_unique<media::TMLight>(*db);
}

// Takes the first free slot; when none is free the drop is quietly lost.
void TobjManage::Spawn(int32_t x, int32_t y, int32_t speed, int32_t frames, int32_t picture, int32_t kind) {
  for (TTobj& o : Objects) {
    if (o.Active) continue;
    o.X = x;
    o.Y = y - 50;
    o.Kind = kind;
    o.Picture = picture;
    o.LastFrame = frames - 1;
    o.Frame = 0;
    // Guards against a frame count of 0 or less, which is then treated as one frame.
    o.FrameHeight = PictureHeight(picture) / (frames > 0 ? frames : 1);
    o.Width = PictureWidth(picture);
    // The hot spot is the bottom centre of a frame, and Catch builds its reach from it.
    o.HotX = o.Width / 2;
    o.HotY = o.FrameHeight;
    o.Speed = speed;
    o.Active = 1;
    return;
  }
}

void TobjManage::Fall() {
  for (TTobj& o : Objects) {
    if (!o.Active) continue;
    o.Y += o.Speed;
    // A thing dropped from height 150 starts at 100 and, at 10 per update, is still live at 550
    // after 45 updates; the next one removes it.
    if (o.Y > kBottom) o.Active = 0;
  }
}

TobjManage::TCatch TobjManage::Catch(int32_t x, int32_t y) {
  TCatch caught;
  for (TTobj& o : Objects) {
    if (!o.Active) continue;
    // For a 40 by 40 picture and a catcher at (400, 550) the thing's x has to lie between 370 and
    // 430 and its y between 460 and 570, edges excluded.
    if (!(x - o.HotX - 10 < o.X && o.X < x + o.HotX + 10 && y - o.HotY - 50 < o.Y && o.Y < y + 20)) continue;
    if (o.Kind == kGood) {
      ++caught.Good;
    } else {
      ++caught.Bad;
      // Only the last bad catch keeps its place, as there is a single effect to show.
      caught.LastBad = {o.X, o.Y};
    }
    o.Active = 0;
  }
  return caught;
}

void TobjManage::StartEffect(TPoint at) {
  effectAt_ = at;
  if (effect_) effect_->Start("S10082", 10, 1, 30);
}

void TobjManage::DrawAll() {
  for (TTobj& o : Objects) o.DrawStep();
  if (effect_) effect_->Draw(effectAt_.X, effectAt_.Y);
}

TLuckey::TLuckey(uint16_t dropper) : TCountdownGame(kGameId, kRules), Dropper(dropper) {
  const bool second = dropper == kDropperB;
  pics_ = {GamePicture(second ? "1932" : "2302"),
           GamePicture("S10428L01"),
           GameGrid("59158"),
           GamePicture("49016"),
           GamePicture("49083"),
           GamePictureOrFile("icon_heart", TPictureSearch::FolderThenArchives),
           GamePicture("MiniGame_Life_1")};
  CatcherAt.X = 400;
  CatcherAt.Y = 550;
  DropperAt.X = 400;
  DropperAt.Y = 150;
  Catcher = PlayerFigure();
  SetFigureRow(*Catcher, kStillRow);
  // The dropper is the NPC's figure; its look number C picks the variant.
  DropperFigure = NpcFigure(second ? kDropperB : kDropperA);
  // Three variants share two NPC figures: kDropperA has look 206, kDropperB look 23, and any other
  // number uses the first figure with look 483.
  DropperFigure->ExtraLookNo = static_cast<int16_t>(dropper == kDropperA ? 206 : second ? 23 : 483);
  SetFigureRow(*DropperFigure, kDropperRightRow);
}

TLuckey::~TLuckey() = default;

std::string TLuckey::PresentedName() const { return DropperFigure ? DropperFigure->Name : std::string(); }

// Walks 10 pixels per update and snaps to the pointer once it is nearer than that, so the figure
// does not swing around it. From 400 to 437 it goes 410, 420, 430 and then 437, standing still.
void TLuckey::StepCatcher(int32_t p) {
  const int32_t c = CatcherAt.X;
  if (p == c) return;
  if (c - 10 < p && p < c + 10) {
    CatcherAt.X = p;
    SetFigureRow(*Catcher, kStillRow);
  } else {
    CatcherAt.X += p < c ? -10 : 10;
    SetFigureRow(*Catcher, p < c ? kLeftRow : kRightRow);
  }
}

void TLuckey::StepDropper() {
  // The turn comes after the edge is passed, so the dropper can stand up to 7 pixels outside its
  // range for one update.
  DropperAt.X += kDropperSpeed * Direction;
  if (DropperAt.X < kDropperLeft) {
    Direction = 1;
    SetFigureRow(*DropperFigure, kDropperRightRow);
  }
  if (DropperAt.X > kDropperRight) {
    Direction = -1;
    SetFigureRow(*DropperFigure, kDropperLeftRow);
  }
}

// Draws a number from 15 values: 0..2 drop a good thing, 3 a bad one and the rest nothing.
void TLuckey::StepDrop() {
  int32_t& last = LastDropX();
  const int32_t d = last != 0 ? std::abs(DropperAt.X - last) : 0;
  const int32_t r = platform::Random(15);
  if (r > 3) return;
  const int32_t picture = r <= 2 ? pics_.Good : pics_.Bad;
  // Nothing falls until the dropper is more than a picture's width away from the last drop, which
  // keeps neighbouring things from overlapping sideways.
  if (last != 0 && PictureWidth(picture) >= d) return;
  Objects.Spawn(DropperAt.X, DropperAt.Y, kFallSpeed, 1, picture, r <= 2 ? kGood : kBad);
  last = DropperAt.X;
}

void TLuckey::Update() {
  if (!ShowWindowUnlessStarting()) return;
  Seq.CountdownStep();
  if (Seq.State != TCountdownSequence::kPlaying) return;
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  // Without a mouse the catcher's own place is the target, so it stays put.
  StepCatcher(mouse ? mouse->X : CatcherAt.X);
  StepDropper();
  Objects.Fall();
  // After a leave nothing more is caught.
  if (!Seq.Left) {
    const TobjManage::TCatch caught = Objects.Catch(CatcherAt.X, CatcherAt.Y);
    for (int32_t k = 0; k < caught.Good; ++k) {
      ++Seq.Score;
      media::PlaySoundEffect("sound\\wav0152.wav");
    }
    for (int32_t k = 0; k < caught.Bad; ++k) {
      --Seq.Lives;
      Objects.StartEffect(caught.LastBad);
      media::PlaySoundEffect("sound\\SEB0036.wav");
      // Set after StepCatcher, which would otherwise replace the fallen pose in the same update.
      if (Seq.Lives <= 0) SetFigureRow(*Catcher, kDownRow);
    }
  }
  if (Seq.Lives <= 0 || Seq.SecondsLeft <= 0) Seq.End();
  StepDrop();
  Seq.SecondsTick();
}

void TLuckey::Draw() {
  DrawGameGrid(pics_.Grid, 0, -50);
  DrawPicture(pics_.Back, 0, 0);
  DrawPicture(pics_.Front, 0, 420);
  // CatcherAt and DropperAt hold the true places; the figures receive them only here, just before
  // they are drawn.
  PlaceFigure(*Catcher, CatcherAt.X, CatcherAt.Y);
  DrawFigure(*Catcher);
  PlaceFigure(*DropperFigure, DropperAt.X, DropperAt.Y);
  DrawFigure(*DropperFigure);
  Seq.DrawLives(pics_.Life, pics_.Heart);
  if (Seq.State == TCountdownSequence::kPlaying) Objects.DrawAll();
  Seq.DrawDisplay();
  // Losing the last life decides the wording before the score does, so it reads "Game Over" even
  // with enough points.
  Seq.DrawResult(Seq.Lives <= 0 ? "Game Over" : Seq.Won() ? "You Win" : "You Lose");
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
    // The first start value selects the dropper variant.
    return std::make_unique<TLuckey>(start.First);
  });
}

}  // namespace minigames::lucky
