// TQo_SmallMap, the battle side: the fight's battle ground at Scale 8, its
// budgeted build and its cache file.
#include <algorithm>

#include "navigation/cache_bytes.h"
#include "navigation/small_map.h"

namespace navigation {

namespace {

// Builds a reduced picture of the battle ground a step at a time and packs it into bytes or
// restores it from them. LoadBattle must come first: it resets the battle state, fills
// BattleRegion from the source, sizes the buffer and sets BattleReady, without which StepBattle,
// SaveBattleCache and LoadBattleCache do nothing. StepBattle then draws until the region's
// Complete flag is 1. Kind selects the path throughout: 1 is a ground map with objects and
// village, 2 a single layer picture, 3 a tiled picture alone.
constexpr int32_t kBattleScale = 8;
// "Btn_WinLose" and "btn_forum2" side by side, overlapping by 6 pixels.
constexpr int32_t kBattleMinW = 125 + 22 - 6;

}  // namespace

// The height depends on the buffer alone: at least 90, the buffer's own up to 135, and 136 above
// that. The width is 160 from 160 up and 141 below 141; between them it is the smaller of buffer
// and current frame. A 100 x 80 buffer thus gets a 141 x 90 frame, and a 300 x 200 one 160 x 136.
TFrameFit FitBattleFrame(int32_t bufW, int32_t bufH, int32_t frameW, int32_t frameH) {
  int32_t w = frameW, h = frameH;
  if (bufW < w) w = bufW;
  if (bufH < h) h = bufH;
  // The frame may still have the size of an earlier fight: with a height of 90 and a 120-high
  // buffer, this grows it to 120.
  if (h < bufH && bufH < kBattleMinW) h = bufH;
  if (w < bufW && bufW < kBattleMinW) w = bufW;
  if (bufW >= 160) w = 160;
  if (bufH > 135) h = 136;
  if (bufH < 90) h = 90;
  if (bufW < kBattleMinW) w = kBattleMinW;
  return {w, h};
}

void TQo_SmallMap::ResetBattle() {
  BattleBuf.clear();
  BattleRegion = TMapInfo{};
  OffX = OffY = 0;
  BattleLastStepTime = 0;
  BattleReady = 0;
  ObjectsDrawn = 0;
  VillageDrawn = 0;
  LayerX = LayerY = LayerW = LayerH = 0;
  ViewRectX = ViewRectY = ViewRectW = ViewRectH = 0;
}

TFrameFit TQo_SmallMap::LoadBattle(const TBattleSource& source, int32_t frameW, int32_t frameH) {
  Scale = kBattleScale;
  ResetBattle();
  // Kind 2 needs only a picture; the other kinds also need a tile grid. A rejected source returns
  // the frame's size unchanged and leaves BattleReady at 0.
  const bool picture = source.PicIndex >= 0 && (source.Kind == 2 || (source.TilesX > 0 && source.TilesY > 0));
  if (!picture || source.Kind < 1 || source.Kind > 3) return {frameW, frameH};
  TMapInfo& region = BattleRegion;
  region.Version = kCacheVersion;
  region.Magic = kCacheMagic;
  region.Name = source.Name;
  region.Kind = source.Kind;
  region.PicIndex = source.PicIndex;
  region.Stamp = source.Stamp;
  if (source.Kind != 2) {
    region.TilesX = source.TilesX;
    region.TilesY = source.TilesY;
    region.Done.assign(static_cast<size_t>(source.TilesX) * static_cast<size_t>(source.TilesY), 0);
  }
  // The ground map's position is kept in small-map pixels, while the layer's stays in field pixels
  // until StepBattle divides it.
  if (source.Kind == 1) region.X = source.X / Scale, region.Y = source.Y / Scale;
  if (source.Kind == 2) LayerX = source.X, LayerY = source.Y, LayerW = source.LayerW, LayerH = source.LayerH;
  const int32_t mapW = source.Kind == 3 ? source.TilesX * kTile : source.MapW;
  const int32_t mapH = source.Kind == 3 ? source.TilesY * kTile : source.MapH;
  BufW = std::max(mapW, 0) / Scale;
  BufH = std::max(mapH, 0) / Scale;
  ContentW = mapW, ContentH = mapH;
  const TFrameFit fit = FitBattleFrame(BufW, BufH, frameW, frameH);
  // A ground smaller than the frame is centred in a padded buffer. One 1000 wide gives BufW 125;
  // with a 141 frame OffX is 8 and BufW becomes 141. ContentW stays 1000, so the cache can still
  // find the real content.
  if (BufW < fit.W) OffX = (fit.W - BufW) / 2, BufW = fit.W;
  if (BufH < fit.H) OffY = (fit.H - BufH) / 2, BufH = fit.H;
  BattleBuf.assign(static_cast<size_t>(BufW) * static_cast<size_t>(BufH), 0);
  BattleReady = 1;
  return fit;
}

void TQo_SmallMap::StepBattle(double nowMs, double minGapMs, const TileFn& tile, const LayerFn& layer,
                              const PictureFn& picture, std::span<const TSmallMapObject> objects,
                              const TSmallMapVillage* village, const NamedPictureFn& named) {
  if (!BattleReady || BattleBuf.empty() || CellSize() <= 0) return;
  if (nowMs - BattleLastStepTime < minGapMs) return;
  TMapInfo& region = BattleRegion;
  // A finished map, built or read from the cache, costs nothing more.
  if (region.Complete == 1) return;
  if (region.Kind == 2) {
    // The single picture is drawn whole in the first step.
    region.Complete = 1;
    std::fill(BattleBuf.begin(), BattleBuf.end(), 0);
    if (layer)
      layer(BattleBuf, BufW, BufH, LayerX / Scale + OffX, LayerY / Scale + OffY, std::max(LayerW / Scale, 1),
            std::max(LayerH / Scale, 1));
    return;
  }
  // A ground without inner cells has no tiles to draw.
  if (region.InnerCells() > 0 && BuildTiles(region, BattleBuf, nowMs, BattleLastStepTime, tile) != TPass::Whole) return;
  // The ground's own map: its objects over the tiles in the step the tiles
  // end, then its village cells; a missing village picture leaves the
  // ground incomplete for a later step.
  if (region.Kind == 1 && !ObjectsDrawn) {
    DrawObjects(BattleBuf, picture, objects);
    ObjectsDrawn = 1;
  }
  if (region.Kind == 1 && !VillageDrawn) {
    // Returning here keeps ObjectsDrawn at 1, so the later step that retries the village does not
    // draw the objects twice. A ground without a village passes straight on.
    if (village && !DrawVillageCells(true, *village, named, picture)) return;
    VillageDrawn = 1;
  }
  region.Complete = 1;
}

std::string TQo_SmallMap::BattleCacheName(const TMapInfo& region) {
  uint32_t number = 0;
  // Only the leading digits count, and a name without them gives 0. The letters around the number
  // keep the three kinds in separate files.
  for (char c : region.Name) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  const std::string key = std::to_string(number ^ kCacheNameKey);
  switch (region.Kind) {
    case 1:
      return "user\\Map\\M" + key + ".MapData";
    case 2:
      return "user\\Map\\J" + key + "G.MapData";
    default:
      return "user\\Map\\J" + key + ".MapData";
  }
}

// A w x h block at (left, top); what lies outside the buffer is black.
void TQo_SmallMap::AppendBlock(std::vector<uint8_t>& out, const std::vector<uint16_t>& buf, int32_t left, int32_t top,
                               int32_t w, int32_t h) const {
  for (int32_t y = top; y < top + h; ++y)
    for (int32_t x = left; x < left + w; ++x)
      PutU16(out, x >= 0 && x < BufW && y >= 0 && y < BufH
                      ? buf[static_cast<size_t>(y) * static_cast<size_t>(BufW) + static_cast<size_t>(x)]
                      : uint16_t{0});
}

std::vector<uint8_t> TQo_SmallMap::SaveBattleCache() const {
  std::vector<uint8_t> out;
  const TMapInfo& region = BattleRegion;
  if (!BattleReady || BattleBuf.empty()) return out;
  PutU16(out, region.Version);
  PutU32(out, region.Magic);
  PutU32(out, region.Stamp);
  // Kind 3 stores its kind in one byte and the others in four; LoadBattleCache reads the same
  // widths, so both must change together.
  if (region.Kind == 3) {
    out.push_back(region.Kind);
  } else {
    PutU32(out, region.Kind);
  }
  out.push_back(region.Complete);
  switch (region.Kind) {
    case 1:
      // The content where it was drawn: a map narrower than the frame is
      // centred, and its top-left corner would hold only black.
      AppendBlock(out, BattleBuf, OffX, OffY, ContentW / Scale, ContentH / Scale);
      break;
    case 2:
      // The layer's height both ways, as the file has always held it.
      AppendBlock(out, BattleBuf, 0, 0, LayerH / Scale, LayerH / Scale);
      break;
    default:
      // A finished map leaves the flags out, and LoadBattleCache then takes every inner cell as
      // done.
      if (region.Complete != 1) AppendDoneFlags(out, region);
      AppendCells(out, region, BattleBuf);
      break;
  }
  return out;
}

bool TQo_SmallMap::LoadBattleCache(std::span<const uint8_t> bytes) {
  TMapInfo& region = BattleRegion;
  if (!BattleReady || BattleBuf.empty() || region.Kind == 2) return false;
  TCacheReader in{bytes};
  uint16_t version = 0;
  uint32_t magic = 0, stamp = 0;
  if (!in.U16(version) || !in.U32(magic) || !in.U32(stamp)) return false;
  // Up to here nothing in the map has changed, so a foreign or outdated file just leaves it to be
  // built from the start.
  if (version != region.Version || magic != region.Magic || stamp != region.Stamp) return false;
  // Undoes a partly read file: without it, cells marked done with no pixels behind them would stay
  // black.
  const auto cut = [&] {
    region.Complete = 0;
    std::fill(region.Done.begin(), region.Done.end(), 0);
    region.ResumeX = region.ResumeY = 1;
    region.Total = 0;
    std::fill(BattleBuf.begin(), BattleBuf.end(), 0);
    return false;
  };
  uint8_t complete = 0;
  if (region.Kind == 1) {
    uint32_t kind = 0;
    if (!in.U32(kind) || !in.U8(complete)) return cut();
    // An unfinished ground map is not resumed; its pixels are skipped and the steps draw it from
    // the first tile.
    if (complete != 1) return true;
    const int32_t w = ContentW / Scale, h = ContentH / Scale;
    for (int32_t y = OffY; y < OffY + h; ++y) {
      for (int32_t x = OffX; x < OffX + w; ++x) {
        uint16_t pixel = 0;
        if (!in.U16(pixel)) return cut();
        if (x >= 0 && x < BufW && y >= 0 && y < BufH)
          BattleBuf[static_cast<size_t>(y) * static_cast<size_t>(BufW) + static_cast<size_t>(x)] = pixel;
      }
    }
    // The stored pixels already hold the objects and village, and Complete keeps StepBattle from
    // drawing them again.
    region.Complete = 1;
    return true;
  }
  uint8_t kind = 0;
  if (!in.U8(kind) || !in.U8(complete)) return cut();
  // The outer ring of cells is left out: a 5 x 4 grid has x from 1 to 3 and y from 1 to 2, so six
  // flags, column by column.
  for (int32_t x = 1; x <= region.TilesX - 2; ++x) {
    for (int32_t y = 1; y <= region.TilesY - 2; ++y) {
      uint8_t done = 1;
      if (complete != 1 && !in.U8(done)) return cut();
      region.SetDone(x, y, done == 1 ? 1 : 0);
    }
  }
  region.Complete = complete == 1 ? 1 : 0;
  if (!ReadCells(in, region, BattleBuf)) return cut();
  return true;
}

}  // namespace navigation
