/*
 * Spreads one cloud over each map cell, then moves and paints them all in each Draw call. Setup
 * reads the map's size and fills the list, SetDirection and SetSpeeds set the drift, and Draw
 * steps, wraps and paints each cloud relative to the view. SetSpeeds reaches only clouds already
 * in the list, so it has to follow Setup.
 */
#include "media/effects/clouds.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "base/semantics.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/random.h"
#include "seams/world.h"

namespace media {

namespace {

constexpr int32_t kCell = 600;
constexpr uint8_t kSetupLevel = 11;

// cos(i x 2 pi / 256); the sine of step d is entry (d + 192) mod 256.
const std::array<double, 256>& CosTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::cos(static_cast<double>(i) * 2 * std::numbers::pi / 256);
    return t;
  }();
  return table;
}

}  // namespace

TQo_CloudManage::TQo_CloudManage(TQo_CachePicDB& Pictures)
    : Direction(static_cast<uint8_t>(platform::Random(256))), pictures_(Pictures) {}

void TQo_CloudManage::Setup() {
  seams::World& map = base::Service<seams::World>();
  MapWidth = map.MapWidth();
  MapHeight = map.MapHeight();
  // Whole cells only: a 1900 x 1300 map gives 3 columns and 2 rows, so 6 clouds, and a side under
  // 600 gives none.
  const int32_t columns = MapWidth > 0 ? MapWidth / kCell : 0, rows = MapHeight > 0 ? MapHeight / kCell : 0;
  CloudCount = columns * rows;
  Clouds.resize(static_cast<size_t>(CloudCount));
  Level = kSetupLevel;
  for (int32_t i = 0; i < columns; ++i)
    for (int32_t j = 0; j < rows; ++j) {
      // Stored column by column: with 2 rows, column 2 row 1 is entry 5.
      TCloud& c = Clouds[static_cast<size_t>(i * rows + j)];
      c.X = kCell * i + 50 * platform::Random(5) - 125;
      c.Y = kCell * j + 50 * platform::Random(5) - 125;
      c.Picture = pictures_.GetPicIndex("cloud" + std::to_string(1 + platform::Random(5)));
      c.Width = pictures_.GetPicWidth(c.Picture);
      c.Height = pictures_.GetPicHeight(c.Picture);
    }
}

void TQo_CloudManage::SetDirection(uint8_t NewDirection) { Direction = NewDirection; }

void TQo_CloudManage::SetSpeeds(int32_t Maximum) {
  for (TCloud& c : Clouds) c.Speed = Maximum - platform::Random(Maximum);
}

void TQo_CloudManage::Draw() {
  const auto& table = CosTable();
  const double sine = table[(Direction + 192u) % 256u], cosine = table[Direction];
  const TPoint view = base::Service<seams::World>().ViewOrigin();
  for (TCloud& c : Clouds) {
    // At direction 32 both factors are about 0.707, so a speed of 3 moves a cloud 2 pixels right
    // and 2 down per draw.
    const auto dx = static_cast<int32_t>(base::Round(c.Speed * sine));
    const auto dy = static_cast<int32_t>(base::Round(c.Speed * cosine));
    c.X += dx;
    c.Y += dy;
    // A cloud leaving on the right comes back one picture width left of the map, so it slides in
    // instead of popping up.
    if (dx < 0 && c.X <= 0)
      c.X = MapWidth;
    else if (dx >= 0 && c.X >= MapWidth)
      c.X = -c.Width;
    if (dy < 0 && c.Y <= 0)
      c.Y = MapHeight;
    else if (dy >= 0 && c.Y >= MapHeight)
      c.Y = -c.Height;
    pictures_.DrawAdditive(c.Picture, c.X - view.X, c.Y - view.Y, Level);
  }
}

}  // namespace media
