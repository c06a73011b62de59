// The field's and its fighters' steps that read or set the fight's windows:
// the locked target and the preset rows of the battle bar, the move preview
// the bar's buttons hide, a fighter's arrival and exit, and the hover heads.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "fight/board/skill_target_checks.h"
#include "fight/field/attack.h"
#include "fight/field/field_items.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "fight/grid/area_shapes.h"
#include "fight/grid/path_preview.h"
#include "fight/presentation/skill_motion.h"
#include "fight/rounds/skill_performer.h"
#include "fight/windows/battle_head_form.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_skill_form.h"
#include "fight/windows/retreat_buttons.h"
#include "gamedb/characters/formula_table.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "net/control_fields.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud_settings.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

// Locks targets for the battle bar's preset rows and settles what follows when a fighter ends a
// walk or leaves the fight. The bar holds the presets: the lock writes a target kind and index
// there, and PresetRow reads them from there. An arrival clears the walking state first, then
// either leaves the fight or goes on to repeat a pick and offer commands. Leaving splits in two:
// the player's own fighter starts the way out of the battle map, while another is removed from its
// slot.
constexpr int32_t kStepLockReach = 20;
constexpr int32_t kStepNoticeMs = 1200;
constexpr uint8_t kStepWalkingToAct = 3;
constexpr uint16_t kStepWaitSkill = 60021;
constexpr uint8_t kStepNotFighting = 0;
constexpr uint8_t kStepWatching = 4;
constexpr uint8_t kStepPlayerLeaveHold = 3;
constexpr uint8_t kStepFighting = 1;
constexpr uint16_t kStepPlayerSlot = 1;
// Kind 32 passes here but not in StepPlayerOrFollower, so its arrival neither sets Commanded nor
// shows the field effects, yet it can still repeat a picked target.
bool StepOwnKind(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24 || kind == 32; }
bool StepPlayerOrFollower(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24; }
}  // namespace

// The result tells whether lock mode was on at entry, not whether a target was locked. A refusal
// leaves LockMode as it was, so the next try can still lock; it is cleared only after a target has
// passed the checks.
bool TFightField::LockTargetUnderPointer(TPoint pointerCell) {
  const bool armed = manager_.LockMode != 0;
  TFightHum* f = CurrentSlot > 0 ? Fighter(CurrentSlot) : nullptr;
  if (!f) return armed;
  TPoint cell = pointerCell;
  if (FixedLayout) {
    const TFightHum* selected = manager_.PendingSlot > 0 ? Fighter(manager_.PendingSlot) : nullptr;
    if (!selected) return armed;
    cell = {selected->CellX, selected->CellY};
  }
  widgets::TNoticeBoxes& notices = widgets::NoticeBoxes();
  const TSkillBytes b = SkillBytesOf(f->ChosenSkill);
  const uint8_t s = StructureAtCell(cell.X, cell.Y, false);
  TPresetRow row;
  if (s != 0) {
    const world::TSetSceElement& structure = *StructureSlots.Structure(s);
    const TPoint first{structure.GridCells[1].Column, structure.GridCells[1].Row};
    // The range is measured to GridCells[1] even when another cell of the structure was pointed
    // at, while the hit check below uses the pointed cell. A distance of 20 passes and 21 is
    // refused.
    if (world::GridDistance(first.X, first.Y, f->CellX, f->CellY) > kStepLockReach) {
      notices.ShowText(base::Big5Text("超過可鎖定的範圍"), kStepNoticeMs);
      return armed;
    }
    if (!StructureHittable(*this, CurrentSlot, b, cell)) return armed;
    row.TargetKind = 2;
    row.TargetIndex = s;
  } else {
    const uint8_t occupant = Grid.OccupantSlotAt(cell.X, cell.Y);
    const TFightHum* t = occupant ? Fighter(occupant) : nullptr;
    if (!t) {
      notices.ShowText(base::Big5Text("沒有可以鎖定的目標"), kStepNoticeMs);
      return armed;
    }
    if (world::GridDistance(t->CellX, t->CellY, f->CellX, f->CellY) > kStepLockReach) {
      notices.ShowText(base::Big5Text("超過可鎖定的範圍"), kStepNoticeMs);
      return armed;
    }
    if (!FighterHittable(*this, CurrentSlot, b, cell)) return armed;
    row.TargetKind = 1;
    row.TargetIndex = occupant;
  }
  if (TWY_BattleMainForm* bar = BattleMainForm()) {
    bar->SetLockTarget(f->Kind, f->MercenaryRow, row.TargetKind == 1, row.TargetIndex);
    bar->RefreshFighterRow(f->Kind, f->MercenaryRow);
  }
  manager_.LockMode = 0;
  return armed;
}

// A default row comes back without a bar, for a slot outside 1..kFighterSlots - 1, or when column
// 1 is 0. Otherwise column 4 gives the target kind and column 3 its index.
TFightField::TPresetRow TFightField::PresetRow(int32_t slot) const {
  TPresetRow row;
  const TWY_BattleMainForm* bar = BattleMainForm();
  // The row's state byte (automatic or not) opens the preset, not its lock.
  if (!bar || slot < 1 || slot >= kFighterSlots || bar->FighterPreset(slot, 1) == 0) return row;
  row.State = 1;
  row.TargetKind = static_cast<uint8_t>(bar->FighterPreset(slot, 4));
  row.TargetIndex = bar->FighterPreset(slot, 3);
  return row;
}

// The preview needs MovePoints at 0, the range shown and no move made yet. A visible Buttons[1]
// hides it; without a bar nothing does.
bool TFightField::MovePreviewShows(const TFightHum& c) const {
  if (FixedLayout || c.MovePoints != 0 || !c.MoveRangeShown || c.HasMoved) return false;
  const TWY_BattleMainForm* bar = BattleMainForm();
  return !(bar && bar->Buttons[1] && bar->Buttons[1]->Visible);
}

void TFightHum::ArriveAtCell() {
  ResetStep();
  Hidden = 0;
  Walking = 0;
  TFightField* field = Field();
  if (!field) return;
  // The facing toward the automatic target is stored 8 higher, so a FacingTo result of 2 becomes
  // 10. Without a target the old facing stays, but the mode still ends.
  if (EffectMode == kStepWalkingToAct) {
    if (const TFightHum* target = AutoTargetSlot > 0 ? field->Fighter(AutoTargetSlot) : nullptr)
      WalkFacing = static_cast<uint8_t>(8 + FacingTo(MapX, MapY, target->MapX, target->MapY));
    base::Service<seams::HudSettings>().RestoreQuickWalk();
    SetEffectMode(0);
  }
  field->ReleaseUntrodden();
  if (!StepOwnKind(Kind)) {
    Commanded = 1;
    ShowFieldEffects();
  }
  // The flag is used up once. The return has to follow LeaveFight at once, because that call can
  // replace the fighter in this slot.
  if (NoCommand) {
    NoCommand = 0;
    if (TFightHum* registered = field->Fighter(field->FighterAtCell(CellX, CellY))) registered->ClearBuffs();
    LeaveFight();
    return;
  }
  const actors::THuman* local = field->Manager().LocalPlayer();
  if (StepPlayerOrFollower(Kind)) {
    if (local && local->FightState != kStepNotFighting && local->FightState != kStepWatching)
      if (items::TItems* all = items::CurrentItems()) all->Things.ShowGainedItems();
    ShowFieldEffects();
    if (field->FieldItems) field->FieldItems->ClearTaken();
  }
  const bool own = (Kind == 1 || Kind == 4 || Kind == 24 || Kind == 32) && field->OwnsFighter(*this);
  if (own) {
    // A target picked while the fighter walked is picked again.
    TFightHum* picked = field->LastTargetSlot > 0 ? field->Fighter(field->LastTargetSlot) : nullptr;
    if (picked && picked->Used && picked->Shown) field->ClickAsTarget(*picked);
    // The manager takes the target cell when a fighter stands on it; any
    // other cell is a refusal and falls to the teammate heads.
    if (field->FighterAtCell(field->PickedCellX, field->PickedCellY) != 0) {
      field->SelectDefaultCommand();
      if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(true);
    } else if (TWY_BattleMainForm* bar = BattleMainForm()) {
      bar->TargetTeammateHead();
    }
  }
  // Past this point only the fighter in CurrentSlot goes on: it gets the command buttons if it can
  // act, and otherwise the wait skill may be chosen for it.
  if (field->CurrentSlot != Slot) return;
  TWY_BattleMainForm* bar = BattleMainForm();
  if (HasUsableAction()) {
    if (bar) bar->SetCommandButtons(true);
    return;
  }
  if (bar && bar->BarFighter != Slot) return;
  field->ChooseSkill(kStepWaitSkill, false);
  // A nonzero ChosenSkill shows that a choice is in place; the fighter is then clicked as its own
  // target, with no pick from the player.
  if (ChosenSkill != 0) field->ClickAsTarget(*this);
}

void TFightHum::LeaveFight() {
  if (Slot == 0) return;
  TFightField* field = Field();
  if (!field) return;
  TFightManage& manager = field->Manager();
  actors::THuman* local = manager.LocalPlayer();
  // Slot 1 alone is not enough: the Id must also match the local player's, or the fighter takes
  // the plain removal below.
  if (Slot == kStepPlayerSlot && local && Id == local->Id) {
    if (net::ControlFields* control = base::Service<seams::MainForm>().Control())
      control->RecvHold = kStepPlayerLeaveHold;
    // This must come before FightState is set to 0 below, or the test could not hold and the wait
    // would not be ended here.
    if (local->FightState == kStepFighting) events::EndFightWait();
    // A standard exception from the frame change or the button hiding is only logged, so the state
    // reset and the hand-over to FightEnd still run.
    try {
      base::Service<seams::Navigation>().LeaveBattleMapFrame();
      if (THJ_SoldierRetreatBtnAry* retreat = RetreatButtons()) retreat->Hide();
    } catch (const std::exception& e) {
      platform::LogWarning(std::string("leaving the fight: ") + e.what());
    }
    local->FightState = 0;
    seams::RoadShell& shell = base::Service<seams::RoadShell>();
    if (!gamedb::IsListedSceneUsable(player::LocalPlayerScene(), true, false))
      shell.StartTransition(manager.ReturnTransition);
    // The callback keeps a reference to the manager, so the manager must still exist when the
    // transition finishes.
    shell.SetTransitionDone([&manager] { manager.FightEnd(); });
  } else {
    // His head on the battle bar goes with him: its place and its clicks.
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->RemoveTeammateHead(Slot);
    // The slot gets a fresh fighter: nothing of this one is touched after.
    field->RemoveFighter(Slot);
  }
  // Refreshing the heads makes every own row automatic. Only the remote play
  // wants that (it keeps them so every frame anyway); a leave switches no one.
  if (player::TPlayer* me = player::LocalPlayer(); me && me->IsAutoFightOn()) me->RefreshBattleHeads();
}

}  // namespace fight
