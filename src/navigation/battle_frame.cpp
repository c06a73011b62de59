// Tqo_MapFrame's battle share (BattleMapFrame): the battle small map under
// the fight view's blue rectangle and the fighters' icons, and the
// rectangle that the player picks up and drops to move the fight view.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "base/service.h"
#include "fight/fight_calls.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "navigation/map_frame.h"
#include "navigation/navigation_seams.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"
#include "world/grid_geometry.h"

namespace navigation {

namespace {

constexpr TColor kViewRectColour = 0xFF0000;
constexpr int32_t kSmallBattle = 200;

}  // namespace

TRect Tqo_MapFrame::ViewRectOnScreen() const {
  const TQo_SmallMap& small = Small();
  const TPoint at = GetScreenPos();
  const int32_t dx = at.X - ViewX + 3 + small.OffX, dy = at.Y - ViewY + 3 + small.OffY;
  return {small.ViewRectX + dx, small.ViewRectY + dy, small.ViewRectX + small.ViewRectW + dx,
          small.ViewRectY + small.ViewRectH + dy};
}

void Tqo_MapFrame::PaintBattle() {
  if (fight::FightFieldExists() && Visible) {
    if (!BattleMapLoaded) {
      MinimiseButton->Visible = 0;
      return;
    }
    if (!Minimised) {
      DrawSmallMap(Small().BattleBuf);
      DrawViewRect();
      DrawFighterMarks();
    }
  }
  if (!Minimised) DrawBorder();
}

// The outline of the part of the view rectangle that lies in the frame; on
// a battle map under 200 x 200 pixels the whole view.
void Tqo_MapFrame::DrawViewRect() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || !db->DXDraw.Usable()) return;
  const TQo_SmallMap& small = Small();
  const TPoint at = GetScreenPos();
  const TRect view{at.X + 3, at.Y + 3, at.X + 3 + ViewW, at.Y + 3 + ViewH};
  TRect r = ViewRectOnScreen();
  if (BattleMapLoaded && small.BufW < kSmallBattle && small.BufH < kSmallBattle) r = view;
  TRect overlap{std::max(r.Left, view.Left), std::max(r.Top, view.Top), std::min(r.Right, view.Right),
                std::min(r.Bottom, view.Bottom)};
  if (overlap.Left >= overlap.Right || overlap.Top >= overlap.Bottom) return;
  const media::TDrawTarget& target = db->DXDraw;
  media::DrawFrameRect16(target.Width, target.Height, target.Pixels, overlap, kViewRectColour, 1);
}

void Tqo_MapFrame::DrawFighterMarks() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || !fight::FightFieldExists() || !BattleMapLoaded) return;
  const TQo_SmallMap& small = Small();
  const bool siege = fight::SiegeFight();
  const TPoint at = GetScreenPos();
  for (const fight::FighterMark& cell : fight::FighterMarks()) {
    const char* name = nullptr;
    if (cell.Side == 4) name = "Icon_Sign_10";
    if (cell.Side == 1) name = siege ? "Icon_Sign_1" : "Icon_Sign_5";
    if (cell.Side == 2) name = siege ? "Icon_Sign_5" : "Icon_Sign_1";
    const int32_t pic = name ? db->GetPicIndex(name) : -1;
    if (pic < 0) continue;
    const int32_t w = db->GetPicWidth(pic), h = db->GetPicHeight(pic);
    // The cells' field pixels are the small map's, Scale times larger.
    const int32_t mx = static_cast<int32_t>(std::nearbyint(static_cast<double>(cell.ScreenX) / small.Scale)) - w / 2;
    const int32_t my = static_cast<int32_t>(std::nearbyint(static_cast<double>(cell.ScreenY) / small.Scale)) - h / 2;
    if (ViewX < mx + 2 && mx + 2 < ViewX + ViewW && ViewY < my + 2 && my + 2 < ViewY + ViewH)
      db->Draw(pic, mx - ViewX + at.X + 2, my - ViewY + at.Y + 2, 1, 0);
  }
}

// Each answers whether the inherited press, move or release runs.
bool Tqo_MapFrame::BattleMouseDown(int32_t AX, int32_t AY) {
  const TQo_SmallMap& small = Small();
  if (small.BufW < kSmallBattle && small.BufH < kSmallBattle) return true;
  const TRect r = ViewRectOnScreen();
  if (AX >= r.Left && AX < r.Right && AY >= r.Top && AY < r.Bottom) {
    MoveFlag = MoveFlag ? 0 : -1;
    return false;
  }
  PendingClick = 1;
  return true;
}

bool Tqo_MapFrame::BattleMouseMove(int32_t AX, int32_t AY) {
  if (!MoveFlag) return true;
  TQo_SmallMap& small = Small();
  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  const int32_t screenH = base::Service<seams::MainForm>().ScreenHeight();
  const int32_t vw = std::min(screenW / small.Scale, W), vh = std::min(screenH / small.Scale, H);
  const TPoint at = GetScreenPos();
  ViewX = (AX - at.X) * (small.BufW / std::max(W, 1));
  ViewY = (AY - at.Y) * (small.BufH / std::max(H, 1));
  small.ViewRectX = std::min(ViewX, (small.ContentW - 800) / small.Scale);
  small.ViewRectY = std::min(ViewY, (small.ContentH - 600) / small.Scale);
  small.ViewRectW = vw, small.ViewRectH = vh;
  return false;
}

bool Tqo_MapFrame::BattleMouseUp() {
  if (!MoveFlag) return false;
  MoveFlag = 0;
  if (fight::FightFieldExists() && (player::LocalPlayerFightState() == 4 || fight::FieldActive())) {
    const TQo_SmallMap& small = Small();
    // The rectangle stands where the follow step puts the view: the camera
    // less how far the ground has scrolled from its origin.
    const std::optional<fight::FightView> view = fight::CurrentFightView();
    const TPoint scrolled =
        view ? TPoint{view->OriginX - view->GroundOrigin.X, view->OriginY - view->GroundOrigin.Y} : TPoint{};
    fight::SetFightCamera(small.ViewRectX * small.Scale + scrolled.X, small.ViewRectY * small.Scale + scrolled.Y);
  }
  return true;
}

}  // namespace navigation
