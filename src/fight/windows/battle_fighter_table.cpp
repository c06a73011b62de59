// The command bar's automatic-battle table, its label and the two
// automatic-mode menus.
#include <exception>
#include <string>

#include "base/big5_text.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_main_form.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "widgets/buttons/button.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

// These kinds decide the table row: the player has row 1, the partner row 2, and mercenaries share
// the rows from 3 on.
constexpr uint8_t kBattleFighterTablePlayerKind = 1, kBattleFighterTablePartnerKind = 4,
                  kBattleFighterTableMercenaryKind = 24, kBattleFighterTableCloneKind = 32;
constexpr uint8_t kAutoOn = 3, kAutoRemote = 5;
constexpr uint8_t kAskAuto = 4, kAskManual = 5;
constexpr int32_t kCursorNormal = 0, kCursorPick = 7;

TFieldPlayerMoveWay* playerMenu = nullptr;
TFieldPetMoveWay* petMenu = nullptr;

TFightField* BattleFighterTableField() {
  TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

player::TPlayer* LocalTPlayer() {
  TFightManage* manager = FightManage();
  // Null as well when the local fighter is not a TPlayer, so callers test the result.
  return manager ? dynamic_cast<player::TPlayer*>(manager->LocalPlayer()) : nullptr;
}

// The line-up's places hold partner rows; the table keys its mercenary rows
// by the same partner row (the fighter's PartnerRow).
bool InLineup(const player::TPlayer& p, uint8_t row) {
  for (size_t place = 1; place < p.Lineup.size(); ++place)
    if (p.Lineup[place] == row) return true;
  return false;
}

void SetCursor(int32_t kind) {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kind);
}

}  // namespace

std::array<uint8_t, 9> FighterRow::Bytes() const {
  // The target is written low byte first, 258 as 2, 1, 0, 0. With the five single bytes this makes
  // nine. The unsigned copy lets a negative target be split by the same shifts.
  const auto t = static_cast<uint32_t>(LockTarget);
  return {LockSet,
          static_cast<uint8_t>(t),
          static_cast<uint8_t>(t >> 8),
          static_cast<uint8_t>(t >> 16),
          static_cast<uint8_t>(t >> 24),
          LockKind,
          AutoState,
          PartnerNo,
          AutoOption};
}

void SendAutoPlayRequest(uint8_t Code) { net::SendAutoPlayState(Code); }

// ---- rows

uint8_t TWY_BattleMainForm::FindFighterRow(uint8_t Kind, uint8_t PartnerNo) const {
  // For these two kinds PartnerNo plays no part. 0 is the answer for no row, which is why row 0 is
  // not given to a fighter.
  if (Kind == kBattleFighterTablePlayerKind) return 1;
  if (Kind == kBattleFighterTablePartnerKind) return 2;
  if (Kind != kBattleFighterTableMercenaryKind) return 0;
  for (uint8_t row = 3; row < kFighterRows; ++row)
    if (FighterTable[row].PartnerNo == PartnerNo) return row;
  return 0;
}

// A free row has PartnerNo 0, so searching for partner 0 finds the first one, or gives 0 when all
// are taken.
uint8_t TWY_BattleMainForm::FreeMercenaryRow() const { return FindFighterRow(kBattleFighterTableMercenaryKind, 0); }

uint8_t TWY_BattleMainForm::RowAutoState(uint8_t Kind, uint8_t PartnerNo) const {
  const uint8_t row = FindFighterRow(Kind, PartnerNo);
  return row ? FighterTable[row].AutoState : 0;
}

uint8_t TWY_BattleMainForm::FighterPresetFlag(int32_t Slot) const {
  try {
    TFightField* field = BattleFighterTableField();
    if (!field || Slot <= 0) return 0;
    const TFightHum* f = field->Fighter(Slot);
    if (!f) return 0;
    // A clone has no row of its own and answers with the state of the fighter it was copied from.
    // If that one is not in slots 1..100 or not in use, the clone's own kind finds no row and the
    // result is 0.
    if (f->Kind == kBattleFighterTableCloneKind) {
      const uint8_t original = field->OriginalOfClone(Slot);
      if (const TFightHum* o = original >= 1 && original <= 100 ? field->Fighter(original) : nullptr; o && o->Used)
        f = o;
    }
    return RowAutoState(f->Kind, f->MercenaryRow);
  } catch (const std::exception&) {
    // A failure while reading counts as no automatic state.
    return 0;
  }
}

int32_t TWY_BattleMainForm::FighterPreset(int32_t Slot, int32_t Which) const {
  TFightField* field = BattleFighterTableField();
  const TFightHum* f = field && Slot >= 1 ? field->Fighter(Slot) : nullptr;
  if (!f) return 0;
  const uint8_t row = FindFighterRow(f->Kind, f->MercenaryRow);
  // 0 is also a possible field value, so the caller cannot tell a missing row from an unset field.
  // A clone ends here too: unlike FighterPresetFlag, this does not go to its original.
  if (row == 0) return 0;
  const FighterRow& r = FighterTable[row];
  switch (Which) {
    case 1:
      return r.AutoState;
    case 2:
      return r.LockSet != 0 ? 1 : 0;
    case 3:
      return r.LockTarget;
    case 4:
      return r.LockKind;
    case 5:
      return r.AutoOption;
    default:
      return 0;
  }
}

int32_t TWY_BattleMainForm::SetLockTarget(uint8_t Kind, uint8_t PartnerNo, bool IsFighter, int32_t Target) {
  uint8_t row = FindFighterRow(Kind, PartnerNo);
  if (row == 0 && Kind == kBattleFighterTableMercenaryKind) row = FreeMercenaryRow();
  if (row == 0) return 0;
  FighterRow& r = FighterTable[row];
  r.LockSet = 1;
  r.LockTarget = Target;
  r.LockKind = IsFighter ? 1 : 2;
  // The offset of the row in a table of nine-byte rows, as Bytes lays them out: the partner's row
  // 2 gives 18. 0 means no row was found or free.
  return row * 9;
}

void TWY_BattleMainForm::SetRowAutoState(uint8_t Kind, uint8_t PartnerNo, uint8_t State) {
  uint8_t row = FindFighterRow(Kind, PartnerNo);
  if (row == 0 && Kind == kBattleFighterTableMercenaryKind) row = FreeMercenaryRow();
  if (row == 0) return;
  // Storing the number is what claims a free mercenary row; the next search for this partner then
  // finds it.
  FighterTable[row].PartnerNo = PartnerNo;
  FighterTable[row].AutoState = State;
}

void TWY_BattleMainForm::SetRowOption(uint8_t Kind, uint8_t PartnerNo, uint8_t Option) {
  uint8_t row = FindFighterRow(Kind, PartnerNo);
  if (row == 0 && Kind == kBattleFighterTableMercenaryKind) row = FreeMercenaryRow();
  if (row != 0) FighterTable[row].AutoOption = Option;
}

void TWY_BattleMainForm::RefreshFighterRow(uint8_t Kind, uint8_t PartnerNo) {
  player::TPlayer* p = LocalTPlayer();
  // With no local player the state is kAutoOn. The player's row is still written then, while
  // partners and mercenaries need him and are skipped.
  const uint8_t state = p && p->IsAutoFightOn() ? kAutoRemote : kAutoOn;
  if (Kind == kBattleFighterTablePlayerKind) {
    SetRowAutoState(kBattleFighterTablePlayerKind, 0, state);
    return;
  }
  if (Kind == kBattleFighterTablePartnerKind) {
    if (p && p->MainPartnerRow != 0) SetRowAutoState(kBattleFighterTablePartnerKind, PartnerNo, state);
    return;
  }
  // Only partners 1..10 that stand in the fight line-up get a row.
  if (PartnerNo < 1 || PartnerNo > 10 || !p || !InLineup(*p, PartnerNo)) return;
  SetRowAutoState(kBattleFighterTableMercenaryKind, PartnerNo, state);
}

void TWY_BattleMainForm::ClearFighterTable() { FighterTable.fill({}); }

void TWY_BattleMainForm::ClearFighterRow(int32_t Slot) {
  TFightField* field = BattleFighterTableField();
  const TFightHum* f = field && Slot >= 1 ? field->Fighter(Slot) : nullptr;
  if (!f) return;
  // Emptying the row sets its PartnerNo back as well, which frees a mercenary row for another
  // partner. The fighter must still be on the field to be found; ClearPartnerRow does without
  // that.
  if (const uint8_t row = FindFighterRow(f->Kind, f->MercenaryRow)) FighterTable[row] = {};
}

void TWY_BattleMainForm::ClearPartnerRow(uint8_t PartnerRow) {
  player::TPlayer* p = LocalTPlayer();
  if (!p || PartnerRow < 1 || PartnerRow > 10) return;
  uint8_t row = 0;
  // The main partner is tested first because he sits in row 2 and not among the mercenaries: if he
  // is partner 4, row 2 is emptied and no search for 4 is made.
  if (PartnerRow == p->MainPartnerRow) {
    row = 2;
  } else if (InLineup(*p, PartnerRow)) {
    row = FindFighterRow(kBattleFighterTableMercenaryKind, PartnerRow);
  }
  if (row != 0) FighterTable[row] = {};
}

void TWY_BattleMainForm::CancelClick(int32_t Tag) {
  if (Tag != 1) return;
  // Only the state goes back to 0; a locked target and the option stay in the row. The server is
  // told afterwards.
  FighterTable[1].AutoState = 0;
  SendAutoPlayRequest(kAskManual);
}

void TWY_BattleMainForm::UpdateAutoLabel(int32_t ShownSlot) {
  // Hidden first, so that the return below leaves no old label standing.
  AutoLabel->Visible = 0;
  TFightField* field = BattleFighterTableField();
  const TFightHum* f = field ? field->Fighter(ShownSlot) : nullptr;
  if (PanelSlide != 3 || FighterTable[1].AutoState == 0 || !f || f->Kind != kBattleFighterTablePlayerKind) return;
  // A locked target goes before standing still, and the advanced settings below replace either.
  // MoveWay 2 is the stand button of the player's menu; in the pet menu 2 is the normal automatic
  // one, but other kinds have already been turned away.
  const char* hint = FighterTable[1].LockSet ? "鎖定目標" : f->MoveWay == 2 ? "原地不動" : "一般自動";
  player::TPlayer* p = LocalTPlayer();
  if (p && p->IsAutoFightOn()) hint = "進階設定";
  AutoLabel->SetHint(base::Big5Text(hint));
  AutoLabel->Visible = 1;
}

// ---- the menus

TFieldMoveWayMenu::TFieldMoveWayMenu() {
  Visible = 0;
  Draggable = 0;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Without a picture database the menu and its buttons are made with size 0.
  const int32_t pic = db ? db->GetPicIndex("Form_PetStatus") : -1;
  SetPicture("Form_PetStatus", 0, 0, db ? db->GetPicWidth(pic) : 0, db ? db->GetPicHeight(pic) : 0, 0, 0, 0, 0, 0);
}

void TFieldMoveWayMenu::AddButton(int32_t Tag, const std::string& Picture, int32_t Y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t pic = db ? db->GetPicIndex(Picture) : -1;
  // A button takes a third of its picture's height: a picture 72 high gives 24, the step between
  // the rows of the menus below.
  const int32_t w = db ? db->GetPicWidth(pic) : 0, h = db ? db->GetPicHeight(pic) / 3 : 0;
  auto* b = widgets::PictureButton(this, Picture, 3, Y, w, h);
  b->Tag = Tag;
  b->OnClickTag = [this](int32_t tag) { Click(tag); };
}

void TFieldMoveWayMenu::Show() {
  // The command buttons are switched off while a choice is open. Hide does not switch them on
  // again, so a Click that wants them back must do it itself.
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetCommandButtons(false);
  widgets::TQo_FixedForm::Show();
  SetCursor(kCursorPick);
}

void TFieldMoveWayMenu::Hide() { widgets::TQo_FixedForm::Hide(); }

void TFieldMoveWayMenu::Paint() {
  if (TWY_BattleMainForm* bar = BattleMainForm()) {
    const widgets::TQo_FixedButton& five = *bar->Buttons[5];
    // Placed anew at each paint and before drawing, so the menu follows the bar. Its lower edge
    // lies Lift() pixels above button 5: with the button at Y 500, H 144 and a lift of 6, the menu
    // starts at 350.
    SetPos(five.X - 16, five.Y - H - Lift());
  }
  widgets::TQo_FixedForm::Paint();
}

TFieldPlayerMoveWay::TFieldPlayerMoveWay() {
  Name = "TFieldPlayerMoveWay";
  AddButton(1, "Btn_AutoNormal", 24);
  AddButton(2, "Btn_StandOrigin", 48);
  AddButton(3, "Btn_LockTarget", 72);
  // The Tag is the number of the choice, not its place: 4 is the topmost button.
  AddButton(4, "Btn_AllAuto", 0);
  AddButton(5, "Btn_AdvSet", 96);
  AddButton(6, "Btn_Cancel_5", 120);
  playerMenu = this;
}

TFieldPlayerMoveWay::~TFieldPlayerMoveWay() {
  // Clears the pointer only if it is still this menu's, so a newer menu stays reachable.
  if (playerMenu == this) playerMenu = nullptr;
}

TFieldPetMoveWay::TFieldPetMoveWay() {
  Name = "TFieldPetMoveWay";
  AddButton(1, "Btn_FollowPlayer", 3);
  AddButton(2, "Btn_AutoNormal", 27);
  AddButton(3, "Btn_StandOrigin", 51);
  AddButton(4, "Btn_LockTarget", 75);
  AddButton(5, "Btn_Cancel_5", 99);
  petMenu = this;
}

TFieldPetMoveWay::~TFieldPetMoveWay() {
  if (petMenu == this) petMenu = nullptr;
}

void TFieldPetMoveWay::Click(int32_t Tag) {
  TFightField* field = BattleFighterTableField();
  // Fighter is the field slot the menu was opened for; 0 means none, and a click then just closes
  // the menu.
  TFightHum* f = field && Fighter >= 1 ? field->Fighter(Fighter) : nullptr;
  TWY_BattleMainForm* bar = BattleMainForm();
  if (f && bar) {
    if (Tag >= 1 && Tag <= 3) {
      // The first three Tags are the MoveWay values themselves. The row is refreshed afterwards,
      // which puts the fighter on automatic.
      f->MoveWay = static_cast<uint8_t>(Tag);
      bar->RefreshFighterRow(f->Kind, f->MercenaryRow);
    } else if (Tag == 4) {
      // Locking needs a target still to be picked, so the command buttons stay off and LockMode is
      // raised; the table row is not touched here.
      f->MoveWay = 4;
      SetCursor(kCursorNormal);
      bar->SetCommandButtons(false);
      field->Manager().LockMode = 1;
    } else if (Tag == 5) {
      bar->SetCommandButtons(true);
    }
  }
  Hide();
}

void TFieldPetMoveWay::Hide() {
  TFieldMoveWayMenu::Hide();
  // Back to the resting state: the next opening must set its fighter again, and a pinned menu
  // returns to following the bar.
  Fighter = 0;
  Pinned = 1;
}

void TFieldPetMoveWay::Paint() {
  // A menu pinned with 2 keeps its place: it goes past the parent's Paint, which would move it
  // above button 5.
  if (Pinned == 2) {
    widgets::TQo_FixedForm::Paint();
    return;
  }
  TFieldMoveWayMenu::Paint();
}

// Both are null until the menu has been made and again after it is destroyed.
TFieldPlayerMoveWay* PlayerMoveWayMenu() { return playerMenu; }
TFieldPetMoveWay* PetMoveWayMenu() { return petMenu; }

}  // namespace fight
