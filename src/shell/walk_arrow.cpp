/*
 * Steps and draws the click arrow while ClickArrowShown is set; a frame's time runs from
 * ArrowFrameTick, and the picture index is kept in TWalkArrow between calls.
 */
#include "shell/walk_arrow.h"

#include <string>

#include "base/time_utils.h"
#include "media/pictures/picture_database.h"
#include "platform/clock.h"
#include "shell/input_routing.h"

namespace shell {

namespace {

constexpr uint32_t kArrowFrameMs = 120;
constexpr int32_t kArrowSize = 64;

}  // namespace

void MouseArrowPlay(TInputFields& input, TWalkArrow& arrow, media::TQo_CachePicDB& pictures, TPoint view) {
  if (!input.ClickArrowShown) return;
  if (base::TickElapsedSince(kArrowFrameMs, arrow.ArrowFrameTick)) {
    // Once frame 4 has had its time the arrow hides and nothing is drawn; the counter goes back to
    // 1 so that the next increment loads Arrow2.
    if (input.ArrowFrame >= 4) {
      input.ArrowFrame = 1;
      input.ClickArrowShown = false;
      return;
    }
    ++input.ArrowFrame;
    arrow.ArrowPicture = pictures.GetPicIndex("Arrow" + std::to_string(input.ArrowFrame));
    arrow.ArrowFrameTick = platform::GetClock().TickCount();
  }
  pictures.DrawRectTo(arrow.ArrowPicture, input.ClickTargetX - view.X - kArrowSize / 2,
                      input.ClickTargetY - view.Y - kArrowSize / 2, TRect{0, 0, kArrowSize, kArrowSize}, nullptr);
}

}  // namespace shell
