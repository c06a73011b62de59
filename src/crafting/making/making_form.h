#pragma once
// The making window (TWy_MakeThingForm): the recipes of the house utensils
// it is given in a folding tree, one node per utensil; a recipe line checks
// the tool and a paused job of the same product, then shows the making
// information window. Both making windows work only in a house scene and a
// free mode and close themselves elsewhere.
#include <cstdint>
#include <span>

#include "crafting/crafting_entry.h"
#include "crafting/making/recipe_tree.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/tree_list.h"
#include "widgets/windows/form.h"

namespace gamedb {
class TFItem;
}

namespace crafting {

inline constexpr int32_t kRecipeRowHeight = 32, kRecipeRowGap = 2;

// Where a recipe's tool was found (64/1's OptionA).
enum class TToolPlace : uint8_t { None = 0, Bag = 1, Bank = 2, Bookcase = 3, BookDesk = 4 };

class TWy_MakeThingForm final : public widgets::TQo_Form {
 public:
  TWy_MakeThingForm();
  ~TWy_MakeThingForm() override;

  void Show() override;  // the tree cleared
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // Utensil item ids 1..n (element 0 unused); the ice box passes 39023.
  void FillRecipeTree(std::span<const uint16_t> utensils);
  // The recipe row of the line's hidden text.
  void RecipeRowClick(widgets::TWy_TreeLine& line);
  void RecipeRowClick(uint16_t row);

  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;
  widgets::TWy_TreeList* Tree = nullptr;
  int32_t MinutePicture = -1;
  uint8_t ToolPlace = 0;  // also known as OptionA
  uint8_t ToolIndex = 0;  // also known as OptionB
};

// The player in a house scene (63501..65500) and a free mode.
bool InHouseAndFree();
// What shortens the making times now: the player's effects, the production
// jobs and the home's furniture bits (counted once per home).
TMakingTimeState LiveMakingTimeState();

TWy_MakeThingForm* MakeThingForm();

// An item's icon for a 32 x 32 cell of the making windows: a part is fitted
// into it (scaled by its larger overflow, never up); any other picture is
// drawn whole.
widgets::TImgListPicCell FittedItemIcon(const gamedb::TFItem& items, uint16_t id);

}  // namespace crafting
