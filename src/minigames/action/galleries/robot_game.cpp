/*
 * Runs a shooting gallery in which robots wander, charge to the front and are shot down.
 * StepFigures takes the decisions: it turns robots without hit points into wrecks, hands out new
 * targets, removes old wrecks and adds robots. The walk itself advances in the drawing pass, where
 * DrawRobots calls MoveStep for the living ones. Shoot just lowers hit points; the wreck and the
 * kill count follow in StepFigures. A robot keeps the slot of its spawn number, slots are not used
 * again, and a cleared slot stays null, so the loops test for it.
 */
#include "minigames/action/galleries/robot_game.h"

#include <cstdlib>
#include <numeric>

#include "base/semantics.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "widgets/pointer/pointer.h"

namespace minigames::robot {

namespace {

constexpr uint8_t kFirstFacingRow = 72, kStandingRow = 20, kDestroyedAction = 80, kStandAction = 8;
constexpr int32_t kSnapY = 300;
constexpr uint8_t kFlashLevel = 50;

struct TWalkLight {
  const char* Prefix;
  TPoint Offset;
};
// Rows 72..79.
constexpr TWalkLight kWalkLights[] = {{"s10250u", {5, 65}},   {"s10250lu", {30, 60}}, {"s10250l", {30, 50}},
                                      {"s10250ld", {15, 50}}, {"s10250d", {5, 65}},   {"s10250rd", {-20, 45}},
                                      {"s10250r", {-30, 50}}, {"s10250ru", {-30, 60}}};

// Null for a row outside 72..79, such as the standing row 20 or the wreck's 80; callers take null
// as "no light". Row 74 gives entry 2.
const TWalkLight* WalkLightOf(uint8_t row) {
  return row >= kFirstFacingRow && row < kFirstFacingRow + 8 ? &kWalkLights[row - kFirstFacingRow] : nullptr;
}

// Rows 75, 76 and 77 face the player: their light goes behind the figure.
bool LightBehind(uint8_t row) { return row >= 75 && row <= 77; }

TPoint RandomTarget() {
  const int32_t x = 50 + platform::Random(750);
  return {x, 50 + platform::Random(450)};
}

}  // namespace

// ---- the robot

void TRobot_role::MoveStep() {
  // A target of 0, 0 counts as no target, so the robot stands instead of walking to the corner.
  if ((TargetX == 0 && TargetY == 0) || AtTarget()) {
    ActionRow = kStandingRow;
    Arrived = 1;
    return;
  }
  const double speed = KindIndex >= 0 && KindIndex < kRobotKinds ? kRobotTable[KindIndex].Speed : 0;
  const uint32_t now = NowTick();
  // The distance comes from the elapsed time, so the pace does not depend on the frame rate: at
  // 0.18 pixels per millisecond, 50 ms give 9 pixels.
  const auto step = static_cast<int32_t>(base::Round((now - StepStamp) * speed));
  StepStamp = now;
  // Both distances must be shorter than the step; the robot then lands exactly on the target,
  // which AtTarget needs because it compares for equality.
  if (step > std::abs(TargetX - MapX) && step > std::abs(TargetY - MapY)) {
    ScreenX = MapX = TargetX;
    ScreenY = MapY = TargetY;
    if (TargetY <= kSnapY) {
      // TargetY is moved together with MapY. If it kept its old value, AtTarget would stay false
      // and the robot would set off again.
      MapY = ScreenY = TargetY = kSnapY;
      Arrived = 1;
    }
    return;
  }
  const TPoint at = action::StepTowards({MapX, MapY}, {TargetX, TargetY}, step);
  ScreenX = MapX = at.X;
  ScreenY = MapY = at.Y;
}

void TRobot_role::FaceTarget() {
  // At the target the row is left alone, so the standing row set by MoveStep survives the call
  // that follows it in DrawRobots.
  if (!AtTarget()) ActionRow = static_cast<uint8_t>(kFirstFacingRow + FacingTo(MapX, MapY, TargetX, TargetY));
}

// ---- the game

TSport_Robot::TSport_Robot(uint16_t parameter) : TGalleryGame(kGameId, 50), Parameter(parameter) {
  if (parameter == kFirstStage) {
    pics_.Background = action::PictureFromPicFolder("shootrobot");
    pics_.Flash = action::PictureFromPicFolder("shootrobot1");
  } else {
    pics_.Grid = action::GridFromPicFolder("Bgp10007");
    pics_.Flash = action::PictureFromPicFolder("shootrobot2");
  }
  pics_.Broke = action::PictureFromPicFolder("attbroke");
  pics_.Sight = GamePicture("sight");
  PauseFrame();
  media::StopMusic();
}

TSport_Robot::~TSport_Robot() = default;

void TSport_Robot::StartPlay() {
  Started = 1;
  PauseFrame();
  media::PlayMusic("sound\\BGM0019.wav", false);
  Spawned = 1;
  MakeRobot(1, false);
}

void TSport_Robot::MakeRobot(int32_t slot, bool limited) {
  auto robot = std::make_unique<TRobot_role>();
  robot->Id = slot;
  robot->SetAction(kStandAction);
  int32_t index = platform::Random(7);
  // The first robot is made with limited false, so a heavy one in slot 1 is not counted and three
  // more may still follow. Once the count is full, a heavy draw becomes kind 0.
  if (limited && index == kHeavyKind) {
    if (HeavyCount >= kMaxHeavy)
      index = 0;
    else
      ++HeavyCount;
  }
  robot->KindIndex = index;
  DressAsNpc(*robot, kRobotTable[index].Npc);
  robot->Hp = robot->MaxHp = kRobotTable[index].Hp;
  robot->MapX = 50 + platform::Random(750);
  robot->MapY = 100 + platform::Random(400);
  robot->ScreenX = robot->RememberX = robot->MapX;
  robot->ScreenY = robot->RememberY = robot->MapY;
  const TPoint target = RandomTarget();
  robot->TargetX = target.X;
  robot->TargetY = target.Y;
  // From now: a first step from a stamp of 0 would carry it to its target at once.
  robot->StepStamp = NowTick();
  Robots[static_cast<size_t>(slot)] = std::move(robot);
}

bool TSport_Robot::AttackerAt(int32_t slot) const {
  const TRobot_role* robot = Robots[static_cast<size_t>(slot)].get();
  // An attacking robot has the charge point as its target, so being at the target means it has
  // reached the front.
  return robot && robot->AtTarget() && robot->Attacking;
}

void TSport_Robot::StepFigures() {
  for (int32_t slot = 1; slot <= Spawned; ++slot) {
    TRobot_role* robot = Robots[static_cast<size_t>(slot)].get();
    // Destroyed keeps a wreck from being counted again in later calls, as its hit points stay
    // below 1 until the slot is cleared.
    if (!robot || robot->Destroyed || robot->Hp >= 1) continue;
    robot->Destroyed = 1;
    robot->WreckTimer = 10;
    Blasts[static_cast<size_t>(slot)].Start("s10082", 12, 50, 0);
    Debris[static_cast<size_t>(slot)].Start("S10130", 10, 80, 1);
    robot->WreckDrawn = 0;
    robot->SetAction(kDestroyedAction);
    media::PlaySoundEffect("sound\\SEB0053.wav");
    ++Kills;
    ++KindKills[static_cast<size_t>(robot->KindIndex)];
  }
  const uint32_t now = NowTick();
  for (int32_t slot = 1; slot <= Spawned; ++slot) {
    TRobot_role* robot = Robots[static_cast<size_t>(slot)].get();
    // A wreck neither walks nor charges.
    if (!robot || robot->Destroyed) continue;
    // A robot still on its way keeps its target, except on every 150th frame or when the target
    // lies above y 125. Such a high target is replaced on the next call, and that uses up a walk
    // too.
    if (!robot->AtTarget() && FrameCounter % 150 != 0 && robot->TargetY >= 125) continue;
    // The counter falls by one for each new target while the robot is not attacking. From 10, nine
    // wandering targets are given and the tenth turn becomes the charge.
    if (!robot->Attacking && --robot->WalksBeforeAttack == 0) {
      robot->Attacking = 1;
      robot->RememberX = robot->MapX;
      robot->RememberY = robot->MapY;
      robot->TargetX = kChargePoint.X;
      robot->TargetY = kChargePoint.Y;
      robot->Arrived = 0;
      robot->StepStamp = now;
      robot->WalksBeforeAttack = 10;
      Shaking = 1;
    }
    // A charging robot keeps the charge point until DrawRobots ends the attack; without this line
    // it would be sent wandering in the same call.
    if (robot->Attacking) continue;
    robot->RememberX = robot->MapX;
    robot->RememberY = robot->MapY;
    const TPoint target = RandomTarget();
    robot->TargetX = target.X;
    robot->TargetY = target.Y;
    robot->Arrived = 0;
    // MoveStep leaves the stamp untouched while a robot stands, so it is renewed here; otherwise
    // the waiting time would count as walking time and make one huge step.
    robot->StepStamp = now;
  }
  // The timer starts at 10 and falls on every fifth frame, so a wreck stays for about 50 frames
  // before its slot is cleared.
  if (FrameCounter % 5 == 0)
    for (int32_t slot = 1; slot <= Spawned; ++slot) {
      std::unique_ptr<TRobot_role>& robot = Robots[static_cast<size_t>(slot)];
      if (robot && robot->Destroyed && --robot->WreckTimer <= 0) robot.reset();
    }
  if (FrameCounter % SpawnInterval() == 0 && Spawned < action::kGallerySlots) {
    ++Spawned;
    MakeRobot(Spawned, true);
  }
}

void TSport_Robot::Shoot(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  if (!MayShoot(button)) return;
  PauseFrame();
  media::PlaySoundEffect("sound\\SEB0057.wav");
  PointerX = ShotX = x;
  PointerY = ShotY = y;
  Muzzle = 1;
  ShotEffect.Start("s10151", 12, 100, 0);
  // Every robot marked as under the pointer is hit, not just the front one. At 50 a shot, a robot
  // with 50 points falls at once and one with 250 needs five.
  for (int32_t slot = 1; slot <= Spawned; ++slot)
    if (TRobot_role* robot = Robots[static_cast<size_t>(slot)].get(); robot && robot->UnderPointer) robot->Hp -= 50;
}

void TSport_Robot::Draw() {
  DrawScreen();
  DrawRobots();
  DrawSight();
  DrawWords();
}

void TSport_Robot::DrawScreen() {
  const TPoint shake = ShakeOffset();
  // The score is rebuilt from the kill tallies on each draw, five points a kill whatever the kind:
  // seven kills give 35.
  Score = std::max(5 * std::accumulate(KindKills.begin(), KindKills.end(), 0), 0);
  if (Parameter == kFirstStage)
    DrawPicture(pics_.Background, shake.X, shake.Y);
  else
    DrawGameGrid(pics_.Grid, 0, 0);
  DrawDisplay();
}

void TSport_Robot::DrawWalkEffect(TRobot_role& robot, bool behind) {
  const TWalkLight* light = WalkLightOf(robot.ActionRow);
  // DrawRobots calls this before and after the figure; the test lets one of the two calls draw,
  // which puts the light on the right side of it.
  if (!light || LightBehind(robot.ActionRow) != behind) return;
  robot.WalkEffect.Draw(robot.ScreenX + light->Offset.X, robot.ScreenY + light->Offset.Y);
}

void TSport_Robot::DrawRobots() {
  const TPoint shake = ShakeOffset();
  for (int32_t slot = 1; slot <= Spawned; ++slot) {
    TRobot_role* robot = Robots[static_cast<size_t>(slot)].get();
    if (!robot) continue;
    if (robot->Destroyed) {
      Blasts[static_cast<size_t>(slot)].Draw(robot->ScreenX, robot->ScreenY);
      Debris[static_cast<size_t>(slot)].Draw(robot->ScreenX, robot->ScreenY + 50);
      robot->WreckDrawn = 1;
    } else {
      // The walk stops once the game is over or left. FaceTarget must come after MoveStep, since
      // it replaces the row for a robot that is still under way.
      if (!Over && !Left) robot->MoveStep();
      robot->FaceTarget();
    }
    if (!robot->WreckDrawn)
      action::DrawHitPointBar(robot->Hp, robot->MaxHp, robot->ScreenX + shake.X,
                              robot->ScreenY - robot->FigureHeight() - 30 + shake.Y);
    // The light starts anew just when the row changes; starting it on every draw would hold it at
    // its beginning.
    if (robot->ActionRow != robot->LastFacingRow) {
      robot->LastFacingRow = robot->ActionRow;
      if (const TWalkLight* light = WalkLightOf(robot->ActionRow)) robot->WalkEffect.Start(light->Prefix, 8, 100, 1);
    }
    // A light that has run out is set back to frame 1, so it repeats for as long as the robot
    // walks in the same direction.
    if (robot->WalkEffect.Finished() && WalkLightOf(robot->ActionRow)) robot->WalkEffect.SetFrame(1);
    DrawWalkEffect(*robot, true);
    action::DrawFigureShifted(*robot, shake.X, shake.Y);
    DrawWalkEffect(*robot, false);
    if (!robot->Attacking || !robot->AtTarget()) continue;
    robot->Action = 15;
    if (!robot->Destroyed) robot->ActionRow = kStandingRow;
    action::DrawPictureAlpha(pics_.Flash, shake.X, shake.Y, kFlashLevel);
    DrawPicture(pics_.Broke, shake.X + 200, shake.Y + 160);
    // When the attack ends the robot is still at its target, so the next StepFigures gives it a
    // wandering target and the count to the next charge begins again at 10.
    if (AttackPeriod(robot->AttackPeriods)) {
      robot->Action = kStandAction;
      robot->Attacking = 0;
      robot->WalksBeforeAttack = 10;
    }
  }
}

void TSport_Robot::DrawSight() {
  DrawPicture(pics_.Sight, PointerX - 14, PointerY - 14);
  if (!Muzzle) return;
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  // The muzzle light follows the live mouse position and falls back on the last known pointer when
  // there is no mouse information.
  ShotEffect.Draw(mouse ? mouse->X : PointerX, (mouse ? mouse->Y : PointerY) + 21);
  if (ShotEffect.Finished()) {
    ShotEffect.SetFrame(0);
    Muzzle = 0;
  }
}

void Register(TSportManage& manager) {
  // The first start value becomes Parameter, which chooses between the first stage's background
  // picture and the grid of the others.
  manager.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TSport_Robot>(start.First);
  });
}

}  // namespace minigames::robot
