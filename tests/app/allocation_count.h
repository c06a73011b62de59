#pragma once
// Counts the heap allocations the calling thread makes while a counter is
// open. It rides on the address sanitizer's allocation hooks, so it counts
// only in the sanitized build; elsewhere Available() is false.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace app_tests {

class AllocationCount {
 public:
  static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    return installed;
#else
    return false;
#endif
  }
  // Runs step with counting on; returns the allocations it made.
  template <class Step>
  static long During(Step&& step) {
    Counting() = true;
    Count() = 0;
    step();
    Counting() = false;
    return Count();
  }

 private:
  static bool& Counting() {
    thread_local bool counting = false;
    return counting;
  }
  static long& Count() {
    thread_local long count = 0;
    return count;
  }
  static void OnMalloc(const volatile void*, std::size_t) {
    if (Counting()) ++Count();
  }
  static void OnFree(const volatile void*) {}
};

}  // namespace app_tests
