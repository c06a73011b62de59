#pragma once
// The attribute give-back window (TVH_AttrRegressForm): a list of abilities
// with an icon per line, a text line and the prompt to double-click one. It
// empties itself whenever the player's attributes 27..30 change while it is
// open. Nothing in this client opens it, fills its list or acts on the
// double click.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_box.h"
#include "widgets/windows/form.h"

namespace player {

class TVH_AttrRegressForm : public widgets::TQo_Form {
 public:
  TVH_AttrRegressForm();
  ~TVH_AttrRegressForm() override;

  void Show() override;
  void Hide() override;
  void SetColor(TColor colour) override;
  void Paint() override;
  void Clear();
  // The list's double click: no action; a failure would clear the chosen
  // value and hide the window.
  void LineDblClick(int32_t line);

  int32_t AbilityIcon = -1;
  widgets::TVH_BiImgList* List = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
  uint16_t ChosenValue = 0;
  uint8_t State = 0;
  std::string TextLine;
};

// The program's one give-back window; none before the windows are made.
TVH_AttrRegressForm* AttrRegressForm();

}  // namespace player
