#pragma once
// The decoration window (TWy_HomeAdornForm): opened by the decoration
// utensil, its buttons pick the pillar edit mode; closing it ends the edit.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace housing {

class THousing;

class TWy_HomeAdornForm final : public widgets::TQo_FixedForm {
 public:
  TWy_HomeAdornForm();
  ~TWy_HomeAdornForm() override;

  // Shown, the pillars move; hidden, the edit ends (its changes are sent),
  // and a refused end (no passage left) keeps the window open.
  void Show() override;
  void Hide() override;

  THousing* House = nullptr;  // the installed one unless a test sets it
  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr;
  widgets::TQo_FixedButton *AddButton = nullptr, *EditButton = nullptr, *RemoveButton = nullptr;

 private:
  THousing* Target() const;
  void SetMode(uint8_t mode);
};

TWy_HomeAdornForm* HomeAdornForm();

}  // namespace housing
