#pragma once
// Hunting (game 4, TSport_Hunter): up to fifty animals appear in the lower
// part of the screen and wander; after ten walks each charges to the front
// and attacks, costing one of three lives. A click shoots the animals under
// the pointer for 50 hit points. Surviving the 30-step clock wins.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"
#include "minigames/action/galleries/gallery_game.h"

namespace minigames::hunter {

inline constexpr uint8_t kGameId = 4;
inline constexpr int32_t kAnimalKinds = 7;
inline constexpr int32_t kKindCounters = 6;
inline constexpr uint16_t kHighKind = 17064;  // wanders up to y 125
inline constexpr TPoint kChargePoint{400, 560};

struct TAnimalKind {
  uint16_t Npc;
  int32_t Hp;
  double Speed;  // pixels per millisecond
  int32_t Counter;
};
// By the random draw 0..6; 17186 twice.
inline constexpr std::array<TAnimalKind, kAnimalKinds> kAnimalTable{{{17114, 50, 0.1, 0},
                                                                     {17174, 50, 0.12, 1},
                                                                     {17186, 50, 0.18, 2},
                                                                     {17186, 50, 0.18, 2},
                                                                     {17036, 50, 0.14, 3},
                                                                     {17064, 50, 0.22, 4},
                                                                     {17199, 250, 0.2, 5}}};

class THunter_role : public actors::THuman {
 public:
  THunter_role() : THuman(-1) {}
  // One walk step towards the target by the time since the last; above the
  // line y 300 only kinds 17035..17037 may stand.
  void MoveStep();
  bool AtTarget() const { return MapX == TargetX && MapY == TargetY; }

  int32_t KindIndex = 0;
  uint8_t Dead = 0;
  int32_t BodyTimer = 0;
  int32_t MaxHp = 0, Hp = 0;
  int32_t WalksBeforeAttack = 10;
  uint8_t Attacking = 0;
  int32_t AttackPeriods = 5;
  uint8_t Arrived = 0;
  uint32_t StepStamp = 0;
  int32_t RememberX = 0, RememberY = 0;
};

class TSport_Hunter : public action::TGalleryGame {
 public:
  TSport_Hunter();
  ~TSport_Hunter() override;

  void Draw() override;
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) override { Shoot(button, shift, x, y); }
  void StartPlay() override;

  void Shoot(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void MakeAnimal(int32_t slot);

  std::array<std::unique_ptr<THunter_role>, action::kGallerySlots + 1> Animals;  // slot 0 is never used
  std::array<int32_t, kKindCounters> KindKills{};
  int32_t ShotFrame = 0;
  uint8_t ShotFlag = 0;

 protected:
  bool AttackerAt(int32_t slot) const override;
  void StepFigures() override;

 private:
  void DrawScreen();
  void DrawAnimals();
  void DrawSight();

  struct TPictures {
    int32_t Grid = -1, Back = -1, Front = -1, Sight = -1, Shot = -1, Flash = -1;
  } pics_;
};

void Register(TSportManage& manager);

}  // namespace minigames::hunter
