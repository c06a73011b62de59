#include "fight/autoplay/auto_battle_seams.h"

#include <memory>

#include "base/service.h"
#include "fight/autoplay/auto_play_form.h"
#include "fight/autoplay/auto_play_form_plus.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/skill_trees/skill_windows.h"
#include "seams/fight_item_windows.h"

namespace fight {

namespace {

// A bag item dropped on a key goes to the window its owner byte names; the
// skill lists' drops are routed the same way while the seam is installed.
class TAutoBattleItemSeam final : public seams::FightItemWindows {
 public:
  TAutoBattleItemSeam() {
    TSkillDropReceivers& r = SkillDropReceivers();
    r.AutoBattle = [](uint8_t group, int32_t tag, uint16_t skill) {
      if (TAutoSlgPlayForm* w = AutoSlgPlayForm()) w->DropSkill(group, tag, skill);
    };
    r.AutoBattlePlus = [](int32_t tag, uint16_t skill) {
      if (TZK_AutoPlayFormPlus* w = AutoPlayFormPlus()) w->DropSkill(tag, skill);
    };
  }
  ~TAutoBattleItemSeam() override {
    SkillDropReceivers().AutoBattle = nullptr;
    SkillDropReceivers().AutoBattlePlus = nullptr;
  }
  void MethodKeyTakeItem(uint8_t ownerWindow, uint8_t slotGroup, int32_t keyTag, uint16_t itemId) override {
    if (ownerWindow == 1) {
      if (TAutoSlgPlayForm* w = AutoSlgPlayForm()) w->DropItem(slotGroup, keyTag, itemId);
    } else if (TZK_AutoPlayFormPlus* w = AutoPlayFormPlus()) {
      w->DropItem(keyTag, itemId);
    }
  }
  // A throw-away unit of the remote controller's window.
  void AutoPlayKeyTakeItem(int32_t slot, uint16_t itemId) override {
    if (TVX_AutoPlayForm* w = AutoPlayWindow()) w->DropThrowItem(slot, itemId);
  }
};

}  // namespace

void InstallAutoBattleSeams(base::ServiceSet& seams) {
  seams.Own<seams::FightItemWindows>(std::make_unique<TAutoBattleItemSeam>());
}

}  // namespace fight
