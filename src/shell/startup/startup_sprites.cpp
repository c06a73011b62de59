/*
 * Passes three calls through to the sprite code and copies the probe's level and flags into
 * Content; the probe must run before the loading, which picks by Content.ContentLevel, 0 until
 * then.
 */
#include "shell/startup/startup_sprites.h"

namespace shell {

void CheckContentLevel(const platform::FileSystem& Files, TContentState& Content) {
  const actors::TContentLevel probed = actors::CheckContentLevel(Files);
  Content.ContentLevel = probed.Level;
  Content.ContentFlag1 = probed.Flag1;
  Content.ContentFlag2 = probed.Flag2;
  Content.ContentFlag3 = probed.Flag3;
}

void LoadStartSprites(actors::TStartupSprites& Sprites, const platform::FileSystem& Files, const TContentState& Content,
                      const std::function<void()>& Progress) {
  Sprites.Load(Files, Content.ContentLevel, Progress);
}

void FreeStartSprites(actors::TStartupSprites& Sprites) { Sprites.Free(); }

}  // namespace shell
