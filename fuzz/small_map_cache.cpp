// The small-map cache files from untrusted bytes: a world map of a few
// regions and a battle ground of any kind, sized by the input, read the
// rest as their cache file. A file is taken whole or not at all: an
// accepted world file, written again, is no longer than what was read; a
// refused one leaves nothing Done and the buffer black.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "navigation/small_map.h"

namespace {

bool AllBlack(const std::vector<uint16_t>& buf) {
  return std::all_of(buf.begin(), buf.end(), [](uint16_t p) { return p == 0; });
}

void World(fuzz::Input in) {
  navigation::TQo_SmallMap map;
  const int32_t w = 64 * (1 + in.Byte() % 24), h = 64 * (1 + in.Byte() % 24);
  map.SizeWorld(w, h, 200, 200);
  std::vector<navigation::TSmallMapBlock> blocks;
  for (uint8_t n = in.Byte() % 4; n > 0; --n) {
    navigation::TSmallMapBlock b;
    b.PicIndex = in.Byte() % 3 == 0 ? -1 : 1;
    b.PictureNumber = in.Byte();
    b.X = in.Byte() * 8, b.Y = in.Byte() * 8;
    b.TilesX = in.Byte() % 12, b.TilesY = in.Byte() % 12;
    b.Stamp = in.Byte();
    blocks.push_back(b);
  }
  map.SetRegions(blocks, 1);
  const std::vector<uint8_t> file = in.Bytes(in.size);
  if (map.LoadWorldCache(file)) {
    if (map.SaveWorldCache().size() > file.size()) std::abort();
    return;
  }
  for (const navigation::TMapInfo& r : map.Regions)
    if (r.Complete || std::count(r.Done.begin(), r.Done.end(), 1) != 0) std::abort();
  if (!AllBlack(map.WorldBuf)) std::abort();
}

void Battle(fuzz::Input in) {
  navigation::TQo_SmallMap map;
  navigation::TBattleSource s;
  s.Kind = static_cast<uint8_t>(1 + in.Byte() % 3);
  s.Name = std::to_string(in.Word());
  s.PicIndex = in.Byte() % 5 == 0 ? -1 : 1;
  s.TilesX = in.Byte() % 20, s.TilesY = in.Byte() % 20;
  s.MapW = s.LayerW = in.Word() % 3000, s.MapH = s.LayerH = in.Word() % 3000;
  s.X = in.Byte(), s.Y = in.Byte();
  s.Stamp = in.Byte();
  map.LoadBattle(s, 200, 200);
  const std::vector<uint8_t> file = in.Bytes(in.size);
  const bool taken = map.LoadBattleCache(file);
  if (!taken && map.BattleRegion.Complete == 1) std::abort();
  if (map.BattleReady && map.BattleBuf.size() != static_cast<size_t>(map.BufW) * static_cast<size_t>(map.BufH))
    std::abort();
  map.SaveBattleCache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EitherCase(data, size, World, Battle);
  return 0;
}
