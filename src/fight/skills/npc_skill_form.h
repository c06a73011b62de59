#pragma once
// TQo_NPCSkillForm: a column of three skill buttons for the player's active
// partner, the first three skills of its NPC record, each disabled while the
// partner's SP is below its cost. An element special skill shows the stand-in
// 14026 unless the partner wears an element key item in its sixth slot.
#include <array>
#include <cstdint>

#include "widgets/windows/form.h"

namespace actors {
class TFollowNpc;
}

namespace fight {

class Tqo_SkillButton;

// The four element key items.
inline constexpr std::array<uint16_t, 4> ElementKeyItems = {23086, 23087, 23088, 23089};
bool IsElementKeyItem(uint16_t itemId);
// The four element special skills of the partners.
bool IsElementSpecialSkill(uint16_t skill);

class TQo_NPCSkillForm : public widgets::TQo_FixedForm {
 public:
  TQo_NPCSkillForm();
  ~TQo_NPCSkillForm() override;

  // Only with an active partner, which it then shows.
  void Show() override;
  void Fill(const actors::TFollowNpc* partner);
  void AddSkill(uint16_t skill);
  void Clear();
  void SkillClick(int32_t tag);

  std::array<Tqo_SkillButton*, 3> SkillButtons{};
  const actors::TFollowNpc* Partner = nullptr;  // the one last shown
};

}  // namespace fight
