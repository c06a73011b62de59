/*
 * Builds a small centred window with a close button and a button for the blocked-message list.
 * ToggleBlockList asks the main form whether the list is shown on each click, so no flag here can
 * drift when the list is closed elsewhere.
 */
#include "hud/system/channel_switch_form.h"

#include "base/service.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"

namespace hud {
namespace {

constexpr int32_t kChannelFormW = 200, kChannelFormH = 110;
constexpr std::string_view kBlockList = "TQo_BlockMsgList";

seams::MainForm& ChannelFormShell() { return base::Service<seams::MainForm>(); }

}  // namespace

TWV_ChannelForm::TWV_ChannelForm() {
  Name = "TWV_ChannelForm";
  widgets::SetUpCentredForm(
      *this,
      {.Picture = "panel15", .W = kChannelFormW, .H = kChannelFormH, .SrcW = 50, .SrcH = 50, .WholeRectangle = true});
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_s_1", kChannelFormW - 24, 6, 17, 17);
  close->OnClick = [this] { Hide(); };
  // Centred across the window: (200 - 64) / 2 puts the left edge at 68.
  BlockListButton = widgets::PictureButton(this, "Btn_BlockMsg", (kChannelFormW - 64) / 2, 45, 64, 20);
  BlockListButton->OnClick = [this] { ToggleBlockList(); };
}

void TWV_ChannelForm::ToggleBlockList() {
  if (ChannelFormShell().WindowShown(kBlockList))
    ChannelFormShell().HideWindow(kBlockList);
  else
    ChannelFormShell().ShowWindow(kBlockList);
}

}  // namespace hud
