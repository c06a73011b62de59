#pragma once
// Commanding a round: what the command input of the fight field asks of the
// battle bar (TWY_BattleMainForm) and of the fight skill-choice window
// (TWy_BattleSkillForm), and what the bar asks of the command input and the
// partner skill memories.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/service.h"

namespace seams {

class FightRound {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~FightRound() = default;

  // ---- the battle bar
  // TWY_BattleMainForm.SelectFighter: the row of that slot (0 none) shown.
  virtual void SelectFighter(int32_t /*slot*/) {}
  // The slot whose row the bar shows; 0 none.
  virtual int32_t SelectedFighter() { return 0; }
  // TWY_BattleMainForm.SetCommandButtons: the command buttons shown or hidden.
  virtual void SetCommandButtons(bool /*shown*/) {}
  // TWY_BattleMainForm.FighterPresetFlag: nonzero while the fighter's row is
  // preset to automatic control.
  virtual uint8_t FighterPresetFlag(int32_t /*slot*/) { return 0; }
  // TWY_BattleMainForm.FighterPreset: value 1..5 of the fighter's row (5 its
  // automatic option); 0 without a row.
  virtual int32_t FighterPreset(int32_t /*slot*/, int32_t /*which*/) { return 0; }
  // The bar's pending sub-panel value cleared as the input moves on.
  virtual void ClearPendingPanel() {}
  // The bar closes its command input at the end of the round's input.
  virtual void CloseCommandInput() {}
  // The bar is shown.
  virtual bool BarShown() { return false; }

  // ---- the fight skill-choice window and the skill windows
  // The fight skill window, and the skill window unless the player locked it,
  // closed as the input moves on or a cursor is set.
  virtual void CloseSkillWindows() {}
  // TWy_BattleSkillForm.SkillOfSlot: the fighter's n-th (1..5) recent skill;
  // 10001 when none.
  virtual uint16_t RecentSkillOf(int32_t /*slot*/, int32_t /*n*/) { return 10001; }
  // TWy_BattleSkillForm.NoteSkillUsed: a skill the fighter just used.
  virtual void NoteSkillUsed(uint16_t /*skill*/, int32_t /*slot*/) {}
  // TWy_BattleSkillForm.PlayerModeByte and PartnerModeByte.
  virtual void SetPlayerModeByte(uint8_t /*mode*/) {}
  virtual void SetPartnerModeByte(uint8_t /*mode*/) {}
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
