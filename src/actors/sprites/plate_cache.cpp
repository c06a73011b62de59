/*
 * Buffers the text lines of one person's plate and, once the layout closes, puts them on the
 * target as a single picture. Line fills a buffer owned by the cache, and the destructor of
 * TPlateDraw runs Finish, which looks up the person's entry, compares its lines and either copies
 * the kept pixels or composes and keeps new ones. The open layout, the line buffer, the colour key
 * and the font's target are all shared state, so one layout is open at a time and each change of
 * target is undone before the next copy.
 */
#include "actors/sprites/plate_cache.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string>

#include "actors/sprite_world.h"
#include "media/raster/blits.h"
#include "media/raster/raster_trace.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "platform/system/log.h"

namespace actors {
namespace {

// Set by the layout that finds it null and cleared by that same object, so a layout nested inside
// stays inactive and its Line answers false.
TPlateDraw* g_openPlateDraw = nullptr;

// Counts elements in use, not capacity. Keep and Forget subtract this sum again later, so a kept
// entry must not change its size in place.
std::size_t PlateEntryBytes(const TPlateCache::TEntry& e) {
  std::size_t bytes =
      e.Pixels.size() * sizeof(uint16_t) + e.Lines.size() * sizeof(TPlateLine) + e.Boxes.size() * sizeof(TRect);
  for (const TPlateLine& l : e.Lines) bytes += l.Text.size();
  return bytes;
}

// The kept plate's lines are these, each from the first line's pen.
bool SameLines(const TFirstInPlace<TPlateLine>& kept, const std::vector<TPlateLine>& lines, std::size_t n) {
  if (kept.size() != n) return false;
  const TPlateLine& first = lines[0];
  for (std::size_t i = 0; i < n; ++i) {
    const TPlateLine& k = kept[i];
    const TPlateLine& l = lines[i];
    // Places are compared relative to the first pen: lines at (100, 50) and (100, 62) are kept as
    // (0, 0) and (0, 12), and still match when the plate moves to (130, 40).
    if (k.X != l.X - first.X || k.Y != l.Y - first.Y || k.Effect != l.Effect || k.WrapWidth != l.WrapWidth ||
        k.LineHeight != l.LineHeight || k.TextColor != l.TextColor || k.EffectColor != l.EffectColor ||
        k.Text != l.Text) {
      return false;
    }
  }
  return true;
}

// The renderer drawing into a plate's picture, noting no call (the picture's
// one copy to the target is noted).
class TPlateCanvas {
 public:
  TPlateCanvas(media::TDrawFont& font, int32_t w, int32_t h, uint16_t* pixels)
      : font_(font),
        w_(font.TargetWidth()),
        h_(font.TargetHeight()),
        pixels_(font.TargetPixels()),
        trace_(media::RasterTrace) {
    media::RasterTrace = nullptr;
    font.SetTarget(w, h, pixels);
  }
  // Runs on an exception too, so the font never keeps pointing into a canvas that is being freed.
  ~TPlateCanvas() {
    font_.SetTarget(w_, h_, pixels_);
    media::RasterTrace = trace_;
  }
  TPlateCanvas(const TPlateCanvas&) = delete;
  TPlateCanvas& operator=(const TPlateCanvas&) = delete;

 private:
  media::TDrawFont& font_;
  int32_t w_, h_;
  uint16_t* pixels_;
  media::TRasterTrace* trace_;
};

// Whether a line's own picture, moved by (dx, dy), reaches the target: a
// line drawn alone copies its picture (and leaves the colour key at 0) only then.
bool AnyOnTarget(std::span<const TRect> boxes, int64_t dx, int64_t dy, const media::TDrawFont& font) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const TRect& b) {
    // The 64-bit offsets keep the sums from overflowing. Edges are half open: a box from 0 to 40
    // moved by -40 ends at 0 and counts as off the target.
    return b.Left + dx < font.TargetWidth() && b.Top + dy < font.TargetHeight() && b.Right + dx > 0 &&
           b.Bottom + dy > 0;
  });
}

// A plate's picture onto the renderer's target, keyed as its lines are.
void CopyPlate(media::TDrawFont& font, const uint16_t* pixels, int32_t w, int32_t h, int32_t left, int32_t top) {
  media::ColorKey = media::TDrawFont::KeptLineKey();
  // Strides are in bytes, two per pixel.
  media::BlitKeyed16(font.TargetWidth(), font.TargetHeight(), font.TargetPixels(), pixels, 2 * font.TargetWidth(),
                     2 * w, left, top, TRect{0, 0, w, h});
}

}  // namespace

// ---- the cache

TPlateCache& PlateCache() {
  static TPlateCache cache;
  return cache;
}

void TPlateCache::Clear() {
  entries_.clear();
  // Hints point straight into the map's entries, so the epoch must move whenever one is erased.
  ++epoch_;
  heldBytes_ = 0;
}

void TPlateCache::Forget(const void* person) {
  if (!live_) return;
  TPlateCache& cache = *live_;
  const auto it = cache.entries_.find(person);
  if (it == cache.entries_.end()) return;
  cache.heldBytes_ -= PlateEntryBytes(it->second);
  cache.entries_.erase(it);
  ++cache.epoch_;
}

TPlateCache::TEntry* TPlateCache::Find(const void* person, int32_t scene, TKeptHint* hint) {
  if (scene != scene_) {
    Clear();
    scene_ = scene;
  }
  // A scene change above has already moved the epoch, so an old hint fails here before its pointer
  // is read.
  if (hint && hint->Epoch == epoch_) {
    auto* kept = static_cast<TEntry*>(hint->Entry);
    if (kept && kept->Owner == person) return kept;
  }
  const auto it = entries_.find(person);
  if (it == entries_.end()) return nullptr;
  // Map entries keep their address when the table grows, and Keep replaces one in place, so the
  // pointer holds until the epoch moves.
  if (hint) hint->Entry = &it->second, hint->Epoch = epoch_;
  return &it->second;
}

TPlateCache::TEntry& TPlateCache::Keep(const void* person, TEntry&& entry) {
  auto [at, fresh] = entries_.try_emplace(person);
  if (!fresh) heldBytes_ -= PlateEntryBytes(at->second);
  at->second = std::move(entry);
  at->second.Owner = person;
  at->second.LastDrawn = ++draws_;
  heldBytes_ += PlateEntryBytes(at->second);
  ++composed_;
  // The entry just kept is never chosen, so the returned reference stays valid and a lone plate
  // may exceed the budget. At the default 1048576 bytes, two plates of 512 by 512 pixels take
  // 524288 each, so their lines and boxes already push the older one out.
  while (heldBytes_ > budget_ && entries_.size() > 1) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it != at && (oldest == entries_.end() || it->second.LastDrawn < oldest->second.LastDrawn)) oldest = it;
    }
    heldBytes_ -= PlateEntryBytes(oldest->second);
    entries_.erase(oldest);
    ++epoch_;
    ++evicted_;
  }
  return at->second;
}

// ---- one plate's layout

TPlateDraw* ActivePlateDraw() { return g_openPlateDraw; }

TPlateDraw::TPlateDraw(const void* person, TKeptHint* hint, std::optional<int32_t> scene) {
  if (!PlateCache().Enabled() || g_openPlateDraw != nullptr) return;
  active_ = true;
  person_ = person;
  hint_ = hint;
  scene_ = scene;
  g_openPlateDraw = this;
}

TPlateDraw::~TPlateDraw() {
  if (!active_) return;
  // An exception leaving a destructor would end the program, so it is logged here and the open
  // layout is still cleared.
  try {
    Finish();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("name plate not drawn: ") + e.what());
  }
  g_openPlateDraw = nullptr;
}

bool TPlateDraw::Line(int32_t x, int32_t y, int32_t effect, TColor textColor, TColor effectColor, int32_t wrapWidth,
                      int32_t lineHeight, const std::string& text) {
  if (!active_ || direct_) return false;
  std::vector<TPlateLine>& lines = PlateCache().lines_;
  // Slots are reused and may outnumber this plate's lines; count_ is the limit, not the buffer's
  // size.
  if (lines.size() <= count_) lines.emplace_back();
  TPlateLine& l = lines[count_++];
  l.X = x, l.Y = y, l.Effect = effect, l.WrapWidth = wrapWidth, l.LineHeight = lineHeight;
  l.TextColor = textColor, l.EffectColor = effectColor;
  l.Text.assign(text);
  return true;
}

void TPlateDraw::Break() {
  if (!active_ || direct_) return;
  DrawTaken();
  direct_ = true;
}

void TPlateDraw::DrawTaken() {
  const std::vector<TPlateLine>& lines = PlateCache().lines_;
  const std::size_t n = count_;
  count_ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TPlateLine& l = lines[i];
    media::TextWriter.TextOutKept(l.X, l.Y, l.Effect, l.TextColor, l.EffectColor, l.WrapWidth, l.LineHeight, l.Text);
  }
}

void TPlateDraw::Finish() {
  if (direct_ || count_ == 0) return;
  TPlateCache& cache = PlateCache();
  std::vector<TPlateLine>& lines = cache.lines_;
  const std::size_t n = count_;
  count_ = 0;
  // Noted as TextOutKept notes them; a line left at -1 draws nothing.
  for (std::size_t i = 0; i < n; ++i) {
    TPlateLine& l = lines[i];
    l.Effect =
        media::TextWriter.NoteKept(l.X, l.Y, l.Effect, l.TextColor, l.EffectColor, l.WrapWidth, l.LineHeight, l.Text);
  }
  media::TDrawFont* font = media::DrawFont;
  if (font == nullptr || font->TargetPixels() == nullptr) return;
  const uint16_t keyBefore = media::ColorKey;
  const TPlateLine& first = lines[0];
  TPlateCache::TEntry* entry = cache.Find(person_, scene_ ? *scene_ : SpriteWorld().LocalScene(), hint_);
  if (entry && entry->Renderer == font->Serial() && SameLines(entry->Lines, lines, n)) {
    const int64_t left = int64_t(first.X) + entry->X, top = int64_t(first.Y) + entry->Y;
    // A sum outside 32 bits cannot be passed to the copy, so such a plate goes on to be composed
    // again.
    if (left >= INT32_MIN && left <= INT32_MAX && top >= INT32_MIN && top <= INT32_MAX) {
      // Stamped even when nothing is visible: a plate still being laid out off the target counts
      // as recently used.
      entry->LastDrawn = ++cache.draws_;
      ++cache.copied_;
      const bool shown = AnyOnTarget({entry->Boxes.begin(), entry->Boxes.size()}, first.X, first.Y, *font);
      if (shown && entry->W > 0)
        CopyPlate(*font, entry->Pixels.data(), entry->W, entry->H, int32_t(left), int32_t(top));
      media::ColorKey = shown ? 0 : keyBefore;
      return;
    }
  }

  // Made again: the box of the lines' pictures, each where DrawKeptLine16 puts it.
  const auto drawEach = [&] {
    for (std::size_t i = 0; i < n; ++i) {
      const TPlateLine& l = lines[i];
      if (l.Effect < 0) continue;
      font->DrawKeptLine16(l.X, l.Y, l.Text, l.WrapWidth, l.LineHeight, l.TextColor, l.EffectColor,
                           static_cast<uint8_t>(l.Effect));
    }
  };
  TRect box{};
  bool any = false;
  std::vector<TRect> boxes;
  for (std::size_t i = 0; i < n; ++i) {
    const TPlateLine& l = lines[i];
    if (l.Effect < 0) continue;
    const std::optional<TRect> r =
        media::TDrawFont::KeptLine16Box(l.X, l.Y, l.Text, l.WrapWidth, static_cast<uint8_t>(l.Effect));
    // Without a box for every line the plate is drawn directly, and an older entry stays in the
    // cache.
    if (!r) return drawEach();
    if (r->Right <= r->Left || r->Bottom <= r->Top) continue;
    boxes.push_back(*r);
    box = !any ? *r
               : TRect{std::min(box.Left, r->Left), std::min(box.Top, r->Top), std::max(box.Right, r->Right),
                       std::max(box.Bottom, r->Bottom)};
    any = true;
  }
  const int64_t w = int64_t(box.Right) - box.Left, h = int64_t(box.Bottom) - box.Top;
  // Tested before the canvas is allocated, so its size is bounded; a side of exactly 512 is still
  // kept.
  if (w > TPlateCache::kLargestSide || h > TPlateCache::kLargestSide) return drawEach();

  TPlateCache::TEntry e;
  e.Renderer = font->Serial();
  e.Lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
  // first refers to the buffer, not to this copy, so it does not change during the loop.
  for (TPlateLine& l : e.Lines) l.X -= first.X, l.Y -= first.Y;
  const uint16_t key = media::TDrawFont::KeptLineKey();
  std::vector<uint16_t> canvas(std::size_t(w) * std::size_t(h), key);
  if (any) {
    // The block ends the canvas's life before AnyOnTarget and CopyPlate below, which need the
    // font's real target back.
    const TPlateCanvas onto(*font, int32_t(w), int32_t(h), canvas.data());
    for (std::size_t i = 0; i < n; ++i) {
      const TPlateLine& l = lines[i];
      if (l.Effect < 0) continue;
      font->DrawKeptLine16(l.X - box.Left, l.Y - box.Top, l.Text, l.WrapWidth, l.LineHeight, l.TextColor, l.EffectColor,
                           static_cast<uint8_t>(l.Effect));
    }
  }
  // Only the inked part is kept.
  int32_t x0 = int32_t(w), y0 = int32_t(h), x1 = 0, y1 = 0;
  for (int32_t y = 0; y < int32_t(h); ++y) {
    const uint16_t* row = canvas.data() + std::size_t(y) * std::size_t(w);
    for (int32_t x = 0; x < int32_t(w); ++x) {
      if (row[x] == key) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
    }
  }
  // The bounds start inverted, so this fails when no pixel was inked; the entry is then kept with
  // W at 0 and no pixels.
  if (x1 > x0) {
    constexpr int32_t kGroup = 16;
    // Ink from x0 = 5 to x1 = 38 is 33 wide and rounds up to 48, leaving 15 keyed columns on the
    // right.
    e.W = (x1 - x0 + kGroup - 1) / kGroup * kGroup, e.H = y1 - y0;
    // With box.Left 90, x0 5 and the first pen at 100, X is -5; a later pen at 130 puts the
    // picture at 125.
    e.X = box.Left + x0 - first.X, e.Y = box.Top + y0 - first.Y;
    e.Pixels.assign(std::size_t(e.W) * std::size_t(e.H), key);
    for (int32_t y = 0; y < e.H; ++y) {
      std::copy_n(canvas.data() + std::size_t(y0 + y) * std::size_t(w) + std::size_t(x0), x1 - x0,
                  e.Pixels.data() + std::size_t(y) * std::size_t(e.W));
    }
  }
  // Must come before the boxes are made relative to the pen, as it tests them in target
  // coordinates.
  const bool shown = AnyOnTarget(boxes, 0, 0, *font);
  for (TRect& b : boxes) b = {b.Left - first.X, b.Top - first.Y, b.Right - first.X, b.Bottom - first.Y};
  e.Boxes.assign(boxes.begin(), boxes.end());
  const TPlateCache::TEntry& kept = cache.Keep(person_, std::move(e));
  if (shown && kept.W > 0) CopyPlate(*font, kept.Pixels.data(), kept.W, kept.H, box.Left + x0, box.Top + y0);
  // Set after the copy, which changes the key itself.
  media::ColorKey = shown ? 0 : keyBefore;
}

}  // namespace actors
