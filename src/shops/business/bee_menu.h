#pragma once
// TNB_BeeMenu: the purchase confirmation box, a question box with nothing of
// its own. Only the older stall purchase window, which nothing shows, would
// ask through it, so it is made, listed and never shown; its blink interval
// is fixed so that making it draws nothing from the random stream.
#include "widgets/boxes/talk_msg_form.h"

namespace shops {

class TNB_BeeMenu : public widgets::TQo_TalkMsgFormPlus {
 public:
  static constexpr int32_t kBlinkMs = 7000;
  TNB_BeeMenu() : TQo_TalkMsgFormPlus(kBlinkMs) { Name = "TNB_BeeMenu"; }
};

}  // namespace shops
