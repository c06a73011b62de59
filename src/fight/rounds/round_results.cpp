// The server's round results (groups 50, 51 and 52): who acts with which
// skill on which cell, the entries each target takes when the hit lands, the
// values, status slots and special slots of the round, and the round number.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "net/field_codec.h"
#include "net/messages/fight/fight_action_messages.h"
#include "platform/system/log.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr uint16_t kLeadSkill = 25012;
constexpr uint16_t kSplitSkill = 15172, kSplitSkillNpc = 15173;
constexpr uint16_t kPartnerVoiceSkill = 10024;
constexpr uint8_t kRoundResultsHpAttr = 25, kRoundResultsSpAttr = 26, kEnergyAttr = 66;
constexpr uint8_t kSpecialSlotMax = 5;
constexpr size_t kStatusSlot2Body = 7;  // group, sub, x, y, kind, skill id

bool PlayerKind(uint8_t kind) { return kind == 1 || kind == 2; }

std::string RoundResultsTwoDigits(int32_t n) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

}  // namespace

// Answers 0 for a missing field or a cell outside the grid as well as for an empty cell; a caller
// that must tell these apart checks the grid itself.
uint8_t TFightManage::SlotAt(int32_t x, int32_t y) const {
  if (!field_ || !world::InFightGrid(x, y)) return 0;
  return field_->Grid.OccupantSlotAt(x, y);
}

// Turns slot 0 into null, so the spare fighter is not found by its cell. A slot of 1 or more also
// proves that field_ is set, which makes the dereference valid.
TFightHum* TFightManage::FighterAt(int32_t x, int32_t y) const {
  const uint8_t slot = SlotAt(x, y);
  return slot >= 1 ? field_->Fighter(slot) : nullptr;
}

// ---- 50/1

void TFightManage::RevAttackSkill(const net::BodyReader& body) {
  if (!field_) return;
  TFightField& field = *field_;
  field.ThinkTimeLeft = 255;
  field.CommandTimeLeft = 255;
  field.LastTenSeconds = 0;
  field.CommandsSent = 1;
  // The reset comes before the record loop, which files new effects and lead flags; placed after
  // it, it could wipe what this message has just brought.
  field.ResetRoundState();
  field.ClearResultTables();
  field.CommandPhase = 0;
  const net::ActionResults results = net::ActionResults::Decode(body);
  // A cell outside the grid keeps the slot the record before found.
  uint8_t attacker = 0, target = 0;
  for (const net::ActionResults::Record& record : results.Records) ApplyActionRecord(record, attacker, target);
  // A truncated message is still played as far as it was decoded: the warning takes nothing back.
  if (results.Truncated) platform::LogWarning("Error: FightManage.RevAttackSkill");
}

// Needs field_ set by the caller. A record whose actor stands in a safe zone, or on a cell without
// a fighter, is dropped whole: no effect is filed, no action starts and both slot references keep
// their values.
void TFightManage::ApplyActionRecord(const net::ActionResults::Record& record, uint8_t& attackerSlot,
                                     uint8_t& targetSlot) {
  TFightField& field = *field_;
  const int32_t ax = record.Actor.Column, ay = record.Actor.Row;
  if (TBattleGrid::HasSafeZones(field.EntryId) && world::InFightGrid(ax, ay) &&
      field.Grid.IsSafeZoneCell(EntryRecord(), field.EntryId, ax, ay))
    return;
  TFightHum* attacker = FighterAt(ax, ay);
  if (!attacker) return;
  // The result opens with the target column and row as raw bytes; a missing byte counts as 0. The
  // unsigned cast keeps a byte such as 200 from turning negative.
  const uint8_t tx = record.Result.size() > 0 ? static_cast<uint8_t>(record.Result[0]) : 0;
  const uint8_t ty = record.Result.size() > 1 ? static_cast<uint8_t>(record.Result[1]) : 0;
  attacker->TargetCellX = tx, attacker->TargetCellY = ty;
  uint16_t action = record.SkillId;

  // A summoning skill of a player: its summoned fighter is not drawn meanwhile.
  if (const int32_t summoned = static_cast<int32_t>(SkillWord(action, gamedb::SkillOffset::Word56));
      summoned != 0 && PlayerKind(attacker->Kind)) {
    for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
      const TFightHum& f = *field.Fighter(slot);
      // Id and owner must both match, since two players may have summoned the same NPC id.
      if (f.Used && f.Id == summoned && f.OwnerId == static_cast<uint32_t>(attacker->Id)) {
        field.SummonSkill = action, field.SummonedId = static_cast<uint32_t>(summoned);
        field.SummonedSlot = static_cast<uint8_t>(slot);
        break;
      }
    }
  }

  // The first attacker of a message leads; 25012 takes the lead over.
  bool anyLead = false;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) anyLead = anyLead || field.Fighter(slot)->LeadAttacker;
  // Clearing the flags first leaves one lead, whose performer moves the camera and lands the hits.
  // If A opens with another skill and B follows with 25012, B leads; a later C finds a lead and
  // stays a joint attacker.
  if (action == kLeadSkill) {
    for (int32_t slot = 1; slot < kFighterSlots; ++slot) field.Fighter(slot)->LeadAttacker = 0;
    attacker->LeadAttacker = 1;
  } else if (!anyLead) {
    attacker->LeadAttacker = 1;
  }

  // The swap to 15173 sits below the summon and lead checks, which see the skill as received, and
  // above the effect, chosen skill and radius, which take the swapped one.
  if (action == kSplitSkill && attacker->Kind != 2 && attacker->Kind != 9 && NpcByte(attacker->Id, 89) == 1)
    action = kSplitSkillNpc;
  attacker->AddEffect(action, record.B, record.Result, 0);
  attacker->ChosenSkill = action;
  attacker->ActionRadius = attacker->SkillLevel(action);

  if (world::InFightGrid(tx, ty)) {
    if (action == kPartnerVoiceSkill) {
      const TFightHum* owned = FighterAt(tx, ty);
      // Voice 0 means silence, and a fighter the attacker does not own gets it too. Voice 7 plays
      // clip "2007_bt61".
      const uint8_t voice =
          owned && owned->OwnerId == static_cast<uint32_t>(attacker->Id) ? NpcByte(owned->Id, 110) : 0;
      const std::string clip = "20" + RoundResultsTwoDigits(voice) + "_bt61";
      if (voice != 0) media::PlayHeldVoice(clip);
    }
    // An empty cell yields target slot 0 below, the slot of the spare fighter, so the spare has to
    // be on the cell before the action starts.
    if (SlotAt(tx, ty) == 0) ShowEmptyCellTarget(tx, ty);
  }
  if (world::InFightGrid(ax, ay)) attackerSlot = SlotAt(ax, ay);
  // If one record aims at slot 12 and the next one's target lies outside the grid, the second
  // action also runs against slot 12.
  if (world::InFightGrid(tx, ty)) targetSlot = SlotAt(tx, ty);
  StartAttackAction(attackerSlot, targetSlot);
}

void TFightManage::StartAttackAction(uint8_t attackerSlot, uint8_t targetSlot) {
  if (!field_ || attackerSlot < 1 || attackerSlot >= kFighterSlots) return;
  TFightHum& attacker = *field_->Fighter(attackerSlot);
  // A fighter with no HP left starts no action, although its effect entry is already filed by
  // then.
  if (attacker.GetAttr(kRoundResultsHpAttr) <= 0) return;
  field_->CenterCameraOn(field_->FixedLayout ? 1 : 0, attackerSlot);
  field_->Attacks[attackerSlot]->StartAction(1, targetSlot < kFighterSlots ? targetSlot : 0);
}

void TFightManage::ShowEmptyCellTarget(int32_t x, int32_t y) {
  if (!field_ || SlotAt(x, y) != 0) return;
  // The spare fighter of slot 0 stands on the cell, a figure for the attack to hit.
  TFightHum& spare = *field_->Fighter(0);
  spare.CellX = x, spare.CellY = y;
  const TPoint point = field_->CellScreenPoint(x, y);
  spare.MapX = spare.TargetX = point.X;
  spare.MapY = spare.TargetY = point.Y;
}

// ---- 50/2

void TFightManage::RevRoundReset(const net::BodyReader& body) {
  if (!field_) return;
  field_->ThinkTimeLeft = 255;
  field_->CommandTimeLeft = 255;
  field_->LastTenSeconds = 0;
  field_->CommandsSent = 1;
  field_->ResetRoundState();
  field_->ClearResultTables();
  field_->CommandPhase = 0;
  // Decoding serves just the truncation check; the reset above has happened either way.
  if (net::RoundReset::Decode(body).Truncated) platform::LogWarning("Error: FightManage.RevAttackSkill");
}

// ---- 50/3 .. 50/10

// ---- 51/1 and 52/1

void TFightManage::RevAttrValues(const net::BodyReader& body) {
  if (!field_) return;
  field_->ResetFightClock();
  const actors::THuman* local = LocalPlayer();
  for (const net::SkillUseResults::Record& r : net::SkillUseResults::Decode(body).Records) {
    TFightHum* f = FighterAt(r.Cell.Column, r.Cell.Row);
    if (!f) continue;
    f->SetAttr(r.Code, static_cast<int32_t>(r.Value));
    // A value of 0 HP is stored but goes no further; a nonzero one also clears the fallen mark.
    if (r.Code != kRoundResultsHpAttr || r.Value == 0) continue;
    f->Fallen = 0;
    // Without a local player, kind 1 alone counts as own.
    const bool own =
        f->Kind == 1 || ((f->Kind == 4 || f->Kind == 24) && local && f->OwnerId == static_cast<uint32_t>(local->Id));
    if (own) NothingToCommand = 0;
  }
}

void TFightManage::RevClockReset(const net::BodyReader& /*body*/) {
  if (field_) field_->ResetFightClock();
}

void TFightManage::RevRoundNumber(const net::BodyReader& body) {
  if (!field_) return;
  const int32_t count = body.Size() >= 4 ? net::FightCount::Decode(body).Count : 0;
  field_->StartCommandPhase();
  // Outside siege fight 13 two counts make a round: 5 and 6 both give round 3, and a body under
  // four bytes gives round 0.
  field_->RoundCounter.RoundNumber = field_->IsSiegeFightNo13() ? count : (count + 1) / 2;
  // The spare fighter of slot 0 is no commanded fighter; its items fly too.
  field_->Fighter(0)->FlushItemLights();
}

}  // namespace fight
