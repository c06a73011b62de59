#pragma once
// The chat output of the chat side window: the same lines as the classic
// window (which copies each line here first), laid out on the side surface
// above the newer input bar. No settings, no display modes, no resizing of
// its own: the side window lays it out.
#include "chat/talk_msg_form.h"

namespace chat {

class ThjTalkMsgForm : public TTalkMsgForm {
 public:
  ThjTalkMsgForm();
  ~ThjTalkMsgForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void MouseMove(uint8_t, int32_t, int32_t) override {}  // it cannot be dragged
  widgets::TWindowRole WindowRole() const override { return widgets::TWindowRole::SideChatOutput; }

  // The window over the side surface of SurfaceW x SurfaceH.
  void FitToSideWindow(int32_t SurfaceW, int32_t SurfaceH);

  int32_t SurfaceHeight = 0;
  // Its ticker holds as many characters as its width takes.
  size_t SideTickerCapacity = (422 - 20) / 8;
  size_t TickerCapacity() const override { return SideTickerCapacity; }

 protected:
  TQo_InputBar* NoteBar() override;
  void WhisperTo(uint32_t Id) override;
  // Only while the side window is in front; otherwise the lock rules apply.
  bool DragHolds() override;
};

// The program's side chat output; nullptr while none is made.
ThjTalkMsgForm* SideTalkMsgForm();

}  // namespace chat
