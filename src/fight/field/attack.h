#pragma once
// The action performer of a fighter slot (TAttack) and its two small
// performers: the entry (TEnterFight) and the dodge (TAvoid). Every other
// action is a skill performance (TWY_Skill). Performers name fighters by
// slot and look them up on the field each time: a fighter removed from the
// field leaves an empty slot, never a dangling performer.
#include <cstdint>
#include <memory>

namespace fight {

class TFightField;
class TWY_Skill;

// Action codes of the performer.
inline constexpr uint16_t kActionEnter = 38, kActionLeave = 39, kActionAvoid = 160;
inline constexpr uint16_t kActionSkill60002 = 257, kActionLeaveMotion = 258, kActionSkill60001 = 259,
                          kActionSkill60047 = 260;
inline constexpr uint16_t kSkillLeave = 60041;

// Puts one fighter back into its standing state (the ready flash, its cell's
// point, its home or last standing values, or its down pose).
void FinishFighterAction(TFightField& field, uint32_t slot);

class TEnterFight {
 public:
  TEnterFight(TFightField& field, uint32_t actor);
  ~TEnterFight();
  TEnterFight(const TEnterFight&) = delete;
  TEnterFight& operator=(const TEnterFight&) = delete;
  void Update();
  bool IsDone() const { return Step == 3; }
  uint32_t Actor = 0;
  uint8_t Step = 1;
  bool Quiet = false;  // freed with the field: nobody is put back

 private:
  TFightField& field_;
};

class TAvoid {
 public:
  TAvoid(TFightField& field, uint32_t actor, uint32_t target);
  ~TAvoid();
  TAvoid(const TAvoid&) = delete;
  TAvoid& operator=(const TAvoid&) = delete;
  // Never done: a dodge lasts until its performer is cleared.
  void Update();
  bool Done = false;
  uint32_t Actor = 0, Target = 0;
  double StartTime = 0;
  uint32_t WaitMs = 0;
  uint8_t Step = 1;
  bool Quiet = false;

 private:
  TFightField& field_;
};

// TSkill's slot and action code, with the one concrete performer its code
// names (38 entry, 160 dodge, any other nonzero code a skill).
class TAttack {
 public:
  TAttack(TFightField& field, uint8_t slot);
  // Frees without game logic: the field is going.
  ~TAttack();
  TAttack(const TAttack&) = delete;
  TAttack& operator=(const TAttack&) = delete;

  void StartAction(uint16_t code, uint8_t targetSlot);
  void Update();
  bool IsDone() const;
  // 39 and 258 take the acting fighter off the field first.
  void Clear();

  uint8_t Slot = 0;
  uint16_t ActionCode = 0;
  std::unique_ptr<TAvoid> Avoid;
  std::unique_ptr<TEnterFight> EnterFight;
  std::unique_ptr<TWY_Skill> SkillPerformer;
  int32_t LeaverId = 0;  // who the acting fighter was at the start

 private:
  void StartEntryLight();
  TFightField& field_;
};

}  // namespace fight
