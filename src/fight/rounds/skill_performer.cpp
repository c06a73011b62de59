#include "fight/rounds/skill_performer.h"

#include <algorithm>
#include <string>

#include "actors/dress/look_pattern.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/effect_geometry.h"
#include "fight/presentation/presentation_set.h"
#include "fight/presentation/skill_motion.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/frame_lights.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "seams/hud.h"
#include "widgets/boxes/notice_box.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;
constexpr uint16_t kMaxIndex = 2000;
constexpr uint8_t kHpAttr = 25, kSkillPerformerSpAttr = 26, kEnergyAttr = 66;
constexpr uint8_t kNoSpCost = 8;
constexpr uint8_t kLeaveClass = 12;
constexpr int32_t kEscapeNoticeMs = 1200;
constexpr uint16_t kSkillPerformerDodgeReaction = 60031;
constexpr uint16_t kDefeatSkill = 60047, kRemovingSkill = 10008;
constexpr int32_t kFallenRow = 87;
// A motion of this pose rule turns its step poses and frames through the
// sprite rows' facing table, not by the plain relative pose.
constexpr uint8_t kTranslatedPoses = 4;
constexpr uint8_t kHitPose = 40;
constexpr uint8_t kSiegeObjectKind = 7, kLineRange = 1;
constexpr int32_t kNumberRise = 150;
// A combo of n special slots (3..5) is skill 11000 + n.
constexpr uint8_t kFirstComboSlots = 3, kLastComboSlots = 5;
constexpr uint16_t kComboSkillBase = 11000;
constexpr uint8_t kSkillPerformerHudShown = 1;
// Held in the hand slot during the strike frames of rows 40..43.
constexpr uint16_t kStrikeItem = 34031, kStrikeItemLook = 108;
constexpr size_t kHandSlot = 3;
constexpr uint8_t kWornOut = 250;
constexpr uint8_t kFixedDigits = 3, kHpDigits = 8;
constexpr uint8_t kArcNumber = 0, kRisingNumber = 1;
constexpr int32_t kLights = 10;
constexpr uint8_t kFlashFloor = 140, kFlashOff = 255;
constexpr uint8_t kCounterStance = 103;
constexpr uint16_t kCounterMotion = 60011, kSecondCounterMotion = 65090;
constexpr uint16_t kFirstCounterReaction = 15996, kSecondCounterReaction = 15090;
// Skills of this effect class leave a marked monster its chosen reaction.
constexpr uint8_t kOwnReactionExempt = 11;
constexpr uint8_t kOwnReactionRow = 30, kOwnReactionRowSide2 = 31;
constexpr uint16_t kSkillPerformerHitReaction = 60021;
// The status slots after the stance slot: kinds 1..50, then 171..240 in two.
constexpr int32_t kStatusActs = 2, kStatusPaired = 3, kStatusThird = 4;
constexpr uint8_t kPairedStatus = 172, kPairedTimed = 55, kRemovesAll = 80;
constexpr size_t kPairedEntry = 7;
constexpr uint16_t kStatusFamily = 95;

bool SpecialMotion(uint16_t skill) { return skill == 60001 || skill == 60002 || skill == 60047; }
bool PaysEnergy(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24; }
uint8_t EffectClass(uint16_t skill) { return SkillByte(skill, SkillOff::Category); }
// A monster whose NPC record marks it (byte 34 set, byte 89 of 2, 3, 5 or 6)
// answers a hit with its own reaction motion.
bool OwnReactionNpc(const TFightHum& f) {
  if (PaysEnergy(f.Kind) || NpcByte(f.Id, gamedb::NpcOffset::CaptureFlag) != 1) return false;
  const uint8_t mode = NpcByte(f.Id, gamedb::NpcOffset::Byte89);
  return mode == 2 || mode == 3 || mode == 5 || mode == 6;
}
double Now() { return platform::GetClock().TickCount(); }

uint16_t MotionIndexOf(uint16_t motionId) {
  const KP_TMotionSkill* table = MotionSkill();
  const uint16_t index = table && motionId != 0 ? table->IndexOfMotion(motionId) : 0;
  return index <= kMaxIndex ? index : 0;
}

const KP_TMotionInfo_RunTime& MotionAt(uint16_t index) {
  static const KP_TMotionInfo_RunTime kNone;
  const KP_TMotionSkill* table = MotionSkill();
  return table ? table->Motion(index) : kNone;
}

bool MotionDone(const KP_TBattleMotion& m) { return m.Mode == kModeDone; }

// A light authored with a direction is turned to the fighter's facing; in the
// motion's mirrored range facings 0..3 show the direction's mirror and 4..7
// the light as authored. The cut-in lights keep their variant.
uint8_t FacingVariant(const KP_TMotionInfo_RunTime& rec, int32_t picture, uint8_t variant, int32_t trigger,
                      uint8_t facing) {
  if (picture == 60000 || picture == 60001) return variant;
  const int32_t direction = SuffixToDirection(variant), f = facing % kFacings;
  if (direction > 7) return variant;
  const bool mirrorRange = rec.MirrorLightFirst != 0 && rec.MirrorLightLast != 0 && trigger >= rec.MirrorLightFirst &&
                           trigger <= rec.MirrorLightLast;
  if (mirrorRange) return f >= 4 ? variant : static_cast<uint8_t>(DirectionToSuffix((8 - direction) % 8));
  return static_cast<uint8_t>(DirectionToSuffix((f - direction + 14) % 8));
}

bool Arrived(const KP_TBattleMotion& m) { return m.PathDone && m.StepsDone; }

}  // namespace

int32_t CloseUpCameraX(int32_t pointX, uint8_t side, int32_t scrollX) {
  int32_t x = side == 1 ? 2 * scrollX - (pointX + 32) + 50 : pointX - 18;
  if (x <= 0) x = 0;
  if (x + 800 > 1664) x = 864;
  return x;
}

TWY_Skill::TWY_Skill(TFightField& field, uint32_t actor, uint16_t skillId, uint32_t target)
    : Actor(actor), Target(target), field_(field), stage_(field) {
  SkillId = skillId;
  SkillIndex = SkillRow(skillId);
  MotionIndex = MotionIndexOf(SkillWord(skillId, SkillOff::Word120));
  FollowMotionId = Record().FollowMotionId;
  FollowMotionIndex = MotionIndexOf(FollowMotionId);
  TFightHum* a = Fighter(actor);
  if (const TFightHum* t = Fighter(target)) TargetSide = t->Side;
  if (a) ActorSide = a->Side;
  if (!a || MotionIndex == 0 || SkillIndex == 0 || SkillIndex > kMaxIndex) {
    Finished = true;
    return;
  }
  if (!SpecialMotion(skillId) && a->GetAttr(kHpAttr) == 0 && skillId != kSkillLeave) {
    Finished = true;
    return;
  }
  a->Presentation(kActionSet).Sound.Clear();
  a->Presentation(kReactionSet).Sound.Clear();
  if (skillId == kSkillLeave && EffectClass(skillId) == kLeaveClass) {
    a->SpecialPoseHeld = 1;
    if (!PaysEnergy(a->Kind)) widgets::NoticeBoxes().ShowText(a->Name + base::Big5Text("逃離戰場"), kEscapeNoticeMs);
  }
  Finished = false;
  Prepare(*a);
  // The performed area: structures in it take their hit, fighters their hit motion.
  field_.SearchSkillArea(1, static_cast<int32_t>(actor), skillId, {a->CellX, a->CellY},
                         {a->TargetCellX, a->TargetCellY});
  SetUpTargets();
  a->Acting = 1;
  // A motion with a cut-in light starts the cut-in.
  for (int32_t j = 1; j <= std::min<int32_t>(Record().LightCount, kLights); ++j)
    if (IsCutInLight(a->Presentation(kActionSet).Lights[static_cast<size_t>(j)].PictureName)) {
      a->ChargeOn = 1;
      a->ChargeStart = a->ChargeFrame = a->ChargeFramePrev = 0;
    }
  PayCosts(*a);
  field_.Fighter(0)->TargetFlag = 0;
}

TWY_Skill::~TWY_Skill() {
  if (abandoned_) return;
  FinishFighterAction(field_, Actor);
  FinishFighterAction(field_, Target);
  if (field_.SummonSkill == SkillId) {
    field_.SummonSkill = 0;
    field_.SummonedId = 0;
    field_.SummonedSlot = 0;
  }
}

TFightHum* TWY_Skill::Fighter(uint32_t slot) const {
  TFightHum* f = field_.Fighter(static_cast<int32_t>(slot));
  return f && f->Used ? f : nullptr;
}

bool TWY_Skill::IsLead() const {
  const TFightHum* a = Fighter(Actor);
  return a && a->LeadAttacker;
}

bool TWY_Skill::IsTarget(const TFightHum* f) const { return f && f->Used && f->TargetFlag && f->HitFlag; }

const KP_TMotionInfo_RunTime& TWY_Skill::Record() const { return MotionAt(MotionIndex); }

TPoint TWY_Skill::View() const {
  const KP_TBattleGround* ground = field_.Ground();
  return ground ? TPoint{ground->ScrollX, ground->ScrollY} : TPoint{};
}

// The ground's screen point, before the field camera and the shake.
TPoint TWY_Skill::ScreenPoint(const TFightHum& f) const {
  const TPoint origin = field_.GroundOrigin();
  return {f.MapX + kViewOriginX - origin.X,
          f.MapY + field_.CellHeightOffset(f.CellX, f.CellY) - f.DrawRaise + kViewOriginY - origin.Y};
}

TPoint TWY_Skill::WorldPoint(const TFightHum& f) const {
  const TPoint s = ScreenPoint(f), v = View();
  return {s.X + v.X, s.Y + v.Y};
}

bool TWY_Skill::Due(int32_t trigger, int32_t step, double since) const {
  return TriggerDue(trigger, step, static_cast<int64_t>(static_cast<uint32_t>(Now() - since)));
}

void TWY_Skill::PayCosts(TFightHum& actor) {
  if (SkillByte(SkillId, SkillOff::Byte21) != kNoSpCost) {
    const uint16_t cost = SkillByte(SkillId, SkillOff::CostPercent) != 0 ? Tables()->Skill.CostOf(SkillId, actor.MaxSp)
                                                                         : SkillWord(SkillId, SkillOff::FixedCost);
    actor.ChangeStat(kSkillPerformerSpAttr, 1, static_cast<int32_t>(cost));
  }
  // An energy requirement spends all the energy there is.
  if (PaysEnergy(actor.Kind) && SkillWord(SkillId, SkillOff::Word122) != 0)
    actor.ChangeStat(kEnergyAttr, 1, actor.GetAttr(kEnergyAttr));
}

// ---- creation

void TWY_Skill::Prepare(TFightHum& actor) {
  const KP_TMotionInfo_RunTime& rec = Record();
  TFightHum* target = Fighter(Target);
  if (actor.LeadAttacker && target) target->AttackerMotionIndex = MotionIndex;
  actor.Facing = MotionFacing(actor, target, rec);
  const uint8_t facing = actor.Facing;
  // The skill's title number names the banner shown while it plays.
  const uint16_t title = SkillWord(SkillId, SkillOff::Word58);
  actor.TitlePicName = title != 0 ? "Ln" + std::to_string(title) : std::string();
  field_.StageMotionB = title != 0 ? 1 : 0;
  // A motion whose first point leaves the actor's place is laid around the target.
  const std::vector<TPoint>& offsets = rec.PathOffsets[facing % kFacings];
  const bool leaves = offsets.size() > 1 && offsets[1] != TPoint{};
  SetUpSet(actor, kActionSet, rec, facing, leaves && target ? WorldPoint(*target) : WorldPoint(actor));

  if (actor.LeadAttacker) {
    if (KP_TBattleGround* ground = field_.Ground()) {
      ground->ResetCamera();
      const int32_t count = std::min<int32_t>(rec.CameraPointCount, kCameraPoints);
      for (int32_t i = 1; i <= count && static_cast<size_t>(i) < rec.CameraPoints.size(); ++i) {
        const TPoint p = rec.CameraPoints[static_cast<size_t>(i)];
        ground->CameraPoints[static_cast<size_t>(i)] = {CloseUpCameraX(p.X, actor.Side, ground->ScrollX), p.Y + 40};
        ground->CameraSpeeds[static_cast<size_t>(i)] = rec.CameraSpeeds[static_cast<size_t>(i)];
        ground->CameraTriggers[static_cast<size_t>(i)] = rec.CameraTriggers[static_cast<size_t>(i)];
        ground->CameraFlags[static_cast<size_t>(i)] = rec.CameraFlags[static_cast<size_t>(i)];
      }
      ground->CameraLast = static_cast<uint8_t>(count);
    }
  }
  // Reset: the phases and columns start now.
  Started = true;
  Darkening = Brightening = false;
  SubPhase = 0;
  Phase = 1;
  ShakeX = ShakeY = 0;
  const double now = Now();
  ColumnStarted.fill(false);
  ColumnStart.fill(now);
  ColumnState.fill(0);
  AfterImageState = 0;
  FallFlashed = false;
  HitTime = ReactionTime = now;
}

// A self-aimed motion keeps the actor's facing, which on a fixed layout is
// one of the two side views; a big fighter's line skill faces along the
// grid's diagonal; anything else faces the target.
uint8_t TWY_Skill::MotionFacing(const TFightHum& actor, const TFightHum* target,
                                const KP_TMotionInfo_RunTime& rec) const {
  if (!target) return actor.Facing;
  if (target == &actor) {
    if (field_.FixedLayout == 0 || actor.Kind == kSiegeObjectKind) return actor.Facing;
    return actor.Facing <= 3 ? 2 : 6;
  }
  if (actor.BodySize >= 2 && SkillByte(SkillId, SkillOff::Byte114) == kLineRange) {
    const int32_t d = world::GridDiagonalDirTo(actor.CellX, actor.CellY, target->CellX, target->CellY);
    return static_cast<uint8_t>((9 - d) % 8);
  }
  const TPoint from = WorldPoint(actor), to = WorldPoint(*target);
  auto facing = static_cast<uint8_t>(world::ScreenFacing8(from.X, from.Y, to.X, to.Y));
  if (rec.PoseRule == 8 && facing % 2 == 0) ++facing;
  return facing;
}

void TWY_Skill::SetUpSet(TFightHum& f, int32_t set, const KP_TMotionInfo_RunTime& rec, uint8_t facing, TPoint base) {
  TPresentationSet& ps = f.Presentation(set);
  KP_TBattleMotion& m = ps.Motion;
  m.Reset();
  m.FighterSlot = f.Slot;
  const TPoint view = View(), screen = ScreenPoint(f);
  m.SetView(view.X, view.Y);
  m.SetScreen(screen.X, screen.Y);
  m.StandX = m.PosX, m.StandY = m.PosY;
  const std::vector<TPoint>& offsets = rec.PathOffsets[facing % kFacings];
  const int32_t points = std::min<int32_t>(static_cast<int32_t>(offsets.size()) - 1, kMotionPathPoints - 1);
  m.Path[0] = {m.PosX, m.PosY};
  for (int32_t i = 1; i <= points; ++i)
    m.Path[static_cast<size_t>(i)] = {base.X + offsets[static_cast<size_t>(i)].X,
                                      base.Y + offsets[static_cast<size_t>(i)].Y};
  m.PointCount = std::max(points, 0);
  m.StepCount = std::min<int32_t>(rec.StepCount, kMotionSteps);
  for (int32_t i = 1; i <= m.StepCount && static_cast<size_t>(i) < rec.StepDurations.size(); ++i) {
    const auto at = static_cast<size_t>(i);
    m.StepDurations[at] = rec.StepDurations[at];
    m.StepSpeeds[at] = rec.StepSpeeds[at];
    const uint8_t pose = rec.StepPoses[at], frame = rec.StepFrames[at];
    if (rec.PoseRule != kTranslatedPoses) {
      m.StepPoses[at] = static_cast<uint8_t>((pose + facing + 2) % 8 + pose / 8 * 8);
      m.StepFrames[at] = frame;
    } else {
      // A monster's record of byte 89 of 255 or 247 would keep the poses as
      // written, but the NPC table's bytes load at most 246.
      const world::TRowFrame turned = world::MotionRowForFacing(pose, frame, facing);
      m.StepPoses[at] = static_cast<uint8_t>(turned.Row);
      m.StepFrames[at] = static_cast<uint8_t>(turned.Frame);
    }
  }
  m.ApproachStyle = rec.ApproachStyle, m.ReturnStyle = rec.ReturnStyle;
  m.ApproachArc = rec.ApproachArc, m.ReturnArc = rec.ReturnArc;
  m.ShadowMode = rec.ShadowMode;

  // Lights: screen-fixed from kind 100, else on the motion's base point.
  const int32_t lights = std::min<int32_t>(rec.LightCount, kLights);
  for (int32_t j = 1; j <= lights; ++j) {
    const auto at = static_cast<size_t>(j);
    KP_TLight& light = ps.Lights[at];
    const std::vector<std::vector<TPoint>>& paths = rec.LightPaths[facing % kFacings];
    const std::vector<TPoint> path = at < paths.size() ? paths[at] : std::vector<TPoint>(1);
    const int32_t length = std::min<int32_t>(rec.LightPathLengths[at], static_cast<int32_t>(path.size()) - 1);
    const bool fixed = rec.LightKinds[at] >= 100;
    const TPoint origin = fixed ? TPoint{400, 300} : set == kReactionSet ? TPoint{base.X, base.Y + 18} : base;
    const TPoint start = length >= 1 ? TPoint{path[1].X + origin.X, path[1].Y + origin.Y} : origin;
    // A reaction or a counter on side 1 is seen mirrored: left and right swap.
    const bool mirrored = (set == kReactionSet || f.CounterPlaying) && f.Side == 1;
    const uint8_t authored = mirrored ? MirroredVariant(rec.LightVariants[at]) : rec.LightVariants[at];
    const uint8_t variant = FacingVariant(rec, rec.LightPictures[at], authored, rec.LightTriggers[at], facing);
    light.PictureName = MakeLightName(rec.LightPictures[at], variant);
    light.ScreenFixed = fixed ? 1 : 0;
    light.Scale = static_cast<int16_t>(at < rec.LightScales.size() ? rec.LightScales[at] : 0);
    light.ArcScale = rec.LightArcScales[at];
    light.ArcSide = rec.LightArcSides[at];
    light.OwnerSlot = f.Slot;
    light.TargetSlot = static_cast<uint8_t>(Target);
    light.Setup(stage_, rec.LightCapFrames[at], rec.LightFirstFrames[at], rec.LightLastFrames[at], start.X, start.Y,
                rec.LightLevels[at], rec.LightSpeeds[at], rec.LightFrameTimes[at], rec.LightAnimModes[at],
                static_cast<uint8_t>(rec.LightKinds[at] % 100), rec.LightTriggers[at]);
    light.SetPath(path, std::max(length, 0), origin);
    light.RepeatCount = rec.LightRepeats[at];
    light.Restart();
  }
  SetUpFigureLights(ps);
  SetUpSounds(f, set, rec);
  ps.Sound.Restart();
}

void TWY_Skill::SetUpFigureLights(TPresentationSet& ps) {
  const uint8_t count = field_.SpecialSlotCount;
  if (count < kFirstComboSlots || count > kLastComboSlots) return;
  // Light j draws the fighter standing in special slot j.
  const bool combo = SkillId == kComboSkillBase + count;
  for (uint8_t j = 1; j <= count; ++j) {
    ps.Lights[j].FigureSlot = combo ? field_.SpecialSlots[j] : 0;
    if (!combo) base::Service<seams::Hud>().ShowMainHud(kSkillPerformerHudShown);
  }
  if (count != kFirstComboSlots) return;
  const TFightHum* actor = Fighter(Actor);
  const auto side = static_cast<uint8_t>((actor ? actor->Facing : 0) / 4 + 1);
  ps.Lights[1].FigureSide = ps.Lights[2].FigureSide = side;
  ps.Lights[3].FigureSide = static_cast<uint8_t>(3 - side);
}

void TWY_Skill::SetUpTargets() {
  TFightHum* actor = Fighter(Actor);
  if (!actor) return;
  // The round result names the targets: every fighter an entry of the actor aims at.
  for (const TFightHum::TEffectRecord& r : actor->Effects)
    if (TFightHum* t = Fighter(field_.Grid.OccupantSlotAt(r.CellX, r.CellY)); t && world::InFightGrid(r.CellX, r.CellY))
      t->TargetFlag = 1;
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    TFightHum* t = Fighter(static_cast<uint32_t>(slot));
    if (!t || !t->TargetFlag || t->Excluded) continue;
    // The target's reaction lights and sounds follow this performance.
    t->PerformerSlot = static_cast<uint8_t>(Actor);
    if (!actor->CounterFirst && !actor->CounterSecond)
      if (const TFightHum::TEffectRecord* r = actor->EffectFor(t->CellX, t->CellY))
        t->TakeFlagsOf(*r, static_cast<uint8_t>(Actor));
    ChooseReaction(*t);
    HitReaction[static_cast<size_t>(slot)] = DecideHitReaction(*t);
  }
}

void TWY_Skill::ChooseReaction(TFightHum& t) {
  const uint8_t area = SkillByte(SkillId, SkillOff::TargetKind);
  const bool friendly = t.Side == ActorSide;
  if (friendly ? !(area == 1 || area == 2 || area == 3 || area == 5) : !(area == 0 || area == 2)) return;
  uint16_t reaction = 0;
  if (friendly) {
    // A friendly target plays the follow motion, whatever the round fixed.
    reaction = FollowMotionId;
  } else if (t.SpecialReaction) {
    reaction = t.Statuses[2].Kind ? SkillWord(t.Statuses[2].Skill, SkillOff::Word102) : t.ReactionMotion;
  } else if (FollowMotionId != 0) {
    // An actor with a counter armed meets the target's counter strike.
    const TFightHum* actor = Fighter(Actor);
    const bool counter = actor && (t.Statuses[2].Kind ? actor->CounterSecond : actor->CounterFirst);
    if (counter) {
      reaction = t.Statuses[2].Kind ? kSecondCounterReaction : kFirstCounterReaction;
      t.HitFlag = 1;
    } else {
      reaction = t.Statuses[2].Kind ? SkillWord(t.Statuses[2].Skill, SkillOff::Word102) : FollowMotionId;
    }
  } else if (t.Statuses[2].Kind) {
    reaction = SkillWord(t.Statuses[2].Skill, SkillOff::Word102);
  }
  if (!friendly && OwnReactionNpc(t) && EffectClass(SkillId) != kOwnReactionExempt) {
    reaction = kCounterMotion;
    t.AltMotionFlag = 1;  // its later lights are the counter motion's
  }
  const uint16_t index = MotionIndexOf(reaction);
  t.ReactionMotion = index != 0 ? reaction : 0;
  const bool lead = IsLead();
  if (lead || !friendly) t.AttackerSlot = lead ? static_cast<uint8_t>(Actor) : t.AttackerSlot;
  if (lead && index != 0) {
    const uint8_t facing = static_cast<uint8_t>((Fighter(Actor)->Facing + 4) % 8);
    if (t.GetAttr(kHpAttr) > 0) t.Facing = facing;
    SetUpSet(t, kReactionSet, MotionAt(index), facing, WorldPoint(t));
  }
}

bool TWY_Skill::DecideHitReaction(const TFightHum& f) const {
  bool react = false;
  const uint8_t status = f.Statuses[2].Kind;
  if (status == 104) react = true;
  if (status == 0) {
    const uint8_t cls = EffectClass(SkillId);
    if (f.ReactionMotion != 0 && EffectClass(f.ReactionMotion) == 10)
      react = true;
    else if (f.ReactionMotion != kSkillPerformerDodgeReaction)
      react = cls == 1 || cls == 2 || cls == 6 || cls == 7 || cls == 13 || cls == 14 || cls == 17;
  }
  if (Actor < f.MissedBy.size() && f.MissedBy[Actor]) react = false;
  const TFightHum* attacker = Fighter(f.AttackerSlot);
  if (attacker && (attacker->CounterFirst || attacker->CounterSecond)) react = false;
  return react;
}

// ---- the frame

void TWY_Skill::Step() {
  if (!Started) return;
  TFightHum* a = field_.Fighter(static_cast<int32_t>(Actor));
  if (a && !SpecialMotion(SkillId) && a->GetAttr(kHpAttr) == 0 && !a->CounterPlaying && SkillId != kSkillLeave) {
    Finished = true;
    return;
  }
  if (!a || !a->Used) return;
  a->Acting = 1;
  ShowCounterDamage(*a);
  if (a->LeadAttacker) {
    CloseUpCamera(*a);
    KeepBystanders();
  }
  ActorMoveStep(*a);
  if (Finished) return;
  if (!SpecialMotion(SkillId) && EffectClass(SkillId) != kLeaveClass) {
    if (a->LeadAttacker)
      LeadStep(*a);
    else
      JointStep();
  }
  StepColumns(a->Presentation(kActionSet).Motion.StepIndex);
  CheckEnd();
}

// A motion without close-up camera points keeps the view on its actor: the
// field camera would otherwise stay where the action started while the actor
// runs to a target off the screen. CloseUpCamera calls it for such motions.
void TWY_Skill::FollowActor(TFightHum& a) {
  const KP_TBattleMotion& m = a.Presentation(kActionSet).Motion;
  field_.CenterCameraOnPoint({m.PosX - kViewOriginX, m.PosY - kViewOriginY}, static_cast<uint32_t>(a.Slot));
}

// The first time a special motion's actor falls (its row passes from below
// 87 to above 86) it takes the kill flash the hit left to the performer; the
// leave only marks it.
void TWY_Skill::FlashOnFall(TFightHum& a, int32_t rowBefore) {
  if (FallFlashed || (!SpecialMotion(SkillId) && SkillId != kSkillLeave)) return;
  if (rowBefore >= kFallenRow || a.ActionRow < kFallenRow) return;
  FallFlashed = true;
  if (SkillId == kSkillLeave) {
    a.KilledFlash = 1;
  } else {
    a.StartKillFlash();
  }
}

void TWY_Skill::ActorMoveStep(TFightHum& a) {
  TPresentationSet& ps = a.Presentation(kActionSet);
  KP_TBattleMotion& m = ps.Motion;
  for (uint8_t state : ColumnState)
    if (state == 3) m.CaptureAfterImage(stage_);
  switch (SubPhase) {
    case 0:
      m.FollowPath(stage_);
      m.UpdateShadow();
      if (m.Mode == kModeApproach) {
        m.ApplyApproach(stage_, true);
      } else {
        // The steps: each ends when its time is up; the actor takes its pose.
        m.StepAdvance();
        const int32_t step = std::clamp<int32_t>(m.StepIndex, 1, std::max<int32_t>(m.StepCount, 1));
        stage_.PlaceFighter(a.Slot, {m.ScreenX, m.ScreenY});
        const int32_t rowBefore = a.ActionRow;
        a.DoAction(m.StepPoses[static_cast<size_t>(step)]);
        FlashOnFall(a, rowBefore);
      }
      if (Arrived(m)) {
        SubPhase = 1;
        m.LastStepX = m.LastStepY = static_cast<uint32_t>(Now());
        a.IdlePose();
        // The last waypoint is the way home.
        if (KP_TBattleGround* ground = field_.Ground()) {
          ground->ReturnHome = 1;
          if (ground->CameraLast >= 1 && ground->CameraLast <= kCameraPoints)
            ground->CameraPoints[ground->CameraLast] = {ground->HomeX, ground->HomeY};
        }
      }
      break;
    case 1:
      if (SkillId == kSkillLeave || SkillId == kDefeatSkill) {
        if (SkillId == kDefeatSkill) a.KilledFlash = 1;
        m.Mode = kModeDone;
        SubPhase = 3;
        break;
      }
      if (CameraAtHome()) m.FollowView = 0;
      m.Mode = kModeReturn;
      m.ReturnMove(stage_, true);
      if (!a.LeadAttacker && Phase != 3) Phase = 3;
      if (m.Finished) {
        a.IdlePose();
        stage_.PlaceFighter(a.Slot, {m.PosX - m.ViewX, m.PosY - m.ViewY});
        // The camera's way home is timed from here, not from its last step
        // before the return.
        if (KP_TBattleGround* ground = field_.Ground(); ground && a.LeadAttacker) ground->RestartStepTimers();
        SubPhase = 2;
        if (!a.LeadAttacker) {
          m.Mode = kModeDone;
          ApplyEquipChange(a, kHandSlot);
          Stop();
          return;
        }
      }
      break;
    case 2:
      if (ReturnCameraHome(a)) {
        m.Mode = kModeDone;
        ApplyEquipChange(a, kHandSlot);
        SubPhase = 3;
      }
      break;
    default:
      break;
  }
  // A counter plays with the lights of its own motion.
  const KP_TMotionInfo_RunTime& lit = a.CounterPlaying ? MotionAt(CounterIndex) : Record();
  const int32_t lights = std::min<int32_t>(lit.LightCount, kLights);
  for (int32_t j = 1; j <= lights; ++j) ps.Lights[static_cast<size_t>(j)].Tick(stage_, m.StepIndex);
  ps.Sound.CheckDue(m.StepIndex);
  HoldStrikeItem(a);
}

// The fighter's own equipment: the player's and the partner's were changed
// when the server told of the change; the fighter shows it from this moment.
void TWY_Skill::ApplyEquipChange(TFightHum& f, size_t position) {
  if (f.Kind != 1 && f.Kind != 4 && f.Kind != 24) return;
  if (position < 1 || position >= f.MainEquipChanges.size()) return;
  TFightHum::TEquipChange& change = f.MainEquipChanges[position];
  if (!change.Changed) return;
  const uint16_t replacement = change.ItemId;
  change = {};
  actors::TEquip emptied;
  emptied.SlotNo = f.MainEquip[position].SlotNo;
  f.MainEquip[position] = emptied;
  if (replacement == 0) return;
  actors::TEquip worn;
  worn.ItemId = replacement;
  worn.Wear = kWornOut;
  try {
    f.PutOnEquip(worn, false);
  } catch (const RangeFault& e) {
    platform::LogWarning("fighter " + std::to_string(f.Slot) + ": " + e.what());
  }
}

void TWY_Skill::HoldStrikeItem(TFightHum& a) {
  if (a.Kind != 1 && a.Kind != 2 && a.Kind != 4 && a.Kind != 24) return;
  actors::TEquip& hand = a.MainEquip[kHandSlot];
  const bool striking = a.ActionRow >= 40 && a.ActionRow <= 43 && a.FrameNo >= 4 && a.FrameNo <= 7;
  if (!striking) {
    if (hand.ItemId == kStrikeItem) hand.ItemId = 0;
    return;
  }
  if (hand.ItemId != 0) return;
  hand.ItemId = kStrikeItem;
  // The item's look code is the fourth part's code for body kind 4 (its
  // dword 108), put in as worn items put theirs: part 4, the item's kind.
  if ((a.Kind == 1 || a.Kind == 2) && ItemRow(kStrikeItem) != 0)
    actors::SeparatePatt(a.LookPattern, Tables()->Item.Rows().I32(ItemRow(kStrikeItem), kStrikeItemLook), 4,
                         ItemByte(kStrikeItem, gamedb::ItemOffset::Kind));
  media::TMLight* light = field_.FighterLight(a, a.EffectLight);
  if (light && light->IsFinished()) light->Start("S10080", 15, 1, 10);
}

void TWY_Skill::Float(TFightHum& owner, const TFightHum& over, const std::string& text, uint8_t kind) {
  const TPoint at{over.MapX, over.MapY + field_.CellHeightOffset(over.CellX, over.CellY) - over.DrawRaise};
  owner.Numbers.Add(text, kFixedDigits, kind, kNumberSpeed, at, {at.X, at.Y - kNumberRise}, field_.NumberView());
}

void TWY_Skill::HitMoment(TFightHum& a) {
  const KP_TBattleMotion& m = a.Presentation(kActionSet).Motion;
  if (!Due(Record().HitTrigger, m.StepIndex, HitTime)) return;
  if (!a.LeadAttacker && !a.CounterFirst) {
    Phase = 2;
    return;
  }
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum* f = Fighter(static_cast<uint32_t>(slot));
    if (f && f->TargetFlag && !f->Excluded && f->MissedBy[Actor]) Float(a, *f, "Miss", kHpDigits);
  }
  // The targets the hit did not land on start their reaction from this moment;
  // every target the hit reaches (not dodged, not fixed to a dodge) notes the
  // skill's status.
  const int32_t followLights = std::min<int32_t>(MotionAt(FollowMotionIndex).LightCount, kLights);
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum* f = Fighter(static_cast<uint32_t>(slot));
    if (!f || !f->TargetFlag || f->Excluded) continue;
    if (!f->HitFlag) {
      TPresentationSet& rs = f->Presentation(kReactionSet);
      rs.Motion.Reset();
      for (int32_t j = 1; j <= followLights; ++j) rs.Lights[static_cast<size_t>(j)].Restart();
      rs.Sound.Restart();
    }
    if (f->SpecialReaction && f->ReactionMotion != kSkillPerformerHitReaction) continue;
    if (f->MissedBy[Actor]) continue;
    RecordStatus(*f);
  }
  // A target standing in the counter stance answers with the actor's counter.
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum* f = Fighter(static_cast<uint32_t>(slot));
    if (!f || !f->TargetFlag || f->Excluded || f->Statuses[2].Kind != kCounterStance) continue;
    if (a.CounterFirst) {
      a.CounterFirst = 0;
      PlayCounter(a, kCounterMotion);
    }
    if (a.CounterSecond) {
      a.CounterSecond = 0;
      PlayCounter(a, kSecondCounterMotion);
    }
  }
  Phase = 2;
}

void TWY_Skill::PlayCounter(TFightHum& a, uint16_t motionId) {
  a.CounterPlaying = 1;
  // The lights started after this frame follow the counter motion.
  if (motionId == kCounterMotion) a.AltMotionFlag = 1;
  CounterIndex = MotionIndexOf(motionId);
  SetUpSet(a, kActionSet, MotionAt(CounterIndex), a.Facing, WorldPoint(a));
  // The counter's damage is the actor's own: taken off now, shown once.
  a.CounterState = 1;
  a.CounterAnchor = {a.MapX, a.MapY};
  a.CounterAnchorX = field_.GroundOrigin().X;
  if (a.CounterDamage != 0) a.ChangeStat(kHpAttr, 1, a.CounterDamage);
  field_.NoteResult(a);
  a.CounterDamageShown = 0;
  a.ShownDamage = a.CounterDamage;
  a.CounterDamage = 0;
  CounterShown = true;
  if (KP_TBattleGround* ground = field_.Ground()) ground->TargetSet = 0;
  SetUpTargets();
}

void TWY_Skill::ShowCounterDamage(TFightHum& a) {
  if (a.CounterState != 1 || a.CounterDamageShown || a.ShownDamage == 0) return;
  a.CounterDamageShown = 1;
  // Drawn where the counter began, moved by the view since then.
  const TPoint at{a.CounterAnchor.X + a.CounterAnchorX - field_.GroundOrigin().X, a.CounterAnchor.Y};
  a.Numbers.Add(std::to_string(a.ShownDamage), kFixedDigits, kHpDigits, kNumberSpeed, at, {at.X, at.Y - kNumberRise},
                field_.NumberView());
}

void TWY_Skill::RecordStatus(TFightHum& f) {
  if (SkillByte(SkillId, SkillOff::Byte106) == 0) return;
  const uint8_t kind = SkillByte(SkillId, SkillOff::Byte52);
  bool carried = false;
  if (kind >= 1 && kind <= 50) carried = f.Statuses[kStatusActs].Kind == kind;
  if (kind >= 171 && kind <= 240)
    carried = f.Statuses[kStatusPaired].Kind == kind || f.Statuses[kStatusThird].Kind == kind;
  if (carried) {
    f.ShowStatus = kind;
    f.ShowStatusSkill = SkillId;
  }
  if (kind == kPairedStatus) f.Combination = f.SubSlots[kPairedEntry].Kind == kPairedTimed ? 0 : 2;
  if (kind == kPairedTimed) f.Combination = f.Statuses[kStatusPaired].Kind == kPairedStatus ? 0 : 1;
  const uint8_t cls = EffectClass(SkillId);
  if (cls != 5 && cls != 16) return;
  // A removal of the same family shows nothing.
  if (SkillByte(f.ShowStatusSkill, kStatusFamily) == SkillByte(SkillId, kStatusFamily)) {
    f.ShowStatus = 0;
    f.ShowStatusSkill = 0;
  }
  if ((kind == f.Statuses[kStatusPaired].Kind || kind == kRemovesAll) && f.Combination == 2) f.Combination = 0;
}

void TWY_Skill::ShowStatusAtHit(TFightHum& t) {
  if (t.ShowStatus == 0) return;
  for (const int32_t slot : {kStatusActs, kStatusPaired, kStatusThird}) {
    TFightHum::TStatusSlot& status = t.Statuses[static_cast<size_t>(slot)];
    if (status.Kind != t.ShowStatus) continue;
    status.Skill = t.ShowStatusSkill;
    status.Done = 0;
    break;
  }
  t.ShowStatus = 0;
  t.ShowStatusSkill = 0;
}

void TWY_Skill::LeadStep(TFightHum& a) {
  const int32_t step = a.Presentation(kActionSet).Motion.StepIndex;
  if (Phase == 1) {
    HitMoment(a);
    return;
  }
  if (Phase == 2) {
    // The hand's change waits for the actor's motion to end.
    for (int32_t slot = 1; slot < kFighterSlots; ++slot)
      if (TFightHum* f = Fighter(static_cast<uint32_t>(slot)))
        for (size_t position : {1, 2, 4, 5, 6}) ApplyEquipChange(*f, position);
    bool arrived = true;
    for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
      TFightHum* t = Fighter(static_cast<uint32_t>(slot));
      if (!IsTarget(t)) continue;
      // A fallen target of a class 8 or 13 skill stays down; its reaction
      // does not hold the phase.
      const uint8_t cls = EffectClass(SkillId);
      if ((cls == 8 || cls == 13) && t->GetAttr(kHpAttr) == 0) {
        t->NoFall = 1;
        t->FallenPose();
        continue;
      }
      TargetReactStep(*t);
      if (t->ReactionMotion && !Arrived(t->Presentation(kReactionSet).Motion)) arrived = false;
    }
    if (arrived) Phase = 3;
  } else if (Phase >= 3) {
    bool ended = true;
    for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
      TFightHum* t = Fighter(static_cast<uint32_t>(slot));
      if (!IsTarget(t)) continue;
      ApplyHits(*t, step);
      if (SkillId == kRemovingSkill) {
        field_.RemoveFighter(slot);
        continue;
      }
      TargetFinish(*t);
      if (IsTarget(t)) ended = false;
    }
    Phase = ended ? 4 : 3;
  }
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    TFightHum* t = Fighter(static_cast<uint32_t>(slot));
    if (!IsTarget(t)) continue;
    if (t->ReactionMotion != 0) {
      TPresentationSet& rs = t->Presentation(kReactionSet);
      rs.Sound.CheckDue(rs.Motion.StepIndex);
    }
    ApplyHits(*t, step);
  }
}

void TWY_Skill::JointStep() {
  TFightHum* a = Fighter(Actor);
  if (Phase == 1 && a) {
    HitMoment(*a);
    return;
  }
  if (Phase != 2) return;
  // The targets hold their hit pose until the lead has landed its hit.
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum* lead = Fighter(static_cast<uint32_t>(slot));
    if (!lead || !lead->LeadAttacker) continue;
    const TAttack& attack = *field_.Attacks[static_cast<size_t>(slot)];
    if (!attack.SkillPerformer || attack.SkillPerformer->Phase <= 1)
      for (int32_t t = 0; t < kFighterSlots; ++t)
        if (TFightHum* f = Fighter(static_cast<uint32_t>(t)); IsTarget(f) && static_cast<uint32_t>(t) != Actor)
          f->DoAction(kHitPose);
    break;
  }
}

void TWY_Skill::TargetReactStep(TFightHum& t) {
  if (t.ReactionMotion == 0) {
    if (t.Slot != Actor) t.DoAction(kHitPose);
    return;
  }
  // A marked monster does not move: it only turns to its side's row.
  if (OwnReactionNpc(t)) {
    t.DoAction(t.Side == 2 ? kOwnReactionRowSide2 : kOwnReactionRow);
    return;
  }
  KP_TBattleMotion& m = t.Presentation(kReactionSet).Motion;
  m.FollowPath(stage_);
  if (t.Slot != Actor) m.UpdateShadow();
  if (m.Mode == kModeApproach) {
    m.ApplyApproach(stage_, true);
  } else {
    m.StepAdvance();
    stage_.PlaceFighter(t.Slot, {m.ScreenX, m.ScreenY});
    const int32_t step = std::clamp<int32_t>(m.StepIndex, 1, std::max<int32_t>(m.StepCount, 1));
    t.DoAction(m.StepPoses[static_cast<size_t>(step)]);
  }
}

void TWY_Skill::TargetFinish(TFightHum& t) {
  if (t.ReactionMotion == 0) {
    if (t.Slot != Actor) t.DoAction(kHitPose);
    t.TargetFlag = t.HitFlag = 0;
    t.FlushItemLights();
    return;
  }
  KP_TBattleMotion& m = t.Presentation(kReactionSet).Motion;
  m.Mode = kModeReturn;
  m.ReturnMove(stage_, true);
  if (!m.Finished) return;
  m.Mode = kModeDone;
  t.TargetFlag = t.HitFlag = 0;
  t.FlushItemLights();
  if (t.Slot != Actor) {
    t.IdlePose();
    stage_.PlaceFighter(t.Slot, {m.ScreenX, m.ScreenY});
  }
}

void TWY_Skill::ApplyHits(TFightHum& t, int32_t step) {
  TFightHum* a = Fighter(Actor);
  if (!a) return;
  const TFightHum::TEffectRecord* r = a->EffectFor(t.CellX, t.CellY);
  if (!r) return;
  const KP_TMotionInfo_RunTime& rec = Record();
  const uint8_t hits = std::max<uint8_t>(rec.HitCount, 1);
  const int32_t first = rec.HitCount >= 1 && rec.HitTriggers.size() > 1 ? rec.HitTriggers[1] : rec.HitTrigger;
  for (uint8_t i = static_cast<uint8_t>(r->HitCount + 1); i <= hits; ++i) {
    const int32_t trigger = rec.HitMode == 2 && i < rec.HitTriggers.size() ? rec.HitTriggers[i] : first;
    if (!Due(trigger, step, ReactionTime)) return;
    LandHit(t, hits);
    if (rec.HitMode == 0) return;
  }
}

void TWY_Skill::LandHit(TFightHum& t, uint8_t hits) {
  TFightHum* a = Fighter(Actor);
  const TFightHum::TEffectRecord* r = a ? a->EffectFor(t.CellX, t.CellY) : nullptr;
  if (!r) return;
  const int32_t hit = r->HitCount + 1;
  const bool shows = r->Result == 1 && r->Reaction != 4;
  a->ApplyEffectsAt(t.CellX, t.CellY, hits);
  if (hit == 1) ShowStatusAtHit(t);
  if (!shows) return;
  // This hit's numbers start on the fighter that shows them: one rising
  // number for a single-number motion, an arc per hit for the others.
  TFightHum* shown = Fighter(t.NumbersShownBy);
  if (!shown) shown = &t;
  const uint8_t display = MotionAt(static_cast<uint16_t>(shown->MotionIndex)).HitMode;
  const TPoint at{shown->MapX, shown->MapY};
  if (display == 0 && hit == 1) shown->StartHitNumber(1, at, field_.GroundOrigin().X, kRisingNumber, false);
  if (display == 1 || display == 2) shown->StartHitNumber(hit, at, field_.GroundOrigin().X, kArcNumber, true);
}

void TWY_Skill::KeepBystanders() {
  const KP_TBattleGround* ground = field_.Ground();
  if (!ground) return;
  const TPoint shift{ground->HomeX - ground->ScrollX, ground->HomeY - ground->ScrollY};
  if (shift == TPoint{}) return;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum* f = Fighter(static_cast<uint32_t>(slot));
    if (!f || f->Acting || f->TargetFlag || (f->Side != 1 && f->Side != 2 && f->Side != 4)) continue;
    const TPoint cell = field_.CellScreenPoint(f->CellX, f->CellY);
    f->MapX = cell.X + shift.X;
    f->MapY = cell.Y + shift.Y;
  }
}

void TWY_Skill::StepColumns(int32_t step) {
  const KP_TMotionInfo_RunTime& rec = Record();
  const int32_t count = std::min<int32_t>(rec.TimedEventCount, kEffectColumns - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const auto at = static_cast<size_t>(i);
    const int32_t start = rec.TimedEventTriggers[at], end = rec.TimedEventEnds[at];
    const double since = static_cast<uint32_t>(Now() - ColumnStart[at]);
    bool active = false;
    if (IsStepTrigger(start) && IsStepTrigger(end)) {
      active = start <= step && step <= end;
    } else if (IsStepTrigger(start)) {
      // Timed from the frame its start step was reached.
      if (step >= start && !ColumnStarted[at]) {
        ColumnStarted[at] = true;
        ColumnStart[at] = Now();
      }
      active = ColumnStarted[at] && static_cast<uint32_t>(Now() - ColumnStart[at]) <= static_cast<uint32_t>(end);
    } else if (IsStepTrigger(end)) {
      active = since >= start && step <= end;
    } else {
      active = since >= start && since <= end;
    }
    switch (rec.TimedEventKinds[at]) {
      case 1:
        if (active) {
          ColumnState[at] = 1;
          ShakeX = 21 - platform::Random(40);
          ShakeY = 21 - platform::Random(40);
          field_.ShakingOn = 1;
          field_.ShakeOffset = {ShakeX, ShakeY};
        } else {
          field_.ShakingOn = 0;
          field_.ShakeOffset = {};
          ColumnState[at] = 0;
        }
        break;
      case 2:
        if (active) {
          // Every frame of the window: the level is held at its floor until
          // the window ends, instead of flashing again.
          Darkening = true;
          ColumnState[at] = 2;
          field_.FlashOn = 1;
        } else if (ColumnState[at] == 2 && !Darkening) {
          Brightening = true;
        }
        StepFlash(at);
        break;
      case 3:
        if (active) {
          ColumnState[at] = 3;
          if (AfterImageState != 2) {
            if (TFightHum* a = Fighter(Actor)) a->Presentation(kActionSet).Motion.AfterImages.fill({});
            AfterImageState = 2;
          }
        } else if (ColumnState[at] == 3) {
          ColumnState[at] = 0;
          AfterImageState = 0;
        }
        break;
      default:
        break;
    }
  }
}

void TWY_Skill::StepFlash(size_t column) {
  uint8_t& level = field_.FlashLevel;
  if (Darkening) {
    const int32_t next = level - 7 - platform::Random(5);
    if (next <= kFlashFloor - 1) {
      level = kFlashFloor;
      Darkening = false;
      Brightening = true;
    } else {
      level = static_cast<uint8_t>(next);
    }
  } else if (Brightening) {
    const int32_t next = level + 5;
    level = next >= 251 ? kFlashOff : static_cast<uint8_t>(next);
    if (level == kFlashOff) {
      ColumnState[column] = 0;
      Darkening = Brightening = false;
      field_.FlashOn = 0;
    }
  }
}

void TWY_Skill::CheckEnd() {
  TFightHum* a = Fighter(Actor);
  if (!a || !MotionDone(a->Presentation(kActionSet).Motion)) return;
  if (SkillId == kSkillLeave || SkillId == kDefeatSkill || Record().FollowMotionId == 0 || !a->LeadAttacker) {
    if (SkillId == kDefeatSkill) a->KilledFlash = 1;
    Stop();
    return;
  }
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    TFightHum* t = Fighter(static_cast<uint32_t>(slot));
    if (t && t->ReactionMotion && t->TargetFlag && !MotionDone(t->Presentation(kReactionSet).Motion)) return;
  }
  Stop();
}

void TWY_Skill::DrawLights() {
  TFightHum* a = Fighter(Actor);
  if (!a || !Started) return;
  TPresentationSet& ps = a->Presentation(kActionSet);
  const KP_TMotionInfo_RunTime& rec = Record();
  const int32_t lights = std::min<int32_t>(rec.LightCount, kLights);
  const int32_t step = ps.Motion.StepIndex;
  for (int32_t j = 1; j <= lights; ++j) {
    KP_TLight& light = ps.Lights[static_cast<size_t>(j)];
    // The field draws the lights of the other frames at the fighter's
    // height, and the cut-in draws its own.
    const int32_t trigger = rec.LightTriggers[static_cast<size_t>(j)];
    if (IsCutInLight(light.PictureName) || (IsStepTrigger(trigger) && trigger != step)) continue;
    light.Draw(stage_, 0);
  }
}

void TWY_Skill::Stop() {
  Started = false;
  SubPhase = 0;
  Phase = 0;
  if (TFightHum* a = Fighter(Actor)) {
    a->Acting = 0;
    a->Presentation(kActionSet).Motion.Started = 0;
    // A cut-in still on when the performance stops gives the panels back.
    if (a->ChargeOn) a->EndChargeEffect();
  }
  Finished = true;
  // The map frame a performance hides is the battle's (the figure lights hide
  // every window); the fight's frame pass shows it again when hidden, and
  // the world's refuses to show in a fight, so nothing is shown from here.
  field_.StageMotion = 0;
  field_.StageMotionB = 0;
  // A flash cut short by the end of the performance does not leave the screen dark.
  if (Darkening || Brightening) {
    field_.FlashLevel = kFlashOff;
    field_.FlashOn = 0;
    Darkening = Brightening = false;
  }
}

void TWY_Skill::LeaveField() { field_.LeaveFight(static_cast<int32_t>(Actor)); }

}  // namespace fight
