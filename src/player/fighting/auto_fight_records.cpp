/*
 * Two auto-fight records are turned into packed little-endian bytes and back. Each has one Walk
 * that lists its fields in byte order, and Pack, Unpack and PackedSize all run that same Walk,
 * with Packer either writing, reading or just counting.
 */
#include "player/fighting/auto_fight_records.h"

#include <type_traits>

namespace player {
namespace {

// Writes and reads the byte forms through one field list per record, so the
// two directions cannot drift apart. Reads past a short input give zeros.
class Packer {
 public:
  // A non-null out selects writing and leaves in unused; nullptr selects reading.
  constexpr Packer(uint8_t* out, std::span<const uint8_t> in) : out_(out), in_(in) {}

  template <class T>
  constexpr void Field(T& value) {
    using U = std::make_unsigned_t<T>;
    if (out_ != nullptr) {
      const U v = static_cast<U>(value);
      // Low byte first: a 16-bit 0x1234 is stored as 34 12. Nothing checks the end of the buffer,
      // so a Walk must fit its record's Bytes.
      for (size_t i = 0; i < sizeof(T); ++i) out_[at_ + i] = static_cast<uint8_t>(v >> (8 * i));
    } else {
      U v = 0;
      for (size_t i = 0; i < sizeof(T); ++i) {
        if (at_ + i < in_.size()) v = static_cast<U>(v | (U{in_[at_ + i]} << (8 * i)));
      }
      value = static_cast<T>(v);
    }
    at_ += sizeof(T);
  }
  // Elements first..N-1 of an array.
  template <class T, size_t N>
  constexpr void Fields(std::array<T, N>& list, size_t first) {
    // With first = 1, element 0 takes no byte and keeps its default after a read.
    for (size_t i = first; i < N; ++i) Field(list[i]);
  }
  constexpr size_t Size() const { return at_; }

 private:
  uint8_t* out_;
  std::span<const uint8_t> in_;
  size_t at_ = 0;
};

constexpr void Walk(Packer& p, RecAutoFightSet& r) {
  p.Field(r.SetsOn);
  p.Field(r.PartnerSetsOn);
  p.Field(r.PartnerId);
  p.Fields(r.Options, 0);
  p.Fields(r.DefaultAction, 0);
  p.Fields(r.ProcAction, 0);
  p.Fields(r.ProcTarget, 1);
  p.Fields(r.ProcKind, 1);
  p.Fields(r.HealThreshold, 1);
  p.Fields(r.HealKind, 1);
  p.Fields(r.HealAction, 1);
  p.Fields(r.HealTarget, 1);
  p.Field(r.StandMode);
  p.Field(r.TargetMode);
}

// ProcKind precedes ProcTarget here, the reverse of the other record. The size asserts would not
// notice a swap of equally sized fields.
constexpr void Walk(Packer& p, RecAutoFightSetPlus& r) {
  p.Field(r.Active);
  p.Fields(r.Options, 1);
  p.Fields(r.DefaultAction, 1);
  p.Fields(r.ProcAction, 1);
  p.Fields(r.ProcKind, 1);
  p.Fields(r.ProcTarget, 1);
  p.Fields(r.HealThreshold, 1);
  p.Fields(r.HealKind, 1);
  p.Fields(r.HealAction, 1);
  p.Fields(r.HealTarget, 1);
  p.Field(r.ThresholdMode);
  p.Field(r.ExtraThreshold);
  p.Field(r.FaintAction);
  p.Field(r.FaintTarget);
}

template <class Record>
typename Record::Bytes Pack(const Record& record) {
  typename Record::Bytes bytes{};
  // Field needs a mutable reference because it also reads, so a const record is walked through a
  // copy.
  Record copy = record;
  Packer p(bytes.data(), {});
  Walk(p, copy);
  return bytes;
}

template <class Record>
Record Unpack(std::span<const uint8_t> bytes) {
  Record record;
  Packer p(nullptr, bytes);
  Walk(p, record);
  return record;
}

// The field lists must cover the byte forms exactly.
template <class Record>
constexpr size_t PackedSize() {
  Record r;
  // Reading from an empty span still advances the position, which leaves the total size.
  Packer p(nullptr, {});
  Walk(p, r);
  return p.Size();
}
static_assert(PackedSize<RecAutoFightSet>() == RecAutoFightSet::kBytes);
static_assert(PackedSize<RecAutoFightSetPlus>() == RecAutoFightSetPlus::kBytes);

}  // namespace

RecAutoFightSet RecAutoFightSet::Fresh() {
  RecAutoFightSet r;
  r.StandMode = 1;
  r.TargetMode = 1;
  return r;
}
RecAutoFightSet::Bytes RecAutoFightSet::ToBytes() const { return Pack(*this); }
// Empty input gives StandMode 0, not the 1 of Fresh.
RecAutoFightSet RecAutoFightSet::FromBytes(std::span<const uint8_t> bytes) { return Unpack<RecAutoFightSet>(bytes); }

RecAutoFightSetPlus RecAutoFightSetPlus::Fresh() {
  RecAutoFightSetPlus r;
  // Entry 0 is only a filler that is never packed; the choices are entries 1..3.
  r.ProcTarget = {0, 1, 1, 1};
  r.HealTarget = {0, 4, 4, 0};
  r.ThresholdMode = 1;
  r.FaintTarget = 1;
  return r;
}
RecAutoFightSetPlus::Bytes RecAutoFightSetPlus::ToBytes() const { return Pack(*this); }
RecAutoFightSetPlus RecAutoFightSetPlus::FromBytes(std::span<const uint8_t> bytes) {
  return Unpack<RecAutoFightSetPlus>(bytes);
}

}  // namespace player
