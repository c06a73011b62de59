#include "navigation/map_frame.h"

#include <algorithm>

#include "base/service.h"
#include "fight/field/fight_manage.h"
#include "media/pictures/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "navigation/navigation_seams.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace navigation {

namespace {

int32_t ScreenW() { return base::Service<seams::MainForm>().ScreenWidth(); }

bool FightFieldExists() {
  fight::TFightManage* fight = fight::FightManage();
  return fight && fight->Field();
}

}  // namespace

Tqo_MapFrame::Tqo_MapFrame(TNavigation& owner) : owner_(owner) {
  SetPicture("", 630, 57, 200, 200, false, 0, 0, 0, 0);
  SetBorders(5, 4, 5, 20);
  TuckAllowed = 0;
  ViewW = W - 6;
  ViewH = H - 22;
  owner_.SetWorldFrame(this);
}

Tqo_MapFrame::~Tqo_MapFrame() { owner_.SetWorldFrame(nullptr); }

int32_t Tqo_MapFrame::Pic(const char* name) const {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db ? db->GetPicIndex(name) : -1;
}

void Tqo_MapFrame::Dock(int32_t width, int32_t height) {
  const int32_t right = X + W;
  const int32_t oldWidth = W;
  W = width, H = height;
  ViewW = width, ViewH = height;
  if (oldWidth != 0) X = X + oldWidth - W;
  if (Docked == 0) {
    X = 800 - W;
    Docked = -1;
  }
  if (right == 800) X = 800 - W;
  Follow = 1;
}

void Tqo_MapFrame::ClampView() {
  const TQo_SmallMap& small = owner_.WorldSmallMap;
  ViewX = std::max(ViewX, 0);
  ViewY = std::max(ViewY, 0);
  if (ViewX + ViewW > small.BufW) ViewX = std::max(small.BufW - ViewW, 0);
  if (ViewY + ViewH > small.BufH) ViewY = std::max(small.BufH - ViewH, 0);
}

void Tqo_MapFrame::CentreOnPlayer() {
  const TQo_SmallMap& small = owner_.WorldSmallMap;
  if (const player::TPlayer* me = player::LocalPlayer(); me && small.Scale > 0) {
    ViewX = me->MapX / small.Scale - ViewW / 2;
    ViewY = me->MapY / small.Scale - ViewH / 2;
  }
  ClampView();
}

void Tqo_MapFrame::FramePass(widgets::TQo_HInputDevice& Device) {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->SceneNo == kNoMapScene) return;
  if (owner_.WorldSmallMap.WorldBuf.empty()) return;
  if (Follow) {
    CentreOnPlayer();
  } else {
    ClampView();
  }
  if (!Minimised) Y = std::max(Y, 21);
  widgets::TQo_Form::FramePass(Device);
}

void Tqo_MapFrame::Paint() {
  if (!Minimised) X = std::min(X, ScreenW() - W - 3);
  widgets::TQo_Form::Paint();
  if (Minimised) return;
  if (!FightFieldExists()) DrawWorld();
  DrawBorder();
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    const TPoint at = GetScreenPos();
    const int32_t panel = Pic("BBSPanel_1");
    if (panel >= 0) db->Draw(panel, at.X + W - 146, at.Y + H + 2, 1, 0);
  }
}

// The screen rectangle black, then the visible part of the buffer keyed
// over it; every write clipped to the back buffer.
void Tqo_MapFrame::DrawWorld() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TQo_SmallMap& small = owner_.WorldSmallMap;
  if (!db || !small.HasMap || small.WorldBuf.empty()) return;
  const media::TDrawTarget& target = db->DXDraw;
  if (!target.Usable()) return;
  const TPoint at = GetScreenPos();
  const int32_t w = std::min(ViewW, small.BufW - ViewX), h = std::min(ViewH, small.BufH - ViewY);
  if (w <= 0 || h <= 0 || ViewX < 0 || ViewY < 0) return;
  TRect black{at.X, at.Y + 3, at.X + ViewW, at.Y + 3 + ViewH};
  media::FillRect16(target.Width, target.Height, target.Pixels, black, 0);
  const TRect source{ViewX, ViewY, ViewX + w, ViewY + h};
  media::BlitKeyed16(target.Width, target.Height, target.Pixels, small.WorldBuf.data(), target.Pitch, small.BufW * 2,
                     at.X, at.Y + 3, source);
}

void Tqo_MapFrame::DrawBorder() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint at = GetScreenPos();
  const auto draw = [db](int32_t picture, int32_t x, int32_t y) {
    if (picture >= 0) db->Draw(picture, x, y, 1, 0);
  };
  const int32_t up = Pic("MiniMap_UpBound"), low = Pic("MiniMap_LowBound"), right = Pic("MiniMap_RightBound"),
                left = Pic("MiniMap_LeftBound");
  const int32_t n = W / 5, m = H / 5;
  for (int32_t i = 1; i <= n - 3; ++i) draw(up, at.X + 5 * (i - 1) + 10, at.Y + 1);
  for (int32_t i = 1; i <= n; ++i) draw(low, at.X + 5 * (i - 1), at.Y + H);
  for (int32_t j = 1; j <= m; ++j) draw(right, at.X + W, at.Y + 5 * (j - 1) + 2);
  for (int32_t j = 1; j <= m - 1; ++j) draw(left, at.X - 1, at.Y + 5 * (j - 1) + 6);
  draw(Pic("MiniMap_LeftUp"), at.X - 1, at.Y - 1);
  draw(Pic("MiniMap_LeftDown"), at.X - 4, at.Y + H - 31);
  draw(Pic("MiniMap_RightDown"), at.X + W - 3, at.Y + H - 3);
  // Without the enlarge button (no map past 160 x 136 yet) the small corner.
  const TQo_SmallMap& small = owner_.WorldSmallMap;
  const bool large = small.BufW > 160 || small.BufH > 136;
  draw(Pic(large ? "MiniMap_RightUp_1" : "MiniMap_RightUp"), at.X + W - 41, at.Y - 16);
}

}  // namespace navigation
