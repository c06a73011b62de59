#pragma once
// Points the picture database and the text renderer at one drawing surface for
// a scope, and back at the database's previous target afterwards, so that the
// side window is never drawn into the main back buffer.
#include "media/pictures/database/surface_cache.h"

namespace widgets {

class TSurfaceScope {
 public:
  // Nothing happens for an unusable target.
  explicit TSurfaceScope(const media::TDrawTarget& Target);
  ~TSurfaceScope();
  TSurfaceScope(const TSurfaceScope&) = delete;
  TSurfaceScope& operator=(const TSurfaceScope&) = delete;

 private:
  bool active_ = false;
  media::TDrawTarget savedTarget_;
  uint16_t* savedBackBuffer_ = nullptr;
};

}  // namespace widgets
