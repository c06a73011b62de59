/*
 * Serialises in-memory descriptions into the little-endian bytes of map, wem and swm members.
 * WriteMap and MapSectionStarts run the same Write pass, one keeping the bytes and the other the
 * section offsets, so the two agree for the same description. The optional Field values replace
 * only the stored number; the records that follow still come from the vectors.
 */
#include "testkit/map_writer.h"

#include <stdexcept>

#include "testkit/little_endian.h"

namespace testkit {

MapDescription& MapDescription::WithGrid(uint16_t columns, uint16_t rows, uint8_t value) {
  Columns = columns;
  Rows = rows;
  // Widening to size_t first keeps the product out of int, which 65535 * 65535 would overflow.
  // Earlier cell values are all replaced.
  Grid.assign(size_t{columns} * rows, value);
  return *this;
}

// With Rows at 4, cell (2, 3) is at index 1 * 4 + 2 = 6. The bounds come from Columns and Rows,
// not from Grid's size, so the three must be kept in step, as WithGrid does.
uint8_t& MapDescription::Cell(int32_t c, int32_t r) {
  if (c < 1 || r < 1 || c > Columns || r > Rows) throw std::out_of_range("map cell");
  return Grid[static_cast<size_t>(c - 1) * Rows + static_cast<size_t>(r - 1)];
}

namespace {

// Writes the member and notes where each section starts.
std::vector<uint8_t> Write(const MapDescription& m, std::vector<size_t>& starts) {
  std::vector<uint8_t> out;
  starts.assign(22, 0);
  // Records the output length so far, so each mark has to run before the first byte of its section
  // is written.
  auto mark = [&](int section) { starts[static_cast<size_t>(section)] = out.size(); };
  mark(1);
  PutLe32(out, static_cast<uint32_t>(m.Width));
  mark(2);
  PutLe32(out, static_cast<uint32_t>(m.Height));
  mark(3);
  out.push_back(static_cast<uint8_t>(m.Backgrounds.size()));
  mark(4);
  for (const MapBackgroundRecord& b : m.Backgrounds) {
    PutLe16(out, b.Picture);
    PutLe16(out, b.X);
    PutLe16(out, b.Y);
  }
  mark(5);
  PutLe16(out, m.ColumnsField.value_or(m.Columns));
  mark(6);
  PutLe16(out, m.RowsField.value_or(m.Rows));
  mark(7);
  out.insert(out.end(), m.Grid.begin(), m.Grid.end());
  mark(8);
  PutLe16(out, m.SoundCountField.value_or(static_cast<uint16_t>(m.Sounds.size())));
  mark(9);
  for (const MapSoundRecord& s : m.Sounds) {
    PutLe16(out, s.X);
    PutLe16(out, s.Y);
    out.push_back(s.Sound);
    out.push_back(s.Radius);
  }
  mark(10);
  PutLe16(out, m.ObjectCountField.value_or(static_cast<uint16_t>(m.Objects.size())));
  mark(11);
  for (const MapObjectRecord& o : m.Objects) {
    PutLe32(out, static_cast<uint32_t>(o.Number));
    PutLe16(out, static_cast<uint16_t>(o.X));
    PutLe16(out, static_cast<uint16_t>(o.Y));
  }
  mark(12);
  out.push_back(m.Spare1);
  mark(13);
  out.push_back(m.Spare2);
  mark(14);
  out.push_back(static_cast<uint8_t>(m.Exits.size()));
  mark(15);
  for (const MapExitRecord& e : m.Exits) {
    out.push_back(e.SceneOffset);
    for (uint16_t v : {e.Left, e.Top, e.Right, e.Bottom}) PutLe16(out, v);
  }
  mark(16);
  // The name takes ten bytes whatever its length: a length byte, then nine bytes padded with
  // zeros. A 12-byte name stores 12 as its length but only its first nine bytes, so the later
  // sections do not shift.
  std::vector<uint8_t> name(10, 0);
  name[0] = m.NameLengthField.value_or(static_cast<uint8_t>(m.Name.size()));
  for (size_t i = 0; i < m.Name.size() && i < 9; ++i) name[i + 1] = static_cast<uint8_t>(m.Name[i]);
  out.insert(out.end(), name.begin(), name.end());
  mark(17);
  PutLe32(out, static_cast<uint32_t>(m.Spare3));
  mark(18);
  PutLe32(out, static_cast<uint32_t>(m.Spare4));
  mark(19);
  out.push_back(m.Red);
  out.push_back(m.Green);
  out.push_back(m.Blue);
  mark(20);
  // Without a tile layer section 20 is empty and starts[20] equals starts[21]. With one, every
  // entry of Cells is written, whatever Rows and Columns announce.
  if (m.Tiles) {
    out.push_back(m.Tiles->Mode);
    out.push_back(m.Tiles->Rows);
    out.push_back(m.Tiles->Columns);
    for (const MapTileRecord& t : m.Tiles->Cells) {
      PutLe16(out, t.Tile);
      PutLe16(out, t.Structure);
      out.push_back(t.TileLetter);
      out.push_back(t.StructureAddend);
      out.push_back(t.StructureLetter);
      PutLe32(out, static_cast<uint32_t>(t.BaseY));
    }
  }
  mark(21);
  return out;
}

}  // namespace

std::vector<uint8_t> WriteMap(const MapDescription& map) {
  std::vector<size_t> starts;
  return Write(map, starts);
}

std::vector<size_t> MapSectionStarts(const MapDescription& map) {
  std::vector<size_t> starts;
  // The pass is run for its offsets alone; the bytes it returns are dropped.
  Write(map, starts);
  return starts;
}

std::vector<uint8_t> WriteWem(const WemDescription& w) {
  std::vector<uint8_t> out;
  PutLe32(out, static_cast<uint32_t>(w.Picture));
  PutLe32(out, static_cast<uint32_t>(w.Spare));
  PutLe32(out, static_cast<uint32_t>(w.DepthIndex));
  out.push_back(w.FrameCount);
  PutLe16(out, w.FrameInterval);
  PutLe16(out, w.Width);
  PutLe16(out, w.Height);
  out.push_back(w.DrawLevel);
  out.push_back(w.Layer);
  // The fields above take 21 bytes, so the member is 21 or 22 bytes long depending on whether
  // StartFrame is set.
  if (w.StartFrame) out.push_back(*w.StartFrame);
  return out;
}

std::vector<uint8_t> WriteSwm(const SwmDescription& s) {
  std::vector<uint8_t> out;
  out.push_back(s.Version);
  PutLe32(out, static_cast<uint32_t>(s.Picture));
  PutLe32(out, static_cast<uint32_t>(s.OffsetX));
  PutLe32(out, static_cast<uint32_t>(s.OffsetY));
  out.push_back(s.AnimFrames);
  PutLe16(out, s.AnimInterval);
  // Two 16-bit zeros hold their place before Attr1; SwmDescription has no fields for them.
  PutLe16(out, 0);
  PutLe16(out, 0);
  out.push_back(s.Attr1);
  out.push_back(s.Attr2);
  out.push_back(s.Attr5);
  PutLe16(out, s.CellCountField.value_or(static_cast<uint16_t>(s.Cells.size())));
  for (const auto& [c, r] : s.Cells) {
    // The cast keeps the bits of a negative value, so -1 is stored as FF FF.
    PutLe16(out, static_cast<uint16_t>(c));
    PutLe16(out, static_cast<uint16_t>(r));
  }
  out.push_back(s.SliceCountField.value_or(static_cast<uint8_t>(s.Slices.size())));
  for (const auto& [left, depth] : s.Slices) {
    PutLe16(out, static_cast<uint16_t>(left));
    PutLe16(out, static_cast<uint16_t>(depth));
  }
  PutLe16(out, s.MaxValue);
  out.push_back(s.FootW);
  out.push_back(s.FootH);
  out.push_back(s.Attr7);
  out.push_back(s.PlateKind);
  return out;
}

}  // namespace testkit
