#pragma once
// The stage window (TPF_StageForm) as the folders above missions call it. The
// window is not built yet, so the entry keeps its empty answer until it is.
#include <cstdint>

namespace missions {

// The page the window opens on (the main bar's stage button asks for 3).
void SetStagePage(uint8_t page);

}  // namespace missions
