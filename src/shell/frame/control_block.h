#pragma once
// The client's control block: where the player is (with a role, in the world,
// disconnected, in a fight screen, moving between servers), the state byte that
// blocks walking while cut-scenes run, the login setting, and the state of the
// game connection below the message bodies. It carries the protocol's control
// fields, so the message handlers and the connection share one receive hold.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/control_fields.h"

namespace platform {
class FileSystem;
}
namespace shell {

// The built-in stream key of the game connection; the server uses the same.
constexpr uint8_t kStreamKey = 0x6E;

// Music names, entries 1..kMusicTableSize (entry 0 unused); the cut-scene
// player and the main form pick the scene music from it.
inline constexpr std::size_t kMusicTableSize = 1000;
using TMusicNames = std::array<std::string, kMusicTableSize + 1>;

class TFCtrl : public net::ControlFields {
 public:
  // Stamps LastSendTick and the start tick with the current tick, so the first
  // frame can go out one send interval later. Reads no file.
  TFCtrl();
  // The same, then reads the login setting from the program directory; the
  // files are kept for the music table of every scene entry.
  explicit TFCtrl(const platform::FileSystem& files);

  // RoleEntered, InWorld, SceneState, RecvHold, FightScreen, ExitReason,
  // PeerAddress and LocalAddress are the protocol's control fields.
  uint8_t Disconnected = 0;
  // Received bytes, already unscrambled, not yet cut into frames.
  std::string RecvBuffer;
  // Tick of the last send attempt.
  uint32_t LastSendTick = 0;
  // Developer switches; the third gates the information over people, the
  // fourth the fight field's chip display.
  std::array<uint8_t, 4> DebugSwitches{1, 1, 1, 1};
  // While set the frame takes its short path and draws the loading screen.
  uint8_t ServerMoving = 0;
  // Tick at creation; the arrow-key walk rewrites it as its pacing stamp.
  uint32_t StartTick = 0;
  uint8_t LoginSetFlag = 0;
  TMusicNames MusicTable;

  // True while a cut-scene plays (SceneState 1, 3 or 4).
  bool IsStateBusy() const;

  // "SylvaeLoginSet.txt": a first line holding a non-zero number sets
  // LoginSetFlag; nothing else in the file is read.
  void ReadLoginSet(const platform::FileSystem& files);
  // "\sound\soundtabel.txt": the header line is dropped, every further line
  // fills the next music entry from 1; past kMusicTableSize names the rest is
  // ignored. A missing file shows its modal message and keeps the old table.
  void LoadMusicTable();

  // Defined with the scene entry (scene_entry.cpp), which also describes them.
  void EnterScene();
  void ResetSceneWindows();
  void HideMainPanels();
  void ClearDelayedAction();

  // Both answer `data` with every byte XORed with `key`; a key of 0 means the
  // built-in stream key. One operation, named for each direction.
  static std::string UnscrambleReceived(std::string_view data, uint8_t key);
  static std::string ScrambleForSend(std::string_view data, uint8_t key);

 private:
  const platform::FileSystem* files_ = nullptr;
  // Made by the first scene entry and kept.
  bool furnitureDrawingMade_ = false;
  bool groundHolderMade_ = false;
};

}  // namespace shell
