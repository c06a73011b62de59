#pragma once
// The fight as the folders above it call it: whether a fight is on, the
// fighters' values, the field's actions the hot keys, the windows and the
// input routing start, what the battle small map draws, and the main form's
// steps (fight_screen.h). Every call does nothing (or answers "none") without
// a field. The skill, auto-play and battle bar windows are fight_windows.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/types.h"
#include "fight/fight_screen.h"

namespace actors {
class THuman;
}
namespace gamedb {
struct TGameTables;
}
namespace platform {
class FileSystem;
}
namespace player {
class TPlayer;
}
namespace world {
class TFightGround;
}

namespace fight {

class TFightField;
class TPresentationTables;

// ---- the fight as a whole
// The local player fights or watches (his fighter's state is not 0).
bool InFight();
// A field exists: from the fight's start until its end transition is over.
bool FightFieldExists();
// The field waits for a command: its command phase runs while the current
// fighter's command is neither ready nor its move armed (a fighter under the
// pointer is lit then).
bool FieldAwaitsCommand();
// The field now shown, only to tell one fight from the next; never read.
const TFightField* FieldIdentity();
// The field takes the view's moves (always, once it exists).
bool FieldActive();
uint8_t FightKind();
bool SiegeFightEx();  // kinds 5, 12, 13, 17, 18
bool SiegeFightNo13();
bool OwnsSiegeDevice();
// The side whose turn the last 53/13 began (0 before any).
uint32_t TurnSide();
// The battle ground is loaded (from the fight's start until the field goes).
bool GroundReady();
// None of the own fighters can act: the timed-effect strip then offers the
// leave (50/4), and clears the mark outside fights.
bool NothingToCommand();
void ClearNothingToCommand();
void LeaveFight();
// The field ended and freed at once while the player fights (the logout
// reset); the manager's reset at the entry into a scene.
void FreeFightField();
void ResetFightManager();
// The win and lose texts built anew for the stage window; a fault is logged.
void BuildJudgeTexts();
struct JudgeTexts {
  std::vector<std::string> Win, Lose;
  uint8_t FightKind = 0;
};
std::optional<JudgeTexts> FieldJudgeTexts();

// ---- the fighters
// A fighter's values as the windows above the fight read them.
struct FighterValues {
  int32_t Slot = 0;
  int32_t Id = 0;
  uint8_t Kind = 0;  // 1 the player's own, 2 another player's character
  uint16_t Hp = 0, Sp = 0, MaxSp = 0;
  uint8_t Side = 0;
  bool Commanded = false;
  bool Sealed = false;  // status 178 in its first or second status slot
};
std::optional<FighterValues> Fighter(int32_t slot);  // 0..100
std::optional<FighterValues> CurrentFighter();       // the one being ordered
// The slot being ordered (0 none; negative while no one is).
int32_t CurrentFighterSlot();
// The skill's cost fighter: the current one, else fighter 1.
std::optional<FighterValues> CostFighter();
// The hot key bar's verdict on a skill for the fighter being ordered (the
// current one alive, else the first player fighter): usable at all, and
// shown forbidden though usable.
struct SkillSlotUse {
  bool Usable = false;
  bool Forbidden = false;
};
SkillSlotUse HotKeySkillUse(const gamedb::TGameTables& tables, uint16_t skill);
// The first player fighter of slots 1..16 to put the server's question to,
// the field marked as asked; nullptr while the fight has none.
const actors::THuman* MarkQuestionFighter();

// ---- the field's actions
void UseItemInFight(uint16_t item, int32_t bagSlot);
// The current fighter marked as commanded, the order moving to the next.
void CommandedAdvance();
// The current fighter's turn spent in its own cell (command 2), the battle
// bar's command buttons hidden and its choice cleared; false without one.
bool SpendTurnInPlace();
// The hot key's skill chosen for the current fighter; a notice in a safe
// zone. The default attack ids 65501..65513 stand for the plain attack.
void ChooseHotKeySkill(uint16_t skill);
// The skill chosen with each fighter 1..100 (siege devices left out) as the target.
void ChooseSkillForAll(uint16_t skill);
void FinishCommandInput();
// The fight view's scrolling keys.
void FightViewKey(uint16_t key, bool down);
void FieldDoubleClick();
void SpectatorClick();
void SetPendingSlot(int32_t slotCode);
void HideOutcomePanel();
// The victory medal's question keeps its bag slot on the outcome panel; OK
// ends the performances and sends the win with the slot, Cancel forgets it.
void RememberMedalSlot(uint8_t slot);
void ConfirmVictory();
void CancelVictory();

// ---- the manager-free forms of the input routing's calls (fight_screen.h)
void FightLeftClick();
void FightRightClick();

// ---- the battle small map and the arrows over the field
struct FightView {
  int32_t CameraX = 0, CameraY = 0;
  TPoint GroundOrigin;               // how far the ground has scrolled from its origin
  int32_t OriginX = 0, OriginY = 0;  // the view's origin in field pixels
};
std::optional<FightView> CurrentFightView();
void SetFightCamera(int32_t x, int32_t y);
// The field's cells raise a picture by this much (0 without a field).
int32_t CellHeightOffset(int32_t column, int32_t row);
// Each fighter in use with a cell on the grid, with the cell's field pixels.
struct FighterMark {
  uint8_t Side = 0;
  int32_t ScreenX = 0, ScreenY = 0;
};
std::vector<FighterMark> FighterMarks();
bool SiegeFight();  // kinds 5, 12, 18
// The battle ground as the small map reads it.
enum class GroundDraw : uint8_t { None, Map, TwoLayers, OneLayer };
struct BattleGroundView {
  GroundDraw Mode = GroundDraw::None;
  world::TFightGround* Map = nullptr;  // the ground's own map, Map only
  int32_t Layer1Pic = -1, Layer1Width = 0, Layer1Height = 0;
  int32_t SceneOffsetX = 0, SceneOffsetY = 0;
  int32_t Layer3Pic = -1;
};
std::optional<BattleGroundView> BattleGround();

// ---- the skill trees' texts for the info boxes
// The skill of tree record 1..38; 0 for any other tag.
uint16_t TreeSkill(int32_t tag);
// The range picture number of a skill.
uint16_t RangePicOf(uint16_t skill);
// The tree record's skill lines for the player (name, level, needs); empty
// for an unknown tag.
std::vector<std::string> TreeSkillInfoLines(player::TPlayer& p, int32_t tag);

// ---- the main form's holdings
struct PresentationTablesFree {
  void operator()(TPresentationTables* tables) const;
};
using PresentationTablesHold = std::unique_ptr<TPresentationTables, PresentationTablesFree>;
// The battle presentation's tables for the whole run (a missing motion file
// stops the start with an error).
PresentationTablesHold LoadFightPresentation(const platform::FileSystem& files, const std::string& programDir);
void DeleteRoleFiles(int32_t accountNo, uint8_t slot);

// ---- the game master's test panels, on fighter slot `slot`
// The pose from now on: the step starts now and the action is held 1 ms.
void TestFighterPose(int32_t slot, uint8_t action);
void TestFighterMovementStyle(int32_t slot, uint8_t style);
void TestFighterEffect(int32_t slot, uint8_t kind);
// The skill set on the current fighter, then the attack presentation of
// slot 0 when that slot holds a fighter alive.
void TestSkill(uint16_t skill);
void ToggleFieldShaking();

}  // namespace fight
