/*
 * Lets the player pick one of two dialogue box skins and saves the pick. Show reads the skin in
 * use from the dialogue box, Choose changes only SkinOneChosen and the check marks, and Confirm
 * writes the file before it changes the box. Cancelling just hides the window, and the next Show
 * drops the unsaved pick.
 */
#include "chat/msg_skins_form.h"

#include <string>

#include "platform/files/files.h"
#include "platform/system/log.h"
#include "widgets/boxes/talk_msg_form.h"

namespace chat {
namespace {

// The window built last takes this slot, and its destructor empties it only if it still holds that
// window.
TVX_MsgSkinsForm* currentSkins = nullptr;
constexpr int32_t kMsgSkinsFormW = 351, kMsgSkinsFormH = 387;

}  // namespace

TVX_MsgSkinsForm* MsgSkinsForm() { return currentSkins; }

TVX_MsgSkinsForm::TVX_MsgSkinsForm() {
  Name = "TVX_MsgSkinsForm";
  Visible = 0;
  PixelHitTest = 0;
  SetPicture("Form_SelectMsgForm_1", (800 - kMsgSkinsFormW) / 2, (600 - kMsgSkinsFormH) / 2, kMsgSkinsFormW,
             kMsgSkinsFormH, 0, 0, 0, kMsgSkinsFormW, kMsgSkinsFormH);
  CloseButton = widgets::PictureButton(this, "Btn_Close_S_1", 301, 26, 18, 18);
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_1", 189, 349, 56, 20);
  for (widgets::TQo_FixedButton* b : {CloseButton, CancelButton}) b->OnClick = [this] { Hide(); };
  ConfirmButton = widgets::PictureButton(this, "Btn_confirm_1", 109, 349, 56, 20);
  ConfirmButton->OnClick = [this] { Confirm(); };
  const int32_t rows[2] = {60, 197};
  for (int32_t i = 0; i < 2; ++i) {
    Choices[i] = widgets::PictureButton(this, i == 0 ? "btn_Check_1" : "btn_UNCheck_1", 21, rows[i], 16, 16);
    // Tags 1 and 2 equal the SkinKind values that Confirm stores.
    Choices[i]->Tag = i + 1;
    Choices[i]->OnClickTag = [this](int32_t tag) { Choose(tag); };
  }
  currentSkins = this;
}

TVX_MsgSkinsForm::~TVX_MsgSkinsForm() {
  if (currentSkins == this) currentSkins = nullptr;
}

void TVX_MsgSkinsForm::Show() {
  widgets::TQo_FixedForm::Show();
  widgets::TQo_TalkMsgFormPlus* box = TalkBox ? TalkBox() : nullptr;
  // Without a dialogue box the first skin is preselected; any kind other than 1 selects the
  // second.
  SkinOneChosen = !box || box->SkinKind == 1 ? 1 : 0;
  Refresh();
}

void TVX_MsgSkinsForm::Choose(int32_t Tag) {
  SkinOneChosen = Tag == 1 ? 1 : 0;
  Refresh();
}

void TVX_MsgSkinsForm::Refresh() {
  auto look = [](widgets::TQo_FixedButton* b, bool checked) {
    b->SetPicture(checked ? "btn_Check_1" : "btn_UnCheck_1", b->X, b->Y, 16, 16, 0, 0, 0, 16, 16);
  };
  look(Choices[0], SkinOneChosen != 0);
  look(Choices[1], SkinOneChosen == 0);
}

void TVX_MsgSkinsForm::Confirm() {
  const uint8_t n = SkinOneChosen ? 1 : 2;
  widgets::TQo_TalkMsgFormPlus* box = TalkBox ? TalkBox() : nullptr;
  // An unchanged pick skips the write; without a box to compare with, the file is always written.
  if (!box || n != box->SkinKind) {
    platform::FileSystem* files = Files ? Files() : nullptr;
    // Player 1234 gets "user\1234MsgSkin.txt", holding "1" or "2" and a line end. An unset
    // PlayerId counts as 0.
    const std::string path = "user\\" + std::to_string(PlayerId ? PlayerId() : 0) + "MsgSkin.txt";
    const std::string line = std::to_string(n) + "\r\n";
    if (!files || !files->WriteAll(path, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()))) {
      // The window stays open and the skin as it was.
      platform::LogWarning("the message skin could not be written to " + path);
      return;
    }
  }
  // Reached only if the write succeeded or was not needed, so a failed save never changes the skin
  // in use.
  if (box) box->SkinKind = n;
  Hide();
}

}  // namespace chat
