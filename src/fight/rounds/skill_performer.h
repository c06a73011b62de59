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
#include <string>

#include "base/types.h"
#include "fight/rounds/field_stage.h"

namespace fight {

class TFightField;
class TFightHum;
class KP_TBattleGround;
class KP_TBattleMotion;
struct TPresentationSet;
struct KP_TMotionInfo_RunTime;

inline constexpr int32_t kEffectColumns = 11;  // 1..10 used

// A close-up camera point's x: mirrored about the view on side 1, kept
// within 0..864 (the view is 800 wide on a 1664-pixel ground).
int32_t CloseUpCameraX(int32_t pointX, uint8_t side, int32_t scrollX);

class TWY_Skill {
 public:
  // Item 34031 in the actor's hand, with its flash, while it strikes;
  // every frame of the actor's step.
  void HoldStrikeItem(TFightHum& actor);
  // A change of equipment position 1..6 told during the fight, put on the
  // fighter (players and partners only).
  void ApplyEquipChange(TFightHum& fighter, size_t position);
  // Always yields a performer; one that cannot play its skill comes back
  // finished, having paid nothing.
  TWY_Skill(TFightField& field, uint32_t actor, uint16_t skillId, uint32_t target);
  // Puts actor and target back (FinishFighterAction) unless abandoned.
  ~TWY_Skill();
  TWY_Skill(const TWY_Skill&) = delete;
  TWY_Skill& operator=(const TWY_Skill&) = delete;

  void Step();
  void Stop();
  // The actor's action lights, over the fighters.
  void DrawLights();
  // Bystanders move with the close-up camera (the lead's performer).
  void KeepBystanders();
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
  uint8_t Phase = 0;                     // 0 stopped, 1 acting, 2 hit, 3 reacting, 4 finished
  std::array<uint8_t, kEffectColumns> ColumnState{};
  int32_t ShakeX = 0, ShakeY = 0;
  std::array<double, kEffectColumns> ColumnStart{};
  std::array<bool, kEffectColumns> ColumnStarted{};
  uint8_t AfterImageState = 0;
  bool Darkening = false, Brightening = false;
  // The actor's fall took its kill flash (once a motion).
  bool FallFlashed = false;
  std::array<bool, 101> HitReaction{};
  bool CounterShown = false;
  uint16_t CounterIndex = 0;  // the counter motion the actor plays
  // The sound flag: 1 keeps the targets' reaction sounds quiet.
  uint8_t QuietReactions = 0;

 private:
  TFightHum* Fighter(uint32_t slot) const;
  bool IsLead() const;
  bool IsTarget(const TFightHum* f) const;
  const KP_TMotionInfo_RunTime& Record() const;
  void PayCosts(TFightHum& actor);
  void Prepare(TFightHum& actor);
  uint8_t MotionFacing(const TFightHum& actor, const TFightHum* target, const KP_TMotionInfo_RunTime& rec) const;
  // A fighter's motion, lights and sounds of one set from a motion record.
  void SetUpSet(TFightHum& fighter, int32_t set, const KP_TMotionInfo_RunTime& record, uint8_t facing, TPoint base);
  // The set's sound table from the record (skill_performer_sounds.cpp): the
  // actor's clips, voices and battle cry, or a target's clips, hit sounds
  // and voices.
  // The special slots' lights: the combo's draw their fighters, any other
  // skill gives the main-screen windows back.
  void SetUpFigureLights(TPresentationSet& set);
  void SetUpSounds(TFightHum& fighter, int32_t set, const KP_TMotionInfo_RunTime& record);
  void SetUpTargets();
  void ChooseReaction(TFightHum& target);
  bool DecideHitReaction(const TFightHum& fighter) const;
  // The fighter's point on the screen and in the battle presentation's world.
  TPoint ScreenPoint(const TFightHum& f) const;
  TPoint WorldPoint(const TFightHum& f) const;
  TPoint View() const;
  bool Due(int32_t trigger, int32_t step, double since) const;

  // ---- the phases
  void FollowActor(TFightHum& actor);
  // The close-up camera (close_up_camera.cpp): its frame step, its aim at
  // the current waypoint's object and the way back home after the strike.
  void CloseUpCamera(TFightHum& actor);
  TPoint CameraAim(TFightHum& actor);
  void MoveCameraHome(KP_TBattleGround& ground, double speed);
  // False while the camera is still on its way back.
  bool ReturnCameraHome(TFightHum& actor);
  bool CameraAtHome() const;
  // A still-camera skill on a wide field is not followed.
  bool CameraStill() const;
  void ActorMoveStep(TFightHum& actor);
  void FlashOnFall(TFightHum& actor, int32_t rowBefore);
  void HitMoment(TFightHum& actor);
  void LeadStep(TFightHum& actor);
  void JointStep();
  // The actor answers a counter stance with a counter motion (60011, 65090).
  void PlayCounter(TFightHum& actor, uint16_t motionId);
  // The counter's damage, once, as a rising number over the actor.
  void ShowCounterDamage(TFightHum& actor);
  // The skill's status, when the fighter already carries it, is shown again
  // by the hit; the paired statuses 172 and 55 settle their combination.
  void RecordStatus(TFightHum& target);
  // The hit brings a status to show back on: its slot restarts its animation
  // with the showing skill.
  void ShowStatusAtHit(TFightHum& target);
  void TargetReactStep(TFightHum& target);
  void TargetFinish(TFightHum& target);
  void ApplyHits(TFightHum& target, int32_t step);
  void LandHit(TFightHum& target, uint8_t hits);
  void StepColumns(int32_t step);
  void StepFlash(size_t column);
  void CheckEnd();
  // Floats a text from a fighter's point 150 pixels up, on a number list.
  void Float(TFightHum& owner, const TFightHum& over, const std::string& text, uint8_t kind);

  TFightField& field_;
  TFieldStage stage_;
  bool abandoned_ = false;
};

}  // namespace fight
