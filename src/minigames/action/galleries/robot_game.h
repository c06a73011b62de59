#pragma once
// Shooting robots (game 23, TSport_Robot): up to fifty robots appear one
// after another, wander the screen and after ten walks charge to the front
// and attack, each attack costing one of three lives. A click shoots the
// robots under the cross-hair for 50 hit points. Surviving the 30-step clock
// wins.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "minigames/action/action_common.h"
#include "minigames/action/galleries/gallery_game.h"

namespace minigames::robot {

inline constexpr uint8_t kGameId = 23;
inline constexpr uint16_t kFirstStage = 10000;  // the game parameter of the first stage look
inline constexpr int32_t kRobotKinds = 8;
inline constexpr int32_t kHeavyKind = 6;  // 17012
inline constexpr int32_t kMaxHeavy = 3;
inline constexpr TPoint kChargePoint{400, 500};

struct TRobotKind {
  uint16_t Npc;
  int32_t Hp;
  double Speed;  // pixels per millisecond
};
inline constexpr std::array<TRobotKind, kRobotKinds> kRobotTable{{{17002, 50, 0.1},
                                                                  {17003, 50, 0.12},
                                                                  {17028, 50, 0.16},
                                                                  {17029, 50, 0.18},
                                                                  {17008, 50, 0.14},
                                                                  {17009, 50, 0.18},
                                                                  {17012, 250, 0.28},
                                                                  {17013, 250, 0.18}}};

// A robot of this game (its own TRobot_role, not the bomb game's).
class TRobot_role : public actors::THuman {
 public:
  TRobot_role() : THuman(-1) {}
  // One walk step towards the target by the time since the last; a target
  // at y 300 or above snaps to y 300 on arrival.
  void MoveStep();
  // Rows 72..79 by the way to the target.
  void FaceTarget();
  bool AtTarget() const { return MapX == TargetX && MapY == TargetY; }

  int32_t KindIndex = 0;
  uint8_t Destroyed = 0;
  int32_t WreckTimer = 0;
  int32_t MaxHp = 0, Hp = 0;
  int32_t WalksBeforeAttack = 10;
  uint8_t Attacking = 0;
  int32_t AttackPeriods = 5;
  int32_t LastFacingRow = -1;
  action::TGameLight WalkEffect;
  uint8_t WreckDrawn = 0;
  uint8_t Arrived = 0;
  uint32_t StepStamp = 0;
  int32_t RememberX = 0, RememberY = 0;
};

class TSport_Robot : public action::TGalleryGame {
 public:
  explicit TSport_Robot(uint16_t parameter);
  ~TSport_Robot() override;

  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override { Shoot(button, shift, x, y); }
  void StartPlay() override;

  void Shoot(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  // A new robot in the slot; the heavy kind is limited to three unless the
  // first robot is made.
  void MakeRobot(int32_t slot, bool limited);

  std::array<std::unique_ptr<TRobot_role>, action::kGallerySlots + 1> Robots;  // slot 0 is never used
  std::array<int32_t, kRobotKinds> KindKills{};
  uint8_t Muzzle = 0;
  uint16_t Parameter;
  uint8_t HeavyCount = 0;
  action::TGameLight ShotEffect;
  std::array<action::TGameLight, action::kGallerySlots + 1> Blasts, Debris;

 protected:
  bool AttackerAt(int32_t slot) const override;
  void StepFigures() override;

 private:
  void DrawScreen();
  void DrawRobots();
  void DrawSight();
  void DrawWalkEffect(TRobot_role& robot, bool behind);

  struct TPictures {
    int32_t Background = -1, Grid = -1, Flash = -1, Broke = -1, Sight = -1;
  } pics_;
};

void Register(TSportManage& manager);

}  // namespace minigames::robot
