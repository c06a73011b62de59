/*
 * Runs a timed striking game as two small state machines, one for the game's phase and one for
 * each hole, stepped by Update and painted by Draw from the same fields. Nothing steps until
 * StartPlay; then a count-in leads to play, to a three-second finish and to the report. MouseUp
 * works between updates: it moves a struck hole into a state that StepHole then plays out.
 * SecondStamp is shared by the count-in, the clock and the finish, so each phase measures from the
 * stamp the one before it left.
 */
#include "minigames/action/striking/hit_mouse_game.h"

#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "widgets/pointer/pointer.h"

namespace minigames::hitmouse {

namespace {

// Where each hole's picture is drawn. Entry 0 is a filler, as holes are counted from 1.
constexpr std::array<TPoint, kHoleCount + 1> kHolePlaces{
    {{0, 0}, {250, 150}, {450, 150}, {150, 300}, {350, 300}, {550, 300}, {250, 450}, {450, 450}}};

// Bounds relative to the hole's place: A to B across, C to D down. A negative C reaches above the
// place.
struct TArea {
  int32_t A, B, C, D;
};
// By rise frame 1..5.
constexpr std::array<TArea, 6> kBombAreas{
    {{0, 0, 0, 0}, {38, 79, 32, 48}, {30, 88, 7, 48}, {30, 88, -12, 48}, {30, 88, -18, 48}, {30, 88, -23, 48}}};
constexpr std::array<TArea, 6> kCreatureAreas{
    {{0, 0, 0, 0}, {33, 75, 22, 48}, {33, 75, 14, 48}, {33, 75, 8, 48}, {26, 83, -14, 48}, {26, 83, -28, 48}}};
// Shifts a turtle's whole hit area up, top and bottom alike; the bombs beside the turtles keep
// theirs.
constexpr int32_t kTurtleLift = 20;

struct TStrips {
  const char *Creature, *Struck, *Bomb;
};
// Indexed by TVariant, so the rows must keep the enum's order. kOffsets follows the same order.
constexpr std::array<TStrips, 3> kStrips{{{"Mouse_1", "Mouse_2", "Bomb_1"},
                                          {"Rabit_1", "Rabit_2", "RabitBomb"},
                                          {"HiTurtle_1", "HiTurtle_2", "TurtleBomb"}}};

// Drawing offsets (dx, dy) of the bomb, the creature and the struck creature.
struct TOffsets {
  TPoint Bomb, Creature, Struck;
};
// DrawHole adds dx but subtracts dy: a mouse at hole 1 (250, 150) is drawn at (266, 108).
constexpr std::array<TOffsets, 3> kOffsets{
    {{{30, 51}, {16, 42}, {16, 45}}, {{30, 51}, {30, 42}, {25, 27}}, {{30, 53}, {14, 49}, {14, 46}}}};

constexpr int32_t kStripFrames = 5;  // the rise and struck strips
constexpr int32_t kExplosionFrames = 4, kSparkFrames = 9;
constexpr int32_t kBombCost = 3;

void SetCursor(int32_t kind) {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kind);
}

// A hole just filled by Spawn is rising at frame 0. It counts as busy, but there is nothing to
// draw or strike until its first rise step.
bool Live(const THole& hole) {
  return (hole.State == kRising || hole.State == kUp || hole.State == kSinking) && hole.RiseFrame >= 1 &&
         hole.RiseFrame <= 5;
}

}  // namespace

TVariant VariantOf(uint16_t npc) {
  if (npc == 19039 || npc == 11000) return kMice;
  return npc == 17928 ? kTurtles : kRabbits;
}

// Both bounds are inclusive. A mouse fully up (frame 5) in hole 1 at (250, 150) is hit for x 276
// to 333 and y 122 to 198; a turtle there for y 102 to 178.
bool InHitArea(const THole& hole, TVariant variant, int32_t x, int32_t y) {
  if (hole.RiseFrame < 1 || hole.RiseFrame > 5) return false;
  const bool creature = hole.Kind == kCreature;
  TArea a = (creature ? kCreatureAreas : kBombAreas)[static_cast<size_t>(hole.RiseFrame)];
  if (creature && variant == kTurtles) {
    a.C -= kTurtleLift;
    a.D -= kTurtleLift;
  }
  return hole.X + a.A <= x && x <= hole.X + a.B && hole.Y + a.C <= y && y <= hole.Y + a.D;
}

KP_THitMouseGame::KP_THitMouseGame(uint16_t npc) : Variant(VariantOf(npc)) {
  SecondStamp = Stamp();
  const TStrips& strips = kStrips[Variant];
  // The rabbits may come from the "pic\" folder.
  const auto picture = [this](const char* name) {
    return Variant == kRabbits ? GamePictureOrFile(name, TPictureSearch::ArchivesThenFolder) : GamePicture(name);
  };
  pics_ = {
      GamePicture("HitMouse"),        GamePicture("Hole"),   picture(strips.Creature), picture(strips.Struck),
      picture(strips.Bomb),           GamePicture("Bomb_2"), GamePicture("S10416"),    GamePicture("MiniGame_Time_1"),
      GamePicture("MiniGame_Score_1")};
  for (int32_t i = 1; i <= kHoleCount; ++i) {
    Holes[static_cast<size_t>(i)].X = kHolePlaces[static_cast<size_t>(i)].X;
    Holes[static_cast<size_t>(i)].Y = kHolePlaces[static_cast<size_t>(i)].Y;
  }
  PauseFrame();
  media::StopMusic();
  PrepareExitButton(kGameId);
  SetCursor(13);  // the hammer
}

KP_THitMouseGame::~KP_THitMouseGame() = default;

// Serves both the finish in Update and Leave. Leave sets Left first, which keeps the finish from
// reporting a second time.
void KP_THitMouseGame::Quit(uint8_t result) {
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(result);
  HideExitButton();
  SetCursor(0);
}

void KP_THitMouseGame::Update() {
  // Holds the count-in as well as the play until StartPlay.
  if (!PlayStarted) return;
  ShowExitButton();
  StepClock();
  SetPace();
  if (Phase == kPlaying) Spawn();
  for (int32_t i = 1; i <= kHoleCount; ++i) StepHole(Holes[static_cast<size_t>(i)]);
  StepHammer();
  if (Phase == kCountIn) StepCountIn();
  if (Phase == kTimeOver && Passed(SecondStamp, 3000)) {
    // Leaving the phase before the report makes the finish run once; Draw paints nothing from here
    // on.
    Phase = kReported;
    // A game given up has reported already.
    if (!Left) Quit(Score >= kWinScore ? 1 : 0);
  }
}

void KP_THitMouseGame::StepClock() {
  if (Phase != kPlaying || !Passed(SecondStamp, 1000)) return;
  --SecondsLeft;
  // Stamped before the phase can change, so the three seconds of the finish run from the moment
  // the clock reaches 0.
  SecondStamp = Stamp();
  if (SecondsLeft <= 0) Phase = kTimeOver;
}

void KP_THitMouseGame::SetPace() {
  // The pace rises in four steps as time runs out. A stay of 600 ms gives rise frames of 120 ms;
  // in the last ten seconds it is 300 and 60. Holes already in motion take the new pace at once.
  const uint32_t stay = SecondsLeft <= 10 ? 300 : SecondsLeft <= 20 ? 400 : SecondsLeft <= 30 ? 500 : 600;
  for (THole& hole : Holes) {
    hole.StayMs = stay;
    hole.FrameMs = stay / 5;
  }
}

void KP_THitMouseGame::Spawn() {
  int32_t busy = 0;
  for (int32_t i = 1; i <= kHoleCount; ++i) busy += Holes[static_cast<size_t>(i)].State != kEmpty ? 1 : 0;
  // Limit 1 holds only for the first second, while SecondsLeft is still 40.
  const int32_t limit = SecondsLeft < 20 ? 3 : SecondsLeft < 40 ? 2 : 1;
  // A count equal to the limit still lets new ones in, so up to twice the limit can be busy: with
  // limit 3 and three busy holes, three more may rise.
  if (busy > limit) return;
  int32_t made = 0;
  for (int32_t pick = 0; pick < kHoleCount && made < limit; ++pick) {
    // The same hole can be drawn again, and a busy one uses up a pick, so a call may fill fewer
    // holes than the limit, or none. Seven picks bound the loop.
    THole& hole = Holes[static_cast<size_t>(platform::Random(kHoleCount) + 1)];
    if (hole.State != kEmpty) continue;
    // 76 of the 101 possible values make a creature, about three in four.
    hole.Kind = platform::Random(101) < 76 ? kCreature : kBomb;
    hole.State = kRising;
    hole.RiseFrame = 0;
    ++made;
  }
}

void KP_THitMouseGame::StepHole(THole& hole) {
  switch (hole.State) {
    case kRising:
      if (Passed(hole.Stamp, hole.FrameMs)) {
        hole.Stamp = Stamp();
        // Frame 5 is the top. The stamp just taken also starts the stay, so StayMs counts from
        // reaching it.
        if (++hole.RiseFrame >= 5) hole.State = kUp;
      }
      break;
    case kUp:
      // The stamp stays, so the first sinking step follows at once.
      if (Passed(hole.Stamp, hole.StayMs)) hole.State = kSinking;
      break;
    case kSinking:
      if (Passed(hole.Stamp, hole.FrameMs)) {
        hole.Stamp = Stamp();
        if (--hole.RiseFrame <= 0) {
          hole.RiseFrame = 0;
          hole.State = kEmpty;
        }
      }
      break;
    case kStruck:
      if (Passed(hole.Stamp, 200)) {
        hole.Stamp = Stamp();
        // Struck frames run to 4. One that starts at 5, struck at the lowest rise frame, is shown
        // until the next step and then empties the hole.
        if (++hole.StruckFrame > 4) {
          hole.StruckFrame = 0;
          hole.State = kEmpty;
        }
      }
      break;
    default:
      break;
  }
}

// The swing goes 2, 1, 0 with 50 ms for each of the first two. MouseUp takes a strike only at 0,
// so strikes are at least about 100 ms apart.
void KP_THitMouseGame::StepHammer() {
  if (Hammer == 0) {
    SetCursor(13);
  } else if (Hammer == 2) {
    SetCursor(14);
    if (Passed(HammerStamp, 50)) {
      Hammer = 1;
      HammerStamp = Stamp();
    }
  } else {
    SetCursor(15);
    if (Passed(HammerStamp, 50)) Hammer = 0;
  }
}

void KP_THitMouseGame::StepCountIn() {
  // CountIn goes from 4 down to -1, a second a step: 3, 2 and 1 are shown as numbers, 0 as "Go".
  // Once it is below 0 the wait is skipped and play starts on the next update.
  if (!Passed(SecondStamp, 1000) && CountIn >= 0) return;
  if (CountIn < 0) {
    Phase = kPlaying;
    PauseFrame();
    media::PlayMusic("Sound\\BGM0019.wav", false);
    return;
  }
  --CountIn;
  SecondStamp = Stamp();
  if (CountIn > 0) media::PlaySoundEffect("Sound\\Wav1605.wav");
  if (CountIn == 0) media::PlaySoundEffect("Sound\\Wav1610.wav");
}

void KP_THitMouseGame::MouseUp(uint8_t /*button*/, uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Phase != kPlaying || Hammer != 0 || Left) return;
  // The hammer swings on a miss too, so a wasted strike costs the same delay.
  Hammer = 2;
  HammerStamp = Stamp();
  for (int32_t i = 1; i <= kHoleCount; ++i) {
    THole& hole = Holes[static_cast<size_t>(i)];
    // The first hole that matches ends the search: one release strikes one hole at most.
    if (Live(hole) && InHitArea(hole, Variant, x, y)) return Strike(hole, x, y);
  }
}

void KP_THitMouseGame::Strike(THole& hole, int32_t x, int32_t y) {
  if (hole.Kind == kBomb) {
    hole.State = kEmpty;
    hole.RiseFrame = 0;
    Effect.Start(pics_.Explosion, kExplosionFrames, hole.X + 60, hole.Y + 50);
    // The score stops at 0: 5 becomes 2, while 3 or less becomes 0.
    Score = Score > kBombCost ? Score - kBombCost : 0;
    media::PlaySoundEffect("Sound\\SEB0008.wav");
    hole.Stamp = Stamp();
    return;
  }
  hole.State = kStruck;
  // The struck strip runs opposite to the rise strip, so the picture carries on from the height
  // reached: a creature at rise frame 5 starts at struck frame 1, one at frame 2 starts at 4.
  hole.StruckFrame = 6 - hole.RiseFrame;
  hole.RiseFrame = 0;
  Effect.Start(pics_.Spark, kSparkFrames, x, y + 60);
  ++Score;
  media::PlaySoundEffect("Sound\\Wav1611.wav");
}

void KP_THitMouseGame::DrawHole(const THole& hole) const {
  const TOffsets& o = kOffsets[Variant];
  const auto frame = [&](int32_t picture, TPoint offset, int32_t f) {
    // Frames are stacked downwards in equal heights and counted from 1: frame 3 is the slice from
    // 2h to 3h.
    const int32_t h = PictureHeight(picture) / kStripFrames;
    DrawPictureRect(picture, hole.X + offset.X, hole.Y - offset.Y, {0, (f - 1) * h, PictureWidth(picture), f * h});
  };
  if (Live(hole)) {
    const bool bomb = hole.Kind == kBomb;
    frame(bomb ? pics_.Bomb : pics_.Creature, bomb ? o.Bomb : o.Creature, hole.RiseFrame);
  } else if (hole.State == kStruck && hole.StruckFrame >= 1) {
    frame(pics_.Struck, o.Struck, hole.StruckFrame);
  }
}

void KP_THitMouseGame::Draw() {
  if (Phase == kReported) return;
  DrawPicture(pics_.Board, 0, 0);
  // All holes are painted before any creature, so a neighbour's hole does not cover one that has
  // risen.
  for (int32_t i = 1; i <= kHoleCount; ++i) {
    const THole& hole = Holes[static_cast<size_t>(i)];
    DrawPicture(pics_.Hole, hole.X, hole.Y);
  }
  for (int32_t i = 1; i <= kHoleCount; ++i) DrawHole(Holes[static_cast<size_t>(i)]);
  Effect.Draw();
  DrawPicture(pics_.TimeLabel, 330, 10);
  DrawGameNumber(430, 13, SecondsLeft, "Num_White5_1", 3);
  DrawPicture(pics_.ScoreLabel, 630, 10);
  DrawGameNumber(740, 13, Score, "Num_White5_1", 3);
  if (Phase == kCountIn) {
    if (CountIn >= 1 && CountIn <= 3) DrawGameNumber(400, 300, CountIn, "Num_YellowRed10_2", 5);
    if (CountIn == 0) DrawGameWord(400, 300, "Go");
  }
  // The finish every game shows while its result waits to be reported.
  if (Phase == kTimeOver && !Left) DrawGameWord(400, 200, Score >= kWinScore ? "You Win" : "You Lose", 65);
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
    // The start's first value is the NPC id from which the constructor picks the variant.
    return std::make_unique<KP_THitMouseGame>(start.First);
  });
}

}  // namespace minigames::hitmouse
