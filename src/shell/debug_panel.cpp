/*
 * Builds two small forms from shared button and editor helpers, and passes their clicks on to the
 * world service, the protocol object or the main form. The constructors hang closures on OnClick
 * that lead to the named click methods. The world service and the protocol object are looked up at
 * click time rather than kept from construction. The small-map box works on local state instead:
 * its click flips a switch, and the caption is rebuilt from that switch.
 */
#include "shell/debug_panel.h"

#include "base/big5_text.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/world.h"
#include "shell/main_form.h"

namespace shell {

namespace {

constexpr uint8_t kFightRequest = 250;
constexpr TColor kCaptionColour = 0xFFFF;

widgets::TQo_Button* MakeButton(widgets::TQo_GrBasic* parent, const std::string& caption, int32_t x, int32_t y,
                                int32_t w) {
  auto* button = new widgets::TQo_Button(parent);
  button->SetPicture("btn_module_1", x, y, w, 25, 1, 0, 0, 70, 25);
  button->SetColor(kCaptionColour);
  button->SetCaption(caption);
  return button;
}

widgets::TQo_Editor* MakeEditor(widgets::TQo_GrBasic* parent, int32_t y) {
  auto* editor = new widgets::TQo_Editor(parent);
  editor->SetPicture("editorBG", 50, y, 80, 20, 1, 0, 0, 50, 20);
  editor->Color = 0xFFFFFF;
  editor->SetInputKind(2);
  editor->SetMaxLength(5);
  editor->Relayout();
  return editor;
}

}  // namespace

TTeleportPanel::TTeleportPanel() {
  SetPicture("form_module", 300, 200, 140, 130, 1, 0, 0, 200, 180);
  SceneNumEditor = MakeEditor(this, 10);
  MapXEditor = MakeEditor(this, 35);
  MapYEditor = MakeEditor(this, 60);
  // With 10 to 65 for this button and 75 to 130 for the next, the 140-wide form keeps margins and
  // a gap of 10.
  GoButton = MakeButton(this, "Go", 10, 95, 55);
  GoButton->OnClick = [this] { btTwinkleClick(); };
  CancelButton = MakeButton(this, "Cancle", 75, 95, 55);
  CancelButton->OnClick = [this] { btnTwinkleCancelClick(); };
}

void TTeleportPanel::btTwinkleClick() {
  // The three texts go over as typed, with no parsing here; a false answer leaves the panel open
  // for another try.
  if (base::Service<seams::World>().TeleportPanelGo(SceneNumEditor->Text, MapXEditor->Text, MapYEditor->Text)) Hide();
}

void TTeleportPanel::btnTwinkleCancelClick() { Hide(); }

// Both references are kept for later clicks, so the form and the teleport panel must outlive this
// one.
TDebugPanel::TDebugPanel(TForm1& form, TTeleportPanel& teleport) : form_(form), teleport_(teleport) {
  SetPicture("form_module", 10, 50, 250, 150, 1, 0, 0, 200, 180);
  Button35 = AddButton("戰", 10, 10, &TDebugPanel::Button35Click);
  Button11 = AddButton("障", 70, 10, &TDebugPanel::Button11Click);
  Button44 = AddButton("X", 190, 10, &TDebugPanel::Button44Click);
  Button58 = AddButton("Button58", 10, 45, &TDebugPanel::Button58Click);
  Button59 = AddButton("Button59", 90, 45, &TDebugPanel::Button59Click);
  ChkSmallMap = AddButton("", 10, 80, &TDebugPanel::ChkSmallMapClick);
  TeleportButton = AddButton("Go", 130, 80, &TDebugPanel::TeleportClick);
  // Must follow the creation of ChkSmallMap, whose pointer it uses; it replaces the empty caption
  // given above.
  ShowSmallMapState();
}

widgets::TQo_Button* TDebugPanel::AddButton(const char* utf8, int32_t x, int32_t y, void (TDebugPanel::*handler)()) {
  widgets::TQo_Button* button = MakeButton(this, base::Big5Text(utf8), x, y, 70);
  // The closure holds this panel's raw pointer, so a click must not arrive after the panel is
  // gone.
  button->OnClick = [this, handler] { (this->*handler)(); };
  return button;
}

// The check box as a button: its caption with a tick while it is ticked.
void TDebugPanel::ShowSmallMapState() {
  ChkSmallMap->SetCaption(base::Big5Text(Switches.ChkSmallMap ? "[v] Load小地圖" : "[ ] Load小地圖"));
}

void TDebugPanel::Button35Click() { net::FConnect().SendMsg(net::MsgFight, kFightRequest, 0); }
void TDebugPanel::Button11Click() { base::Service<seams::World>().ToggleDebugOverlay(); }
void TDebugPanel::Button58Click() { form_.SetScreenSize(0); }
void TDebugPanel::Button59Click() { form_.SetScreenSize(1); }
void TDebugPanel::Button44Click() { Hide(); }
void TDebugPanel::TeleportClick() { teleport_.Show(); }

void TDebugPanel::ChkSmallMapClick() {
  // Flipped before the redraw, since the caption is read from the switch: true becomes false and
  // "[v]" becomes "[ ]".
  Switches.ChkSmallMap = !Switches.ChkSmallMap;
  ShowSmallMapState();
}

}  // namespace shell
