#pragma once
// What many windows ask of the screen as a whole: whether a blocking window is
// open, closing the feature windows together, whether the picture database's
// remembered view still holds, and whether the local player stands at rest.
#include <cstdint>

#include "base/types.h"

namespace gamedb {

// A blocking full-screen window is shown (the career, organisation battle,
// mech style, sightseeing, parking, notice board, ATM and skill study
// windows, a furniture mailbox with its flag set) or the local player is
// busy. The world takes no click meanwhile.
bool IsAnyBlockingWindowOpen();
// Ends an item drag and hides every visible feature window with its own Hide.
void CloseFeatureWindows();
// The remembered screen width and player position are the current ones.
bool IsViewCacheCurrent(int32_t RememberedWidth, TPoint RememberedPosition);
// The local player has walked its whole path and stands. Also known as
// PlayerAtPathEnd.
bool IsPlayerAtRest();

}  // namespace gamedb
