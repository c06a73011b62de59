#pragma once
// Commanding a round across the fight's windows: what the field's command
// input asks of the battle bar (TWY_BattleMainForm) and of the fight
// skill-choice window (TWy_BattleSkillForm), and what the bar asks of the
// command input and the skill windows. The manager and the bar hold the links;
// they start on the program's field and windows (each answering "none" while
// it is not made), and a test may put its own in.
#include <cstdint>
#include <functional>
#include <optional>

namespace fight {

struct TRoundWindows {
  // ---- the battle bar
  // TWY_BattleMainForm.SelectFighter: the row of that slot (0 none) shown.
  std::function<void(int32_t slot)> SelectFighter = [](int32_t) {};
  // The slot whose row the bar shows; 0 none.
  std::function<int32_t()> SelectedFighter = [] { return 0; };
  // TWY_BattleMainForm.SetCommandButtons: the command buttons shown or hidden.
  std::function<void(bool shown)> SetCommandButtons = [](bool) {};
  // TWY_BattleMainForm.FighterPresetFlag: nonzero while the fighter's row is
  // preset to automatic control.
  std::function<uint8_t(int32_t slot)> FighterPresetFlag = [](int32_t) -> uint8_t { return 0; };
  // TWY_BattleMainForm.FighterPreset: value 1..5 of the fighter's row (5 its
  // automatic option); 0 without a row.
  std::function<int32_t(int32_t slot, int32_t which)> FighterPreset = [](int32_t, int32_t) { return 0; };
  // The bar's open sub-panels, its two automatic-mode menus, closed as the
  // input moves on.
  std::function<void()> ClearPendingPanel = [] {};
  // The bar closes its command input at the end of the round's input.
  std::function<void()> CloseCommandInput = [] {};
  std::function<bool()> BarShown = [] { return false; };

  // ---- the fight skill-choice window
  // Closed as the input moves on or a cursor is set.
  std::function<void()> CloseSkillWindows = [] {};
  // TWy_BattleSkillForm.SkillOfSlot: the fighter's n-th (1..5) recent skill;
  // 10001 when none.
  std::function<uint16_t(int32_t slot, int32_t n)> RecentSkillOf = [](int32_t, int32_t) -> uint16_t { return 10001; };
  // TWy_BattleSkillForm.NoteSkillUsed: a skill the fighter just used.
  std::function<void(uint16_t skill, int32_t slot)> NoteSkillUsed = [](uint16_t, int32_t) {};
  // TWy_BattleSkillForm.PlayerModeByte and PartnerModeByte.
  std::function<void(uint8_t mode)> SetPlayerModeByte = [](uint8_t) {};
  std::function<void(uint8_t mode)> SetPartnerModeByte = [](uint8_t) {};
};

// The links over the program's battle bar and fight skill-choice window.
TRoundWindows ProgramRoundWindows();

struct TBarLinks {
  // TFightField.FighterRowClass: player 1, partner 2, mercenary 3, clone 4.
  std::function<uint8_t(int32_t slot)> FighterRowClass = [](int32_t) -> uint8_t { return 0; };
  // TFightField.ChooseSkill for the current fighter: whether the skill was set.
  std::function<bool(uint16_t skill)> ChooseSkill = [](uint16_t) { return false; };
  // TFightHum.ClickAsTarget of the fighter in the slot.
  std::function<void(int32_t slot)> ClickAsTarget = [](int32_t) {};
  // TFightField.SetCurrentFighter: the only writer of the current slot.
  std::function<void(int32_t slot)> SetCurrentFighter = [](int32_t) {};
  std::function<void()> FinishCommandInput = [] {};
  // The side whose fighters the local player commands; none while unknown.
  std::function<std::optional<uint8_t>()> WatchedSide = [] { return std::optional<uint8_t>(); };
  // The field's entry flag.
  std::function<bool()> EntryFlag = [] { return false; };
  // Marks the current fighter commanded, sends 50/5 and moves on (the power form).
  std::function<void()> SendPowerForm = [] {};
  // TWy_BattleSkillForm: shown or hidden; hidden.
  std::function<void()> ToggleBattleSkillWindow = [] {};
  std::function<void()> HideBattleSkillWindow = [] {};
  // TWy_SkillRecordForm: the skill remembered for a fighter slot; 0 none.
  std::function<uint16_t(int32_t slot)> RememberedSkill = [](int32_t) -> uint16_t { return 0; };
};

// The links over the program's fight field and skill windows.
TBarLinks ProgramBarLinks();

}  // namespace fight
