#pragma once
// TVX_SHowHumInfoForm: the full-screen role-introduction page over the star
// sky, the player's own role by default or a page a star names, with its
// back button.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace events {

class TVX_SHowHumInfoForm : public widgets::TQo_FixedForm {
 public:
  TVX_SHowHumInfoForm();
  ~TVX_SHowHumInfoForm() override;

  void Show() override;
  void Hide() override;
  // The page of RoleGroup and RoleIndex, and BRole_4_3 for its one page.
  void LoadPage();
  // The frame draws the page before the windows, so every window shown stays
  // over it; the window itself has no picture, only its back button.
  void DrawPage();

  int32_t RoleGroup = 0;  // the player's body kind
  int32_t RoleIndex = 0;  // the player's head look
  int32_t PagePicture = -1;
  int32_t OverlayPicture = -1;
  widgets::TQo_FixedButton* BackButton = nullptr;
};

TVX_SHowHumInfoForm* HumInfoForm();

}  // namespace events
