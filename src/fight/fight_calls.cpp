/*
 * Gives plain functions onto the running fight, so that a caller needs neither the manager nor the
 * field in hand. Nearly all of them look up the manager or its field afresh on each call and, when
 * there is none, return a neutral result such as false, 0 or an empty optional, or do nothing.
 * Queries about fighters mostly hand back copied values, while actions are passed on to the field,
 * the manager or its outcome panel. Some calls need only a field and others a fight that InFight
 * confirms, so the two conditions must not be swapped freely.
 */
#include "fight/fight_calls.h"

#include <exception>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/presentation_tables.h"
#include "fight/skill_trees/skill_tree_table.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/outcome_panel.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// It falls in the range 171..240 that is kept in status slots 3 and 4, which is why ValuesOf looks
// in just those two.
constexpr uint8_t kCallsSealStatus = 178;
constexpr uint8_t kCallsHpAttr = 25;

// Tests only that a field exists, not that InFight holds. The result may be null and should be
// fetched anew for each call, since FreeFightField can end the field in between.
TFightField* CallsField() {
  TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

// A snapshot: later changes to the fighter do not reach the returned values, so callers ask again
// when they need fresh ones.
FighterValues ValuesOf(const TFightHum& f) {
  FighterValues v;
  v.Slot = f.Slot;
  v.Id = f.Id;
  v.Kind = f.Kind;
  v.Hp = f.Hp, v.Sp = f.Sp, v.MaxSp = f.MaxSp;
  v.Side = f.Side;
  v.Commanded = f.Commanded != 0;
  // Kinds 171..240 go to status slot 3, and the second of them to slot 4.
  v.Sealed = f.Statuses[3].Kind == kCallsSealStatus || f.Statuses[4].Kind == kCallsSealStatus;
  return v;
}

std::optional<FighterValues> ValuesOrNone(const TFightHum* f) {
  if (!f) return std::nullopt;
  return ValuesOf(*f);
}

}  // namespace

// ---- the fight as a whole

bool InFight() {
  const TFightManage* manager = FightManage();
  return manager && InFight(*manager);
}

bool FightFieldExists() { return CallsField() != nullptr; }

// True only in the command phase while the current fighter has neither a finished command nor a
// move armed.
bool FieldAwaitsCommand() {
  const TFightField* field = CallsField();
  return field && field->CommandPhase != 0 && !field->CurrentCommandReady() && !field->CurrentMoveArmed();
}

const TFightField* FieldIdentity() { return CallsField(); }

bool FieldActive() {
  const TFightField* field = CallsField();
  return field && field->IsActive();
}

uint8_t FightKind() {
  const TFightField* field = CallsField();
  return field ? field->FightKind : 0;
}

bool SiegeFightEx() {
  const TFightField* field = CallsField();
  return field && field->IsSiegeFightEx();
}

bool SiegeFightNo13() {
  const TFightField* field = CallsField();
  return field && field->IsSiegeFightNo13();
}

bool SiegeFight() {
  const TFightField* field = CallsField();
  return field && field->IsSiegeFight();
}

bool OwnsSiegeDevice() {
  const TFightField* field = CallsField();
  return field && field->OwnsSiegeDevice != 0;
}

uint32_t TurnSide() {
  const TFightField* field = CallsField();
  return field ? field->TurnSide : 0;
}

bool GroundReady() {
  const TFightManage* manager = FightManage();
  return manager && manager->Ground();
}

// The flag lives on the manager, so it can be read and cleared even when there is no field.
bool NothingToCommand() {
  const TFightManage* manager = FightManage();
  return manager && manager->NothingToCommand != 0;
}

void ClearNothingToCommand() {
  if (TFightManage* manager = FightManage()) manager->NothingToCommand = 0;
}

void LeaveFight() {
  if (TFightManage* manager = FightManage()) manager->SendFightAction4();
}

// The manager itself stays; only a fight that InFight confirms is freed, so a second call finds
// nothing to do.
void FreeFightField() {
  if (TFightManage* manager = FightManage(); manager && InFight(*manager)) FreeFightField(*manager);
}

void ResetFightManager() {
  if (TFightManage* manager = FightManage()) manager->Reset();
}

// A failure while building the texts ends here as a log line, so the caller carries on without
// them.
void BuildJudgeTexts() {
  TFightField* field = CallsField();
  if (!field) return;
  try {
    field->BuildJudgeTexts();
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string("battle information: the condition texts failed: ") + fault.what());
  }
}

// Returns the texts as they stand and does not build them; BuildJudgeTexts has to run first.
std::optional<JudgeTexts> FieldJudgeTexts() {
  const TFightField* field = CallsField();
  if (!field) return std::nullopt;
  return JudgeTexts{field->WinTexts, field->LoseTexts, field->FightKind};
}

// ---- the fighters

std::optional<FighterValues> Fighter(int32_t slot) {
  const TFightField* field = CallsField();
  return field ? ValuesOrNone(field->Fighter(slot)) : std::nullopt;
}

std::optional<FighterValues> CurrentFighter() {
  const TFightField* field = CallsField();
  return field ? ValuesOrNone(field->CurrentFighter()) : std::nullopt;
}

// 0 also means that there is no field. Since 0 is a slot number Fighter can be asked for, callers
// who need the difference should use CurrentFighter.
int32_t CurrentFighterSlot() {
  const TFightField* field = CallsField();
  return field ? field->CurrentSlot : 0;
}

// Falls back to the fighter in slot 1 when nobody is current, so the result is empty only if that
// slot has no fighter either.
std::optional<FighterValues> CostFighter() {
  const TFightField* field = CallsField();
  if (!field) return std::nullopt;
  if (const TFightHum* current = field->CurrentFighter()) return ValuesOf(*current);
  return ValuesOrNone(field->Fighter(1));
}

// Usable and Forbidden are separate answers: a skill can be usable in general and still forbidden
// at this moment. The early return leaves both at their defaults.
SkillSlotUse HotKeySkillUse(const gamedb::TGameTables& tables, uint16_t skill) {
  SkillSlotUse use;
  TFightField* field = CallsField();
  // The current fighter is considered; a fallen one or none gives the
  // player's own fighter, whose slot the general check then takes.
  int32_t considered = field ? field->CurrentSlot : -1;
  TFightHum* f = field ? field->CurrentFighter() : nullptr;
  if (f && f->Hp == 0) f = nullptr;
  // The slot is assigned inside the call so that it and the fighter change together; the general
  // check below needs both to mean the same one.
  if (!f && field) f = field->Fighter(considered = field->FirstPlayerSlot());
  // The null test must come first: without a field f is null too, and the tests after it use both.
  if (!f || !gamedb::SkillRequirementMet(tables.Skill, f->Attr66, skill) ||
      !gamedb::SkillNeedMet(tables.Skill, f->Sp, skill, f->MaxSp) || field->GeneralSkillCheck(considered, skill) != 0)
    return use;
  use.Usable = true;
  const int32_t current = field->CurrentSlot;
  // The partner and usability checks go by the current slot even if the player's own fighter was
  // considered above. A negative slot skips them.
  if (current >= 0) {
    // 255 takes the skill away, while 256 leaves it usable but forbidden. Any other result changes
    // neither.
    const int32_t partner = field->CheckPartnerSkill(current, skill, false);
    if (partner == 255) use.Usable = false;
    if (partner == 256) use.Forbidden = true;
    // Runs after the partner result because it asks only about a skill still usable, and not at
    // all while CommandTimeLeft is 255.
    if (use.Usable && field->CommandTimeLeft != 255 && field->IsSkillUsable(current, skill) == 0) use.Forbidden = true;
  }
  return use;
}

// Takes the first fighter in slots 1 to 16 with a positive id and kind 2. QuestionAsked is set
// only when one is found, so a failed call leaves the field unchanged. The pointer still belongs
// to the field.
const actors::THuman* MarkQuestionFighter() {
  TFightManage* manager = FightManage();
  TFightField* field = manager && InFight(*manager) ? manager->Field() : nullptr;
  if (!field) return nullptr;
  for (int32_t slot = 1; slot <= 16; ++slot) {
    const TFightHum* f = field->Fighter(slot);
    if (f && f->Id > 0 && f->Kind == 2) {
      field->QuestionAsked = 1;
      return f;
    }
  }
  return nullptr;
}

// ---- the field's actions

void UseItemInFight(uint16_t item, int32_t bagSlot) {
  if (TFightField* field = CallsField()) field->UseItemInFight(item, bagSlot);
}

void CommandedAdvance() {
  TFightField* field = CallsField();
  if (!field) return;
  // Marked before the advance, while CurrentFighter still gives the one whose turn is ending.
  if (TFightHum* current = field->CurrentFighter()) current->Commanded = 1;
  field->AdvanceToNextFighter();
}

// Sends command 2 at the fighter's own cell, so the turn is used without going anywhere. Unlike
// CommandedAdvance it does not move on to the next fighter. False means nothing was sent.
bool SpendTurnInPlace() {
  TFightField* field = CallsField();
  TFightHum* current = field ? field->CurrentFighter() : nullptr;
  if (!current) return false;
  current->Commanded = 1;
  field->SendCommand(2, field->CurrentSlot, current->CellX, current->CellY);
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(false);
  // The choices are cleared only after the command has gone out, so they are still in place during
  // the send.
  current->ChosenSkill = 0;
  current->ChosenItem = 0;
  return true;
}

void ChooseHotKeySkill(uint16_t skill) {
  TFightField* field = CallsField();
  if (!field || field->CheckCrystalSkill(skill)) return;
  // This whole range stands for the basic attack: 65505 becomes 65535, and once chosen it is
  // exchanged below for the default skill of the player's body and look.
  if (skill >= 65501 && skill <= 65513) skill = 65535;
  TFightHum* current = field->CurrentFighter();
  // Checked before anything is chosen, so a refusal in the safe zone leaves the fighter's earlier
  // choice as it was.
  if (current && field->SafeZoneCell(current->CellX, current->CellY)) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("無法在安全區攻擊"), 2000);
    return;
  }
  field->ChooseSkill(skill, true);
  // Has to follow ChooseSkill, as it looks at what is now stored on the fighter. Without a local
  // player the 65535 stays.
  if (current && current->ChosenSkill == 65535)
    if (const player::TPlayer* me = player::LocalPlayer())
      current->ChosenSkill = gamedb::DefaultAttackSkillId(me->BodyKind, static_cast<uint8_t>(me->LookNo));
  const gamedb::TGameTables* tables = actors::Tables();
  // Skills of this target kind need no pick from the player: the current fighter is clicked as the
  // target at once.
  if (current && tables && tables->Skill.IsTargetKind3(skill)) field->ClickAsTarget(*current);
}

// Goes through slots 1 to 100, passing over empty ones and siege devices. The skill is chosen
// again before each click, so no click relies on the choice left by the one before.
void ChooseSkillForAll(uint16_t skill) {
  TFightField* field = CallsField();
  if (!field) return;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    TFightHum* f = field->Fighter(slot);
    if (!f || field->IsSiegeDevice(slot)) continue;
    field->ChooseSkill(skill, true);
    field->ClickAsTarget(*f);
  }
}

// Asks for a running fight and not just a field, unlike most of the calls here.
void FinishCommandInput() {
  TFightManage* manager = FightManage();
  if (TFightField* field = manager && InFight(*manager) ? manager->Field() : nullptr) field->FinishCommandInput();
}

void FightViewKey(uint16_t key, bool down) {
  if (TFightField* field = CallsField()) down ? field->KeyDown(key) : field->KeyUp(key);
}

void FieldDoubleClick() {
  if (TFightManage* manager = FightManage()) manager->FieldDoubleClick();
}

void SpectatorClick() {
  if (TFightManage* manager = FightManage()) manager->SpectatorClick();
}

void SetPendingSlot(int32_t slotCode) {
  if (TFightManage* manager = FightManage()) manager->SetPendingSlot(slotCode);
}

void HideOutcomePanel() {
  TFightManage* manager = FightManage();
  if (!manager) return;
  TFightForm1& result = manager->OutcomePanel();
  if (result.Visible) result.Hide();
}

// The slot is stored with the manager's current FightEndCount, so the two must be written together
// to tell which fight the slot was picked for.
void RememberMedalSlot(uint8_t slot) {
  TFightManage* manager = FightManage();
  if (!manager) return;
  manager->OutcomePanel().MedalSlot = slot;
  manager->OutcomePanel().MedalFight = manager->FightEndCount;
}

void ConfirmVictory() {
  if (TFightManage* manager = FightManage()) manager->OutcomePanel().MedalConfirmed();
}

void CancelVictory() {
  if (TFightManage* manager = FightManage()) manager->OutcomePanel().MedalCancelled();
}

void FightLeftClick() {
  if (TFightManage* manager = FightManage()) FightLeftClick(*manager);
}

void FightRightClick() {
  if (TFightManage* manager = FightManage()) FightRightClick(*manager);
}

// ---- the battle small map and the arrows over the field

std::optional<FightView> CurrentFightView() {
  const TFightField* field = CallsField();
  if (!field) return std::nullopt;
  return FightView{field->View.CameraX, field->View.CameraY, field->GroundOrigin(), kViewOriginX, kViewOriginY};
}

// Changes only the view's corner. The scroll direction and a pending camera return keep their
// state and may move the view again.
void SetFightCamera(int32_t x, int32_t y) {
  if (TFightField* field = CallsField()) field->View.CameraX = x, field->View.CameraY = y;
}

int32_t CellHeightOffset(int32_t column, int32_t row) {
  const TFightField* field = CallsField();
  return field ? field->CellHeightOffset(column, row) : 0;
}

// Each mark is placed at its cell's screen position, not the fighter's own, so it moves cell by
// cell. Slot 0 is left out, and the marks carry no slot number.
std::vector<FighterMark> FighterMarks() {
  std::vector<FighterMark> marks;
  const TFightField* field = CallsField();
  if (!field) return marks;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum* f = field->Fighters[static_cast<size_t>(slot)].get();
    // The grid test guards the lookup below: a fighter standing off the grid would index outside
    // Cells.
    if (!f || !f->Used || !world::InFightGrid(f->CellX, f->CellY)) continue;
    const TBattleCell& cell = field->Grid.Cells[f->CellX][f->CellY];
    marks.push_back({f->Side, cell.ScreenX, cell.ScreenY});
  }
  return marks;
}

std::optional<BattleGroundView> BattleGround() {
  const TFightManage* manager = FightManage();
  const KP_TBattleGround* ground = manager ? manager->Ground() : nullptr;
  if (!ground) return std::nullopt;
  BattleGroundView view;
  switch (ground->DrawMode) {
    case kGroundMap:
      view.Mode = GroundDraw::Map;
      break;
    case kGroundTwoLayers:
      view.Mode = GroundDraw::TwoLayers;
      break;
    case kGroundOneLayer:
      view.Mode = GroundDraw::OneLayer;
      break;
    // An unknown mode keeps the view's default Mode, and the remaining fields are still filled in.
    default:
      break;
  }
  // The ground keeps ownership of the map, so the view must not be held longer than the ground
  // itself.
  view.Map = ground->GroundMap.get();
  view.Layer1Pic = ground->Layer1Pic;
  view.Layer1Width = ground->Layer1Width, view.Layer1Height = ground->Layer1Height;
  view.SceneOffsetX = ground->SceneOffsetX, view.SceneOffsetY = ground->SceneOffsetY;
  view.Layer3Pic = ground->Layer3Pic;
  return view;
}

// ---- the skill trees

uint16_t TreeSkill(int32_t tag) {
  // Tags run from 1 to kSkillTreeRecords inclusive and index the table directly, with no shift by
  // one. Any other tag gives 0.
  if (tag < 1 || tag > kSkillTreeRecords) return 0;
  return SkillTreeTable[static_cast<size_t>(tag)].SkillId;
}

// ---- the main form's holdings

void PresentationTablesFree::operator()(TPresentationTables* tables) const { delete tables; }

// Ownership passes from the loader's pointer to one with its own deleter, whose body is defined
// here where the table type is complete. Holders can then keep the tables without knowing that
// type.
PresentationTablesHold LoadFightPresentation(const platform::FileSystem& files, const std::string& programDir) {
  return PresentationTablesHold(LoadPresentationTables(files, programDir).release());
}

// ---- the game master's test panels

void TestFighterPose(int32_t slot, uint8_t action) {
  const TFightField* field = CallsField();
  TFightHum* fighter = field ? field->Fighter(slot) : nullptr;
  if (!fighter) return;
  // One clock reading serves both the step and the held action, so they start at the same tick.
  const uint32_t now = platform::GetClock().TickCount();
  fighter->StepStart = now;
  fighter->HoldAction(action, 0, 1, now);
}

void TestFighterMovementStyle(int32_t slot, uint8_t style) {
  const TFightField* field = CallsField();
  if (TFightHum* fighter = field ? field->Fighter(slot) : nullptr) fighter->MovementStyle = style;
}

void TestFighterEffect(int32_t slot, uint8_t kind) {
  const TFightField* field = CallsField();
  TFightHum* fighter = field ? field->Fighter(slot) : nullptr;
  if (!fighter) return;
  // The split cell is reset before the mode is set, so this effect does not start from a cell left
  // by an earlier one.
  if (kind == 5) fighter->SplitCell = {0, 0};
  fighter->SetEffectMode(kind);
}

// A skill of 0 keeps whatever the current fighter had chosen. The action starts only if the
// fighter in slot 0 has a positive attribute 25 and the first attack exists.
void TestSkill(uint16_t skill) {
  TFightField* field = CallsField();
  if (!field) return;
  if (TFightHum* current = field->CurrentFighter(); current && skill != 0) current->ChosenSkill = skill;
  TFightHum* first = field->Fighter(0);
  if (first && first->GetAttr(kCallsHpAttr) > 0 && field->Attacks[0]) field->Attacks[0]->StartAction(1, 0);
}

void ToggleFieldShaking() {
  // Any value other than 0 counts as on and turns to 0. While it is off, DrawGroundObject uses a
  // zero shake whatever ShakeOffset holds.
  if (TFightField* field = CallsField()) field->ShakingOn = field->ShakingOn ? 0 : 1;
}

}  // namespace fight
