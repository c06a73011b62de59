#pragma once
// The glyph renderer: draws Big5 text from six bitmap font files into a 16-bit
// RGB565 target, as 12-pixel (1-bit, one line), 16-pixel (1-bit glyphs
// pre-rendered with their effect into cached cells) or 24-pixel (4-bit
// anti-aliased, wrapped) text. Effects: 0 plain, 1 shadow, 2 outline,
// 3 plain in one pass, 4 underline, 5 box.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/types.h"
#include "platform/files/files.h"
#include "platform/files/read_only_file.h"

namespace media {

// 0x00BBGGRR colour to an RGB565 pixel.
uint16_t ColorToRGB565(TColor Color);

// Index of a Big5 code in the full-width grid (157 columns per lead byte from
// 0xA1); -1 for a lead outside 0xA1..0xFE or a trail outside both trail ranges.
int32_t Big5GridIndex(uint8_t Lead, uint8_t Trail);

// Byte offset of a glyph record in the font of the given size (12, 16 or 24).
// Half-width (DoubleByte false): Lead is the code; 0x20..0x7F address their
// glyph, every other code the space (offset 0). Full-width: the grid index of
// Lead/Trail, or 0 when the pair is outside the grid.
int32_t GlyphOffset(uint8_t Lead, uint8_t Trail, int32_t Size, bool DoubleByte);

// Plots a 1-bit glyph (GlyphW x GlyphH bits as one stream, high bit first) with
// its top-left at (X0, Y0) of a packed W x H destination. Set bits write Color;
// pixels outside the destination are skipped. Draws nothing when Bits is
// shorter than the glyph.
void PlotGlyphBits(int32_t W, int32_t H, uint16_t* Dest, std::span<const uint8_t> Bits, int32_t X0, int32_t Y0,
                   uint16_t Color, int32_t GlyphW, int32_t GlyphH);

// Blends a 4-bit coverage glyph (GlyphH rows of GlyphW / 2 bytes, left pixel in
// the high nibble) in Color over the target at (X0, Y0). Pixels outside the
// TargetW x TargetH target are skipped. Draws nothing when Record is shorter
// than the glyph.
void BlendGlyphNibbles(uint16_t* Target, int32_t TargetW, int32_t TargetH, int32_t Pitch,
                       std::span<const uint8_t> Record, int32_t X0, int32_t Y0, TColor Color, int32_t GlyphW,
                       int32_t GlyphH);

struct TRasterCall;
// A noted glyph call (PlotGlyphBits or BlendGlyphNibbles) made again onto
// `dst` from `record`, which holds its SrcBytes; other calls draw nothing.
void ReissueGlyphCall(const TRasterCall& Call, uint16_t* Dst, const uint8_t* Record);

// The key of a pre-rendered 16-pixel cell: glyph, RGB565 colours and effect.
struct TGlyphCellKey {
  int32_t GlyphOffset = -1;
  uint32_t TextColor = 0;
  uint32_t EffectColor = 0;
  uint8_t Effect = 0;
  friend bool operator==(const TGlyphCellKey&, const TGlyphCellKey&) = default;
};

// One pre-rendered 16-pixel glyph with its effect. GlyphOffset -1 marks an
// empty entry; the bitmap (W x 18 pixels) is allocated on first use and kept.
struct TGlyphCell {
  int32_t GlyphOffset = -1;
  uint32_t TextColor = 0;
  uint32_t EffectColor = 0;
  uint8_t Effect = 0;
  std::vector<uint16_t> Bitmap;

  TGlyphCellKey Key() const { return {GlyphOffset, TextColor, EffectColor, Effect}; }
};

// A fixed array of cells replaced in cyclic order. The index maps the key of
// every filled entry to its position so that a look-up is not a scan; filled
// entries never share a key, so the indexed hit is the first match in order.
class TGlyphCellCache {
 public:
  explicit TGlyphCellCache(int32_t Count);

  int32_t Count() const { return int32_t(entries_.size()); }
  int32_t Counter() const { return counter_; }
  const TGlyphCell& Entry(int32_t Index) const { return entries_.at(size_t(Index)); }
  TGlyphCell& Entry(int32_t Index) { return entries_.at(size_t(Index)); }

  // Sets an entry's key (the caller renders into it afterwards).
  void Store(int32_t Index, const TGlyphCellKey& Key);
  // Marks an entry empty; its bitmap stays allocated.
  void MarkEmpty(int32_t Index);
  // Back to the start-up state: every entry empty, counter 0.
  void Reset();

  struct TLookup {
    int32_t Index;
    bool Hit;
  };
  friend TLookup LookupGlyphCell(TGlyphCellCache& Cache, const TGlyphCellKey& Key);

 private:
  struct KeyHash {
    size_t operator()(const TGlyphCellKey& k) const;
  };
  // The index, key to entry, is asked for every glyph drawn: open addressing
  // in a power-of-two table kept at most half full, probed linearly, spares a
  // node map's hop and division.
  struct TSlot {
    TGlyphCellKey Key;
    int32_t Index = -1;  // -1 free
  };
  size_t Home(const TGlyphCellKey& Key) const { return KeyHash{}(Key) & (slots_.size() - 1); }
  TSlot* FindSlot(const TGlyphCellKey& Key);
  void EraseSlot(TSlot& Slot);
  void Regrow(size_t Slots);
  std::vector<TGlyphCell> entries_;
  int32_t counter_ = 0;
  std::vector<TSlot> slots_;
  size_t keys_ = 0;
};

// Finds the entry holding Key (a hit) or frees the next entry in cyclic order
// (counter + 1 first, so entry 1 is the first victim) and returns it empty.
TGlyphCellCache::TLookup LookupGlyphCell(TGlyphCellCache& Cache, const TGlyphCellKey& Key);

// The process-wide cell caches of the 16-pixel text: 400 full-width cells
// (18 x 18) and 100 half-width cells (10 x 18). They outlive any renderer.
TGlyphCellCache& FullWidthGlyphCells();
TGlyphCellCache& HalfWidthGlyphCells();
// Empties both caches (start-up state); tests start each case from it.
void ResetGlyphCellCaches();

class TDrawFont {
 public:
  // The six font files of FontDir (a program path such as "Font"), each read
  // when first drawn with; a missing file leaves its font empty.
  TDrawFont(const platform::FileSystem& Files, std::string FontDir);
  ~TDrawFont();
  TDrawFont(const TDrawFont&) = delete;
  TDrawFont& operator=(const TDrawFont&) = delete;

  // File name of a font: "E"/"C", "M" (12, 16) or "Q" (24), width and height.
  // The simplified-locale prefix "S" is added by the loader.
  static std::string FontFileName(int32_t Size, bool FullWidth);

  // The packed RGB565 target of all later drawing (pitch = Width x 2); the
  // buffer stays the caller's.
  void SetTarget(int32_t Width, int32_t Height, uint16_t* Pixels);
  // The target in force, so that a caller can read what lies under its text.
  int32_t TargetWidth() const { return targetW_; }
  int32_t TargetHeight() const { return targetH_; }
  uint16_t* TargetPixels() const { return target_; }

  void DrawText12(int32_t X, int32_t Y, const std::string& Text, TColor TextColor, TColor EffectColor, uint8_t Effect);
  void DrawText16(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                  TColor TextColor, TColor EffectColor, uint8_t Effect);
  void DrawText24(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                  TColor TextColor, TColor EffectColor, uint8_t Effect);
  // DrawText16 for a label drawn every frame: a text that fits its wrap width
  // is drawn from a kept picture of its whole line, laid out from its cells
  // once while text, colours and effect stay the same. The cells are opaque
  // and keyed, so one keyed copy of their union leaves the same pixels as
  // copying each. A text that wraps is drawn as DrawText16 draws it.
  void DrawKeptLine16(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                      TColor TextColor, TColor EffectColor, uint8_t Effect);
  // DrawText12 for a label drawn every frame: the same pixels, from a kept
  // picture of the line made once while text, colours and effect stay the
  // same, keyed by a colour neither of the two.
  void DrawKeptLine12(int32_t X, int32_t Y, const std::string& Text, TColor TextColor, TColor EffectColor,
                      uint8_t Effect);
  // The line pictures kept; the least recently drawn goes first past the bound.
  static constexpr std::size_t kKeptLineBound = 512;
  std::size_t KeptLines() const { return keptLines_.size(); }
  // Where DrawKeptLine16 copies its picture of the text with the pen at
  // (X, Y), whatever the target: an empty box when it draws nothing, none
  // when it draws the text cell by cell (it wraps, or is too long) or the
  // box lies past the coordinates' range.
  static std::optional<TRect> KeptLine16Box(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth,
                                            uint8_t Effect);
  // The value of a kept line's pixels where no cell inks; they are copied keyed by it.
  static uint16_t KeptLineKey();
  // This renderer's own number: no other renderer, before or after, has it.
  uint64_t Serial() const { return serial_; }

 private:
  // Font buffers in file-table order.
  enum FontSlot { kHalf12, kFull12, kHalf16, kFull16, kHalf24, kFull24, kFontSlots };

  // A font file kept open: each glyph record is read at its first use and
  // kept, so only the glyphs drawn are held, never the whole file, and a
  // record once read stays as it was read.
  struct TFontFile {
    platform::ReadOnlyFile File;
    std::unordered_map<uint64_t, std::span<const uint8_t>> Records;  // by offset and length
    std::vector<std::unique_ptr<uint8_t[]>> Blocks;                  // the records' bytes
    size_t BlockUsed = 0;
    bool Opened = false;
  };

  void NameFonts(const std::string& Dir);
  // The font's file, opened at the first call; not open when missing.
  TFontFile& Font(FontSlot Slot);
  void FreeFonts();
  // The record at Offset of a font, or an empty span when it does not lie
  // wholly inside the file (or cannot be read).
  std::span<const uint8_t> GlyphRecord(FontSlot Slot, int64_t Offset, int32_t Bytes);

  void DrawLine12(int64_t X, int64_t Y, const std::string& Text, uint16_t Color);
  void DrawLine24(int64_t X, int64_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight, TColor Color);
  void FillSpan(int64_t Left, int64_t Right, int64_t Top, int64_t Bottom, uint16_t Value);

  void DrawCellText(int32_t X, int32_t Y, const std::string& Text, int32_t WrapWidth, int32_t LineHeight,
                    TColor TextColor, TColor EffectColor, uint8_t Effect);
  // Draws one character's cell at (X, Y), rendering it on a cache miss; false
  // when the cell could not be prepared or copied (the text ends there).
  bool DrawCell(bool FullWidth, const TGlyphCellKey& Key, int64_t X, int64_t Y);
  bool RenderCell(TGlyphCell& Cell, bool FullWidth);
  void CopyCell(const TGlyphCell& Cell, int32_t CellW, int64_t X, int64_t Y);

  struct TKeptLine {
    std::vector<uint16_t> Pixels;  // Width x Height, Key where nothing inks
    int32_t Width = 0, Height = 0;
    uint16_t Key = 0;
    uint64_t LastDrawn = 0;
  };
  // The kept line of that text, size (12 or 16) and look, made when missing;
  // fresh: it was just made and holds only the key.
  TKeptLine& FindKeptLine(int32_t Size, const std::string& Text, TColor TextColor, TColor EffectColor, uint8_t Effect,
                          bool& fresh);
  TKeptLine& KeptLine(const std::string& Text, int32_t Width, TColor TextColor, TColor EffectColor, uint8_t Effect);
  void ForgetOldestKeptLine();
  // By colours, effect and text (the text last: the rest has a fixed size).
  std::unordered_map<std::string, TKeptLine> keptLines_;
  std::string keptKey_;  // the look-up's key, reused so that a hit allocates nothing
  uint64_t keptDraws_ = 0;
  uint64_t serial_ = 0;
  platform::FileSystem files_;
  std::array<std::string, kFontSlots> fontPaths_;
  std::array<TFontFile, kFontSlots> fonts_;
  int32_t targetW_ = 0;
  int32_t targetH_ = 0;
  uint16_t* target_ = nullptr;
};

// The program's one renderer; set by its owner at start-up, null before.
extern TDrawFont* DrawFont;

}  // namespace media
