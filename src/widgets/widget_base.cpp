/*
 * Keeps the widget tree and runs the default per-frame pass: hit test, paint, then the children. A
 * later hit replaces an earlier one in the device's FStopObject, so the walk ends with the
 * front-most widget under the pointer. Positions are relative to the parent and summed along the
 * Parent chain on demand; nothing is cached. Parent and Children must agree, which AddChild,
 * RemoveChild and the destructor see to. Changes of watched flags move one counter shared by the
 * whole program.
 */
#include "widgets/widget_base.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/surface_scope.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

// Positions are summed in 64 bits so that a hostile layout cannot overflow.
int32_t WidgetBaseClamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr TColor kHintFill = 0xF98B3D;
constexpr TColor kHintFrame = 0xFF0000;

bool LivesOnSideSurface(const TQo_GrBasic* Window) {
  if (!Window) return false;
  switch (Window->WindowRole()) {
    case TWindowRole::SideChatOutput:
    case TWindowRole::SideInputBar:
    case TWindowRole::SidePlayerMenu:
      return true;
    default:
      return false;
  }
}

// Sorted by address: a change looks its flag up here, and a frame sees only a
// few changes among thousands of widgets.
std::vector<const TCountedFlag*>& WatchedFlags() {
  // Built on first use, so a flag may be watched before this file's other statics would be ready.
  static std::vector<const TCountedFlag*> flags;
  return flags;
}

}  // namespace

void WatchCountedFlag(const TCountedFlag& Flag, bool Watch) {
  std::vector<const TCountedFlag*>& flags = WatchedFlags();
  // A flag watched twice stands here twice, side by side; ending one watch erases one entry and
  // the other keeps counting. Ending a watch that was never started changes nothing.
  const auto at = std::lower_bound(flags.begin(), flags.end(), &Flag, std::less<>());
  if (Watch) {
    flags.insert(at, &Flag);
  } else if (at != flags.end() && *at == &Flag) {
    flags.erase(at);
  }
}

void NoteCountedFlagChange(const TCountedFlag& Flag) {
  const std::vector<const TCountedFlag*>& flags = WatchedFlags();
  if (std::binary_search(flags.begin(), flags.end(), &Flag, std::less<>()))
    CountedFlagChanges.fetch_add(1, std::memory_order_relaxed);
}

TQo_GrBasic::TQo_GrBasic(TQo_GrBasic* AParent) {
  // Runs while only the base part of the new widget exists, so an AddChild override gets the base
  // answers from its virtual methods.
  if (AParent) AParent->AddChild(this);
}

TQo_GrBasic::~TQo_GrBasic() {
  while (!Children.empty()) {
    TQo_GrBasic* child = Children.back();
    // The child leaves the list and loses its Parent before it is deleted; otherwise its own
    // destructor would call RemoveChild on the list being emptied here.
    Children.pop_back();
    ChildCount = static_cast<int32_t>(Children.size());
    child->Parent = nullptr;
    delete child;
  }
  if (Parent) Parent->RemoveChild(this);
  TQo_HInputDevice::ForgetEverywhere(this);
}

void TQo_GrBasic::SetSize(int32_t AW, int32_t AH) {
  W = AW;
  H = AH;
}

void TQo_GrBasic::SetColor(TColor AColor) { Color = AColor; }

void TQo_GrBasic::SetPicture(const std::string& PicName, int32_t AX, int32_t AY, int32_t AW, int32_t AH,
                             uint8_t AUseSrc, int32_t ASrcX, int32_t ASrcY, int32_t ASrcW, int32_t ASrcH) {
  media::TQo_CachePicDB* db = PictureDatabase();
  // With no database the index is -1, which Paint skips and HitTest treats as a plain rectangle.
  PicIndex = db ? db->GetPicIndex(PicName) : -1;
  X = AX;
  Y = AY;
  W = AW;
  H = AH;
  UseSrc = AUseSrc;
  if (AUseSrc) {
    SrcX = ASrcX;
    SrcY = ASrcY;
    SrcW = ASrcW;
    SrcH = ASrcH;
  } else {
    SrcX = 0;
    SrcY = 0;
    SrcW = AW;
    SrcH = AH;
  }
}

void TQo_GrBasic::AddChild(TQo_GrBasic* Child) {
  // Contains also answers true for the widget itself and its ancestors. Hanging an ancestor below
  // its own descendant would close a loop, and the walks along Parent would never end.
  if (!Child || Child == this || Child->Contains(this)) return;
  // Adding a child again moves it to the end: A, B becomes B, A. The end is painted first, so A
  // now lies beneath B.
  if (Child->Parent) Child->Parent->RemoveChild(Child);
  Children.push_back(Child);
  Child->Parent = this;
  ChildCount = static_cast<int32_t>(Children.size());
}

void TQo_GrBasic::RemoveChild(TQo_GrBasic* Child) {
  auto it = std::find(Children.begin(), Children.end(), Child);
  if (it != Children.end()) {
    Children.erase(it);
    Child->Parent = nullptr;
  }
  ChildCount = static_cast<int32_t>(Children.size());
}

void TQo_GrBasic::Paint() {
  media::TQo_CachePicDB* db = PictureDatabase();
  if (PicIndex == -1 || !db) return;
  const TPoint p = GetScreenPos();
  if (UseSrc) {
    const TRect src{SrcX, SrcY, WidgetBaseClamp32(int64_t{SrcX} + SrcW), WidgetBaseClamp32(int64_t{SrcY} + SrcH)};
    db->DrawClipped(PicIndex, p.X, p.Y, src, 1, 0);
  } else {
    db->Draw(PicIndex, p.X, p.Y, 1, 0);
  }
}

bool TQo_GrBasic::HitTest(int32_t PX, int32_t PY) {
  const TPoint s = GetScreenPos();
  // Right and bottom edges are exclusive: X 100 with W 50 is hit from 100 to 149, and a zero width
  // or height is never hit.
  if (PX < s.X || int64_t{PX} >= int64_t{s.X} + W || PY < s.Y || int64_t{PY} >= int64_t{s.Y} + H) return false;
  media::TQo_CachePicDB* db = PictureDatabase();
  if (PicIndex == -1 || PixelHitTest == 0 || !db) return true;
  // Measured from the picture's own corner: the source offset is not added.
  return db->IsOpaqueAt(PicIndex, PX - s.X, PY - s.Y, media::ColorKey);
}

void TQo_GrBasic::HitAndFocus(TQo_HInputDevice& Device, bool HoverFlag, bool FocusFlag) {
  const bool hit = HitTest(Device.MouseX, Device.MouseY);
  // A miss leaves FStopObject alone, so an earlier hit of the same walk survives.
  if (hit) Device.FStopObject = this;
  if (HoverFlag) MouseOver = hit ? 1 : 0;
  if (FocusFlag) Focused = Device.FFocusedObject == this ? 1 : 0;
}

void TQo_GrBasic::ChildPasses(TQo_HInputDevice& Device) {
  // Last to first, so the first child is painted on top and hovered last;
  // the index is re-checked because a pass may change the list.
  for (size_t i = Children.size(); i-- > 0;) {
    if (i < Children.size()) Children[i]->FramePass(Device);
  }
}

void TQo_GrBasic::FramePass(TQo_HInputDevice& Device) {
  // A hidden widget skips its whole subtree, and MouseOver and Focused keep the values of the last
  // pass that ran.
  if (!Visible) return;
  HitAndFocus(Device, true, true);
  Paint();
  ChildPasses(Device);
}

// Example: SX 780, SY 10, 20 bytes, screen 800. The width is 167, so left 779 would end at 946 and
// moves to 631, ending at 798. Top -16 flips below to 34, and the text starts at (634, 38). A box
// wider than the screen starts at 2 and runs off the right edge.
THintBox PlaceHintBox(int32_t SX, int32_t SY, int32_t HintBytes, int32_t ScreenWidth) {
  int64_t left = int64_t{SX} - 1, top = int64_t{SY} - 26;
  const int64_t w = int64_t{HintBytes} * 8 + 7, h = 23;
  if (left + w > ScreenWidth) left += ScreenWidth - (left + w) - 2;
  if (left < 0) left = 2;
  if (top < 0) top += 50;
  // The text keeps its place inside the box whichever clamps moved it.
  return {{WidgetBaseClamp32(left), WidgetBaseClamp32(top), WidgetBaseClamp32(left + w), WidgetBaseClamp32(top + h)},
          {WidgetBaseClamp32(left + 3), WidgetBaseClamp32(top + 4)}};
}

void TQo_GrBasic::DrawHint() {
  if (!Visible || !HasHint || Hint.empty()) return;
  seams::MainForm& shell = base::Service<seams::MainForm>();
  const TPoint s = GetScreenPos();
  const THintBox hb = PlaceHintBox(s.X, s.Y, WidgetBaseClamp32(static_cast<int64_t>(Hint.size())), shell.ScreenWidth());
  // Only the direct parent's role picks the surface; a widget nested deeper gets the main one.
  const media::TDrawTarget t = LivesOnSideSurface(Parent) ? shell.SideSurface() : shell.MainSurface();
  if (!t.Usable()) return;
  TSurfaceScope scope(t);
  const TRect& b = hb.Box;
  media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top,
                         media::ColorToARGB(shell.TranslucencyLevel(), kHintFill), false);
  // DrawFrameRect16 is given no pitch, so the frame is drawn only where rows are packed without
  // padding. Its rectangle names the last column and row, hence the minus one.
  if (t.Pitch == t.Width * 2) {
    TRect frame{b.Left, b.Top, b.Right - 1, b.Bottom - 1};
    media::DrawFrameRect16(t.Width, t.Height, t.Pixels, frame, kHintFrame, 1);
  }
  media::TextWriter.TextOut(hb.Text.X, hb.Text.Y, 2, 0xFFFFFF, 0, 400, 16, Hint, t.Pixels, 1, 0);
}

void TQo_GrBasic::Fire(const TNotifyEvent& Plain, const TTagEvent& Tagged) {
  // Asked once for both events: a plain handler that hides the widget does not stop the tagged
  // one.
  if (!EventsLive()) return;
  if (Plain) Plain();
  if (Tagged) Tagged(Tag);
}

void TQo_GrBasic::DblClick() { Fire(nullptr, OnDblClickTag); }
// A click is the button's release; the press has its own event.
void TQo_GrBasic::MouseUp(uint8_t, int32_t, int32_t) { Fire(OnClick, OnClickTag); }
void TQo_GrBasic::MouseDown(uint8_t, int32_t, int32_t) { Fire(OnMouseDown, OnMouseDownTag); }
void TQo_GrBasic::RightMouseUp(uint8_t, int32_t, int32_t) { Fire(OnRightClick, OnRightClickTag); }
void TQo_GrBasic::RightMouseDown(uint8_t, int32_t, int32_t) { Fire(OnRightMouseDown, OnRightMouseDownTag); }
void TQo_GrBasic::MouseWheelDown(uint8_t, TPoint, bool&) { Fire(OnWheelDown, nullptr); }
void TQo_GrBasic::MouseWheelUp(uint8_t, TPoint, bool&) { Fire(OnWheelUp, nullptr); }

void TQo_GrBasic::SetHandler(TQo_UIHandler* Handler) {
  for (TQo_GrBasic* child : Children) child->SetHandler(Handler);
}

void TQo_GrBasic::SetHint(const std::string& Text) {
  Hint = Text;
  HasHint = Text.empty() ? 0 : 1;
}

TPoint TQo_GrBasic::GetParentOrigin() const {
  int64_t x = 0, y = 0;
  for (const TQo_GrBasic* p = Parent; p; p = p->Parent) {
    x += p->X;
    y += p->Y;
  }
  return {WidgetBaseClamp32(x), WidgetBaseClamp32(y)};
}

TPoint TQo_GrBasic::GetScreenPos() const {
  const TPoint o = GetParentOrigin();
  return {WidgetBaseClamp32(int64_t{o.X} + X), WidgetBaseClamp32(int64_t{o.Y} + Y)};
}

TRect TQo_GrBasic::GetScreenRect() const {
  const TPoint s = GetScreenPos();
  return {s.X, s.Y, WidgetBaseClamp32(int64_t{s.X} + W), WidgetBaseClamp32(int64_t{s.Y} + H)};
}

TQo_GrBasic* TQo_GrBasic::TopForm() {
  TQo_GrBasic* w = this;
  while (w->Parent) w = w->Parent;
  return w;
}

const TQo_GrBasic* TQo_GrBasic::TopForm() const {
  const TQo_GrBasic* w = this;
  while (w->Parent) w = w->Parent;
  return w;
}

// Climbs from Other towards the root, so the cost is Other's depth, not the size of this subtree.
// Null gives false.
bool TQo_GrBasic::Contains(const TQo_GrBasic* Other) const {
  for (const TQo_GrBasic* w = Other; w; w = w->Parent) {
    if (w == this) return true;
  }
  return false;
}

// Ancestors between the widget and its top form are not asked.
bool TQo_GrBasic::EventsLive() const { return Visible && TopForm()->Visible; }

}  // namespace widgets
