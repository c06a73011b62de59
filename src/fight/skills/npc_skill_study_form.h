#pragma once
// TSkillNpcStudyForm: the skills the server offers the player's partners for
// study (23/252), the twin of the player's study window. Each slot follows
// the first partner whose NPC record lists the offered skill, stepping back
// along the chain of prerequisites that partner can still study; a click asks
// the server (23/149), which picks the partner itself.
//   TSkillNpcStudy: the coloured icon, a tree button with the name under it.
//   TSkillNpcStudyg: the grey icon, a panel with a level number.
#include <array>
#include <cstdint>

#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skills/skill_study_form.h"
#include "net/messages/player/feature_messages.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace actors {
class TFollowNpc;
}

namespace fight {

class TSkillNpcStudy : public TSkillTreeButton {
 public:
  explicit TSkillNpcStudy(widgets::TQo_GrBasic* parent = nullptr);
  // As the tree button, then the name.
  void Paint() override;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::NpcSkillStudy; }
};

class TSkillNpcStudyg : public widgets::TQo_panel {
 public:
  explicit TSkillNpcStudyg(widgets::TQo_GrBasic* parent = nullptr);
  void Paint() override;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::NpcSkillStudy; }

  uint8_t Level = 0;
};

class TSkillNpcStudyForm : public widgets::TQo_FixedForm {
 public:
  TSkillNpcStudyForm();
  ~TSkillNpcStudyForm() override;

  // The window picture, the slots, then the title strip.
  void Paint() override;

  // 23/252 (also known as RevSkills): shown even for an empty offer.
  void Fill(const net::OfferedSkills& offered);
  void Clear();
  void UpdateSlots();
  void SkillClick(int32_t slot);

  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  std::array<TSkillNpcStudy*, kStudySlots + 1> Coloured{};  // 1..5
  std::array<TSkillNpcStudyg*, kStudySlots + 1> Grey{};     // 1..5
  std::array<uint16_t, kStudySlots + 1> ShownSkill{}, OfferedSkill{};
  int32_t TitlePicture = -1;  // "SkillPointEveNpc"
};

// The first partner row 1..10 whose partner's NPC record lists the skill; 0 none.
uint8_t PartnerRowListing(uint16_t skill);
// The partner's level of one of its record's skills; 0 when it lists none.
uint8_t PartnerLevelOf(const actors::TFollowNpc& partner, uint16_t skill);

// The window the window set-up made; none before.
TSkillNpcStudyForm* NpcSkillStudyWindow();

}  // namespace fight
