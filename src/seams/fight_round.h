#pragma once
// Commanding a round: what the fight command bar asks of the command input,
// the skill-choice window and the partner skill memories.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/service.h"

namespace seams {

class FightRound {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~FightRound() = default;
  // TFightField.SetCurrentFighter: the only writer of the current slot.
  virtual void SetCurrentFighter(int32_t /*slot*/) {}
  // TFightField.FighterRowClass: player 1, partner 2, mercenary 3, clone 4.
  virtual uint8_t FighterRowClass(int32_t /*slot*/) { return 0; }
  // TFightField.ChooseSkill for the current fighter: whether a skill was set.
  virtual bool ChooseSkill(uint16_t /*skill*/) { return false; }
  // TFightHum.ClickAsTarget of the fighter in the slot.
  virtual void ClickAsTarget(int32_t /*slot*/) {}
  virtual void FinishCommandInput() {}
  // The side whose fighters the local player commands; none while unknown.
  virtual std::optional<uint8_t> WatchedSide() { return std::nullopt; }
  // The field's entry flag, and the bar's clearing of it.
  virtual bool EntryFlag() { return false; }
  virtual void ClearEntryFlag() {}
  // Marks the current fighter commanded, sends 50/5 and moves on (the power form).
  virtual void SendPowerForm() {}
  // TWy_BattleSkillForm: shown or hidden; hidden.
  virtual void ToggleBattleSkillWindow() {}
  virtual void HideBattleSkillWindow() {}
  // TWy_SkillRecordForm: the skill remembered for a fighter slot; 0 none.
  virtual uint16_t RememberedSkill(int32_t /*slot*/) { return 0; }
};

using FightRoundSeams = base::ServiceList<FightRound>;

}  // namespace seams
