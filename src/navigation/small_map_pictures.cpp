/*
 * Turns picture-database entries and map data into what the small maps draw. One routine scales a
 * picture straight into a 16-bit pixel buffer; the others gather records for later drawing, namely
 * placed ground objects, village tile cells and a named picture with its size. Lookups by name
 * look the index up, load on a miss where loading is wanted, then look it up again, and a still
 * negative index means there is no picture.
 */
#include "navigation/small_map_pictures.h"

#include <algorithm>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "world/ground_object.h"
#include "world/map_object.h"

namespace navigation {

bool DrawScaledKeyed(media::TQo_CachePicDB& pictures, int32_t pic, const TRect& source, std::vector<uint16_t>& buf,
                     int32_t bufW, int32_t bufH, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!pictures.ValidIndex(pic) || !pictures.EnsurePixels(pic)) return false;
  const uint16_t* src = media::GetPicPixels(pictures, pic);
  const int32_t pw = pictures.GetPicWidth(pic), ph = pictures.GetPicHeight(pic);
  TRect s = source == TRect{} ? TRect{0, 0, pw, ph} : source;
  // Clipping before the size is taken keeps every sample inside the picture. A rectangle wholly
  // outside it leaves sw or sh at zero or below and is refused.
  s.Left = std::max(s.Left, 0), s.Top = std::max(s.Top, 0);
  s.Right = std::min(s.Right, pw), s.Bottom = std::min(s.Bottom, ph);
  const int32_t sw = s.Right - s.Left, sh = s.Bottom - s.Top;
  if (!src || sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return false;
  if (buf.size() != static_cast<size_t>(bufW) * static_cast<size_t>(std::max(bufH, 0))) return false;
  for (int32_t j = 0; j < h; ++j) {
    const int32_t by = y + j;
    if (by < 0 || by >= bufH) continue;
    // With sh 10 and h 4, target rows 0 to 3 read source rows 0, 2, 5 and 7. As j stays below h,
    // the result stays below sh, and the 64-bit product cannot overflow.
    const int32_t sy = s.Top + static_cast<int32_t>(static_cast<int64_t>(j) * sh / h);
    for (int32_t i = 0; i < w; ++i) {
      const int32_t bx = x + i;
      if (bx < 0 || bx >= bufW) continue;
      const int32_t sx = s.Left + static_cast<int32_t>(static_cast<int64_t>(i) * sw / w);
      const uint16_t p = src[static_cast<size_t>(sy) * static_cast<size_t>(pw) + static_cast<size_t>(sx)];
      // Pixel value 0 is the transparent key, so what the buffer already holds shows through.
      if (p != 0) buf[static_cast<size_t>(by) * static_cast<size_t>(bufW) + static_cast<size_t>(bx)] = p;
    }
  }
  return true;
}

std::vector<TSmallMapObject> SmallMapObjects(world::TMap& map, media::TQo_CachePicDB& pictures, bool loadMissing) {
  std::vector<TSmallMapObject> objects;
  // Slots are numbered from 1, so the loop includes count itself.
  const int32_t count = std::min(map.ObjectCount, world::kMaxGroundObjects);
  for (int32_t k = 1; k <= count; ++k) {
    world::TGroundObj& o = map.Object(k);
    if (o.PictureName.empty()) continue;
    int32_t pic = pictures.GetPicIndex(o.PictureName);
    if (pic < 0 && loadMissing) {
      media::LoadPicture(pictures, o.PictureName, media::PictureKindBmp, 0, 0);
      pic = pictures.GetPicIndex(o.PictureName);
    }
    if (pic < 0) continue;
    objects.push_back({pic, TRect{0, 0, o.SrcW, o.SrcH}, o.MapX, o.MapY, o.SrcW, o.SrcH});
  }
  return objects;
}

std::optional<TSmallMapVillage> SmallMapVillage(const world::TMap& map) {
  if (map.TileMode != 1) return std::nullopt;
  TSmallMapVillage village;
  village.Rows = std::min<int32_t>(map.TileRows, world::kMaxTileSide);
  village.Columns = std::min<int32_t>(map.TileColumns, world::kMaxTileSide);
  // Cells are appended row by row: with 37 columns, cell (2, 1) lands at index 37.
  for (int32_t r = 1; r <= village.Rows; ++r)
    for (int32_t c = 1; c <= village.Columns; ++c) {
      const world::TTileCell& cell = map.Tiles[static_cast<size_t>(r)][static_cast<size_t>(c)];
      village.Cells.push_back({cell.Tile, cell.TileLetter, cell.Structure, cell.StructureAddend, cell.StructureLetter});
    }
  return village;
}

TNamedPicture FindOrLoadPicture(media::TQo_CachePicDB& pictures, const std::string& name) {
  int32_t pic = pictures.GetPicIndex(name);
  if (pic < 0) {
    media::LoadPicture(pictures, name, media::PictureKindBmp, 0, 0);
    pic = pictures.GetPicIndex(name);
  }
  if (pic < 0) return {};
  return {pic, pictures.GetPicWidth(pic), pictures.GetPicHeight(pic)};
}

}  // namespace navigation
