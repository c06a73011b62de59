/*
 * Shows, hides, drags and clamps two kinds of top-level window, and gives windows their skin and
 * start place. A press stores the grab offset and sets Dragging; moves then place the window from
 * that offset, until a release, or a frame in which another object is hovered, ends the drag.
 * TQo_Form corrects its position in every visible frame, TQo_FixedForm only for a drag. Activation
 * goes through the window's handler.
 */
#include "widgets/windows/form.h"

#include "base/big5_text.h"
#include "media/pictures/database/picture_database.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

// The place where windows may not be toggled.
constexpr uint16_t kNoTogglePlace = 10701;

int32_t ScreenW() { return base::Service<seams::MainForm>().ScreenWidth(); }
int32_t ScreenH() { return base::Service<seams::MainForm>().ScreenHeight(); }

// Without a handler this does nothing, so Show and Hide then change Visible alone.
void Activate(TQo_Component& window, bool active) {
  if (window.Handler) window.Handler->Activate(&window, active);
}

void DrawTitleIconOf(const TQo_GrBasic& window, int32_t icon) {
  if (media::TQo_CachePicDB* db = PictureDatabase()) db->Draw(icon, window.X + 15, window.Y + 7, 1, 0);
}

// The pointer of the window's device lies on its top strip.
bool PointerOnTopStrip(const TQo_Component& window) {
  if (!window.Handler || !window.Handler->Device) return false;
  const TPoint p = window.Handler->Device->GetMousePos();
  const TRect r = window.GetScreenRect();
  // Summed in 64 bits, so a Top near the int32_t limit cannot overflow.
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && int64_t{p.Y} < int64_t{r.Top} + kWindowHintStrip;
}

// The window's own background is the hovered object; otherwise a drag ends.
template <class Window>
void EndDragUnlessHovered(Window& window, const TQo_HInputDevice& device) {
  if (device.FStopObject == &window) return;
  window.Dragging = 0;
  window.GrabX = 0;
  window.GrabY = 0;
}

// The offset keeps the grabbed point under the pointer: a press at x 130 on a window at X 100
// gives GrabX 30, and a move to 150 gives X 120.
template <class Window>
void StartDrag(Window& window, int32_t x, int32_t y) {
  window.GrabX = x - window.X;
  window.GrabY = y - window.Y;
  window.Dragging = 1;
  window.SetActive(true);
}

}  // namespace

// ---- TQo_Form

TQo_Form::TQo_Form() : TQo_panel(nullptr) {
  Name = "Form";
  Visible = 0;
  Draggable = 1;
  // With this off, TQo_panel::FramePass returns before it touches VisualState or Dragging;
  // EndDragUnlessHovered ends the form's drag instead.
  HoverHighlight = 0;
  Tucked = 0;
  TuckAllowed = 1;
  CursorKind = 0;
  PressSound = 255;
  TitleIcon = -1;
}

void TQo_Form::Show() {
  Visible = 1;
  Activate(*this, true);
}

void TQo_Form::Hide() {
  Visible = 0;
  Activate(*this, false);
}

void TQo_Form::SetActive(bool Active) { Activate(*this, Active); }

void TQo_Form::Toggle() {
  // Tested before either branch, so at that place Toggle does not hide an open window either. Show
  // and Hide themselves make no such test.
  if (base::Service<seams::PlayerValues>().PlaceNumber() == kNoTogglePlace) {
    NoticeBoxes().ShowText(base::Big5Text("在此地本功能暫時無法使用"), 1200);
    return;
  }
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

void TQo_Form::DrawTitleIcon() { DrawTitleIconOf(*this, TitleIcon); }

void TQo_Form::DrawHint() {
  if (PointerOnTopStrip(*this)) TQo_Component::DrawHint();
}

void TQo_Form::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  if (Draggable && !IsBlockedByModal()) StartDrag(*this, AX, AY);
  TQo_Component::MouseDown(Shift, AX, AY);
}

void TQo_Form::MouseMove(uint8_t, int32_t AX, int32_t AY) {
  if (!Dragging) return;
  X = AX - GrabX;
  Y = AY - GrabY;
  const int32_t sw = ScreenW(), sh = ScreenH();
  if (Tucked) {
    if (Y > sh - 50 - BorderTop) Y = sh - 50 - BorderTop;
    if (X < 10) X = 0;
    if (X + W > sw - 10) X = sw - W;
  } else {
    // X is not limited here; ClampDrag does that in the next frame pass.
    if (Y < 0) Y = 0;
    if (Y + H > sh - 25) Y = sh - 25 - H;
  }
}

void TQo_Form::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseUp(Shift, AX, AY);
  Dragging = 0;
  if (TuckAllowed && Y < ScreenH() - 35 - BorderTop) Tucked = 0;
  GrabX = 0;
  GrabY = 0;
}

void TQo_Form::RightMouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::RightMouseUp(Shift, AX, AY);
  if (TuckAllowed) Tucked = Tucked ? 0 : 1;
}

void TQo_Form::KeepOnScreen() {
  const int32_t sw = ScreenW(), sh = ScreenH();
  const TWindowRole role = WindowRole();
  if (X < 5) X = 0;
  // X > 0 keeps the left edge of a window wider than the screen in view: at X 0 it stays there
  // instead of going to a negative sw - W.
  if (X + W > sw - 5 && X > 0) X = sw - W;
  if (role != TWindowRole::SideInputBar && Y + H > sh - 25) Y = sh - 25 - H;
  // This role measures its lowest place from the side form's height, not the screen's, and goes to
  // the top only from a negative Y.
  if (role == TWindowRole::SideChatOutput) {
    const int32_t sideBottom = base::Service<seams::MainForm>().SideFormHeight() - 25 - H;
    if (Y < 0 && Y != sideBottom) Y = 0;
  } else if (Y < 10 && Y != sh - 25 - H) {
    // The bottom-aligned place is exempt: on a screen 600 high, a window 580 high stays at Y -5.
    Y = 0;
  }
}

// The top is tested last, so a window too tall for the screen ends at Y 0 while it is dragged.
void TQo_Form::ClampDrag() {
  const int32_t sw = ScreenW(), sh = ScreenH();
  if (X < 5) X = 0;
  if (X + W > sw - 5) X = sw - W;
  if (Y + H > sh - 25) Y = sh - 25 - H;
  if (Y < 0) Y = 0;
}

// The position is corrected before drawing, and the icon follows the panel so that it lies on top.
void TQo_Form::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  KeepOnScreen();
  if (Dragging && !Tucked) ClampDrag();
  TQo_panel::FramePass(Device);
  DrawTitleIcon();
  EndDragUnlessHovered(*this, Device);
}

// ---- TQo_FixedForm

TQo_FixedForm::TQo_FixedForm() : TQo_Component(nullptr) {
  Name = "TQo_FixedForm";
  Visible = 0;
  Draggable = 1;
  CursorKind = 0;
  PressSound = 255;
  TitleIcon = -1;
  KeepOnScreen = 1;
}

void TQo_FixedForm::Show() {
  Visible = 1;
  Activate(*this, true);
}

void TQo_FixedForm::Hide() {
  Visible = 0;
  Activate(*this, false);
}

void TQo_FixedForm::SetActive(bool Active) { Activate(*this, Active); }

void TQo_FixedForm::Toggle() {
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

void TQo_FixedForm::DrawTitleIcon() { DrawTitleIconOf(*this, TitleIcon); }

void TQo_FixedForm::DrawHint() {
  if (PointerOnTopStrip(*this)) TQo_Component::DrawHint();
}

void TQo_FixedForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseDown(Shift, AX, AY);
  if (Draggable && !IsBlockedByModal()) StartDrag(*this, AX, AY);
}

// Within 10 pixels of a side the window snaps to it: 200 wide on a screen of 800, X 591 becomes
// 600.
void TQo_FixedForm::ClampToScreen() {
  const int32_t sw = ScreenW(), sh = ScreenH();
  if (X < 10) X = 0;
  if (X + W > sw - 10) X = sw - W;
  if (Y + H > sh - 25) Y = sh - 25 - H;
  if (Y < 0) Y = 0;
}

void TQo_FixedForm::MouseMove(uint8_t, int32_t AX, int32_t AY) {
  if (!Dragging) return;
  X = AX - GrabX;
  Y = AY - GrabY;
  if (KeepOnScreen) ClampToScreen();
}

void TQo_FixedForm::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseUp(Shift, AX, AY);
  Dragging = 0;
  GrabX = 0;
  GrabY = 0;
}

// Outside a drag the position is left as set, even off the screen.
void TQo_FixedForm::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  if (Dragging && KeepOnScreen) ClampToScreen();
  ComponentPass(Device);
  DrawTitleIcon();
  EndDragUnlessHovered(*this, Device);
}

// ---- the start of a window

TPoint CentredOnScreen(int32_t AW, int32_t AH) { return {(ScreenW() - AW) / 2, (ScreenH() - AH) / 2}; }

void SetUpForm(TQo_GrBasic& Form, const TFormSkin& Skin, TPoint At) {
  // Either source size makes it a piece, and both are then passed on, a zero one included. With
  // neither, W and H also serve as the source size.
  const bool piece = Skin.SrcW != 0 || Skin.SrcH != 0;
  Form.SetPicture(Skin.Picture, At.X, At.Y, Skin.W, Skin.H, piece ? 1 : 0, 0, 0, piece ? Skin.SrcW : Skin.W,
                  piece ? Skin.SrcH : Skin.H);
  Form.Visible = 0;
  if (Skin.WholeRectangle) Form.PixelHitTest = 0;
}

// Centred once, from the screen size at the call: 300 x 200 on 800 x 600 starts at (250, 200).
void SetUpCentredForm(TQo_GrBasic& Form, const TFormSkin& Skin) {
  SetUpForm(Form, Skin, CentredOnScreen(Skin.W, Skin.H));
}

}  // namespace widgets
