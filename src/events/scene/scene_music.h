#pragma once
// Which background music plays in the player's scene: an override a script
// set, two fixed cases, the home music centre's playlist, or the scene's own.
#include <cstdint>
#include <string>
#include <vector>

namespace events {

// The home music centre as the choice reads and sets it: its on flag, the
// playlist and the player's chosen entry (from 0). The home's music centre
// fills the playlist from its track table (entry 0 empty) and sets the entry.
struct TMusicCentre {
  uint8_t On = 0;
  std::vector<std::string> Playlist;
  int32_t TrackIndex = 0;
};

// What the choice reads, gathered by the event manager.
struct TMusicInputs {
  bool SceneKnown = false;  // the scene is in the scene table
  uint16_t Scene = 0;
  std::string SceneMusic;  // the scene record's music name
  bool FestivalFlag = false;
  std::string Override;  // MusicOverride
  bool HomeScene = false;
  uint8_t HomeMode = 0;
  bool Swimming = false;
  uint8_t CentreOn = 0;  // the music centre's on flag
  std::vector<std::string> Playlist;
  int32_t TrackIndex = 0;  // the player's chosen playlist entry, from 0
};

struct TMusicChoice {
  bool Play = false;
  std::string Name;      // without folder and ".wav"
  bool Keep = false;     // flag 1: the override
  uint8_t CentreOn = 0;  // the music centre's flag afterwards
};

// The first rule that applies; an empty choice starts nothing.
TMusicChoice ChooseSceneMusic(const TMusicInputs& in);
// "BGM" + value with at least four digits.
std::string MusicOverrideName(int64_t value);
// A music name usable inside the sound folder: no folder parts, no "..",
// no control or separator bytes; "" when it is not.
std::string SafeMusicName(const std::string& name);

}  // namespace events
