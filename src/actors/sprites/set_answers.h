#pragma once
// Answers of sprite-set look-ups by a short name (and a shape), kept until the
// sets are loaded again. A frame asks for the same few sets by name for every
// figure it draws; a table of recent answers spares the name's hashing.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace actors {

class Trole_show;

class TSetAnswers {
 public:
  // Stands for "no shape" in a look-up by name alone.
  static constexpr int32_t kNoShape = INT32_MIN;

  // The answer kept for (name, shape) in this generation of the sets, or the
  // one compute() gives, kept for next time. Names of more than 7 bytes are
  // not kept.
  template <class Compute>
  Trole_show* Find(std::string_view name, int32_t shape, uint32_t generation, Compute compute) {
    if (name.size() > 7) return compute();
    uint64_t key = uint64_t{name.size()} << 56;
    std::memcpy(&key, name.data(), name.size());
    Entry& e = entries_[Index(key, shape)];
    if (e.Generation == generation && e.Name == key && e.Shape == shape) return e.Set;
    Trole_show* set = compute();
    e = {key, shape, generation, set};
    return set;
  }

 private:
  static constexpr int kBits = 10;
  struct Entry {
    uint64_t Name = 0;  // the name's bytes, its length in the top byte
    int32_t Shape = 0;
    uint32_t Generation = 0;  // 0: empty
    Trole_show* Set = nullptr;
  };
  static size_t Index(uint64_t key, int32_t shape) {
    const uint64_t h = (key ^ (uint64_t(uint32_t(shape)) * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull;
    return size_t(h >> (64 - kBits));
  }
  std::array<Entry, size_t{1} << kBits> entries_{};
};

}  // namespace actors
