#pragma once
// The partner chooser (TQK_PetChoseForm): lists the partners that may go to
// training (five special partner kinds) and opens the course window for the
// one chosen. The server opens it with 23/248.
#include <array>
#include <cstdint>

#include "player/partner_windows/mini_pet_info.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace player {

class TPlayer;

// The partners that may take courses: these NPC ids, when their NPC record's
// course byte is 0.
inline constexpr uint16_t kCoursePartnerIds[] = {12002, 12004, 12007, 12015, 12017};
bool CourseEligible(uint32_t npcId);

class TQK_PetChoseForm : public widgets::TQo_FixedForm {
 public:
  TQK_PetChoseForm();
  ~TQK_PetChoseForm() override;

  // The main panels hide; the list is filled, and without an eligible
  // partner the chooser hides again.
  void Show() override;
  void Hide() override;
  // The developer panel's "排課": hides when shown, else shows.
  void Toggle();
  // The course window's background, then the chooser.
  void Paint() override;
  // The names over the rows of the shown lines.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void FillList();
  // List line 0..10: the course window opens for that partner.
  void ChooseLine(int32_t line);

  static constexpr int32_t kInfoRows = 11, kShownRows = 6;
  std::array<TWy_MiniPetInfo*, kInfoRows> InfoRows{};
  widgets::TWy_ImgListItem* List = nullptr;
  std::array<uint16_t, kInfoRows> LineIds{};
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;

 private:
  // The eligible partners' rows, in the order of their partner numbers.
  std::array<uint8_t, kInfoRows> eligibleRows_{};
  int32_t eligibleCount_ = 0;
};

// The program's one chooser; none before the windows are made.
TQK_PetChoseForm* PetChoseForm();

}  // namespace player
