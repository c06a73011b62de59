#pragma once
// What the gauge sweep and the underwater view read of the main form's frame
// and of the local player, which live in higher subsystems. The shell installs
// its FrameState at start-up; until then the defaults answer "nothing set".
#include <cstdint>

#include "base/types.h"

namespace media {

class FrameState {
 public:
  virtual ~FrameState() = default;
  // The main form's frame-pause and scene flags.
  virtual bool FramePause() const { return false; }
  virtual bool SceneFlag() const { return false; }
  // The local player: in a fight, map position in pixels, swimming.
  virtual bool PlayerInFight() const { return false; }
  virtual TPoint PlayerMapPosition() const { return {}; }
  virtual bool PlayerSwimming() const { return false; }
};

// nullptr restores the defaults. The state must outlive its installation.
void SetFrameState(FrameState* state);
FrameState& GetFrameState();

}  // namespace media
