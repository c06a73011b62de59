#include "platform/sdl2/sdl2_api.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/backend.h"

namespace platform {

namespace {

struct Loader {
  std::mutex Lock;
  std::thread Worker;
  std::atomic<bool> Ready{false};
  std::string Library = "libSDL2-2.0.so.0";
  bool Tried = false;  // a load ran or runs on Worker
  bool Loaded = false;
  std::string Fault;
  sdl2::Api Table;

  // A load still running when the program ends (it stopped before its
  // window) is waited for.
  ~Loader() {
    if (Worker.joinable()) Worker.join();
  }

  // Fills Table, or Fault; touches nothing else, so it may run on Worker.
  void Load() {
    void* library = ::dlopen(Library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = ::dlerror();
      Fault = "cannot load " + Library + ": " + (why ? why : "not found");
      return;
    }
#define GAME_SDL2_RESOLVE(name)                                                        \
  Table.name = reinterpret_cast<decltype(Table.name)>(::dlsym(library, "SDL_" #name)); \
  if (!Table.name) {                                                                   \
    Fault = Library + " has no SDL_" #name;                                            \
    ::dlclose(library);                                                                \
    return;                                                                            \
  }
    GAME_SDL2_FUNCTIONS(GAME_SDL2_RESOLVE)
#undef GAME_SDL2_RESOLVE
    // Kept open for the rest of the run.
    Loaded = true;
  }
};

Loader& TheLoader() {
  static Loader loader;
  return loader;
}

}  // namespace

const sdl2::Api& sdl2::Sdl() {
  Loader& l = TheLoader();
  if (l.Ready.load(std::memory_order_acquire)) return l.Table;
  std::lock_guard<std::mutex> hold(l.Lock);
  if (l.Worker.joinable()) {
    l.Worker.join();
  } else if (!l.Tried) {
    l.Tried = true;
    l.Load();
  }
  if (!l.Loaded) throw std::runtime_error(l.Fault);
  l.Ready.store(true, std::memory_order_release);
  return l.Table;
}

void StartLoadingSdl2() {
  Loader& l = TheLoader();
  std::lock_guard<std::mutex> hold(l.Lock);
  if (l.Tried) return;
  l.Tried = true;
  l.Worker = std::thread([&l] { l.Load(); });
}

void SetSdl2Library(std::string Library) {
  Loader& l = TheLoader();
  std::lock_guard<std::mutex> hold(l.Lock);
  if (l.Worker.joinable()) l.Worker.join();
  l.Library = std::move(Library);
  l.Tried = l.Loaded = false;
  l.Fault.clear();
  l.Ready.store(false, std::memory_order_release);
}

}  // namespace platform
