#pragma once
// The content level (which generation of the animation data is installed,
// judged by the size of "jma\001.jma") and the 82 sprite sets every person and
// portrait shares, made once by the window set-up and freed by the main form.
#include <cstdint>
#include <functional>

#include "actors/sprites/startup_sprite_sets.h"

namespace platform {
class FileSystem;
}

namespace shell {

// The main form's content values; other subsystems read them to choose
// pictures and to warn about missing expansion packs.
struct TContentState {
  uint8_t ContentLevel = 0;  // 1, 2 or 3 once probed; 0 before
  uint8_t ContentFlag1 = 0;  // at least 110,000,000 and fewer than 140,000,000 bytes
  uint8_t ContentFlag2 = 0;  // at least 140,000,000 and fewer than 165,000,000 bytes
  uint8_t ContentFlag3 = 0;  // at least 165,000,000 bytes
};

// A missing or small file gives level 3 and no flag.
void CheckContentLevel(const platform::FileSystem& Files, TContentState& Content);

// Creates the sets in their order, Progress before the first set of each of
// the 33 groups, then gives each its first shape for the content level. A set
// whose files are missing is made empty and the loading goes on.
void LoadStartSprites(actors::TStartupSprites& Sprites, const platform::FileSystem& Files, const TContentState& Content,
                      const std::function<void()>& Progress);

// Frees the sets that were made, in creation order.
void FreeStartSprites(actors::TStartupSprites& Sprites);

}  // namespace shell
