#pragma once
// What the gauge sweep and the underwater view read of the main form's frame
// and of the local player, which live in higher subsystems. The defaults ask
// the player through his seams; tests install their own state.
#include <cstdint>

#include "base/types.h"

namespace media {

class FrameState {
 public:
  virtual ~FrameState() = default;
  // The main form's frame-pause and scene flags. The main form keeps neither
  // flag, so both stay clear.
  virtual bool FramePause() const { return false; }
  virtual bool SceneFlag() const { return false; }
  // The local player: in a fight, map position in pixels, swimming.
  virtual bool PlayerInFight() const;
  virtual TPoint PlayerMapPosition() const;
  virtual bool PlayerSwimming() const;
};

// nullptr restores the defaults. The state must outlive its installation.
void SetFrameState(FrameState* state);
FrameState& GetFrameState();

}  // namespace media
