/*
 * Hooks the side window into the frame: each callback looks SideForm() up afresh, so without a
 * window nothing is drawn and both answers are false.
 */
#include "chat/chat_seams.h"

#include "chat/side_window.h"
#include "media/frame/frame_steps.h"

namespace chat {

void AddChatFrameSteps(media::TFrameSteps& steps) {
  steps.Add(media::TFrameCall::DrawSideWindow, [] {
    if (TForm6* side = SideForm()) side->Redraw();
  });
  steps.AddAnswer(media::TFrameQuery::SideWindowVisible, [] { return SideForm() && SideForm()->Visible(); });
  steps.AddAnswer(media::TFrameQuery::SideWindowActive, [] { return SideForm() && SideForm()->Active(); });
}

}  // namespace chat
