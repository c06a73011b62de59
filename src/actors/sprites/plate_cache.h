#pragma once
// A person's name plate kept as one keyed 16-bit picture.
//
// While a plate is laid out (TPlateDraw around it), the lines it would draw
// through TextOutKept are taken here instead. When they are the lines the
// kept picture was made of (the same texts, colours and effects, each at the
// same place from the first line's pen, by the same renderer), the picture
// is copied once where the first line now stands; otherwise it is made again
// from the lines' own pictures and kept. A line inks opaque pixels and leaves
// the rest keyed, so one keyed copy of the lines composed in their order
// leaves the same pixels as drawing each in turn.
//
// Anything else the layout draws while lines are held (a fight's plate, its
// small names) first puts the held lines on the target, and the rest of that
// plate is drawn as it comes.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "actors/persons/sprite_person.h"
#include "base/types.h"
#include "media/pictures/database/held_pictures.h"

namespace actors {

// One line of a plate as TextOutKept takes it.
struct TPlateLine {
  int32_t X = 0, Y = 0;  // the pen; in a kept plate, from its first line's
  int32_t Effect = 0, WrapWidth = 0, LineHeight = 0;
  TColor TextColor = 0, EffectColor = 0;
  std::string Text;
  bool operator==(const TPlateLine&) const = default;
};

// One element kept in place, more on the heap: a kept plate's usual single
// line and box are read from its entry's own memory, not from blocks apart.
template <typename T>
class TFirstInPlace {
 public:
  TFirstInPlace() = default;
  TFirstInPlace(const TFirstInPlace&) = default;
  TFirstInPlace& operator=(const TFirstInPlace&) = default;
  TFirstInPlace(TFirstInPlace&& o) noexcept
      : first_(std::move(o.first_)), size_(std::exchange(o.size_, 0)), more_(std::move(o.more_)) {}
  TFirstInPlace& operator=(TFirstInPlace&& o) noexcept {
    first_ = std::move(o.first_);
    size_ = std::exchange(o.size_, 0);
    more_ = std::move(o.more_);
    return *this;
  }
  std::size_t size() const { return size_; }
  const T* begin() const { return size_ <= 1 ? &first_ : more_.data(); }
  const T* end() const { return begin() + size_; }
  T* begin() { return size_ <= 1 ? &first_ : more_.data(); }
  T* end() { return begin() + size_; }
  const T& operator[](std::size_t i) const { return begin()[i]; }
  template <typename It>
  void assign(It from, It to) {
    const auto n = static_cast<std::size_t>(std::distance(from, to));
    more_.clear();
    first_ = n == 1 ? T(*from) : T{};
    if (n > 1) more_.assign(from, to);
    size_ = n;
  }

 private:
  T first_{};
  std::size_t size_ = 0;
  std::vector<T> more_;
};

// The kept plates of a scene: one per person, the least recently drawn let
// go past the budget; all of them when the scene changes.
class TPlateCache {
 public:
  TPlateCache() { live_ = this; }
  ~TPlateCache() {
    if (live_ == this) live_ = nullptr;
  }
  TPlateCache(const TPlateCache&) = delete;
  TPlateCache& operator=(const TPlateCache&) = delete;

  static constexpr std::size_t kBudgetBytes = 1u << 20;
  // A plate wider or taller than this is drawn line by line, never kept.
  static constexpr int32_t kLargestSide = 512;

  // Pixels counted among the pictures the program holds, with the figures.
  using TPixels = std::vector<uint16_t, media::THeldNoClearAllocator<uint16_t, media::THeldPictures::Figures>>;
  // What the kept check reads comes first, together.
  struct TEntry {
    const void* Owner = nullptr;
    uint64_t Renderer = 0;  // the serial of the renderer that made it
    // The picture's corner from the first line's pen, and its size: the
    // inked part of the lines, keyed past it to a whole number of pixel
    // groups, so that its rows copy without a pixel-by-pixel end.
    int32_t X = 0, Y = 0, W = 0, H = 0;
    uint64_t LastDrawn = 0;
    TFirstInPlace<TPlateLine> Lines;
    TFirstInPlace<TRect> Boxes;  // each drawn line's own picture, from the first line's pen
    TPixels Pixels;
  };

  // Off, plates are drawn line by line; the kept ones stay as they are.
  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  void SetBudget(std::size_t bytes) { budget_ = bytes; }
  void Clear();
  // A person is going away: its plate goes with it, not left to fill the
  // budget until the scene changes. Nothing while no cache lives (at exit,
  // a person may outlive it).
  static void Forget(const void* person);

  std::size_t Entries() const { return entries_.size(); }
  std::size_t HeldBytes() const { return heldBytes_; }
  // Plates made, copied from a kept picture, and let go for the budget.
  uint64_t Composed() const { return composed_; }
  uint64_t Copied() const { return copied_; }
  uint64_t Evicted() const { return evicted_; }

 private:
  friend class TPlateDraw;
  // The person's entry; a new scene lets every plate go first. A hint the
  // cache left with the person is used when it still holds, else left.
  TEntry* Find(const void* person, int32_t scene, TKeptHint* hint);
  TEntry& Keep(const void* person, TEntry&& entry);

  bool enabled_ = true;
  std::size_t budget_ = kBudgetBytes;
  std::size_t heldBytes_ = 0;
  int32_t scene_ = 0;
  uint64_t epoch_ = 1;  // moves on whenever a plate goes, so that no hint names it
  uint64_t draws_ = 0;
  uint64_t composed_ = 0, copied_ = 0, evicted_ = 0;
  static inline TPlateCache* live_ = nullptr;
  std::unordered_map<const void*, TEntry> entries_;
  std::vector<TPlateLine> lines_;  // the open plate's, reused so that a plate allocates nothing
};

TPlateCache& PlateCache();

// The scope of one person's plate layout. Inert while the cache is off or
// another plate is open.
class TPlateDraw {
 public:
  // hint: where the person keeps the cache's hint to its plate, if it does;
  // scene: the local scene, when the caller has asked it already.
  explicit TPlateDraw(const void* person, TKeptHint* hint = nullptr, std::optional<int32_t> scene = std::nullopt);
  ~TPlateDraw();
  TPlateDraw(const TPlateDraw&) = delete;
  TPlateDraw& operator=(const TPlateDraw&) = delete;

  // A line for TextOutKept: true when it is taken for the plate, false when
  // it is to be drawn as usual.
  bool Line(int32_t x, int32_t y, int32_t effect, TColor textColor, TColor effectColor, int32_t wrapWidth,
            int32_t lineHeight, const std::string& text);
  // Something else is drawn now: the lines taken so far are drawn, and the
  // rest of the plate as it comes.
  void Break();

 private:
  void Finish();
  // The taken lines through TextOutKept, as they came.
  void DrawTaken();

  bool active_ = false;
  bool direct_ = false;
  const void* person_ = nullptr;
  TKeptHint* hint_ = nullptr;
  std::optional<int32_t> scene_;
  std::size_t count_ = 0;
};

// The open plate layout, if any.
TPlateDraw* ActivePlateDraw();

}  // namespace actors
