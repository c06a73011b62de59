#pragma once
// Seams to subsystems built later. Each seam is a small interface declared in
// src/seams/ with inert defaults; the subsystem that implements it installs it
// at start-up, and tests install recording fakes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  S* installed = base::ServiceSlot<S>();
  return installed ? *installed : inert;
}

// nullptr restores the inert default. The caller keeps ownership.
template <class S>
void SetService(S* implementation) {
  base::ServiceSlot<S>() = implementation;
}

// Installs a seam for the life of a scope (tests, start-up).
template <class S>
class ScopedService {
 public:
  explicit ScopedService(S& implementation) : previous_(base::ServiceSlot<S>()) { SetService(&implementation); }
  ~ScopedService() { SetService(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  S* previous_;
};

// Seams installed together at start-up and taken out together, last first; a
// seam somebody else has installed since is left to them.
class ServiceSet {
 public:
  ServiceSet() = default;
  ~ServiceSet() {
    for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) (*undo)();
    while (!owned_.empty()) owned_.pop_back();
  }
  ServiceSet(const ServiceSet&) = delete;
  ServiceSet& operator=(const ServiceSet&) = delete;

  // An implementation somebody else owns.
  template <class S>
  void Install(S& implementation) {
    S* previous = ServiceSlot<S>();
    SetService(&implementation);
    undo_.push_back([previous, mine = &implementation] {
      if (ServiceSlot<S>() == mine) SetService(previous);
    });
  }
  // An implementation the set owns, installed as each of the seams S.
  template <class... S, class Impl>
  Impl& Own(std::unique_ptr<Impl> implementation) {
    Impl& held = *implementation;
    owned_.push_back(std::shared_ptr<void>(std::move(implementation)));
    (Install<S>(held), ...);
    return held;
  }

 private:
  std::vector<std::function<void()>> undo_;
  std::vector<std::shared_ptr<void>> owned_;
};

// The seams one header declares, so that a list of built headers can be
// checked as a whole.
template <class... S>
struct ServiceList {};

template <class... A, class... B>
constexpr ServiceList<A..., B...> operator+(ServiceList<A...>, ServiceList<B...>) {
  return {};
}

// "Owner::Class" of a seam, from the compiler's own spelling of the type.
template <class S>
std::string ServiceName() {
  std::string_view f = __PRETTY_FUNCTION__;
  const std::string_view key = "S = ";
  const size_t at = f.find(key);
  std::string_view name = at == std::string_view::npos ? f : f.substr(at + key.size());
  name = name.substr(0, name.find_first_of(";]"));
  return std::string(S::kOwner) + ": " + std::string(name);
}

// The seams of the list that nothing installed.
template <class... S>
std::vector<std::string> MissingServices(ServiceList<S...>) {
  std::vector<std::string> missing;
  ((base::ServiceSlot<S>() ? void() : missing.push_back(ServiceName<S>())), ...);
  return missing;
}

}  // namespace base
