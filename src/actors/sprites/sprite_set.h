#pragma once
// Trole_show: one sprite animation set, the open pair "jma\<name>.jma" and
// "jma\<name>.jxa". Callers name a shape by its shape id, an action row and a
// frame; the set maps the id to a row, looks the frame up and keeps the shape
// blocks it needs, either the whole file (whole-file mode) or a few recently
// used blocks in cache slots with use scores (cache mode).
//
// The fields of the last look-up are shared by every caller of the set: read
// them right after your own LoadFrameInfo.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "actors/sprite_world.h"
#include "actors/sprites/colour_tables.h"
#include "actors/sprites/sprite_file.h"
#include "actors/sprites/steady_world.h"
#include "media/pictures/database/held_pictures.h"
#include "platform/files/files.h"
#include "platform/files/read_only_file.h"

namespace platform {
class FileSystem;
}

namespace actors {

inline constexpr int32_t kMaxSlots = 40;

// Shapes whose rows show at most ReducedFrameCount frames.
inline bool IsReducedShape(int32_t shapeId) {
  const auto between = [shapeId](int32_t lo, int32_t hi) { return shapeId >= lo && shapeId <= hi; };
  return between(1000, 1999) || between(4000, 4599) || between(5000, 5599) || shapeId == 9082;
}
uint8_t ReducedFrameCount(int32_t row);
namespace detail {
// ReducedFrameCount of the rows an action-row record counts, for the look-up
// of a row's frame count on every draw.
extern const std::array<uint8_t, kJxaActionRowSize> kReducedFrameCounts;
}  // namespace detail
// Frame count and first frame of a row while a frame range is set.
uint8_t RangeFrameCount(int32_t row, uint8_t range);
uint8_t RangeFirstFrame(int32_t row, uint8_t frameCount, uint8_t range);

// A set name that may reach a file path: letters, digits, '_' and '-' only,
// so it always stays a plain file inside the sprite folder.
bool IsPlainSetName(std::string_view name);

struct TSpriteSlot {
  int32_t Key = -1;  // the shape row held; -1 empty
  int32_t Uses = 0;
  uint32_t Stamp = 0;
};

// A shape of a set as one draw uses it: its row and its action-row record,
// worked out once and handed to each reader of that draw.
struct TShapeRef {
  int32_t Id = 0;
  int32_t Row = -1;
  const uint8_t* Counts = nullptr;  // the row's whole action-row record; null when there is none to read
};

// Questions about a set's name that a draw asks; the name never changes, so
// each is answered once per set instead of by string compares on every draw.
enum class TSetNameQuestion : uint8_t { BodyRowStyle, LayerSet, Lift, Group, NoShadow, Portrait, Count };

class Trole_show {
 public:
  // Opens "jma\<name>.jma" and ".jxa" through files; cacheMode 0 reads the
  // whole file, any other value keeps it open and caches blocks. A name that
  // is not plain, or a missing file, leaves the set empty.
  Trole_show(const platform::FileSystem& files, std::string_view name, uint8_t cacheMode);
  // The same through a reader of the "jma\" folder, which many sets share.
  Trole_show(const platform::FileSystem::FolderReader& jmaFolder, std::string_view name, uint8_t cacheMode);
  Trole_show(const Trole_show&) = delete;
  Trole_show& operator=(const Trole_show&) = delete;
  ~Trole_show();

  const std::string& Name() const { return name_; }
  // decide(Name()), worked out on the question's first use; answers are below 255.
  uint8_t AboutName(TSetNameQuestion question, uint8_t (*decide)(std::string_view name)) const {
    uint8_t& answer = nameAnswers_[static_cast<std::size_t>(question)];
    if (answer == kUnanswered) answer = decide(name_);
    return answer;
  }
  bool IsEmpty() const { return jmaData_.empty(); }
  bool InCacheMode() const { return cacheMode_ != 0; }
  uint32_t ShapeCount() const { return shapeCount_; }  // of FileHeader

  int32_t ShapeRow(int32_t shapeId) const {
    if (ShapeIdBase > 0) return static_cast<int32_t>(int64_t{shapeId} - ShapeIdBase);
    return shapeId % 1000;
  }
  // The same set's shape for LastActionRow, RowFrameCount and LoadFrameInfo;
  // valid as long as the set.
  TShapeRef Shape(int32_t shapeId) const {
    TShapeRef shape{shapeId, ShapeRow(shapeId), nullptr};
    if (shapeId >= 1000 && static_cast<uint32_t>(shape.Row) < jxaRows_) {
      shape.Counts = jxaData_.data() + kJxaHeaderSize + std::size_t(shape.Row) * kJxaActionRowSize;
    }
    return shape;
  }
  uint8_t LastActionRow(int32_t shapeId) const { return LastActionRow(Shape(shapeId)); }
  uint8_t LastActionRow(const TShapeRef& shape) const { return shape.Counts ? shape.Counts[kLastRowByte] : 0; }
  uint8_t RowFrameCount(int32_t shapeId, int32_t row, uint8_t fullCount, uint8_t mode) const {
    return RowFrameCount(Shape(shapeId), row, fullCount, mode);
  }
  uint8_t RowFrameCount(const TShapeRef& shape, int32_t row, uint8_t fullCount, uint8_t mode) const {
    if (!shape.Counts || row < 0 || row >= static_cast<int32_t>(kJxaActionRowSize)) return 0;
    const uint8_t count = shape.Counts[row];
    if (mode > 4 && ClientBusy()) return count;
    if (IsReducedShape(shape.Id) && fullCount == 0) return std::min(count, detail::kReducedFrameCounts[row]);
    return count;
  }
  // When the look-up finds a frame it is also written to keep, read from the
  // file's bytes as the current frame is: a copy of the current frame made
  // right after the look-up would wait for the look-up's writes to finish.
  void LoadFrameInfo(int32_t shapeId, int32_t frameNo, int32_t row, TKeptFrame* keep = nullptr) {
    LoadFrameInfo(Shape(shapeId), frameNo, row, keep);
  }
  void LoadFrameInfo(const TShapeRef& shape, int32_t frameNo, int32_t row, TKeptFrame* keep = nullptr);
  // The same, inlined into the caller: a figure's draw looks a frame up
  // every time.
  [[gnu::always_inline]] void LoadFrameInfoInline(const TShapeRef& shape, int32_t frameNo, int32_t row,
                                                  TKeptFrame* keep = nullptr);
  // The frame the last look-up made current; Valid false after a failed one.
  const TSpriteFrameRef& Current() const { return current_; }
  // True when the last look-up could not read a frame that should be there
  // (a damaged file or a block that did not load), as opposed to a row that
  // holds no shape.
  bool LookupFailed() const { return lookupFailed_; }
  // Makes a frame kept from an earlier look-up of this set current again.
  void UseFrame(const TKeptFrame& frame);
  // This set among all sets opened since start-up, from 1: unlike its
  // address, never shared with a set closed before.
  uint32_t Serial() const { return serial_; }
  // The bytes of a shape block, brought into a slot in cache mode without
  // touching the use scores; empty when the row cannot be read.
  std::span<const uint8_t> BlockOfRow(int32_t shapeRow) {
    // Most callers ask for the block their own look-up just found.
    if (current_.Valid && current_.ShapeRow == shapeRow && !currentBlock_.empty()) return currentBlock_;
    return OtherBlockOfRow(shapeRow);
  }

  // The action-row record of the last shape looked up that has one; zeros
  // before any. Read in place: the records never change while the set is open.
  std::span<const uint8_t, kJxaActionRowSize> ActionCounts() const {
    return std::span<const uint8_t, kJxaActionRowSize>(actionCounts_, kJxaActionRowSize);
  }

  // Cache slots 1..SlotCount (index 0 unused).
  int32_t SlotCount() const { return slotCount_; }
  TSpriteSlot Slot(int32_t i) const { return {slots_.at(i).Key, uses_.at(i), slots_.at(i).Stamp}; }
  int32_t CurrentSlot() const { return currentSlot_; }
  // Blocks read from the file into slots since creation.
  uint64_t Refills() const { return refills_; }

  // Logs the first bad frame of the set only.
  void LogBadFrame(std::string_view what);
  // The recoloured colour tables of the set's rows.
  TColourTables& ColourTables() { return colourTables_; }

  // ---- Fields of the last look-up and of the set's owners
  uint8_t LayerHit = 0;
  uint8_t FigureHit = 0;
  int32_t FrameWidth = 0;   // 0 when the stored width exceeds 65535
  int32_t FrameHeight = 0;  // 0 when the stored height exceeds 65000
  uint32_t ImageX = 0, ImageY = 0;
  int32_t ShapeIdBase = 0;   // 0: shape ids map by their value mod 1000
  uint32_t BlockFrames = 0;  // F of BlockHeader
  // The index row the last look-up read, found or not; read in place, as the
  // rows never change while the set is open.
  JmaIndexRow IndexRow() const {
    JmaIndexRow row;
    if (lastIndex_) ReadIndexRowAt(lastIndex_, row);
    return row;
  }
  TJmaPalette Palette{};
  uint8_t AnchorToCanvas = 1;
  uint8_t CutSceneSet = 0;  // set by the cut-scene player for its own sets
  // Reused for flipped frames so that drawing allocates nothing once warm.
  std::vector<uint8_t> WorkStream;

 private:
  static bool ClientBusy();  // the sprite world's answer
  void LoadJma(const platform::FileSystem::FolderReader& folder, const std::string& file);
  void LoadJxa(const platform::FileSystem::FolderReader& folder, const std::string& file);
  int32_t SlotCountFor(uint8_t memoryMode) const;
  [[gnu::always_inline]] void AgeSlots() {
    const uint32_t now = steady::FrameTick();  // once per pass: a clock read per slot costs more than the draw
    // Stamps only move to the present between passes, so while the clock has
    // not passed the nearest second of the last pass no slot can be due.
    if (now - agedAt_ < nextDueIn_) return;
    AgeSlotsAt(now);
  }
  [[gnu::noinline]] void AgeSlotsAt(uint32_t now);
  // The look-up's log lines, out of line: they build strings.
  [[gnu::cold, gnu::noinline]] void LogBlockOutside(int32_t shapeRow);
  [[gnu::cold, gnu::noinline]] void LogFrameOutside(int32_t shapeRow, int64_t frame);
  int32_t FindSlot(int32_t row) const {
    return row >= 0 && static_cast<std::size_t>(row) < slotOfRow_.size() ? slotOfRow_[static_cast<std::size_t>(row)]
                                                                         : 0;
  }
  int32_t ChooseSlot() const;
  bool FillSlot(int32_t slot, const JmaIndexRow& row, int32_t shapeRow);
  // In cache mode: the slot holding the row, filled on a miss; 0 on failure.
  // The hit inline, the refill out of line: nearly every look-up hits.
  int32_t SlotForRow(int32_t shapeRow, const JmaIndexRow& row) {
    const int32_t slot = FindSlot(shapeRow);
    return slot != 0 ? slot : RefillSlotFor(shapeRow, row);
  }
  [[gnu::noinline]] int32_t RefillSlotFor(int32_t shapeRow, const JmaIndexRow& row);
  // The same for the index row at index, in jmaData_.
  [[gnu::noinline]] int32_t RefillSlotFor(int32_t shapeRow, const uint8_t* index);
  std::span<const uint8_t> OtherBlockOfRow(int32_t shapeRow);
  std::span<const uint8_t> BlockIn(int32_t slot, const JmaIndexRow& row) const {
    const std::span<const uint8_t> data = slotBytes_[slot];
    return data.first(std::min<std::size_t>(data.size(), row.BlockSize));
  }

  std::string name_;
  uint32_t serial_ = 0;
  static constexpr uint8_t kUnanswered = 255;
  mutable std::array<uint8_t, static_cast<std::size_t>(TSetNameQuestion::Count)> nameAnswers_ = [] {
    std::array<uint8_t, static_cast<std::size_t>(TSetNameQuestion::Count)> a{};
    a.fill(kUnanswered);
    return a;
  }();
  uint8_t cacheMode_ = 0;
  uint32_t shapeCount_ = 0;
  std::vector<uint8_t> jmaData_;  // whole file, or header and index rows
  uint32_t indexRows_ = 0;        // the rows whose index row lies inside jmaData_
  std::vector<uint8_t> jxaData_;
  uint32_t jxaRows_ = 0;  // the whole action-row records in jxaData_; 0 while the set is empty
  bool jxaPresent_ = false;
  platform::ReadOnlyFile jmaFile_;  // cache mode: blocks are brought into slots as needed
  int32_t slotCount_ = 0;
  struct TSlotHead {
    int32_t Key = -1;  // the shape row held; -1 empty
    uint32_t Stamp = 0;
  };
  void SetSlot(int32_t i, const TSpriteSlot& slot) {
    slots_[i] = {slot.Key, slot.Stamp};
    uses_[i] = static_cast<int16_t>(slot.Uses);
  }
  std::array<TSlotHead, kMaxSlots + 1> slots_{};
  // The use scores apart and padded with the highest score, so that the
  // choice of a slot to refill compares them eight at a time. A score stays
  // within -3..250, so 16 bits hold it.
  static constexpr std::size_t kUsesSize = (kMaxSlots + 1 + 7) / 8 * 8;
  alignas(16) std::array<int16_t, kUsesSize> uses_ = [] {
    std::array<int16_t, kUsesSize> a{};
    a.fill(std::numeric_limits<int16_t>::max());
    return a;
  }();
  // cache mode: the blocks read into the slots (each read writes its whole block)
  std::array<std::vector<uint8_t, media::THeldNoClearAllocator<uint8_t, media::THeldPictures::SpriteBlocks>>,
             kMaxSlots + 1>
      slotData_{};
  std::array<std::span<const uint8_t>, kMaxSlots + 1> slotBytes_{};  // each slot's block
  std::vector<uint8_t> slotOfRow_;  // cache mode: the slot holding each shape row, 0 for none
  int32_t currentSlot_ = 0;
  static constexpr uint32_t kAgeStepMs = 1000;
  uint32_t agedAt_ = 0;     // the tick of the last ageing pass
  uint32_t nextDueIn_ = 0;  // after it, the least time until a slot is due
  TSpriteFrameRef current_;
  // The block of the current frame as its look-up found it; emptied when a
  // slot's bytes change or a kept frame is made current.
  std::span<const uint8_t> currentBlock_;
  static constexpr TJxaActionRow kNoCounts{};
  const uint8_t* actionCounts_ = kNoCounts.data();
  const uint8_t* lastIndex_ = nullptr;  // in jmaData_
  bool lookupFailed_ = false;
  uint64_t refills_ = 0;
  bool loggedBadFrame_ = false;
  TColourTables colourTables_;
};

inline void Trole_show::LoadFrameInfoInline(const TShapeRef& shape, int32_t frameNo, int32_t row, TKeptFrame* keep) {
  if (shape.Id < 1000) return;
  current_.Valid = false;
  // An empty set has no action rows, so no shape of it has counts: only a
  // shape that has none can belong to an empty set.
  if (!shape.Counts) {
    lookupFailed_ = !IsEmpty();
    return;
  }
  const int32_t r = shape.Row;
  lookupFailed_ = true;  // until the frame is found or the row is known to hold no shape
  actionCounts_ = shape.Counts;
  int64_t frame = 0;
  if (uint32_t(r) >= indexRows_ || !FrameIndexOf(shape.Counts, row, frameNo, frame)) return;
  // Each copy of the index row and of the frame header is read from the
  // file's bytes, which nothing here writes.
  const uint8_t* const index = jmaData_.data() + kJmaHeaderSize + std::size_t(r) * kJmaIndexRowSize;
  lastIndex_ = index;
  if (index[0] == 0) {  // NameLength 0: no shape in this row, nothing to draw, nothing wrong
    lookupFailed_ = false;
    return;
  }
  std::span<const uint8_t> block;
  if (cacheMode_ == 0) {
    JmaIndexRow row;
    ReadIndexRowAt(index, row);
    block = BlockOf(jmaData_, row);
  } else {
    AgeSlots();
    // In cache mode every row below indexRows_ has its place in slotOfRow_.
    int32_t slot = slotOfRow_[static_cast<uint32_t>(r)];
    if (slot == 0 && (slot = RefillSlotFor(r, index)) == 0) return;
    currentSlot_ = slot;
    uses_[slot] = static_cast<int16_t>(std::min(uses_[slot] + 1, 250));
    block = slotBytes_[slot].first(std::min<std::size_t>(slotBytes_[slot].size(), sprite_bytes::Le32(index + 20)));
  }
  uint32_t frames = 0;
  if (!ReadBlockFrameCount(block, frames)) return LogBlockOutside(r);
  BlockFrames = frames;
  const uint64_t headerAt = kJmaBlockHeaderSize + uint64_t(frame) * kJmaFrameHeaderSize;
  if (frame >= frames || !sprite_bytes::Fits(block, headerAt, kJmaFrameHeaderSize)) return LogFrameOutside(r, frame);
  const uint8_t* const header = block.data() + headerAt;
  const uint32_t width = sprite_bytes::Le32(header + 28), height = sprite_bytes::Le32(header + 32);
  FrameWidth = width <= 65535 ? static_cast<int32_t>(width) : 0;
  FrameHeight = height <= 65000 ? static_cast<int32_t>(height) : 0;
  ImageX = sprite_bytes::Le16(header + 16);
  ImageY = sprite_bytes::Le16(header + 18);
  current_.Valid = true;
  currentBlock_ = block;
  current_.ShapeRow = r;
  current_.FrameIndex = frame;
  ReadIndexRowAt(index, current_.IndexRow);
  ReadFrameHeaderAt(header, current_.FrameHeader);
  if (keep) {
    keep->ShapeRow = r;
    keep->FrameIndex = frame;
    ReadFrameHeaderAt(header, keep->FrameHeader);
  }
  lookupFailed_ = false;
}

}  // namespace actors
