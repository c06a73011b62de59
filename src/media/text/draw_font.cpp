/*
 * Draws mixed Big5 and single-byte text on an RGB565 target at 12, 16 or 24 pixels, from font
 * files of fixed-size glyph records. A character becomes a file offset, GlyphRecord reads and
 * keeps its bytes, and a bit plotter or a 4-bit blender puts them on the target. The 12- and
 * 24-pixel text goes straight to the target pass by pass, while 16-pixel text is composed in
 * bordered cells that shared caches keep and a colour-keyed copy places. Kept lines store a whole
 * rendered line by pointing the target at their own picture for a moment. The global ColorKey and
 * RasterTrace are changed during such work and put back afterwards.
 */
#include "media/text/draw_font.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstdio>
#include <exception>
#include <utility>

#include "base/big5_gb.h"
#include "base/semantics.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/raster/raster_trace.h"
#include "platform/files/files.h"
#include "platform/system/locale.h"

namespace media {

TDrawFont* DrawFont = nullptr;

namespace {

// The transparent value of the 16-pixel cells: text in a colour whose RGB565
// form is this value disappears.
constexpr uint16_t kCellKey = 0x0841;
// Sixteen glyph rows plus a one-pixel border above and below, which gives shadows and outlines
// their room.
constexpr int32_t kCellH = 18;
// 63 trail bytes from 0x40 to 0x7E and 94 from 0xA1 to 0xFE.
constexpr int32_t kGridColumns = 157;

// One drawing of the glyphs at an offset from the text origin, in the text
// colour (Ink) or the effect colour.
struct TPass {
  int8_t Dx, Dy;
  bool Ink;
};

// The longest list is the outline: eight effect passes and one ink pass. Add does not check the
// bound, so an effect with more than ten passes needs a larger array.
struct TPasses {
  std::array<TPass, 10> Items{};
  size_t Count = 0;
  void Add(TPass p) { Items[Count++] = p; }
  const TPass* begin() const { return Items.data(); }
  const TPass* end() const { return Items.data() + Count; }
};

// The glyph passes of an effect. The 24-pixel text draws the ink of plain and
// shadowed text twice, which darkens its anti-aliased edges.
TPasses EffectPasses(uint8_t Effect, bool InkTwice) {
  static constexpr TPass kOutline[8] = {{-1, 0, false}, {-1, -1, false}, {0, -1, false}, {1, -1, false},
                                        {1, 0, false},  {1, 1, false},   {0, 1, false},  {-1, 1, false}};
  TPasses passes;
  // Effects 0, 3, 4 and 5 add no pass here; boxes, underlines and the shift of effect 3 are
  // handled by the callers.
  if (Effect == 1) {
    passes.Add({1, 1, false});
    passes.Add({0, 1, false});
  } else if (Effect == 2) {
    for (const TPass& p : kOutline) passes.Add(p);
  }
  // The ink comes last so that it covers the effect colour where the two overlap.
  passes.Add({0, 0, true});
  if (InkTwice && Effect <= 1) passes.Add({0, 0, true});
  return passes;
}

bool PairAt(const std::string& Text, size_t I) {
  // std::string keeps a zero byte after its last byte, so a lead byte at the
  // end meets that zero, which is no trail byte.
  return base::IsBig5Pair(Text.data() + I);
}

// An empty text counts as blank. The cast keeps lead bytes above 0x7F from comparing as negative
// characters.
bool IsBlank(const std::string& Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return uint8_t(c) <= 0x20; });
}

bool EndsWithBackslash(const std::string& Path) {
  // Walk by characters: a Big5 trail byte may be 0x5C.
  bool last = false;
  for (size_t i = 0; i < Path.size();) {
    const uint8_t b = uint8_t(Path[i]);
    // A path ending in the bytes 0xA5 0x5C ends in one character, not in a separator, so the
    // constructor still appends one. A lead byte with nothing after it counts as a single step.
    const size_t step = (b >= 0x81 && b <= 0xFE && i + 1 < Path.size()) ? 2 : 1;
    last = step == 1 && b == '\\';
    i += step;
  }
  return last;
}

bool SimplifiedLocale() {
  // A Windows language id holds the primary language in its low 10 bits and the sublanguage above
  // them: 0x0804 splits into 4 and 2 and passes, 0x0404 into 4 and 1 and does not.
  const uint16_t id = platform::SystemLanguageId();
  const int primary = id & 0x3FF, sub = id >> 10;
  return primary == 4 && (sub == 2 || sub == 4);
}

// A value that does not fit goes to RaiseOverflow instead of wrapping to a wrong position.
int32_t ToInt32(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) base::RaiseOverflow();
  return int32_t(v);
}

// Sets the cell key for one glyph copy and always puts 0 back.
class TCellKeyScope {
 public:
  // ColorKey is global. The destructor writes 0 rather than the earlier value, so this scope must
  // not be nested inside code that still needs a key of its own.
  TCellKeyScope() { media::ColorKey = kCellKey; }
  ~TCellKeyScope() { media::ColorKey = 0; }
  TCellKeyScope(const TCellKeyScope&) = delete;
  TCellKeyScope& operator=(const TCellKeyScope&) = delete;
};

}  // namespace

uint16_t ColorToRGB565(TColor Color) {
  // Red sits in the low byte of a TColor and blue in the third. Each channel loses its low bits,
  // so 0x0000FF gives r = 31 and the result 0xF800.
  const uint32_t r = (Color >> 3) & 0x1F, g = (Color >> 10) & 0x3F, b = (Color >> 19) & 0x1F;
  return uint16_t(r << 11 | g << 5 | b);
}

// Numbers the pairs row by row, one row per lead byte, and gives -1 for a pair outside the grid.
// Lead 0xA4 with trail 0x40 is 3 * 157 + 0 = 471.
int32_t Big5GridIndex(uint8_t Lead, uint8_t Trail) {
  if (Lead < 0xA1 || Lead > 0xFE) return -1;
  int32_t column;
  if (Trail >= 0x40 && Trail <= 0x7E) {
    column = Trail - 0x40;
  } else if (Trail >= 0xA1 && Trail <= 0xFE) {
    // The second trail range follows the first without a gap, so 0xA1 lands in column 63.
    column = 63 + Trail - 0xA1;
  } else {
    return -1;
  }
  return (Lead - 0xA1) * kGridColumns + column;
}

int32_t GlyphOffset(uint8_t Lead, uint8_t Trail, int32_t Size, bool DoubleByte) {
  const bool fourBit = Size == 24;
  if (DoubleByte) {
    // A full-width record takes 18 bytes at size 12, 32 at size 16 and 288 at size 24, where each
    // pixel has four bits.
    const int32_t bytes = fourBit ? Size * Size / 2 : (Size * Size + 7) / 8;
    const int32_t index = Big5GridIndex(Lead, Trail);
    return index < 0 ? 0 : index * bytes;
  }
  const int32_t width = Size / 2;
  const int32_t bytes = fourBit ? Size * width / 2 : (Size * width + 7) / 8;
  // Bytes outside 0x20 to 0x7F share offset 0 with the space. At size 16 a record is 16 bytes, so
  // 'A' lies at (0x41 - 0x20) * 16 = 528.
  return (Lead >= 0x20 && Lead <= 0x7F) ? (Lead - 0x20) * bytes : 0;
}

void PlotGlyphBits(int32_t W, int32_t H, uint16_t* Dest, std::span<const uint8_t> Bits, int32_t X0, int32_t Y0,
                   uint16_t Color, int32_t GlyphW, int32_t GlyphH) {
  // The call is noted before the checks below, so calls that draw nothing are noted too.
  if (RasterTrace) [[unlikely]]
    RasterTrace->Note({.Op = TRasterOp::PlotGlyphBits,
                       .Key = Color,
                       .Dst = Dest,
                       .Src = Bits.data(),
                       .DstW = W,
                       .DstH = H,
                       .DstPitch = W * 2,
                       .X = X0,
                       .Y = Y0,
                       .SrcRect = {0, 0, GlyphW, GlyphH},
                       .SrcBytes = int32_t(std::min<size_t>(Bits.size(), INT32_MAX))});
  if (Dest == nullptr || GlyphW <= 0 || GlyphH <= 0) return;
  // A record that is too short, including the empty one GlyphRecord returns on failure, draws
  // nothing.
  if (Bits.size() < (size_t(GlyphW) * size_t(GlyphH) + 7) / 8) return;
  for (int32_t r = 0; r < GlyphH; ++r) {
    // The sum is taken in 64 bits so that an origin near the int32 limit cannot overflow. Rows
    // above the target are skipped, and the first row below it ends the glyph.
    const int64_t y = int64_t(Y0) + r;
    if (y >= H) break;
    if (y < 0) continue;
    uint16_t* row = Dest + size_t(y) * size_t(W);
    for (int32_t c = 0; c < GlyphW; ++c) {
      // Rows are packed without padding, highest bit first: in a 12-pixel glyph row 1 starts at
      // bit 12, in the middle of byte 1.
      const size_t bit = size_t(r) * size_t(GlyphW) + size_t(c);
      if ((Bits[bit / 8] & (0x80 >> (bit % 8))) == 0) continue;
      const int64_t x = int64_t(X0) + c;
      if (x >= 0 && x < W) row[x] = Color;
    }
  }
}

void BlendGlyphNibbles(uint16_t* Target, int32_t TargetW, int32_t TargetH, int32_t Pitch,
                       std::span<const uint8_t> Record, int32_t X0, int32_t Y0, TColor Color, int32_t GlyphW,
                       int32_t GlyphH) {
  if (RasterTrace) [[unlikely]]
    RasterTrace->Note({.Op = TRasterOp::BlendGlyphNibbles,
                       .Color = Color,
                       .Dst = Target,
                       .Src = Record.data(),
                       .DstW = TargetW,
                       .DstH = TargetH,
                       .DstPitch = Pitch,
                       .X = X0,
                       .Y = Y0,
                       .SrcRect = {0, 0, GlyphW, GlyphH},
                       .SrcBytes = int32_t(std::min<size_t>(Record.size(), INT32_MAX))});
  // The loop below takes two bytes, or four pixels, at a time, so a width that is no multiple of
  // four would read past its row.
  if (Target == nullptr || GlyphW <= 0 || GlyphW % 4 != 0 || GlyphH <= 0) return;
  const size_t rowBytes = size_t(GlyphW) / 2;
  if (Record.size() < rowBytes * size_t(GlyphH)) return;
  const int32_t cr = (Color >> 3) & 0x1F, cg = (Color >> 10) & 0x3F, cb = (Color >> 19) & 0x1F;
  // Moves the background d toward the colour c by a sixteenths: d = 31, c = 0 and a = 8 give 15.
  // Coverage 15 still leaves a trace of the background. The result stays between c and d, so the
  // channels can be packed without clamping.
  auto mix = [](int32_t d, int32_t c, int32_t a) { return c + (((d - c) * (16 - a)) >> 4); };
  for (int32_t r = 0; r < GlyphH; ++r) {
    const int64_t y = int64_t(Y0) + r;
    if (y < 0 || y >= TargetH) continue;
    // Pitch is in bytes, hence the step through a byte pointer.
    auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Target) + y * Pitch);
    const uint8_t* src = Record.data() + size_t(r) * rowBytes;
    for (size_t g = 0; g < rowBytes; g += 2) {
      if (src[g] == 0 && src[g + 1] == 0) continue;  // four pixels without ink
      const int32_t cover[4] = {src[g] >> 4, src[g] & 15, src[g + 1] >> 4, src[g + 1] & 15};
      for (int k = 0; k < 4; ++k) {
        const int64_t x = int64_t(X0) + int64_t(g) * 2 + k;
        if (cover[k] == 0 || x < 0 || x >= TargetW) continue;
        // The pixel is read back from the target, so a second ink pass blends onto the first and
        // deepens the edges.
        const uint16_t d = row[x];
        const int32_t nr = mix(d >> 11, cr, cover[k]);
        const int32_t ng = mix((d >> 5) & 0x3F, cg, cover[k]);
        const int32_t nb = mix(d & 0x1F, cb, cover[k]);
        row[x] = uint16_t(nr << 11 | ng << 5 | nb);
      }
    }
  }
}

// Repeats a noted call on other memory. The glyph size comes from the right and bottom of SrcRect;
// the bit plotter's colour is in Key as RGB565, the blender's in Color. A null record becomes an
// empty span and draws nothing.
void ReissueGlyphCall(const TRasterCall& Call, uint16_t* Dst, const uint8_t* Record) {
  const std::span<const uint8_t> record(Record, Record ? size_t(std::max(Call.SrcBytes, 0)) : 0);
  const int32_t w = Call.SrcRect.Right, h = Call.SrcRect.Bottom;
  if (Call.Op == TRasterOp::PlotGlyphBits)
    PlotGlyphBits(Call.DstW, Call.DstH, Dst, record, Call.X, Call.Y, Call.Key, w, h);
  else if (Call.Op == TRasterOp::BlendGlyphNibbles)
    BlendGlyphNibbles(Dst, Call.DstW, Call.DstH, Call.DstPitch, record, Call.X, Call.Y, Call.Color, w, h);
}

// ---- glyph-cell caches ----

size_t TGlyphCellCache::KeyHash::operator()(const TGlyphCellKey& k) const {
  uint64_t h = uint32_t(k.GlyphOffset);
  h = h * 0x9E3779B97F4A7C15ull ^ k.TextColor;
  h = h * 0x9E3779B97F4A7C15ull ^ k.EffectColor;
  h = h * 0x9E3779B97F4A7C15ull ^ k.Effect;
  // The shift folds high bits into the low ones. Equal hashes of different keys cost only extra
  // probes, since FindSlot compares the full key.
  return size_t(h ^ (h >> 29));
}

TGlyphCellCache::TGlyphCellCache(int32_t Count) : entries_(size_t(Count)) {
  // The slot count must be a power of two because probing wraps with a mask. 400 entries give 802,
  // rounded up to 1024 slots.
  Regrow(std::bit_ceil(2 * entries_.size() + 2));
}

void TGlyphCellCache::Regrow(size_t Slots) {
  std::vector<TSlot> old = std::exchange(slots_, std::vector<TSlot>(Slots));
  for (const TSlot& s : old) {
    if (s.Index < 0) continue;
    // A key's home depends on the number of slots, so each used slot is placed anew; the entries
    // and their bitmaps do not move.
    size_t at = Home(s.Key);
    while (slots_[at].Index >= 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = s;
  }
}

// Probes slot by slot from the key's home and takes the first free slot as proof that the key is
// absent. This ends only because Store keeps at least half of the slots free.
TGlyphCellCache::TSlot* TGlyphCellCache::FindSlot(const TGlyphCellKey& Key) {
  const size_t mask = slots_.size() - 1;
  for (size_t at = Home(Key);; at = (at + 1) & mask) {
    TSlot& s = slots_[at];
    if (s.Index < 0) return nullptr;
    if (s.Key == Key) return &s;
  }
}

// Later keys of the run that may stand in the hole move back into it, so a
// probe never stops early at a freed slot.
void TGlyphCellCache::EraseSlot(TSlot& Slot) {
  const size_t mask = slots_.size() - 1;
  size_t hole = size_t(&Slot - slots_.data());
  for (size_t next = (hole + 1) & mask; slots_[next].Index >= 0; next = (next + 1) & mask) {
    const size_t home = Home(slots_[next].Key);
    // A key may move back only if the hole is not before its home. With the hole at 5 and a key at
    // 6, home 4 gives 2 >= 1 and it moves; home 6 gives 0 >= 1 and it stays. The mask keeps this
    // right across the table's end.
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole].Index = -1;
  --keys_;
}

void TGlyphCellCache::Store(int32_t Index, const TGlyphCellKey& Key) {
  // Takes the entry's former key out of the index first; otherwise that key would go on finding an
  // entry that now holds another glyph.
  MarkEmpty(Index);
  TGlyphCell& cell = Entry(Index);
  cell.GlyphOffset = Key.GlyphOffset;
  cell.TextColor = Key.TextColor;
  cell.EffectColor = Key.EffectColor;
  cell.Effect = Key.Effect;
  // Filled entries never share a key (an entry is filled only after a miss);
  // should one ever be stored twice, the earlier entry stays the hit.
  if (TSlot* s = FindSlot(Key)) {
    if (Index < s->Index) s->Index = Index;
    return;
  }
  // Keeps the table at most half full: 1024 slots double before the 513th key goes in.
  if (2 * (keys_ + 1) > slots_.size()) Regrow(2 * slots_.size());
  size_t at = Home(Key);
  while (slots_[at].Index >= 0) at = (at + 1) & (slots_.size() - 1);
  slots_[at] = {Key, Index};
  ++keys_;
}

void TGlyphCellCache::MarkEmpty(int32_t Index) {
  TGlyphCell& cell = Entry(Index);
  // A negative offset marks an entry as empty, with no key in the index.
  if (cell.GlyphOffset < 0) return;
  TSlot* s = FindSlot(cell.Key());
  // The slot is freed only when it points at this entry, since another entry may hold the same
  // key. The key comes from the cell, so this precedes the clearing of its offset.
  if (s && s->Index == Index) EraseSlot(*s);
  cell.GlyphOffset = -1;
}

void TGlyphCellCache::Reset() {
  for (TGlyphCell& cell : entries_) cell = TGlyphCell{};
  for (TSlot& s : slots_) s.Index = -1;
  keys_ = 0;
  counter_ = 0;
}

TGlyphCellCache::TLookup LookupGlyphCell(TGlyphCellCache& Cache, const TGlyphCellKey& Key) {
  if (Key.GlyphOffset >= 0) {
    if (const TGlyphCellCache::TSlot* s = Cache.FindSlot(Key)) return {s->Index, true};
  }
  // Entries are reused in turn, however recently they were hit. The counter moves before it is
  // used, so the first miss after a reset takes entry 1. On a miss the entry comes back empty and
  // the caller has to store the key.
  Cache.counter_ = (Cache.counter_ + 1) % Cache.Count();
  Cache.MarkEmpty(Cache.counter_);
  return {Cache.counter_, false};
}

// One cache serves all renderers, and its keys hold only offset, colours and effect, so a cell
// rendered by one renderer is a hit for another.
TGlyphCellCache& FullWidthGlyphCells() {
  static TGlyphCellCache cache(400);
  return cache;
}

TGlyphCellCache& HalfWidthGlyphCells() {
  static TGlyphCellCache cache(100);
  return cache;
}

void ResetGlyphCellCaches() {
  FullWidthGlyphCells().Reset();
  HalfWidthGlyphCells().Reset();
}

// ---- the renderer ----

TDrawFont::TDrawFont(const platform::FileSystem& Files, std::string FontDir) : files_(Files) {
  static std::atomic<uint64_t> renderers{0};
  // Each renderer gets its own number, starting at 1; the atomic counter keeps the numbers
  // distinct across threads.
  serial_ = ++renderers;
  if (!EndsWithBackslash(FontDir)) FontDir += '\\';
  NameFonts(FontDir);
}

TDrawFont::~TDrawFont() { FreeFonts(); }

std::string TDrawFont::FontFileName(int32_t Size, bool FullWidth) {
  const int32_t width = FullWidth ? Size : Size / 2;
  char name[32];
  // Width and height have two digits each: size 16 gives "CM1616.fnt" for full width and
  // "EM0816.fnt" for half width, and size 24 full width gives "CQ2424.fnt".
  std::snprintf(name, sizeof name, "%c%c%.2d%.2d.fnt", FullWidth ? 'C' : 'E', Size == 24 ? 'Q' : 'M', int(width),
                int(Size));
  return name;
}

void TDrawFont::NameFonts(const std::string& Dir) {
  const bool simplified = SimplifiedLocale();
  for (int slot = 0; slot < kFontSlots; ++slot) {
    // Slots come in pairs, half width before full width. The extra 4 from kHalf24 on turns 20 into
    // 24, as there is no 20-pixel font.
    const int32_t size = 12 + 4 * (slot / 2) + (slot >= kHalf24 ? 4 : 0);
    const bool fullWidth = slot % 2 == 1;
    const std::string prefix = fullWidth && simplified ? "S" : "";
    fontPaths_[size_t(slot)] = Dir + prefix + FontFileName(size, fullWidth);
  }
}

// A font is opened when its first glyph is drawn: the 24-pixel files are
// large and the first screens never use them.
TDrawFont::TFontFile& TDrawFont::Font(FontSlot Slot) {
  TFontFile& font = fonts_[size_t(Slot)];
  if (font.Opened) return font;
  // Set before the attempt, so a missing file is looked for once and not again for each glyph,
  // until FreeFonts clears the flag.
  font.Opened = true;
  if (const std::optional<std::filesystem::path> path = files_.Resolve(fontPaths_[size_t(Slot)]))
    font.File = platform::ReadOnlyFile::Unmapped(*path);
  return font;
}

// Drops the files together with the record blocks, so spans from GlyphRecord must not be used
// afterwards. A later draw opens its font again.
void TDrawFont::FreeFonts() {
  for (TFontFile& font : fonts_) font = {};
}

// An unusable target is stored as null with zero size, so the drawing code has one state to test.
// The pixels are not owned, and rows must follow one another without padding.
void TDrawFont::SetTarget(int32_t Width, int32_t Height, uint16_t* Pixels) {
  const bool usable = Pixels != nullptr && Width > 0 && Height > 0;
  targetW_ = usable ? Width : 0;
  targetH_ = usable ? Height : 0;
  target_ = usable ? Pixels : nullptr;
}

std::span<const uint8_t> TDrawFont::GlyphRecord(FontSlot Slot, int64_t Offset, int32_t Bytes) {
  // Records are a few dozen bytes; they are kept in blocks of this size.
  constexpr size_t kRecordBlock = 16384;
  constexpr int32_t kMostRecordBytes = 1024;
  TFontFile& font = Font(Slot);
  if (!font.File.IsOpen() || Offset < 0 || Bytes <= 0 || Bytes >= kMostRecordBytes ||
      uint64_t(Offset) + uint64_t(Bytes) > font.File.Size())
    return {};
  // Bytes is below 1024, so offset and length share one number without clashing: offset 288 with
  // 288 bytes gives 295200.
  const uint64_t key = uint64_t(Offset) * kMostRecordBytes + uint64_t(Bytes);
  if (const auto kept = font.Records.find(key); kept != font.Records.end()) return kept->second;
  // A full block is left in place and a new one added, so spans handed out earlier keep pointing
  // at valid bytes.
  if (font.Blocks.empty() || font.BlockUsed + size_t(Bytes) > kRecordBlock) {
    font.Blocks.push_back(std::make_unique<uint8_t[]>(kRecordBlock));
    font.BlockUsed = 0;
  }
  const std::span<uint8_t> record(font.Blocks.back().get() + font.BlockUsed, size_t(Bytes));
  // BlockUsed grows only after a good read, so a failed one leaves its room to the next record and
  // is not remembered.
  if (!font.File.ReadAt(uint64_t(Offset), record)) return {};
  font.BlockUsed += size_t(Bytes);
  return font.Records.emplace(key, record).first->second;
}

void TDrawFont::FillSpan(int64_t Left, int64_t Right, int64_t Top, int64_t Bottom, uint16_t Value) {
  // Right and Bottom are exclusive. Clipping happens in 64 bits, after which the values fit the
  // int32 casts below.
  Left = std::max<int64_t>(Left, 0);
  Top = std::max<int64_t>(Top, 0);
  Right = std::min<int64_t>(Right, targetW_);
  Bottom = std::min<int64_t>(Bottom, targetH_);
  if (Left >= Right || Top >= Bottom) return;
  media::FillRectRaw16(targetW_, targetH_, target_, targetW_ * 2, Value, int32_t(Left), int32_t(Top),
                       TRect{0, 0, int32_t(Right - Left), int32_t(Bottom - Top)});
}

// ---- 12-pixel text ----

// Each pass checks its own pen: a pass that starts off the target is left out
// whole, so text on the left or top edge loses that side of its outline.
void TDrawFont::DrawLine12(int64_t X, int64_t Y, const std::string& Text, uint16_t Color) {
  if (X < 0 || Y < 0 || X > targetW_ - 1 || Y > targetH_ - 1) return;
  for (size_t i = 0; i < Text.size() && Text[i] != 0;) {
    // The byte index gives the pen directly, as a pair takes two bytes and 12 pixels and a single
    // byte 6.
    const int64_t x = X + 6 * int64_t(i);
    if (x >= targetW_) break;  // every later glyph lies further right
    const bool full = PairAt(Text, i);
    const uint8_t lead = uint8_t(Text[i]);
    const FontSlot slot = full ? kFull12 : kHalf12;
    const int32_t width = full ? 12 : 6;
    const int32_t offset = full ? GlyphOffset(lead, uint8_t(Text[i + 1]), 12, true) : GlyphOffset(lead, 0, 12, false);
    if (x + width > 0) {
      PlotGlyphBits(targetW_, targetH_, target_, GlyphRecord(slot, offset, (width * 12 + 7) / 8), int32_t(x),
                    int32_t(Y), Color, width, 12);
    }
    i += full ? 2 : 1;
  }
}

void TDrawFont::DrawText12(int32_t X, int32_t Y, const std::string& Text, TColor TextColor, TColor EffectColor,
                           uint8_t Effect) {
  if (Effect > 5 || target_ == nullptr) return;
  const uint16_t ink = ColorToRGB565(TextColor), effect = ColorToRGB565(EffectColor);
  const int64_t right = int64_t(X) + 6 * int64_t(Text.size());
  // The box goes down before the glyphs so that they stand on it; the underline of effect 4 comes
  // after them and covers row 11.
  if (Effect == 5) FillSpan(X, right, Y, int64_t(Y) + 12, effect);
  for (const TPass& p : EffectPasses(Effect, false)) {
    DrawLine12(int64_t(X) + p.Dx, int64_t(Y) + p.Dy, Text, p.Ink ? ink : effect);
  }
  if (Effect == 4) FillSpan(X, right, int64_t(Y) + 11, int64_t(Y) + 12, effect);
}

// ---- 24-pixel text ----

void TDrawFont::DrawLine24(int64_t X, int64_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                           TColor Color) {
  if (X < 0 || Y < 0 || Y + 24 > targetH_) return;  // this pass only, as for 12-pixel text
  auto blend = [&](FontSlot slot, int64_t offset, int32_t width, int64_t x, int64_t y) {
    if (x >= targetW_ || x + width <= 0 || y >= targetH_ || y + 24 <= 0) return;
    BlendGlyphNibbles(target_, targetW_, targetH_, targetW_ * 2, GlyphRecord(slot, offset, width * 12), int32_t(x),
                      int32_t(y), Color, width, 24);
  };
  int64_t x = X, y = Y, w = 0;
  for (size_t i = 0; i < Text.size() && Text[i] != 0;) {
    const uint8_t b = uint8_t(Text[i]);
    if (b >= 0x80) {
      // Reaching the right edge ends the whole text, not just this line, even if a wrap would have
      // followed.
      if (x + 24 > targetW_) return;
      if (i + 1 >= Text.size() || Text[i + 1] == 0) return;  // a lone lead byte ends the text
      const int32_t index = Big5GridIndex(b, uint8_t(Text[i + 1]));
      // A pair outside the grid draws nothing but still takes its 24 pixels. GlyphOffset would
      // have given the first record instead.
      if (index >= 0) blend(kFull24, int64_t(index) * 288, 24, x, y);
      i += 2;
      x += 24;
      w += 24;
    } else {
      if (x + 12 > targetW_) return;
      // Control bytes move the pen by 12 without drawing.
      if (b >= 0x20) blend(kHalf24, int64_t(b - 0x20) * 144, 12, x, y);
      i += 1;
      x += 12;
      w += 12;
    }
    // The character that crossed the wrap width stays on its line.
    if (w > WrapWidth) {
      // With a wrap width of 48, three full-width characters share a line, since 24 and 48 do not
      // pass it and 72 does.
      x = X;
      w = 0;
      y += LineHeight;
      if (y + 24 > targetH_) return;
    }
  }
}

void TDrawFont::DrawText24(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                           TColor TextColor, TColor EffectColor, uint8_t Effect) {
  if (Effect > 5 || target_ == nullptr) return;
  const uint16_t effect = ColorToRGB565(EffectColor);
  const int64_t right = int64_t(X) + 12 * int64_t(Text.size());
  // The box starts its width at the target's edge, the underline at the pen.
  if (Effect == 5) FillSpan(X, std::max<int64_t>(X, 0) + 12 * int64_t(Text.size()), Y, int64_t(Y) + 24, effect);
  for (const TPass& p : EffectPasses(Effect, true)) {
    DrawLine24(int64_t(X) + p.Dx, int64_t(Y) + p.Dy, Text, WrapWidth, LineHeight, p.Ink ? TextColor : EffectColor);
  }
  // Like the box, the underline covers the first line only, whatever the wrapping did.
  if (Effect == 4) FillSpan(X, right, int64_t(Y) + 23, int64_t(Y) + 24, effect);
}

// ---- 16-pixel text: the cell engine ----

void TDrawFont::DrawText16(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                           TColor TextColor, TColor EffectColor, uint8_t Effect) {
  if (Effect > 5) return;
  DrawCellText(X, Y, Text, WrapWidth, LineHeight, TextColor, EffectColor, Effect);
}

void TDrawFont::DrawCellText(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                             TColor TextColor, TColor EffectColor, uint8_t Effect) {
  // A text of spaces draws nothing at all, not even the box or underline of effects 4 and 5.
  if (IsBlank(Text)) return;
  const uint32_t ink = ColorToRGB565(TextColor), effect = ColorToRGB565(EffectColor);
  int64_t j = 0, k = 0;  // pen offset right of X, line top below Y
  // A zero byte does not end the text here, unlike in the 12- and 24-pixel loops; it is drawn with
  // the record at offset 0.
  for (size_t i = 0; i < Text.size();) {
    const bool full = PairAt(Text, i);
    const int32_t advance = full ? 16 : 8;
    // Wrapping happens before the character that would pass the width.
    if (j + advance > WrapWidth) {
      // With a wrap width of 40 the third full-width character would reach 48, so it starts the
      // next line. A width below 16 moves even a first pair down.
      k += LineHeight;
      j = 0;
    }
    const uint8_t lead = uint8_t(Text[i]);
    const int32_t offset = full ? GlyphOffset(lead, uint8_t(Text[i + 1]), 16, true) : GlyphOffset(lead, 0, 16, false);
    // The glyph sits at (1, 1) of its cell, so the cell goes one pixel up and left of the pen.
    // Neighbouring cells overlap by two pixels, and the colour key lets the earlier one show
    // through.
    if (!DrawCell(full, {offset, ink, effect, Effect}, int64_t(X) + j - 1, int64_t(Y) + k - 1)) {
      return;
    }
    i += full ? 2 : 1;
    j += advance;
  }
}

namespace {

// The width of a text's cells laid out on one line (16 a pair, 8 a byte).
int64_t KeptLineAdvance(const std::string& Text) {
  // This must count as DrawCellText advances, since the picture's width is taken from it.
  int64_t width = 0;
  for (size_t i = 0; i < Text.size();) {
    const bool full = PairAt(Text, i);
    width += full ? 16 : 8;
    i += full ? 2 : 1;
  }
  return width;
}

// Draws into a kept picture: no call is noted, since the picture's one copy
// to the target is.
class TKeptLineUntraced {
 public:
  TKeptLineUntraced() : saved_(RasterTrace) { RasterTrace = nullptr; }
  ~TKeptLineUntraced() { RasterTrace = saved_; }
  TKeptLineUntraced(const TKeptLineUntraced&) = delete;
  TKeptLineUntraced& operator=(const TKeptLineUntraced&) = delete;

 private:
  TRasterTrace* saved_;
};

void AppendKeptLineWord(std::string& key, uint32_t v) {
  // A fixed four bytes per value, lowest first, so that neighbouring fields of the key cannot run
  // together.
  for (int i = 0; i < 4; ++i) key.push_back(char(v >> (8 * i)));
}

}  // namespace

void TDrawFont::DrawKeptLine16(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                               TColor TextColor, TColor EffectColor, uint8_t Effect) {
  if (Effect > 5 || IsBlank(Text)) return;
  const int64_t advance = KeptLineAdvance(Text);
  // A text that would wrap is drawn cell by cell. The second limit bounds a picture to 4098 by 18
  // pixels.
  if (advance > WrapWidth || advance > 4096) {
    DrawCellText(X, Y, Text, WrapWidth, LineHeight, TextColor, EffectColor, Effect);
    return;
  }
  // The cells start one pixel up and left of the pen and reach 2 past the last advance.
  const int32_t width = int32_t(advance) + 2;
  const int64_t left = int64_t(X) - 1, top = int64_t(Y) - 1;
  // Tested before the picture is looked up, so text off the target neither renders a line nor
  // pushes a kept one out.
  if (target_ == nullptr || left >= targetW_ || top >= targetH_ || left + width <= 0 || top + kCellH <= 0) return;
  const TKeptLine& line = KeptLine(Text, width, TextColor, EffectColor, Effect);
  // Made after KeptLine, because each cell copied while a picture is rendered sets the global key
  // back to 0.
  const TCellKeyScope key;
  media::BlitKeyed16(targetW_, targetH_, target_, line.Pixels.data(), targetW_ * 2, width * 2, int32_t(left),
                     int32_t(top), TRect{0, 0, width, kCellH});
}

std::optional<TRect> TDrawFont::KeptLine16Box(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth,
                                              uint8_t Effect) {
  // An empty rectangle means that nothing is drawn, while no value means that the text does not go
  // out as one kept picture. "AB" at (10, 20) gives left 9, top 19, right 27 and bottom 37.
  if (Effect > 5 || IsBlank(Text)) return TRect{};
  const int64_t advance = KeptLineAdvance(Text);
  const int64_t left = int64_t(X) - 1, top = int64_t(Y) - 1, right = left + advance + 2, bottom = top + kCellH;
  if (advance > WrapWidth || advance > 4096 || left < INT32_MIN || right > INT32_MAX || top < INT32_MIN ||
      bottom > INT32_MAX) {
    return std::nullopt;
  }
  return TRect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
}

uint16_t TDrawFont::KeptLineKey() { return kCellKey; }

TDrawFont::TKeptLine& TDrawFont::FindKeptLine(int32_t Size, const std::string& Text, TColor TextColor,
                                              TColor EffectColor, uint8_t Effect, bool& fresh) {
  keptKey_.clear();
  keptKey_.push_back(char(Size));
  // Colours enter the key as RGB565, so two that differ only in dropped bits share a picture.
  AppendKeptLineWord(keptKey_, ColorToRGB565(TextColor));
  AppendKeptLineWord(keptKey_, ColorToRGB565(EffectColor));
  keptKey_.push_back(char(Effect));
  keptKey_ += Text;
  fresh = false;
  if (auto found = keptLines_.find(keptKey_); found != keptLines_.end()) {
    // The running count serves as a clock, with the lowest value marking the line to forget first.
    found->second.LastDrawn = ++keptDraws_;
    return found->second;
  }
  // Making room before the insertion keeps the new line, which has no draw count yet, from being
  // the one chosen.
  if (keptLines_.size() >= kKeptLineBound) ForgetOldestKeptLine();
  fresh = true;
  TKeptLine& line = keptLines_[keptKey_];
  line.LastDrawn = ++keptDraws_;
  return line;
}

void TDrawFont::DrawKeptLine12(int32_t X, int32_t Y, const std::string& Text, TColor TextColor, TColor EffectColor,
                               uint8_t Effect) {
  if (Effect > 5 || target_ == nullptr) return;
  // The picture holds every pass: a pen where one of them would be left out
  // is drawn directly.
  if (X < 1 || Y < 1 || X > targetW_ - 2 || Y > targetH_ - 2 || Text.size() > 600) {
    // DrawLine12 drops a pass whose own pen is off the target: at X = 0 an outline loses its
    // passes at -1, which a finished picture could not reproduce.
    return DrawText12(X, Y, Text, TextColor, EffectColor, Effect);
  }
  // The passes reach one pixel round the pen's cells; the fills span six pixels a byte.
  const int32_t width = 6 * int32_t(Text.size()) + 2, height = 14;
  bool fresh = false;
  TKeptLine& line = FindKeptLine(12, Text, TextColor, EffectColor, Effect, fresh);
  if (fresh) {
    const uint16_t ink = ColorToRGB565(TextColor), effect = ColorToRGB565(EffectColor);
    // The key must differ from both colours, or glyph pixels would turn transparent. Ink 0x0841
    // with effect 0x0842 gives 0x0843.
    uint16_t key = kCellKey;
    while (key == ink || key == effect) ++key;
    line.Width = width, line.Height = height, line.Key = key;
    line.Pixels.assign(size_t(width) * size_t(height), key);
    // The same passes as on the target, with the pen at (1, 1) of the picture.
    const TKeptLineUntraced untraced;
    uint16_t* const savedTarget = target_;
    const int32_t savedW = targetW_, savedH = targetH_;
    // DrawText12 draws on whatever the target fields name, so they point at the picture for this
    // call and must be back before the copy below.
    target_ = line.Pixels.data(), targetW_ = width, targetH_ = height;
    DrawText12(1, 1, Text, TextColor, EffectColor, Effect);
    target_ = savedTarget, targetW_ = savedW, targetH_ = savedH;
  }
  // The earlier key is put back as it was, unlike in TCellKeyScope, which leaves 0.
  const uint16_t savedKey = media::ColorKey;
  media::ColorKey = line.Key;
  media::BlitKeyed16(targetW_, targetH_, target_, line.Pixels.data(), targetW_ * 2, line.Width * 2, X - 1, Y - 1,
                     TRect{0, 0, line.Width, line.Height});
  media::ColorKey = savedKey;
}

TDrawFont::TKeptLine& TDrawFont::KeptLine(const std::string& Text, int32_t Width, TColor TextColor, TColor EffectColor,
                                          uint8_t Effect) {
  bool fresh = false;
  TKeptLine& line = FindKeptLine(16, Text, TextColor, EffectColor, Effect, fresh);
  if (!fresh) return line;
  line.Width = Width;
  line.Height = kCellH;
  line.Key = kCellKey;
  // Filled with the key first, so pixels that no cell covers stay transparent in the copy.
  line.Pixels.assign(size_t(Width) * kCellH, kCellKey);
  // The same cells as on the target, with the pen at (1, 1) of the picture.
  const TKeptLineUntraced untraced;
  uint16_t* const savedTarget = target_;
  const int32_t savedW = targetW_, savedH = targetH_;
  target_ = line.Pixels.data(), targetW_ = Width, targetH_ = kCellH;
  // The wrap width is the picture's width, two more than the text's advance, so the line cannot
  // wrap.
  DrawCellText(1, 1, Text, Width, kCellH, TextColor, EffectColor, Effect);
  target_ = savedTarget, targetW_ = savedW, targetH_ = savedH;
  return line;
}

void TDrawFont::ForgetOldestKeptLine() {
  // A plain scan over the kept lines, run only when a new line finds the store full.
  auto oldest = keptLines_.begin();
  for (auto it = keptLines_.begin(); it != keptLines_.end(); ++it) {
    if (it->second.LastDrawn < oldest->second.LastDrawn) oldest = it;
  }
  if (oldest != keptLines_.end()) keptLines_.erase(oldest);
}

bool TDrawFont::DrawCell(bool FullWidth, const TGlyphCellKey& Key, int64_t X, int64_t Y) {
  TGlyphCellCache& cache = FullWidth ? FullWidthGlyphCells() : HalfWidthGlyphCells();
  const auto [index, hit] = LookupGlyphCell(cache, Key);
  // On an exception the entry is emptied even after a hit, so a cell in doubt is rendered anew
  // next time.
  try {
    if (!hit) {
      // Stored before rendering because RenderCell reads offset, colours and effect from the
      // entry. If rendering fails, the entry is emptied again, so an unfinished bitmap cannot
      // become a hit.
      cache.Store(index, Key);
      if (!RenderCell(cache.Entry(index), FullWidth)) {
        cache.MarkEmpty(index);
        return false;
      }
    }
    CopyCell(cache.Entry(index), FullWidth ? 18 : 10, X, Y);
    return true;
  } catch (const std::exception&) {
    // A cell that cannot be prepared or copied ends the text; nothing is reported.
    cache.MarkEmpty(index);
    return false;
  }
}

bool TDrawFont::RenderCell(TGlyphCell& Cell, bool FullWidth) {
  const int32_t w = FullWidth ? 18 : 10, glyphW = FullWidth ? 16 : 8;
  // Each cache holds cells of one width, so the size is set on first use and reused bitmaps keep
  // theirs.
  Cell.Bitmap.resize(size_t(w) * kCellH);
  uint16_t* bitmap = Cell.Bitmap.data();
  media::FillRectRaw16(w, kCellH, bitmap, w * 2, kCellKey, 0, 0, TRect{0, 0, w, kCellH});
  // The full-width space (and any pair without a grid column) stays an empty
  // cell, without its effect.
  if (FullWidth && Cell.GlyphOffset == 0) return true;
  const auto record = GlyphRecord(FullWidth ? kFull16 : kHalf16, Cell.GlyphOffset, glyphW * 2);
  if (record.empty()) return false;
  const uint16_t ink = uint16_t(Cell.TextColor), effect = uint16_t(Cell.EffectColor);
  // The underline takes row 17, below the glyph's rows 1 to 16, and runs the full cell width, so
  // that neighbouring cells join into one line.
  if (Cell.Effect == 4) {
    media::FillRectRaw16(w, kCellH, bitmap, w * 2, effect, 0, kCellH - 1, TRect{0, 0, w, 1});
  } else if (Cell.Effect == 5) {
    media::FillRectRaw16(w, kCellH, bitmap, w * 2, effect, 0, 0, TRect{0, 0, w, kCellH});
  }
  // The glyph sits at (1, 1); effect 3 moves half-width glyphs one pixel further.
  const int32_t origin = (Cell.Effect == 3 && !FullWidth) ? 2 : 1;
  // With the origin at 1, outline offsets from -1 to 1 spread a full-width glyph over columns 0 to
  // 17, which just fills the cell.
  for (const TPass& p : EffectPasses(Cell.Effect, false)) {
    PlotGlyphBits(w, kCellH, bitmap, record, origin + p.Dx, origin + p.Dy, p.Ink ? ink : effect, glyphW, 16);
  }
  return true;
}

void TDrawFont::CopyCell(const TGlyphCell& Cell, int32_t CellW, int64_t X, int64_t Y) {
  const TCellKeyScope key;
  // Pen positions add up in 64 bits, and one beyond int32 is caught here before it can wrap back
  // onto the target.
  const int32_t x = ToInt32(X), y = ToInt32(Y);
  // A cell off the target is no failure: DrawCell still reports success and the text goes on,
  // since later cells may be visible.
  if (target_ == nullptr || x >= targetW_ || y >= targetH_ || int64_t(x) + CellW <= 0 || int64_t(y) + kCellH <= 0) {
    return;
  }
  media::BlitKeyed16(targetW_, targetH_, target_, Cell.Bitmap.data(), targetW_ * 2, CellW * 2, x, y,
                     TRect{0, 0, CellW, kCellH});
}

}  // namespace media
