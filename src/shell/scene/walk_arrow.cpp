/*
 * Steps and draws two arrow markers, one at a clicked map point and one over a battle cell. Each
 * call first advances the frame once 120 ms have passed, then draws the stored picture, so the
 * caller must call again for each redraw. The click arrow runs once and hides itself; the battle
 * arrow loops while its flag is set.
 */
#include "shell/scene/walk_arrow.h"

#include <string>

#include "base/time_utils.h"
#include "fight/fight_calls.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "shell/frame/input_routing.h"
#include "world/grid_geometry.h"

namespace shell {

namespace {

constexpr uint32_t kArrowFrameMs = 120;
constexpr int32_t kArrowSize = 64;
constexpr TRect kArrowRect{0, 0, kArrowSize, kArrowSize};
// Where the arrow's picture sits on a battle cell's point.
constexpr int32_t kCellArrowDx = 19, kCellArrowDy = -8;

int32_t ArrowPictureOf(media::TQo_CachePicDB& pictures, uint8_t frame) {
  return pictures.GetPicIndex("Arrow" + std::to_string(frame));
}

}  // namespace

void MouseArrowPlay(TInputFields& input, TWalkArrow& arrow, media::TQo_CachePicDB& pictures, TPoint view) {
  if (!input.ClickArrowShown) return;
  if (base::TickElapsedSince(kArrowFrameMs, arrow.ArrowFrameTick)) {
    // Frame 4 has had its time: the run ends without a draw, and frame 1 is stored so that the
    // next click steps to 2, 3 and 4 again.
    if (input.ArrowFrame >= 4) {
      input.ArrowFrame = 1;
      input.ClickArrowShown = false;
      return;
    }
    ++input.ArrowFrame;
    arrow.ArrowPicture = ArrowPictureOf(pictures, input.ArrowFrame);
    arrow.ArrowFrameTick = platform::GetClock().TickCount();
  }
  // Half the size centres the picture: target (500, 300) with view (100, 50) draws at (368, 218).
  pictures.DrawRectTo(arrow.ArrowPicture, input.ClickTargetX - view.X - kArrowSize / 2,
                      input.ClickTargetY - view.Y - kArrowSize / 2, kArrowRect, nullptr);
}

void BattleArrowPlay(TBattleArrow& arrow, media::TQo_CachePicDB& pictures) {
  if (!arrow.Shown) return;
  if (base::TickElapsedSince(kArrowFrameMs, arrow.FrameTick)) {
    // Wraps without a hidden state: 1, 2, 3, 4, then 4 % 4 + 1 = 1.
    arrow.Frame = static_cast<uint8_t>(arrow.Frame % 4 + 1);
    arrow.Picture = ArrowPictureOf(pictures, arrow.Frame);
    arrow.FrameTick = platform::GetClock().TickCount();
  }
  const std::optional<fight::FightView> field = fight::CurrentFightView();
  const TPoint cell = world::GridCellToScreen(arrow.Column, arrow.Row);
  // Without a current fight view the origin is (0, 0).
  const TPoint view = field ? TPoint{field->CameraX, field->CameraY} : TPoint{};
  const int32_t lift = fight::CellHeightOffset(arrow.Column, arrow.Row);
  pictures.DrawRectTo(arrow.Picture, cell.X - view.X + kCellArrowDx, cell.Y - view.Y + lift + kCellArrowDy, kArrowRect,
                      nullptr);
}

}  // namespace shell
