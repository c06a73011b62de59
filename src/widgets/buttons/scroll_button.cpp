/*
 * Converts between a list position and a thumb on a rail, in both directions. Page / Total gives
 * the thumb's share of the rail, and Position / (Total - Page) gives its share of the free travel;
 * dragging inverts the second ratio. Total equal to Page means there is nothing to scroll, and the
 * code tests for it before dividing by the difference. A press only records a drag start or a held
 * page direction: mouse moves then carry out the drag, and the frame pass repeats the paging.
 */
#include "widgets/buttons/scroll_button.h"

#include <algorithm>
#include <limits>

#include "base/fault.h"
#include "base/semantics.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/input.h"
#include "seams/gamedb.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace widgets {
namespace {

// Throws where Clamp32 would saturate. The callers assign the result directly, so on a fault the
// target field keeps its former value.
int32_t Trunc32(double v) {
  const int64_t t = base::Trunc(v);
  if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max())
    throw RangeFault("scroll bar: value out of range");
  return static_cast<int32_t>(t);
}

int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void FireIfSet(const TNotifyEvent& Event) {
  if (Event) Event();
}

// Half-open: the left and top edges are inside, the right and bottom ones are not, so touching
// rectangles share no pixel and an empty one contains none.
bool InRect(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

TQo_ScrollButton::TQo_ScrollButton(TQo_GrBasic* AParent) : TQo_Component(AParent) {
  Dragging = 0;
  Vertical = 1;
  Name = "TQo_ScrollButton";
  CanBeDefault = 0;
  RepeatTime = 0;
  RepeatInterval = 100.0;
  PressSound = 255;
  FillPicture = -1;
}

// ---- range and position

void TQo_ScrollButton::SetThumbPicture(const std::string& Name, int32_t ASrcX, int32_t ASrcY, int32_t AW, int32_t AH) {
  media::TQo_CachePicDB* db = PictureDatabase();
  ThumbPicture = db ? db->GetPicIndex(Name) : -1;
  ThumbSrcX = ASrcX;
  ThumbSrcY = ASrcY;
  ThumbW = AW;
  ThumbH = AH;
}

void TQo_ScrollButton::SetFillPicture(const std::string& Name, int32_t ASrcX, int32_t ASrcY, int32_t AW, int32_t AH) {
  media::TQo_CachePicDB* db = PictureDatabase();
  FillPicture = db ? db->GetPicIndex(Name) : -1;
  FillSrcX = ASrcX;
  FillSrcY = ASrcY;
  FillW = AW;
  FillH = AH;
}

void TQo_ScrollButton::SetCapSizes(int32_t AThumbCap, int32_t ARailCap) {
  ThumbCap = AThumbCap;
  RailCap = ARailCap;
}

void TQo_ScrollButton::SizeThumb() {
  // The cast comes first because an integer Page / Total would be 0. Page 10 of Total 40 on a rail
  // of 200 gives a thumb of 50. A zero Total keeps the previous length.
  if (Total != 0) ThumbLength = Trunc32(static_cast<double>(Page) / Total * RailLength());
  // The thumb needs room for its two end caps: with caps of 8 it is at least 16 long, however
  // large the list. On a rail shorter than that, FreeRail turns negative, which Drag allows for.
  ThumbLength = Clamp32(std::max<int64_t>(ThumbLength, int64_t{2} * ThumbCap));
  FreeRail = Clamp32(int64_t{RailLength()} - ThumbLength);
}

void TQo_ScrollButton::SetVertical(uint8_t V) {
  Vertical = V;
  SizeThumb();
}

void TQo_ScrollButton::SetRange(int32_t ATotal, int32_t APage) {
  Page = APage;
  // Total is never set below Page here, so Total - Page cannot be negative. Position and
  // ThumbOffset are left alone; SetPosition brings them into line with the new range.
  Total = std::max(ATotal, APage);
  SetVertical(Vertical);
}

void TQo_ScrollButton::SetTotal(int32_t N) {
  Total = std::max(N, Page);
  SizeThumb();
  // Pulls the position back when the list shrinks under it: Position 25 with Page 10 and a new
  // Total of 20 moves to 10, and OnChange may fire on the way.
  if (int64_t{Position} + Page > Total) SetPosition(Total - Page);
}

void TQo_ScrollButton::SetRailHeight(int32_t AH) {
  H = AH;
  // A list that fits gets a thumb as long as the rail, which leaves FreeRail at 0 and makes Drag
  // return early.
  if (Total != 0) ThumbLength = Page < Total ? Trunc32(static_cast<double>(Page) / Total * AH) : AH;
  FreeRail = Clamp32(int64_t{AH} - ThumbLength);
}

void TQo_ScrollButton::PlaceThumb() {
  // Everything visible: no travel to share out, the thumb stays at the start.
  if (Total == Page) {
    ThumbOffset = 0;
    return;
  }
  const double span = static_cast<double>(Total) - Page;
  // With Total 40, Page 10, a rail of 200 and a thumb of 50, Position 15 lands at 15 / 30 * 150 =
  // 75.
  ThumbOffset = Trunc32(Position / span * (static_cast<double>(RailLength()) - ThumbLength));
}

void TQo_ScrollButton::SetPosition(int32_t N) {
  // Stored as given, without clamping, so the caller keeps N between 0 and Total - Page. If
  // everything fits, the value is still stored but OnChange stays silent.
  Position = N;
  if (Total == Page) {
    ThumbOffset = 0;
    return;
  }
  PlaceThumb();
  FireIfSet(OnChange);
}

void TQo_ScrollButton::Reset() {
  ThumbOffset = 0;
  DragStartOffset = 0;
  Total = 0;
  Position = 0;
  FreeRail = 0;
  ThumbLength = RailLength();
}

// OnChange fires even if Position was already 0, so a handler cannot take the event as proof of
// movement.
void TQo_ScrollButton::StepUp() {
  Position = std::max(Position - 1, 0);
  PlaceThumb();
  FireIfSet(OnChange);
}

void TQo_ScrollButton::StepDown() {
  Position = Clamp32(std::min<int64_t>(int64_t{Position} + 1, int64_t{Total} - Page));
  PlaceThumb();
  FireIfSet(OnChange);
}

void TQo_ScrollButton::PageUp() {
  if (Total == Page) return;
  Position = Clamp32(std::max<int64_t>(int64_t{Position} - Page, 0));
  PlaceThumb();
  // Paging reports through OnPageUp and OnPageDown, not OnChange; a listener that needs every move
  // has to set all three.
  FireIfSet(OnPageUp);
}

void TQo_ScrollButton::PageDownStep() {
  if (Total == Page) return;
  // Stops at the last full page: from 25, with Page 10 and Total 40, the result is 30, not 35.
  Position = Clamp32(std::min<int64_t>(int64_t{Position} + Page, int64_t{Total} - Page));
  PlaceThumb();
  FireIfSet(OnPageDown);
}

// Fires no event, unlike PageDownStep, and does nothing once the last entry is in view, such as
// Position 30 with Page 10 of 40.
void TQo_ScrollButton::PageDown() {
  if (Total == Page || int64_t{Position} + Page >= Total) return;
  Position += Page;
  const int32_t end = Clamp32(int64_t{RailLength()} - ThumbLength);
  if (Vertical) {
    if (int64_t{Position} + Page <= int64_t{Total} - Page) {
      PlaceThumb();
    } else {
      ThumbOffset = end;
    }
  } else {
    PlaceThumb();
    ThumbOffset = std::min(ThumbOffset, end);
  }
}

// ---- geometry and the mouse

TRect TQo_ScrollButton::ThumbHitRect() const {
  const TPoint s = GetScreenPos();
  if (Vertical) {
    const int32_t top = Clamp32(int64_t{s.Y} + ThumbOffset);
    return {s.X, top, Clamp32(int64_t{s.X} + W), Clamp32(int64_t{top} + ThumbLength)};
  }
  const int32_t left = Clamp32(int64_t{s.X} + ThumbOffset);
  // A horizontal thumb can be grabbed SrcH above and below the bar: at Y 100 with SrcH and H both
  // 10, the zone runs from 90 to 120.
  const int32_t top = Clamp32(int64_t{s.Y} - SrcH);
  return {left, top, Clamp32(int64_t{left} + ThumbLength), Clamp32(int64_t{top} + 2 * int64_t{SrcH} + H)};
}

bool TQo_ScrollButton::InThumb(int32_t PX, int32_t PY) const { return InRect(ThumbHitRect(), PX, PY); }

bool TQo_ScrollButton::HitTest(int32_t PX, int32_t PY) {
  if (InRect(GetScreenRect(), PX, PY)) return true;
  // The thumb's zone can reach outside the bar's own rectangle, so it is tested separately, and
  // only when a thumb picture exists.
  return ThumbPicture != -1 && InThumb(PX, PY);
}

void TQo_ScrollButton::TrackThumb(int32_t AX, int32_t AY) {
  Dragging = InThumb(AX, AY) ? 1 : 0;
  if (!Dragging) DragStartOffset = 0;
}

void TQo_ScrollButton::MouseDown(uint8_t, int32_t AX, int32_t AY) {
  if (!EventsLive()) return;
  if (InThumb(AX, AY)) {
    DragStartX = AX;
    DragStartY = AY;
    // Remembering the offset at the grab makes the drag relative, so the thumb does not jump to
    // the pointer.
    DragStartOffset = ThumbOffset;
    Dragging = 1;
    return;
  }
  Dragging = 0;
  DragStartOffset = 0;
  const TPoint s = GetScreenPos();
  int64_t along = 0;
  if (Vertical) {
    DragStartY = 0;
    along = int64_t{AY} - s.Y;
  } else {
    DragStartX = 0;
    along = int64_t{AX} - s.X;
  }
  // Only flags the direction; FramePass does the paging, which lets a held button repeat.
  if (along < ThumbOffset) PageUpHeld = 1;
  if (along > int64_t{ThumbOffset} + ThumbLength) PageDownHeld = 1;
}

void TQo_ScrollButton::EndDrag() {
  if (!EventsLive()) return;
  DragStartX = 0;
  DragStartY = 0;
  Dragging = 0;
  DragStartOffset = 0;
  PageDownHeld = 0;
  PageUpHeld = 0;
}

void TQo_ScrollButton::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseUp(Shift, AX, AY);
  EndDrag();
}

void TQo_ScrollButton::MouseAux1(uint8_t, int32_t, int32_t) { EndDrag(); }
void TQo_ScrollButton::MouseAux2(uint8_t, int32_t, int32_t) { EndDrag(); }

void TQo_ScrollButton::Drag(uint8_t Shift, int32_t AX, int32_t AY) {
  // Shift must equal the left-button value exactly, so any further bit set in it stops the drag.
  // The FreeRail test protects the division below.
  if (!EventsLive() || Shift != platform::kLeftDown || !Dragging || Total == Page || FreeRail == 0) return;
  const int64_t moved = Vertical ? int64_t{AY} - DragStartY : int64_t{AX} - DragStartX;
  const int64_t offset = int64_t{DragStartOffset} + moved;
  // FreeRail may be negative, and std::clamp needs its bounds in order, hence the min and max
  // around 0.
  ThumbOffset = Clamp32(std::clamp<int64_t>(offset, std::min(0, FreeRail), std::max(0, FreeRail)));
  // Inverse of PlaceThumb: offset 75 of 150 free over a span of 30 gives Position 15. PlaceThumb
  // is not called afterwards, so the thumb follows the pointer by pixels instead of snapping to
  // whole positions.
  Position = Trunc32(static_cast<double>(ThumbOffset) / FreeRail * (static_cast<double>(Total) - Page));
  FireIfSet(OnChange);
}

void TQo_ScrollButton::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseMove(Shift, AX, AY);
  Drag(Shift, AX, AY);
}

void TQo_ScrollButton::MouseAux3(uint8_t Shift, int32_t AX, int32_t AY) { Drag(Shift, AX, AY); }

void TQo_ScrollButton::MouseWheelDown(uint8_t, TPoint, bool&) {
  if (EventsLive() && Total != Page) StepDown();
}

void TQo_ScrollButton::MouseWheelUp(uint8_t, TPoint, bool&) {
  if (EventsLive() && Total != Page) StepUp();
}

// ---- the frame

void TQo_ScrollButton::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  HitAndFocus(Device, false, !IsBlockedByModal());
  const bool inThumb = InThumb(Device.MouseX, Device.MouseY);
  if (inThumb || Device.FStopObject != this) {
    // Held paging ends when the thumb arrives under the pointer or the pointer leaves the bar;
    // otherwise it would run on past the pressed spot.
    PageDownHeld = 0;
    PageUpHeld = 0;
  } else if (FrameTime() - RepeatTime > RepeatInterval) {
    if (PageDownHeld) PageDownStep();
    if (PageUpHeld) PageUp();
    // Stamped even when neither direction is held, so the first page after a press can wait for
    // the rest of the current interval.
    RepeatTime = FrameTime();
  }
  if (inThumb) {
    ThumbState = Dragging ? 2 : 1;
  } else {
    ThumbState = PageUpHeld || PageDownHeld ? 2 : 0;
  }
  Paint();
  GuardedChildPasses(Device);
}

int32_t TQo_ScrollButton::ThumbLook() const {
  // A thumb picture without the hover and pressed looks beside (or below) the
  // normal one keeps the normal look, or the thumb would vanish under the mouse.
  const media::TQo_CachePicDB* db = PictureDatabase();
  if (!db || ThumbState == 0 || !db->ValidIndex(ThumbPicture)) return ThumbState;
  // The looks of a vertical thumb lie side by side, those of a horizontal one are stacked. With
  // ThumbSrcX 0 and ThumbW 12, look 2 needs 36 pixels; a picture 24 wide falls back to look 0.
  const int64_t end = Vertical ? int64_t{ThumbSrcX} + (int64_t{ThumbState} + 1) * ThumbW
                               : int64_t{ThumbSrcY} + (int64_t{ThumbState} + 1) * ThumbH;
  const int32_t size = Vertical ? db->GetPicWidth(ThumbPicture) : db->GetPicHeight(ThumbPicture);
  return end > size ? 0 : ThumbState;
}

void TQo_ScrollButton::Paint() {
  if (!Visible) return;
  const TPoint s = GetScreenPos();
  const int32_t rsw = SrcW, rsh = SrcH;
  const int32_t cap = RailCap;
  if (Vertical) {
    DrawPicturePart(PicIndex, s.X, s.Y, {0, 0, rsw, cap});
    DrawPicturePart(PicIndex, s.X, s.Y + H - cap, {0, rsh - cap, rsw, rsh});
    // The end caps keep their size and only the middle is tiled: with H 200 and caps of 8 it
    // covers 184 pixels.
    DrawTiled(PicIndex, 0, cap, rsw, rsh - 2 * cap, s.X, s.Y + cap, rsw, H - 2 * cap);
  } else {
    DrawPicturePart(PicIndex, s.X, s.Y, {0, 0, cap, rsh});
    DrawPicturePart(PicIndex, s.X + W - cap, s.Y, {rsw - cap, 0, rsw, rsh});
    DrawTiled(PicIndex, cap, 0, rsw - 2 * cap, rsh, s.X + cap, s.Y, W - 2 * cap, rsh);
    // One fill column for every pixel from the rail start to the thumb start.
    DrawTiled(FillPicture, 0, FillSrcY, 1, FillH, s.X, s.Y, ThumbOffset + 1, FillH);
  }
  const int32_t len = ThumbLength, tcap = ThumbCap;
  const int32_t look = ThumbLook();
  // A bar without a rail picture centres its thumb across its own width.
  if (Vertical) {
    const int32_t lookX = ThumbSrcX + look * ThumbW;
    const int32_t x = s.X + ((rsw > 0 ? rsw : W) - ThumbW) / 2, top = s.Y + ThumbOffset;
    // CapInset moves both caps towards the middle, while the tiled part keeps the bounds it has
    // without an inset.
    DrawPicturePart(ThumbPicture, x, top + CapInset, {lookX, ThumbSrcY, lookX + ThumbW, ThumbSrcY + tcap});
    DrawTiled(ThumbPicture, lookX, ThumbSrcY + tcap, ThumbW, ThumbH - 2 * tcap, x, top + tcap, ThumbW, len - 2 * tcap);
    DrawPicturePart(ThumbPicture, x, top + len - tcap - CapInset,
                    {lookX, ThumbSrcY + ThumbH - tcap, lookX + ThumbW, ThumbSrcY + ThumbH});
  } else {
    const int32_t lookY = ThumbSrcY + look * ThumbH;
    const int32_t y = s.Y + ((rsh > 0 ? rsh : H) - ThumbH) / 2, left = s.X + ThumbOffset;
    DrawPicturePart(ThumbPicture, left + CapInset, y, {ThumbSrcX, lookY, ThumbSrcX + tcap, lookY + ThumbH});
    DrawTiled(ThumbPicture, ThumbSrcX + tcap, lookY, ThumbW - 2 * tcap, ThumbH, left + tcap, y, len - 2 * tcap, ThumbH);
    DrawPicturePart(ThumbPicture, left + len - tcap - CapInset, y,
                    {ThumbSrcX + ThumbW - tcap, lookY, ThumbSrcX + ThumbW, lookY + ThumbH});
  }
}

void TPerScrollBar::UpdateHint() {
  // The text is built from the current Position, so call this after a change. Other hint modes
  // keep the hint they have.
  if (HintMode == 2) SetHint(base::Service<seams::GameRules>().FormatRateText(Tag, Position));
}

}  // namespace widgets
