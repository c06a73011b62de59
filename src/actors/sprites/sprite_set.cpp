/*
 * Opens a sprite set's file pair, checks its sizes and supplies the shape blocks that look-ups
 * need. With cacheMode 0 the whole shape file stays in memory; otherwise only its header and index
 * do, and blocks are read into numbered slots. A miss goes through RefillSlotFor, which lets
 * ChooseSlot pick the slot with the least score and FillSlot replace its block, while AgeSlotsAt
 * lowers scores over time and drops idle blocks. Slot keys, slotOfRow_, the byte spans and
 * currentBlock_ describe the same storage and have to change together.
 */
#include "actors/sprites/sprite_set.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <optional>

#include <emmintrin.h>

#include "actors/sprite_world.h"
#include "actors/sprites/figure_cache.h"
#include "base/time_utils.h"
#include "platform/files/files.h"
#include "platform/system/log.h"

namespace actors {
namespace {

bool SpriteSetBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The same clock AgeSlots reads, so stamps and ageing passes can be compared.
uint32_t Now() { return steady::FrameTick(); }

}  // namespace

namespace {
// Rows outside the listed ranges give 0, which for a reduced shape means no frames, as
// RowFrameCount takes the smaller count.
constexpr uint8_t ReducedCount(int32_t row) {
  const auto between = [row](int32_t lo, int32_t hi) { return row >= lo && row <= hi; };
  if (between(0, 25) || between(32, 43) || row == 64 || row == 65) return 4;
  if (row == 26 || row == 27 || row == 44 || row == 45 || between(54, 63) || between(66, 73)) return 2;
  if (between(28, 31) || between(46, 53) || row == 99) return 1;
  return 0;
}
}  // namespace

uint8_t ReducedFrameCount(int32_t row) { return ReducedCount(row); }

namespace detail {
// Built by the function behind ReducedFrameCount, so table and function agree; constinit makes it
// ready before any dynamic initialisation runs.
constinit const std::array<uint8_t, kJxaActionRowSize> kReducedFrameCounts = [] {
  std::array<uint8_t, kJxaActionRowSize> counts{};
  for (std::size_t row = 0; row < counts.size(); ++row) counts[row] = ReducedCount(static_cast<int32_t>(row));
  return counts;
}();
}  // namespace detail

uint8_t RangeFrameCount(int32_t row, uint8_t range) {
  if (SpriteSetBetween(row, 0, 7)) return 5;
  if (row == 9 || row == 11 || row == 13 || row == 15 || SpriteSetBetween(row, 40, 43)) return 8;
  if (SpriteSetBetween(row, 26, 29)) return range != 0 ? range : 5;
  if (SpriteSetBetween(row, 30, 37) || SpriteSetBetween(row, 62, 65)) return 6;
  return 0;
}

// Unlike RangeFrameCount, an unlisted row gives back the caller's frameCount rather than 0. Row 9
// has 8 frames and starts at 5; row 26 with range 3 gives 3 for both.
uint8_t RangeFirstFrame(int32_t row, uint8_t frameCount, uint8_t range) {
  if (SpriteSetBetween(row, 0, 7) || row == 9 || row == 11 || row == 13 || row == 15 || SpriteSetBetween(row, 30, 37) ||
      SpriteSetBetween(row, 40, 43) || SpriteSetBetween(row, 62, 65)) {
    return 5;
  }
  if (SpriteSetBetween(row, 26, 29)) return range != 0 ? range : 5;
  return frameCount;
}

bool IsPlainSetName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  // Dots, slashes and bytes beyond ASCII fail, so the name cannot climb out of the folder or bring
  // its own extension.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
  });
}

Trole_show::Trole_show(const platform::FileSystem& files, std::string_view name, uint8_t cacheMode)
    : Trole_show(files.ReadFolder("jma\\"), name, cacheMode) {}

Trole_show::Trole_show(const platform::FileSystem::FolderReader& jmaFolder, std::string_view name, uint8_t cacheMode)
    : name_(name), cacheMode_(cacheMode) {
  static std::atomic<uint32_t> opened{0};
  // Taken before the name check, so a refused set has its own serial too.
  serial_ = ++opened;
  if (!IsPlainSetName(name)) {
    platform::LogWarning("sprite set name refused: " + std::string(name));
    return;
  }
  LoadJma(jmaFolder, name_ + ".jma");
  // Must follow LoadJma: the action rows are counted only when the set is not empty.
  LoadJxa(jmaFolder, name_ + ".jxa");
}

Trole_show::~Trole_show() {
  TFigureCache::SetGone();
  // Takes back what LoadJma added. After a failed load jmaData_ is empty and the amount is 0.
  if (cacheMode_ == 0) media::NoteHeldPictures(media::THeldPictures::SpriteBlocks, -int64_t(jmaData_.size()));
}

// Results must stay within kMaxSlots, the size of the slot arrays.
int32_t Trole_show::SlotCountFor(uint8_t memoryMode) const {
  const bool shortMemory = memoryMode == 2;
  if (name_ == "006") return shortMemory ? 2 : 3;
  if (name_ == "003w" || name_ == "004w" || name_ == "005w") return 25;
  // 002w is created with 25 slots but its policy counts 40 (10 short), capped by what exists.
  if (name_ == "001w" || name_ == "002w" || name_ == "005w_01") return shortMemory ? 10 : 25;
  return shortMemory ? 10 : kMaxSlots;
}

// jmaData_ is filled only near the end, so an early return leaves IsEmpty() true.
void Trole_show::LoadJma(const platform::FileSystem::FolderReader& folder, const std::string& file) {
  std::vector<uint8_t> data;
  uint32_t count = 0;
  if (cacheMode_ == 0) {
    std::optional<std::vector<uint8_t>> all = folder.ReadAll(file);
    if (!all) return;
    data = std::move(*all);
    if (!ReadShapeCount(data, count)) return;
  } else {
    // Read, never mapped: a mapped file's pages around each block read (the
    // kernel maps up to a large page with it) would count in the program's
    // memory until given back. The refills are small reads, which the
    // access time's update would make a good deal dearer.
    jmaFile_ = platform::ReadOnlyFile::UnmappedFromDescriptor(folder.OpenFile(file),
                                                              platform::ReadOnlyFile::AccessTime::Leave);
    if (!jmaFile_.IsOpen()) return;
    data.resize(kJmaHeaderSize);
    if (jmaFile_.Size() < kJmaHeaderSize || !jmaFile_.ReadAt(0, data)) return;
    ReadShapeCount(data, count);
    // Worked out in 64 bits and checked before the resize, so a wild count neither wraps nor asks
    // for more memory than the file's own size.
    const uint64_t indexEnd = kJmaHeaderSize + uint64_t{count} * kJmaIndexRowSize;
    if (indexEnd > jmaFile_.Size()) {
      platform::LogWarning("sprite set " + name_ + ": shape count " + std::to_string(count) + " past the file");
      return;
    }
    data.resize(indexEnd);
    if (!jmaFile_.ReadAt(kJmaHeaderSize, std::span<uint8_t>(data).subspan(kJmaHeaderSize))) return;
    slotCount_ = SlotCountFor(SpriteWorld().MemoryMode());
    // Score 0 opens these slots to ChooseSlot; the ones past slotCount_ keep the highest score and
    // are not picked.
    for (int32_t i = 1; i <= slotCount_; ++i) SetSlot(i, {-1, 0, Now()});
  }
  if (count == 0) {
    slotCount_ = 0;
    return;
  }
  shapeCount_ = count;
  // One byte per row is enough, as slot numbers end at kMaxSlots.
  if (cacheMode_ != 0) slotOfRow_.assign(count, 0);
  jmaData_ = std::move(data);
  // A whole file's blocks are all held; a cached set's slots count their own.
  if (cacheMode_ == 0) media::NoteHeldPictures(media::THeldPictures::SpriteBlocks, int64_t(jmaData_.size()));
  // A whole file is not checked against its count above, so the smaller number limits look-ups to
  // index rows that are really there.
  indexRows_ = static_cast<uint32_t>(std::min<uint64_t>(count, (jmaData_.size() - kJmaHeaderSize) / kJmaIndexRowSize));
}

void Trole_show::LoadJxa(const platform::FileSystem::FolderReader& folder, const std::string& file) {
  std::optional<std::vector<uint8_t>> all = folder.ReadAll(file);
  if (!all) return;
  jxaData_ = std::move(*all);
  jxaPresent_ = true;
  if (!IsEmpty() && jxaData_.size() >= kJxaHeaderSize) {
    // The division drops an incomplete record at the end.
    jxaRows_ = static_cast<uint32_t>(std::min<uint64_t>((jxaData_.size() - kJxaHeaderSize) / kJxaActionRowSize,
                                                        std::numeric_limits<uint32_t>::max()));
  }
}

bool Trole_show::ClientBusy() { return SpriteWorld().ClientBusy(); }

void Trole_show::LoadFrameInfo(const TShapeRef& shape, int32_t frameNo, int32_t row, TKeptFrame* keep) {
  LoadFrameInfoInline(shape, frameNo, row, keep);
}

void Trole_show::LogBlockOutside(int32_t shapeRow) {
  LogBadFrame("shape row " + std::to_string(shapeRow) + ": block outside the file");
}

void Trole_show::LogFrameOutside(int32_t shapeRow, int64_t frame) {
  LogBadFrame("shape row " + std::to_string(shapeRow) + ": frame " + std::to_string(frame) + " outside its block");
}

void Trole_show::UseFrame(const TKeptFrame& frame) {
  JmaIndexRow index;
  // An unreadable row returns before anything changes, so the previous frame stays current.
  if (frame.ShapeRow < 0 || !ReadIndexRow(jmaData_, frame.ShapeRow, index)) return;
  current_ = {true, frame.ShapeRow, frame.FrameIndex, index, frame.FrameHeader};
  // The slot may have been refilled since the frame was kept; an empty span makes BlockOfRow find
  // the block again.
  currentBlock_ = {};
  lastIndex_ = jmaData_.data() + kJmaHeaderSize + std::size_t(frame.ShapeRow) * kJmaIndexRowSize;
  // A size over its limit becomes 0 rather than being cut to the limit.
  FrameWidth = frame.FrameHeader.Width <= 65535 ? static_cast<int32_t>(frame.FrameHeader.Width) : 0;
  FrameHeight = frame.FrameHeader.Height <= 65000 ? static_cast<int32_t>(frame.FrameHeader.Height) : 0;
  ImageX = frame.FrameHeader.ImageX;
  ImageY = frame.FrameHeader.ImageY;
  lookupFailed_ = false;
}

std::span<const uint8_t> Trole_show::OtherBlockOfRow(int32_t shapeRow) {
  JmaIndexRow index;
  if (IsEmpty() || shapeRow < 0 || uint32_t(shapeRow) >= shapeCount_ || !ReadIndexRow(jmaData_, shapeRow, index)) {
    return {};
  }
  if (cacheMode_ == 0) return BlockOf(jmaData_, index);
  // The current slot may hold another row by now, so its key is checked first.
  if (currentSlot_ != 0 && slots_[currentSlot_].Key == shapeRow) return BlockIn(currentSlot_, index);
  // A block brought in this way starts at score 0 and gains nothing until a look-up uses it. The
  // span lasts until the slot is refilled or aged out.
  const int32_t slot = SlotForRow(shapeRow, index);
  return slot == 0 ? std::span<const uint8_t>{} : BlockIn(slot, index);
}

void Trole_show::AgeSlotsAt(uint32_t now) {
  int64_t nearest = kAgeStepMs;
  for (int32_t i = 1; i <= slotCount_; ++i) {
    TSlotHead& slot = slots_[i];
    if (slot.Key == -1) continue;
    // A due slot loses one point per pass however late the pass comes. A block looked up once has
    // score 1 and goes 0, -1, -2, then is dropped at -3, after about four seconds unused.
    if (base::TickCountElapsed(kAgeStepMs, slot.Stamp, now)) {
      if (--uses_[i] < -2) {
        slotData_[i].clear();
        // The spans point into the cleared vector, so both are emptied with it.
        slotBytes_[i] = {};
        currentBlock_ = {};
        // Needs the old key, so it comes before SetSlot erases it.
        slotOfRow_[static_cast<std::size_t>(slot.Key)] = 0;
        SetSlot(i, {-1, 0, 0});
        continue;
      }
      slot.Stamp = now;
    }
    // A slot stamped 400 ms ago is due in 600; the smallest such wait lets AgeSlots skip passes
    // until then.
    nearest = std::min<int64_t>(nearest, int64_t{kAgeStepMs} - int64_t{now - slot.Stamp});
  }
  agedAt_ = now;
  nextDueIn_ = static_cast<uint32_t>(nearest);
}

int32_t Trole_show::ChooseSlot() const {
  // The first slot of the least score; index 0 and the slots past the count
  // hold the highest score and are never that least.
  if (slotCount_ == 0) return 0;
  // The aligned loads rely on the alignas(16) of uses_, and its padding to a multiple of 8 keeps
  // them inside the array.
  const auto* uses = reinterpret_cast<const __m128i*>(uses_.data());
  __m128i least = _mm_load_si128(uses);
  for (std::size_t i = 1; i < kUsesSize / 8; ++i) least = _mm_min_epi16(least, _mm_load_si128(uses + i));
  // Then the least of all eight in each lane.
  least = _mm_min_epi16(least, _mm_shuffle_epi32(least, 0x4E));
  least = _mm_min_epi16(least, _mm_shuffle_epi32(least, 0xB1));
  least = _mm_min_epi16(least, _mm_shufflelo_epi16(least, 0xB1));
  // The lowest two lanes now both hold the least score; copying that pair fills all eight for the
  // comparison.
  least = _mm_shuffle_epi32(least, 0);
  for (std::size_t i = 0; i < kUsesSize / 8; ++i) {
    const int equal = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(uses + i), least));
    // The mask has two bits per score, hence the halving: a match in lane 3 of the third group has
    // 6 trailing zeros and gives 16 + 3 = slot 19. The lowest slot wins a tie.
    if (equal != 0) return static_cast<int32_t>(8 * i) + std::countr_zero(static_cast<unsigned>(equal)) / 2;
  }
  return 0;
}

bool Trole_show::FillSlot(int32_t slot, const JmaIndexRow& row, int32_t shapeRow) {
  auto& data = slotData_[slot];
  const uint32_t now = Now();
  // Without this the old row would still lead to this slot and get another shape's bytes.
  if (slots_[slot].Key != -1) slotOfRow_[static_cast<std::size_t>(slots_[slot].Key)] = 0;
  // Marked empty before the read, so a failure below leaves a free slot and not one that claims a
  // block it lost.
  SetSlot(slot, {-1, 0, now});
  data.clear();
  slotBytes_[slot] = {};
  currentBlock_ = {};
  // The 64-bit sum keeps an offset of 0xFFFFFFF0 with size 0x20 past the file's end; in 32 bits it
  // would wrap to 0x10.
  if (uint64_t{row.BlockOffset} + row.BlockSize > jmaFile_.Size()) return false;
  // Copied out of the file: in place, the pages around each block (which the
  // kernel maps with it) would stay resident as long as the block is in use.
  data.resize(row.BlockSize);
  if (!jmaFile_.ReadAt(row.BlockOffset, data)) {
    data.clear();
    return false;
  }
  // Set only after the resize, which may have moved the vector's storage.
  slotBytes_[slot] = data;
  ++refills_;
  SetSlot(slot, {shapeRow, 0, now});
  // Entered last, once the bytes are complete, as a non-zero entry counts as a hit.
  slotOfRow_[static_cast<std::size_t>(shapeRow)] = static_cast<uint8_t>(slot);
  return true;
}

int32_t Trole_show::RefillSlotFor(int32_t shapeRow, const uint8_t* index) {
  JmaIndexRow row;
  ReadIndexRowAt(index, row);
  return RefillSlotFor(shapeRow, row);
}

int32_t Trole_show::RefillSlotFor(int32_t shapeRow, const JmaIndexRow& row) {
  const int32_t slot = ChooseSlot();
  // Slot 0 is never filled, so 0 can stand for failure.
  if (slot == 0 || !FillSlot(slot, row, shapeRow)) return 0;
  return slot;
}

void Trole_show::LogBadFrame(std::string_view what) {
  // One line per set, since a damaged frame may be looked up again on every draw.
  if (loggedBadFrame_) return;
  loggedBadFrame_ = true;
  platform::LogWarning("sprite set " + name_ + ": " + std::string(what));
}

}  // namespace actors
