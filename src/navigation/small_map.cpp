/*
 * Builds a reduced picture of the map in WorldBuf over many short steps and converts it to and
 * from cache bytes. SizeWorld must come first, as it sets the buffer and the centring offsets that
 * drawing and cache code rely on. SetRegions then fills the region table, against which
 * LoadWorldCache checks a stored file. StepWorld draws what is still missing: blocks first, then
 * objects, then village cells. Each region's Done flags record which cells hold pixels, and they
 * steer both further drawing and the layout of the cache.
 */
#include "navigation/small_map.h"

#include <algorithm>

#include "navigation/cache_bytes.h"

namespace navigation {

namespace {

constexpr size_t kMaxRegions = 20;

}  // namespace

// Fits the frame to the buffer plus a margin of 10, within 150 to 160 wide and 90 to 136 high. A
// 100 x 100 buffer in a 160 x 136 frame first gives 110 x 110, and the minimum width then makes it
// 150 x 110.
TFrameFit FitWorldFrame(int32_t bufW, int32_t bufH, int32_t frameW, int32_t frameH) {
  int32_t w = frameW, h = frameH;
  if (bufW < w) w = bufW + 10;
  if (bufH < h) h = bufH + 10;
  if (h < bufH && bufH < 136) h = bufH + 10;
  if (w < bufW && bufW < 160) w = bufW + 10;
  if (bufH > 135) h = 136;
  if (bufW > 159) w = 160;
  if (bufW < 150) w = 150;
  if (bufH < 90) h = 90;
  // The margin can pass the upper limit: a buffer 155 wide in a 160 frame gives 165, which is cut
  // back to 160 here.
  return {std::min(w, 160), std::min(h, 136)};
}

// Like FitWorldFrame but without the margin. A 300 x 200 buffer gets a 300 x 200 frame when
// enlarged and 160 x 136 when not.
TFrameFit FitFrame(int32_t bufW, int32_t bufH, int32_t frameW, int32_t frameH, bool enlarged) {
  const int32_t hMax = enlarged ? 408 : 136, wMax = enlarged ? 480 : 160;
  int32_t w = frameW, h = frameH;
  if (bufW < w) w = bufW;
  if (bufH < h) h = bufH;
  if (h < bufH && bufH < hMax) h = bufH;
  if (w < bufW && bufW < wMax) w = bufW;
  if (bufH >= hMax) h = hMax;
  if (bufW >= wMax) w = wMax;
  if (bufW < 150) w = 150;
  if (bufH < 90) h = 90;
  return {std::min(w, wMax), std::min(h, hMax)};
}

TFrameFit TQo_SmallMap::SizeWorld(int32_t mapW, int32_t mapH, int32_t frameW, int32_t frameH) {
  BufW = ContentW = std::max(mapW, 0) / Scale;
  BufH = ContentH = std::max(mapH, 0) / Scale;
  const TFrameFit fit = FitWorldFrame(BufW, BufH, frameW, frameH);
  OffX = OffY = 0;
  // Content smaller than the frame is centred in a buffer widened to the frame: 100 wide in a
  // frame of 150 gives OffX 25 and BufW 150. ContentW keeps the 100, which ready-made pictures are
  // scaled to.
  if (BufW < fit.W) {
    OffX = (fit.W - BufW) / 2;
    BufW = fit.W;
  }
  if (BufH < fit.H) {
    OffY = (fit.H - BufH) / 2;
    BufH = fit.H;
  }
  WorldBuf.assign(static_cast<size_t>(BufW) * static_cast<size_t>(BufH), 0);
  HasMap = true;
  return fit;
}

void TQo_SmallMap::SetRegions(const std::vector<TSmallMapBlock>& blocks, int32_t mapNumber, bool villageMap) {
  MapNumber = mapNumber;
  VillageMap = villageMap ? 1 : 0;
  Regions.clear();
  MiniPics.clear();
  // Each block adds one entry to Regions and one to MiniPics, even without a picture, so that one
  // index serves both.
  for (size_t i = 0; i < blocks.size() && i < kMaxRegions; ++i) {
    const TSmallMapBlock& block = blocks[i];
    TMapInfo region;
    if (block.PicIndex >= 0 && block.TilesX > 0 && block.TilesY > 0) {
      region.Version = kCacheVersion;
      region.Magic = kCacheMagic;
      region.Name = std::to_string(block.PictureNumber);
      region.Kind = 1;
      region.PicIndex = block.PicIndex;
      region.TilesX = block.TilesX;
      region.TilesY = block.TilesY;
      region.Done.assign(static_cast<size_t>(block.TilesX) * static_cast<size_t>(block.TilesY), 0);
      region.X = block.X / Scale;
      region.Y = block.Y / Scale;
      region.Stamp = block.Stamp;
    }
    MiniPics.push_back(block.MiniPic);
    if (block.MiniPic >= 0) {
      region.Kind = 2;
      // The ready-made picture takes precedence, so its stamp replaces that of the grid picture.
      region.Stamp = block.MiniStamp;
      UsesMiniPics = 1;
    }
    Regions.push_back(std::move(region));
  }
}

void TQo_SmallMap::ResetWorld() {
  WorldBuf.clear();
  BufW = BufH = ContentW = ContentH = 0;
  Regions.clear();
  HasMap = false;
  OffX = OffY = 0;
  MapNumber = 0;
  LastStepTime = 0;
  MiniPics.clear();
  UsesMiniPics = 0;
  ObjectsDrawn = 0;
  VillageDrawn = 0;
  VillageMap = 0;
}

bool TQo_SmallMap::AllComplete() const {
  if (VillageMap) return VillageDrawn == 1;
  for (size_t i = 0; i < Regions.size(); ++i) {
    const bool mini = i < MiniPics.size() && MiniPics[i] >= 0;
    // Regions with neither picture have nothing to draw and do not hold up completion.
    if ((Regions[i].PicIndex >= 0 || mini) && Regions[i].Complete != 1) return false;
  }
  return true;
}

void TQo_SmallMap::PutTile(std::vector<uint16_t>& buf, const TMapInfo& region, int32_t x, int32_t y,
                           const uint16_t* tile) const {
  // At scale 16 a tile becomes a 4 x 4 cell, and its pixels are sampled at columns and rows 0, 16,
  // 32 and 48. Pixels that fall outside the buffer are skipped.
  const int32_t cw = CellSize(), ch = CellSize();
  const int32_t left = region.X + x * cw + OffX, top = region.Y + y * ch + OffY;
  for (int32_t j = 0; j < ch; ++j) {
    const int32_t by = top + j;
    if (by < 0 || by >= BufH) continue;
    const int32_t sy = j * kTile / ch;
    for (int32_t i = 0; i < cw; ++i) {
      const int32_t bx = left + i;
      if (bx < 0 || bx >= BufW) continue;
      buf[static_cast<size_t>(by) * static_cast<size_t>(BufW) + static_cast<size_t>(bx)] =
          tile[sy * kTile + i * kTile / cw];
    }
  }
}

// Cells already done use up budget like drawn ones, while cells whose tile cannot be had do not.
// In a long row a fresh pass stops after 11 cells; the next one starts on the last of these,
// counts it again and draws ten more.
TQo_SmallMap::TPass TQo_SmallMap::BuildTiles(TMapInfo& region, std::vector<uint16_t>& buf, double nowMs,
                                             double& lastStep, const TileFn& tile) const {
  int32_t counter = 0;
  for (int32_t y = region.ResumeY; y <= region.TilesY - 2; ++y) {
    if (counter > 9) {
      lastStep = nowMs;
      region.Total += counter;
      return TPass::Stopped;
    }
    // ResumeY moves along with the loop, but it still names the previous row when a new row
    // begins, so only the first row of a pass starts at ResumeX.
    for (int32_t x = y == region.ResumeY ? region.ResumeX : 1; x <= region.TilesX - 2; ++x) {
      if (counter > 10) {
        lastStep = nowMs;
        region.Total += counter;
        return TPass::Stopped;
      }
      region.ResumeX = x, region.ResumeY = y;
      if (region.IsDone(x, y)) {
        ++counter;
        continue;
      }
      const uint16_t* pixels = tile ? tile(region.PicIndex, x, y) : nullptr;
      // The cell stays undone and is tried again after the pass has ended with holes.
      if (!pixels) continue;
      PutTile(buf, region, x, y, pixels);
      region.SetDone(x, y, 1);
      ++counter;
    }
  }
  region.Total += counter;
  // Complete only with every inner cell drawn; while holes remain the next
  // pass starts over at the first cell.
  bool whole = true;
  for (int32_t x = 1; x <= region.TilesX - 2 && whole; ++x)
    for (int32_t y = 1; y <= region.TilesY - 2 && whole; ++y) whole = region.IsDone(x, y);
  if (whole) return TPass::Whole;
  // Restarting loses no work, because the Done flags keep finished cells from being drawn twice.
  region.ResumeX = region.ResumeY = 1;
  return TPass::Holes;
}

void TQo_SmallMap::StepWorld(double nowMs, const TileFn& tile, const PictureFn& picture,
                             std::span<const TSmallMapObject> objects, const TSmallMapVillage* village,
                             const NamedPictureFn& named) {
  if (WorldBuf.empty() || !HasMap || Scale <= 0) return;
  // BuildTiles moves LastStepTime only when a pass stops for its budget, so the 10 ms wait follows
  // such passes alone.
  if (nowMs - LastStepTime < 10) return;
  // A village's ground is its tile layer: on a village map the blocks'
  // pictures are never drawn, only the objects and the cells.
  for (size_t i = 0; !VillageMap && i < Regions.size(); ++i) {
    TMapInfo& region = Regions[i];
    if (const int32_t mini = i < MiniPics.size() ? MiniPics[i] : -1; mini >= 0) {
      if (region.Complete == 1) return;
      // The ready-made picture covers the map's content, not the widening
      // around it; it counts as drawn only once its pixels could be had.
      if (!picture || !picture(mini, TRect{}, WorldBuf, BufW, BufH, OffX, OffY, ContentW, ContentH)) return;
      region.Complete = 1;
      continue;
    }
    // CellSize is 64 / Scale and becomes 0 for scales above 64, which PutTile would divide by.
    if (region.PicIndex < 0 || region.Complete == 1 || CellSize() <= 0) continue;
    // A block of two tiles or fewer across has no inner cells: nothing to draw.
    if (region.InnerCells() == 0) {
      region.Complete = 1;
      continue;
    }
    const TPass pass = BuildTiles(region, WorldBuf, nowMs, LastStepTime, tile);
    // A pass stopped for its budget ends the whole step.
    if (pass == TPass::Stopped) return;
    if (pass == TPass::Whole) region.Complete = 1;
  }
  if (!ObjectsDrawn) {
    DrawObjects(WorldBuf, picture, objects);
    ObjectsDrawn = 1;
  }
  if (VillageDrawn) return;
  // On a missing picture the flag stays 0 and a later step draws the cells again. Without a
  // village the flag is set at once.
  if (village && !DrawVillageCells(false, *village, named, picture)) return;
  VillageDrawn = 1;
}

void TQo_SmallMap::DrawObjects(std::vector<uint16_t>& buf, const PictureFn& picture,
                               std::span<const TSmallMapObject> objects) const {
  if (!picture) return;
  for (const TSmallMapObject& o : objects) {
    if (o.PicIndex < 0) continue;
    const int32_t w = std::max(o.W / Scale, 1);
    // Width is rounded down and height up, each to at least one pixel: 40 x 40 map pixels at scale
    // 16 become 2 x 3.
    const int32_t h = o.H > 0 ? std::max((o.H + Scale - 1) / Scale, 1) : 1;
    // A picture without pixels is left out.
    picture(o.PicIndex, o.Source, buf, BufW, BufH, o.X / Scale + OffX, o.Y / Scale + OffY, w, h);
  }
}

std::string TQo_SmallMap::WorldCacheName(uint32_t mapNumber) {
  // XOR with a fixed key maps different map numbers to different names, so two maps never share a
  // file.
  return "user\\Map\\" + std::to_string(mapNumber ^ kCacheNameKey) + ".MapData";
}

// Flags go out column by column, x outside and y inside; LoadWorldCache reads them in the same
// order and both must change together.
void TQo_SmallMap::AppendDoneFlags(std::vector<uint8_t>& out, const TMapInfo& region) const {
  for (int32_t x = 1; x <= region.TilesX - 2; ++x)
    for (int32_t y = 1; y <= region.TilesY - 2; ++y) out.push_back(region.IsDone(x, y) ? 1 : 0);
}

// Cells outside the buffer are written black and read into nothing.
void TQo_SmallMap::AppendCells(std::vector<uint8_t>& out, const TMapInfo& region,
                               const std::vector<uint16_t>& buf) const {
  const int32_t cw = CellSize(), ch = CellSize();
  for (int32_t x = 1; x <= region.TilesX - 2; ++x) {
    for (int32_t y = 1; y <= region.TilesY - 2; ++y) {
      // Only done cells are stored, so a reader needs the flags to know which cell each block
      // belongs to.
      if (!region.IsDone(x, y)) continue;
      const int32_t left = region.X + OffX + x * cw, top = region.Y + OffY + y * ch;
      for (int32_t j = 0; j < ch; ++j) {
        for (int32_t i = 0; i < cw; ++i) {
          const int32_t bx = left + i, by = top + j;
          const bool inside = bx >= 0 && bx < BufW && by >= 0 && by < BufH;
          // Pixels outside the buffer still take their place, which keeps every cell the same
          // length: 4 x 4 pixels of 16 bits, or 32 bytes, at scale 16.
          PutU16(out, inside ? buf[static_cast<size_t>(by) * static_cast<size_t>(BufW) + static_cast<size_t>(bx)]
                             : uint16_t{0});
        }
      }
    }
  }
}

// Expects region.Done to be restored already. On short input it returns false with some cells
// possibly written, which the caller has to clear.
bool TQo_SmallMap::ReadCells(TCacheReader& in, const TMapInfo& region, std::vector<uint16_t>& buf) const {
  const int32_t cw = CellSize(), ch = CellSize();
  for (int32_t x = 1; x <= region.TilesX - 2; ++x) {
    for (int32_t y = 1; y <= region.TilesY - 2; ++y) {
      if (!region.IsDone(x, y)) continue;
      const int32_t left = region.X + OffX + x * cw, top = region.Y + OffY + y * ch;
      for (int32_t j = 0; j < ch; ++j) {
        for (int32_t i = 0; i < cw; ++i) {
          uint16_t pixel = 0;
          if (!in.U16(pixel)) return false;
          const int32_t bx = left + i, by = top + j;
          if (bx >= 0 && bx < BufW && by >= 0 && by < BufH)
            buf[static_cast<size_t>(by) * static_cast<size_t>(BufW) + static_cast<size_t>(bx)] = pixel;
        }
      }
    }
  }
  return true;
}

// Writes the headers of all regions first and then all pixels, so that a reader can check every
// region before touching the buffer.
std::vector<uint8_t> TQo_SmallMap::SaveWorldCache() const {
  std::vector<uint8_t> out;
  for (const TMapInfo& region : Regions) {
    PutU16(out, region.Version);
    PutU32(out, region.Magic);
    PutU32(out, region.Stamp);
    out.push_back(region.Kind);
    out.push_back(region.Complete);
    // A complete region needs no flags, as each of its inner cells is done. An incomplete block of
    // 6 x 5 tiles adds 4 * 3 = 12 bytes.
    if (region.Complete != 1) AppendDoneFlags(out, region);
  }
  for (const TMapInfo& region : Regions) AppendCells(out, region, WorldBuf);
  return out;
}

// Returns the regions to their undrawn state and blackens the buffer, so that building starts
// again from the first cell.
void TQo_SmallMap::ClearBuilt() {
  for (TMapInfo& region : Regions) {
    region.Complete = 0;
    std::fill(region.Done.begin(), region.Done.end(), 0);
    region.ResumeX = region.ResumeY = 1;
    region.Total = 0;
  }
  std::fill(WorldBuf.begin(), WorldBuf.end(), 0);
}

// Needs SizeWorld and SetRegions to have run for the same map. Headers are collected aside first,
// so a mismatch in any region returns before anything is changed.
bool TQo_SmallMap::LoadWorldCache(std::span<const uint8_t> bytes) {
  if (UsesMiniPics || WorldBuf.empty()) return false;
  TCacheReader in{bytes};
  struct Header {
    uint8_t Kind = 0, Complete = 0;
    std::vector<uint8_t> Done;
  };
  std::vector<Header> headers;
  for (const TMapInfo& region : Regions) {
    uint16_t version = 0;
    uint32_t magic = 0, stamp = 0;
    Header h;
    if (!in.U16(version) || !in.U32(magic) || !in.U32(stamp)) return false;
    // The stamp is the size of the picture's archive entry, so a picture whose size has changed
    // makes the file outdated.
    if (version != region.Version || magic != region.Magic || stamp != region.Stamp) return false;
    if (!in.U8(h.Kind) || !in.U8(h.Complete)) return false;
    h.Done.assign(region.Done.size(), 0);
    for (int32_t x = 1; x <= region.TilesX - 2; ++x) {
      for (int32_t y = 1; y <= region.TilesY - 2; ++y) {
        uint8_t done = 1;
        // For a complete region no byte is read and the cell counts as done, matching the flags
        // SaveWorldCache leaves out.
        if (h.Complete != 1 && !in.U8(done)) return false;
        h.Done[static_cast<size_t>(x * region.TilesY + y)] = done == 1 ? 1 : 0;
      }
    }
    headers.push_back(std::move(h));
  }
  // Must come before the pixels are read, since ReadCells follows the restored Done flags.
  for (size_t i = 0; i < Regions.size(); ++i) {
    Regions[i].Kind = headers[i].Kind;
    Regions[i].Complete = headers[i].Complete == 1 ? 1 : 0;
    Regions[i].Done = std::move(headers[i].Done);
  }
  for (const TMapInfo& region : Regions) {
    if (!ReadCells(in, region, WorldBuf)) {
      // The flags already claim cells whose pixels never arrived; without clearing them those
      // cells would stay black and never be drawn.
      ClearBuilt();
      return false;
    }
  }
  return true;
}

}  // namespace navigation
