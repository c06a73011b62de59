/*
 * Runs the sheep catching game as two cooperating parts: a long-lived window whose child widgets
 * are the draggable sheep, and a game object made for each play that holds the round, clock and
 * score. Mouse presses and releases reach the window, which marks sheep as dragged, penned or
 * escaping and raises the game's counters. Step then runs the countdown and clock and moves the
 * sheep by those flags. Paint draws the scene, but it also slides the pens, advances the animation
 * and turns a cleared round into the next one or a win, so both have to be called for play to go
 * on. A penned sheep's widget is hidden and a plain record with screen coordinates takes its
 * place.
 */
#include "minigames/action/catching/clutch_sheep_game.h"

#include <cmath>
#include <cstdlib>

#include "base/big5_text.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "widgets/pointer/pointer.h"

namespace minigames::clutchsheep {

namespace {

// Set by the window's constructor and cleared by its destructor; the game reaches the window
// through it and tests it for null.
TClutchsheepForm* theForm = nullptr;

constexpr int32_t kFieldLeft = 100, kFieldTop = 100, kFieldW = 350;
constexpr int32_t kPenTop = 420, kPenBottom = 567;  // the drop zone, bottom excluded
constexpr int32_t kZoneLeft = 100, kZoneRight = 544;
constexpr int32_t kStripW = 592, kStripTotal = 1184;
constexpr int32_t kEscapeSteps = 200;

// Gives null without a manager or when the id holds no game of this type, so widget events that
// come outside a game are ignored.
TSport_Clutchsheep* Game() {
  TSportManage* manager = SportManage();
  return manager ? dynamic_cast<TSport_Clutchsheep*>(manager->Game(kGameId)) : nullptr;
}

// Does not stop at the target by itself: a step larger than the distance would pass it, so callers
// keep the step small.
int32_t Towards(int32_t from, int32_t to, int32_t by) { return from < to ? from + by : from > to ? from - by : from; }

}  // namespace

// The slope is worked out anew on each call from the distance left. From (0, 0) to (10, 4) the
// fraction grows to 0.4, then 0.844, then 1.344; the third call therefore moves y by one pixel and
// keeps 0.344, ending at (3, 1).
TLineStep LineStep(int32_t x, int32_t y, int32_t tx, int32_t ty, double fraction) {
  const int32_t dx = std::abs(tx - x), dy = std::abs(ty - y);
  TLineStep r{Towards(x, tx, 1), y, fraction};
  // A vertical line counts as steep.
  const double s = dx == 0 ? 2.0 : static_cast<double>(dy) / dx;
  // A steep line moves one pixel on both axes and leaves the fraction alone, so it runs diagonally
  // rather than along the true slope.
  if (s > 1) {
    r.Y = Towards(y, ty, 1);
    return r;
  }
  // Slopes here are at most 1, so the whole part is 0, or 1 on an exact diagonal.
  const double whole = std::floor(s);
  r.Y = Towards(y, ty, static_cast<int32_t>(whole));
  r.Fraction += s - whole;
  if (r.Fraction > 1) {
    r.Y = Towards(r.Y, ty, 1);
    r.Fraction -= 1;
  }
  return r;
}

// ---- the sheep

Tmaterial::Tmaterial(widgets::TQo_GrBasic* parent, int32_t index) : TQo_Component(parent), Kind(index % 3) {
  Name = "Tmaterial";
  Tag = index;
  CanBeDefault = 0;
  ShowAt(0);
}

// The strip has one column per kind and one row per animation phase: kind 2 in row 57 is cut from
// (170, 57). The call also puts the widget at PosX, PosY, so a changed position shows on screen
// only after it.
void Tmaterial::ShowAt(int32_t row) {
  SetPicture("sheep", PosX, PosY, kSheepW, kSheepH, 1, Kind * kSheepW, row, kSheepW, kSheepH);
}

// ---- the window

namespace {
constexpr uint8_t kLeftButton = 0;  // the mini-games' number of the left button
}  // namespace

TClutchsheepForm::TClutchsheepForm() {
  Name = "TClutchsheepForm";
  widgets::SetUpForm(*this, {.Picture = "", .W = 800, .H = 600}, {230, 30});
  SetBorders(75, 90, 53, 80);
  // Widget 0 is made too, so that a sheep's number, its tag and its array index agree; ResetSheep
  // starts from 1 and leaves it hidden.
  for (int32_t i = 0; i <= kSheep; ++i) {
    // Hidden until a round places it: the window is made at start-up, where
    // a draw from the one random source would shift every later one.
    Tmaterial* sheep = new Tmaterial(this, i);
    sheep->PosX = sheep->TargetX = kFieldLeft;
    sheep->PosY = sheep->TargetY = kFieldTop;
    sheep->ShowAt(0);
    sheep->Visible = 0;
    sheep->OnMouseDownTag = [this](int32_t tag) { SheepPressed(tag); };
    sheep->OnClickTag = [this](int32_t tag) { SheepReleased(tag); };
    Sheep[static_cast<size_t>(i)] = sheep;
    Penned[static_cast<size_t>(i)].Index = i;
    // Has to match the widget's own Kind, since Paint picks the penned picture by this one.
    Penned[static_cast<size_t>(i)].Kind = i % 3;
  }
  ExitButton = GameButton(this, "Hunting_Exit_Btn", 700, 500, 61, 30);
  ExitButton->SetHint(base::Big5Text("離開"));
  ExitButton->OnClick = [] {
    if (TSport_Clutchsheep* game = Game()) game->Leave();
  };
  ResetPens();
  theForm = this;
}

TClutchsheepForm::~TClutchsheepForm() {
  // Clears the pointer only if it still names this window, so that a newer window stays
  // registered.
  if (theForm == this) theForm = nullptr;
}

TClutchsheepForm* ClutchsheepForm() { return theForm; }

void TClutchsheepForm::ResetPens() {
  // The pens stand edge to edge: 100..248, 248..396, 396..544 and 544..692. The last starts at the
  // drop zone's right edge, and its kind 3 matches no sheep, whose kinds are 0..2.
  for (int32_t k = 0; k < kPens; ++k) Pens[static_cast<size_t>(k)] = {100 + kPenWidth * k, 248 + kPenWidth * k, k, k};
}

void TClutchsheepForm::ResetSheep(int32_t count, int32_t yRange) {
  // Sheep above the count are left as they are, and a count beyond the array is cut to its size.
  for (int32_t i = 1; i <= count && i <= kSheep; ++i) {
    Tmaterial& s = *Sheep[static_cast<size_t>(i)];
    s.Visible = 1;
    s.Roaming = 1;
    s.Penned = 0;
    s.Escaping = 0;
    s.Dragged = 0;
    s.Draggable = 1;
    s.PosX = kFieldLeft + platform::Random(kFieldW);
    s.PosY = kFieldTop + platform::Random(yRange);
    s.TargetX = kFieldLeft + platform::Random(kFieldW);
    s.TargetY = kFieldTop + platform::Random(220);
    s.ShowAt(0);
  }
}

void TClutchsheepForm::SheepPressed(int32_t index) {
  TSport_Clutchsheep* game = Game();
  // CountdownNumber falls below 0 only when the countdown is through, so no sheep can be picked up
  // before that.
  if (!game || index < 1 || index > kSheep || game->CountdownNumber >= 0) return;
  Tmaterial& s = *Sheep[static_cast<size_t>(index)];
  if (s.Draggable) s.Dragged = 1;
}

void TClutchsheepForm::SheepReleased(int32_t index) {
  TSport_Clutchsheep* game = Game();
  if (!game || index < 1 || index > kSheep) return;
  Tmaterial& s = *Sheep[static_cast<size_t>(index)];
  // The same release can arrive both from the widget and from MouseUp; the first call clears
  // Dragged and the second ends here, so a sheep is not counted twice.
  if (!s.Dragged) return;
  s.Dragged = 0;
  const TPoint foot = s.Foot();
  // A drop outside the zone changes nothing else: Roaming was never cleared by the drag, so the
  // sheep wanders on from where it was let go.
  if (foot.X >= kZoneLeft && foot.X <= kZoneRight && foot.Y >= kPenTop && foot.Y <= kPenBottom) {
    const Tboom* pen = nullptr;
    // Pen edges are exclusive. A foot at x 300 lies between 248 and 396 and suits kind 1 only,
    // while one at exactly 248 falls in no pen and counts as a wrong drop.
    for (const Tboom& p : Pens)
      if (!pen && p.Kind == s.Kind && p.Left < foot.X && foot.X < p.Right && foot.Y >= kPenTop && foot.Y < kPenBottom)
        pen = &p;
    if (pen) {
      // From here the widget is hidden and the record in Penned is what moves and is drawn,
      // starting at the foot point.
      s.Roaming = s.Draggable = 0;
      s.Penned = 1;
      s.Visible = 0;
      Tsheepbmp& b = Penned[static_cast<size_t>(index)];
      b.X = foot.X;
      b.Y = foot.Y;
      b.TargetX = pen->Left + platform::Random(60);
      b.TargetY = kPenTop + platform::Random(65);
      media::PlaySoundEffect("sound\\wav1611.wav");
      ++game->PennedCount;
    } else {
      media::PlaySoundEffect("sound\\wav1515.wav");
      // It runs away instead of wandering until the escape is over.
      s.Escaping = 1;
      s.Roaming = 0;
    }
  }
  // In round 5 the sheep in play equal kSheep, so this test and the next both succeed; Paint looks
  // at Won first and starts no further round.
  if (game->PennedCount == game->SheepInPlay()) {
    game->RoundCleared = 1;
    game->ClearedStamp = Stamp();
    media::PlaySoundEffect("sound\\wav0152.wav");
  }
  if (game->PennedCount == kSheep) {
    game->Won = 1;
    media::PlaySoundEffect("sound\\wav0150.wav");
  }
}

// ---- the game

TSport_Clutchsheep::TSport_Clutchsheep() {
  PrepareExitButton(kGameId);
  LoadPictures();
  // Starting the stamps at the present moment gives the first countdown number its full second.
  ClockStamp = ClearedStamp = AnimStamp = Stamp();
  if (theForm) {
    theForm->ResetSheep(SheepInPlay(), 220);
    theForm->ResetPens();
  }
}

TSport_Clutchsheep::~TSport_Clutchsheep() {
  HideExitButton();
  if (!theForm) return;
  theForm->Hide();
  // The window outlives the game, so its sheep are put back to idle and hidden for the next one.
  for (Tmaterial* s : theForm->Sheep) {
    s->Roaming = 1;
    s->Dragged = s->Penned = s->Escaping = 0;
    s->Visible = 0;
  }
}

void TSport_Clutchsheep::LoadPictures() {
  pics_.Field = GamePicture("background1");
  pics_.Strip = GamePicture("background2");
  pics_.Side = GamePicture("background3");
  pics_.Pens = GamePicture("background4");
  pics_.PennedSheep = {GamePicture("sheep1"), GamePicture("sheep2"), GamePicture("sheep3")};
  pics_.Black = GamePicture("black");
  pics_.TimeLogo = GamePicture("sheeptimelogo");
  pics_.Cleared = GamePicture("Icon_O_1");
  pics_.TimeLabel = GamePicture("MiniGame_Time_1");
  pics_.Div = GamePicture("div");
}

void TSport_Clutchsheep::StartPlay() {
  if (!theForm) return;
  theForm->Show();
  theForm->SetPos(0, -kWidgetLift);
}

void TSport_Clutchsheep::Leave() {
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  HideExitButton();
  if (theForm) theForm->ResetSheep(SheepInPlay(), 250);
}

void TSport_Clutchsheep::NextRound() {
  // Round has to rise before ResetSheep, because SheepInPlay is computed from it: round 2 brings 8
  // sheep, the same as the new TargetCount.
  ++Round;
  State = kCountdown;
  CountdownNumber = 4;
  ClockStamp = Stamp();
  TimeLeft = 30;
  TargetCount += 4;
  PennedCount = 0;
  StripOffset = 0;
  if (Round > kRounds || !theForm) return;
  theForm->ResetSheep(SheepInPlay(), 250);
  theForm->ResetPens();
}

// The number goes from 4 down to -1 at one step per second. The following call no longer waits: it
// sets kPlaying and leaves the number at -2. Sounds mark 3, 2, 1 and then 0.
void TSport_Clutchsheep::CountdownStep() {
  if (State != kCountdown || (!Passed(ClockStamp, 1000) && CountdownNumber >= 0)) return;
  if (CountdownNumber < 0) State = kPlaying;
  --CountdownNumber;
  ClockStamp = Stamp();
  if (CountdownNumber > 0) media::PlaySoundEffect("sound\\wav0145.wav");
  if (CountdownNumber == 0) media::PlaySoundEffect("sound\\wav1610.wav");
}

// Direction and counter belong to the window, not to the sheep. Two escaping sheep count together
// and use up the 200 steps in half the updates; the one that reaches 200 roams again and the count
// restarts for the other.
void TSport_Clutchsheep::EscapeStep(TClutchsheepForm& form, Tmaterial& s) {
  if (form.EscapeDirection == 1) {
    if (s.PosX < 101) {
      // A turn at the edge uses up this call without moving or counting.
      form.EscapeDirection = 2;
      return;
    }
    s.PosX -= 5;
  } else {
    if (s.PosX > 449) {
      form.EscapeDirection = 1;
      return;
    }
    s.PosX += 5;
  }
  // The random height within a narrow band makes the fleeing sheep jitter up and down.
  s.PosY = 250 + platform::Random(10);
  if (++form.EscapeCounter < kEscapeSteps) return;
  s.Escaping = 0;
  s.Roaming = 1;
  form.EscapeCounter = 0;
}

void TSport_Clutchsheep::MouseUp(uint8_t button, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  TClutchsheepForm* form = ClutchsheepForm();
  if (button != kLeftButton || !form) return;
  for (int32_t i = 1; i <= kSheep; ++i)
    if (form->Sheep[static_cast<size_t>(i)]->Dragged) form->SheepReleased(i);
}

// Runs in every state, so the sheep also wander during the countdown.
void TSport_Clutchsheep::MoveSheep(TClutchsheepForm& form) {
  for (int32_t i = 1; i <= SheepInPlay(); ++i) {
    Tmaterial& s = *form.Sheep[static_cast<size_t>(i)];
    if (s.Roaming) {
      // Each axis gets a new target on its own as soon as it arrives, so a sheep keeps changing
      // course without ever stopping.
      if (s.PosX == s.TargetX) s.TargetX = kFieldLeft + platform::Random(kFieldW);
      if (s.PosY == s.TargetY) s.TargetY = kFieldTop + platform::Random(250);
      form.LastStep = LineStep(s.PosX, s.PosY, s.TargetX, s.TargetY, s.StepFraction);
      s.PosX = form.LastStep.X;
      s.PosY = form.LastStep.Y;
      s.StepFraction = form.LastStep.Fraction;
    } else if (s.Penned) {
      Tsheepbmp& b = form.Penned[static_cast<size_t>(i)];
      const Tboom& pen = form.Pens[static_cast<size_t>(s.Kind)];
      // Two steps per update make penned sheep move at twice the pace of roaming ones. New x
      // targets are taken from the pen's present left edge, which is how the sheep keep up with a
      // sliding pen.
      for (int twice = 0; twice < 2; ++twice) {
        if (b.X == b.TargetX) b.TargetX = pen.Left + platform::Random(60);
        if (b.Y == b.TargetY) b.TargetY = kPenTop + platform::Random(65);
        form.LastStep = LineStep(b.X, b.Y, b.TargetX, b.TargetY, b.StepFraction);
        b.X = form.LastStep.X;
        b.Y = form.LastStep.Y;
        b.StepFraction = form.LastStep.Fraction;
      }
    }
  }
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  // Runs after the roaming pass so that the pointer has the last word on a dragged sheep, which is
  // still marked as roaming.
  for (int32_t i = 1; i <= SheepInPlay(); ++i) {
    Tmaterial& s = *form.Sheep[static_cast<size_t>(i)];
    if (s.Escaping) EscapeStep(form, s);
    if (s.Dragged && mouse) {
      // These offsets are the reverse of Foot, so the foot point tested on a drop is the pointer's
      // own position.
      s.PosX = mouse->X - 15;
      s.PosY = mouse->Y - 30;
      s.SetPos(s.PosX, s.PosY);
    }
  }
}

void TSport_Clutchsheep::Step() {
  TClutchsheepForm* form = theForm;
  const KP_GameStartForm* start = GameStartForm();
  // The countdown and clock stand still while the start form is open; the sheep still move.
  if (form && !(start && start->Visible)) {
    if (!form->Visible) StartPlay();
    CountdownStep();
    if (State == kPlaying) {
      // Tested before the clock is lowered, so the update that reaches 0 does not end the game;
      // the next one does.
      if (TimeLeft == 0) {
        State = kOver;
        media::PlaySoundEffect("sound\\wav1607.wav");
      }
      if (Passed(ClockStamp, 1000)) {
        --TimeLeft;
        ClockStamp = Stamp();
      }
    }
  }
  if (form) MoveSheep(*form);
  // Looks the picture indexes up again on each update, so Paint works with fresh ones.
  LoadPictures();
}

// Shifts each pen by one pixel per paint. A pen that has left the zone on one side re-enters on
// the other: moving left, a right edge below 100 sends the pen to 544; moving right, a left edge
// above 544 sends it to -48.
void TSport_Clutchsheep::Conveyor(TClutchsheepForm& form) {
  for (Tboom& pen : form.Pens) {
    const auto move = [&](int32_t left, int32_t sheepX, bool sameX) {
      pen.Left = left;
      pen.Right = left + kPenWidth;
      // The penned sheep of that colour jump along with their pen; otherwise they would walk
      // across the whole zone to reach it.
      for (int32_t i = 1; i <= SheepInPlay(); ++i) {
        Tmaterial& s = *form.Sheep[static_cast<size_t>(i)];
        if (!s.Penned || s.Kind != pen.Kind) continue;
        Tsheepbmp& b = form.Penned[static_cast<size_t>(i)];
        b.TargetX = sheepX + platform::Random(60);
        b.X = sameX ? b.TargetX : sheepX;
      }
    };
    if (PenDirection == 1) {
      if (pen.Right < 100) move(544, 544, true);
      --pen.Left;
      --pen.Right;
    } else {
      if (pen.Left > 544) move(-48, -48, false);
      ++pen.Left;
      ++pen.Right;
    }
  }
}

void TSport_Clutchsheep::DrawPens() {
  // Up to round 3 the pens are one fixed picture, and the return skips Conveyor, so their edges
  // stay as ResetPens set them.
  if (Round <= 3) {
    DrawPicture(pics_.Pens, 100, 420);
    return;
  }
  // The source window is 592 wide on an 1184 wide strip. Moving left it starts at 0 and advances
  // by one per paint until it would pass the end, then the direction turns and it runs from 592
  // back to 0.
  int32_t from = 0;
  if (PenDirection == 1) {
    from = StripOffset;
    if (StripOffset + kStripW > kStripTotal) {
      PenDirection = 2;
      StripOffset = 0;
    }
  } else {
    from = kStripW - StripOffset;
    if (from < 0) {
      PenDirection = 1;
      StripOffset = 0;
    }
  }
  ++StripOffset;
  // In the paint where the way back drops below 0 the direction turns and no strip is drawn.
  if (from >= 0) DrawPictureRect(pics_.Strip, 100, 420, {from, 0, from + kStripW, 147});
  if (theForm) Conveyor(*theForm);
}

void TSport_Clutchsheep::AnimationStep(TClutchsheepForm& form) {
  for (int32_t i = 1; i <= SheepInPlay(); ++i) {
    Tmaterial& s = *form.Sheep[static_cast<size_t>(i)];
    // Besides changing the frame this carries the new position to the widget, so roaming and
    // escaping sheep visibly move once per animation step.
    if (s.Roaming || s.Escaping) s.ShowAt(AnimCounter % 2 == 0 ? 0 : kSheepH);
  }
  // Wrapping at an even number keeps the two frames alternating: 499 is odd and 0 is even.
  if (++AnimCounter >= 500) AnimCounter = 0;
}

void TSport_Clutchsheep::Paint() {
  // The order of drawing matters: penned sheep come after the pens and the field to stand on them,
  // and Side and Black are laid over them afterwards.
  DrawPens();
  DrawPicture(pics_.Field, 100, 100);
  TClutchsheepForm* form = theForm;
  if (form && Passed(AnimStamp, 70)) {
    AnimationStep(*form);
    AnimStamp = Stamp();
  }
  if (form)
    for (int32_t i = 1; i <= SheepInPlay(); ++i) {
      if (!form->Sheep[static_cast<size_t>(i)]->Penned) continue;
      const Tsheepbmp& b = form->Penned[static_cast<size_t>(i)];
      // The penned pictures have their two frames side by side, unlike the widget strip with its
      // rows.
      const int32_t sx = AnimCounter % 2 == 0 ? 0 : kSheepW;
      DrawPictureRect(pics_.PennedSheep[static_cast<size_t>(b.Kind)], b.X, b.Y, {sx, 0, sx + kSheepW, kSheepH});
    }
  DrawPicture(pics_.Side, 542, 100);
  DrawPicture(pics_.Black, 0, 0);
  DrawPicture(pics_.TimeLabel, 550, 100);
  DrawGameNumber(650, 103, TimeLeft, "Num_White5_1", 3);
  DrawGameNumber(660, 200, TargetCount, "Num_White5_1", 3);
  DrawGameNumber(600, 200, PennedCount, "Num_White5_1", 3);
  DrawPicture(pics_.Div, 620, 195);
  DrawPicture(pics_.TimeLogo, 540, 190);
  if (State == kCountdown) {
    if (CountdownNumber == 0) DrawGameWord(620, 300, "Go");
    if (CountdownNumber >= 1 && CountdownNumber <= 3) DrawGameNumber(620, 300, CountdownNumber, "Num_YellowRed10_2", 5);
  }
  if (RoundCleared) {
    // Leaving kPlaying stops the clock while the cleared sign shows. After 2.5 seconds NextRound
    // sets the state to kCountdown.
    State = kCleared;
    if (Won) {
      State = kOver;
      // Cleared so that this block is not entered again and the state stays kOver.
      RoundCleared = 0;
    } else if (Passed(ClearedStamp, 2500)) {
      RoundCleared = 0;
      NextRound();
    } else {
      DrawPicture(pics_.Cleared, 400, 250);
    }
  }
  if (State != kOver) return;
  if (Won) {
    DrawGameWord(400, 300, "You Win");
    return;
  }
  if (form)
    for (Tmaterial* s : form->Sheep) s->Visible = 0;
  DrawGameWord(400, 300, "You Lose");
}

void Register(TSportManage& manager) {
  // The start data is not used; each play begins at round 1.
  manager.SetMaker(kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TSport_Clutchsheep>();
  });
}

}  // namespace minigames::clutchsheep
