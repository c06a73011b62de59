#pragma once
// The music centre (TMusicCenter): a jukebox of the wave files of the sound
// folder from which the owner picks the house music, remembered in a small
// per-player file; and the server's word on the track (62/59).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/windows/form.h"

namespace net {
class BodyReader;
}
namespace platform {
class FileSystem;
}
namespace widgets {
class TQo_FixedButton;
}

namespace housing {

class THousing;

inline constexpr uint16_t kMusicCentreItem = 39115;

class TMusicCenter final : public widgets::TQo_Form {
 public:
  static constexpr int32_t kRows = 10;

  TMusicCenter();
  ~TMusicCenter() override;

  // Shown with the selection normalised and the playing icon.
  void Show() override;
  void Paint() override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void MouseMove(uint8_t shift, int32_t x, int32_t y) override;
  void DblClick() override;

  void Play();
  void Stop();
  void Previous();
  void Next();
  void PageUp();
  void PageDown();
  // The track request (62/61) of CurrentTrack, written to the track file.
  void PlaySelected();
  // The tracks of the sound folder: every wave file but the effects and the
  // default music; track 1 is always "BGM0011".
  void ScanSoundFolder();
  // The track whose name equals `name` in any letter case; 0 when none.
  int32_t IndexOfTrack(const std::string& name) const;
  // The name of a track, "" outside 1..TrackCount.
  std::string TrackName(int32_t track) const;

  THousing* House = nullptr;
  uint8_t HoverRow = 0;  // 1..10; 0 none
  int32_t Page = 0;
  int32_t CurrentTrack = 0;  // 1..TrackCount; 0 stopped
  uint8_t Waiting = 0;       // a request is out
  uint32_t LastCommandTime = 0, LastScanTime = 0;
  std::vector<std::string> FileList;
  uint16_t TrackCount = 1;
  std::vector<std::string> TrackNames;  // [0] empty, [1] "BGM0011"
  widgets::TQo_FixedButton* PlayingIcon = nullptr;
  widgets::TQo_FixedButton* PlayButton = nullptr;
  // Where the house music goes (a program path); the music stream unless a
  // test listens.
  std::function<void(const std::string&)> Music;

 private:
  THousing* Target() const;
  // Play, stop, previous, next and the double click: none while a request is
  // out or within 1.5 s of the last one taken.
  bool TakeCommand();
  void ShowPage();
};

TMusicCenter* MusicCenter();

// The player's track file, "User\<id>MC.Txt" of the writable root: the
// track read back (1 when missing or unreadable) and written whole.
std::string TrackFilePath(uint32_t playerId);
int32_t ReadTrackFile(const platform::FileSystem& files, uint32_t playerId);
bool WriteTrackFile(platform::FileSystem& files, uint32_t playerId, int32_t track);

// The player's track, for the scene music too.
void SetMusicCentreTrack(THousing& house, int32_t track);

// 62/59: kind 1 the track the house plays, kind 2 the server asking for the
// player's stored track.
void RevMusicCentre(THousing& house, const net::BodyReader& body);

}  // namespace housing
