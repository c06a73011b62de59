// The main form's sound reads the game through its state: in the world, out
// of a fight, with the effects switch on, the map's sound area the player
// stands in starts its loop; a fight or the switch off starts none.
#include "shell/sound/form_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/sound/sound_system.h"
#include "platform/devices/audio.h"
#include "testkit/test_roots.h"
#include "testkit/wave_writer.h"

namespace shell {
namespace {

TEST(FormSound, TheAreaThePlayerStandsInStartsItsLoop) {
  testkit::TempRoots roots;
  roots.Write("sound\\wav0007.wav",
              testkit::WritePcmWave(1, platform::kMixRate, 16, testkit::Pcm16Bytes(std::vector<int16_t>(4000, 100))));
  struct Case {
    const char* what;
    bool fighting;
    int32_t effects;
    bool plays;
  };
  for (const Case& c : {Case{"fighting", true, 1, false}, Case{"effects off", false, 2, false},
                        Case{"walking the map", false, 1, true}}) {
    SCOPED_TRACE(c.what);
    TFormSoundState state{[] { return true; }, [] { return uint8_t{0}; }};
    state.Fighting = [&c] { return c.fighting; };
    state.SoundEffectsOption = [&c] { return c.effects; };
    // Cell (8, 11) counted from a grid origin of (40, 20): inside the area
    // round (9, 11) of half size 2, 28 pixels from its centre (180, 220).
    state.PlayerPosition = [] { return TPoint{200, 240}; };
    state.MapGridOrigin = [] { return TPoint{40, 20}; };
    state.SoundAreas = [] { return std::vector<TSoundArea>{{30, 30, 3, 1}, {9, 11, 7, 2}}; };
    TFormSound sound(roots.Files(), state, {});
    for (auto& source : media::AmbientSources) source = {};
    sound.AboutSound();
    EXPECT_EQ(media::AmbientSources[2].Radius, c.plays ? 40 : 0);
    if (c.plays) EXPECT_EQ((TPoint{media::AmbientSources[2].X, media::AmbientSources[2].Y}), (TPoint{180, 220}));
  }
}

}  // namespace
}  // namespace shell
