// The player's move-way menu of the battle bar: its choices set the fighter's
// way of moving, pick a target, or open the remote-control window.
#include <string>

#include "fight/autoplay/auto_play_form.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_main_form.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/sound/voice_player.h"
#include "player/player.h"
#include "widgets/pointer/pointer.h"

namespace fight {

namespace {

constexpr uint8_t kMoveWayPlayerKind = 1;
constexpr uint8_t kMoveWayAskAuto = 4;
constexpr uint16_t kMoveWayAdvancedSetItem = 34058;
constexpr int32_t kMoveWayCursorPick = 7;

TFightField* MoveWayField() {
  TFightManage* manager = FightManage();
  return manager ? manager->Field() : nullptr;
}

// The cast yields null when the local player is not a TPlayer, so callers must test the result
// even while a fight is running.
player::TPlayer* MoveWayPlayer() {
  TFightManage* manager = FightManage();
  return manager ? dynamic_cast<player::TPlayer*>(manager->LocalPlayer()) : nullptr;
}

// The bag slot of the advanced-settings item; 0 none.
int32_t MoveWayAdvancedSetSlot() {
  items::TItems* carried = items::CurrentItems();
  return carried ? items::NextItemSlot(*carried, kMoveWayAdvancedSetItem, 0) : 0;
}

void MoveWayCursor(int32_t kind) {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kind);
}

}  // namespace

// Acts only when the field, the battle bar and a fighter of kind 1 are all present; otherwise the
// click just closes the menu. Fighter numbers start at 1, so 0 never reaches the field lookup.
void TFieldPlayerMoveWay::Click(int32_t Tag) {
  TFightField* field = MoveWayField();
  TFightHum* f = field && Fighter >= 1 ? field->Fighter(Fighter) : nullptr;
  TWY_BattleMainForm* bar = BattleMainForm();
  player::TPlayer* p = MoveWayPlayer();
  if (f && f->Kind == kMoveWayPlayerKind && bar) {
    switch (Tag) {
      case 1:
      case 2:
        // The tag itself is the stored value, so these two choices must keep the numbers 1 and 2.
        f->MoveWay = static_cast<uint8_t>(Tag);
        bar->RefreshFighterRow(kMoveWayPlayerKind, 0);
        SendAutoPlayRequest(kMoveWayAskAuto);
        break;
      case 3:
        // The pick is only prepared here: the cursor, the disabled command buttons and LockMode
        // stay set after the menu hides.
        MoveWayCursor(kMoveWayCursorPick);
        bar->SetCommandButtons(false);
        field->Manager().LockMode = 1;
        SendAutoPlayRequest(kMoveWayAskAuto);
        break;
      case 4:
        if (p) p->RefreshBattleHeads();
        SendAutoPlayRequest(kMoveWayAskAuto);
        break;
      case 5:
        // Slot 0 means the item is not carried, and the remote window is then opened directly;
        // otherwise the item is used from its slot.
        if (const int32_t slot = MoveWayAdvancedSetSlot(); slot != 0) {
          if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) role->UseItem(slot);
        } else {
          if (TVX_AutoPlayForm* remote = AutoPlayWindow()) remote->Show();
        }
        bar->SetCommandButtons(true);
        break;
      case 6:
        bar->SetCommandButtons(true);
        break;
      default:
        break;
    }
    if (Tag >= 1 && Tag <= 5 && p) {
      // Pads the number to two digits: 3 gives "1003_bt21", 12 gives "1012_bt21". Choice 6 stays
      // silent.
      const int32_t sex = gamedb::SexOfBody(p->BodyKind);
      media::PlayHeldVoice(std::string("10") + (sex < 10 ? "0" : "") + std::to_string(sex) + "_bt21");
    }
  }
  Hide();
}

}  // namespace fight
