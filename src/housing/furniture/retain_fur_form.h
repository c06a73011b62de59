#pragma once
// The stored furniture window (TWy_RetainFurForm): the owner's pieces kept
// in the house but not placed, one row each; a row dragged onto the floor
// places its piece.
#include <array>
#include <cstdint>
#include <memory>

#include "base/types.h"
#include "housing/utensils/utensil_manage.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace housing {

class THousing;

class TWy_RetainFurForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kIconSide = 34;

  TWy_RetainFurForm();
  ~TWy_RetainFurForm() override;

  void Show() override;  // then FillList
  void Paint() override;
  void FillList();
  // The list's press: the selected row's piece becomes the shared drag.
  void BeginDrag();
  // A picture of w x h shrunk to fit the icon frame: by the side nearer
  // 34, never grown.
  static TPoint FitIcon(int32_t w, int32_t h);

  THousing* House = nullptr;               // the installed one unless a test sets it
  std::array<uint8_t, 131> StoredSlots{};  // 1..130 in slot order, 0-terminated
  // The spare utensil that carries the dragged piece, made at the first
  // drag (a scene object draws its blink phase when made).
  std::unique_ptr<TGdUtensil> DragUtensil;
  uint16_t RequestId = 0;
  widgets::TWy_ImgListItem* List = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr;
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;

 private:
  THousing* Target() const;
  void AddRow(uint8_t slot, uint16_t itemId);
  int32_t titlePicture_ = -1, hintPicture_ = -1;
};

TWy_RetainFurForm* RetainFurForm();
// After the furniture changed: the window re-reads the grid and hides when
// nothing is left stored.
void RefreshStoredFurniture();

}  // namespace housing
