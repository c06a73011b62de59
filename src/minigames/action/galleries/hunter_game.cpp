/*
 * Runs the hunt as a gallery game whose animals live in slots 1 to Spawned, a slot becoming null
 * again when its body is removed. The logic step notes deaths, hands out targets, removes bodies
 * and spawns, while the walking itself happens during drawing, by elapsed time. Shoot just lowers
 * Hp; the next StepFigures turns that into a death and a counted kill. Arrived and Attacking link
 * the two sides: drawing sets Arrived and ends an attack, and the logic step answers with the next
 * target.
 */
#include "minigames/action/galleries/hunter_game.h"

#include <cstdlib>
#include <numeric>

#include "base/semantics.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"

namespace minigames::hunter {

namespace {

constexpr uint8_t kStandAction = 8, kDeathAction = 26, kAttackRow = 20, kAttackAction = 4, kCalmRow = 10;
constexpr int32_t kLine = 300;
constexpr int32_t kShotFrames = 5;

// Random(n) yields 0 to n - 1, so x is 0 to 799 and y is 300 to 599, or 125 to 599 for kHighKind.
TPoint RandomTarget(uint16_t npc) {
  const int32_t x = platform::Random(800);
  return {x, npc == kHighKind ? 125 + platform::Random(475) : kLine + platform::Random(300)};
}

}  // namespace

void THunter_role::MoveStep() {
  // A target of (0, 0) stands for no target, so such an animal just stands and counts as arrived.
  if ((TargetX == 0 && TargetY == 0) || AtTarget()) {
    SetAction(kStandAction);
    Arrived = 1;
    return;
  }
  const double speed = KindIndex >= 0 && KindIndex < kAnimalKinds ? kAnimalTable[KindIndex].Speed : 0;
  const uint32_t now = NowTick();
  // Speed is in pixels per millisecond: 20 ms at 0.1 give a step of 2 pixels.
  const auto step = static_cast<int32_t>(base::Round((now - StepStamp) * speed));
  StepStamp = now;
  // A step longer than both remaining distances lands exactly on the target, so AtTarget, which
  // compares for equality, holds at the next call.
  if (step > std::abs(TargetX - MapX) && step > std::abs(TargetY - MapY)) {
    MapX = TargetX;
    MapY = TargetY;
  } else {
    const TPoint at = action::StepTowards({MapX, MapY}, {TargetX, TargetY}, step);
    MapX = at.X;
    MapY = at.Y;
  }
  ScreenX = MapX;
  ScreenY = MapY;
  const uint16_t npc = kAnimalTable[static_cast<size_t>(KindIndex)].Npc;
  // Reaching the line ends the walk there: the target's y is moved onto the line as well, and
  // StepFigures may then choose a new target. Of the kinds in the table, 17036 alone is exempt.
  if (ScreenY <= kLine && !(npc >= 17035 && npc <= 17037)) {
    MapY = ScreenY = TargetY = kLine;
    Arrived = 1;
  }
}

TSport_Hunter::TSport_Hunter() : TGalleryGame(kGameId, 100) {
  pics_.Back = GamePicture("59091");
  pics_.Front = GamePicture("59093");
  pics_.Sight = GamePicture("sight");
  pics_.Shot = GamePicture("S10151");
  pics_.Grid = GameGrid("59092");
  pics_.Flash = action::PictureFromPicFolder("animAtt");
  PauseFrame();
  media::StopMusic();
}

TSport_Hunter::~TSport_Hunter() = default;

void TSport_Hunter::StartPlay() {
  Started = 1;
  PauseFrame();
  media::PlayMusic("sound\\BGM0019.wav", false);
  // Spawned is the highest slot in use and bounds the loops over Animals, so it must cover slot 1
  // from the start.
  Spawned = 1;
  MakeAnimal(1);
}

void TSport_Hunter::MakeAnimal(int32_t slot) {
  auto animal = std::make_unique<THunter_role>();
  animal->Id = slot;
  const int32_t index = platform::Random(kAnimalKinds);
  const TAnimalKind& kind = kAnimalTable[static_cast<size_t>(index)];
  animal->KindIndex = index;
  DressAsNpc(*animal, kind.Npc);
  animal->Hp = animal->MaxHp = kind.Hp;
  animal->MapX = platform::Random(800);
  animal->MapY = kLine + platform::Random(300);
  animal->ScreenX = animal->RememberX = animal->MapX;
  animal->ScreenY = animal->RememberY = animal->MapY;
  const TPoint target = RandomTarget(kind.Npc);
  animal->TargetX = target.X;
  animal->TargetY = target.Y;
  // From now: a first step from a stamp of 0 would carry it to its target at once.
  animal->StepStamp = NowTick();
  Animals[static_cast<size_t>(slot)] = std::move(animal);
}

bool TSport_Hunter::AttackerAt(int32_t slot) const {
  const THunter_role* animal = Animals[static_cast<size_t>(slot)].get();
  return animal && animal->Arrived && animal->Attacking;
}

void TSport_Hunter::StepFigures() {
  for (int32_t slot = 1; slot <= Spawned; ++slot) {
    THunter_role* animal = Animals[static_cast<size_t>(slot)].get();
    // Dead makes the kill count once, although Hp stays below 1 for as long as the body lies
    // there.
    if (!animal || animal->Dead || animal->Hp >= 1) continue;
    animal->Dead = 1;
    animal->BodyTimer = 3;
    animal->SetAction(kDeathAction);
    ++Kills;
    ++KindKills[static_cast<size_t>(kAnimalTable[static_cast<size_t>(animal->KindIndex)].Counter)];
  }
  const uint32_t now = NowTick();
  for (int32_t slot = 1; slot <= Spawned; ++slot) {
    THunter_role* animal = Animals[static_cast<size_t>(slot)].get();
    // A body neither walks nor charges.
    if (!animal || animal->Dead) continue;
    // An animal still under way is left alone except at frames 150, 300 and so on, when it is
    // handled as if it had arrived.
    if (!animal->Arrived && FrameCounter % 150 != 0 && animal->TargetY >= 125) continue;
    // Starting at 10, the counter gives nine new targets after the first walk and reaches 0 at the
    // tenth visit, which starts the charge instead.
    if (!animal->Attacking && --animal->WalksBeforeAttack == 0) {
      animal->Attacking = 1;
      animal->RememberX = animal->MapX;
      animal->RememberY = animal->MapY;
      animal->TargetX = kChargePoint.X;
      animal->TargetY = kChargePoint.Y;
      animal->Arrived = 0;
      // MoveStep does not touch the stamp while an animal stands. Without a fresh one the whole
      // rest would count as walking time: 2000 ms at 0.1 would be a jump of 200 pixels.
      animal->StepStamp = now;
      animal->WalksBeforeAttack = 10;
      Shaking = 1;
    }
    if (animal->Attacking) continue;
    animal->RememberX = animal->MapX;
    animal->RememberY = animal->MapY;
    const TPoint target = RandomTarget(kAnimalTable[static_cast<size_t>(animal->KindIndex)].Npc);
    animal->TargetX = target.X;
    animal->TargetY = target.Y;
    animal->Arrived = 0;
    animal->StepStamp = now;
  }
  if (FrameCounter % 50 == 0)
    for (int32_t slot = 1; slot <= Spawned; ++slot) {
      std::unique_ptr<THunter_role>& animal = Animals[static_cast<size_t>(slot)];
      // The timer of 3 drops at multiples of 50 frames, the frame of death included, so a body
      // lies for 100 to 149 steps.
      if (animal && animal->Dead && --animal->BodyTimer <= 0) animal.reset();
    }
  if (FrameCounter % SpawnInterval() == 0 && Spawned < action::kGallerySlots) {
    ++Spawned;
    MakeAnimal(Spawned);
  }
}

void TSport_Hunter::Shoot(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  if (!MayShoot(button)) return;
  PauseFrame();
  media::PlaySoundEffect("sound\\SEB0057.wav");
  PointerX = ShotX = x;
  PointerY = ShotY = y;
  ShotFlag = 1;
  // One shot hits every animal flagged under the pointer, not just the front one. Kinds with 50
  // hit points fall at once, the one with 250 needs five shots.
  for (int32_t slot = 1; slot <= Spawned; ++slot)
    if (THunter_role* animal = Animals[static_cast<size_t>(slot)].get(); animal && animal->UnderPointer)
      animal->Hp -= 50;
}

void TSport_Hunter::Draw() {
  DrawScreen();
  DrawAnimals();
  DrawSight();
  DrawWords();
}

void TSport_Hunter::DrawScreen() {
  const TPoint shake = ShakeOffset();
  // The score is derived anew from the kill counters at each draw, 5 points a kill, so writing to
  // Score elsewhere would not last.
  Score = std::max(5 * std::accumulate(KindKills.begin(), KindKills.end(), 0), 0);
  DrawGameGrid(pics_.Grid, shake.X - 50, shake.Y - 150);
  DrawPicture(pics_.Back, shake.X - 50, shake.Y - 150);
  DrawPicture(pics_.Front, shake.X - 50, shake.Y + 230);
  DrawDisplay();
}

void TSport_Hunter::DrawAnimals() {
  const TPoint shake = ShakeOffset();
  for (int32_t slot = 1; slot <= Spawned; ++slot) {
    THunter_role* animal = Animals[static_cast<size_t>(slot)].get();
    if (!animal) continue;
    if (!animal->Dead && !Over && !Left) {
      // Walking goes by the clock, so the drawing rate does not set the pace. The test for Over
      // holds the animals still while the result waits to go out.
      animal->FaceTarget();
      animal->MoveStep();
    }
    action::DrawHitPointBar(animal->Hp, animal->MaxHp, animal->ScreenX + shake.X,
                            animal->ScreenY - animal->FigureHeight() - 30 + shake.Y);
    action::DrawFigureShifted(*animal, shake.X, shake.Y);
    if (!animal->Arrived || !animal->Attacking) continue;
    DrawPicture(pics_.Flash, 300, 300);
    animal->ActionRow = kAttackRow;
    if (!animal->Dead) animal->Action = kAttackAction;
    // Arrived stays 1 when the attack ends, so the next StepFigures that runs sends the animal off
    // on a new walk.
    if (AttackPeriod(animal->AttackPeriods)) {
      animal->ActionRow = kCalmRow;
      animal->Attacking = 0;
      animal->WalksBeforeAttack = 10;
    }
  }
}

void TSport_Hunter::DrawSight() {
  DrawPicture(pics_.Sight, PointerX - 14, PointerY - 14);
  if (!ShotFlag) return;
  // The frame number is raised before drawing, so frames 1 to 4 are shown and the fifth call ends
  // the effect. A shot fired meanwhile moves the effect to the new point without restarting it.
  if (++ShotFrame >= kShotFrames) {
    ShotFlag = 0;
    ShotFrame = 0;
    return;
  }
  const TPoint shake = ShakeOffset();
  const int32_t w = PictureWidth(pics_.Shot), h = PictureHeight(pics_.Shot);
  // The frames lie one below the other, 100 pixels high: frame 1 takes rows 0 to 100, frame 4 rows
  // 300 to 400.
  DrawPictureRectAdditive(pics_.Shot, ShotX - w / 2 + shake.X, ShotY - h / 10 + shake.Y,
                          {0, 100 * (ShotFrame - 1), 100, 100 * ShotFrame}, 25);
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TSport_Hunter>();
  });
}

}  // namespace minigames::hunter
