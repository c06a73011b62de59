/*
 * Runs the press, hover and release cycle of two kinds of button and draws their captions. A press
 * over the button sets Pressed and the pressed look; a release reaches the base component only
 * while Pressed is still set, and a frame pass that finds the pointer's widget to be another one,
 * or a modal block, clears it. ButtonState carries the outcome into painting, where it selects the
 * row of the picture. Both kinds place captions through the same helpers, which add in 64 bits and
 * saturate to 32.
 */
#include "widgets/buttons/button.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/semantics.h"
#include "base/time_utils.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

// The caption cell of a font size; false (cell unchanged) for other sizes.
bool FontCell(uint8_t size, int32_t& w, int32_t& h) {
  switch (size) {
    case 0:
      w = 8, h = 15;
      return true;
    case 1:
      w = 10, h = 19;
      return true;
    case 2:
      w = 12, h = 24;
      return true;
    default:
      return false;
  }
}

// Saturates instead of wrapping, so a coordinate sum beyond the 32-bit range stops at the edge and
// does not reappear on the opposite side.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Counts one cell per byte of the caption. A caption wider than the button overhangs both sides
// evenly: with X 0, W 40 and six characters of 8, (40 - 48) / 2 puts CaptionX at -4.
void CentreCaptionOf(TQo_GrBasic& b, int32_t charW, int32_t charH) {
  b.CaptionY = Clamp32(int64_t{b.Y} + (int64_t{b.H} - charH) / 2);
  b.CaptionX = Clamp32(int64_t{b.X} + (int64_t{b.W} - static_cast<int64_t>(b.Caption.size()) * charW) / 2);
}

// The caption at the parent's origin + (CaptionX, CaptionY), wrapped at W.
void DrawCaptionOf(TQo_GrBasic& b, uint8_t effect, int32_t charW, int32_t charH) {
  if (b.Caption.empty()) return;
  // Centred again on each draw, so a new size, font cell or text shows correctly even if nobody
  // called CentreCaption after the change.
  CentreCaptionOf(b, charW, charH);
  const TPoint o = b.GetParentOrigin();
  media::TextWriter.TextOut(Clamp32(int64_t{o.X} + b.CaptionX), Clamp32(int64_t{o.Y} + b.CaptionY), effect, b.Color,
                            b.Color2, b.W, charH, b.Caption, nullptr, 1, 0);
}

// A released button goes to hover, not normal, because the pointer is still over it; HeldDown pins
// the pressed look.
uint8_t LookAfterRelease(uint8_t heldDown) { return heldDown ? 2 : 1; }

}  // namespace

// ---- TQo_Button

TQo_Button::TQo_Button(TQo_GrBasic* AParent) : TQo_panel(AParent) {
  TQo_panel::SetBorders(4, 4, 4, 4);
  Name = "button";
  SetFontSize(0);
  IconDown = 0;
  CaptionEffect = 2;
}

void TQo_Button::SetCaption(const std::string& Text) {
  Caption = Text;
  CentreCaption();
}

void TQo_Button::SetFontSize(uint8_t Size) {
  // An unknown size leaves FontSize and the cell as they were, so the two always agree.
  if (FontCell(Size, CharW, CharH)) FontSize = Size;
}

void TQo_Button::CentreCaption() { CentreCaptionOf(*this, CharW, CharH); }

void TQo_Button::SetStateIcon(const std::string& PicName, int32_t ASrcX, int32_t ASrcY, int32_t AW, int32_t AH,
                              uint8_t StateRows) {
  SetIcon(PicName, ASrcX, ASrcY, AW, AH);
  IconStateRows = StateRows;
}

// Zero IconStateRows means one fixed icon. Otherwise the row follows the look: with IconSrcY 10
// and IconH 16, hover reads from 26, and IconDown forces row 2, from 42.
int32_t TQo_Button::IconTop() const {
  if (!IconStateRows) return IconSrcY;
  const int32_t row = IconDown ? 2 : ButtonState;
  return Clamp32(int64_t{IconSrcY} + int64_t{row} * IconH);
}

void TQo_Button::DrawCentre(TPoint Origin) {
  TQo_panel::DrawCentre(Origin);
  DrawCaptionOf(*this, CaptionEffect, CharW, CharH);
}

void TQo_Button::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  if (!EventsLive() || !Enabled) return;
  // The base handler runs before the modal and hit checks, so it sees presses that do not arm this
  // button.
  TQo_Component::MouseDown(Shift, AX, AY);
  if (!IsBlockedByModal() && HitTest(AX, AY)) {
    ButtonState = 2;
    Pressed = 1;
  }
}

void TQo_Button::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  // Without the Pressed test, a press begun elsewhere and released here would reach the base
  // handler as a click.
  if (!EventsLive() || !Enabled || IsBlockedByModal() || !Pressed) return;
  TQo_Component::MouseUp(Shift, AX, AY);
  ButtonState = LookAfterRelease(HeldDown);
}

void TQo_Button::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  TQo_panel::FramePass(Device);
  // A disabled button has already been painted by now; it merely stops following the pointer and
  // keeps its last look.
  if (!Enabled) return;
  if (Device.FStopObject != this || IsBlockedByModal()) {
    ButtonState = HeldDown ? 2 : 0;
    Pressed = 0;
  } else if (ButtonState != 2) {
    // Skipped while the look is 2, so a press keeps its look until MouseUp changes it.
    ButtonState = LookAfterRelease(HeldDown);
  }
}

// ---- TQo_FixedButton

TQo_FixedButton::TQo_FixedButton(TQo_GrBasic* AParent) : TQo_Component(AParent) {
  SetFontSize(0);
  Enabled = 1;
  Name = "TQo_FixedButton";
  IconPicIndex = -1;
  CaptionEffect = 2;
  ToggleMode = 0;
  ToggledOn = 0;
  ClearAnimation();
}

void TQo_FixedButton::SetCaption(const std::string& Text) {
  Caption = Text;
  CentreCaption();
}

void TQo_FixedButton::SetFontSize(uint8_t Size) {
  if (FontCell(Size, CharW, CharH)) FontSize = Size;
}

void TQo_FixedButton::CentreCaption() { CentreCaptionOf(*this, CharW, CharH); }

void TQo_FixedButton::PerformClick() {
  if (!TopForm()->Visible || !Enabled) return;
  ButtonState = 2;
  // Both events fire when both are set. The OnClick handler must leave the button alive, since
  // OnClickTag and Tag are read after it returns.
  if (OnClick) OnClick();
  if (OnClickTag) OnClickTag(Tag);
}

void TQo_FixedButton::ClearAnimation() {
  AnimPicIndex = -1;
  Animating = 0;
  AnimStamp = 0;
  AnimFrame = 0;
  AnimFrameCount = 0;
  AnimInterval = 0;
  AnimSrcX = AnimSrcY = AnimFrameW = AnimFrameH = 0;
  AnimFirst = AnimLast = 0;
}

void TQo_FixedButton::SetAnimation(const std::string& PicName, int32_t ASrcX, int32_t ASrcY, int32_t FrameW,
                                   int32_t FrameH, double Interval, uint8_t First, uint8_t Last) {
  media::TQo_CachePicDB* db = PictureDatabase();
  const int32_t index = db ? db->GetPicIndex(PicName) : -1;
  if (index == -1) ClearAnimation();
  AnimPicIndex = index;
  // A frame height of zero or less gives no frames; the frame number is a byte.
  const int32_t stripH = db ? db->GetPicHeight(index) : 0;
  AnimFrameCount = FrameH > 0 ? static_cast<uint8_t>(std::min(stripH / FrameH, 255)) : 0;
  AnimInterval = Interval;
  AnimSrcX = ASrcX;
  AnimSrcY = ASrcY;
  AnimFrameW = FrameW;
  AnimFrameH = FrameH;
  // Frames count from 1. With 8 frames, First 0 and Last 20 become 1 to 8, while First 5 and Last
  // 3 become 5 to 5. With no frames both end up as 1.
  AnimFirst = First >= 1 && First <= AnimFrameCount ? First : 1;
  AnimLast = Last >= 1 && Last <= AnimFrameCount ? Last : AnimFrameCount;
  if (AnimLast < AnimFirst) AnimLast = AnimFirst;
}

void TQo_FixedButton::StartAnimation() {
  Animating = 1;
  AnimStamp = platform::GetClock().Now();
  // Copies the range start, so SetAnimation has to come before this call.
  AnimFrame = AnimFirst;
}

void TQo_FixedButton::StepAnimation() {
  if (!Animating) return;
  // A negative or absurd interval is taken as 0 or as never.
  const double ms = std::clamp(AnimInterval, 0.0, double{std::numeric_limits<uint32_t>::max()});
  if (!base::MsElapsedSince(static_cast<uint32_t>(base::Round(ms)), AnimStamp)) return;
  // Stamped with the current time, not the old stamp plus the interval, so a long pause advances
  // one frame and is not caught up.
  AnimStamp = platform::GetClock().Now();
  // The sum is an int, so frame 255 compares as 256 and wraps to AnimFirst instead of to 0. A
  // range of 3 to 5 plays 3, 4, 5, 3.
  AnimFrame = AnimFrame + 1 > AnimLast ? AnimFirst : static_cast<uint8_t>(AnimFrame + 1);
}

void TQo_FixedButton::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  const bool blocked = IsBlockedByModal();
  HitAndFocus(Device, false, !blocked);
  if (Device.FStopObject != this || blocked) {
    if (HeldDown) {
      ButtonState = 2;
    } else if (IconPicIndex == -1) {
      ButtonState = 0;  // a button with an icon keeps its look
    }
    Pressed = 0;
    Dragging = 0;
  } else if (ButtonState != 2) {
    ButtonState = LookAfterRelease(HeldDown);
  }
  StepAnimation();
  // Applied after the hover logic, which would otherwise overwrite the look of a switched-on
  // toggle, and before Paint, which reads it.
  if (ToggleMode == 1 && ToggledOn) ButtonState = 2;
  Paint();
  DrawIcon(GetParentOrigin());
  GuardedChildPasses(Device);
}

void TQo_FixedButton::Paint() {
  const TPoint o = GetParentOrigin();
  const int32_t x = Clamp32(int64_t{o.X} + X), y = Clamp32(int64_t{o.Y} + Y);
  if (Animating) {
    // Minus one because frames are 1-based: AnimSrcY 0, frame 3 and height 32 give a top of 64.
    const int32_t top = Clamp32(int64_t{AnimSrcY} + (int64_t{AnimFrame} - 1) * AnimFrameH);
    DrawPicturePart(AnimPicIndex, x, y,
                    {AnimSrcX, top, Clamp32(int64_t{AnimSrcX} + AnimFrameW), Clamp32(int64_t{top} + AnimFrameH)});
  } else if (PicIndex != -1) {
    const int32_t top = Clamp32(int64_t{SrcY} + int64_t{ButtonState} * SrcH);
    DrawPicturePart(PicIndex, x, y, {SrcX, top, Clamp32(int64_t{SrcX} + SrcW), Clamp32(int64_t{top} + SrcH)});
  }
  DrawCaptionOf(*this, CaptionEffect, CharW, CharH);
}

void TQo_FixedButton::DrawIcon(TPoint Origin) {
  if (IconPicIndex == -1) return;
  // The down look lies two icon heights below the normal one; the row between them is not used
  // here.
  const int32_t top = IconDown ? Clamp32(int64_t{IconSrcY} + 2 * int64_t{IconH}) : IconSrcY;
  DrawPicturePart(IconPicIndex, Clamp32(int64_t{Origin.X} + CenterX() - IconW / 2),
                  Clamp32(int64_t{Origin.Y} + CenterY() - IconH / 2),
                  {IconSrcX, top, Clamp32(int64_t{IconSrcX} + IconW), Clamp32(int64_t{top} + IconH)});
}

void TQo_FixedButton::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseDown(Shift, AX, AY);
  if (!IsBlockedByModal() && HitTest(AX, AY)) {
    Pressed = 1;
    ButtonState = 2;
  }
}

void TQo_FixedButton::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  if (!EventsLive() || !Enabled || IsBlockedByModal() || !Pressed) return;
  TQo_Component::MouseUp(Shift, AX, AY);
  ButtonState = LookAfterRelease(HeldDown);
  // Flipped after the base handler, so whatever that runs still sees the old ToggledOn.
  if (ToggleMode == 1) ToggledOn = ToggledOn ? 0 : 1;
}

TQo_FixedButton* PictureButton(TQo_GrBasic* AParent, const std::string& PicName, int32_t AX, int32_t AY, int32_t AW,
                               int32_t AH) {
  auto* button = new TQo_FixedButton(AParent);
  button->SetPicture(PicName, AX, AY, AW, AH, 1, 0, 0, AW, AH);
  return button;
}

TQo_Button* CaptionButton(TQo_GrBasic* AParent, const TButtonLooks& Looks, int32_t AX, int32_t AY, int32_t AW,
                          int32_t AH, TColor AColor, const std::string& ACaption) {
  auto* button = new TQo_Button(AParent);
  button->SetPicture(Looks.PicName, AX, AY, AW, AH, 1, 0, 0, Looks.LookW, Looks.LookH);
  button->SetColor(AColor);
  // Comes after SetPicture, which receives the position and size, because centring reads them.
  button->SetCaption(ACaption);
  return button;
}

}  // namespace widgets
