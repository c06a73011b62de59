#pragma once
// The skill performer (TWY_Skill): one acting fighter plays one skill, or a
// special motion such as leaving the fight, against a target slot and,
// through the skill's area, every fighter the round result marked as hit.
// Its creation looks the skill and its motions up, pays the costs and sets
// up the targets; each frame it moves the actor, lands the hit ("Miss" over
// dodgers, the entries applied with rising numbers), lets the targets react
// and stops when the actor's motion and every reaction are done.
#include <array>
#include <cstdint>

#include "base/types.h"

namespace fight {

class TFightField;
class TFightHum;

inline constexpr int32_t kEffectColumns = 11;  // 1..10 used

class TWY_Skill {
 public:
  // Always yields a performer; one that cannot play its skill comes back
  // finished, having paid nothing.
  TWY_Skill(TFightField& field, uint32_t actor, uint16_t skillId, uint32_t target);
  // Puts actor and target back (FinishFighterAction) unless abandoned.
  ~TWY_Skill();
  TWY_Skill(const TWY_Skill&) = delete;
  TWY_Skill& operator=(const TWY_Skill&) = delete;

  void Step();
  void Stop();
  // Takes the actor off the field (an escape being cleared).
  void LeaveField();
  void SetFinished(bool finished) { Finished = finished; }
  // The field is being freed: the destructor touches nothing.
  void Abandon() { abandoned_ = true; }

  // ---- the record
  bool Finished = false;
  bool Started = false;
  uint16_t SkillId = 0;
  uint16_t MotionIndex = 0;
  uint16_t SkillIndex = 0;
  uint16_t FollowMotionId = 0;
  uint16_t FollowMotionIndex = 0;
  uint8_t SubPhase = 0;
  uint8_t ActorSide = 0, TargetSide = 0;
  uint32_t Actor = 0, Target = 0;
  double HitTime = 0, ReactionTime = 0;  // tick counts
  uint8_t Phase = 0;  // 0 stopped, 1 acting, 2 hit, 3 reacting, 4 finished
  std::array<uint8_t, kEffectColumns> ColumnState{};
  int32_t ShakeX = 0, ShakeY = 0;
  std::array<double, kEffectColumns> ColumnStart{};
  std::array<bool, kEffectColumns> ColumnStarted{};
  uint8_t AfterImageState = 0;
  bool Darkening = false, Brightening = false;
  std::array<bool, 101> HitReaction{};
  bool CounterShown = false;

 private:
  TFightHum* Fighter(uint32_t slot) const;
  bool IsLead() const;
  void PayCosts(TFightHum& actor);
  void SetUpTargets();
  bool DecideHitReaction(const TFightHum& fighter) const;

  TFightField& field_;
  bool abandoned_ = false;
};

}  // namespace fight
