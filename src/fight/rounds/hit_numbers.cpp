// The damage of an action split over the visible hits of its motion: each hit
// shows its share as a number that arcs (or rises) off the fighter, and the
// fighter learns the HP and SP it must show once the numbers are done.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/sprite_world.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/presentation/presentation_tables.h"
#include "fight/presentation/skill_motion.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/number_sprites.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// The same two codes select HP and SP both in the entries of an effect record and in the attribute
// calls.
constexpr uint8_t kHitNumbersHpAttr = 25, kSpAttr = 26;
constexpr uint8_t kHitNumbersGuardStatus = 112;
constexpr uint16_t kHitNumbersGuardSkill = 25012;
constexpr uint8_t kOwnKind = 1, kHitNumbersOtherPlayerKind = 2, kHitNumbersPartnerKind = 4,
                  kHitNumbersMercenaryKind = 24;
// A fighter of this figure class keeps a skill's main motion.
constexpr uint8_t kMainMotionFigure = 11;
// An arcing number counts its step from 0 to 100 by 4 and stays hidden until step 20, so the first
// four frames of a hit move it without drawing it.
constexpr int32_t kArcLast = 100, kArcStep = 4, kArcLift = 35, kFirstDrawnStep = 20;
constexpr int32_t kRiseLast = 300, kRiseStep = 3;
constexpr int32_t kRisingSideOffset = 30;
constexpr int32_t kRisingLayout = 11;
constexpr char kHpDigitStrip[] = "Num_YellowRed10_2", kSpDigitStrip[] = "Num_Blue10_1";

int32_t HitNumbersRounded(double v) { return static_cast<int32_t>(base::Round(v)); }

// 16-bit amounts: a sum past 65535 is a fault, never a wrap.
uint16_t AddAmount(uint16_t a, int32_t b) {
  const int32_t sum = base::CheckedAdd<int32_t>(a, b);
  if (sum < 0 || sum > 65535) throw RangeFault("hit amount outside 0..65535");
  return static_cast<uint16_t>(sum);
}

// A negative index is read as 0. The empty record is static because a reference to it is returned
// and must outlive the call.
const KP_TMotionInfo_RunTime& MotionRecord(int32_t index) {
  static const KP_TMotionInfo_RunTime kNone;
  const KP_TMotionSkill* table = MotionSkill();
  return table ? table->Motion(static_cast<uint32_t>(std::max(index, 0))) : kNone;
}

// Index 0 doubles as "no motion": id 0 and a missing table both give it, and SplitHit tests for it
// before taking the second motion.
uint16_t IndexOf(uint16_t motionId) {
  const KP_TMotionSkill* table = MotionSkill();
  return table && motionId != 0 ? table->IndexOfMotion(motionId) : 0;
}

// The hits of a motion, 10 at most; the per-hit percentages are its hit flags.
int32_t HitsOf(const KP_TMotionInfo_RunTime& m) { return std::min<int32_t>(m.HitCount, TFightHum::kHits); }

int32_t PercentOf(const KP_TMotionInfo_RunTime& m, int32_t i) {
  return static_cast<size_t>(i) < m.HitFlags.size() ? m.HitFlags[static_cast<size_t>(i)] : 0;
}

// Splits `total` over hits 1..n by percent into `amounts`.
void SplitOver(std::array<uint16_t, TFightHum::kHits + 1>& amounts, const KP_TMotionInfo_RunTime& m, int32_t total) {
  const int32_t n = HitsOf(m);
  if (n == 0) return;
  int32_t sum = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t part = HitNumbersRounded(PercentOf(m, i) * double(total) / 100);
    amounts[static_cast<size_t>(i)] = AddAmount(amounts[static_cast<size_t>(i)], part);
    sum += part;
  }
  // Shares rounded too low leave a rest for the last hit: 10 over 33, 33 and 33 percent gives 3,
  // 3, 3, and the last becomes 4.
  if (sum < total) {
    amounts[static_cast<size_t>(n)] = AddAmount(amounts[static_cast<size_t>(n)], total - sum);
    return;
  }
  int32_t excess = sum - total;
  if (amounts[static_cast<size_t>(n)] >= excess) {
    amounts[static_cast<size_t>(n)] = static_cast<uint16_t>(amounts[static_cast<size_t>(n)] - excess);
    return;
  }
  // The last hit cannot cover the excess alone, so it is taken off from the back, each hit
  // stopping at 0. A total of 1 over three hits of 60 percent rounds to 1, 1, 1 with an excess of
  // 2, and ends as 1, 0, 0.
  for (int32_t i = n; i >= 1 && excess != 0; --i) {
    uint16_t& a = amounts[static_cast<size_t>(i)];
    if (a < excess) {
      excess -= a;
      a = 0;
    } else {
      a = static_cast<uint16_t>(a - excess);
      excess = 0;
    }
  }
}

// Full size up to step 50, then shrinking to a floor of 60 for kind 2 and 70 otherwise. Step 75
// gives 100 - 25 * 80 / 100 = 80; step 100 gives 60, which the other kinds raise to 70.
int32_t ArcScale(int32_t step, uint8_t displayKind) {
  int32_t scale = step < 50 ? 100 : 100 - ((step - 50) * 80) / 100;
  return std::max(scale, displayKind == 2 ? 60 : 70);
}

}  // namespace

// Finds the partner that takes this fighter's hits, or 0. It needs the guard status, an owner with
// an active partner, that partner's fighter on the field with HP left, and this fighter's cell
// within reach of the partner's guard skill.
int32_t TFightHum::GuardianSlot() {
  TFightField* field = Field();
  if (Statuses[1].Kind != kHitNumbersGuardStatus || !field) return 0;
  const player::TBasePlayer* owner = nullptr;
  if (Kind == kOwnKind)
    owner = player::LocalPlayer();
  else if (Kind == kHitNumbersOtherPlayerKind)
    owner = dynamic_cast<const player::TBasePlayer*>(actors::SpriteWorld().PlayerById(Id));
  const actors::TFollowNpc* partner = owner ? owner->ActivePartner() : nullptr;
  if (!partner) return 0;
  const int32_t slot = field->FindPartnerSlot(static_cast<uint32_t>(partner->Id), static_cast<uint32_t>(owner->Id));
  const TFightHum* g = slot != 0 ? field->Fighter(slot) : nullptr;
  if (!g || (g->Kind != kHitNumbersPartnerKind && g->Kind != kHitNumbersMercenaryKind)) return 0;
  // Not a pure query: a guardian without HP costs this fighter the status. One that is merely out
  // of reach leaves it in place, so it can guard again after moving.
  if (g->GetAttr(kHitNumbersHpAttr) <= 0) {
    Statuses[1] = {};
    return 0;
  }
  if (!world::InFightGrid(g->CellX, g->CellY) || !world::InFightGrid(CellX, CellY)) return 0;
  const bool reaches = field->SkillTargetInArea(BodySize, {g->CellX, g->CellY}, g->SkillLevel(kHitNumbersGuardSkill),
                                                kHitNumbersGuardSkill, {CellX, CellY});
  return reaches ? slot : 0;
}

// Returns the fighter that carries the numbers, which is the guardian when one steps in; callers
// must go on with the result and not with the fighter they called. The skill comes from the first
// used slot marked as lead attacker; without one the motion is 0 and the HP and SP targets stay as
// they were.
TFightHum* TFightHum::SplitHit(const TEffectRecord& e) {
  ShownHpBase = Hp;
  ShownSpBase = Sp;
  const TFightHum* actor = nullptr;
  for (int32_t slot = 1; Field() && slot < kFighterSlots && !actor; ++slot)
    if (const TFightHum* f = Field()->Fighter(slot); f->Used && f->LeadAttacker) actor = f;
  const uint16_t skill = actor ? actor->ChosenSkill : 0;
  const bool known = actor && SkillRow(skill) != 0;
  int32_t motion = known ? IndexOf(SkillWord(skill, SkillOff::Word120)) : 0;
  if (known) {
    const uint16_t second = IndexOf(SkillWord(skill, SkillOff::Word126));
    const bool own = actor->DrawsOwnFigure(1) && SkillByte(skill, SkillOff::Byte112) != 0;
    // The second motion replaces the main one on a fixed layout, or when the actor draws its own
    // figure and the skill's byte allows it; figure class 11 is exempt from both.
    if (second != 0 && actor->NpcKind != kMainMotionFigure && (Field()->FixedLayout != 0 || own)) motion = second;
  }
  int32_t hpTotal = 0, spTotal = 0;
  // Entries count from 1 and at most five are read. Several entries of one code add up: HP values
  // of 30 and 20 make a total of 50.
  for (uint8_t k = 1; k <= std::min<uint8_t>(e.EntryCount, 5); ++k) {
    if (e.Codes[k] == kHitNumbersHpAttr) hpTotal += e.Values[k];
    if (e.Codes[k] == kSpAttr) spTotal += e.Values[k];
  }
  const uint8_t kind = known ? SkillByte(skill, SkillOff::Category) : 0;
  TFightHum* d = this;
  if (kind == 1 || kind == 2)
    if (const int32_t guardian = GuardianSlot(); guardian != 0) d = Field()->Fighter(guardian);
  // Kept on the fighter because DrawHitNumbers looks up the same record again for the hit mode and
  // the number of hits; the two must agree on which hits hold amounts.
  d->MotionIndex = motion;
  const KP_TMotionInfo_RunTime& m = MotionRecord(motion);
  try {
    switch (m.HitMode) {
      case 0:
        d->HitHp[1] = AddAmount(d->HitHp[1], hpTotal);
        d->HitSp[1] = AddAmount(d->HitSp[1], spTotal);
        break;
      case 1:
      case 2:
        SplitOver(d->HitHp, m, hpTotal);
        SplitOver(d->HitSp, m, spTotal);
        break;
      default:
        break;
    }
  } catch (const RangeFault&) {
    // An amount past 65535 ends the split here.
    return d;
  }
  // Summed afresh from all hits, so amounts of earlier records still waiting are included.
  // ForcePendingChange uses these sums only to see whether anything is outstanding.
  d->PendingHpChange = 0, d->PendingSpChange = 0;
  for (int32_t i = 1; i <= kHits; ++i) {
    d->PendingHpChange += d->HitHp[static_cast<size_t>(i)];
    d->PendingSpChange += d->HitSp[static_cast<size_t>(i)];
  }
  // The slot is ignored here; the call still removes the guard status if the guardian has no HP
  // left.
  d->GuardianSlot();
  // The attributes take each hit as it lands (ApplyEffectsAt), so the earlier
  // hits still showing are in the HP already: the target moves by this
  // record's amounts only, not by everything still pending.
  if (known) {
    // Categories 1 and 2 lower the stats and stop at 0: HP 20 with a total of 30 gives target 0.
    // The second group raises them up to the maximum: HP 90 of 100 with a total of 30 gives 100.
    // Other categories set no target.
    if (kind == 1 || kind == 2) {
      d->HpAtHit = d->Hp, d->SpAtHit = d->Sp;
      d->TargetHp = std::max(d->Hp - hpTotal, 0);
      d->TargetSp = std::max(d->Sp - spTotal, 0);
    } else if (kind == 6 || kind == 7 || kind == 13 || kind == 14) {
      d->HpAtHit = d->Hp, d->SpAtHit = d->Sp;
      d->TargetHp = std::min<int32_t>(d->Hp + hpTotal, d->MaxHp);
      d->TargetSp = std::min<int32_t>(d->Sp + spTotal, d->MaxSp);
    }
  }
  d->PendingChangeValid = 1;
  return d;
}

// Starts the movement only; the amounts are those SplitHit left in this hit. `multi` must be set
// for motions of hit mode 1 or 2, whose drawing skips hits not marked as used, while mode 0 looks
// at the state alone.
void TFightHum::StartHitNumber(int32_t i, TPoint at, int32_t anchorX, uint8_t style, bool multi) {
  if (i < 1 || i > kHits) return;
  const size_t h = static_cast<size_t>(i);
  HitState[h] = 1;
  if (multi) HitUsed[h] = 1;
  HpStart[h] = SpStart[h] = at;
  HpAnchorX[h] = SpAnchorX[h] = anchorX;
  HpStyle[h] = SpStyle[h] = style;
  HpArc[h] = SpArc[h] = {};
}

// Height at a step: about 3.6 * step up to the middle and falling back after it, bent by the
// square term. Step 0 gives 0, step 25 gives t = 90 and height 66, step 50 gives t = 180 and
// height 83, step 100 is 0 again.
int32_t TFightHum::NumberArcHeight(const TArc& arc) {
  const int32_t d = std::abs(kArcLast - arc.Step);
  const int32_t t = HitNumbersRounded((0.5 - std::fabs(d / 100.001 - 0.5)) * 360);
  const int32_t h = HitNumbersRounded(t - 0.003 * t * t);
  return h;
}

namespace {

// One number of a hit one frame on; `state` becomes 2 when it has run its course.
void StepNumber(TFightHum::TArc& arc, TPoint& start, int32_t& numberY, uint8_t style, uint8_t& state) {
  if (style == 0) {
    if (arc.Step > kArcLast) {
      state = 2;
      return;
    }
    const int32_t h = TFightHum::NumberArcHeight(arc);
    // `arc.Height` still holds the previous frame's height here, so the number is lifted by the
    // last two heights together; storing `h` first would change the curve.
    numberY = (start.Y - arc.Height) - h + kArcLift;
    arc.Height = h;
    arc.Step += kArcStep;
    return;
  }
  if (arc.Height > kRiseLast) {
    state = 2;
    return;
  }
  arc.Height += kRiseStep;
  // A rising number moves its start point itself, since it is drawn from there and `numberY` stays
  // unused.
  start.Y -= kRiseStep;
}

}  // namespace

void TFightHum::StepHpNumber(int32_t i) {
  const size_t h = static_cast<size_t>(i);
  StepNumber(HpArc[h], HpStart[h], HpNumberY[h], HpStyle[h], HitState[h]);
}

// HP and SP share one hit state. They start together with the same style and are stepped in pairs,
// so both reach their end in the same frame; stepping only one would break that.
void TFightHum::StepSpNumber(int32_t i) {
  const size_t h = static_cast<size_t>(i);
  StepNumber(SpArc[h], SpStart[h], SpNumberY[h], SpStyle[h], HitState[h]);
}

// Zeroing the amounts matters most, because SplitOver adds to them. Anchors and styles may stay,
// as StartHitNumber writes them anew.
void TFightHum::ClearHit(int32_t i) {
  const size_t h = static_cast<size_t>(i);
  HitHp[h] = HitSp[h] = 0;
  HpArc[h] = SpArc[h] = {};
  HpNumberY[h] = SpNumberY[h] = 0;
  HpStart[h] = SpStart[h] = {};
  HitState[h] = HitUsed[h] = 0;
}

void TFightHum::ClearHits() {
  for (int32_t i = 0; i <= kHits; ++i) ClearHit(i);
}

void TFightHum::DrawHitNumbers(media::TDrawNumber& numbers, TPoint offset, int32_t groundX) {
  if (!Used) return;
  const KP_TMotionInfo_RunTime& m = MotionRecord(MotionIndex);
  const uint8_t kind = m.HitMode;
  // x of a number: the screen offset, the ground's scroll since it started,
  // its start and the sideways offset.
  auto xOf = [&](int32_t anchor, TPoint start, int32_t o) { return offset.X + (anchor - groundX) + start.X + o; };
  if (kind == 0) {
    if (HitState[1] != 1) return;
    StepHpNumber(1);
    StepSpNumber(1);
    if (HpStyle[1] == 0 && HpArc[1].Step < kFirstDrawnStep) return;
    // Side 3 draws nothing, yet its numbers are stepped above and cleared below, so its hits still
    // run out.
    if (Side != 3) {
      const int32_t step = HpArc[1].Step;
      const int32_t sign = Side == 2 ? -1 : 1;
      const int32_t hpO = HpStyle[1] == 0 ? sign * step : -sign * kRisingSideOffset;
      const int32_t spO = SpStyle[1] == 0 ? sign * step : sign * kRisingSideOffset;
      const uint16_t scale = static_cast<uint16_t>(ArcScale(step, kind));
      auto draw = [&](uint16_t amount, const char* strip, int32_t anchor, TPoint start, int32_t y, uint8_t style,
                      int32_t o) {
        if (amount == 0) return;
        if (style == 0)
          numbers.DrawNumberByName2(xOf(anchor, start, o), offset.Y + y, amount, strip, scale, true, true);
        else
          numbers.DrawNumberByName(xOf(anchor, start, o), offset.Y + start.Y, amount, strip, kRisingLayout, true, true);
      };
      draw(HitHp[1], kHpDigitStrip, HpAnchorX[1], HpStart[1], HpNumberY[1], HpStyle[1], hpO);
      draw(HitSp[1], kSpDigitStrip, SpAnchorX[1], SpStart[1], SpNumberY[1], SpStyle[1], spO);
    }
    // Cleared only after drawing, which still reads the amounts and positions.
    if (HitState[1] == 2) ClearHit(1);
    return;
  }
  if (kind != 1 && kind != 2) return;
  const int32_t n = HitsOf(m);
  for (int32_t i = 1; i <= n; ++i) {
    const size_t h = static_cast<size_t>(i);
    if (!HitUsed[h] || HitState[h] != 1) continue;
    StepHpNumber(i);
    StepSpNumber(i);
    const int32_t step = HpArc[h].Step;
    if (step < kFirstDrawnStep) continue;
    if (Side != 3) {
      const uint16_t scale = static_cast<uint16_t>(ArcScale(step, kind));
      // Mode 1 spreads later hits further apart: at step 20 hit 1 sits 30 aside and hit 3 sits 50,
      // while mode 2 keeps them all at 20. Odd and even hits go to opposite sides, mirrored for
      // side 2.
      const int32_t w = kind == 1 ? step + (step * i) / 2 : step;
      const bool odd = i % 2 == 1;
      const int32_t o = (Side == 2) == odd ? w : -w;
      if (HitHp[h] != 0)
        numbers.DrawNumberByName2(xOf(HpAnchorX[h], HpStart[h], o), offset.Y + HpNumberY[h], HitHp[h], kHpDigitStrip,
                                  scale, true, true);
      if (HitSp[h] != 0)
        numbers.DrawNumberByName2(xOf(SpAnchorX[h], SpStart[h], o), offset.Y + SpNumberY[h], HitSp[h], kSpDigitStrip,
                                  scale, true, true);
    }
    if (HitState[h] == 2) ClearHit(i);
  }
}

}  // namespace fight
