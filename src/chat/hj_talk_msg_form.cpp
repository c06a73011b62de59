/*
 * Shows the classic chat window's lines a second time, on the side surface. The constructor
 * reshapes the inherited window and hooks it into the classic one's CopyTo; the destructor unhooks
 * it. FitToSideWindow then derives the layout from the surface's size, while the paint takes over
 * the classic colours and the frame pass runs the ticker. Whispers picked here go to the newer
 * input bar.
 */
#include "chat/hj_talk_msg_form.h"

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "chat/hj_input_bar.h"
#include "chat/side_window.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"

namespace chat {
namespace {

ThjTalkMsgForm* hjTalkMsgFormCurrent = nullptr;

constexpr int32_t kHjTalkMsgFormBarHeight = 83;
// What the side window's frame adds to its surface's height.
constexpr int32_t kHjTalkMsgFormFrameHeight = 34;

}  // namespace

// Feeds the side window's pointer to the scroll bar first and reads Dragging after it, so the
// answer fits the pointer's present place.
bool ThjTalkMsgForm::DragHolds() {
  const TForm6* side = SideForm();
  if (!side || !side->Active()) return false;
  const TPoint at = side->MousePos();
  ScrollBar->TrackThumb(at.X, at.Y);
  return ScrollBar->Dragging != 0;
}

ThjTalkMsgForm* SideTalkMsgForm() { return hjTalkMsgFormCurrent; }

ThjTalkMsgForm::ThjTalkMsgForm() : TTalkMsgForm(false) {
  Name = "ThjTalkMsgForm";
  Draggable = 0;
  PixelHitTest = 1;
  KeepsHistory = false;
  ClosesPlayerMenu = false;
  List->ClosesPlayerMenu = false;
  List->FiltersSystemText = true;
  // Its speakers' figures go on the side surface, pointed at there.
  List->SpeakerFigure->SideWindow = 1;
  SetPicture("Panel_TalkForm_2", 0, 0, 444, 471, 1, 0, 0, 444, 471);
  SetBorders(66, 38, 90, 36);
  Backgrounds = {PicIndex, PicIndex, PicIndex};
  // Its names take clicks, and the view and the selection stay where the
  // player left them.
  List->ClickThrough = 0;
  List->TopAligned = 0;
  List->KeepHover = 1;
  Grip->Visible = 0;
  Grip->SetSize(0, 0);
  ModeButton->Visible = 0;
  ModeButton->SetSize(0, 0);
  UpArrow->SetPicture("Btn_ArrowUp_1_1", W - 26, 24, 11, 13, 0, 0, 0, 11, 13);
  ScrollBar->SetPicture("Rail_H4", W - 27, 37, 13, 152, 1, 0, 0, 13, 152);
  ScrollBar->SetCapSizes(7, 13);
  // Its own size until the side window lays it out.
  List->SetBounds(36, 14, W - 62, H - 40);
  DownArrow->SetPos(W - 26, 37 + ScrollBar->H);
  LockButton->SetPos(12, 37 + ScrollBar->H);
  List->Visible = LockButton->Visible = ScrollBar->Visible = UpArrow->Visible = DownArrow->Visible = 1;
  // The link is made only if the classic window already exists at this point.
  if (TTalkMsgForm* classic = TalkMsgForm()) classic->CopyTo = this;
  hjTalkMsgFormCurrent = this;
}

ThjTalkMsgForm::~ThjTalkMsgForm() {
  // Unhooks only a link that is still its own, so that another instance made since keeps its
  // place.
  if (TTalkMsgForm* classic = TalkMsgForm(); classic && classic->CopyTo == this) classic->CopyTo = nullptr;
  if (hjTalkMsgFormCurrent == this) hjTalkMsgFormCurrent = nullptr;
}

TQo_InputBar* ThjTalkMsgForm::NoteBar() { return NewerInputBar(); }

void ThjTalkMsgForm::WhisperTo(uint32_t Id) {
  if (THJ_InputBar* bar = NewerInputBar()) bar->SetWhisperTarget(Id);
}

void ThjTalkMsgForm::FitToSideWindow(int32_t SurfaceW, int32_t SurfaceH) {
  SurfaceHeight = SurfaceH;
  SetPos(0, 0);
  W = SurfaceW;
  // A 456 x 430 surface gives H = 347, a scroll bar of 347 - 37 - 15 = 295 pixels with its foot at
  // 332, and a list of 394 x 307.
  H = SurfaceH - kHjTalkMsgFormBarHeight;
  UpArrow->X = DownArrow->X = W - 26;
  ScrollBar->SetPos(W - 27, 37);
  ScrollBar->SetSize(ScrollBar->W, (H - 37) - 15);
  const int32_t railBottom = ScrollBar->Y + ScrollBar->H;
  LockButton->SetPos(12, railBottom);
  List->SetBounds(36, 14, SurfaceW - 62, SurfaceH - 123);
  Lock = 1;
  ToggleLock();
  DownArrow->Y = railBottom;
  // Eight pixels to a character: a width of 456 gives 49. The guard keeps a narrow width from
  // going negative and wrapping to a huge size_t.
  SideTickerCapacity = W > 57 ? static_cast<size_t>((W - 57) / 8) : 0;
}

void ThjTalkMsgForm::Paint() {
  // Both windows always show the classic window's colours.
  if (const TTalkMsgForm* classic = TalkMsgForm(); classic && classic != this)
    List->KindColours = classic->List->KindColours;
  widgets::TQo_Form::Paint();
}

void ThjTalkMsgForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  widgets::TQo_Form::FramePass(Device);
  RunTicker(platform::GetClock().TickCount());
  if (!TickerText.empty())
    media::TextWriter.TextOut(20, SurfaceHeight + kHjTalkMsgFormFrameHeight - 142, 2, 0x0000FF, 0, W - 37, 15,
                              TickerText, nullptr, 1, 0);
}

}  // namespace chat
