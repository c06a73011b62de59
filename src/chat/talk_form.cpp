/*
 * Keeps one line popup for each chat surface and copies the chosen line to the clipboard. The
 * constructor's flag picks which of two pointers the new form claims, and the destructor clears it
 * if it still names that form. Either button ends by hiding the popup.
 */
#include "chat/talk_form.h"

#include "chat/char_msg.h"
#include "platform/devices/clipboard.h"

namespace chat {
namespace {

TTalkForm* currentPopup = nullptr;
TTalkForm* sidePopup = nullptr;
constexpr int32_t kButtonW = 56, kButtonH = 25;

}  // namespace

TTalkForm* ChatLinePopup() { return currentPopup; }
TTalkForm* SideLinePopup() { return sidePopup; }

TTalkForm::TTalkForm(bool MainSurface) {
  Name = "TTalkForm";
  Visible = 0;
  PixelHitTest = 0;
  X = Y = W = H = 0;
  CopyButton = widgets::PictureButton(this, "Btn_Copy", 100, 475, kButtonW, kButtonH);
  CopyButton->OnClick = [this] { CopyLine(); };
  CloseButton = widgets::PictureButton(this, "Btn_Cancel_4", 100, 500, kButtonW, kButtonH);
  CloseButton->OnClick = [this] { Hide(); };
  (MainSurface ? currentPopup : sidePopup) = this;
}

TTalkForm::~TTalkForm() {
  if (currentPopup == this) currentPopup = nullptr;
  if (sidePopup == this) sidePopup = nullptr;
}

// The form itself has no size, so the buttons are placed directly: (200, 300) puts them at x 210,
// y 250 and 275.
void TTalkForm::PlaceAt(int32_t AX, int32_t AY) {
  CopyButton->SetPos(AX + 10, AY - 50);
  CloseButton->SetPos(AX + 10, AY - 25);
}

void TTalkForm::CopyLine() {
  platform::ClearClipboard();
  // A line gone since the popup opened copies nothing.
  const std::string text = Source ? Source->GetMessageText(LineIndex_) : std::string();
  if (!text.empty()) platform::SetClipboardText(text);
  Hide();
}

}  // namespace chat
