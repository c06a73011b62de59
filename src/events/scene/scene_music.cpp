/*
 * Picks the background music for the player's scene and starts it. PlaySceneMusic gathers the
 * player, the scene record and the music centre into one input, ChooseSceneMusic decides from that
 * input alone, and the name goes through SafeMusicName before it becomes a path. The music
 * centre's flag travels in with the input and back out with the choice. The override text has to
 * be changed before PlaySceneMusic runs, as setting and clearing it do.
 */
#include "events/scene/scene_music.h"

#include <cstdio>

#include "events/event_manage.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/music.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace events {

namespace {

constexpr uint16_t kFestivalScene = 10118, kBeachScene = 60016;
constexpr uint32_t kSettleMs = 50;

bool PlaylistMode(uint8_t mode) { return mode == 0 || mode == 1 || mode == 5 || mode == 6; }

TMusicChoice Plain(const std::string& name, uint8_t centre) { return {true, name, false, centre}; }

}  // namespace

// The order of the tests is the priority: the festival track beats a script's override, and the
// override beats the home's playlist.
TMusicChoice ChooseSceneMusic(const TMusicInputs& in) {
  TMusicChoice none;
  none.CentreOn = in.CentreOn;
  if (!in.SceneKnown) return none;
  if (in.FestivalFlag && in.Scene == kFestivalScene) return Plain("BGM0040", in.CentreOn);
  if (!in.Override.empty()) return {true, in.Override, true, 0};
  if (!in.HomeScene) return Plain(in.Scene == kBeachScene && !in.Swimming ? "BGM0031" : in.SceneMusic, 0);
  // The first call at home raises the flag and plays nothing; the next one sees 1 and goes on. An
  // override or a scene that is no home puts it back to 0.
  if (in.CentreOn == 0) {
    none.CentreOn = 1;
    return none;
  }
  if (PlaylistMode(in.HomeMode) && in.TrackIndex >= 0 && static_cast<size_t>(in.TrackIndex) < in.Playlist.size())
    return Plain(in.Playlist[static_cast<size_t>(in.TrackIndex)], 1);
  return Plain(in.SceneMusic, 1);
}

std::string MusicOverrideName(int64_t value) {
  char digits[32];
  // 40 becomes BGM0040 and 12345 becomes BGM12345.
  std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(value));
  return "BGM" + std::string(digits);
}

std::string SafeMusicName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return {};
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || c == '.') return {};
  return name;
}

void TEventManage::SetMusicOverride(int64_t value) {
  MusicOverride = MusicOverrideName(value);
  PlaySceneMusic();
}

void TEventManage::ClearMusicOverride() {
  MusicOverride.clear();
  PlaySceneMusic();
}

void TEventManage::PlaySceneMusic() {
  const player::TPlayer* me = player::LocalPlayer();
  const gamedb::TFSceneData* scenes = context_.Scenes ? context_.Scenes() : nullptr;
  TMusicInputs in;
  in.Scene = me ? me->SceneNo : 0;
  const uint16_t row = scenes ? scenes->IndexOf(in.Scene) : 0;
  in.SceneKnown = row != 0;
  if (!in.SceneKnown) return;
  platform::GetClock().Sleep(kSettleMs);
  in.SceneMusic = scenes->Rows().Text(row, gamedb::SceneOffset::ShortText);
  in.FestivalFlag = me->FestivalFlag != 0;
  in.Override = MusicOverride;
  in.HomeScene = gamedb::IsHomeScene(in.Scene);
  in.HomeMode = me->RoomByte;
  in.Swimming = me->IsSwimming();
  in.CentreOn = MusicCentre.On;
  in.Playlist = MusicCentre.Playlist;
  in.TrackIndex = MusicCentre.TrackIndex;
  const TMusicChoice choice = ChooseSceneMusic(in);
  // Stored before the Play test, because the first call at home changes the flag without playing.
  MusicCentre.On = choice.CentreOn;
  if (!choice.Play) return;
  // Names from the tables and the playlist never leave the sound folder.
  const std::string name = SafeMusicName(choice.Name);
  if (name.empty()) return;
  media::PlayMusic("Sound\\" + name + ".wav", choice.Keep);
}

}  // namespace events
