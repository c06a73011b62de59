// The fighter's round state: the target entries an action leaves on its
// actor, the hits that apply them, value changes and the standing and down
// poses the performers put a fighter back into.
#include <cmath>
#include <string>

#include "fight/fighters/fight_hum.h"
#include "platform/system/log.h"

namespace fight {

namespace {

// Turns the bytes of an action into target entries, looks an entry up by cell and copies its
// outcome into the fighter's hit flags. AddEffect fills Effects, EffectFor searches it and
// TakeFlagsOf reads one record. ResetRound clears the list and the flags, so no outcome carries
// over.
constexpr size_t kEntryHead = 5, kEffectSize = 4;
constexpr uint8_t kMaxEffects = 5;
constexpr uint16_t kHitReaction = 60021, kDodgeReaction = 60031;

uint8_t Byte(const std::string& data, size_t at) { return static_cast<uint8_t>(data.at(at)); }

}  // namespace

// Returns the bytes consumed, so a caller can continue behind them; an entry with two effects
// takes 5 + 2 * 4 = 13.
size_t TFightHum::AddEffect(uint16_t skill, uint8_t count, const std::string& data, size_t from) {
  size_t pos = from;
  for (uint8_t i = 0; i < count; ++i) {
    // The head must fit before its count byte is read, as at() throws past the end. A bad entry
    // ends the loop, but the entries before it stay and are counted in the result.
    if (pos + kEntryHead > data.size() || Byte(data, pos + 4) > kMaxEffects ||
        pos + kEntryHead + kEffectSize * Byte(data, pos + 4) > data.size()) {
      platform::LogWarning("Error: FightHum.AddEffect");
      break;
    }
    TEffectRecord r;
    r.Skill = skill;
    r.CellX = Byte(data, pos), r.CellY = Byte(data, pos + 1);
    r.Result = Byte(data, pos + 2), r.Reaction = Byte(data, pos + 3), r.EntryCount = Byte(data, pos + 4);
    // Slots run from 1 to EntryCount; slot 0 is not filled.
    for (uint8_t k = 1; k <= r.EntryCount; ++k) {
      const size_t at = pos + kEntryHead + kEffectSize * (k - 1u);
      r.Codes[k] = Byte(data, at);
      // Low byte first: 0x2C, 0x01 gives 300.
      r.Values[k] = static_cast<uint16_t>(Byte(data, at + 1) | (Byte(data, at + 2) << 8));
      r.Signs[k] = Byte(data, at + 3);
      r.Remaining[k] = r.Values[k];
    }
    Effects.push_back(r);
    pos += kEntryHead + kEffectSize * r.EntryCount;
  }
  return pos - from;
}

// Searches newest first, so the later of two entries for one cell wins. The pointer leads into
// Effects and dies when ResetRound clears it.
TFightHum::TEffectRecord* TFightHum::EffectFor(int32_t cellX, int32_t cellY) {
  for (auto it = Effects.rbegin(); it != Effects.rend(); ++it)
    if (it->CellX == cellX && it->CellY == cellY) return &*it;
  return nullptr;
}

void TFightHum::TakeFlagsOf(const TEffectRecord& r, uint8_t actorSlot) {
  HitFlag = 1;
  HitDone = 1;
  if (r.Reaction == 1 || r.Reaction == 2) {
    SpecialReaction = 1;
    ReactionMotion = r.Reaction == 1 ? kHitReaction : kDodgeReaction;
    HitApplied = 1;
  }
  if (r.Result == 0 && actorSlot < MissedBy.size()) MissedBy[actorSlot] = 1;
}

void TFightHum::ResetRound() {
  // A death leaves Hp at 0 whatever changed it since.
  if (DiedThisRound) {
    Hp = 0;
    DiedThisRound = 0;
  }
  LeadAttacker = 0;
  Acting = 0, TargetFlag = 0, HitFlag = 0, HitDone = 0, HitApplied = 0;
  SpecialReaction = 0, ReactionMotion = 0, AttackerSlot = 0;
  CounterPlaying = 0, CounterState = 0;
  ShowStatus = 0, ShowStatusSkill = 0;
  MissedBy.fill(0);
  Effects.clear();
  LastHitCount = 0;
  LastHitAmounts.fill(0);
  ChosenSkill = 0;
  ChosenItem = 0;
  ClearChosenTarget();
  ResetRoundMarks();
}

}  // namespace fight
