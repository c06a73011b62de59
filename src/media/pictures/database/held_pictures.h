#pragma once
// What the program holds of its pictures beside the pixel blocks the memory
// budget counts: decoded map tiles, decoded JPEG rows kept for reuse, the
// sprite sets' blocks in their cache slots, the persons' composed figures and
// the map's kept backgrounds.
// A figure for reports only: it frees nothing and limits nothing.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace media {

enum class THeldPictures : uint8_t { MapTiles, JpegRows, SpriteBlocks, Figures, Backdrops, Count };

namespace detail {
inline std::atomic<int64_t> g_heldPictures[static_cast<size_t>(THeldPictures::Count)];
}

inline void NoteHeldPictures(THeldPictures kind, int64_t bytes) {
  detail::g_heldPictures[static_cast<size_t>(kind)].fetch_add(bytes, std::memory_order_relaxed);
}
inline uint64_t HeldPictureBytes(THeldPictures kind) {
  const int64_t bytes = detail::g_heldPictures[static_cast<size_t>(kind)].load(std::memory_order_relaxed);
  return bytes > 0 ? uint64_t(bytes) : 0;
}

// An allocator whose blocks count as held pictures of one kind, growing
// without clearing: for blocks whose reads write every value.
template <class T, THeldPictures Kind>
struct THeldNoClearAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = THeldNoClearAllocator<U, Kind>;
  };
  THeldNoClearAllocator() = default;
  template <class U>
  THeldNoClearAllocator(const THeldNoClearAllocator<U, Kind>&) noexcept {}
  T* allocate(size_t n) {
    T* p = std::allocator<T>::allocate(n);
    NoteHeldPictures(Kind, int64_t(n * sizeof(T)));
    return p;
  }
  void deallocate(T* p, size_t n) noexcept {
    NoteHeldPictures(Kind, -int64_t(n * sizeof(T)));
    std::allocator<T>::deallocate(p, n);
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

}  // namespace media
