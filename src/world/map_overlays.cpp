// The developer overlays over the map: the walk grid by value, the exit
// areas, the ground objects' frames and the sound points. Drawn only while
// the map's overlay switch is on and the local player is a developer account.
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/scenes/scene_table.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace world {

namespace {

// Colours as 0x00BBGGRR.
constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kYellow = 0x00FFFF, kAqua = 0xFFFF00, kSilver = 0xC0C0C0,
                 kFuchsia = 0xFF00FF, kWhite = 0xFFFFFF;
// Vertical distance in pixels between stacked label lines, so line n of a block sits n * 15 below
// its first line.
constexpr int32_t kLineGap = 15;
constexpr uint16_t kFirstExitScene = 59000;

// A walk-grid byte's colour; other values keep the previous cell's.
TColor GridColour(uint8_t value, TColor previous) {
  switch (value) {
    case kObstacle:
      return kRed;
    case kWater:
      return kBlue;
    case 4:
    case 5:
    case 6:
      return kYellow;
    case kDeepWater:
      return kAqua;
    case kWall:
      return kSilver;
    default:
      return previous;
  }
}

// Takes Big5 bytes, so Chinese literals go through base::Big5Text before they get here, while
// plain ASCII such as "Lv:" needs no conversion.
void Label(int32_t x, int32_t y, const std::string& big5) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, media::LineWidth16(big5), 0, big5, nullptr, 0, 0);
}

}  // namespace

bool TMap::DeveloperOverlaysShown() const {
  // The switch is tested first, so the player service is not looked up while the overlays are off.
  return DebugOverlay && gamedb::StaffKindOf(static_cast<int32_t>(base::Service<seams::PlayerValues>().Id())) ==
                             gamedb::kStaffDeveloper;
}

void TMap::DrawDeveloperOverlays() {
  if (!DeveloperOverlaysShown()) return;
  // The filled grid cells go first; drawn later, they would cover the outlines and labels of the
  // other three overlays.
  DrawGridOverlay();
  DrawExitAreas();
  DrawObjectBoxes();
  DrawSoundPoints();
}

void TMap::FillScreenRect(TRect rect, TColor colour) {
  // The picture database owns the draw target, so it is tested before DXDraw is touched; without
  // it, or with an unusable target, nothing is drawn.
  if (!resources_.Pictures) return;
  const media::TDrawTarget& t = resources_.Pictures->DXDraw;
  if (t.Usable()) media::FillRect16(t.Width, t.Height, t.Pixels, rect, colour);
}

void TMap::OutlineScreenRect(TRect rect, TColor colour) {
  if (!resources_.Pictures) return;
  const media::TDrawTarget& t = resources_.Pictures->DXDraw;
  if (t.Usable()) media::DrawFrameRect16(t.Width, t.Height, t.Pixels, rect, colour, 2);
}

void TMap::DrawGridOverlay() {
  // Grid cells count from 1, so screen column c shows grid column firstX + c; with ViewX at 0 the
  // first column drawn is 1.
  const int32_t firstX = ViewX / kCellPixels, firstY = ViewY / kCellPixels;
  // Rounded up, so a partly covered last column is kept: a screen three cells and one pixel wide
  // gives 4.
  const int32_t across = (ScreenWidth() + kCellPixels - 1) / kCellPixels;
  const int32_t down = (ScreenHeight() + kCellPixels - 1) / kCellPixels;
  // The part of a cell already scrolled past moves the whole raster left and up, which keeps the
  // overlay in step with pixel-wise scrolling.
  const int32_t shiftX = OffsetX - ViewX % kCellPixels, shiftY = OffsetY - ViewY % kCellPixels;
  TColor colour = kRed;
  for (int32_t c = 1; c <= across; ++c) {
    const int32_t cx = firstX + c;
    // Index kGridCells itself is accepted, so Grid must hold kGridCells + 1 entries in both
    // directions once it is filled.
    if (cx < 0 || cx > kGridCells) continue;
    for (int32_t r = 1; r <= down; ++r) {
      const int32_t cy = firstY + r;
      if (cy < 0 || cy > kGridCells) continue;
      // A map without a grid counts as blocked everywhere and shows as solid red cells.
      const uint8_t value = Grid.empty() ? kObstacle : Grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
      // Zero cells are left out before the colour is chosen, so they do not change the colour
      // carried to the next cell.
      if (value == 0) continue;
      colour = GridColour(value, colour);
      // The inset of 2 pixels at the left and top and 1 at the right and bottom leaves gaps that
      // keep neighbouring cells apart.
      FillScreenRect({(c - 1) * kCellPixels + shiftX + 2, (r - 1) * kCellPixels + shiftY + 2,
                      c * kCellPixels + shiftX - 1, r * kCellPixels + shiftY - 1},
                     colour);
    }
  }
}

void TMap::DrawExitAreas() {
  // Exits are numbered from 1, and the same number starts the label: exit 3 with SceneOffset 12
  // reads "3-", the scene's name, then "59012".
  for (int32_t i = 1; i <= ExitCount; ++i) {
    const TExitArea& e = Exits[static_cast<size_t>(i)];
    const TRect r{e.Left - ViewX, e.Top - ViewY, e.Right - ViewX, e.Bottom - ViewY};
    OutlineScreenRect(r, kYellow);
    // The number after the name is the scene's own.
    const uint16_t scene = static_cast<uint16_t>(kFirstExitScene + e.SceneOffset);
    // Without a scene table the name is empty and the label keeps just the two numbers.
    const std::string name = resources_.Scenes ? resources_.Scenes->NameOf(scene) : std::string();
    Label(r.Left, r.Top, std::to_string(i) + "-" + name + std::to_string(scene));
  }
}

void TMap::DrawObjectBoxes() {
  for (int32_t i = 1; i <= ObjectCount; ++i) {
    TGroundObj& o = Object(i);
    const TRect frame = o.FrameRect();
    // The object's map point is where its picture's origin lies, so subtracting the origin gives
    // the top-left corner; the frame supplies the size alone.
    const int32_t x = o.MapX - o.OriginX + OffsetX, y = o.MapY - o.OriginY + OffsetY;
    OutlineScreenRect({x, y, x + frame.Right - frame.Left, y + frame.Bottom - frame.Top}, kBlue);
    Label(x, y, o.PictureName);
    Label(x, y + kLineGap, "Lv:" + std::to_string(o.Layer));
    Label(x, y + 2 * kLineGap, "Idx:" + std::to_string(o.DepthOffset / kCellPixels));
  }
}

void TMap::DrawSoundPoints() {
  for (int32_t i = 1; i <= SoundPointCount; ++i) {
    const TSoundPoint& p = SoundPoints[static_cast<size_t>(i)];
    const int32_t x = p.X - p.Radius, y = p.Y - p.Radius;
    const TRect r{x * kCellPixels - ViewX, y * kCellPixels - ViewY, (p.X + p.Radius) * kCellPixels - ViewX,
                  (p.Y + p.Radius) * kCellPixels - ViewY};
    OutlineScreenRect(r, kFuchsia);
    Label(r.Left, r.Top, base::Big5Text("音效編號:") + std::to_string(i));
    Label(r.Left, r.Top + kLineGap, base::Big5Text("音效聲音:") + std::to_string(p.Sound));
    Label(r.Left, r.Top + 2 * kLineGap, base::Big5Text("音效距離:") + std::to_string(p.Radius * kCellPixels));
    Label(r.Left, r.Top + 3 * kLineGap, base::Big5Text("聲音名稱:") + SoundName(p.Sound));
  }
}

}  // namespace world
