#pragma once
// The battle presentation test panels: a pose forced on a fighter, its
// display effect and the fighter the panels act on, any skill of a fixed
// list performed, the weapon sounds, and two pop-ups whose buttons only hide
// them. All but the sound panel act on the fight in progress and do nothing
// without one.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace tools {

// The fighter slot (0..100) the pose and action panels act on; 0 at start.
int32_t& TestFighterSlot();
// The skill of a skill-list tag; 0 for a tag without one.
uint16_t SkillOfTag(int32_t tag);
// The skill list's operation (the launcher's "看圖" runs it with tag 46):
// the tag kept, its skill (or the one before, for a tag without one) given
// to the fight's current fighter, and the attack presentation of slot 0.
struct TSkillTest {
  int32_t LastTag = 0;
  uint16_t LastSkill = 0;
};
TSkillTest& SkillTest();
void SkillListClick(int32_t tag);

class TNB_PoseListMenu : public widgets::TQo_Form {
 public:
  TNB_PoseListMenu();
  void PoseClick(uint8_t action);
};

class TNB_ActionListMenu : public widgets::TQo_Form {
 public:
  TNB_ActionListMenu();
  // The movement style 0..3 written on the fighter.
  void MoveStyleClick(uint8_t style);
  void SetSlot(int32_t slot);
  // The display effect 0..7, started with its start flag from 2 on.
  void EffectClick(uint8_t kind);
  widgets::TQo_Editor* SlotEdit = nullptr;
};

class TNB_SkillListMenu : public widgets::TQo_Form {
 public:
  TNB_SkillListMenu();
  void QuakeClick();     // "地震": the ground-shake flag inverted
  uint8_t SwapFlag = 0;  // "換": nothing reads it
};

class TNB_SoundListMenu : public widgets::TQo_Form {
 public:
  TNB_SoundListMenu();
};

class TNB_FightPlayerMenu : public widgets::TQo_Form {
 public:
  TNB_FightPlayerMenu();
  // It stands under the pointer whenever it is drawn.
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Paint() override {}
  bool HitTest(int32_t, int32_t) override { return false; }
};

class TNB_FightEnemyMenu : public widgets::TQo_Form {
 public:
  TNB_FightEnemyMenu();
};

}  // namespace tools
