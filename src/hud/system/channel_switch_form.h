#pragma once
// TWV_ChannelForm: the chat channel window of the options. Its six channel
// switches are the option switches (nothing ever turns them off); the window
// itself carries the button that opens and closes the blocked-message list.
// The system window's button toggles it.
#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
}

namespace hud {

class TWV_ChannelForm : public widgets::TQo_Form {
 public:
  TWV_ChannelForm();
  // "Btn_BlockMsg": the blocked-message list shown, or hidden when shown.
  void ToggleBlockList();

  widgets::TQo_FixedButton* BlockListButton = nullptr;
};

}  // namespace hud
