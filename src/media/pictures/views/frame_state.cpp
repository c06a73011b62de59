/*
 * Hands out the installed frame state, or a built-in default whose player answers are fetched from
 * the services anew at each call.
 */
#include "media/pictures/views/frame_state.h"

#include "base/service.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"

namespace media {

namespace {

FrameState g_defaults;
FrameState* g_state = nullptr;

}  // namespace

bool FrameState::PlayerInFight() const { return base::Service<seams::PlayerValues>().PlayerInFight(); }
TPoint FrameState::PlayerMapPosition() const { return base::Service<seams::PlayerScene>().MapPosition(); }
bool FrameState::PlayerSwimming() const { return base::Service<seams::PlayerValues>().IsSwimming(); }

// Only the pointer is kept; the caller still owns the state.
void SetFrameState(FrameState* state) { g_state = state; }

FrameState& GetFrameState() { return g_state ? *g_state : g_defaults; }

}  // namespace media
