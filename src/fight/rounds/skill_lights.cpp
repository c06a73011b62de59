// The skill lights of the frames around a performer's current one, drawn
// at the fighter's cell height, and the special-skill cut-in: while a light
// named "S60000" or "S60001" runs, the main screen panels hide and the acting
// player's figure rushes across the screen over a scrolling banner.
#include "fight/field/skill_lights.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/presentation/presentation_set.h"
#include "fight/presentation/skill_motion.h"
#include "fight/rounds/field_stage.h"
#include "fight/rounds/skill_performer.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "seams/hud.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;
namespace NpcOff = gamedb::NpcOffset;

constexpr int32_t kSkillLights = 10;
constexpr uint16_t kAltMotion = 60011;
// A fighter of this figure class keeps a skill's main motion.
constexpr uint8_t kSkillLightsMainMotionFigure = 11;
constexpr uint8_t kHudShown = 1, kHudHidden = 2;
constexpr uint8_t kShortMemory = 2;
constexpr int32_t kBannerY = 100, kBannerStep = 40, kBannerRepeat = 40;
constexpr int32_t kRushStep = 90, kRushFrames = 3, kRushY = 196;
constexpr int32_t kSkillLightsRiseStep = 40, kRiseFrames = 10, kRiseY = 600;
constexpr uint8_t kRushDrawMode = 4;
constexpr uint32_t kRiseMs = 1000;
constexpr int32_t kBody3CutIn = 4710, kBody4CutIn = 5710, kNpcCutIn = 700;
constexpr int32_t kFigureDown = 234, kFigureDownOf5 = 270, kFigureDownOf3 = 128;
constexpr int32_t kFigureBackLeft = 148, kFigureBackUp = 185;
constexpr std::array<uint32_t, 5> kNpcFigureIds{12002, 12004, 12007, 12015, 12017};

const KP_TMotionInfo_RunTime& MotionOf(uint16_t index) {
  static const KP_TMotionInfo_RunTime kNone;
  const KP_TMotionSkill* table = MotionSkill();
  return table ? table->Motion(index) : kNone;
}

uint16_t IndexOfMotion(uint16_t id) {
  const KP_TMotionSkill* table = MotionSkill();
  return table && id != 0 ? table->IndexOfMotion(id) : 0;
}

bool IsCompound(const KP_TLight& light) { return light.Kind == 5 || light.Kind == 6; }

// A compound light is drawn through its running children, numbered from 1, and not itself. A child
// count larger than the vector stops at the vector's end.
void DrawAtHeight(TBattleStage& stage, KP_TLight& light, int32_t height) {
  if (!IsCompound(light)) {
    light.Draw(stage, height);
    return;
  }
  for (int32_t c = 1; c <= light.ChildCount && static_cast<size_t>(c) < light.Children.size(); ++c) {
    KP_TLight* part = light.Children[static_cast<size_t>(c)].get();
    if (part && part->State == kLightRunning) part->Draw(stage, height);
  }
}

}  // namespace

// One figure, made on first use and owned by the field, serves both DrawChargeEffect and
// DrawFigureLight, so whoever draws with it has to set its position and row anew.
actors::THuman& TFightField::CutInFigure() {
  if (!CutInHuman) CutInHuman = std::make_unique<actors::THuman>(-2);
  return *CutInHuman;
}

bool IsCutInLight(const std::string& name) { return name == "S60000" || name == "S60001"; }

// The second motion wins if it exists, the figure class is not 11, and the fighter draws its own
// figure for a skill with byte 112 set. A fixed layout skips those last two tests.
uint16_t SkillLightMotion(const TFightHum& f, uint16_t skill, bool fixedLayout) {
  const uint16_t main = IndexOfMotion(SkillWord(skill, SkillOff::Word120));
  const uint16_t second = IndexOfMotion(SkillWord(skill, SkillOff::Word126));
  const bool own = fixedLayout || (f.DrawsOwnFigure(1) && SkillByte(skill, SkillOff::Byte112) != 0);
  return second != 0 && own && f.NpcKind != kSkillLightsMainMotionFigure ? second : main;
}

// Both out parameters are written even when the answer is false, and performer may then be null.
// Each slot must hold a fighter and an attack, as both are dereferenced directly.
bool TFightField::SkillLightsOf(int32_t slot, TFightHum*& fighter, const TWY_Skill*& performer) const {
  fighter = Fighters[slot].get();
  performer = Attacks[slot]->SkillPerformer.get();
  return fighter->Used && fighter->Shown && performer && performer->Started && performer->SkillId != 0;
}

// Draws the running lights triggered before the current step; StartSkillLightsFrom takes those
// after it, and TWY_Skill::DrawLights the current step's own. At step 5, triggers 1 to 4 belong
// here.
void TFightField::StartSkillLights() {
  TFieldStage stage(*this);
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum* f = nullptr;
    const TWY_Skill* performer = nullptr;
    if (!SkillLightsOf(slot, f, performer)) continue;
    const uint16_t motion = SkillLightMotion(*f, performer->SkillId, FixedLayout != 0);
    // A skill without motion data stops the pass for every later fighter.
    if (motion == 0) return;
    const KP_TMotionInfo_RunTime& m = MotionOf(motion);
    TPresentationSet& ps = f->Presentation(kActionSet);
    const int32_t current = ps.Motion.StepIndex;
    const int32_t height = f->CellHeightOffset();
    for (int32_t n = 1; n <= std::min<int32_t>(m.LightCount, kSkillLights); ++n) {
      const int32_t frame = m.LightTriggers[static_cast<size_t>(n)];
      if (frame < 1 || frame >= current) continue;
      KP_TLight& light = ps.Lights[static_cast<size_t>(n)];
      // A cut-in whose light has run out ends, so the panels come back.
      if (light.State == kLightFinished && f->ChargeOn && IsCutInLight(light.PictureName)) f->EndChargeEffect();
      if (light.State != kLightRunning) continue;
      if (IsCutInLight(light.PictureName)) {
        if (f->ChargeOn) base::Service<seams::Hud>().ShowMainHud(kHudHidden);
        f->DrawChargeEffect(light);
        continue;
      }
      DrawAtHeight(stage, light, height);
    }
  }
}

void TFightField::StartSkillLightsFrom() {
  TFieldStage stage(*this);
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum* f = nullptr;
    const TWY_Skill* performer = nullptr;
    if (!SkillLightsOf(slot, f, performer)) continue;
    const bool alt = f->AltMotionFlag != 0;
    // TWY_Skill sets the flag when an actor plays counter motion 60011, whose lights then fill the
    // action set; the skill's own triggers would no longer fit them.
    const uint16_t motion =
        alt ? IndexOfMotion(kAltMotion) : SkillLightMotion(*f, performer->SkillId, FixedLayout != 0);
    if (motion == 0) return;
    const KP_TMotionInfo_RunTime& m = MotionOf(motion);
    TPresentationSet& ps = f->Presentation(kActionSet);
    const int32_t current = ps.Motion.StepIndex;
    const int32_t height = f->CellHeightOffset();
    for (int32_t n = 1; n <= std::min<int32_t>(m.LightCount, kSkillLights); ++n) {
      const int32_t frame = m.LightTriggers[static_cast<size_t>(n)];
      // One step past the motion's last still counts: with 8 steps and step 5 current, a trigger
      // of 9 is drawn and 10 is not.
      if (frame <= current || frame > m.StepCount + 1) continue;
      KP_TLight& light = ps.Lights[static_cast<size_t>(n)];
      if (light.State != kLightRunning) continue;
      if (!alt && IsCutInLight(light.PictureName)) {
        if (f->ChargeOn) base::Service<seams::Hud>().ShowMainHud(kHudHidden);
        f->DrawChargeEffect(light);
        continue;
      }
      DrawAtHeight(stage, light, height);
    }
  }
}

// A ChargeStart of 0 means not yet timed, so the next cut-in begins with a fresh clock.
// TWY_Skill::Stop also calls this for a cut-in that is still on.
void TFightHum::EndChargeEffect() {
  ChargeOn = 0;
  ChargeFrame = ChargeFramePrev = 0;
  ChargeStart = 0;
  base::Service<seams::Hud>().ShowMainHud(kHudShown);
}

// Works out the cut-in's frame from elapsed time, so its speed does not depend on how often it is
// drawn. "S60000" ends by its frame count, the other name after 1000 ms.
void TFightHum::DrawChargeEffect(const KP_TLight& light) {
  if (!ChargeOn) return;
  const bool rush = light.PictureName == "S60000";
  // Compares against the frame the previous pass stored: with a last frame of 20, the pass that
  // reaches 21 still draws and the next one ends the cut-in.
  if (rush && light.LastFrame < ChargeFrame) {
    EndChargeEffect();
    return;
  }
  const int32_t frameTime = std::max<int32_t>(light.FrameTime, 1);
  const uint32_t now = platform::GetClock().TickCount();
  // Tick counts wrap: compared by modular difference.
  const uint32_t reached = static_cast<uint32_t>(ChargeStart) + static_cast<uint32_t>(ChargeFramePrev * frameTime);
  // The clock restarts if the last drawn frame would lie in the future, as when a light with a
  // longer frame time takes over. Start 1000 and frame 5 at 50 ms give 1250, already past at 1260;
  // at 100 ms they give 1500, so 1260 becomes the new start.
  if (ChargeStart == 0 || static_cast<int32_t>(reached - now) > 0) ChargeStart = static_cast<int32_t>(now);
  const uint32_t elapsed = now - static_cast<uint32_t>(ChargeStart);
  TFightField* field = Field();
  actors::TSpriteWorld& world = actors::SpriteWorld();
  const bool player = Kind == 1 || Kind == 2;
  // When nothing is drawn ChargeFrame stays put, so the frame check above cannot end an "S60000";
  // StartSkillLights does so once the light has finished, or Stop does.
  if (field && player && world.MemoryMode() != kShortMemory) {
    const uint8_t side = light.FigureSide == 1 || light.FigureSide == 2 ? light.FigureSide : Side == 1 ? 1 : 2;
    const int32_t direction = side == 1 ? 1 : -1;
    const int32_t width = field->Context().ScreenWidth;
    // Two copies 832 px apart cover the scroll. On side 1, frame 10 shifts them by 400 to 384 and
    // -448; on side 2 by -400 to 416 and -416.
    const std::array<int32_t, 2> offsets =
        side == 1 ? std::array<int32_t, 2>{-16, -848} : std::array<int32_t, 2>{816, -16};
    const int32_t startX = side == 1 ? width + 50 : -50;
    const uint8_t row = side == 1 ? 0 : 1;
    const int32_t f = static_cast<int32_t>(elapsed / static_cast<uint32_t>(frameTime));
    ChargeFrame = ChargeFramePrev = f;
    media::TQo_CachePicDB* db = field->Context().Pictures;
    // The banner repeats every 40 frames.
    if (rush && db && SpecEffectBgPic >= 0)
      for (int32_t offset : offsets)
        db->Draw(SpecEffectBgPic, (f % kBannerRepeat) * kBannerStep * direction + offset, kBannerY, 1, 0);
    actors::THuman& figure = field->CutInFigure();
    figure.Assign(*this);
    // The mode is saved after Assign and restored at the end because DrawFigureLight shares the
    // figure and does not set a draw mode itself.
    const uint8_t savedMode = figure.DrawMode;
    // With a width of 800, side 1 rushes in from 850 to 760, 670 and 580 and then holds; the
    // slower variant ends at 450 after ten steps.
    figure.ScreenX = rush ? startX - direction * std::min(f, kRushFrames) * kRushStep
                          : startX - direction * std::min(f, kRiseFrames) * kSkillLightsRiseStep;
    figure.ScreenY = rush ? kRushY : kRiseY;
    figure.DrawMode = rush ? kRushDrawMode : 0;
    figure.SlotCode = -2;
    figure.Shown = 1;
    figure.ActionRow = row;
    figure.FrameNo = 0;
    const uint8_t bodyRow = static_cast<uint8_t>(rush ? row : row + 2);
    actors::TDrawArgs args;
    args.Alpha = 255;
    if (BodyKind == 3 || BodyKind == 4) {
      const int32_t shape = (BodyKind == 3 ? kBody3CutIn : kBody4CutIn) + LookNo;
      figure.DrawSprite(world.SelectRoleShowOf(shape, BodyKind == 3 ? "004Sh" : "005Sh"), shape, bodyRow, args);
    }
    // A skill that summons shows its NPC as well, drawn after the player's body. An NPC without a
    // table row falls back to shape 700.
    if (const uint16_t npc = SkillWord(ChosenSkill, SkillOff::Word56); npc != 0) {
      figure.LookPattern.fill(4);
      const uint16_t npcRow = NpcRow(npc);
      const int32_t shape = kNpcCutIn + (npcRow ? Tables()->Npc.Rows().U16(npcRow, NpcOff::Word94) : 0);
      figure.DrawSprite(world.SelectRoleShowOf(shape, "007"), shape, static_cast<uint8_t>(row + 2), args);
    }
    figure.DrawMode = savedMode;
  }
  if (!rush && elapsed > kRiseMs) EndChargeEffect();
}

// Draws one combo member as set up by TWY_Skill::SetUpFigureLights, which names the slot and, for
// three members, the side. The panels hide even when the slot holds no fighter in use.
void TFightField::DrawFigureLight(const KP_TLight& light) {
  base::Service<seams::Hud>().ShowMainHud(kHudHidden);
  const TFightHum* f = Fighter(light.FigureSlot);
  if (!f || !f->Used) return;
  const uint8_t side = light.FigureSide == 1 || light.FigureSide == 2 ? light.FigureSide : f->Side == 1 ? 1 : 2;
  uint8_t facing = side == 1 ? 0 : 1;
  TPoint at{light.Box.X, light.Box.Y + kFigureDown};
  // Five members share row 8 (facing 4 plus 4), three use rows 6 and 7, and another count such as
  // 4 keeps facing 0 or 1 for rows 4 and 5.
  if (SpecialSlotCount == 5) {
    at.Y = light.Box.Y + kFigureDownOf5;
    facing = 4;
  } else if (SpecialSlotCount == 3) {
    at.Y = light.Box.Y + kFigureDownOf3;
    facing = static_cast<uint8_t>(facing + 2);
    // The fighter of special slot 1 gets its own backdrop, the others the side ones; it is drawn
    // ahead of the figure to lie behind it.
    const bool featured = SpecialSlots[1] == light.FigureSlot;
    const int32_t back =
        featured ? Pic(side == 1 ? "Back" : "Back2", false) : Pic(side == 1 ? "Back_R" : "Back_L", false);
    if (context_.Pictures && back >= 0)
      context_.Pictures->Draw(back, at.X - kFigureBackLeft, at.Y - kFigureBackUp, 1, 0);
  }
  actors::THuman& figure = CutInFigure();
  const actors::THuman* local = manager_.LocalPlayer();
  figure.Assign(local && local->Id == f->Id && (f->Kind == 1 || f->Kind == 2) ? *local : *f);
  figure.ScreenX = at.X, figure.ScreenY = at.Y;
  figure.ActionRow = facing;
  figure.FrameNo = 0;
  figure.SlotCode = -2;
  figure.Shown = 1;
  actors::TSpriteWorld& world = actors::SpriteWorld();
  actors::TDrawArgs args;
  args.Alpha = 255;
  const auto row = static_cast<uint8_t>(facing + 4);
  if ((figure.Kind == 1 || figure.Kind == 2) && (figure.BodyKind == 3 || figure.BodyKind == 4)) {
    const int32_t shape = (figure.BodyKind == 3 ? kBody3CutIn : kBody4CutIn) + figure.LookNo;
    figure.DrawSprite(world.SelectRoleShowOf(shape, figure.BodyKind == 3 ? "004Sh" : "005Sh"), shape, row, args);
  }
  // A fighter that is neither a player with body kind 3 or 4 nor one of the five listed ids gets
  // no figure, though its backdrop may be drawn.
  if (std::find(kNpcFigureIds.begin(), kNpcFigureIds.end(), f->Id) != kNpcFigureIds.end()) {
    const uint16_t npcRow = NpcRow(static_cast<uint16_t>(f->Id));
    const int32_t shape = kNpcCutIn + (npcRow ? Tables()->Npc.Rows().U16(npcRow, NpcOff::Word94) : 0);
    figure.DrawSprite(world.SelectRoleShowOf(shape, "007"), shape, row, args);
  }
}

}  // namespace fight
