/*
 * Writes rider offsets as a file and builds the sample set. Figures do not hold their offsets
 * themselves: they map to indexes into a list of blocks, which lets several figures share one
 * block. The sample first creates the blocks and the index of each figure, then fills chosen
 * blocks through that index, and the writer stores the maps, the sets and the blocks in turn.
 */
#include "testkit/rider_offsets_writer.h"

#include <array>
#include <initializer_list>

#include "testkit/little_endian.h"

namespace testkit {
namespace {

using TRow = std::array<int32_t, player::kRiderRows>;

// A 16-bit count, then the pairs. The map hands them out by rising figure number, so equal maps
// give equal bytes.
void PutPairs(std::vector<uint8_t>& out, const std::map<uint16_t, uint16_t>& pairs) {
  PutLe16(out, static_cast<uint16_t>(pairs.size()));
  for (const auto& [figure, block] : pairs) {
    PutLe16(out, figure);
    PutLe16(out, block);
  }
}

// The same layout with single values, again in rising order.
void PutFigures(std::vector<uint8_t>& out, const std::set<uint16_t>& figures) {
  PutLe16(out, static_cast<uint16_t>(figures.size()));
  for (uint16_t f : figures) PutLe16(out, f);
}

// x and y of the given body kinds (the others stay 0).
void Fill(player::TRiderBlock& b, std::initializer_list<int> bodies, const TRow& x, const TRow& y) {
  for (int body : bodies)
    for (int row = 0; row < player::kRiderRows; ++row) {
      // A block holds the x values of all body kinds first, one run of rows per kind. With nine
      // rows, body 2 and row 3 land at 2 * 9 + 3 = 21.
      b[static_cast<size_t>(body * player::kRiderRows + row)] = x[static_cast<size_t>(row)];
      // The y values form the second half, in the same order, so their index is shifted by the
      // size of the x half.
      b[static_cast<size_t>(player::kRiderBodyKinds * player::kRiderRows + body * player::kRiderRows + row)] =
          y[static_cast<size_t>(row)];
    }
}

// The figures with a block; those of one group share it.
const std::vector<std::vector<uint16_t>>& BlockGroups() {
  // Built on the first call and kept, so the returned reference stays valid. The order of the
  // groups decides the block numbers in the sample: the group of 2038 gets block 0, that of 2000
  // block 4, and figure 1000 block 6.
  static const std::vector<std::vector<uint16_t>> groups = [] {
    std::vector<std::vector<uint16_t>> g;
    const auto range = [](uint16_t first, uint16_t last) {
      std::vector<uint16_t> v;
      for (uint16_t f = first; f <= last; ++f) v.push_back(f);
      return v;
    };
    g.push_back(range(2038, 2043));
    g.push_back(range(2044, 2049));
    g.push_back(range(2050, 2055));
    g.push_back(range(2062, 2067));
    std::vector<uint16_t> first = range(2000, 2005);
    first.push_back(2009);
    g.push_back(first);
    g.push_back({2007, 2014});
    // Each of these figures gets a block of its own.
    for (uint16_t f : {1000, 1022, 1023, 1024, 1025, 1026, 1028, 1030, 1031, 1032, 1033, 1034, 1035, 1042, 1043, 1044,
                       1045, 1046, 1047, 1048, 1049, 1054, 1055, 1056, 1064, 1073, 1082, 1087, 1090, 1094, 1103, 1107,
                       1108, 1109, 1110, 1112, 1119, 1122, 1123, 1127, 1128, 1133, 1139, 1140, 1146, 1149, 1153, 1164,
                       1166, 1167, 1171, 1172, 1176, 1177, 1178, 1181, 1185, 1187, 1189, 1190, 1192, 1210, 1307, 1309,
                       1310, 1311, 1312, 1313, 1315, 1316, 1317, 1318, 1322, 1324, 1325, 1342, 1442, 1447, 1448, 1454,
                       1456, 1457, 1481, 1562, 1563, 1567, 1568, 1569, 1572, 1573, 1575, 1577, 1578, 1579, 1588, 1589,
                       1590, 2011, 2015, 2020, 2024, 2028, 2030, 2036, 2037, 2061, 2068, 2074, 2075, 2127, 2128, 2133,
                       2137, 2146, 2147, 2152, 2153, 2155, 2159, 2161, 2164, 2165, 2166, 2168, 2197, 2199, 2200})
      g.push_back({f});
    return g;
  }();
  return groups;
}

}  // namespace

std::vector<uint8_t> RiderOffsetsFile(const player::TRiderOffsets& o, uint16_t version) {
  std::vector<uint8_t> out{'R', 'D', 'O', 'F'};
  PutLe16(out, version);
  PutPairs(out, o.Figures);
  PutPairs(out, o.Moving);
  PutFigures(out, o.Tall);
  PutFigures(out, o.FrameZero);
  // Only the number of blocks is stored, not their size, so a reader must know the body kinds and
  // rows of a block.
  PutLe16(out, static_cast<uint16_t>(o.Blocks.size()));
  for (const player::TRiderBlock& block : o.Blocks)
    for (int32_t v : block) PutLe32(out, static_cast<uint32_t>(v));
  return out;
}

player::TRiderOffsets SampleRiderOffsets() {
  player::TRiderOffsets o;
  for (const std::vector<uint16_t>& group : BlockGroups()) {
    // The size before the append is the index the new block will get, so the group must be mapped
    // before emplace_back.
    for (uint16_t figure : group) o.Figures[figure] = static_cast<uint16_t>(o.Blocks.size());
    o.Blocks.emplace_back();
  }
  // The reference points into the vector and must not be kept across an emplace_back. A figure
  // without a block makes at() throw.
  const auto block = [&o](uint16_t figure) -> player::TRiderBlock& { return o.Blocks[o.Figures.at(figure)]; };
  const std::initializer_list<int> all = {1, 2, 3, 4};
  Fill(block(1000), all, {0, 1, 0, 5, 4, 2, -4, -5, 0}, {0, 10, 10, 10, 10, 10, 10, 10, 10});
  Fill(block(1022), {1, 2}, {0, 0, -7, -9, -2, 0, 2, 9, 7}, {0, 0, 0, -2, -7, -5, -7, -2, 0});
  // The empty list stands for a row of zeros: these two bodies have no y offsets.
  Fill(block(1022), {3, 4}, {0, 0, -5, -7, 0, 0, 0, 7, 5}, {});
  Fill(block(2000), all, {0, 1, 6, 10, 6, 4, -6, -10, -6}, {0, -1, -4, 3, 2, 3, 2, 3, -4});
  Fill(block(2038), all, {0, 1, 4, 8, 5, 3, -4, -8, -2}, {0, -4, -1, 2, 6, 5, 6, 2, -1});
  Fill(block(1185), all, {0, 0, -10, -20, -5, 0, 5, 20, 10}, {0, 50, 50, 65, 75, 40, 75, 65, 50});
  for (uint16_t figure : {1185, 1456}) {
    // These figures now have two blocks, one through Figures and one through Moving. That of 1456
    // stays zero.
    o.Moving[figure] = static_cast<uint16_t>(o.Blocks.size());
    o.Blocks.emplace_back();
  }
  Fill(o.Blocks[o.Moving.at(1185)], all, {}, {0, 0, 0, -20, -25, -10, -25, -20, 0});
  o.Blocks.emplace_back();  // referenced by no figure
  o.Tall = {1043, 1046, 1122, 1128, 1192, 1210, 1307, 1310, 1311, 1312, 1316, 1324, 1342, 1562, 1573, 2030, 2068};
  o.FrameZero = {1023, 1035, 1146, 1185, 1192, 1317, 1318, 1447, 1456, 1457, 1562,
                 1563, 1568, 1569, 1573, 1575, 1577, 2128, 2153, 2155, 2166};
  return o;
}

}  // namespace testkit
