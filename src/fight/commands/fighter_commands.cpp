// Commanding the current fighter: a click on a grid cell becomes the
// fighter's command (50/1 attack or skill, 50/2 item, 50/3 move), checked
// and sent, and the input moves on to the next own fighter.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "fight/commands/fighter_commands.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/presentation/skill_motion.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/outcome_panel.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr uint16_t kBasicAttack = 10001, kFighterCommandsItemSkill = 60021, kFighterCommandsSpecialSkill = 60041,
                   kFighterCommandsCaptureSkill = 10008;
constexpr uint8_t kFighterCommandsWatching = 4, kOwnKind = 1, kFighterCommandsPartnerKind = 4,
                  kFighterCommandsMercenaryKind = 24, kFighterCommandsCloneKind = 32;
constexpr int32_t kFighterCommandsCursorNormal = 0, kCursorMove = 7;
constexpr int32_t kSafeZoneMs = 2000, kRefusalMs = 1200;
constexpr uint8_t kRevivalKind = 8;
constexpr uint8_t kItemSkillClass = 24;

void Show(const char* utf8, int32_t ms) { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms); }

// These two skills are exempt from the area tests and from the first safe-zone refusal, and
// CurrentCommandReady does not count them as a ready command.
bool Special(uint16_t skill) { return skill == kFighterCommandsItemSkill || skill == kFighterCommandsSpecialSkill; }

}  // namespace

void HideFighterMenus() {
  seams::MainForm& shell = base::Service<seams::MainForm>();
  shell.HideWindow("TNB_FightEnemyMenu");
  shell.HideWindow("TNB_FightPlayerMenu");
}

// The field's own answers: the area shapes and searches of the grid, the
// fighter's move range.
void TFightManage::SetFieldCommandGrid() {
  // The callbacks capture the manager, not the field, and read field_ at each call, so they stay
  // valid when the field is replaced and give an empty answer when there is none. They must not
  // outlive the manager. InSkillArea, NearestReachableCell and CanMoveTo are called below without
  // a test for being set, so this has to run before the first command.
  TCommandGrid& g = CommandGrid;
  g.InSkillArea = [this](int32_t slot, uint16_t skill, TPoint user, TPoint target) {
    const TFightHum* f = field_ ? field_->Fighter(slot) : nullptr;
    return f && field_->SkillTargetInArea(f->BodySize, user, field_->SkillRange(slot, skill), skill, target);
  };
  g.AnyTargetInArea = [this](int32_t slot, uint16_t skill, TPoint target) {
    const TFightHum* f = field_ ? field_->Fighter(slot) : nullptr;
    return f && field_->SearchSkillArea(3, slot, skill, {f->CellX, f->CellY}, target);
  };
  g.NearestReachableCell = [this](int32_t slot, TPoint goal) {
    TPoint out;
    if (field_) field_->NearestReachableCell(slot, goal, out);
    return out;
  };
  // The fighter's move range, built as its turn starts (TFightHum.BuildMoveRange).
  g.CanMoveTo = [this](int32_t slot, TPoint cell) {
    const TFightHum* f = field_ ? field_->Fighter(slot) : nullptr;
    return f && f->CanMoveTo(cell);
  };
  g.PickPresetSkill = [this](int32_t slot) -> uint16_t {
    return field_ ? field_->PickPresetSkill(slot) : kBasicAttack;
  };
  g.ShowMoveRange = [this](int32_t slot) {
    if (TFightHum* f = field_ ? field_->Fighter(slot) : nullptr) f->BuildMoveRange(0, 0, 0, 1);
  };
  g.LockTarget = [this](TPoint cell) {
    if (field_) field_->LockTargetUnderPointer(cell);
  };
  g.AutoTarget = [this](int32_t slot) {
    if (TFightHum* f = field_ ? field_->Fighter(slot) : nullptr) field_->ChooseTarget(slot, f->ChosenSkill);
  };
  g.StructureAt = [this](int32_t x, int32_t y) -> int32_t { return field_ ? field_->StructureAtCell(x, y, false) : 0; };
  g.StructureSide = [this](int32_t slot) -> uint8_t {
    const world::TSetSceElement* s = field_ ? field_->StructureSlots.Structure(slot) : nullptr;
    return s ? s->Side : 0;
  };
}

TFightForm1& TFightManage::OutcomePanel() {
  // Built on first use; the screen width is read at that moment and not again.
  if (!outcomePanel_)
    outcomePanel_ = std::make_unique<TFightForm1>(*this, base::Service<seams::MainForm>().ScreenWidth());
  return *outcomePanel_;
}

int32_t TFightManage::PartnerRowOf(uint32_t partnerId) const {
  const auto* p = dynamic_cast<const player::TPlayer*>(LocalPlayer());
  if (!p || partnerId == 0) return 0;
  // Rows count from 1, which leaves 0 free to mean not found. The walk stops at the shorter of the
  // list and kPartnerRows, and empty rows are skipped.
  for (size_t row = 1; row < p->Followers.size() && row <= static_cast<size_t>(player::kPartnerRows); ++row)
    if (p->Followers[row] && p->Followers[row]->Id == static_cast<int32_t>(partnerId)) return static_cast<int32_t>(row);
  return 0;
}

TFightManage::Command TFightManage::CurrentCommand() const {
  Command c;
  // Without a current fighter the default Command goes back. Otherwise the target cell comes from
  // the field and the rest from the fighter, so both must be filled in before a command is sent.
  const TFightHum* f = field_ && field_->CurrentSlot >= 1 ? field_->Fighter(field_->CurrentSlot) : nullptr;
  if (!f) return c;
  c.Slot = field_->CurrentSlot;
  c.Column = static_cast<uint8_t>(f->CellX);
  c.Row = static_cast<uint8_t>(f->CellY);
  c.TargetColumn = field_->PickedCellX;
  c.TargetRow = field_->PickedCellY;
  c.SkillId = f->ChosenSkill;
  c.SkillByte = f->CrystalSlot;
  c.ItemId = f->ChosenItem;
  c.ItemSlot = f->ChosenItemSlot;
  c.DestColumn = f->MoveTargetX;
  c.DestRow = f->MoveTargetY;
  return c;
}

void TFightManage::SendCurrentCommand(uint8_t sub) const {
  // The message is built from the current fighter's state, not from arguments, so send before
  // advancing to the next fighter. Sub 1 carries the picked cell and the skill, 2 the picked cell
  // and the item, 3 the destination alone; other values, such as the power form's 5, carry just
  // the fighter's own cell.
  const Command c = CurrentCommand();
  if (c.Slot < 1 || c.Slot >= kFighterSlots)
    throw RangeFault("fighter slot " + std::to_string(c.Slot) + " outside the field");
  net::FightCommand command;
  command.Sub = sub;
  command.Fighter = {c.Column, c.Row};
  if (sub == 1 || sub == 2) {
    command.Target = {c.TargetColumn, c.TargetRow};
    command.Id = sub == 1 ? c.SkillId : c.ItemId;
    command.Last = sub == 1 ? c.SkillByte : c.ItemSlot;
  } else if (sub == 3) {
    command.Target = {c.DestColumn, c.DestRow};
  }
  net::SendFightCommand(command);
}

// ---- what the grid answers the command input

TPoint TFightField::PointerCell(bool Heights) const {
  const TPoint screen = actors::SpriteWorld().MainPointer();
  const TPoint origin = GroundOrigin();
  // From screen to ground pixels: take off the view's corner, then add the ground's origin and the
  // camera's offset.
  const int32_t x = screen.X - kViewOriginX + origin.X + View.CameraX;
  const int32_t y = screen.Y - kViewOriginY + origin.Y + View.CameraY;
  if (Heights) {
    // Each level of a cell is drawn this many pixels higher.
    constexpr int32_t kLevelPx = 50;
    // Two rows a band: a level whose point lies at y + 25 + level * 50 >=
    // 2550 lands past the grid's last row, one at <= -100 before its first,
    // so only the levels between can match (a level of margin on each side).
    const auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    // Division must round down for negative values too, where C++ rounds toward zero. With y =
    // 600, top is 1925 / 50 = 38 plus 1, so 39, and bottom is -725 / 50 = -15, raised to 1: levels
    // 39 to 1 are tried. With y = 3000 top is -9 and the loop doesn't run.
    const auto top = static_cast<int32_t>(std::min<int64_t>(UINT8_MAX, floorDiv(2525 - int64_t{y}, kLevelPx) + 1));
    const auto bottom = static_cast<int32_t>(std::max<int64_t>(1, floorDiv(-125 - int64_t{y}, kLevelPx)));
    // Going from the highest level down lets the tallest matching cell win where several are drawn
    // over the same pixel. Level 0 is left to the flat conversion after the loop, whose result may
    // lie outside the grid, so callers check it.
    for (int32_t level = top; level >= bottom; --level) {
      const TPoint cell = world::GridScreenToCell(x, y + level * kLevelPx);
      if (world::InFightGridPt(cell) && Grid.Cells[cell.X][cell.Y].Height == level) return cell;
    }
  }
  return world::GridScreenToCell(x, y);
}

TFightHum* TFightField::CurrentFighter() const {
  return CurrentSlot >= 1 && CurrentSlot < kFighterSlots ? Fighter(CurrentSlot) : nullptr;
}

bool TFightField::OwnsFighter(const TFightHum& f) const {
  const actors::THuman* local = manager_.LocalPlayer();
  if (!local || !f.Used) return false;
  // Kinds 1 and 2 are matched by their own id, partners, mercenaries and clones by their owner's.
  // With a local id of 700, a kind 4 fighter with OwnerId 700 is own, while a kind 2 fighter with
  // Id 701 is not. Other kinds are never own.
  if (f.Kind == kOwnKind || f.Kind == 2) return f.Id == local->Id;
  return (f.Kind == kFighterCommandsPartnerKind || f.Kind == kFighterCommandsMercenaryKind ||
          f.Kind == kFighterCommandsCloneKind) &&
         f.OwnerId == static_cast<uint32_t>(local->Id);
}

bool TFightField::CurrentCommandReady() const {
  const TFightHum* f = CurrentFighter();
  // Ready means that the next click can be taken as the skill's target: an ordinary skill is
  // chosen, nothing has been ordered yet and no move is armed or shown. A chosen item alone does
  // not count.
  if (manager_.LockMode || !f || f->ChosenSkill == 0 || Special(f->ChosenSkill) || f->Commanded || f->MoveArmed ||
      f->MoveRangeShown)
    return false;
  return SkillRow(f->ChosenSkill) != 0;
}

bool TFightField::CurrentMoveArmed() const {
  const TFightHum* f = FixedLayout ? nullptr : CurrentFighter();
  // Stricter than MoveModeArmed: the layout must not be fixed, MovePoints must be 0 and the bar's
  // button 1 must not be visible.
  if (!f || f->MovePoints != 0 || !f->MoveArmed || f->MoveGiven) return false;
  const TWY_BattleMainForm* bar = BattleMainForm();
  return !(bar && bar->Buttons[1] && bar->Buttons[1]->Visible);
}

bool TFightField::SafeZoneCell(int32_t x, int32_t y) const {
  return Grid.IsSafeZoneCell(manager_.EntryRecord(), EntryId, x, y);
}

// ---- the manager's command input

bool TFightManage::MoveModeArmed() const {
  const TFightHum* f = field_ ? field_->CurrentFighter() : nullptr;
  return f && f->MoveArmed && !f->MoveGiven;
}

void TFightManage::ShowMoveRange(TFightHum& f) {
  // Dropping the skill and setting MoveRangeShown makes CurrentCommandReady answer false, so the
  // next click can't be taken for an attack.
  f.ChosenSkill = 0;
  f.MoveRangeShown = 1;
  PendingMove = 1;
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kCursorMove);
  // The buttons make way for the cell the fighter shall walk to.
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(false);
  if (CommandGrid.ShowMoveRange) CommandGrid.ShowMoveRange(f.Slot);
}

bool TFightManage::CellCommand(int32_t x, int32_t y) {
  if (!field_ || field_->FixedLayout) return false;
  TFightField& field = *field_;
  const bool inGrid = world::InFightGrid(x, y);
  // Slot 0 stands for an empty cell, and a cell outside the grid is treated alike.
  const uint8_t targetSlot = inGrid ? field.Grid.OccupantSlotAt(x, y) : 0;
  TFightHum* f = field.CurrentFighter();
  if (f && !f->MoveRangeShown && !Special(f->ChosenSkill) && inGrid && field.SafeZoneCell(x, y)) {
    Show("無法攻擊安全區的目標", kSafeZoneMs);
    return false;
  }
  const int32_t structure = CommandGrid.StructureAt ? CommandGrid.StructureAt(x, y) : 0;
  const actors::THuman* local = LocalPlayer();
  // A local player who is only watching can't command, unless the field allows free command.
  if (!f || !(field.FreeCommand || (local && local->FightState != kFighterCommandsWatching))) return false;
  const TFightHum* target = targetSlot ? field.Fighter(targetSlot) : nullptr;
  const TPoint cell{x, y}, own{f->CellX, f->CellY};
  // Nothing is ready and the fighter has not walked yet. A click on anything but an enemy then
  // shows the move range; on an enemy, a fighter without a choice strikes if the preset skill
  // reaches and otherwise walks closer.
  if (!field.CurrentCommandReady() && !f->MoveGiven) {
    const bool noChoice = f->ChosenSkill == 0 && f->ChosenItem == 0 && !f->MoveArmed;
    const bool enemyThere = (target && target->Used && target->Side != f->Side) ||
                            (structure && CommandGrid.StructureSide && CommandGrid.StructureSide(structure) != f->Side);
    if (!enemyThere) {
      ShowMoveRange(*f);
      return true;
    }
    if (noChoice) {
      const uint16_t skill = CommandGrid.PickPresetSkill ? CommandGrid.PickPresetSkill(f->Slot) : kBasicAttack;
      // The skill is stored provisionally. If it reaches the cell, it stays and the code falls
      // through to SkillCommand; each way out inside this block clears it again.
      f->ChosenSkill = skill;
      if (CommandGrid.InSkillArea(f->Slot, skill, own, cell)) {
        if (field.SafeZoneCell(x, y) || field.SafeZoneCell(own.X, own.Y)) {
          Show(field.SafeZoneCell(x, y) ? "無法攻擊安全區的目標" : "無法在安全區攻擊", kSafeZoneMs);
          f->ChosenSkill = 0;
          return true;
        }
      } else {
        const TPoint approach = CommandGrid.NearestReachableCell(f->Slot, cell);
        f->ChosenSkill = 0;
        // The fighter walks only if the nearest cell is a different one, in the grid and in its
        // range; otherwise the range is shown for the player to choose. The enemy's cell is kept
        // as the picked cell, while the walk goes to the approach cell.
        if (approach != own && world::InFightGrid(approach.X, approach.Y) && CommandGrid.CanMoveTo(f->Slot, approach)) {
          field.PickedCellX = static_cast<uint8_t>(x);
          field.PickedCellY = static_cast<uint8_t>(y);
          MoveCommand(true, approach.X, approach.Y);
        } else {
          ShowMoveRange(*f);
        }
        return true;
      }
    }
  }
  // Without a choice (a fighter that has moved): the default skill, which
  // strikes at once only a structure; a fighter on the cell was picked by the click.
  if (f->ChosenSkill == 0 && f->ChosenItem == 0 && !f->MoveArmed) {
    if (inGrid && field.SafeZoneCell(x, y)) {
      Show("無法攻擊安全區的目標", kSafeZoneMs);
      return false;
    }
    if (field.SafeZoneCell(own.X, own.Y)) {
      Show("無法在安全區攻擊", kSafeZoneMs);
      return false;
    }
    // The pick stays stored even when there is no structure to hit, so the next click already
    // finds a chosen skill.
    f->ChosenSkill = CommandGrid.PickPresetSkill ? CommandGrid.PickPresetSkill(f->Slot) : kBasicAttack;
    if (structure == 0) return false;
  }
  if (!f->MoveArmed) {
    // An item outranks a skill: with both chosen, the item command is sent.
    if (f->ChosenSkill != 0 && f->ChosenItem == 0) return SkillCommand(*f, cell, target, structure);
    if (f->ChosenItem != 0) return ItemCommand(*f, cell, target);
    if (!f->MoveGiven) ShowMoveRange(*f);
  }
  return false;
}

bool TFightManage::SkillCommand(TFightHum& f, TPoint cell, const TFightHum* target, int32_t /*structure*/) {
  TFightField& field = *field_;
  const uint16_t skill = f.ChosenSkill;
  const gamedb::TGameTables* tables = Tables();
  // Row 0 means that the skill isn't in the table; the cost check is then skipped, as it is
  // without tables.
  const uint16_t row = SkillRow(skill);
  if (row != 0 && tables) {
    const uint16_t cost = static_cast<uint16_t>(tables->Skill.CostOf(skill, f.MaxSp));
    switch (OwnSkillCost(f, SkillWord(skill, gamedb::SkillOffset::Word122), cost)) {
      case TSkillCost::NoEnergy:
        Show("能量不足", kRefusalMs);
        return false;
      case TSkillCost::NoSp:
        Show("SP不足", kRefusalMs);
        return false;
      // A partner without a row can't be checked here, so its command goes on as if paid.
      case TSkillCost::NoRow:
      case TSkillCost::Paid:
        break;
    }
    // From here the fighter holds the id given in the skill's table row, and that id is what is
    // sent. The local copy keeps the player's choice for the later checks and for putting it back
    // when the cell is out of reach.
    f.ChosenSkill = SkillWord(skill, gamedb::SkillOffset::Id);
  }
  if (!Special(skill)) {
    const uint8_t effectKind = SkillByte(skill, gamedb::SkillOffset::Byte116);
    // Effect kind 99 may be aimed outside the skill's area, but still needs a target there by the
    // next test.
    if (!CommandGrid.InSkillArea(f.Slot, f.ChosenSkill, {f.CellX, f.CellY}, cell) && effectKind != 99) {
      f.ChosenSkill = skill;
      return false;
    }
    // The cell is in reach but the skill would hit nobody: a target is chosen for the fighter and
    // no command goes out yet.
    if (CommandGrid.AnyTargetInArea && !CommandGrid.AnyTargetInArea(f.Slot, f.ChosenSkill, cell)) {
      if (CommandGrid.AutoTarget) CommandGrid.AutoTarget(f.Slot);
      return false;
    }
  }
  const uint8_t kind = SkillByte(skill, gamedb::SkillOffset::Category);
  const bool living = target && target->Used && target->Hp > 0;
  // A revival needs a target that isn't alive, while kinds 6, 7 and 14 need one that is. With Hp
  // 0, kind 8 passes and kind 7 is refused. With no fighter on the cell neither test applies.
  if ((kind == kRevivalKind && living) ||
      ((kind == 6 || kind == 7 || kind == 14) && target && target->Used && !living)) {
    Show("無法使用此技能", kRefusalMs);
    return false;
  }
  f.Commanded = 1;
  // SendCurrentCommand reads the picked cell from the field and the skill from the fighter, so the
  // cell is stored first and FinishCommand, which clears the skill, comes last.
  field.PickedCellX = static_cast<uint8_t>(cell.X);
  field.PickedCellY = static_cast<uint8_t>(cell.Y);
  SendCurrentCommand(1);
  if (field.WideField) field.AttackHint.ClickCommandSent = 1;
  // As a target's click does: the capture's warning, and the command kept
  // for the battle bar's remembered skill.
  const int32_t targetSlot = target ? target->Slot : 0;
  if (skill == kFighterCommandsCaptureSkill) field.WarnCapture(1, targetSlot);
  field.RememberCommand(f.Slot, targetSlot, skill, 0);
  FinishCommand(f);
  return true;
}

bool TFightManage::ItemCommand(TFightHum& f, TPoint cell, const TFightHum* target) {
  const gamedb::TGameTables* tables = Tables();
  if (!tables || tables->Item.IndexOf(f.ChosenItem) == 0) return false;
  uint16_t skill = 0;
  // Only items of this class carry a skill; for others skill stays 0 and the side checks below are
  // passed over. An item whose skill has no table row or no motion is refused before anything is
  // sent.
  if (tables->Item.ClassOf(f.ChosenItem) == kItemSkillClass) {
    skill = tables->Item.SkillOf(f.ChosenItem);
    if (SkillRow(skill) == 0) {
      Show("找不到特技資料", kRefusalMs);
      return false;
    }
    if (SkillMotionIndex(SkillWord(skill, gamedb::SkillOffset::Word120)) == 0) {
      Show("找不到特技檔案", kRefusalMs);
      return false;
    }
  }
  if (!target || !target->Used) return false;
  const uint8_t targetKind = SkillByte(skill, gamedb::SkillOffset::TargetKind);
  const bool sameSide = target->Side == f.Side;
  // Target kind 0 is barred from the own side, 1 and 3 from the other side; any other value passes
  // both tests. An item of target kind 1 used on an enemy is thus refused, one of kind 2 is not.
  if (skill && targetKind == 0 && sameSide) {
    Show("不可對我方進行攻擊", kRefusalMs);
    return false;
  }
  if (skill && (targetKind == 1 || targetKind == 3) && !sameSide) {
    Show("不可對敵方施展", kRefusalMs);
    return false;
  }
  f.Commanded = 1;
  field_->PickedCellX = static_cast<uint8_t>(cell.X);
  field_->PickedCellY = static_cast<uint8_t>(cell.Y);
  SendCurrentCommand(2);
  // Cleared only after the send, which reads these cells.
  field_->PickedCellX = field_->PickedCellY = 0;
  FinishCommand(f);
  return true;
}

void TFightManage::FinishCommand(TFightHum& f) {
  media::PlaySoundEffect(ProgramDir() + "sound\\wav0151.wav");
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kFighterCommandsCursorNormal);
  // The finished fighter's choices are cleared before the input moves on, so none is left over for
  // its next turn.
  f.ChosenSkill = 0;
  f.ChosenItem = 0;
  f.ClearChosenTarget();
  field_->AdvanceToNextFighter(false);
}

bool TFightManage::MoveCommand(bool given, int32_t x, int32_t y) {
  TFightHum* f = field_ ? field_->CurrentFighter() : nullptr;
  if (!f || f->MoveGiven) return false;
  TFightField& field = *field_;
  TPoint cell{x, y};
  const TPoint own{f->CellX, f->CellY};
  // A move range shown by an own-side click waits for this click: nothing
  // stores a cell for it, so the cell under the pointer is the target then
  // too (a stored cell would stand at (0, 0) and refuse every move).
  if (given) {
    // With given set the caller names the cell, as CellCommand does for an approach; otherwise x
    // and y are ignored.
    if (!world::InFightGrid(x, y)) return false;
  } else {
    cell = field.PointerCell();
    if (cell == own) return false;
  }
  const bool taken =
      world::InFightGrid(cell.X, cell.Y) && (field.Grid.OccupantSlotAt(cell.X, cell.Y) != 0 ||
                                             (CommandGrid.StructureAt && CommandGrid.StructureAt(cell.X, cell.Y) != 0));
  const bool reachable = CommandGrid.CanMoveTo(f->Slot, cell);
  // An occupied but reachable cell is swapped for the nearest reachable one, and so is an
  // unreachable cell when the move isn't armed. An armed move to an unreachable cell is left as it
  // is and refused on the next line, so a deliberate walk never ends somewhere the player didn't
  // point at.
  if ((taken || !reachable) && !(f->MoveArmed && !reachable)) cell = CommandGrid.NearestReachableCell(f->Slot, cell);
  if (!world::InFightGrid(cell.X, cell.Y) || cell == own || !CommandGrid.CanMoveTo(f->Slot, cell)) return false;
  const gamedb::rFightEnterInfo* entry = EntryRecord();
  // A fighter outside the safe zone may not step into it or next to it; one that starts inside may
  // move freely. Only side 1 is told why.
  if (!field.SafeZoneCell(own.X, own.Y) && (field.SafeZoneCell(cell.X, cell.Y) ||
                                            field.Grid.IsNearSafeZone(entry, field.EntryId, cell.X, cell.Y, f->Side))) {
    if (f->Side == 1) Show("無法再進入安全區", kSafeZoneMs);
    return false;
  }
  // Once a fight: the field's flag, which a knock to another cell sets too.
  if (f->Kind == kOwnKind && !field.PlayerMoved) {
    field.PlayerMoved = 1;
    field.CenterCameraOn(1, f->Slot);
  }
  field.CenterCameraOn(0, f->Slot);
  // The target cell must be stored before the send, which reads it. MoveGiven bars a second walk,
  // but Commanded stays unset and the input doesn't advance, so the fighter can still use a skill
  // or an item.
  f->MoveGiven = f->MoveSent = 1;
  f->MoveArmed = 0;
  f->MoveTargetX = static_cast<uint8_t>(cell.X);
  f->MoveTargetY = static_cast<uint8_t>(cell.Y);
  RoundWindows.SelectFighter(f->Slot);
  SendCurrentCommand(3);
  media::PlaySoundEffect(ProgramDir() + "sound\\wav0151.wav");
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kFighterCommandsCursorNormal);
  return true;
}

void TFightManage::FieldLeftClick() {
  if (!field_) return;
  TFightField& field = *field_;
  HideFighterMenus();
  SetPendingSlot2(0);
  // The order of the tests decides what a click means: a target lock takes it first, then a fixed
  // layout's pointed fighter, then an armed move, and only then a fighter or cell of the grid.
  if (LockMode) {
    if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kCursorMove);
    if (CommandGrid.LockTarget) CommandGrid.LockTarget(field.PointerCell());
    return;
  }
  if (field.FixedLayout && PendingUsed) {
    SetPendingSlot2(PendingSlot);
    if (TFightHum* picked = PendingSlot >= 1 ? field.Fighter(PendingSlot) : nullptr; picked && picked->Used)
      field.ClickAsTarget(*picked);
    return;
  } else if (MoveModeArmed()) {
    field.ClickQueued = 0;
    MoveCommand(false, 0, 0);
    return;
  } else {
    // On a wide field with no skill ready and no move armed, a click on a pointed fighter is
    // queued and that fighter becomes the target, instead of the cell being worked out.
    const bool waits = field.WideField && !field.CurrentCommandReady() && !field.CurrentMoveArmed() && PendingUsed;
    if (!waits) {
      const TPoint cell = field.PointerCell();
      const uint8_t slot = world::InFightGridPt(cell) ? field.FighterAtCell(cell.X, cell.Y) : 0;
      TFightHum* picked = slot ? field.Fighter(slot) : nullptr;
      // A structure on the cell outranks a fighter there: the click then goes to CellCommand,
      // which can strike structures.
      if (picked && (!CommandGrid.StructureAt || CommandGrid.StructureAt(cell.X, cell.Y) == 0)) {
        field.ClickAsTarget(*picked);
        return;
      }
      CellCommand(cell.X, cell.Y);
      return;
    }
    field.ClickQueued = 1;
    SetPendingSlot2(PendingSlot);
    ClickPending = 1;
    // On a wide field the enemy clicked is the target: that is the order.
    if (TFightHum* picked = PendingSlot >= 1 ? field.Fighter(PendingSlot) : nullptr; picked && picked->Used)
      field.ClickAsTarget(*picked);
  }
}

void TFightManage::EndTargetLock() { LockMode = 0; }

void TFightManage::FieldRightClick() {
  PendingMove = 0;
  if (!field_) return;
  field_->LastTargetSlot = 0;
  // The move button's arm goes with the range it showed: left on, it would
  // take the next click on a fighter for a walk, whatever skill was picked.
  if (TFightHum* f = field_->CurrentFighter()) f->MoveArmed = 0;
}

// The leave carries no fighter: it is offered when none can act.
void TFightManage::SendFightAction4() {
  // Built by hand, because SendCurrentCommand throws when there is no current fighter.
  net::FightCommand leave;
  leave.Sub = 4;
  net::SendFightCommand(leave);
}

}  // namespace fight
