#pragma once
// Seams to subsystems built later. Each seam is a small interface with inert
// defaults; the subsystem that implements it installs it at start-up, and
// tests install recording fakes.
namespace base {

// The installed implementation of a seam, or nullptr.
template <class S>
S*& ServiceSlot() {
  static S* slot = nullptr;
  return slot;
}

// The installed implementation, or the interface's own inert instance.
template <class S>
S& Service() {
  static S inert;
  S* installed = ServiceSlot<S>();
  return installed ? *installed : inert;
}

// nullptr restores the inert default. The caller keeps ownership.
template <class S>
void SetService(S* implementation) {
  ServiceSlot<S>() = implementation;
}

// Installs a seam for the life of a scope (tests, start-up).
template <class S>
class ScopedService {
 public:
  explicit ScopedService(S& implementation) : previous_(ServiceSlot<S>()) { SetService(&implementation); }
  ~ScopedService() { SetService(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  S* previous_;
};

}  // namespace base
