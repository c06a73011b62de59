#pragma once
// The life skills window (TWy_LiveSkillForm): the player's gathering, making,
// fishing and compounding skills over four pages, and the level of the one
// under the pointer. It only shows.
#include <array>
#include <cstdint>
#include <functional>

#include "base/types.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace gamedb {
class TFSkill;
}
namespace player {
class TPlayer;
}

namespace crafting {

class TWy_LiveSkillForm : public widgets::TQo_Form {
 public:
  static constexpr uint8_t kLastPage = 3;

  TWy_LiveSkillForm();
  ~TWy_LiveSkillForm() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override;
  void PageStep(int32_t step);

  // Rows of the page (3, or 7 on page 1) and the skill of a row; 0 outside.
  static int32_t RowCount(uint8_t page);
  static uint16_t SkillOf(uint8_t page, int32_t row);
  // The bottom line's text (Big5): each label with its value padded to 10
  // and 8 bytes, so the line stays inside the window's 223 pixels.
  std::string LevelLine() const;

  // What the window reads; the program's own unless a test sets them.
  std::function<const gamedb::TFSkill*()> Skills;
  std::function<const player::TPlayer*()> Player;

  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr;
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;
  uint8_t Page = 0;
  uint8_t HoveredRow = 0;
  std::array<TRect, 8> RowAreas{};
};

TWy_LiveSkillForm* LiveSkillForm();

}  // namespace crafting
