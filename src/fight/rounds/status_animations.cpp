// The looping animations of a fighter's lasting statuses (status sets A..D),
// the reaction lights of the hits before and after the current one, the
// pending reaction sounds and the fading after-images of an acting fighter.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "actors/dress/equip_layers.h"
#include "base/service.h"
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/effect_geometry.h"
#include "fight/presentation/presentation_set.h"
#include "fight/presentation/skill_motion.h"
#include "fight/rounds/field_stage.h"
#include "fight/rounds/skill_performer.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/sound_system.h"
#include "seams/hud_settings.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// A status slot's skill names a motion record, and that record fills the slot's presentation set
// once; from then on each update moves the set one step and loops it. The slot's Done flag
// separates the set-up from the stepping, and the draw pass shows the lights that the update has
// ticked. Acting or HitDone suspends both for that fighter. Reaction lights and sounds depend
// instead on the running performer that hit the fighter, and after-images on the fighter's own
// performer. Step, light and hit numbers count from 1.
constexpr int32_t kStatusSlots = 5;
constexpr int32_t kStatusLights = 10;
constexpr uint8_t kFadingCopy = 2;
constexpr uint8_t kHeldFrameFrom = 4;

// Without a motion table the answer is a static default record, so the returned reference stays
// valid after the call.
const KP_TMotionInfo_RunTime& MotionOf(uint16_t index) {
  static const KP_TMotionInfo_RunTime kNone;
  const KP_TMotionSkill* table = MotionSkill();
  return table ? table->Motion(index) : kNone;
}

uint16_t IndexOfMotion(uint16_t id) {
  const KP_TMotionSkill* table = MotionSkill();
  return table && id != 0 ? table->IndexOfMotion(id) : 0;
}

// The lists of a motion record can be shorter than its counts say. An index past the end gives a
// zero value here instead of reading outside the list.
template <class V>
auto At(const V& v, size_t i) -> typename V::value_type {
  return i < v.size() ? v[i] : typename V::value_type{};
}

bool SoundEffectsOn() {
  return media::SoundSystem && media::SoundSystem->EffectsOff != 1 && base::Service<seams::HudSettings>().SoundOn();
}

}  // namespace

// From 16 up, codes mirror in even and odd pairs: 16 gives 17 and 17 gives 16. Below that only 2
// with 6 and 10 with 14 are pairs. An empty result means the code has no mirror image, and
// SetupStatusMotion then leaves that step's pose as Reset left it.
std::optional<uint8_t> MirroredFrameCode(uint8_t code) {
  if (code >= 16) return static_cast<uint8_t>(code % 2 == 0 ? code + 1 : code - 1);
  switch (code) {
    case 2:
      return 6;
    case 6:
      return 2;
    case 10:
      return 14;
    case 14:
      return 10;
    default:
      return std::nullopt;
  }
}

uint8_t MirroredVariant(uint8_t variant) { return variant == 1 ? 2 : variant == 2 ? 1 : variant; }

int32_t StatusSetOf(int32_t statusSlot) {
  static constexpr int32_t kSets[] = {0, 3, 4, 5, 5, 6};
  return statusSlot >= 1 && statusSlot <= kStatusSlots ? kSets[statusSlot] : 0;
}

uint16_t StatusMotionId(uint16_t skill) { return SkillWord(skill, SkillOff::Word118); }

bool HasStatusAnimation(uint16_t skill) { return skill != 0 && StatusMotionId(skill) != 0; }

// Copies the record's steps into the set, with poses mirrored for side 1. Reset has to come first,
// because the slot, view, standing point and steps written below would otherwise be mixed with or
// lost to it.
void TFightHum::SetupStatusMotion(int32_t set, const KP_TMotionInfo_RunTime& m) {
  KP_TBattleMotion& motion = Presentation(set).Motion;
  TStatusMotion& state = StatusMotions[static_cast<size_t>(set)];
  motion.Reset();
  motion.FighterSlot = Slot;
  const TFightField* field = Field();
  if (field) motion.SetView(field->GroundOrigin().X, field->GroundOrigin().Y);
  const TPoint cell = CellScreenPoint();
  motion.StandX = cell.X, motion.StandY = cell.Y;
  // The record's count is cut to the size the motion can hold; this same count later decides where
  // the loop turns round.
  motion.StepCount = std::min<int32_t>(m.StepCount, kMotionSteps);
  for (int32_t k = 1; k <= motion.StepCount; ++k) {
    const auto i = static_cast<size_t>(k);
    const uint8_t code = At(m.StepPoses, i);
    if (Side != 1) {
      motion.StepPoses[i] = code;
    } else if (const std::optional<uint8_t> mirrored = MirroredFrameCode(code)) {
      motion.StepPoses[i] = *mirrored;
    }
    motion.StepFrames[i] = At(m.StepFrames, i);
    motion.StepSpeeds[i] = At(m.StepSpeeds, i);
    motion.StepDurations[i] = At(m.StepDurations, i);
    motion.Path[i] = At(m.PathOffsets[0], i);
  }
  motion.PointCount = motion.StepCount;
  state.MoveMode = m.ApproachStyle;
  // A status animation plays for as long as its status lasts.
  state.Loop = 1;
}

// Places each light's path around the fighter's cell in ground coordinates. The path is edited in
// a local copy, because the record is shared by every fighter showing this motion.
void TFightHum::SetupStatusLights(int32_t set, const KP_TMotionInfo_RunTime& m) {
  TFightField* field = Field();
  if (!field) return;
  TFieldStage stage(*field);
  TPresentationSet& ps = Presentation(set);
  const TPoint origin = field->GroundOrigin();
  const TPoint at = CellScreenPoint();
  const int32_t lights = std::min<int32_t>(m.LightCount, kStatusLights);
  for (int32_t i = 1; i <= lights; ++i) {
    const auto li = static_cast<size_t>(i);
    KP_TLight& light = ps.Lights[li];
    const std::vector<std::vector<TPoint>>& paths = m.LightPaths[0];
    std::vector<TPoint> points = li < paths.size() ? paths[li] : std::vector<TPoint>(1);
    // Point 0 is not part of the path, hence the size less one. A light without a path gets a
    // single point and so a count of 0, and then starts on the fighter's cell.
    const int32_t count = std::min<int32_t>(At(m.LightPathLengths, li), static_cast<int32_t>(points.size()) - 1);
    // The light's points mirror about the fighter horizontally.
    for (int32_t k = 1; k <= count; ++k) {
      TPoint& p = points[static_cast<size_t>(k)];
      // With the cell at X 300, the origin at 100 and an offset of 20, the point lands at 380: the
      // offset is subtracted across but added downwards.
      p = {at.X - p.X + origin.X, p.Y + at.Y + origin.Y};
    }
    uint8_t variant = At(m.LightVariants, li);
    if (Side == 1) variant = MirroredVariant(variant);
    light.PictureName = MakeLightName(At(m.LightPictures, li), variant);
    light.OwnerSlot = Slot;
    const TPoint start = count >= 1 ? points[1] : TPoint{at.X + origin.X, at.Y + origin.Y};
    light.Setup(stage, At(m.LightCapFrames, li), At(m.LightFirstFrames, li), At(m.LightLastFrames, li), start.X,
                start.Y, At(m.LightLevels, li), At(m.LightSpeeds, li), At(m.LightFrameTimes, li),
                At(m.LightAnimModes, li), static_cast<uint8_t>(At(m.LightKinds, li) % 100), At(m.LightTriggers, li));
    // An empty point list makes count -1, so it is raised to 0 before it is passed on.
    light.SetPath(points, std::max(count, 0), {});
    light.RepeatCount = At(m.LightRepeats, li);
  }
}

void TFightHum::StartStatusMotion(int32_t set) {
  KP_TBattleMotion& motion = Presentation(set).Motion;
  motion.StepIndex = 1;
  motion.Finished = 0;
  motion.Started = 1;
}

// Moves the motion one step, puts that step on the fighter and restarts a looping motion at the
// end. The restart comes last, so the caller already sees StepIndex 1 when it ticks the lights.
void TFightHum::StepStatusMotion(int32_t set) {
  KP_TBattleMotion& motion = Presentation(set).Motion;
  const TStatusMotion& state = StatusMotions[static_cast<size_t>(set)];
  // One frame on; past the last frame the motion has ended.
  ++motion.StepIndex;
  if (motion.StepIndex > motion.StepCount) {
    motion.Finished = 1;
    motion.StepIndex = motion.StepCount + 1;
  }
  // On the turning frame the index is one past the end, so the last step is held. With StepCount
  // 4, going from 4 to 5 applies step 4 again, and the restart then sets the index to 1.
  const bool passed = motion.Finished && state.Loop && motion.StepIndex > motion.StepCount;
  const int32_t k = std::clamp<int32_t>(passed ? motion.StepIndex - 1 : motion.StepIndex, 0, kMotionSteps);
  const auto i = static_cast<size_t>(k);
  const TPoint offset = motion.Path[i];
  // The current point takes only the horizontal offset; the vertical one is kept apart in the
  // lifted point, which move mode 1 alone uses.
  const TPoint current{motion.StandX + offset.X, motion.StandY};
  const TPoint lifted{motion.StandX + offset.X, motion.StandY + offset.Y};
  switch (state.MoveMode) {
    case 0:
      MapX = current.X, MapY = current.Y;
      SetAction(motion.StepPoses[i]);
      break;
    case 1: {
      ArcFlag = 0;
      // The lift is the size of the step's vertical offset: an offset of -30 gives ArcHeight 30. A
      // step without one clears the arc, so no height remains from the step before.
      const int32_t lift = std::abs(current.Y - lifted.Y);
      if (lift > 0) {
        ArcFlag = 1;
        ArcHeight = lift;
        MapX = lifted.X, MapY = lifted.Y;
      } else {
        MapX = current.X, MapY = current.Y;
        ArcHeight = 0;
      }
      ActionRow = motion.StepPoses[i];
      FrameNo = motion.StepFrames[i];
      Speed = motion.StepSpeeds[i];
      break;
    }
    default:
      break;
  }
  if (motion.Finished && state.Loop) StartStatusMotion(set);
}

// Setting a slot's Done back to 0 makes the next update build its set again from the start. While
// the fighter acts or reacts nothing advances, and the loop later goes on from the step it had
// reached.
void TFightHum::UpdateStatusAnimations() {
  if (Acting || HitDone) return;
  TFightField* field = Field();
  for (int32_t s = 1; s <= kStatusSlots; ++s) {
    TStatusSlot& status = Statuses[static_cast<size_t>(s)];
    if (status.Kind == 0 || !HasStatusAnimation(status.Skill)) continue;
    const KP_TMotionInfo_RunTime& m = MotionOf(IndexOfMotion(StatusMotionId(status.Skill)));
    const int32_t set = StatusSetOf(s);
    TPresentationSet& ps = Presentation(set);
    if (status.Done == 0) {
      SetupStatusMotion(set, m);
      SetupStatusLights(set, m);
      status.Done = 1;
      StartStatusMotion(set);
      // All ten lights restart, not just those the record fills. The frame of the set-up ends
      // here; stepping and ticking begin with the next update.
      for (int32_t j = 1; j <= kStatusLights; ++j) ps.Lights[static_cast<size_t>(j)].Restart();
      continue;
    }
    StepStatusMotion(set);
    if (!field) continue;
    TFieldStage stage(*field);
    const int32_t lights = std::min<int32_t>(m.LightCount, kStatusLights);
    // The lights receive the step index as it stands after the motion moved, so after a loop they
    // see 1 again and step triggers can match once more.
    const int32_t frame = std::min<int32_t>(ps.Motion.StepIndex, 255);
    for (int32_t j = 1; j <= lights; ++j) ps.Lights[static_cast<size_t>(j)].Tick(stage, frame);
  }
}

// The guards match those of UpdateStatusAnimations, plus Used, so lights are not drawn while their
// updates are suspended.
void TFightHum::DrawStatusLights() {
  TFightField* field = Field();
  if (!field || !Used || Acting || HitDone) return;
  TFieldStage stage(*field);
  const int32_t height = CellHeightOffset();
  for (int32_t s = 1; s <= kStatusSlots; ++s) {
    const TStatusSlot& status = Statuses[static_cast<size_t>(s)];
    if (status.Kind == 0 || !HasStatusAnimation(status.Skill)) continue;
    const KP_TMotionInfo_RunTime& m = MotionOf(IndexOfMotion(StatusMotionId(status.Skill)));
    TPresentationSet& ps = Presentation(StatusSetOf(s));
    const int32_t lights = std::min<int32_t>(m.LightCount, kStatusLights);
    for (int32_t j = 1; j <= lights; ++j) ps.Lights[static_cast<size_t>(j)].Draw(stage, height);
  }
}

void TFightField::DrawStatusLights() {
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) Fighters[slot]->DrawStatusLights();
}

// The performer acting on a hit fighter while it runs; nullptr otherwise.
const TWY_Skill* TFightField::RunningPerformerOf(const TFightHum& f) const {
  // The bound is tested before the slot is used as an index into Attacks.
  if (f.PerformerSlot >= kFighterSlots) return nullptr;
  const TAttack& attack = *Attacks[f.PerformerSlot];
  const TWY_Skill* skill = attack.SkillPerformer.get();
  return skill && skill->Started && !skill->Finished ? skill : nullptr;
}

// Splits the reaction lights around the hit now landing, which belongs to neither pass. With
// HitCount 3 and LightCount 5, the pass before takes hits 1 to 2 and the pass after takes 4 to 6.
void TFightField::DrawReactionLights(bool before) {
  TFieldStage stage(*this);
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[slot];
    if (!f.Used || !f.HitFlag || !f.HitDone) continue;
    const TWY_Skill* performer = RunningPerformerOf(f);
    if (!performer) continue;
    TFightHum* actor = Fighter(static_cast<int32_t>(performer->Actor));
    const TFightHum::TEffectRecord* record = actor ? actor->EffectFor(f.CellX, f.CellY) : nullptr;
    if (!record || record->HitCount == 0) continue;
    // A motion that names no reaction motion ends the pass.
    if (performer->FollowMotionIndex == 0) return;
    const KP_TMotionInfo_RunTime& r = MotionOf(performer->FollowMotionIndex);
    const int32_t current = record->HitCount;
    const int32_t from = before ? 1 : current + 1;
    const int32_t to = before ? current - 1 : r.LightCount + 1;
    TPresentationSet& ps = f.Presentation(kReactionSet);
    const int32_t height = f.CellHeightOffset();
    for (int32_t n = 1; n <= std::min<int32_t>(r.LightCount, kSetLights - 1); ++n) {
      // The light named for a hit is the one its step trigger names.
      const int32_t hit = At(r.LightTriggers, static_cast<size_t>(n));
      if (hit < from || hit > to) continue;
      KP_TLight& light = ps.Lights[static_cast<size_t>(n)];
      // The light is ticked with its own trigger number rather than the current hit, so lights of
      // other hits can run too.
      light.Tick(stage, hit);
      if (light.State != kLightRunning) continue;
      // Lights of kinds 5 and 6 are shown through their running children; the parent itself is not
      // drawn.
      if (light.Kind == 5 || light.Kind == 6) {
        for (int32_t c = 1; c <= light.ChildCount && static_cast<size_t>(c) < light.Children.size(); ++c)
          if (light.Children[static_cast<size_t>(c)] && light.Children[static_cast<size_t>(c)]->State == kLightRunning)
            light.Children[static_cast<size_t>(c)]->Draw(stage, height);
      } else {
        light.Draw(stage, height);
      }
    }
  }
}

void TFightField::DrawReactionLightsBefore() { DrawReactionLights(true); }
void TFightField::DrawReactionLightsAfter() { DrawReactionLights(false); }

void TFightField::PlayReactionSounds() {
  if (!SoundEffectsOn()) return;
  const TWY_Skill* spare = Attacks[0]->SkillPerformer.get();
  // Slot 0 needs only a running performer here, without the hit flags that the loop below asks
  // for.
  if (spare && spare->Started && !spare->Finished) Fighters[0]->Presentation(kReactionSet).Sound.PlayDue();
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[slot];
    if (!f.Used || !f.HitFlag || !f.HitDone) continue;
    const TWY_Skill* performer = RunningPerformerOf(f);
    // The performer's sound flag keeps the target's reaction quiet.
    if (!performer || performer->QuietReactions) continue;
    f.Presentation(kReactionSet).Sound.PlayDue();
  }
}

// Draws the active images and also fades them, so the number of calls sets the speed of the fade.
void TFightHum::DrawAfterImages() {
  TFightField* field = Field();
  if (!field || !Acting) return;
  const TWY_Skill* own = field->Attacks[Slot]->SkillPerformer.get();
  if (!own || !own->Started || own->Finished) return;
  // One figure, made on first use and kept by the field, serves all after-images; it is therefore
  // assigned from the fighter again for each image.
  if (!field->AfterImageCopy) field->AfterImageCopy = std::make_unique<actors::THuman>(-2);
  KP_TBattleMotion& motion = Presentation(kActionSet).Motion;
  actors::THuman& copy = *field->AfterImageCopy;
  const int32_t height = CellHeightOffset();
  for (int32_t i = 1; i <= kAfterImages; ++i) {
    TAfterImage& image = motion.AfterImages[static_cast<size_t>(i)];
    if (!image.Active) continue;
    copy.Assign(*this);
    copy.RobotCopy = RobotForm;
    copy.ScreenX = image.X - motion.ViewX;
    copy.ScreenY = image.Y - motion.ViewY + height;
    copy.SetAction(image.Pose);
    copy.ActionRow = image.Pose;
    copy.FrameNo = image.Frame;
    if (image.Frame >= kHeldFrameFrom) {
      copy.PoseOn = 1;
      copy.PosePhase = static_cast<uint8_t>(image.Frame + 1);
    }
    copy.Draw(0, kFadingCopy, DrawExtra, image.Alpha);
    // The comparison keeps the unsigned value from wrapping below zero. Alpha 100 with FadeStep 30
    // is drawn at 100, 70, 40 and 10, then becomes 0 and the image is switched off.
    image.Alpha = image.FadeStep < image.Alpha ? static_cast<uint8_t>(image.Alpha - image.FadeStep) : 0;
    if (image.Alpha == 0) image.Active = 0;
  }
}

}  // namespace fight
