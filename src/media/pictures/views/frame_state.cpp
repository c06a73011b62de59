#include "media/pictures/views/frame_state.h"

namespace media {

namespace {

FrameState g_defaults;
FrameState* g_state = nullptr;

}  // namespace

void SetFrameState(FrameState* state) { g_state = state; }

FrameState& GetFrameState() { return g_state ? *g_state : g_defaults; }

}  // namespace media
