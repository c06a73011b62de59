/*
 * Draws a tile grid as seen from under water, using a scene buffer and a ripple buffer of 16-bit
 * pixels. A call renders tiles into the scene and resamples that into the ripple only after the
 * width or the player's position changed; copying the ripple and drawing the sky follow whether or
 * not it did. The values compared are stored after the comparison, so that order has to stay. The
 * buffers come from the caller or are allocated by the first draw that has a valid grid index.
 */
#include "media/pictures/views/underwater_view.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/time_utils.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/pictures/views/frame_state.h"
#include "media/raster/blits.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"

namespace media {

namespace {

// Tiles around the first visible one that the scene takes in.
constexpr int32_t kSceneExtraColumns = 23;
// With 12 as the first visible column and row, columns 7 to 35 and rows 2 to 27 are considered,
// before the limits of the grid are applied.
constexpr int32_t kSceneColumnsBefore = 5;
constexpr int32_t kSceneExtraRows = 15;
constexpr int32_t kSceneRowsBefore = 10;
constexpr int32_t kSceneTop = 600;  // the view sits this far down the scene

constexpr int32_t kSkyWidth = 800;
constexpr int32_t kSkyHeight = 104;
constexpr uint8_t kSkyLevel = 250;
constexpr int32_t kSkyStep = 5;
constexpr uint32_t kSkyInterval = 11;  // more than 10 ms

}  // namespace

int32_t TDatabaseSky::GetPicIndex(std::string_view Name) { return database_.GetPicIndex(Name); }

void TDatabaseSky::LoadPicture(std::string_view Name) {
  media::LoadPicture(database_, std::string(Name), PictureKindBmp, 0, 1);
}

void TDatabaseSky::DrawRectAlpha(int32_t Index, int32_t X, int32_t Y, uint8_t Level, const TRect& Source) {
  database_.DrawRectAlpha(Index, X, Y, Level, Source);
}

// Just the spans are kept, so the caller's pixels must outlive the draws.
void TUnderwaterView::SetBuffers(std::span<uint16_t> SceneBuffer, std::span<uint16_t> RippleBuffer) {
  scene_ = SceneBuffer;
  ripple_ = RippleBuffer;
}

void TUnderwaterView::MakeBuffersAtFirstDraw(size_t RipplePixels) {
  ownRipplePixels_ = RipplePixels;
  ownScene_.clear();
  ownRipple_.clear();
  // The spans may point into the vectors just cleared, so they are dropped too.
  scene_ = {};
  ripple_ = {};
}

void TUnderwaterView::MakeOwnBuffers() {
  // An empty ownScene_ marks buffers not yet made; a count of 0 means the view makes none.
  if (ownRipplePixels_ == 0 || !ownScene_.empty()) return;
  ownScene_.assign(size_t(kSceneWidth) * kSceneHeight, 0);
  ownRipple_.assign(ownRipplePixels_, 0);
  // Taken after the assigns, which may move the vectors' storage.
  scene_ = ownScene_;
  ripple_ = ownRipple_;
}

// Grid, X, Y and Tint are not compared: a change in them alone keeps the last render.
bool TUnderwaterView::IsUnderwaterViewUnchanged(int32_t ScreenWidth) const {
  const TPoint player = GetFrameState().PlayerMapPosition();
  return UnderwaterScreenWidth == ScreenWidth && UnderwaterPlayerX == player.X && UnderwaterPlayerY == player.Y;
}

void TUnderwaterView::DrawJpgGridUnderwater(TJpgGridStore& Store, TSkyPictures& Sky, int32_t Grid, int32_t X, int32_t Y,
                                            int32_t Tint) {
  // A bad index leaves the remembered width and position as they were, and draws no sky either.
  if (Grid < 0 || Grid >= Store.Count()) return;
  MakeOwnBuffers();
  const TDrawTarget& target = Store.Target();
  const int32_t screenWidth = target.Width;
  if (!IsUnderwaterViewUnchanged(screenWidth)) {
    RenderScene(Store, Grid, X, Y, Tint, screenWidth);
    if (GetFrameState().PlayerSwimming() && masks_)
      ApplyPixelMasks(scene_, ripple_, masks_->PixelMaskData, masks_->PixelMaskHeader);
  }
  CopyRipple(target);
  const TPoint player = GetFrameState().PlayerMapPosition();
  UnderwaterPlayerX = player.X;
  UnderwaterPlayerY = player.Y;
  UnderwaterScreenWidth = screenWidth;
  DrawSky(Sky, screenWidth);
}

void TUnderwaterView::DrawJpgGridUnderwater(TQo_CachePicDB& Database, int32_t Grid, int32_t X, int32_t Y,
                                            int32_t Tint) {
  TDatabaseSky sky(Database);
  DrawJpgGridUnderwater(Database.JpgGridStore, sky, Grid, X, Y, Tint);
}

void TUnderwaterView::RenderScene(TJpgGridStore& Store, int32_t Grid, int32_t X, int32_t Y, int32_t Tint,
                                  int32_t ScreenWidth) {
  // The target below claims the full scene size, so a smaller buffer must not reach it.
  if (scene_.size() < size_t(kSceneWidth) * kSceneHeight) return;
  const TDrawTarget scene{scene_.data(), kSceneWidth, kSceneHeight, kSceneWidth * 2, std::nullopt};
  TQo_JpgGrids& grid = Store.JpgGrids[size_t(Grid)];
  // Tile sizes of at least 1 keep the divisions below from dividing by zero; the grid itself is
  // changed.
  grid.TileWidth = std::max(grid.TileWidth, 1);
  grid.TileHeight = std::max(grid.TileHeight, 1);
  const int64_t tw = grid.TileWidth, th = grid.TileHeight;
  const int64_t screenHeight = Store.Target().Height;
  // For a screen 800 wide, tiles starting at 1200 or beyond are skipped, and shiftX is 600 / 2 =
  // 300.
  const int64_t left = -4 * tw, top = -6 * th, right = int64_t{ScreenWidth} * 3 / 2;
  const int64_t shiftX = int64_t(std::nearbyint(ScreenWidth * 0.75)) / 2;

  // X = -130 with 64-pixel tiles gives first column 2.
  int64_t c0 = -int64_t{X} / tw, r0 = -int64_t{Y} / th;
  // The upper ends count from the first visible tile, so they are computed before c0 and r0 move
  // back.
  const int64_t c1 = std::min<int64_t>(c0 + kSceneExtraColumns, grid.Columns - 1);
  const int64_t r1 = std::min<int64_t>(r0 + kSceneExtraRows, grid.Rows - 1);
  c0 = std::max<int64_t>(c0 - kSceneColumnsBefore, 0);
  r0 = std::max<int64_t>(r0 - kSceneRowsBefore, 0);
  for (int64_t c = c0; c <= c1; ++c)
    for (int64_t r = r0; r <= r1; ++r) {
      const int64_t px = tw * c + X, py = th * r + Y;
      if (px < left || py < top || px >= right || py >= screenHeight) continue;
      // Caught per tile, so one that fails is logged and the rest are still drawn.
      try {
        if (!grid.Tiles[size_t(c)][size_t(r)].Decoded) Store.DecodeJpgTile(Grid, int32_t(c), int32_t(r), Tint);
        Store.DrawJpgTileToScene(scene, Grid, int32_t(c), int32_t(r), int32_t(px + shiftX), int32_t(py + kSceneTop));
      } catch (const std::exception& fault) {
        platform::LogError(fault.what());
      }
    }
}

void TUnderwaterView::CopyRipple(const TDrawTarget& Target) const {
  if (!Target.Usable()) return;
  // CopyRect16 does not clip, so the rows are limited here: 400000 ripple pixels at width 800 fill
  // 500 rows.
  const int32_t rows = int32_t(std::min<size_t>(size_t(Target.Height), ripple_.size() / size_t(Target.Width)));
  if (rows <= 0) return;
  CopyRect16(Target.Pixels, ripple_.data(), Target.Pitch, Target.Width * 2, 0, 0, {0, 0, Target.Width, rows});
}

void TUnderwaterView::DrawSky(TSkyPictures& Sky, int32_t ScreenWidth) {
  if (Sky.GetPicIndex("Sky_1") == -1) Sky.LoadPicture("Sky_1");
  if (Sky.GetPicIndex("Sky_2") == -1) Sky.LoadPicture("Sky_2");
  const int32_t sky = Sky.GetPicIndex("Sky_1");
  if (sky == -1) return;

  if (base::TickElapsedSince(kSkyInterval, SkyTick)) {
    SkyTick = platform::GetClock().TickCount();
    const int32_t playerX = GetFrameState().PlayerMapPosition().X;
    if (playerX > SkyPlayerX) SkyOffset -= kSkyStep;
    if (playerX < SkyPlayerX) SkyOffset += kSkyStep;
    // Updated only when a step is due, so movement between steps still counts at the next one.
    SkyPlayerX = playerX;
  }
  if (SkyOffset > kSkyWidth || SkyOffset < -kSkyWidth) SkyOffset = 0;

  // The strip rotated by the offset: the part that wraps round, the part in
  // place, and the part pushed in from the other side.
  const int32_t o = SkyOffset, w = ScreenWidth;
  // With o = 100 and w = 800 the first rectangle is empty, the second fills 100 to 799 from source
  // column 0, and the third fills 0 to 99 from column 700.
  if (o >= 0) {
    Sky.DrawRectAlpha(sky, o + kSkyWidth, 0, kSkyLevel, {0, 0, w - o - kSkyWidth, kSkyHeight});
    Sky.DrawRectAlpha(sky, o, 0, kSkyLevel, {0, 0, w - o, kSkyHeight});
    Sky.DrawRectAlpha(sky, 0, 0, kSkyLevel, {kSkyWidth - o, 0, kSkyWidth, kSkyHeight});
  } else {
    // With n = 100 and w = 800 the second call fills 0 to 699 from source column 100, and the
    // third fills 700 to 799 from column 0.
    const int32_t n = -o;
    Sky.DrawRectAlpha(sky, kSkyWidth, 0, kSkyLevel, {n, 0, n + w - kSkyWidth, kSkyHeight});
    Sky.DrawRectAlpha(sky, 0, 0, kSkyLevel, {n, 0, kSkyWidth, kSkyHeight});
    Sky.DrawRectAlpha(sky, kSkyWidth - n, 0, kSkyLevel, {0, 0, n, kSkyHeight});
  }
}

}  // namespace media
