#pragma once
// The choice between the two looks of the dialogue box, kept per player in
// "user\<id>MsgSkin.txt".
#include <cstdint>
#include <functional>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace platform {
class FileSystem;
}
namespace widgets {
class TQo_TalkMsgFormPlus;
}

namespace chat {

class TVX_MsgSkinsForm : public widgets::TQo_FixedForm {
 public:
  TVX_MsgSkinsForm();
  ~TVX_MsgSkinsForm() override;

  void Show() override;
  void Choose(int32_t Tag);
  void Confirm();
  void Refresh();

  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CancelButton = nullptr;
  widgets::TQo_FixedButton* ConfirmButton = nullptr;
  widgets::TQo_FixedButton* Choices[2] = {nullptr, nullptr};
  uint8_t SkinOneChosen = 1;
  // The dialogue box whose skin this sets, the files and the player's id.
  std::function<widgets::TQo_TalkMsgFormPlus*()> TalkBox;
  std::function<platform::FileSystem*()> Files;
  std::function<uint32_t()> PlayerId;
};

TVX_MsgSkinsForm* MsgSkinsForm();

}  // namespace chat
