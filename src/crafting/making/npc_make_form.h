#pragma once
// The partner making window (TFNPC_MakeForm): for a recipe that takes time,
// the player and every partner that may make things; a pick resumes a
// paused job of the recipe's product (64/2), starts a new one (64/1) or
// hands the maker to the home computer.
#include <array>
#include <cstdint>
#include <memory>

#include "base/types.h"

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace player {
class TWy_MiniPetInfo;
}

namespace crafting {

inline constexpr uint8_t kCannotMakeByte = 89;  // the NPC record's byte: not 0, no making

class TFNPC_MakeForm final : public widgets::TQo_FixedForm {
 public:
  TFNPC_MakeForm();
  ~TFNPC_MakeForm() override;

  void Show() override;  // then Refill
  // The partner rows shown on the list's visible lines, each with its name;
  // the player's own line with his small figure and name.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Refill();
  void DrawPlayerFigure(TPoint at);
  // Line 0 the player, line n the n-th listed partner.
  void Pick(int32_t index);

  widgets::TWy_ImgListItem* MakerList = nullptr;
  // Eleven partner panels, hidden; views 0 and 1 are panel 0, views 2..6
  // panels 1..5: the six visible lines.
  std::array<player::TWy_MiniPetInfo*, 11> RowPanels{};
  std::array<player::TWy_MiniPetInfo*, 7> RowViews{};
  // The player's preview copy, drawn on his line.
  std::unique_ptr<actors::THuman> Figure;
  std::array<uint32_t, 11> MakerIds{};  // 1..10
  int32_t RecipeRow = 0;
  widgets::TQo_FixedButton *SmallCloseButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;

 private:
  // The partner rows that may make things, in partner-number order.
  std::array<int32_t, 11> MakerRows(int32_t& count) const;
};

TFNPC_MakeForm* NpcMakeForm();

}  // namespace crafting
