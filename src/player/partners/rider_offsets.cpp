/*
 * Reads the rider offsets file from memory in one pass and gives back either the whole set or
 * none. The reader moves forward through the bytes and does not check its own reads, so the parser
 * asks Has before each group of them. The result is built in a local object, which means a failure
 * halfway leaves the caller nothing but the reason.
 */
#include "player/partners/rider_offsets.h"

#include <cstring>
#include <utility>

namespace player {
namespace {

class TReader {
 public:
  explicit TReader(std::span<const uint8_t> b) : b_(b) {}
  // at_ never passes the size as long as reads are checked first, so the subtraction can't wrap
  // around.
  bool Has(size_t n) const { return b_.size() - at_ >= n; }
  uint16_t U16() {
    const uint16_t v = static_cast<uint16_t>(b_[at_] | b_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  int32_t I32() {
    // The top byte is widened to unsigned before the shift, as a value of 128 or more would
    // otherwise run into the sign bit of an int.
    const uint32_t v = b_[at_] | b_[at_ + 1] << 8 | b_[at_ + 2] << 16 | static_cast<uint32_t>(b_[at_ + 3]) << 24;
    at_ += 4;
    return static_cast<int32_t>(v);
  }
  bool Magic() {
    if (!Has(4) || std::memcmp(b_.data(), "RDOF", 4) != 0) return false;
    at_ += 4;
    return true;
  }
  bool AtEnd() const { return at_ == b_.size(); }

 private:
  std::span<const uint8_t> b_;
  size_t at_ = 0;
};

bool ReadPairs(TReader& r, std::map<uint16_t, uint16_t>& out) {
  if (!r.Has(2)) return false;
  const uint16_t n = r.U16();
  if (!r.Has(size_t{n} * 4)) return false;
  for (uint16_t i = 0; i < n; ++i) {
    // Read in a statement of its own, because the figure comes before its block in the file. If a
    // figure is listed twice, the later block wins.
    const uint16_t figure = r.U16();
    out[figure] = r.U16();
  }
  return true;
}

bool ReadFigures(TReader& r, std::set<uint16_t>& out) {
  if (!r.Has(2)) return false;
  const uint16_t n = r.U16();
  if (!r.Has(size_t{n} * 2)) return false;
  for (uint16_t i = 0; i < n; ++i) out.insert(r.U16());
  return true;
}

// Block numbers start at 0, so with 3 blocks the number 3 is already refused.
bool BlocksKnown(const std::map<uint16_t, uint16_t>& map, size_t blocks) {
  for (const auto& [figure, block] : map)
    if (block >= blocks) return false;
  return true;
}

std::optional<TRiderOffsets> Fail(std::string& error, std::string why) {
  error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<TRiderOffsets> ParseRiderOffsets(std::span<const uint8_t> file, std::string& error) {
  TReader r(file);
  TRiderOffsets o;
  if (!r.Magic() || !r.Has(2)) return Fail(error, "not a rider offsets file");
  if (const uint16_t version = r.U16(); version != kRiderOffsetsVersion)
    return Fail(error, "rider offsets version " + std::to_string(version));
  // The calls run from left to right and stop at the first failure, so their order is the order of
  // the lists in the file.
  if (!ReadPairs(r, o.Figures) || !ReadPairs(r, o.Moving) || !ReadFigures(r, o.Tall) || !ReadFigures(r, o.FrameZero) ||
      !r.Has(2))
    return Fail(error, "rider offsets lists cut short");
  const uint16_t blocks = r.U16();
  // A block takes 90 * 4 = 360 bytes, so a count of 2 needs 720 more. This is checked before the
  // resize, so that a wrong count allocates nothing.
  if (!r.Has(size_t{blocks} * kRiderBlockValues * 4)) return Fail(error, "rider offsets blocks cut short");
  o.Blocks.resize(blocks);
  for (TRiderBlock& block : o.Blocks)
    for (int32_t& v : block) v = r.I32();
  if (!r.AtEnd()) return Fail(error, "rider offsets file longer than its blocks");
  // KP_TRidePet indexes Blocks with these numbers without a check of its own, so it relies on this
  // one.
  if (!BlocksKnown(o.Figures, blocks) || !BlocksKnown(o.Moving, blocks))
    return Fail(error, "rider offsets name a block they do not hold");
  return o;
}

}  // namespace player
