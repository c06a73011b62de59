#pragma once
// The fight's windows as the folders above it open and drive them: the
// skill windows, the automatic-play windows, the battle bar and the retreat
// buttons. Each call does nothing (or answers "none") before the window set-up
// made its window. A hot key slot is a skill button as the fight's own icons
// are, so the button class comes with this header.
#include <cstdint>
#include <functional>

#include "fight/skills/skill_button.h"

namespace widgets {
class TQo_GrBasic;
}

namespace fight {

// ---- the skill windows (the main bar's and Ctrl+S's toggle is in
// fight_screen.h, ToggleSkillWindow)
// A skill dragged from the hot key bar onto an automatic-play key (stored in
// its settings row) or onto the skill record window's memory list (kept in
// the selected row 0..4); anything else leaves it.
void DropSkillOnFightWindow(const widgets::TQo_GrBasic* target, uint16_t skill);
// The hot-key bar's part in the skill lists' drops: which of its slots a
// widget is (-1 none) and the store of the skill dropped there. Empty
// functions end it.
void SetHotKeySkillDrop(std::function<int32_t(const widgets::TQo_GrBasic*)> slotOf,
                        std::function<void(int32_t slot, uint16_t skill)> store);
// The skill a slot button of the NPC skill study window shows; 0 when the
// button is no slot of that window.
uint16_t StudyWindowSkill(const widgets::TQo_GrBasic& button);

// ---- the automatic-play windows
void ShowAutoPlayWindow();
void StopAutoPlay();
// Also known as PrepareAfterLogin: the wander forgotten at the first entry
// into the world.
void ClearAutoPlayWander();
void RememberAutoPlaySlotForReconnect();

// ---- the battle bar
void ShowBattleBar();
bool BattleBarShown();
// Slid out; or slid in and shown unless the fight start already brings it in.
void SlideBattleBarOut();
void BringInBattleBar();
// 1 the fixed ring, anything else the others; 0 without the bar.
uint8_t BattleBarLayout();
// A new arrangement saved with the places as they are, then laid out.
void ApplyBattleBarLayout(uint8_t layout);
// A fighter row of the bar marked (its byte 6), and the rows cleared.
bool BattleBarMarksFighter();
void ClearBattleBarFighterRecords();

// ---- the status panel's controlled-companion panel: a partner control
// panel that shows a partner row outside fights (a fighter slot in one)
// Made as a child of the parent; none while no fight manager exists.
widgets::TQo_GrBasic* MakeCompanionPanel(widgets::TQo_GrBasic* parent);
void SetCompanionPanelSlot(widgets::TQo_GrBasic* panel, int32_t slot);

// ---- the retreat buttons
bool AllSoldiersRetreated();
// The whole army's retreat, as the retreat buttons' own button gives it.
void RetreatWholeArmy();
// A spectator leaves: the outcome panel's choice 3 is kept and sent (11/1).
void LeaveSpectating();

}  // namespace fight
