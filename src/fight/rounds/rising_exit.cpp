// The rising exit: a fighter that leaves the fight rises 300 px from its
// cell at 0.24 px per millisecond and then leaves. The player's own fighter
// leaving ends the fight on the client side: the receive queue holds until
// the fade back to the map has freed the field.
#include <cmath>
#include <exception>
#include <string>

#include "base/service.h"
#include "events/event_entry.h"
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/rounds/skill_performer.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/control_fields.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/navigation.h"
#include "seams/shell.h"

namespace fight {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr uint8_t kWaitingNpcKind = 11;
constexpr uint16_t kPlayerSlot = 1;

int32_t Rounded(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool RisingKind(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 14 || kind == 24; }

// An NPC of kind 11 waits while its performer still plays one of the three
// charge skills for someone other than the player.
bool PerformerHolds(const TFightField& field, const TFightHum& f) {
  const TAttack* attack = field.Attacks[f.PerformerSlot != 0 ? f.PerformerSlot : f.Slot].get();
  const TWY_Skill* skill = attack ? attack->SkillPerformer.get() : nullptr;
  if (!skill) return false;
  const uint16_t id = skill->SkillId;
  return (id == 60001 || id == 60002 || id == 60047) && SkillRow(id) != 0 && skill->Actor != kPlayerSlot;
}

// A battle point in battle-ground drawing coordinates (the view without shake).
TPoint GroundPoint(const TFightField& field, TPoint p) {
  const TPoint origin = field.GroundOrigin();
  return {p.X + kViewOriginX - origin.X - field.CameraX, p.Y + kViewOriginY - origin.Y - field.CameraY};
}

}  // namespace

void TFightHum::SlideToCell(bool start) {
  TFightField* field = Field();
  if (!field) return;
  const bool rises = RisingKind(Kind) || NpcKind != kWaitingNpcKind;
  if (start) {
    EffectPhase = 0;  // the trail counter
    EffectStamp = platform::GetClock().Now();
    Trail.fill(GroundPoint(*field, field->CellScreenPoint(CellX, CellY)));
    StancePose();
    // Slot 0 holds no fighter: its rise must not hold the receive queue,
    // since nothing would release it. The first advance never leaves, so
    // the caller still holds a live fighter when this returns.
    if (!rises) return;
  } else if (!rises) {
    bool holds = false;
    try {
      holds = PerformerHolds(*field, *this);
    } catch (const std::exception&) {
      holds = false;
    }
    if (!holds) LeaveFight();
    return;
  }
  if (std::abs(Trail[1].Y - Trail[0].Y) >= kRiseHeight && !start) return;
  const double elapsedMs = (platform::GetClock().Now() - EffectStamp) * kMsPerDay;
  const int32_t d = Rounded(Rounded(elapsedMs) * kRiseSpeed);
  // The base follows the cell, not the position: a fighter moved while it
  // rises jumps there.
  Trail[0] = GroundPoint(*field, field->CellScreenPoint(CellX, CellY));
  Trail[1].X = Trail[0].X;
  if (d < kRiseHeight) {
    Trail[1].Y = Trail[0].Y - d;
  } else {
    Trail[1].Y = Trail[0].Y - kRiseHeight;
    if (!start) LeaveFight();
  }
}

void TFightHum::FinishReaction(bool flag) {
  if (flag && !HitDone) {
    StancePose();
    return;
  }
  FlushItemLights();
}

}  // namespace fight
